#pragma once
// The management consult: the payables or the receivables of one filter (all, a supplier or
// customer, a status, a centre, a period of registration or due dates) in a chosen order, with
// the sum of their amounts under the list. Two twin panels; the opener shows one.
#include "core/tipoconta.h"
#include "platform/forms.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace plataforma {
class CaixaData;
class ComboEscolha;
class ListaRelatorio;
} // namespace plataforma

namespace comparacoes {

// One panel's controls; the receivables panel's names are those of its own layout.
struct PainelGerencia
{
    QWidget *painel = nullptr;
    QLabel *titulo = nullptr;
    QRadioButton *optcontraparte = nullptr;
    plataforma::ComboEscolha *cbocontraparte = nullptr;
    QRadioButton *optestatus = nullptr;
    QRadioButton *optconcluido = nullptr;
    QRadioButton *optpendente = nullptr;
    QRadioButton *optorigem = nullptr;
    plataforma::ComboEscolha *cbocentro = nullptr;
    QRadioButton *opttodas = nullptr;
    QRadioButton *optasc = nullptr;
    QRadioButton *optdesc = nullptr;
    QRadioButton *optdata = nullptr; // "Data cad."
    QRadioButton *optvenc = nullptr;
    QRadioButton *optperiodo = nullptr;
    plataforma::CaixaData *cbodata1 = nullptr;
    plataforma::CaixaData *cbodata2 = nullptr;
    QPushButton *cmdconsultar = nullptr;
    plataforma::ListaRelatorio *lista = nullptr;
    QLabel *lbltotal = nullptr;
};

class frmgerenciamento : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmgerenciamento();

    PainelGerencia despesas; // picdespesas
    PainelGerencia lucros; // piclucros

    PainelGerencia &painel(nucleo::TipoConta t) { return t == nucleo::TipoConta::Pagar ? despesas : lucros; }
    // Shows the kind's panel alone with its caption.
    void mostrarPainel(nucleo::TipoConta t);
    void consultar(nucleo::TipoConta t);

private:
    PainelGerencia montar(nucleo::TipoConta t);
    void carregarListas();

    // The order the last click on either panel chose (none: ascending).
    bool m_decrescente = false;
};

// The openers of the main menu and the ledgers' pop-up menus.
void GerenciarDespesas();
void GerenciarReceitas();

} // namespace comparacoes
