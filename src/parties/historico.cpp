/*
 * Answers the history window's three questions about a contact: which names exist, where its
 * picture is, and which ledger entries name it. The contact kind picks a traits record, which
 * supplies the table and counterpart column, so customers and suppliers run through the same
 * queries.
 */
#include "parties/historico.h"

#include "core/periodo.h"
#include "core/tipoconta.h"
#include "platform/db.h"

using namespace plataforma;
using namespace nucleo;

namespace pessoas {

namespace {

QString tabelaContatos(TipoContato tipo)
{
    return tracos(contaDoContato(tipo)).tabelaContraparte;
}

// The rows listed and the totals beside them: one filter, one rule.
FiltroGrade filtroGrade(TipoContato tipo, const QString &nome, FiltroHistorico f)
{
    const TracosConta &t = tracos(contaDoContato(tipo));
    FiltroGrade r;
    r.tabela = t.tabela;
    r.filtros.push_back({ t.contraparte, { nome } });
    r.regra = RegraEstatus::Exata;
    r.arredondamento = Arredondamento::Centavos;
    switch (f) {
    // No status condition is added, so entries of every status are listed.
    case FiltroHistorico::Todos:
        break;
    case FiltroHistorico::Pendentes:
        r.classe = ClasseEstatus::Pendente;
        break;
    case FiltroHistorico::Concluidos:
        r.filtros.push_back({ r.colunaEstatus, { QStringLiteral("Concluído") } });
        break;
    }
    return r;
}

QString texto(const qdb::Consulta &c, int i)
{
    return c.nulo(i) ? QString() : c.texto(i);
}

} // namespace

LojaHistorico::LojaHistorico(qdb::Banco &banco, TipoContato tipo)
    : m_banco(banco)
    , m_tipo(tipo)
{
}

std::vector<NomeContato> LojaHistorico::nomes() const
{
    qdb::Consulta q = m_banco.consulta(QStringLiteral("SELECT nome, código FROM %1").arg(tabelaContatos(m_tipo)));
    std::vector<NomeContato> r;
    while (q.proxima())
        r.push_back({ texto(q, 0), q.inteiro(1) });
    return r;
}

QString LojaHistorico::imagem(const QString &nome) const
{
    Condicoes w;
    w.nomes(QStringLiteral("nome"), { nome });
    // The condition's text and w.parametros belong together: the name travels as a parameter, and
    // only the table name is pasted into the SQL.
    qdb::Consulta q = m_banco.consulta(
        QStringLiteral("SELECT local FROM %1%2 LIMIT 1").arg(tabelaContatos(m_tipo), w.where()), w.parametros);
    return q.proxima() ? texto(q, 0) : QString();
}

LinhaGrade LojaHistorico::lancamentos(
    const QString &nome, FiltroHistorico filtro, const EscritaDe<LancamentoHistorico> &escrita) const
{
    // The order is a contract with the reader below, which fetches by position: "valor" is column
    // 5, read as money.
    static const QStringList colunas { QStringLiteral("data"), QStringLiteral("documento"), QStringLiteral("descricao"),
        QStringLiteral("subcentro"), QStringLiteral("pagamento"), QStringLiteral("valor"), QStringLiteral("moeda"),
        QStringLiteral("estatus"), QStringLiteral("informacoes") };
    return escreverLinhas(
        m_banco, filtroGrade(m_tipo, nome, filtro), colunas, escrita.lendo([](const qdb::Consulta &q) {
            // The texts are views of the current row's bytes, so `escrita` must use or copy them
            // before the next row is read.
            return LancamentoHistorico { q.textoUtf8(0), q.textoUtf8(1), q.textoUtf8(2), q.textoUtf8(3), q.textoUtf8(4),
                q.dinheiro(5), q.textoUtf8(6), q.textoUtf8(7), q.textoUtf8(8) };
        }));
}

} // namespace pessoas
