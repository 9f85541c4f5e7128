#pragma once
// The custom chart set-up, "Configurar gráfico": one panel per ledger (picpagar, picreceber), each
// with five filters the user ticks (a date range on the registration or the due date, the
// status, the supplier or customer, the payment method, the centre); its button counts and sums
// the entries they select in the chart window. The two panels are one class.
#include "charts/lojagraficos.h"
#include "core/tipoconta.h"
#include "platform/forms.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plataforma {
class CaixaData;
class ComboEscolha;
} // namespace plataforma

namespace graficos {

// One ledger's panel. Its controls carry the names of its ledger ("optdatap" / "optdatar").
class PainelPersonalizado : public QWidget
{
    Q_OBJECT
public:
    PainelPersonalizado(nucleo::TipoConta tipo, QWidget *parent);
    nucleo::TipoConta tipo() const { return m_tipo; }

    QLabel *titulo; // Label1 / Label6
    QRadioButton *optdata;
    QRadioButton *optvenc;
    QCheckBox *chkdata;
    plataforma::CaixaData *cbodata1;
    plataforma::CaixaData *cbodata2;
    QCheckBox *chkestatus;
    QGroupBox *frameestatus;
    QRadioButton *optpendente;
    QRadioButton *optconcluido;
    QCheckBox *chkcontraparte; // chkfornecedorp / chkclir
    plataforma::ComboEscolha *cbocontraparte; // cbofornecedorp / cboclir
    QCheckBox *chkorigem;
    plataforma::ComboEscolha *cbopagamento;
    QCheckBox *chkdescricao;
    QComboBox *cbodescricao; // takes a typed centre
    QPushButton *cmdnatela;
    QPushButton *cmdcancelar;

    // The filter check boxes' clicks: each enables its controls when ticked.
    void chkdata_Click();
    void chkestatus_Click();
    void chkcontraparte_Click();
    void chkorigem_Click();
    void chkdescricao_Click();

    // The ticked filters; none when the date filter is ticked without two dates.
    std::optional<FiltroPersonalizado> filtro() const;

private:
    nucleo::TipoConta m_tipo;
};

class frmconfgrafico : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmconfgrafico();

    PainelPersonalizado *picpagar;
    PainelPersonalizado *picreceber;

    PainelPersonalizado *painel(nucleo::TipoConta tipo) const
    {
        return tipo == nucleo::TipoConta::Pagar ? picpagar : picreceber;
    }
    // Shows the ledger's panel alone.
    void mostrarPainel(nucleo::TipoConta tipo);
    // "Visualizar gráfico na tela" of the panel: the chart of the entries its filters select.
    void construir(nucleo::TipoConta tipo);

private:
    void carregarListas();
};

// The set-up shown on the ledger's panel (the main window's "Gráficos" items and the ledgers'
// pop-up items).
void AbrirGraficoPersonalizado(nucleo::TipoConta tipo);

} // namespace graficos
