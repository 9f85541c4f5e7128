#pragma once
// The period dialog of the summaries: the base date, and a panel with the first and last day
// (all entries or the ten largest) or one with a payment method too (its ten largest).
#include "core/consultapainel.h"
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

    // The statistics panels: cost centres, profit centres, cost sub-centres, profit sub-centres.
    struct PainelDatas
    {
        QWidget *painel = nullptr;
        plataforma::CaixaData *de = nullptr;
        plataforma::CaixaData *ate = nullptr;
        QPushButton *consultar = nullptr;
        QPushButton *cancelar = nullptr;
    };
    QWidget *piccusto = nullptr;
    plataforma::CaixaData *cbodata1custo = nullptr;
    plataforma::CaixaData *cbodata2custo = nullptr;
    QPushButton *cmdconsultarcusto = nullptr;
    QPushButton *cmdcancelarcusto = nullptr;
    QWidget *piclucro = nullptr;
    plataforma::CaixaData *cbodata1lucro = nullptr;
    plataforma::CaixaData *cbodata2lucro = nullptr;
    QPushButton *cmdconsultarlucro = nullptr;
    QPushButton *cmdcancelarlucro = nullptr;
    QWidget *picsubcusto = nullptr;
    plataforma::CaixaData *cbodata1subcusto = nullptr;
    plataforma::CaixaData *cbodata2subcusto = nullptr;
    QPushButton *cmdconsultarsubcusto = nullptr;
    QPushButton *cmdcancelarsubcusto = nullptr;
    QWidget *picsublucro = nullptr;
    plataforma::CaixaData *cbodata1sublucro = nullptr;
    plataforma::CaixaData *cbodata2sublucro = nullptr;
    QPushButton *cmdconsultarsublucro = nullptr;
    QPushButton *cmdcancelarsublucro = nullptr;

    // Shows the period panel alone; tipo is "geral" or "10mais".
    void mostrarPeriodo(const QString &tipo);
    // Shows the payment method panel alone and fills its list.
    void mostrarPagamento();
    // Shows the statistics panel alone.
    void mostrarEstatistica(nucleo::PainelEstatistica painel);
    // The payment methods, afresh, the first one chosen.
    void pagamento();

    void consultar();
    void geral(const nucleo::Periodo &p);
    void periodo10(const nucleo::Periodo &p);
    void dezMaioresPorPagamento();

private:
    void montar();
    PainelDatas montarEstatistica(const QString &sufixo, nucleo::PainelEstatistica painel);
    void consultarEstatistica(nucleo::PainelEstatistica painel, const PainelDatas &p);
    QWidget *painelDe(nucleo::PainelEstatistica painel) const;
    void mostrarSo(QWidget *painel);
};

} // namespace visoes
