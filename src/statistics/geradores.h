#pragma once
// The statistics generators: each reads its figures and fills the totals window or the per-item
// window, as the menu items and the period dialog's panels ask.
#include "core/consultapainel.h"
#include "core/tipoconta.h"
#include "statistics/frmestforncli.h"
#include "statistics/lojaestatisticas.h"

namespace estatisticas {

enum class Extensao { Geral, Dia, Mes, Ano };

// The totals of the ledger, overall or of today, this month or this year.
void EstatisticaTotais(nucleo::TipoConta tipo, Extensao alcance);

// One row per customer, supplier, centre or sub-centre, over all dates.
void EstatisticaItens(ItemEstatistica item);
// One row per payment method: payables, receivables and the balance.
void EstatisticaFormaPagamento();
// The run of a statistics panel of the period dialog: true when it completed.
bool EstatisticaPeriodo(const nucleo::ConsultaPainel &consulta);

// The statistic as the window shows it, from its figures (no window involved); none when the
// registry holds no name. Throws qdb::Erro.
std::optional<ResultadoItens> ResultadoDeItens(ItemEstatistica item,
    const nucleo::Periodo &periodo = nucleo::Periodo::todos(), const QString &colunaData = QStringLiteral("data"));
std::optional<ResultadoItens> ResultadoDePagamentos();

} // namespace estatisticas
