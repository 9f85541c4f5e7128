#pragma once
// The relation by payment method: for every payment method, its concluded payables and
// receivables of a year, a month, a day, all time or a range, and their balance, one tab per kind
// of period, with the totals of the list under it.
#include "platform/forms.h"

#include <QWidget>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plataforma {
class CaixaData;
class ComboEscolha;
class ListaRelatorio;
} // namespace plataforma

namespace nucleo {
struct Periodo;
}

namespace comparacoes {

class frmrelacaodesluc : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmrelacaodesluc();

    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    QTabWidget *XTab1 = nullptr;
    QRadioButton *optdata = nullptr;
    QRadioButton *optvenc = nullptr;

    QRadioButton *optgeral = nullptr;
    QRadioButton *optentredatas = nullptr;
    plataforma::CaixaData *cbodata1 = nullptr;
    plataforma::CaixaData *cbodata2 = nullptr;
    QPushButton *cmdvergeral = nullptr;
    plataforma::ListaRelatorio *lstgeral = nullptr;
    QLabel *lblgeral = nullptr;

    QCalendarWidget *caldia = nullptr;
    QPushButton *cmdverdiario = nullptr;
    plataforma::ListaRelatorio *lstdia = nullptr;
    QLabel *lbldia = nullptr;

    plataforma::ComboEscolha *cboano3 = nullptr;
    QRadioButton *optmes[12] = {};
    QPushButton *cmdvermensal = nullptr;
    plataforma::ListaRelatorio *lstmes = nullptr;
    QLabel *lblmes = nullptr;

    plataforma::ComboEscolha *cboano4 = nullptr;
    QPushButton *cmdveranual = nullptr;
    plataforma::ListaRelatorio *lstano = nullptr;
    QLabel *lblano = nullptr;

    void relacaoGeral();
    void relacaoDiaria();
    void relacaoMensal();
    void relacaoAnual();

private:
    void montar();
    // The run over every payment method into the list and its totals label.
    void relacao(const nucleo::Periodo &periodo, plataforma::ListaRelatorio *lista, QLabel *total);
};

} // namespace comparacoes
