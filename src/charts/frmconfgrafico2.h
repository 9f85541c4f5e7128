#pragma once
// The chart set-up by item: a period, the date that places an entry in it and one item (a cost
// centre, a profit centre, a customer, a supplier or a payment method), one panel per kind of item;
// its button draws that item's chart in the chart window and closes the set-up. The five panels are
// one class.
#include "charts/lojagraficos.h"
#include "platform/forms.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plataforma {
class CaixaData;
}

namespace graficos {

// One item kind's panel; its controls carry the names of its kind ("cbodata1c", "cbocentrocusto").
class PainelItem : public QWidget
{
    Q_OBJECT
public:
    PainelItem(ItemGrafico item, QWidget *parent);
    ItemGrafico item() const { return m_item; }

    QLabel *titulo;
    plataforma::CaixaData *cbodata1;
    plataforma::CaixaData *cbodata2;
    QRadioButton *optdata; // "Data de cadastro"
    QRadioButton *optvenc; // "Data de vencimento"
    QLabel *rotulo; // the prompt over the list
    QComboBox *lista; // pick-only for centres of cost, customers and suppliers; typed for the others
    QPushButton *cmdvisualizar; // the run button
    QPushButton *cmdcancelar;

    // The list filled afresh with the registry's names, showing the last one.
    void carregar();

private:
    ItemGrafico m_item;
};

class frmconfgrafico2 : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmconfgrafico2();

    PainelItem *piccentrocusto;
    PainelItem *piccentrolucro;
    PainelItem *piccli;
    PainelItem *picforn;
    PainelItem *picpagamento;

    PainelItem *painel(ItemGrafico item) const;
    // The loaders of the panels' lists.
    void centrocusto() { piccentrocusto->carregar(); }
    void centrolucro() { piccentrolucro->carregar(); }
    void carregarcliente() { piccli->carregar(); }
    void carregarfornecedor() { picforn->carregar(); }
    void pagamento() { picpagamento->carregar(); }

    // The panel's run: the item's chart, then this window closes; a refused input or a period
    // without entries is told and the window stays as it is.
    void visualizar(ItemGrafico item);

private:
    void graficoItem(const PainelItem *p);
    void graficoFormaPagamento(const PainelItem *p);
    std::array<PainelItem *, 5> m_paineis;
};

// The set-up shown on the item's panel alone, with its caption and its list filled.
void AbrirGraficoPorItem(ItemGrafico item);

} // namespace graficos
