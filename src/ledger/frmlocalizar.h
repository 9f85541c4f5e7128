#pragma once
// The find window frmlocalizar: the payables or the receivables whose chosen field holds a typed
// text. One panel (frame and result list) per ledger kind; the opener shows the one of its kind.
#include "core/tipoconta.h"
#include "ledger/camada.h"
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

class frmlocalizar : public Janela<QWidget>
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
        ListaRelatorio *lista = nullptr; // lstpagar / lstreceber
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
    ListaRelatorio *lstpagar = nullptr;
    ListaRelatorio *lstreceber = nullptr;

    Painel &painel(TipoConta tipo) { return tipo == TipoConta::Pagar ? pagar : receber; }
    // Shows the panel of the kind alone and captions the window for it.
    void mostrarPainel(TipoConta tipo);
    // The search of the kind's button: the chosen field, the typed text; the results replace the list.
    void localizar(TipoConta tipo);

private:
    void montarPainel(TipoConta tipo);
};

// The openers of the main menu's "Localizar" items and the pop-up menus' "Localizar".
void AbrirLocalizar(TipoConta tipo);

} // namespace livro
