// The custom chart set-up: its two panels, their lists and filters as the user ticks them, what
// each selection counts, and its messages.
#include "apoio.h"

#include "charts/frmconfgrafico.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace plataforma;
using namespace nucleo;
using namespace graficos;
using namespace teste;

namespace {

// Ticks the filter when it is not ticked.
void marcar(QCheckBox *c)
{
    // A click toggles the box, so a filter that is already ticked must not be clicked again or it
    // would switch off. The guard lets a test call this repeatedly on one panel, as the loop over
    // incomplete dates does through datas.
    if (!c->isChecked())
        clicar(c);
}

// The date filter ticked and its two dates typed.
void datas(PainelPersonalizado *p, const QString &de, const QString &ate)
{
    // The tick comes first because both date boxes are disabled while the filter is off, and
    // typing needs them enabled.
    marcar(p->chkdata);
    digitar(p->cbodata1->editor(), de);
    digitar(p->cbodata2->editor(), ate);
}

// Fixture for the custom set-up. A test stores its rows first, opens a panel with abrir, sets
// filters through the panel's own controls, then calls construir, which presses the button and
// reads the bars back from the chart window. Bars here are numbers of entries, not amounts.
class Personalizado : public Graficos
{
protected:
    // Hands back the loaded form, not the panel, so the caller picks picpagar or picreceber
    // itself. Opening the other panel while the form is loaded works on the same form, so a
    // pointer from an earlier call stays usable until "Cancelar".
    static frmconfgrafico *abrir(TipoConta tipo)
    {
        AbrirGraficoPersonalizado(tipo);
        return forms::carregado<frmconfgrafico>();
    }
    // "Visualizar gráfico na tela", then the bars drawn (empty when none were).
    QStringList construir(PainelPersonalizado *p)
    {
        // Messages of earlier clicks are dropped, so a later check that there is exactly one
        // message speaks of this click alone.
        respondedor.caixas.clear();
        clicar(p->cmdnatela);
        // An empty list stands for a missing window, which is why tests that expect no chart also
        // check janela() itself.
        return janela() ? barras(janela()->mgrafico) : QStringList();
    }
    // Payables of several parties, payment methods, centres, statuses and dates.
    static void dados()
    {
        // Five payables with amounts 10, 20, 30, 40 and 50, so any sum shows which rows were
        // counted. Pending ones are 10 and 30, concluded ones 20 and 40, and the 50 has no status
        // at all.
        Dados d;
        // The names differ in one character. Read as an SQL LIKE pattern, "D_Ávila" would match
        // all three, so a filter that treats names as patterns gives wrong counts.
        for (const char *n : { "D'Ávila", "D_Ávila", "D%Ávila" })
            d.fornecedor(QString::fromUtf8(n));
        // The names are registered before the form opens, so that the tests can pick them from its
        // lists.
        d.formaPagamento(QStringLiteral("Pix")).formaPagamento(QStringLiteral("Boleto"));
        d.centro(TipoConta::Pagar, QStringLiteral("Escritório")).centro(TipoConta::Pagar, QStringLiteral("Aluguel"));
        d.pagar()
            .contraparte("D'Ávila")
            .pagamento("Pix")
            .descricao("Escritório")
            .estatus("Pendente")
            .data("2026/12/01")
            .vencimento("2026/12/20")
            .valor("10,00")
            .gravar();
        // Same supplier, method and centre as the row before, in another letter case: a filter on
        // any of them must count both rows.
        d.pagar()
            .contraparte("d'ávila")
            .pagamento("PIX")
            .descricao("escritório")
            .estatus("Concluído")
            .data("2026/12/02")
            .vencimento("2026/12/05")
            .valor("20,00")
            .gravar();
        // Entered in December but due in January 2027, so a December range takes it by entry date
        // and leaves it out by due date.
        d.pagar()
            .contraparte("D_Ávila")
            .pagamento("Boleto")
            .descricao("Aluguel")
            .estatus("Pendente")
            .data("2026/12/02")
            .vencimento("2027/01/10")
            .valor("30,00")
            .gravar();
        // The reverse case: entered in November but due on 01/12/2026, so it counts in early
        // December by due date alone.
        d.pagar()
            .contraparte("D%Ávila")
            .pagamento("Boleto")
            .descricao("Aluguel")
            .estatus("Concluído")
            .data("2026/11/15")
            .vencimento("2026/12/01")
            .valor("40,00")
            .gravar();
        // Empty status, party, payment method and centre: counted only where no filter asks for them.
        d.pagar()
            .contraparte(QVariant())
            .pagamento("")
            .descricao(QVariant())
            .estatus(QVariant())
            .data("2026/12/01")
            .vencimento("2026/12/01")
            .valor("50,00")
            .gravar();
    }
};

TEST_F(Personalizado, AbreSoOPainelPedidoComFiltrosDesligados)
{
    // Two suppliers show that the list stops on the last one registered; with a single name, first
    // and last could not be told apart.
    Dados().fornecedor(QStringLiteral("Ana")).fornecedor(QStringLiteral("Bruno")).formaPagamento(QStringLiteral("Pix"));
    frmconfgrafico *j = abrir(TipoConta::Pagar);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Configurar gráfico"));
    EXPECT_TRUE(j->picpagar->isVisible());
    EXPECT_FALSE(j->picreceber->isVisible());
    PainelPersonalizado *p = j->picpagar;
    EXPECT_EQ(p->titulo->text(), QStringLiteral("Gráfico de Despesas"));
    EXPECT_TRUE(p->optdata->isChecked());
    // These controls depend on a filter's tick box, and all the boxes start unticked.
    for (QWidget *w : std::initializer_list<QWidget *> { p->cbodata1, p->cbodata2, p->frameestatus, p->optpendente,
             p->optconcluido, p->cbocontraparte, p->cbopagamento, p->cbodescricao })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The supplier list shows its last name; the others their own text.
    EXPECT_EQ(p->cbocontraparte->objectName(), QStringLiteral("cbofornecedorp"));
    EXPECT_EQ(p->cbocontraparte->currentText(), QStringLiteral("Bruno"));
    EXPECT_EQ(p->cbopagamento->currentText(), QStringLiteral("Selecione a forma de pagamento"));
    EXPECT_EQ(p->cbodescricao->currentText(), QStringLiteral("Selecione o centro de custo/lucro"));
    marcar(p->chkcontraparte);
    EXPECT_TRUE(p->cbocontraparte->isEnabled());
    // A plain click, since marcar would leave a ticked box alone and the list would stay enabled.
    clicar(p->chkcontraparte);
    EXPECT_FALSE(p->cbocontraparte->isEnabled());

    // The form is still loaded, so this switches panels within it and j remains valid.
    abrir(TipoConta::Receber);
    EXPECT_TRUE(j->picreceber->isVisible());
    EXPECT_FALSE(j->picpagar->isVisible()) << "one panel at a time";
    EXPECT_EQ(j->picreceber->cbocontraparte->objectName(), QStringLiteral("cboclir"));
}

// No filter ticked: every entry, also those with an empty status, party or centre.
TEST_F(Personalizado, SemFiltroContaTudo)
{
    dados();
    frmconfgrafico *j = abrir(TipoConta::Pagar);
    // Pending and concluded add up to 4, not 5: the row without a status counts in the total and
    // in neither part.
    EXPECT_EQ(construir(j->picpagar), (QStringList { "Total=5", "Pendentes=2", "Concluídos=2" }));
    frmgrafico *g = janela();
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Gráfico de despesas (personalizado)"));
    EXPECT_EQ(g->mgrafico->dados().titulo, QStringLiteral("GRÁFICO DE DESPESAS"));
    // The amounts follow the same split: 10 + 30 = 40,00 pending, 20 + 40 = 60,00 concluded, and
    // 150,00 in all, which includes the 50,00 without a status.
    EXPECT_EQ(pares(g),
        (QStringList { "Total de despesas cadastradas:|5 cadastros", "Total de despesas:|150,00",
            "Total de despesas pagas:|60,00", "Qtd de despesas pagas cadastradas:|2 cadastros",
            "Total de despesas pendentes:|40,00", "Qtd de despesas pendentes cadastradas:|2 cadastros" }));
    EXPECT_NE(forms::carregado<frmconfgrafico>(), nullptr) << "the set-up stays open";
    EXPECT_TRUE(respondedor.caixas.empty());
}

// One row of the table: filtrar works the controls of the open payables panel, and barras is what
// construir must then return for the five rows of dados.
struct CasoFiltro
{
    const char *nome;
    std::function<void(PainelPersonalizado *)> filtrar;
    QStringList barras;
};

class FiltroPersonalizado : public Personalizado, public ::testing::WithParamInterface<CasoFiltro>
{
};

TEST_P(FiltroPersonalizado, ContaOQueOFiltroEscolhe)
{
    dados();
    frmconfgrafico *j = abrir(TipoConta::Pagar);
    GetParam().filtrar(j->picpagar);
    EXPECT_EQ(construir(j->picpagar), GetParam().barras);
}

// Each expected count can be traced by amount. From 01/12 to 02/12 the entry dates take 10, 20, 30
// and 50, hence a total of 4 with 10 and 30 pending and 20 concluded; 02/12 alone takes 20 and 30.
INSTANTIATE_TEST_SUITE_P(Tabela, FiltroPersonalizado,
    ::testing::Values(
        // Both ends of the range count.
        CasoFiltro { "DatasInclusivas", [](PainelPersonalizado *p) { datas(p, "01/12/2026", "02/12/2026"); },
            { "Total=4", "Pendentes=2", "Concluídos=1" } },
        CasoFiltro { "MesmoDiaDuasVezes", [](PainelPersonalizado *p) { datas(p, "02/12/2026", "02/12/2026"); },
            { "Total=2", "Pendentes=1", "Concluídos=1" } },
        CasoFiltro { "PeloVencimento",
            [](PainelPersonalizado *p) {
                // Moves the range from the entry date to the due date. Due between 01/12 and 05/12
                // are 20, 40 and 50: two concluded, none pending, and one without a status.
                clicar(p->optvenc);
                datas(p, "01/12/2026", "05/12/2026");
            },
            { "Total=3", "Pendentes=0", "Concluídos=2" } },
        // Names match whole, in any letter case; "_" and "%" are letters like the others.
        CasoFiltro { "FornecedorComApostrofo",
            [](PainelPersonalizado *p) {
                // The apostrophe is part of the name and must reach the search intact. It finds 10
                // and also 20, stored as "d'ávila".
                marcar(p->chkcontraparte);
                escolher(p->cbocontraparte, QStringLiteral("D'Ávila"));
            },
            { "Total=2", "Pendentes=1", "Concluídos=1" } },
        CasoFiltro { "FornecedorComSublinhado",
            [](PainelPersonalizado *p) {
                // Finds the 30 alone; as a pattern the underscore would stand for any character
                // and bring in the other suppliers.
                marcar(p->chkcontraparte);
                escolher(p->cbocontraparte, QStringLiteral("D_Ávila"));
            },
            { "Total=1", "Pendentes=1", "Concluídos=0" } },
        CasoFiltro { "FornecedorComPorcento",
            [](PainelPersonalizado *p) {
                // Finds the 40 alone; as a pattern the percent sign would take in the neighbours
                // as well.
                marcar(p->chkcontraparte);
                escolher(p->cbocontraparte, QStringLiteral("D%Ávila"));
            },
            { "Total=1", "Pendentes=0", "Concluídos=1" } },
        CasoFiltro { "FormaDePagamento",
            [](PainelPersonalizado *p) {
                marcar(p->chkorigem);
                escolher(p->cbopagamento, QStringLiteral("Pix"));
            },
            { "Total=2", "Pendentes=1", "Concluídos=1" } },
        CasoFiltro { "CentroEscolhidoEDataJuntos",
            [](PainelPersonalizado *p) {
                // Filters narrow each other: "Aluguel" has the 30 and the 40, but the 40 was
                // entered on 15/11, so the dates leave one entry.
                marcar(p->chkdescricao);
                escolher(p->cbodescricao, QStringLiteral("Aluguel"));
                datas(p, "01/12/2026", "31/12/2026");
            },
            { "Total=1", "Pendentes=1", "Concluídos=0" } },
        CasoFiltro { "CentroDigitadoEmOutraCaixa",
            [](PainelPersonalizado *p) {
                // This list also takes typed text, and the typed name need not match the stored
                // letter case: both "Aluguel" rows count.
                marcar(p->chkdescricao);
                digitar(p->cbodescricao, QStringLiteral("ALUGUEL"));
            },
            { "Total=2", "Pendentes=1", "Concluídos=1" } },
        CasoFiltro { "ApenasPendente",
            [](PainelPersonalizado *p) {
                // The status options are disabled until their filter is ticked, so the order of
                // these two steps matters.
                marcar(p->chkestatus);
                clicar(p->optpendente);
            },
            { "Total=2", "Pendentes=2", "Concluídos=0" } },
        // With no option picked the status filter asks for the concluded ones.
        CasoFiltro { "EstatusSemOpcao", [](PainelPersonalizado *p) { marcar(p->chkestatus); },
            { "Total=2", "Pendentes=0", "Concluídos=2" } }),
    [](const auto &i) { return std::string(i.param.nome); });

// No expected bars here: each case must end in the same message and without a window.
struct CasoVazio
{
    const char *nome;
    std::function<void(PainelPersonalizado *)> filtrar;
};

class SemResultado : public Personalizado, public ::testing::WithParamInterface<CasoVazio>
{
};

// A selection without entries is told, and no chart window is shown.
TEST_P(SemResultado, AvisaSemMostrarOGrafico)
{
    dados();
    frmconfgrafico *j = abrir(TipoConta::Pagar);
    GetParam().filtrar(j->picpagar);
    EXPECT_TRUE(construir(j->picpagar).isEmpty());
    // Tells a window that was never shown from one shown without bars, which the empty list above
    // could also mean.
    EXPECT_EQ(janela(), nullptr);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("A pesquisa não retonou resultados"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Info"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Informacao);
}

INSTANTIATE_TEST_SUITE_P(Tabela, SemResultado,
    ::testing::Values(
        CasoVazio { "InicioDepoisDoFim", [](PainelPersonalizado *p) { datas(p, "31/12/2026", "01/12/2026"); } },
        // A typed part of a name is not a name.
        CasoVazio { "CentroPelaMetade",
            [](PainelPersonalizado *p) {
                // Two rows have "Escritório", so a search by prefix would draw a chart instead of
                // giving the message.
                marcar(p->chkdescricao);
                digitar(p->cbodescricao, QStringLiteral("Escrit"));
            } },
        CasoVazio { "CentroPorcento",
            [](PainelPersonalizado *p) {
                // As a pattern this would match each row that has a centre.
                marcar(p->chkdescricao);
                digitar(p->cbodescricao, QStringLiteral("%"));
            } },
        // Ticked without a pick: the list's own text, which no entry has.
        CasoVazio { "FormaSemEscolher", [](PainelPersonalizado *p) { marcar(p->chkorigem); } }),
    [](const auto &i) { return std::string(i.param.nome); });

TEST_F(Personalizado, FiltroDeDataSemAsDuasDatasAvisa)
{
    dados();
    frmconfgrafico *j = abrir(TipoConta::Pagar);
    // Both dates missing, the end missing, and a start that is no calendar date: 31 February is
    // refused just like an empty box.
    for (const auto &[de, ate] :
        { std::pair { "", "" }, std::pair { "01/12/2026", "" }, std::pair { "31/02/2026", "05/12/2026" } }) {
        // The same panel serves all three passes; the filter stays ticked after the first, and the
        // dates are typed over.
        datas(j->picpagar, QString::fromUtf8(de), QString::fromUtf8(ate));
        EXPECT_TRUE(construir(j->picpagar).isEmpty());
        ASSERT_EQ(respondedor.caixas.size(), 1u) << de << " " << ate;
        EXPECT_EQ(respondedor.caixas[0].texto,
            QStringLiteral("Selecione as que deseja filtrar(data de inicio e data final)."));
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    }
    // Checked after the loop, so it covers all three refusals.
    EXPECT_EQ(janela(), nullptr);
}

// The receivables panel: its texts and title; a payables chart after it puts the payables texts
// and the layout's title back.
TEST_F(Personalizado, ReceitasComSeusTextosEDepoisDespesas)
{
    Dados().cliente(QStringLiteral("Carla"));
    Dados().receber().contraparte("Carla").estatus("Pendente").valor("70,00").gravar();
    // A payable stored beside the receivable shows that each panel counts its own ledger: the
    // first chart must total 1, not 2.
    Dados().pagar().estatus("Concluído").valor("8,00").gravar();
    frmconfgrafico *j = abrir(TipoConta::Receber);
    EXPECT_EQ(j->picreceber->cbocontraparte->currentText(), QStringLiteral("Carla"));
    EXPECT_EQ(construir(j->picreceber), (QStringList { "Total=1", "Pendentes=1", "Concluídos=0" }));
    // Kept for the checks after the second chart, which is drawn in this same window.
    frmgrafico *g = janela();
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Gráfico de receitas(personalizado)"));
    EXPECT_EQ(g->mgrafico->dados().titulo, QStringLiteral("GRÁFICO DE RECEITAS"));
    EXPECT_EQ(g->lbl1->text(), QStringLiteral("Total de receitas cadastradas:"));
    EXPECT_EQ(g->lbltotalpen->text(), QStringLiteral("70,00"));

    abrir(TipoConta::Pagar);
    EXPECT_EQ(construir(j->picpagar), (QStringList { "Total=1", "Pendentes=0", "Concluídos=1" }));
    EXPECT_EQ(g->mgrafico->dados().titulo, QStringLiteral("GRÁFICO DE DESPESAS"));
    EXPECT_EQ(g->lbl1->text(), QStringLiteral("Total de despesas cadastradas:"));
    // The 70,00 of the receivables chart must not linger when the new chart has nothing pending.
    EXPECT_EQ(g->lbltotalpen->text(), QStringLiteral("0,00"));
}

// "Cancelar" unloads the set-up; opened again, its filters are back as laid out.
TEST_F(Personalizado, CancelarDescarregaEVoltaComoDesenhada)
{
    frmconfgrafico *j = abrir(TipoConta::Pagar);
    // Gives the form a state that differs from its layout, so that reopening has something to
    // lose.
    marcar(j->picpagar->chkdata);
    clicar(j->picpagar->cmdcancelar);
    // Pending events run before the check, so it does not depend on the unload finishing within
    // the click.
    QApplication::processEvents();
    EXPECT_EQ(forms::carregado<frmconfgrafico>(), nullptr);
    // The pointer has to be fetched again, since the earlier one belonged to the form just
    // unloaded.
    j = abrir(TipoConta::Pagar);
    EXPECT_FALSE(j->picpagar->chkdata->isChecked());
    EXPECT_FALSE(j->picpagar->cbodata1->isEnabled());
}

} // namespace
