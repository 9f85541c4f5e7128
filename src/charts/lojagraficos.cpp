/*
 * Turns each chart's question into a PedidoGrade and hands it to lerGrade, which does the reading.
 * The single-period charts start from the same basic request, add their date column, period and
 * filters, and keep just the totals line. The half-year chart builds its own request, because it
 * needs one line per month and amounts that are not rounded.
 */
#include "charts/lojagraficos.h"

#include "platform/db.h"
#include "platform/leituraparalela.h"

using namespace plataforma;
using namespace nucleo;

namespace graficos {

namespace {

// Pending, concluded and the rest; each amount to the cent, as the charts' figures add them.
PedidoGrade pedido(TipoConta tipo)
{
    PedidoGrade p;
    p.tabela = tracos(tipo).tabela;
    p.regra = RegraEstatus::TresClasses;
    p.arredondamento = Arredondamento::Centavos;
    return p;
}

// For requests without keys, where the grid's totals line is the whole answer.
LinhaGrade totais(qdb::Banco &banco, const PedidoGrade &p)
{
    return lerGrade(banco, p).totais;
}

} // namespace

QString colunaData(BaseData base)
{
    return base == BaseData::Cadastro ? QStringLiteral("data") : QStringLiteral("vencimento");
}

LojaGraficos::LojaGraficos(qdb::Banco &banco)
    : m_banco(banco)
{
}

// Items other than CentroCusto and Fornecedor fall to the receivables, Pagamento included. A
// payment method spans both ledgers, so daFormaPagamento reads it without asking here.
TipoConta LojaGraficos::ledgerDe(ItemGrafico item)
{
    return item == ItemGrafico::CentroCusto || item == ItemGrafico::Fornecedor ? TipoConta::Pagar : TipoConta::Receber;
}

LinhaGrade LojaGraficos::doPeriodo(TipoConta tipo, const Periodo &periodo) const
{
    // No date column is set, so the request's default one applies.
    PedidoGrade p = pedido(tipo);
    p.periodo = periodo;
    return totais(m_banco, p);
}

LinhaGrade LojaGraficos::personalizado(TipoConta tipo, const FiltroPersonalizado &f) const
{
    PedidoGrade p = pedido(tipo);
    // Set even when no period is ticked; the base then selects nothing by itself.
    p.colunaData = colunaData(f.base);
    if (f.periodo)
        p.periodo = *f.periodo;
    if (f.contraparte)
        p.filtros.push_back({ tracos(tipo).contraparte, { *f.contraparte } });
    if (f.pagamento)
        p.filtros.push_back({ QStringLiteral("pagamento"), { *f.pagamento } });
    if (f.centro)
        p.filtros.push_back({ QStringLiteral("descricao"), { *f.centro } });
    // The status is matched as contained text and has its own field, unlike the filters above,
    // which take whole values.
    if (f.estatus)
        p.estatusContem = *f.estatus;
    return totais(m_banco, p);
}

LinhaGrade LojaGraficos::doItem(ItemGrafico item, const QString &nome, BaseData base, const Periodo &periodo) const
{
    const TipoConta tipo = ledgerDe(item);
    PedidoGrade p = pedido(tipo);
    p.colunaData = colunaData(base);
    p.periodo = periodo;
    // Centres are matched in "descricao" in either ledger, and the others in the ledger's own
    // counterparty column. Fornecedor thus reads the payables by tracos(Pagar).contraparte, and
    // CentroLucro the receivables by "descricao".
    const QString coluna = item == ItemGrafico::CentroCusto || item == ItemGrafico::CentroLucro
        ? QStringLiteral("descricao")
        : tracos(tipo).contraparte;
    p.filtros.push_back({ coluna, { nome } });
    return totais(m_banco, p);
}

ParLedgers LojaGraficos::daFormaPagamento(const QString &nome, BaseData base, const Periodo &periodo) const
{
    ParLedgers r;
    // Both ledgers read at once, one of them on another connection.
    qdb::lerEmPartes(m_banco, 2, [&](qdb::Banco &b, int k) {
        // Part 0 reads the payables and part 1 the receivables. Each writes its own member of r,
        // so the two can run at once; the read must use b, the connection given to the part, and
        // not m_banco.
        const TipoConta tipo = k == 0 ? TipoConta::Pagar : TipoConta::Receber;
        PedidoGrade p = pedido(tipo);
        // Replaces the three classes set by pedido: this chart splits by ledger, not by status.
        p.regra = RegraEstatus::Ignorada;
        p.colunaData = colunaData(base);
        p.periodo = periodo;
        p.filtros.push_back({ QStringLiteral("pagamento"), { nome } });
        (tipo == TipoConta::Pagar ? r.pagar : r.receber) = totais(b, p);
    });
    return r;
}

std::pair<Grade, Grade> LojaGraficos::meses(const Periodo &semestre) const
{
    const std::vector<Periodo> periodos = semestre.meses();
    std::pair<Grade, Grade> r;
    for (const TipoConta tipo : { TipoConta::Pagar, TipoConta::Receber }) {
        PedidoGrade p;
        p.tabela = tracos(tipo).tabela;
        p.regra = RegraEstatus::Ignorada;
        p.arredondamento = Arredondamento::Exato;
        // The period limits the read to the half-year, and the key below divides it into months.
        p.periodo = semestre;
        p.chaves = { ChaveGrade::porPeriodos(periodos) };
        (tipo == TipoConta::Pagar ? r.first : r.second) = lerGrade(m_banco, p);
    }
    return r;
}

} // namespace graficos
