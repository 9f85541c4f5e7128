#pragma once
// The chart set-up by item: a period, the date that places an entry in it and one item (a cost
// centre, a profit centre, a customer, a supplier or a payment method), one panel per kind of item;
// its button draws that item's chart in the chart window and closes the set-up. The five panels are
// one class.
#include "charts/lojagraficos.h"
#include "core/painelporitem.h"
#include "platform/forms.h"

#include <QWidget>
#include <array>

namespace graficos {

// One item kind's panel; its controls carry the names of its kind ("cbodata1c", "cbocentrocusto").
// Its list is pick-only for centres of cost, customers and suppliers; typed for the others.
class PainelItem : public nucleo::PainelPorItem
{
    Q_OBJECT
public:
    PainelItem(ItemGrafico item, QWidget *parent);
    ItemGrafico item() const { return m_item; }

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
    void graficoItem(const PainelItem *p, const nucleo::Periodo &periodo);
    void graficoFormaPagamento(const PainelItem *p, const nucleo::Periodo &periodo);
    std::array<PainelItem *, 5> m_paineis;
};

// The set-up shown on the item's panel alone, with its caption and its list filled.
void AbrirGraficoPorItem(ItemGrafico item);

} // namespace graficos
