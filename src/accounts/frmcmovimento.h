#pragma once
// The bank movement window "Controle de Movimento Bancário": the movements of a period and type,
// in a chosen order, with the totals of deposits, withdrawals and transfers; add, edit and remove.
#include "accounts/lojabancaria.h"
#include "platform/forms.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace plataforma {
class ListaRelatorio;
}

namespace bancario {

class frmcmovimento : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmcmovimento();

    QTabWidget *XTab = nullptr;
    QWidget *pictopbancario = nullptr;
    QComboBox *cboorgm = nullptr;
    QComboBox *cbofiltrom = nullptr;
    QComboBox *cbotipom = nullptr;
    QToolButton *optascm = nullptr;
    QToolButton *optdescm = nullptr;
    plataforma::ListaRelatorio *lstmovimento = nullptr;
    QLabel *lblpagarest = nullptr;
    QPushButton *cmdadicionar = nullptr;
    QPushButton *cmdalterar = nullptr;
    QPushButton *cmdremover = nullptr;

    FiltroMovimento filtro() const;
    // The period the period box names, from today.
    nucleo::Periodo periodo() const;
    // The ids of the rows the user selected, in the list's order.
    QList<qint64> idsSelecionados() const;

    void cmdadicionar_Click();
    // "Alterar" and a double-click: the selected movement in the entry dialog.
    void cmdalterar_Click();
    // Removes the selected movements (no question) and rebuilds the list.
    void cmdremover_Click();

    // Sorts the rows as the order box and the direction buttons say.
    void aplicarOrdem();

private:
    void montar();
};

// Rebuilds the list window's rows and totals from its choices (when the window is loaded). With
// `mostrar` (what puts the window being opened on screen), it runs while the rows are read.
void CarregarMovimentoBancario(const std::function<void()> &mostrar = {});
// The main menu's "CONTROLE DE MOVIMENTO BANCÁRIO" and the toolbar's "Bancário".
void AbrirMovimentoBancario();

} // namespace bancario
