#pragma once
// The report set-up by item: a period, the date that places an entry in it and one customer,
// supplier, cost centre, profit centre or payment method, one panel per kind of item (only the one
// its opener asks for shows); its button lists that item's entries in the report view and closes
// the set-up. The five panels are one class.
#include "core/painelporitem.h"
#include "platform/forms.h"

#include <QWidget>
#include <array>

namespace plataforma {
class ComboEscolha;
}

namespace relatorios {

enum class ItemRelatorio { Cliente, Fornecedor, CentroCusto, CentroLucro, Pagamento };

// Its options read "Data de Cadastro"; the payment-method panel has none, its two lists instead.
class PainelItemRelatorio : public nucleo::PainelPorItem
{
    Q_OBJECT
public:
    PainelItemRelatorio(ItemRelatorio item, QWidget *parent);
    ItemRelatorio item() const { return m_item; }

    plataforma::ComboEscolha *cbobaseado = nullptr; // the payment-method panel's base date
    plataforma::ComboEscolha *cbotipo = nullptr; // the payment-method panel's "Despesas" / "Receitas"

private:
    ItemRelatorio m_item;
};

class frmconfrelatorio2 : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmconfrelatorio2();

    PainelItemRelatorio *piccli;
    PainelItemRelatorio *picforn;
    PainelItemRelatorio *piccentrocusto;
    PainelItemRelatorio *piccentrolucro;
    PainelItemRelatorio *picpagamento;

    PainelItemRelatorio *painel(ItemRelatorio item) const;
    // The loaders of the panels' lists.
    void carregarcliente() { piccli->carregar(); }
    void carregarfornecedor() { picforn->carregar(); }
    void centrocusto() { piccentrocusto->carregar(); }
    void centrolucro() { piccentrolucro->carregar(); }
    void pagamento() { picpagamento->carregar(); }

    // The panel's run: the item's entries in the report view, then this window closes; a refused
    // input or a period without entries is told and the window stays as it is.
    void visualizar(ItemRelatorio item);

private:
    std::array<PainelItemRelatorio *, 5> m_paineis {};
};

// The set-up shown on the item's panel alone, captioned, its list filled; `tipo` ("Despesas",
// "Receitas") sets the payment-method panel's kind when the opener gives one.
void AbrirRelatorioPorItem(ItemRelatorio item, const QString &tipo = {});

} // namespace relatorios
