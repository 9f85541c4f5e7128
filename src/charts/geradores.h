#pragma once
// The period charts: the payables or receivables registered today, this month or this year,
// counted in all, pending and concluded, in the chart window.
#include "core/tipoconta.h"

namespace graficos {

enum class Alcance { Dia, Mes, Ano };

// Shows the chart window with the chart's caption, title and captions, then its figures and
// bars; a period without entries is told in a message and leaves no figure or bar.
void GraficoPeriodo(nucleo::TipoConta tipo, Alcance alcance);

inline void GraficoDiaDespesas()
{
    GraficoPeriodo(nucleo::TipoConta::Pagar, Alcance::Dia);
}
inline void GraficoDiaLucros()
{
    GraficoPeriodo(nucleo::TipoConta::Receber, Alcance::Dia);
}
inline void GraficoMesDespesas()
{
    GraficoPeriodo(nucleo::TipoConta::Pagar, Alcance::Mes);
}
inline void GraficoMesLucros()
{
    GraficoPeriodo(nucleo::TipoConta::Receber, Alcance::Mes);
}
inline void GraficoAnualDespesas()
{
    GraficoPeriodo(nucleo::TipoConta::Pagar, Alcance::Ano);
}
inline void GraficoAnualLucros()
{
    GraficoPeriodo(nucleo::TipoConta::Receber, Alcance::Ano);
}

} // namespace graficos
