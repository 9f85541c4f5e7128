/*
 * Draws lists of people from one seeded random stream, writes them and some fixed lists to the
 * registry tables, then picks from those same lists for the ledger rows and bank movements, so the
 * names in the ledgers match registry entries. Tamanho sets the row counts, and gerar does all the
 * writing in a single transaction confirmed at the end. The draws share one generator, so adding,
 * removing or moving one changes the values drawn after it for the same seed. The tables are not
 * emptied first: a second run on a file adds to its rows.
 */
#pragma once
// Fills a data file with realistic generated books for timing the windows: payables, receivables,
// bank movements and the registries, Brazilian names with apostrophes and accents, dates over
// five years around today and mixed statuses. The same seed gives the same file.
#include "core/conexao.h"
#include "platform/db.h"
#include "platform/formats.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

namespace gerador {

struct Tamanho
{
    int contas = 100000; // payables, and as many receivables
    int movimentos = 10000; // bank movements
    int pessoas = 300; // customers, and as many suppliers
    // False skips only the receivable rows; the customers, the receivable centres and their
    // subcentres are still written.
    bool receber = true; // receivables too (as many as payables)
};

inline QStringList nomesPessoas(QRandomGenerator &r, int n)
{
    static const QStringList nomes = { QStringLiteral("Ana"), QStringLiteral("João"), QStringLiteral("Maria"),
        QStringLiteral("José"), QStringLiteral("Antônio"), QStringLiteral("Francisca"), QStringLiteral("Luís"),
        QStringLiteral("Conceição"), QStringLiteral("Márcia"), QStringLiteral("Sebastião"), QStringLiteral("Letícia"),
        QStringLiteral("Inês"), QStringLiteral("Raimundo"), QStringLiteral("Cláudia"), QStringLiteral("Fábio"),
        QStringLiteral("Gonçalo") };
    static const QStringList sobrenomes = { QStringLiteral("da Silva"), QStringLiteral("D'Ávila"),
        QStringLiteral("Gonçalves"), QStringLiteral("Araújo"), QStringLiteral("Conceição"),
        QStringLiteral("D'Oliveira"), QStringLiteral("Simões"), QStringLiteral("Magalhães"), QStringLiteral("Brandão"),
        QStringLiteral("Assunção"), QStringLiteral("Falcão"), QStringLiteral("Sant'Anna") };
    static const QStringList empresas = { QStringLiteral("Comércio"), QStringLiteral("Distribuidora"),
        QStringLiteral("Padaria"), QStringLiteral("Oficina"), QStringLiteral("Papelaria"), QStringLiteral("Açougue") };
    QStringList r0;
    while (r0.size() < n) {
        QString nome;
        if (r.bounded(4) == 0)
            nome = empresas.at(r.bounded(empresas.size())) + u' ' + sobrenomes.at(r.bounded(sobrenomes.size()))
                + QStringLiteral(" Ltda");
        else
            nome = nomes.at(r.bounded(nomes.size())) + u' ' + sobrenomes.at(r.bounded(sobrenomes.size()));
        // The running number keeps names distinct. The lists allow only 16 x 12 people and 6 x 12
        // companies, 264 combinations, so 300 names are bound to repeat one without it.
        nome += QStringLiteral(" %1").arg(r0.size() + 1);
        r0 << nome;
    }
    return r0;
}

inline void inserirNomes(
    plataforma::qdb::Banco &b, const QString &tabela, const QString &campo, const QStringList &nomes)
{
    // The table and column go into the text because SQL placeholders cannot stand for identifiers.
    // The name itself is bound, so an apostrophe as in D'Ávila needs no escaping.
    for (const QString &n : nomes)
        b.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, campo), { n });
}

// Fills the file at caminho (created with the schema when missing) with the key.
inline void gerar(
    const QString &caminho, const QByteArray &chave, const Tamanho &t, const QDate &hoje, quint32 semente = 20261214)
{
    QRandomGenerator r(semente);
    std::shared_ptr<plataforma::qdb::Banco> b
        = QFile::exists(caminho) ? plataforma::qdb::Banco::abrir(caminho, chave) : nucleo::CriarBanco(caminho, chave);
    // Without a transaction around them, SQLite would commit each insert on its own, which is far
    // slower at these row counts.
    plataforma::qdb::Transacao tr(*b);

    const QStringList formas
        = { QStringLiteral("Dinheiro"), QStringLiteral("Cartão de crédito"), QStringLiteral("Cartão de débito"),
              QStringLiteral("Boleto bancário"), QStringLiteral("PIX"), QStringLiteral("Cheque"),
              QStringLiteral("Conta Itaú"), QStringLiteral("Conta Caixa Econômica"), QStringLiteral("Transferência") };
    const QStringList centrosCusto = { QStringLiteral("Aluguel"), QStringLiteral("Energia elétrica"),
        QStringLiteral("Água e esgoto"), QStringLiteral("Salários"), QStringLiteral("Impostos"),
        QStringLiteral("Manutenção"), QStringLiteral("Matéria-prima"), QStringLiteral("Telefone e internet"),
        QStringLiteral("Combustível"), QStringLiteral("Escritório") };
    const QStringList centrosLucro
        = { QStringLiteral("Vendas à vista"), QStringLiteral("Vendas a prazo"), QStringLiteral("Serviços"),
              QStringLiteral("Consultoria"), QStringLiteral("Aluguéis recebidos"), QStringLiteral("Comissões") };
    const QStringList empresas = { QStringLiteral("Matriz"), QStringLiteral("Filial Centro"),
        QStringLiteral("Filial São João"), QStringLiteral("Casa") };
    // Entries are drawn with equal chance, so the four copies of R$ give it two rows in three, and
    // USD and EUR one in six each.
    const QStringList moedas = { QStringLiteral("R$"), QStringLiteral("R$"), QStringLiteral("R$"), QStringLiteral("R$"),
        QStringLiteral("USD"), QStringLiteral("EUR") };
    // Suppliers are drawn before customers from the same stream, so the two lists differ although
    // both number their names from 1.
    const QStringList fornecedores = nomesPessoas(r, t.pessoas);
    const QStringList clientes = nomesPessoas(r, t.pessoas);

    inserirNomes(*b, QStringLiteral("fpagamento"), QStringLiteral("pagamento"), formas);
    inserirNomes(*b, QStringLiteral("pcontapagar"), QStringLiteral("descricao"), centrosCusto);
    inserirNomes(*b, QStringLiteral("pcontareceber"), QStringLiteral("descricao"), centrosLucro);
    inserirNomes(*b, QStringLiteral("empresa"), QStringLiteral("descricao"), empresas);
    // Each centre gets the subcentre Geral, the one the ledger rows below use; dropping it here
    // would leave them naming a pair absent from the registry.
    for (const QString &c : centrosCusto)
        for (const char *s : { "Geral", "Extra" })
            b->executar(QStringLiteral("INSERT INTO subcentro_pagar (centro, subcentro) VALUES (?, ?)"),
                { c, QString::fromLatin1(s) });
    for (const QString &c : centrosLucro)
        b->executar(QStringLiteral("INSERT INTO subcentro_receber (centro, subcentro) VALUES (?, ?)"),
            { c, QStringLiteral("Geral") });
    for (int k = 0; k < 2; ++k) {
        const QString tabela = k == 0 ? QStringLiteral("fornecedor") : QStringLiteral("cliente");
        const QStringList &nomes = k == 0 ? fornecedores : clientes;
        for (int i = 0; i < nomes.size(); ++i) {
            b->executar(QStringLiteral("INSERT INTO %1 (nome, cpf, cidade, estado, tel, tel2, email, tipo) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(tabela),
                { nomes.at(i),
                    QStringLiteral("%1.%2.%3-%4")
                        .arg(r.bounded(100, 999))
                        .arg(r.bounded(100, 999))
                        .arg(r.bounded(100, 999))
                        .arg(r.bounded(10, 99)),
                    QStringLiteral("São Paulo"), QStringLiteral("SP"),
                    QStringLiteral("0%1-%2").arg(r.bounded(1000, 9999)).arg(r.bounded(100, 999)),
                    QStringLiteral("(11) %1-%2").arg(r.bounded(2000, 9999)).arg(r.bounded(1000, 9999)),
                    QStringLiteral("contato%1@exemplo.com.br").arg(i),
                    i % 3 ? QStringLiteral("f") : QStringLiteral("j") });
        }
    }

    // Dates: four years back, one year ahead of today.
    const qint64 inicio = hoje.addYears(-4).toJulianDay();
    // The count of days is an exclusive bound for the draws. With today at 2026-06-15 the start is
    // 2022-06-15 and dias is 1826, so offsets run from 0 to 1825 and the last possible date is
    // 2027-06-14.
    const qint64 dias = hoje.addYears(1).toJulianDay() - inicio;
    for (int k = 0; k < (t.receber ? 2 : 1); ++k) {
        const bool pagar = k == 0;
        const QStringList &centros = pagar ? centrosCusto : centrosLucro;
        const QStringList &pessoas = pagar ? fornecedores : clientes;
        // Prepared once per ledger and given new values for each row, which saves parsing the SQL
        // each time. The twelve placeholders follow the column list, so the values passed to
        // reiniciar must keep that order.
        plataforma::qdb::Consulta ins = b->consulta(
            QStringLiteral("INSERT INTO %1 (estatus, empresa, pagamento, %2, data, descricao, subcentro, documento, "
                           "informacoes, valor, vencimento, moeda) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(pagar ? QStringLiteral("pagar") : QStringLiteral("receber"),
                    pagar ? QStringLiteral("fornecedor") : QStringLiteral("cliente")));
        for (int i = 0; i < t.contas; ++i) {
            const QDate data = QDate::fromJulianDay(inicio + r.bounded(int(dias)));
            // Falls 0 to 89 days after the entry's own date. The status is judged by this due
            // date, and one due today counts as not yet past.
            const QDate venc = data.addDays(r.bounded(0, 90));
            // Past entries are mostly settled, future ones mostly pending.
            const bool concluido = venc < hoje ? r.bounded(10) < 8 : r.bounded(10) < 1;
            // Whole cents divided by 100, from 0.01 to 49,999.99: a draw of 12,345 gives 123.45.
            const double valor = r.bounded(1, 5000000) / 100.0;
            const QString pessoa = pessoas.at(r.bounded(pessoas.size()));
            const QString centro = centros.at(r.bounded(centros.size()));
            // The centre's name is stored in descricao. Rows 0, 7, 14 and so on carry a note with
            // quotation marks and an accent; the others pass a null string.
            ins.reiniciar({ concluido ? QStringLiteral("Concluído") : QStringLiteral("Pendente"),
                empresas.at(r.bounded(empresas.size())), formas.at(r.bounded(formas.size())), pessoa,
                plataforma::fmt::dataBanco(data), centro, QStringLiteral("Geral"),
                QStringLiteral("NF %1").arg(r.bounded(1000, 99999)),
                i % 7 == 0 ? QStringLiteral("Observação: pagamento em 2x, \"urgente\"") : QString(), valor,
                plataforma::fmt::dataBanco(venc), moedas.at(r.bounded(moedas.size())) });
            ins.proxima();
        }
    }
    {
        const QStringList tipos
            = { QStringLiteral("Depósito"), QStringLiteral("Retirada"), QStringLiteral("Transferência entre contas") };
        plataforma::qdb::Consulta ins = b->consulta(QStringLiteral(
            "INSERT INTO movimento (estatus, origem, destino, data, tipo, info, valor) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < t.movimentos; ++i) {
            const QDate data = QDate::fromJulianDay(inicio + r.bounded(int(dias)));
            const QString tipo = tipos.at(r.bounded(tipos.size()));
            // Only the third type, the transfer between accounts, has a destination account;
            // deposits and withdrawals get a dash.
            const QString destino = tipo == tipos.at(2) ? formas.at(r.bounded(formas.size())) : QStringLiteral("-");
            // Unlike the ledgers, no chance is involved: a movement dated before today is settled,
            // and one from today on is pending.
            ins.reiniciar({ data < hoje ? QStringLiteral("Concluído") : QStringLiteral("Pendente"),
                formas.at(r.bounded(formas.size())), destino, plataforma::fmt::dataBanco(data), tipo,
                QStringLiteral("Movimento %1").arg(i + 1), r.bounded(1, 1000000) / 100.0 });
            ins.proxima();
        }
    }
    // Stays last, after the blocks holding the prepared statements have ended, so that the whole
    // set is committed together.
    tr.confirmar();
}

} // namespace gerador
