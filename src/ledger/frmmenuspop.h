#pragma once
// frmmenuspop: never shown, it carries the right-button menus of the two ledger lists, poppagar
// and popreceber. Loaded (and the connection opened) the first time a ledger list asks for one.
#include "core/tipoconta.h"
#include "platform/forms.h"

#include <QWidget>

class QMenu;

namespace livro {

class frmmenuspop : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmmenuspop();

    QMenu *poppagar = nullptr;
    QMenu *popreceber = nullptr;

    QMenu *menu(nucleo::TipoConta tipo) const { return tipo == nucleo::TipoConta::Pagar ? poppagar : popreceber; }

private:
    QMenu *montar(nucleo::TipoConta tipo);
};

// The pop-up menu of the kind's list, loading frmmenuspop first.
QMenu *MenuContas(nucleo::TipoConta tipo);

} // namespace livro
