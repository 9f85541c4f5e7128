#include "app/frmprincipal.h"

#include "entry/lancadores.h"
#include "ledger/frmcontas.h"

void LigarMenusPrincipal(frmprincipal &janela)
{
    // ligarItem enables the item; the toolbar buttons follow the state of their menu items.
    janela.ligarItem(QStringLiteral("mnudespesas"), [] { AbrirControleDespesas(); });
    janela.ligarItem(QStringLiteral("mnureceita"), [] { AbrirControleReceitas(); });
    janela.ligarItem(QStringLiteral("mnunovadesp"), [] { AdicionarDespesa(); });
    janela.ligarItem(QStringLiteral("mnunovasdesp"), [] { AdicionarMultiplasDespesas(); });
    janela.ligarItem(QStringLiteral("mnunovareceita"), [] { AdicionarReceita(); });
    janela.ligarItem(QStringLiteral("mnunovasreceitas"), [] { AdicionarMultiplasReceitas(); });
}
