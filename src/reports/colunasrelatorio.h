#pragma once
// The columns of the report view's lists, bound to the rows the reports read: each list, its
// export and its print come from these tables.
#include "core/tipoconta.h"
#include "platform/listview.h"
#include "reports/lojarelatorios.h"

namespace relatorios {

// lstpagar / lstreceber: "Data" … "Informações"; the amount after its currency, or alone.
const plataforma::ColunasDe<LancamentoRelatorio> &colunasLancamentos(nucleo::TipoConta tipo, bool comMoeda = true);
// lstmovimento.
const plataforma::ColunasDe<MovimentoRelatorio> &colunasMovimentos();
// lstclientes / lstfornecedores: fifteen columns.
const plataforma::ColunasDe<ContatoRelatorio> &colunasContatos(Registro r);
// lstrelatorio of the integrated report: the first column's title is set by each run.
const plataforma::ColunasDe<LinhaIntegrada> &colunasIntegrado();
// lstplanos, which no report fills.
const plataforma::TabelaColunas &colunasPlanos();

} // namespace relatorios
