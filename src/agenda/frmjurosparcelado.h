#pragma once
// The interest over installments frmjurosparcelado ("Calculo de juro em parcelas"): a total with
// simple interest, fixed or per installment, shared into installments due a number of days
// apart. It reads and writes nothing.
#include "platform/forms.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plataforma {
class CaixaData;
class ListaRelatorio;
}

namespace agenda {

class frmjurosparcelado : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmjurosparcelado();

    QLineEdit *txtvalor = nullptr;
    QLineEdit *txtparcelas = nullptr;
    QLineEdit *txtdias = nullptr;
    QLineEdit *txtjurosmes = nullptr;
    QRadioButton *optmes = nullptr;
    QRadioButton *optfixo = nullptr;
    plataforma::CaixaData *txtdata = nullptr;
    QPushButton *cmdcalcular = nullptr;
    plataforma::ListaRelatorio *lstmeses = nullptr;
    QLineEdit *txttotaljuros = nullptr;
    QLineEdit *txtvalorjuros = nullptr;

    void cmdcalcular_Click();

private:
    void montar();
};

// The main window's "Calculo de juros em parcelas".
void AbrirJurosParcelado();

} // namespace agenda
