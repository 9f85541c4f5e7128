#pragma once
// The find window frmlocalizar: the payables or the receivables whose chosen field holds a typed
// text. One panel (frame and result list) per ledger kind; the opener shows the one of its kind.
#include "core/tipoconta.h"
#include "ledger/lojacontas.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace livro {

class frmlocalizar : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmlocalizar();

    // One search panel of a ledger kind.
    struct Painel
    {
        QGroupBox *frame = nullptr; // framepagar / framereceber
        QLabel *rotulo = nullptr; // "Tipo de busca:"
        // Options in their order on screen: data, centre, document, counterpart, amount, due date,
        // payment method, status (optdatap ... optestatusp / optdatar ... optestatusr).
        std::array<QRadioButton *, 8> opcoes {};
        QLineEdit *texto = nullptr; // txtlocalizarp / txtlocalizarr
        QPushButton *botao = nullptr; // cmdlocalizarp / cmdlocalizarr
        plataforma::ListaRelatorio *lista = nullptr; // lstpagar / lstreceber
    };

    Painel pagar;
    Painel receber;
    QPushButton *cmdsair = nullptr;

    // The panels' controls by their own names.
    QGroupBox *framepagar = nullptr;
    QGroupBox *framereceber = nullptr;
    QLineEdit *txtlocalizarp = nullptr;
    QLineEdit *txtlocalizarr = nullptr;
    QPushButton *cmdlocalizarp = nullptr;
    QPushButton *cmdlocalizarr = nullptr;
    plataforma::ListaRelatorio *lstpagar = nullptr;
    plataforma::ListaRelatorio *lstreceber = nullptr;

    Painel &painel(nucleo::TipoConta tipo) { return tipo == nucleo::TipoConta::Pagar ? pagar : receber; }
    // Shows the panel of the kind alone and captions the window for it.
    void mostrarPainel(nucleo::TipoConta tipo);
    // The search of the kind's button: the chosen field, the typed text; the results replace the list.
    void localizar(nucleo::TipoConta tipo);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void montarPainel(nucleo::TipoConta tipo);
};

// The openers of the main menu's "Localizar" items and the pop-up menus' "Localizar".
void AbrirLocalizar(nucleo::TipoConta tipo);

} // namespace livro
