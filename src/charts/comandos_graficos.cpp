/*
 * Ties the command names of the charts to the functions that open them. RegistrarGraficos() only
 * makes the registrations; no chart is built until a command runs, so it has to be called before
 * these commands are used.
 */
#include "charts/comandos_graficos.h"

#include "charts/frmconfgrafico.h"
#include "charts/frmconfgrafico2.h"
#include "charts/frmgramesames.h"
#include "charts/geradores.h"
#include "core/comandos.h"

using namespace nucleo;

namespace graficos {

void RegistrarGraficos()
{
    // A lambda is used where the opener needs an argument, such as the ledger or the item to
    // chart; functions that need none are passed directly. The names are plain text that the
    // compiler cannot check, so their spelling must be kept exactly as it is.
    RegistrarComando(QStringLiteral("mnugrapagar"), [] { AbrirGraficoPersonalizado(TipoConta::Pagar); });
    RegistrarComando(QStringLiteral("mnugrareceber"), [] { AbrirGraficoPersonalizado(TipoConta::Receber); });
    RegistrarComando(QStringLiteral("mnu1semestre"), mnu1semestre_Click);
    RegistrarComando(QStringLiteral("mnu2semestre"), mnu2semestre_Click);
    RegistrarComando(QStringLiteral("mnugradiadesp"), GraficoDiaDespesas);
    RegistrarComando(QStringLiteral("mnugralucrosdia"), GraficoDiaLucros);
    RegistrarComando(QStringLiteral("mnugradespmes"), GraficoMesDespesas);
    RegistrarComando(QStringLiteral("mnugralucrosmes"), GraficoMesLucros);
    RegistrarComando(QStringLiteral("mnugraanualdesp"), GraficoAnualDespesas);
    RegistrarComando(QStringLiteral("mnugraabuallucros"), GraficoAnualLucros);
    RegistrarComando(QStringLiteral("frmgrapagamento"), [] { AbrirGraficoPorItem(ItemGrafico::Pagamento); });
    RegistrarComando(QStringLiteral("mnugracentrocusto"), [] { AbrirGraficoPorItem(ItemGrafico::CentroCusto); });
    RegistrarComando(QStringLiteral("mnugracentrolucro"), [] { AbrirGraficoPorItem(ItemGrafico::CentroLucro); });
    RegistrarComando(QStringLiteral("mnugraforn"), [] { AbrirGraficoPorItem(ItemGrafico::Fornecedor); });
    RegistrarComando(QStringLiteral("mnugracliente"), [] { AbrirGraficoPorItem(ItemGrafico::Cliente); });
}

} // namespace graficos
