#pragma once
// The period dialog of the summaries: the base date, and a panel with the first and last day
// (all entries or the ten largest) or one with a payment method too (its ten largest).
#include "platform/forms.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plataforma {
class CaixaData;
class ComboEscolha;
}

namespace visoes {

class frmconfgen : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmconfgen();

    QGroupBox *Frame4 = nullptr;
    QRadioButton *optvenc = nullptr;
    QRadioButton *optdata = nullptr;
    QWidget *picperiodo = nullptr;
    plataforma::CaixaData *cbodata1 = nullptr;
    plataforma::CaixaData *cbodata2 = nullptr;
    QPushButton *cmdconsultar = nullptr;
    QPushButton *cmdcancelar = nullptr;
    QLabel *lbltipo = nullptr; // hidden: "geral" or "10mais"
    QWidget *picpg = nullptr;
    plataforma::ComboEscolha *cbopagamento = nullptr;
    plataforma::CaixaData *cbodatapg1 = nullptr;
    plataforma::CaixaData *cbodatapg2 = nullptr;
    QPushButton *cmdconsultarpg = nullptr;
    QPushButton *cmdcancpg = nullptr;

    // Shows the period panel alone; tipo is "geral" or "10mais".
    void mostrarPeriodo(const QString &tipo);
    // Shows the payment method panel alone and fills its list.
    void mostrarPagamento();
    // The payment methods, afresh, the first one chosen.
    void pagamento();

    void consultar();
    void geral();
    void periodo10();
    void dezMaioresPorPagamento();

private:
    void montar();
};

} // namespace visoes
