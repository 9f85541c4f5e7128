#pragma once
// The interest and discount calculator frmjurosdesconto ("Calculo de juros e descontos"): a
// percentage of a total added as interest or taken off as a discount. It reads and writes nothing.
#include "platform/forms.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plataforma {
class ComboEscolha;
}

namespace agenda {

class frmjurosdesconto : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmjurosdesconto();

    plataforma::ComboEscolha *cbotipo = nullptr;
    QLineEdit *txttotal = nullptr;
    QLabel *lbltipo = nullptr;
    QLineEdit *txtporcentagem = nullptr;
    QPushButton *cmdcalcular = nullptr;
    QLabel *lblporcentagem = nullptr;
    QLineEdit *txtresultado = nullptr;
    QLabel *lblnovovalor = nullptr;
    QLineEdit *txtnovovalor = nullptr;

    void cmdcalcular_Click();

private:
    void montar();
};

// The main window's "Calculo de juros e descontos".
void AbrirJurosDesconto();

} // namespace agenda
