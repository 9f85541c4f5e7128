/*
 * Writes a whole set of books into one database file within a single transaction: the registries
 * first, through the program's own calls, then the payables, receivables and movements through the
 * C API on the same connection. One generator, seeded once, feeds the draws of all the steps in
 * turn, so adding, removing or moving a draw changes the data that comes after it. The entries
 * take their people, centres, companies and payment forms from the same lists that filled the
 * registries, which keeps the names in both equal.
 */
#include "medida/gerador.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/formats.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace gerador {

namespace {

// Draws n names, about one in four a company ending in "Ltda". Names may be drawn twice, so the
// running number added at the end ("Ana da Silva 1") is what makes each one unique within its
// list.
QStringList nomesPessoas(QRandomGenerator &r, int n)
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
        nome += QStringLiteral(" %1").arg(r0.size() + 1);
        r0 << nome;
    }
    return r0;
}

// Runs one statement through the C API; throws as the program's own calls do when it fails.
void executarC(sqlite3 *db, const QByteArray &sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        // The text is copied into a QString before the buffer is freed, because the exception
        // still needs it.
        const QString e = QString::fromUtf8(erro ? erro : sqlite3_errmsg(db));
        sqlite3_free(erro);
        throw plataforma::qdb::Erro(e);
    }
}

// The caller owns the statement and finalizes it, unless passo has failed on it.
sqlite3_stmt *preparar(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw plataforma::qdb::Erro(QString::fromUtf8(sqlite3_errmsg(db)));
    return st;
}

// One row in through a prepared statement, kept prepared for the next.
void passo(sqlite3 *db, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE) {
        // The message is copied before the statement is finalized, since later calls on the
        // connection may replace it. After the throw the statement is gone and must not be
        // finalized again.
        const QString e = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        throw plataforma::qdb::Erro(e);
    }
    // A reset keeps the bound values, so each row has to bind every parameter again, NULLs
    // included, or it would repeat what the row before it had.
    sqlite3_reset(st);
}

// Table and column names cannot be bound as parameters, so they are put into the SQL text and must
// come from the code. The names themselves are bound, which lets "D'Ávila" through without
// quoting.
void inserirNomes(plataforma::qdb::Banco &b, const QString &tabela, const QString &campo, const QStringList &nomes)
{
    for (const QString &n : nomes)
        b.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, campo), { n });
}

} // namespace

void gerar(const QString &caminho, const QByteArray &chave, const Tamanho &t, const QDate &hoje, quint32 semente)
{
    QRandomGenerator r(semente);
    std::shared_ptr<plataforma::qdb::Banco> b
        = QFile::exists(caminho) ? plataforma::qdb::Banco::abrir(caminho, chave) : nucleo::CriarBanco(caminho, chave);
    // Index drops and rebuilds are transactional in SQLite too, so they are committed together
    // with the rows by the confirmar at the end.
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
    // "R$" fills four of the six places, so an even draw gives it to about two thirds of the
    // entries and leaves a sixth each to USD and EUR.
    const QStringList moedas = { QStringLiteral("R$"), QStringLiteral("R$"), QStringLiteral("R$"), QStringLiteral("R$"),
        QStringLiteral("USD"), QStringLiteral("EUR") };
    // Both lists are drawn even when receivables are not wanted, so for one seed, date and size
    // the payables come out the same with `receber` on or off.
    const QStringList fornecedores = nomesPessoas(r, t.pessoas);
    const QStringList clientes = nomesPessoas(r, t.pessoas);

    inserirNomes(*b, QStringLiteral("fpagamento"), QStringLiteral("pagamento"), formas);
    inserirNomes(*b, QStringLiteral("pcontapagar"), QStringLiteral("descricao"), centrosCusto);
    inserirNomes(*b, QStringLiteral("pcontareceber"), QStringLiteral("descricao"), centrosLucro);
    inserirNomes(*b, QStringLiteral("empresa"), QStringLiteral("descricao"), empresas);
    // Each cost centre gets "Geral" and "Extra", each profit centre just "Geral". The entries
    // below use "Geral", the one subcentre that exists under all of them.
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
            // The upper bound of a draw is excluded: bounded(100, 999) gives 100 to 998, so each
            // group keeps its width without padding. `tipo` goes by position, "j" for rows 0, 3, 6
            // and "f" for the others, whatever the name looks like.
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

    // Dates: four years back, one year ahead of today; each day's stored text made once.
    const qint64 inicio = hoje.addYears(-4).toJulianDay();
    const qint64 dias = hoje.addYears(1).toJulianDay() - inicio;
    const qint64 hojeJ = hoje.toJulianDay();
    std::vector<QByteArray> datas;
    // The 90 extra days leave room for due dates after the last entry date. With `dias` at 1826,
    // the latest entry is day 1825 and its latest due date day 1825 + 89 = 1914, within the last
    // index, 1915.
    for (qint64 d = 0; d < dias + 90; ++d)
        datas.push_back(plataforma::fmt::dataBanco(QDate::fromJulianDay(inicio + d)).toUtf8());
    // The texts are converted once, before the row loops, and the vectors must outlive the
    // statements that use them, as the binds keep pointers into them.
    const auto utf8 = [](const QStringList &l) {
        std::vector<QByteArray> r;
        for (const QString &s : l)
            r.push_back(s.toUtf8());
        return r;
    };
    const std::vector<QByteArray> formas8 = utf8(formas), empresas8 = utf8(empresas), moedas8 = utf8(moedas);
    const QByteArray concluido8 = QStringLiteral("Concluído").toUtf8(), pendente8 = QByteArray("Pendente"),
                     geral8 = QByteArray("Geral"), observacao8 = QByteArray("Observação: pagamento em 2x, \"urgente\"");

    sqlite3 *db = b->handle();
    // The many rows go in through statements of the C API prepared once, in rowid order, with a
    // large page cache; the tables' indexes are dropped before and built again after, each in one
    // pass over the rows rather than a row at a time.
    executarC(db, "PRAGMA cache_size = -524288");
    std::vector<QByteArray> indices;
    {
        sqlite3_stmt *st = nullptr;
        // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have a NULL `sql` and cannot
        // be dropped, so they are left out and stay in place during the inserts.
        sqlite3_prepare_v2(db,
            "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name IN "
            "('pagar', 'receber', 'movimento')",
            -1, &st, nullptr);
        std::vector<QByteArray> nomes;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Both texts are copied here, since SQLite's pointers hold only until the next step.
            nomes.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            indices.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
        // The drops wait until the query is finalized, because SQLite refuses to drop an index
        // while a SELECT is still running on the connection.
        for (const QByteArray &n : nomes)
            executarC(db, "DROP INDEX \"" + n + '"');
    }
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so `t` must stay alive and
    // unchanged until the row is stepped. Pass elements of the vectors or variables of the
    // enclosing block, not a temporary.
    const auto texto = [](sqlite3_stmt *st, int i, const QByteArray &t) {
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_STATIC);
    };

    for (int k = 0; k < (t.receber ? 2 : 1); ++k) {
        const bool pagar = k == 0;
        const std::vector<QByteArray> centros8 = utf8(pagar ? centrosCusto : centrosLucro);
        const std::vector<QByteArray> pessoas8 = utf8(pagar ? fornecedores : clientes);
        // The two statements have the person in the same fourth place and differ only in the table
        // and that column's name, so one set of binds serves both.
        const QByteArray sql = pagar
            ? "INSERT INTO pagar (estatus, empresa, pagamento, fornecedor, data, descricao, subcentro, documento, "
              "informacoes, valor, vencimento, moeda) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
            : "INSERT INTO receber (estatus, empresa, pagamento, cliente, data, descricao, subcentro, documento, "
              "informacoes, valor, vencimento, moeda) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        sqlite3_stmt *ins = preparar(db, sql);
        char documento[16];
        for (int i = 0; i < t.contas; ++i) {
            const int dia = r.bounded(int(dias));
            // Due 0 to 89 days after the entry date, never before it. An entry due today does not
            // count as past in the test below, so it has one chance in ten of being settled.
            const int venc = dia + r.bounded(0, 90);
            // Past entries are mostly settled, future ones mostly pending.
            const bool concluido = inicio + venc < hojeJ ? r.bounded(10) < 8 : r.bounded(10) < 1;
            // Drawn in whole cents, from 0.01 to 49999.99.
            const double valor = r.bounded(1, 5000000) / 100.0;
            const QByteArray &pessoa = pessoas8[size_t(r.bounded(int(pessoas8.size())))];
            // Drawn only for concentrated books, so that even ones stay the same from run to run.
            const bool concentrado = t.concentracao > 0 && r.bounded(100) < t.concentracao;
            // The entries that are not concentrated are drawn from all the centres, the first
            // included. With `concentracao` 80 and the ten cost centres, the first gets 80% plus a
            // tenth of the other 20%, about 82% in all.
            const QByteArray &centro
                = concentrado ? centros8.front() : centros8[size_t(r.bounded(int(centros8.size())))];
            texto(ins, 1, concluido ? concluido8 : pendente8);
            texto(ins, 2, empresas8[size_t(r.bounded(int(empresas8.size())))]);
            texto(ins, 3, formas8[size_t(r.bounded(int(formas8.size())))]);
            texto(ins, 4, pessoa);
            texto(ins, 5, datas[size_t(dia)]);
            texto(ins, 6, centro);
            texto(ins, 7, geral8);
            // The longest text, "NF 99998", fits the 16 bytes with its end. The buffer is reused
            // for the next row, which is fine because passo has stepped this one by then.
            const int n = std::snprintf(documento, sizeof documento, "NF %d", int(r.bounded(1000, 99999)));
            sqlite3_bind_text(ins, 8, documento, n, SQLITE_STATIC);
            // Rows 0, 7, 14 and so on carry a note. The others bind NULL explicitly, or they would
            // keep the note of an earlier row.
            if (i % 7 == 0)
                texto(ins, 9, observacao8);
            else
                sqlite3_bind_null(ins, 9);
            sqlite3_bind_double(ins, 10, valor);
            texto(ins, 11, datas[size_t(venc)]);
            texto(ins, 12, moedas8[size_t(r.bounded(int(moedas8.size())))]);
            passo(db, ins);
        }
        sqlite3_finalize(ins);
    }
    {
        const std::vector<QByteArray> tipos = utf8(
            { QStringLiteral("Depósito"), QStringLiteral("Retirada"), QStringLiteral("Transferência entre contas") });
        const QByteArray traco("-");
        sqlite3_stmt *ins = preparar(db,
            "INSERT INTO movimento (estatus, origem, destino, data, tipo, info, valor) VALUES (?, ?, ?, ?, ?, ?, ?)");
        char info[32];
        for (int i = 0; i < t.movimentos; ++i) {
            const int dia = r.bounded(int(dias));
            const int tipo = r.bounded(int(tipos.size()));
            // Only a transfer, index 2 of `tipos`, has a destination drawn; deposits and
            // withdrawals store "-" and use one draw fewer.
            const QByteArray &destino = tipo == 2 ? formas8[size_t(r.bounded(int(formas8.size())))] : traco;
            // Here the status follows from the date with no draw: days before today are settled,
            // today and later are pending.
            texto(ins, 1, inicio + dia < hojeJ ? concluido8 : pendente8);
            texto(ins, 2, formas8[size_t(r.bounded(int(formas8.size())))]);
            texto(ins, 3, destino);
            texto(ins, 4, datas[size_t(dia)]);
            texto(ins, 5, tipos[size_t(tipo)]);
            // Ten letters and spaces plus at most ten digits stay within the 32 bytes.
            const int n = std::snprintf(info, sizeof info, "Movimento %d", i + 1);
            sqlite3_bind_text(ins, 6, info, n, SQLITE_STATIC);
            sqlite3_bind_double(ins, 7, r.bounded(1, 1000000) / 100.0);
            passo(db, ins);
        }
        sqlite3_finalize(ins);
    }
    // Runs the saved CREATE INDEX texts once all rows are in and before the commit, so the file is
    // not committed without its indexes.
    for (const QByteArray &sql : indices)
        executarC(db, sql);
    tr.confirmar();
}

} // namespace gerador
