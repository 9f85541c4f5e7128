#include "app/frmprincipal.h"

void LigarMenusPrincipal(frmprincipal &janela)
{
    // Each part of the program connects its items here, e.g.:
    //   QAction *a = janela.acao("mnudespesas"); a->setEnabled(true);
    //   QObject::connect(a, &QAction::triggered, &janela, [] { ... });
    // The toolbar buttons follow the enabled state of their menu items.
    Q_UNUSED(janela);
}
