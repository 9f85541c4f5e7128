/*
 * Reads the statistics' figures from the database as grids of counts and sums. A per-item read
 * first fetches the registered names, then passes them to lerGrade as the key, so rows and names
 * share one order; with no names the ledger is not read. The ledger follows from the item through
 * ledgerDe, and tracos supplies most table names and the counterpart column.
 */
#include "statistics/lojaestatisticas.h"

#include "platform/db.h"

using namespace plataforma;
using namespace nucleo;

namespace estatisticas {

namespace {

// Keeps the order in which the database returns the rows, and keeps duplicates as separate
// entries. Callers depend on this list staying unchanged, since grid rows are matched to it by
// position.
QStringList lerNomes(qdb::Banco &banco, const QString &sql)
{
    QStringList r;
    auto c = banco.consulta(sql);
    while (c.proxima())
        r << c.texto(0);
    return r;
}

} // namespace

LojaEstatisticas::LojaEstatisticas(qdb::Banco &banco)
    : m_banco(banco)
{
}

// Suppliers and cost centres belong to the payables; customers and profit centres to the
// receivables.
TipoConta LojaEstatisticas::ledgerDe(ItemEstatistica item)
{
    switch (item) {
    case ItemEstatistica::Fornecedor:
    case ItemEstatistica::CentroCusto:
    case ItemEstatistica::SubcentroCusto:
        return TipoConta::Pagar;
    case ItemEstatistica::Cliente:
    case ItemEstatistica::CentroLucro:
    case ItemEstatistica::SubcentroLucro:
        break;
    }
    return TipoConta::Receber;
}

// Sets no key, because only the totals of the grid are wanted.
LinhaGrade LojaEstatisticas::totais(TipoConta tipo, const Periodo &periodo) const
{
    PedidoGrade p;
    p.tabela = tracos(tipo).tabela;
    p.periodo = periodo;
    p.regra = RegraEstatus::TresClasses;
    p.arredondamento = Arredondamento::Centavos;
    return lerGrade(m_banco, p).totais;
}

QStringList LojaEstatisticas::nomes(ItemEstatistica item) const
{
    const TracosConta &t = tracos(ledgerDe(item));
    switch (item) {
    case ItemEstatistica::Cliente:
    case ItemEstatistica::Fornecedor:
        return lerNomes(m_banco, QStringLiteral("SELECT nome FROM ") + t.tabelaContraparte);
    case ItemEstatistica::CentroCusto:
    case ItemEstatistica::CentroLucro:
        return lerNomes(m_banco, QStringLiteral("SELECT descricao FROM ") + t.tabelaCentro);
    case ItemEstatistica::SubcentroCusto:
    case ItemEstatistica::SubcentroLucro:
        break;
    }
    // Every sub-centre row, whatever its centre.
    return lerNomes(m_banco, QStringLiteral("SELECT subcentro FROM ") + t.tabelaSubcentro);
}

GradeItens LojaEstatisticas::porItem(ItemEstatistica item, const Periodo &periodo, const QString &colunaData) const
{
    GradeItens r;
    r.nomes = nomes(item);
    if (r.nomes.isEmpty())
        return r;
    const TipoConta tipo = ledgerDe(item);
    QString coluna;
    switch (item) {
    case ItemEstatistica::Cliente:
    case ItemEstatistica::Fornecedor:
        coluna = tracos(tipo).contraparte;
        break;
    case ItemEstatistica::CentroCusto:
    case ItemEstatistica::CentroLucro:
        coluna = QStringLiteral("descricao");
        break;
    case ItemEstatistica::SubcentroCusto:
    case ItemEstatistica::SubcentroLucro:
        coluna = QStringLiteral("subcentro");
        break;
    }
    PedidoGrade p;
    p.tabela = tracos(tipo).tabela;
    // Anything other than "vencimento" falls back to "data", so the caller's text never becomes a
    // column name itself.
    p.colunaData = colunaData == QStringLiteral("vencimento") ? QStringLiteral("vencimento") : QStringLiteral("data");
    p.periodo = periodo;
    p.chaves = { ChaveGrade::texto(coluna, r.nomes) };
    p.regra = RegraEstatus::Exata;
    p.arredondamento = Arredondamento::Centavos;
    r.grade = lerGrade(m_banco, p);
    return r;
}

// One request serves both ledgers and only the table changes between the reads. That gives the two
// grids the same rows in the same order, which the index walk in resultadoDePagamentos needs.
GradePagamentos LojaEstatisticas::porPagamento() const
{
    GradePagamentos r;
    r.nomes = lerNomes(m_banco, QStringLiteral("SELECT pagamento FROM fpagamento"));
    if (r.nomes.isEmpty())
        return r;
    PedidoGrade p;
    p.chaves = { ChaveGrade::texto(QStringLiteral("pagamento"), r.nomes) };
    p.regra = RegraEstatus::Ignorada;
    p.arredondamento = Arredondamento::Centavos;
    p.tabela = QStringLiteral("pagar");
    r.pagar = lerGrade(m_banco, p);
    p.tabela = QStringLiteral("receber");
    r.receber = lerGrade(m_banco, p);
    r.saldo = saldo(r.receber, r.pagar);
    return r;
}

} // namespace estatisticas
