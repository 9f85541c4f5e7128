// The chart set-up by item: its panels and lists, the four item charts (cost centre, profit
// centre, customer, supplier) and the payment-method chart, their messages and their close.
#include "apoio.h"

#include "charts/frmconfgrafico2.h"
#include "core/frmcarregando.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace plataforma;
using namespace nucleo;
using namespace graficos;
using namespace teste;

namespace {

// Fixture for the set-up by item. A test opens one panel, picks or types a name, types both dates
// and calls visualizar, which returns the bars drawn. Unlike the custom set-up, this form closes
// once a chart is drawn, so a panel pointer is good only until then and must be fetched again with
// abrir; after a refusal or an empty search it stays valid.
class PorItem : public Graficos
{
protected:
    // Returns the item's panel within the form, or null when the form is not loaded.
    static PainelItem *abrir(ItemGrafico item)
    {
        AbrirGraficoPorItem(item);
        frmconfgrafico2 *j = forms::carregado<frmconfgrafico2>();
        return j ? j->painel(item) : nullptr;
    }
    // There is no filter to tick here: both dates are required, and the boxes take typing as soon
    // as the panel opens.
    static void datas(PainelItem *p, const QString &de, const QString &ate)
    {
        digitar(p->cbodata1->editor(), de);
        digitar(p->cbodata2->editor(), ate);
    }
    QStringList visualizar(PainelItem *p)
    {
        // Leaves in the record just the messages of the click that follows, which the callers then
        // count.
        respondedor.caixas.clear();
        clicar(p->cmdvisualizar);
        // Lets the windows settle before they are looked at, the closing of the set-up after a
        // drawn chart included.
        QApplication::processEvents();
        return janela() ? barras(janela()->mgrafico) : QStringList();
    }
};

// Expected texts and object names for one panel. legenda is the caption of the form, while titulo
// and pergunta are read from labels in the panel; painel, lista, botao and cancelar are object
// names.
struct CasoAbertura
{
    const char *nome;
    ItemGrafico item;
    const char *legenda;
    const char *painel;
    const char *titulo;
    const char *pergunta;
    const char *lista;
    // Whether the list accepts typed text or just a pick from its names; it decides the outcome of
    // the key press at the end of the test.
    bool digitavel;
    const char *botao;
    const char *cancelar;
};

class AberturaPorItem : public PorItem, public ::testing::WithParamInterface<CasoAbertura>
{
};

// The opener shows its panel alone, captioned, its list filled with the registry's names in their
// order and showing the last; a second opening lists nothing twice.
TEST_P(AberturaPorItem, MostraOPainelComSuaLista)
{
    const CasoAbertura &c = GetParam();
    Dados d;
    // Deliberately not in alphabetical order: a sorted list would start with "Alfa" and end with
    // "Zeta", whereas the registry's order starts with "Zeta" and ends with "Meio".
    for (const char *n : { "Zeta", "Alfa", "Meio" }) {
        const QString nome = QString::fromUtf8(n);
        // Each item reads its own registry. Cost centres are the centres of the payables side and
        // profit centres those of the receivables side, so the same helper serves both with a
        // different ledger.
        switch (c.item) {
        case ItemGrafico::CentroCusto:
            d.centro(TipoConta::Pagar, nome);
            break;
        case ItemGrafico::CentroLucro:
            d.centro(TipoConta::Receber, nome);
            break;
        case ItemGrafico::Cliente:
            d.cliente(nome);
            break;
        case ItemGrafico::Fornecedor:
            d.fornecedor(nome);
            break;
        case ItemGrafico::Pagamento:
            d.formaPagamento(nome);
            break;
        }
    }
    abrir(c.item);
    // The second opening in a row: a list filled again without being emptied would hold 6 names
    // instead of 3.
    PainelItem *p = abrir(c.item);
    ASSERT_NE(p, nullptr);
    frmconfgrafico2 *j = forms::carregado<frmconfgrafico2>();
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.legenda));
    EXPECT_EQ(p->objectName(), QString::fromLatin1(c.painel));
    EXPECT_TRUE(p->isVisible());
    for (ItemGrafico outro : { ItemGrafico::CentroCusto, ItemGrafico::CentroLucro, ItemGrafico::Cliente,
             ItemGrafico::Fornecedor, ItemGrafico::Pagamento })
        if (outro != c.item)
            EXPECT_FALSE(j->painel(outro)->isVisible());
    EXPECT_EQ(p->titulo->text(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(p->rotulo->text(), QString::fromUtf8(c.pergunta));
    EXPECT_EQ(p->lista->objectName(), QString::fromLatin1(c.lista));
    EXPECT_EQ(p->lista->count(), 3);
    EXPECT_EQ(p->lista->itemText(0), QStringLiteral("Zeta"));
    EXPECT_EQ(p->lista->currentText(), QStringLiteral("Meio"));
    EXPECT_TRUE(p->optdata->isChecked());
    // The dates start empty, so a chart cannot be asked for before the user sets them.
    EXPECT_TRUE(p->cbodata1->vazia());
    EXPECT_EQ(p->cmdvisualizar->objectName(), QString::fromLatin1(c.botao));
    EXPECT_EQ(p->cmdcancelar->objectName(), QString::fromLatin1(c.cancelar));
    // Typed keys change only the lists that take typing.
    teclar(p->lista, QStringLiteral("x"));
    // A list that takes typing appends the letter to the name shown. In the others the key has to
    // change nothing; "x" begins none of the three names, so a search by first letter would not
    // move the selection either.
    EXPECT_EQ(p->lista->currentText(), c.digitavel ? QStringLiteral("Meiox") : QStringLiteral("Meio"));
}

// The profit centre and payment method lists are the two that take typing, which is why the tests
// with typed names further down use those panels.
INSTANTIATE_TEST_SUITE_P(Tabela, AberturaPorItem,
    ::testing::Values(CasoAbertura { "CentroCusto", ItemGrafico::CentroCusto, "Gráfico de centro de custo",
                          "piccentrocusto", "Gráfico de Centro de custo",
                          "Selecione o centro de custo:", "cbocentrocusto", false, "cmdcentrocusto", "cmdcancela1" },
        CasoAbertura { "CentroLucro", ItemGrafico::CentroLucro, "Gráfico de centro de lucro", "piccentrolucro",
            "Gráfico de Centro de lucro", "Selecione o centro de lucro:", "cbocentrolucro", true, "cmdcentrolucro",
            "cmdcancela2" },
        CasoAbertura { "Cliente", ItemGrafico::Cliente, "Gráfico de clientes", "piccli", "Gráfico de Clientes",
            "Selecione o cliente:", "cbocliente", false, "cmdcli", "sair6" },
        CasoAbertura { "Fornecedor", ItemGrafico::Fornecedor, "Gráfico de fornecedores", "picforn",
            "Gráfico de Fornecedor", "Selecione o fornecedor:", "cbofornecedor", false, "cmdfornecedor", "cmdsair4" },
        CasoAbertura { "Pagamento", ItemGrafico::Pagamento, "Gráfico de formas de pagamento", "picpagamento",
            "Gráfico de Formas de pagamento", "Selecione a forma de pagamento:", "cbopagamento", true, "cmdpagamento",
            "cmdsair3" }),
    [](const auto &i) { return std::string(i.param.nome); });

// One item chart: the messages for missing dates and for a missing item, then the caption, title
// and first label of the drawn chart. The payment method is left out because its chart splits by
// ledger, not by status, and has tests of its own.
struct CasoItem
{
    const char *nome;
    ItemGrafico item;
    const char *semData;
    const char *semItem;
    const char *legenda;
    const char *titulo;
    // Names expenses or income, and so shows which ledger the chart was drawn from.
    const char *descricao1;
};

class GraficoDoItem : public PorItem, public ::testing::WithParamInterface<CasoItem>
{
protected:
    // Entries of "D'Ávila" and of its neighbours in the item's ledger and column.
    static void dados(ItemGrafico item)
    {
        // Cost centre and supplier belong to payables, profit centre and customer to receivables.
        const TipoConta t = item == ItemGrafico::CentroCusto || item == ItemGrafico::Fornecedor ? TipoConta::Pagar
                                                                                                : TipoConta::Receber;
        // Decides where the name goes: a centre is stored in the entry's description, a customer
        // or supplier in its party.
        const bool centro = item == ItemGrafico::CentroCusto || item == ItemGrafico::CentroLucro;
        // The second name differs from the first in one character and has an entry of its own, so
        // a loose match would show in the sums.
        for (const char *n : { "D'Ávila", "D_Ávila" }) {
            if (centro)
                Dados().centro(t, QString::fromUtf8(n));
            else
                Dados().contraparte(t, QString::fromUtf8(n));
        }
        // Starts an entry that already carries the name in the right column; each call below
        // completes it and stores it.
        auto conta = [&](const char *nome) {
            Lancamento l = Dados().conta(t);
            centro ? l.descricao(nome) : l.contraparte(nome);
            return l;
        };
        // Counts by entry date but not by due date, which falls in January 2027. Three decimals
        // are stored on purpose, to show the rounding to 10,13.
        conta("D'Ávila").estatus("Pendente").data("2026/12/01").vencimento("2027/01/05").valor(10.126).gravar();
        // Name and status are both in another letter case, and both dates lie in December, so it
        // counts in both charts.
        conta("d'ávila").estatus("concluído").data("2026/12/10").vencimento("2026/12/11").valor("1.000,00").gravar();
        // Dated on the last day of the range, so the totals also show that the end date is
        // included.
        conta("D'Ávila").estatus("Cancelado").data("2026/12/31").vencimento("2026/12/31").valor("5,00").gravar();
        // The mirror of the first entry: entered after the range, but due within it.
        conta("D'Ávila").estatus("Pendente").data("2027/01/01").vencimento("2026/12/15").valor("3,00").gravar();
        // The neighbour's amount is large enough to stand out if it slipped into a sum.
        conta("D_Ávila").estatus("Pendente").data("2026/12/01").valor("700,00").gravar();
        // The other ledger's entries of the same name count in no item chart of this one.
        Dados()
            .conta(t == TipoConta::Pagar ? TipoConta::Receber : TipoConta::Pagar)
            .contraparte("D'Ávila")
            .descricao("D'Ávila")
            .data("2026/12/01")
            .valor("900,00")
            .gravar();
    }
};

// Draws the chart twice for the same item, by entry date and then by due date. The bars are
// amounts here: by entry date 10,13 + 1.000,00 + 5,00 = 1.015,13.
TEST_P(GraficoDoItem, SomaOsLancamentosDoItemNoPeriodo)
{
    const CasoItem &c = GetParam();
    dados(c.item);
    PainelItem *p = abrir(c.item);
    escolher(p->lista, QStringLiteral("D'Ávila"));
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    // An amount of 10,126 counts 10,13; "Cancelado" counts in the total only.
    EXPECT_EQ(visualizar(p), (QStringList { "Total=1.015,13", "Pendentes=10,13", "Concluídos=1.000,00" }));
    frmgrafico *g = janela();
    EXPECT_EQ(g->windowTitle(), QString::fromUtf8(c.legenda));
    EXPECT_EQ(g->mgrafico->dados().titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(g->lbl1->text(), QString::fromUtf8(c.descricao1));
    // The cancelled entry makes the difference between 3 entries in all and the 1 concluded plus 1
    // pending.
    EXPECT_EQ(QStringList({ g->lbltotalcad->text(), g->lbltotal->text(), g->lbltotalpg->text(), g->lblqtdpg->text(),
                  g->lbltotalpen->text(), g->lblqtdpen->text() }),
        (QStringList { "3 cadastros", "1.015,13", "1.000,00", "1 cadastros", "10,13", "1 cadastros" }));
    EXPECT_TRUE(respondedor.caixas.empty());
    QApplication::processEvents();
    EXPECT_EQ(forms::carregado<frmconfgrafico2>(), nullptr) << "the set-up closes once the chart is drawn";

    // By the due date the same item counts other entries.
    p = abrir(c.item);
    // The set-up was closed and opened afresh, so the item and the dates have to be given again.
    escolher(p->lista, QStringLiteral("D'Ávila"));
    clicar(p->optvenc);
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    // By due date the 10,13 drops out and the 3,00 comes in: 1.000,00 + 5,00 + 3,00 = 1.008,00,
    // with the 3,00 as the pending part.
    EXPECT_EQ(visualizar(p), (QStringList { "Total=1.008,00", "Pendentes=3,00", "Concluídos=1.000,00" }));
}

// Walks through the checks in the order the button makes them: dates first, then the item, then
// the search. One panel serves the first two steps, since a refusal leaves the set-up open.
TEST_P(GraficoDoItem, RecusaSemDatasOuSemItemEAvisaSemResultados)
{
    const CasoItem &c = GetParam();
    // An empty registry: an empty list.
    PainelItem *p = abrir(c.item);
    // Nothing is registered until dados runs further down, so there is no name the list could show
    // by itself.
    ASSERT_EQ(p->lista->count(), 0);
    // No dates: only the date message, whatever the list holds.
    EXPECT_TRUE(visualizar(p).isEmpty());
    // Exactly one message, although the item is missing too: the first failed check ends the
    // attempt.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(c.semData));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);

    // Dates but no item: the item message, under the program's name.
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    EXPECT_TRUE(visualizar(p).isEmpty());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(c.semItem));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Quillon"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);

    // A start after the end: no results; the set-up stays as it is.
    dados(c.item);
    // Opened again without having been closed, so that the list takes in the names registered
    // since.
    p = abrir(c.item);
    escolher(p->lista, QStringLiteral("D'Ávila"));
    // Both days would find entries in the right order, so the empty result comes from the reversed
    // range and not from a lack of data.
    datas(p, QStringLiteral("31/12/2026"), QStringLiteral("01/12/2026"));
    EXPECT_TRUE(visualizar(p).isEmpty());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("A pesquisa não retornou resultados!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Info"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Informacao);
    EXPECT_EQ(janela(), nullptr) << "no chart window shown";
    EXPECT_NE(forms::carregado<frmconfgrafico2>(), nullptr) << "the set-up stays open";
    EXPECT_EQ(p->cbodata1->texto(), QStringLiteral("31/12/2026")) << "with its entries as they were";
    EXPECT_EQ(p->lista->currentText(), QStringLiteral("D'Ávila"));
}

// The texts are written out for each item because they do not follow one mould: the cost centre's
// date message is worded differently from the other three. The chosen name is part of both caption
// and title, apostrophe included.
INSTANTIATE_TEST_SUITE_P(Tabela, GraficoDoItem,
    ::testing::Values(
        CasoItem { "CentroCusto", ItemGrafico::CentroCusto, "As datas que deseja busca devem ser definidas!",
            "O centro de custo deve ser selecionado!", "Gráfico de despesas (por centro de custo - D'Ávila)",
            "Centro de custo - D'Ávila", "Total de despesas cadastradas:" },
        CasoItem { "CentroLucro", ItemGrafico::CentroLucro, "As datas que deseja filtrar devem ser definidas!",
            "O centro de lucro deve ser selecionado!", "Gráfico de receitas (por centro de lucro - D'Ávila)",
            "Centro de lucro - D'Ávila", "Total de receitas cadastradas:" },
        CasoItem { "Cliente", ItemGrafico::Cliente, "As datas que deseja filtrar devem ser definidas!",
            "O cliente deve ser selecionado!", "Gráfico de receitas (por cliente - D'Ávila)", "Cliente - D'Ávila",
            "Total de receitas cadastradas:" },
        CasoItem { "Fornecedor", ItemGrafico::Fornecedor, "As datas que deseja filtrar devem ser definidas!",
            "O fornecedor deve ser selecionado!", "Gráfico de despesas (por fornecedor - D'Ávila)",
            "Fornecedor - D'Ávila", "Total de despesas cadastradas:" }),
    [](const auto &i) { return std::string(i.param.nome); });

// A "%" or "_" typed into a list that takes typing is a letter: it names no entry.
TEST_F(PorItem, NomeDigitadoComCuringaNaoEhPadrao)
{
    // "Vendas" is used by an entry but not registered as a centre, so it can be reached just by
    // typing. No status is given, and the last check shows the entry counted as pending.
    Dados().receber().descricao("Vendas").data("2026/12/01").valor("5,00").gravar();
    PainelItem *p = abrir(ItemGrafico::CentroLucro);
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    // As patterns, each of the three would find "Vendas".
    for (const char *n : { "%", "Vend_s", "%endas" }) {
        digitar(p->lista, QString::fromUtf8(n));
        // The panel stays usable through the loop because a search without results does not close
        // the set-up.
        EXPECT_TRUE(visualizar(p).isEmpty()) << n;
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("A pesquisa não retornou resultados!"));
    }
    // Blanks only are no name.
    digitar(p->lista, QStringLiteral("   "));
    // Blanks are refused as a missing item before the search, hence the item message and not the
    // one for no results.
    EXPECT_TRUE(visualizar(p).isEmpty());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("O centro de lucro deve ser selecionado!"));
    digitar(p->lista, QStringLiteral("VENDAS"));
    // The same entry is found once the whole name is typed, in any letter case, which shows that
    // the misses above came from the names and not from the dates.
    EXPECT_EQ(visualizar(p), (QStringList { "Total=5,00", "Pendentes=5,00", "Concluídos=0,00" }));
}

// A thousand customers: the list holds them all and shows the last; the chart is that one's.
TEST_F(PorItem, MilClientes)
{
    {
        // One transaction around the thousand inserts, so they are committed together and not one
        // by one.
        qdb::Transacao t(*ConexaoBanco);
        for (int i = 1; i <= 1000; ++i)
            Dados().cliente(QStringLiteral("Cliente %1").arg(i, 4, 10, QLatin1Char('0')));
        // Confirmed before the block ends, so the names are stored by the time the form reads
        // them.
        t.confirmar();
    }
    Dados().receber().contraparte("Cliente 1000").data("2026/12/05").estatus("Pendente").valor("12,00").gravar();
    PainelItem *p = abrir(ItemGrafico::Cliente);
    EXPECT_EQ(p->lista->count(), 1000);
    // Nothing is picked afterwards: the name the list shows on opening is the one the chart uses,
    // as the caption confirms.
    EXPECT_EQ(p->lista->currentText(), QStringLiteral("Cliente 1000"));
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    EXPECT_EQ(visualizar(p), (QStringList { "Total=12,00", "Pendentes=12,00", "Concluídos=0,00" }));
    EXPECT_EQ(janela()->windowTitle(), QStringLiteral("Gráfico de receitas (por cliente - Cliente 1000)"));
}

// Fixture for the payment-method chart, which sets payables beside receivables instead of pending
// beside concluded.
class FormaDePagamento : public PorItem
{
protected:
    static void dados()
    {
        Dados().formaPagamento(QStringLiteral("Pix")).formaPagamento(QStringLiteral("Boleto"));
        // Pending, concluded and any other status count alike.
        Dados().pagar().pagamento("Pix").estatus("Pendente").data("2026/12/02").valor(1.006).gravar();
        // The unusual status must not keep the entry out of the expenses bar. Its due date in
        // February 2027 is what the chart by due date looks for.
        Dados()
            .pagar()
            .pagamento("pix")
            .estatus("Qualquer")
            .data("2026/12/03")
            .vencimento("2027/02/01")
            .valor("20,00")
            .gravar();
        // The method in capitals, in the other ledger: it belongs to the same chart as "Pix" and
        // "pix".
        Dados().receber().pagamento("PIX").estatus("Concluído").data("2026/12/04").valor("300,00").gravar();
        // The one entry paid by "Boleto", so for that method the payables side is empty.
        Dados().receber().pagamento("Boleto").data("2026/12/04").valor("4.000,00").gravar();
        // A year too early: had it counted, the income bar would show 50.300,00.
        Dados().receber().pagamento("Pix").data("2025/12/04").valor("50.000,00").gravar();
    }
};

TEST_F(FormaDePagamento, DespesasEReceitasLadoALado)
{
    dados();
    PainelItem *p = abrir(ItemGrafico::Pagamento);
    escolher(p->lista, QStringLiteral("Pix"));
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    // The total adds both ledgers; 1,006 counts 1,01.
    EXPECT_EQ(visualizar(p), (QStringList { "Total=321,01", "Despesas=21,01", "Receitas=300,00" }));
    frmgrafico *g = janela();
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Formas de pagamento - Pix"));
    EXPECT_EQ(g->mgrafico->dados().titulo, QStringLiteral("Formas de pagamento - Pix"));
    // Expenses are 1,01 + 20,00 = 21,01 from two entries and income is 300,00 from one, so the
    // total is 321,01 from three. The income rows come before the expense rows here, and the
    // captions differ from those of the item charts.
    EXPECT_EQ(pares(g),
        (QStringList { "Total de despesas e receitas: |3 cadastros", "Valor total de despesas e receitas|321,01",
            "Valor total de receitas: |300,00", "Total de receitas cadastradas: |1 cadastros",
            "Valor total de despesas: |21,01", "Total de despesas cadastradas: |2 cadastros" }));
    QApplication::processEvents();
    EXPECT_EQ(forms::carregado<frmconfgrafico2>(), nullptr);
}

// One ledger without entries of the method: its bar stands at zero.
TEST_F(FormaDePagamento, UmLadoVazio)
{
    dados();
    PainelItem *p = abrir(ItemGrafico::Pagamento);
    escolher(p->lista, QStringLiteral("Boleto"));
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    EXPECT_EQ(visualizar(p), (QStringList { "Total=4.000,00", "Despesas=0,00", "Receitas=4.000,00" }));
    // In this chart the label holds the number of payables, which is shown as zero and not left
    // blank.
    EXPECT_EQ(janela()->lblqtdpen->text(), QStringLiteral("0 cadastros"));

    // By the due date, both ledgers on the same column.
    p = abrir(ItemGrafico::Pagamento);
    // The first chart closed the set-up, so this works on a fresh panel.
    escolher(p->lista, QStringLiteral("Pix"));
    clicar(p->optvenc);
    // Just the 20,00 payable is due in this range, on its first day, which counts.
    datas(p, QStringLiteral("01/02/2027"), QStringLiteral("28/02/2027"));
    EXPECT_EQ(visualizar(p), (QStringList { "Total=20,00", "Despesas=20,00", "Receitas=0,00" }));
}

TEST_F(FormaDePagamento, NenhumLadoComLancamentosAvisa)
{
    dados();
    PainelItem *p = abrir(ItemGrafico::Pagamento);
    // "Cheque" is neither registered nor used by an entry; this list takes typing, so the search
    // still runs and comes back empty from both ledgers.
    digitar(p->lista, QStringLiteral("Cheque"));
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    EXPECT_TRUE(visualizar(p).isEmpty());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("A pesquisa não retornou resultados!"));
    EXPECT_EQ(janela(), nullptr);
    // As with the item charts, a search without results leaves the set-up open for another try.
    EXPECT_NE(forms::carregado<frmconfgrafico2>(), nullptr);
    EXPECT_EQ(forms::carregado<nucleo::frmcarregando>(), nullptr) << "the loading window closed again";
}

// After the payment-method chart, an item chart in the same window names its rows again.
TEST_F(FormaDePagamento, OutroGraficoDepoisVoltaAosRotulosDasLinhas)
{
    dados();
    // The one supplier registered, so the list shows it on opening and no pick is needed below.
    Dados().fornecedor(QStringLiteral("Ana"));
    Dados().pagar().contraparte("Ana").data("2026/12/02").valor("1,00").gravar();
    PainelItem *p = abrir(ItemGrafico::Pagamento);
    escolher(p->lista, QStringLiteral("Pix"));
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    // The bars are not checked here; this run just puts the payment-method chart in the window, so
    // that the next one has other labels to replace.
    visualizar(p);
    p = abrir(ItemGrafico::Fornecedor);
    datas(p, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
    // The last two bars are named by status again, not "Despesas" and "Receitas".
    EXPECT_EQ(visualizar(p), (QStringList { "Total=1,00", "Pendentes=1,00", "Concluídos=0,00" }));
    EXPECT_EQ(janela()->lbl1->text(), QStringLiteral("Total de despesas cadastradas:"));
}

} // namespace
