#pragma once
// The due dates window: the entries of one ledger due this month and those due today, in two tabs.
#include "core/tipoconta.h"
#include "platform/forms.h"

#include <QWidget>

class QLabel;
class QTabWidget;

namespace plataforma {
class ListaRelatorio;
}

namespace visoes {

class frmvencimento : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmvencimento();

    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QTabWidget *XTab1 = nullptr;
    plataforma::ListaRelatorio *lstmes = nullptr;
    plataforma::ListaRelatorio *lstdia = nullptr;

    // Both lists filled afresh with the kind's entries due this month and today.
    void preencher(nucleo::TipoConta tipo);

private:
    void montar();
};

// VencimentosPagar / VencimentosReceber: the window shown and filled.
void Vencimentos(nucleo::TipoConta tipo);

} // namespace visoes
