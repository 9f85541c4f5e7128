/*
 * Builds and runs the SQL that adds, rewrites, reads, settles and removes ledger entries in the
 * payable and receivable tables. The table and its counterpart column come from tracos(tipo), so
 * one set of statements serves both kinds. Writing rests on two helpers that must agree position
 * by position: colunas names the columns and valores gives their values in the same order. The
 * batch methods share one pattern: open a transaction, prepare a statement with the first row's
 * values, rebind it for the later rows and confirm at the end.
 */
#include "core/lancamentos.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/texto.h"

using namespace plataforma;

namespace nucleo {

// Trimming before adding the blank keeps repeated saves stable: "nota" and "nota " both give "nota
// ", so the text doesn't grow each time it is read and written back.
QString textoComEspaco(const QString &texto)
{
    return texto.trimmed() + u' ';
}

namespace {

// Columns in the order the ledgers write them; table and counterpart names come from the fixed
// traits, never from input.
QStringList colunas(TipoConta tipo, bool comEmpresa)
{
    // The order here is a contract with valores, since the SQL binds by position: a column added,
    // dropped or moved in one must be changed in the other. There are 11 columns without the
    // company and 12 with it.
    QStringList c { QStringLiteral("estatus") };
    if (comEmpresa)
        c << QStringLiteral("empresa");
    c << QStringLiteral("pagamento") << tracos(tipo).contraparte << QStringLiteral("data")
      << QStringLiteral("descricao") << QStringLiteral("subcentro") << QStringLiteral("documento")
      << QStringLiteral("informacoes") << QStringLiteral("valor") << QStringLiteral("vencimento")
      << QStringLiteral("moeda");
    return c;
}

// The one-line texts are stored cleaned (NomeLimpo); the document keeps its one closing blank.
QVariantList valores(const ContaEntrada &c)
{
    // Follows colunas item for item; the company is added under the same condition that callers
    // pass as comEmpresa, so the values and the placeholders match in number.
    QVariantList v { NomeLimpo(c.estatus) };
    if (c.empresa)
        v << NomeLimpo(*c.empresa);
    // A numeric column, so that the ledgers sort by amount; every amount the money box accepts
    // (up to 999.999.999.999,99) comes back exact to the cent.
    v << NomeLimpo(c.pagamento) << NomeLimpo(c.contraparte) << fmt::dataBanco(c.data) << NomeLimpo(c.descricao)
      << NomeLimpo(c.subcentro) << TextoDeUmaLinha(c.documento) << c.informacoes << c.valor.paraDouble()
      << fmt::dataBanco(c.vencimento) << NomeLimpo(c.moeda);
    return v;
}

// Makes one placeholder for each column, so the text depends only on the table and on whether
// there is a company: 11 marks without it, 12 with it. That lets a series reuse one prepared
// statement while the company's presence stays the same.
QString sqlInserir(TipoConta tipo, bool comEmpresa)
{
    const QStringList cols = colunas(tipo, comEmpresa);
    QStringList marcas;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tracos(tipo).tabela, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

} // namespace

// The connection is held by reference, not owned, so it must outlive this object.
Lancamentos::Lancamentos()
    : m_banco(BancoAberto())
{
}

Lancamentos::Lancamentos(qdb::Banco &banco)
    : m_banco(banco)
{
}

qint64 Lancamentos::inserir(TipoConta tipo, const ContaEntrada &c)
{
    m_banco.executar(sqlInserir(tipo, c.empresa.has_value()), valores(c));
    // Read straight after the insert, because another insert on this connection would replace the
    // id.
    return m_banco.ultimoId();
}

void Lancamentos::atualizar(TipoConta tipo, qint64 codigo, const ContaEntrada &c)
{
    // An entry without a company leaves that column out of the SET list, so the company already
    // stored stays as it was instead of being emptied.
    QStringList sets;
    for (const QString &col : colunas(tipo, c.empresa.has_value()))
        sets << col + QStringLiteral(" = ?");
    QVariantList v = valores(c);
    // The código goes last because its placeholder, in the WHERE, comes after those of the SET
    // list: the 12th value without a company, the 13th with one.
    v << codigo;
    const int n = m_banco.executar(
        QStringLiteral("UPDATE %1 SET %2 WHERE código = ?").arg(tracos(tipo).tabela, sets.join(QStringLiteral(", "))),
        v);
    // An UPDATE that matches no row is no error to the database, so the count is what reveals an
    // entry removed in the meantime.
    if (n == 0)
        throw qdb::Erro(QStringLiteral("a conta %1 não existe mais no banco de dados.").arg(codigo));
}

std::optional<ContaGravada> Lancamentos::ler(TipoConta tipo, qint64 codigo)
{
    // The getters below read by position in this SELECT, so a column inserted in the middle shifts
    // every index after it. Unlike the writes, it always includes the company.
    auto c
        = m_banco.consulta(QStringLiteral("SELECT código, estatus, empresa, pagamento, %1, data, descricao, subcentro, "
                                          "documento, informacoes, valor, vencimento, moeda FROM %2 "
                                          "WHERE código = ?")
                               .arg(tracos(tipo).contraparte, tracos(tipo).tabela),
            { codigo });
    if (!c.proxima())
        return std::nullopt;
    ContaGravada g;
    g.codigo = c.inteiro(0);
    g.estatus = c.texto(1);
    g.empresa = c.texto(2);
    g.pagamento = c.texto(3);
    g.contraparte = c.texto(4);
    g.data = c.data(5);
    g.descricao = c.texto(6);
    g.subcentro = c.texto(7);
    g.documento = c.texto(8);
    g.informacoes = c.texto(9);
    g.valor = c.dinheiro(10);
    g.vencimento = c.data(11);
    g.moeda = c.texto(12);
    return g;
}

int Lancamentos::baixar(TipoConta tipo, qint64 codigo, const QDate &dia)
{
    // Only the receivable takes the day; for a payable `dia` is ignored and the due date stays.
    if (tipo == TipoConta::Receber)
        return m_banco.executar(QStringLiteral("UPDATE receber SET estatus = ?, vencimento = ? WHERE código = ?"),
            { QStringLiteral("Concluído"), fmt::dataBanco(dia), codigo });
    return m_banco.executar(
        QStringLiteral("UPDATE pagar SET estatus = ? WHERE código = ?"), { QStringLiteral("Concluído"), codigo });
}

void Lancamentos::definirEstatus(
    TipoConta tipo, const QList<qint64> &codigos, const QString &estatus, const PassoLancamentos &passo)
{
    // Must come before the statement is prepared, since constFirst needs a list with at least one
    // item.
    if (codigos.isEmpty())
        return;
    qdb::Transacao transacao(m_banco);
    const QString sql = QStringLiteral("UPDATE %1 SET estatus = ? WHERE código = ?").arg(tracos(tipo).tabela);
    // Prepared with the first código already bound, so the loop rebinds only from the second on:
    // for códigos 7 and 9, the first pass runs 7 as it stands and the second restarts the
    // statement with 9.
    auto c = m_banco.consulta(sql, { estatus, codigos.constFirst() });
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        if (passo)
            passo(i + 1);
        if (i > 0)
            c.reiniciar({ estatus, codigos.at(i) });
        // The statement returns no rows; stepping it to its end is what completes the write before
        // the next rebind.
        while (c.proxima()) { }
    }
    // Reached only when every row went through; an exception from a row or from `passo` leaves
    // before it, and the changes are not confirmed.
    transacao.confirmar();
}

void Lancamentos::remover(TipoConta tipo, const QList<qint64> &codigos, const PassoLancamentos &passo)
{
    if (codigos.isEmpty())
        return;
    qdb::Transacao transacao(m_banco);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE código = ?").arg(tracos(tipo).tabela);
    auto c = m_banco.consulta(sql, { codigos.constFirst() });
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        if (passo)
            passo(i + 1);
        if (i > 0)
            c.reiniciar({ codigos.at(i) });
        while (c.proxima()) { }
    }
    transacao.confirmar();
}

QList<qint64> Lancamentos::inserirSerie(TipoConta tipo, qint64 quantidade,
    const std::function<ContaEntrada(qint64)> &parcela, const PassoLancamentos &passo)
{
    QList<qint64> codigos;
    if (quantidade < 1)
        return codigos;
    qdb::Transacao transacao(m_banco);
    std::optional<qdb::Consulta> c;
    bool comEmpresa = false;
    for (qint64 i = 1; i <= quantidade; ++i) {
        if (passo)
            passo(i);
        const ContaEntrada conta = parcela(i);
        // The first row, or one whose company appears or disappears, needs a new statement because
        // the column list changes; other rows only rebind the current one.
        if (!c || conta.empresa.has_value() != comEmpresa) {
            comEmpresa = conta.empresa.has_value();
            c.emplace(m_banco.consulta(sqlInserir(tipo, comEmpresa), valores(conta)));
        } else {
            c->reiniciar(valores(conta));
        }
        while (c->proxima()) { }
        codigos << m_banco.ultimoId();
    }
    // The statement is released before the transaction is confirmed, so none is left open on the
    // connection at that point.
    c.reset();
    transacao.confirmar();
    return codigos;
}

} // namespace nucleo
