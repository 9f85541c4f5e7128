#pragma once
// The charts' store: the counts and sums each chart draws, read as grids of grouped sums (the
// database groups and adds; amounts exact). The only place with the charts' requests; names are
// matched exactly, without regard to letter case, never as patterns. Every function throws
// qdb::Erro.
#include "core/grade.h"
#include "core/periodo.h"
#include "core/tipoconta.h"

#include <QString>
#include <optional>
#include <utility>

namespace plataforma::qdb {
class Banco;
}

namespace graficos {

// Which date places an entry in a period.
enum class BaseData { Cadastro, Vencimento };

// The one item an item chart reads.
enum class ItemGrafico { CentroCusto, CentroLucro, Cliente, Fornecedor, Pagamento };

// The filters of a custom chart; a filter left unticked adds no condition.
struct FiltroPersonalizado
{
    BaseData base = BaseData::Cadastro;
    std::optional<nucleo::Periodo> periodo;
    std::optional<QString> estatus; // the status contains this text
    std::optional<QString> contraparte; // the supplier (payables) or customer (receivables)
    std::optional<QString> pagamento;
    std::optional<QString> centro;
};

// Payables and receivables side by side.
struct ParLedgers
{
    nucleo::LinhaGrade pagar, receber;
};

class LojaGraficos
{
public:
    explicit LojaGraficos(plataforma::qdb::Banco &banco);

    // The entries of the ledger registered in the period: pending, concluded (any letter case) and
    // the others; each amount to the cent.
    nucleo::LinhaGrade doPeriodo(nucleo::TipoConta tipo, const nucleo::Periodo &periodo) const;
    // The entries the custom chart's filters select, with the same classes and rounding.
    nucleo::LinhaGrade personalizado(nucleo::TipoConta tipo, const FiltroPersonalizado &filtro) const;
    // The entries of one centre, customer or supplier in the period (its ledger is the item's).
    nucleo::LinhaGrade doItem(
        ItemGrafico item, const QString &nome, BaseData base, const nucleo::Periodo &periodo) const;
    // The payables and the receivables of one payment method in the period, the status ignored.
    ParLedgers daFormaPagamento(const QString &nome, BaseData base, const nucleo::Periodo &periodo) const;
    // Each month of a half-year, by registration date, in both ledgers: six lines each, the empty
    // months too; the status ignored, amounts as stored.
    std::pair<nucleo::Grade, nucleo::Grade> meses(const nucleo::Periodo &semestre) const;

    static nucleo::TipoConta ledgerDe(ItemGrafico item);

private:
    plataforma::qdb::Banco &m_banco;
};

// The column a date basis reads.
QString colunaData(BaseData base);

} // namespace graficos
