#pragma once
// The statistics' store: counts and sums read as grids of grouped sums (the database groups and
// adds; each amount to the cent, added exactly). Names are matched exactly, without regard to
// letter case, never as patterns. Every function throws qdb::Erro.
#include "core/diferencas.h"
#include "core/grade.h"
#include "core/periodo.h"
#include "core/tipoconta.h"

#include <QString>
#include <QStringList>

namespace plataforma::qdb {
class Banco;
}

namespace estatisticas {

// What a per-item statistic lists, one row per registered name.
enum class ItemEstatistica { Cliente, Fornecedor, CentroCusto, CentroLucro, SubcentroCusto, SubcentroLucro };

// The registered names, in the registry's order, and the grid: line i is nomes[i].
struct GradeItens
{
    QStringList nomes;
    nucleo::Grade grade;
};

// Payables and receivables of each payment method, line i of both is nomes[i].
struct GradePagamentos
{
    QStringList nomes;
    nucleo::Grade pagar, receber;
    nucleo::GradeSaldo saldo;
};

class LojaEstatisticas
{
public:
    explicit LojaEstatisticas(plataforma::qdb::Banco &banco);

    // The ledger's entries registered in the period: pending and concluded in any letter case,
    // the rest in `outro`.
    nucleo::LinhaGrade totais(nucleo::TipoConta tipo, const nucleo::Periodo &periodo) const;

    // One line per registered name of the item (empty names list: the registry is empty); its
    // entries "Pendente" written exactly so are pending, every other concluded. The period applies
    // to the date column given ("data" or "vencimento").
    GradeItens porItem(ItemEstatistica item, const nucleo::Periodo &periodo = nucleo::Periodo::todos(),
        const QString &colunaData = QStringLiteral("data")) const;

    // One line per payment method in both ledgers, the status ignored.
    GradePagamentos porPagamento() const;

    static nucleo::TipoConta ledgerDe(ItemEstatistica item);

private:
    QStringList nomes(ItemEstatistica item) const;
    plataforma::qdb::Banco &m_banco;
};

} // namespace estatisticas
