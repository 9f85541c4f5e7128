#include "app/frmprincipal.h"

void LigarMenusPrincipal(frmprincipal &janela)
{
    // Each area of the program connects its items here, e.g.:
    //   janela.ligarItem(QStringLiteral("mnunovadesp"), [] { AdicionarDespesa(); });
    // ligarItem enables the item; the toolbar buttons follow the state of their menu items.
    Q_UNUSED(janela);
}
