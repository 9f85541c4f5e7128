#pragma once
// frmmenuspop: never shown, it carries the right-button menus of the two ledger lists, poppagar
// and popreceber. Loaded (and the connection opened) the first time a ledger list asks for one.
#include "core/tipoconta.h"
#include "ledger/camada.h"
#include "platform/forms.h"

#include <QWidget>

class QMenu;

namespace livro {

class frmmenuspop : public Janela<QWidget>
{
    Q_OBJECT
public:
    frmmenuspop();

    QMenu *poppagar = nullptr;
    QMenu *popreceber = nullptr;

    QMenu *menu(TipoConta tipo) const { return tipo == TipoConta::Pagar ? poppagar : popreceber; }

private:
    QMenu *montar(TipoConta tipo);
};

// Pops the menu of the kind up at the point (global coordinates), loading frmmenuspop first.
void MostrarMenuContas(TipoConta tipo, const QPoint &global);

} // namespace livro
