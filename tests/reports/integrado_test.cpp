// The integrated report: the generator's tabs and its value-pick dialog driven as a user drives
// them, which entries each combination of filters lists, the summary lines and the totals beside
// them; the report window's HTML file and its printed pages.
#include "apoio.h"

#include "core/frmcarregando.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "reports/frmgeradorret.h"
#include "reports/frmrelatorioint.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;
using namespace teste;

namespace {

// Six payables and three receivables; names that differ only by "%", "_", an apostrophe or case.
void gravarFixture()
{
    // The names used by the entries are registered first, because the generator's dialog offers
    // names from the registries. "papelaria central" in lower case is left out of them on purpose:
    // only an entry carries it.
    Dados d;
    d.fornecedor(QStringLiteral("Papelaria Central"))
        .fornecedor(QStringLiteral("D'Ávila"))
        .fornecedor(QStringLiteral("50% Desconto"))
        .fornecedor(QStringLiteral("50_ Desconto"))
        .cliente(QStringLiteral("Ana"))
        .cliente(QStringLiteral("Bruno"))
        .formaPagamento(QStringLiteral("Dinheiro"))
        .formaPagamento(QStringLiteral("Pix"))
        .formaPagamento(QStringLiteral("Boleto"))
        .centro(TipoConta::Pagar, QStringLiteral("Escritório"))
        .centro(TipoConta::Pagar, QStringLiteral("Transporte"))
        .centro(TipoConta::Receber, QStringLiteral("Vendas"))
        .centro(TipoConta::Receber, QStringLiteral("Serviços"));
    // The rows are filled by position and most fields are plain strings, so two swapped values
    // would still compile. NF 4 has its status in lower case, NF 5 its supplier, and NF 6 has no
    // centre and a status that is neither pending nor concluded; the expected lists and totals
    // below depend on these three.
    const struct
    {
        TipoConta tipo;
        const char *data, *centro, *pagamento, *documento, *contraparte, *vencimento;
        // 50.254 carries a third decimal so that rounding shows: the cell reads 50,25 while the
        // sums still take the full amount.
        double valor;
        const char *estatus;
    } linhas[] = {
        { TipoConta::Pagar, "2024/03/01", "Escritório", "Dinheiro", "NF 1", "Papelaria Central", "2024/03/20", 100.0,
            "Concluído" },
        { TipoConta::Pagar, "2024/03/15", "Escritório", "Pix", "NF 2", "D'Ávila", "2024/04/05", 50.254, "Concluído" },
        { TipoConta::Pagar, "2024/03/31", "Transporte", "Dinheiro", "NF 3", "50% Desconto", "2024/03/31", 10.0,
            "Pendente" },
        { TipoConta::Pagar, "2024/04/02", "Escritório", "Pix", "NF 4", "50_ Desconto", "2024/04/30", 7.0, "pendente" },
        { TipoConta::Pagar, "2024/02/10", "Transporte", "Boleto", "NF 5", "papelaria central", "2024/02/10", 1000.0,
            "Pendente" },
        { TipoConta::Pagar, "2024/03/10", "", "Dinheiro", "NF 6", "Papelaria Central", "2024/03/10", 5.0, "Cancelado" },
        { TipoConta::Receber, "2024/03/05", "Vendas", "Pix", "R 1", "Ana", "2024/03/05", 1500.0, "Concluído" },
        { TipoConta::Receber, "2024/03/06", "Vendas", "Dinheiro", "R 2", "Bruno", "2024/03/06", 250.75, "Pendente" },
        { TipoConta::Receber, "2024/05/01", "Serviços", "Boleto", "R 3", "Ana", "2024/05/20", 300.0, "Concluído" },
    };
    // The order of writing matters, since the expected documents are compared in order. The centre
    // goes in through descricao, and gravar ends each entry.
    for (const auto &l : linhas)
        (l.tipo == TipoConta::Pagar ? d.pagar() : d.receber())
            .data(l.data)
            .descricao(l.centro)
            .pagamento(l.pagamento)
            .documento(l.documento)
            .contraparte(l.contraparte)
            .vencimento(l.vencimento)
            .valor(l.valor)
            .estatus(l.estatus)
            .gravar();
}

// What the user sets on one tab.
struct Parte
{
    // The defaults describe a tab left untouched, so {} in the table means a part that is included
    // and not filtered. The designated initializers in the table must follow the order of these
    // fields.
    bool incluir = true;
    const char *de = nullptr; // nullptr: no date filter
    const char *ate = nullptr;
    const char *estatus = nullptr; // "pendente", "concluido"
    QStringList contrapartes, pagamentos, centros; // added through the dialog, switch ticked
    bool marcar = true; // false: names added, switches left unticked
};

// One run of the generator and what its window must show. documentos is always compared, so an
// empty list there means that no row may appear, while the three text lists are skipped when
// empty.
struct Caso
{
    const char *nome;
    // Applies to both parts: it picks the date that the filters test and the title of the first
    // column.
    bool vencimento = false;
    Parte pagar, receber;
    QStringList documentos;
    QStringList resumoPagar; // empty: not checked
    QStringList resumoReceber;
    QStringList financeiro;
};

// In the order of writing, payables first. NF 5 has the earliest date and still stands after NF 4,
// so the list is not sorted by date.
const QStringList Todos { "NF 1", "NF 2", "NF 3", "NF 4", "NF 5", "NF 6", "R 1", "R 2", "R 3" };
const QStringList ResumoTodos { "Datas incluídas: Todas, não filtrada.", "Fornecedores Incluídos: Todos, não filtrado.",
    "Formas de pagamento incluídas: Todas, não filtrada.", "Centro de custos incluídos: Todos, não filtrado.",
    "Estatus: Pendentes e Conluídos" };
// "clientes" begins in lower case when nothing is filtered and with a capital when names are
// listed, as in the case CentroEForma. The texts are compared letter by letter, so the difference
// must stay.
const QStringList ResumoTodosReceber { "Datas incluídas: Todas, não filtrada.",
    "clientes Incluídos: Todos, não filtrado.", "Formas de pagamento incluídas: Todas, não filtrada.",
    "Centro de lucros incluídos: Todos, não filtrado.", "Estatus: Pendentes e Conluídos" };
// Shared by the cases that list nothing: the nine lines are still written, with zeros, instead of
// being left out.
const QStringList ZeroFinanceiro { "Total de despesa: 0,00", "Despesas pendentes: 0,00", "Despesas concluídas: 0,00",
    "Total de receitas: 0,00", "Receitas pendentes: 0,00", "Receitas Concluídas: 0,00", "Saldo geral: 0,00",
    "Saldo pendente: 0,00", "Saldo concluído: 0,00" };

// The cases go from no filter to single filters, then to combinations and empty results. "50%
// Desconto" and "50_ Desconto" each select one entry, which shows that % and _ are compared as
// ordinary characters and not as wildcards. "Papelaria Central" also brings NF 5, written in lower
// case. A start after the end is not refused: it runs and lists nothing. In
// ConcluidoNaoEOutroEstatus the cancelled NF 6 is not listed among the concluded.
const Caso Casos[] = {
    { "SemFiltros", false, {}, {}, Todos, ResumoTodos, ResumoTodosReceber,
        { "Total de despesa: 1.172,25", "Despesas pendentes: 1.017,00", "Despesas concluídas: 155,25",
            "Total de receitas: 2.050,75", "Receitas pendentes: 250,75", "Receitas Concluídas: 1.800,00",
            "Saldo geral: 878,50", "Saldo pendente: -766,25", "Saldo concluído: 1.644,75" } },
    { "FornecedorSemDiferencaDeCaixa", false, { .contrapartes = { "Papelaria Central" } }, { .incluir = false },
        { "NF 1", "NF 5", "NF 6" },
        { "Datas incluídas: Todas, não filtrada.", "Fornecedores Incluídos: Papelaria Central",
            "Formas de pagamento incluídas: Todas, não filtrada.", "Centro de custos incluídos: Todos, não filtrado.",
            "Estatus: Pendentes e Conluídos" },
        { "Contas a receber - receitas, não incluída no relatório!" },
        { "Total de despesa: 1.105,00", "Despesas pendentes: 1.000,00", "Despesas concluídas: 105,00",
            "Total de receitas: 0,00", "Receitas pendentes: 0,00", "Receitas Concluídas: 0,00",
            "Saldo geral: -1.105,00", "Saldo pendente: -1.000,00", "Saldo concluído: -105,00" } },
    { "PorCentoELetraComum", false, { .contrapartes = { "50% Desconto" } }, { .incluir = false }, { "NF 3" } },
    { "SublinhadoELetraComum", false, { .contrapartes = { "50_ Desconto" } }, { .incluir = false }, { "NF 4" } },
    { "Apostrofo", false, { .contrapartes = { "D'Ávila" } }, { .incluir = false }, { "NF 2" } },
    { "DoisFornecedores", false, { .contrapartes = { "D'Ávila", "50_ Desconto" } }, { .incluir = false },
        { "NF 2", "NF 4" },
        { "Datas incluídas: Todas, não filtrada.", "Fornecedores Incluídos: D'Ávila, 50_ Desconto",
            "Formas de pagamento incluídas: Todas, não filtrada.", "Centro de custos incluídos: Todos, não filtrado.",
            "Estatus: Pendentes e Conluídos" } },
    { "MarcoPorCadastro", false, { .de = "01/03/2024", .ate = "31/03/2024" }, { .incluir = false },
        { "NF 1", "NF 2", "NF 3", "NF 6" },
        { "Datas incluídas: 01/03/2024 à 31/03/2024", "Fornecedores Incluídos: Todos, não filtrado.",
            "Formas de pagamento incluídas: Todas, não filtrada.", "Centro de custos incluídos: Todos, não filtrado.",
            "Estatus: Pendentes e Conluídos" } },
    { "MarcoPorVencimento", true, { .de = "01/03/2024", .ate = "31/03/2024" },
        { .de = "01/05/2024", .ate = "31/05/2024" }, { "NF 1", "NF 3", "NF 6", "R 3" } },
    { "PendentesEConcluidos", false, { .estatus = "pendente" }, { .estatus = "concluido" },
        { "NF 3", "NF 4", "NF 5", "R 1", "R 3" },
        { "Datas incluídas: Todas, não filtrada.", "Fornecedores Incluídos: Todos, não filtrado.",
            "Formas de pagamento incluídas: Todas, não filtrada.", "Centro de custos incluídos: Todos, não filtrado.",
            "Estatus: Apenas pendentes" },
        { "Datas incluídas: Todas, não filtrada.", "clientes Incluídos: Todos, não filtrado.",
            "Formas de pagamento incluídas: Todas, não filtrada.", "Centro de lucros incluídos: Todos, não filtrado.",
            "Estatus: Apenas conluídos" },
        { "Total de despesa: 1.017,00", "Despesas pendentes: 1.017,00", "Despesas concluídas: 0,00",
            "Total de receitas: 1.800,00", "Receitas pendentes: 0,00", "Receitas Concluídas: 1.800,00",
            "Saldo geral: 783,00", "Saldo pendente: -1.017,00", "Saldo concluído: 1.800,00" } },
    { "ConcluidoNaoEOutroEstatus", false, { .estatus = "concluido" }, { .incluir = false }, { "NF 1", "NF 2" } },
    { "CentroEForma", false, { .pagamentos = { "Pix" }, .centros = { "Escritório" } },
        { .contrapartes = { "Ana" }, .pagamentos = { "Boleto" }, .centros = { "Serviços" } }, { "NF 2", "NF 4", "R 3" },
        { "Datas incluídas: Todas, não filtrada.", "Fornecedores Incluídos: Todos, não filtrado.",
            "Formas de pagamento incluídas: Pix", "Centro de custos incluídos: Escritório",
            "Estatus: Pendentes e Conluídos" },
        { "Datas incluídas: Todas, não filtrada.", "Clientes Incluídos: Ana", "Formas de pagamento incluídas: Boleto",
            "Centro de lucros incluídos: Serviços", "Estatus: Pendentes e Conluídos" } },
    { "ListasDesmarcadasNaoFiltram", false, { .contrapartes = { "D'Ávila" }, .marcar = false },
        { .centros = { "Serviços" }, .marcar = false }, Todos, ResumoTodos, ResumoTodosReceber },
    { "PeriodoSemLancamentos", false, { .de = "01/01/2030", .ate = "31/01/2030" },
        { .de = "01/01/2030", .ate = "31/01/2030" }, {}, {}, {}, ZeroFinanceiro },
    { "InicioDepoisDoFim", false, { .de = "31/03/2024", .ate = "01/03/2024" }, { .incluir = false }, {} },
    { "NenhumaParte", false, { .incluir = false }, { .incluir = false }, {},
        { "Contas a pagar - despesas, não incluída no relatório!" },
        { "Contas a receber - receitas, não incluída no relatório!" }, ZeroFinanceiro },
};

// The three accessors ask for the loaded window each time and give nullptr when there is none, so
// the tests also use them to check that a window was closed.
class Integrado : public Relatorios
{
protected:
    static frmgeradorret *gerador() { return forms::carregado<frmgeradorret>(); }
    static frmgeradorad *escolha() { return forms::carregado<frmgeradorad>(); }
    static frmrelatorioint *janela() { return forms::carregado<frmrelatorioint>(); }

    // Events are processed after opening so that the window is ready for clicks. When a generator
    // is already loaded, it is that one that comes back, as NomeRemovidoEGeradorFechado checks.
    frmgeradorret *abrirGerador()
    {
        AbrirGeradorIntegrado();
        QApplication::processEvents();
        return gerador();
    }

    // A name added to a list through "Adicionar novo" and the dialog.
    static void adicionar(const FiltroLista &f, const QString &nome)
    {
        // The dialog must be open before a name can be chosen, and the name must be in the
        // registry of this list. The dialog closes after each addition, so several names take
        // several rounds. The ASSERTs return from this helper only; the calling test goes on.
        clicar(f.cmdadicionar);
        frmgeradorad *d = escolha();
        ASSERT_NE(d, nullptr);
        escolher(d->cbolista, nome);
        clicar(d->cmdadicionar);
        ASSERT_EQ(escolha(), nullptr) << "Adicionar closes the dialog";
    }

    // Carries out a Parte as clicks on one tab. The clicks toggle, so it expects a generator just
    // opened, with its switches still as the layout has them; a second call on the same tab would
    // undo the first.
    static void ajustar(frmgeradorret *g, AbaIntegrado *a, int indice, const Parte &p)
    {
        // The tab is brought to the front first, because the controls of a hidden tab cannot be
        // used by a user.
        clicarAba(g->XTab1, indice);
        // The box starts ticked, so it is clicked only to leave the part out.
        if (!p.incluir)
            clicar(a->chkincluir);
        // The filter is ticked before typing, as the date boxes are disabled until then. ate is
        // read whenever de is set, so a case must give both.
        if (p.de) {
            clicar(a->chkdata);
            digitar(a->cbodata1->editor(), QString::fromUtf8(p.de));
            digitar(a->cbodata2->editor(), QString::fromUtf8(p.ate));
        }
        // Any text other than "pendente" picks the concluded option, so a misspelt status would
        // not be noticed here.
        if (p.estatus)
            clicar(QByteArray(p.estatus) == "pendente" ? a->optpendente : a->optconcluido);
        // Pairs each list of the tab with the names the case wants in it, so that the three are
        // filled by the same loop.
        const std::pair<const FiltroLista *, const QStringList *> listas[]
            = { { &a->contraparte, &p.contrapartes }, { &a->origem, &p.pagamentos }, { &a->centro, &p.centros } };
        for (const auto &[f, nomes] : listas) {
            if (nomes->isEmpty())
                continue;
            // With marcar false the names are added all the same. That is possible because the add
            // button works while the list is disabled, and it leaves names that must not filter.
            if (p.marcar)
                clicar(f->chk);
            for (const QString &n : *nomes)
                adicionar(*f, n);
        }
    }
};

class IntegradoCasos : public Integrado, public ::testing::WithParamInterface<Caso>
{
};

// Writes the entries, sets both tabs, runs the report and compares the rows, the two summaries and
// the totals. The generator closes with the run, so from then on only the report window is read
// and g must not be used.
TEST_P(IntegradoCasos, LinhasResumosETotais)
{
    const Caso &c = GetParam();
    gravarFixture();
    frmgeradorret *g = abrirGerador();
    ASSERT_NE(g, nullptr);
    // The choice stands outside the tabs, so it is made once for both parts.
    if (c.vencimento)
        clicar(g->optvenc);
    ajustar(g, g->abapagar, 0, c.pagar);
    ajustar(g, g->abareceber, 1, c.receber);
    // Cleared so that the next check sees only boxes raised by the run. No case expects one, not
    // even those that list nothing.
    respondedor.caixas.clear();
    clicar(g->cmdnatela);
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(gerador(), nullptr) << "a run closes the generator";
    frmrelatorioint *j = janela();
    ASSERT_NE(j, nullptr);
    const LeitorLista l(j->lstrelatorio);
    // Both ends of a period count: from 01/03/2024 to 31/03/2024, NF 1 and NF 3 fall on the two
    // limits by entry date and are listed. By due date NF 2 drops out, since it was entered on
    // 15/03 but is due on 05/04.
    EXPECT_EQ(l.coluna(QStringLiteral("Documento")), c.documentos);
    EXPECT_EQ(l.titulos().value(0), c.vencimento ? QStringLiteral("VENC.") : QStringLiteral("DATA"));
    // Splitting even an empty text gives one empty string, never an empty list, so an empty
    // expectation could not match and is free to mean "not checked".
    if (!c.resumoPagar.isEmpty())
        EXPECT_EQ(j->txtpagar->toPlainText().split(u'\n'), c.resumoPagar);
    if (!c.resumoReceber.isEmpty())
        EXPECT_EQ(j->txtreceber->toPlainText().split(u'\n'), c.resumoReceber);
    // Without filters the payables add up to 1172.254, shown as 1.172,25. Pending are 10 + 7 +
    // 1000 = 1.017,00, with the lower-case "pendente" of NF 4 included. The concluded line shows
    // 155,25, which is 100 + 50.254 + the 5 of the cancelled NF 6: in the totals, what is not
    // pending falls on the concluded side. The balance is 2050.75 - 1172.254 = 878.496, shown as
    // 878,50.
    if (!c.financeiro.isEmpty())
        EXPECT_EQ(j->txtfinanceiro->toPlainText().split(u'\n'), c.financeiro);
}

// Each case's nome ends up in the test name, so gtest needs it unique, with ASCII letters, digits
// or underscores only. This is why the names carry no accents.
INSTANTIATE_TEST_SUITE_P(Filtros, IntegradoCasos, ::testing::ValuesIn(Casos),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

// The rows shown and their cells, payables before receivables.
TEST_F(Integrado, LinhaMostraCadaColuna)
{
    gravarFixture();
    frmgeradorret *g = abrirGerador();
    clicar(g->cmdnatela);
    frmrelatorioint *j = janela();
    ASSERT_NE(j, nullptr);
    const LeitorLista l(j->lstrelatorio);
    EXPECT_EQ(l.titulos(),
        QStringList({ "DATA", "Centro de custo/Lucro", "Documento", "Fornecedor/Cliente", "Valor", "Estatus",
            "Forma de pagamento", "Tipo de conta" }));
    // Rows count from zero, so this is the second payable. Its date is stored as 2024/03/15 and
    // shown with the day first, and 50.254 is shown with two decimals.
    EXPECT_EQ(l.linha(1),
        QStringList({ "15/03/2024", "Escritório", "NF 2", "D'Ávila", "50,25", "Concluído", "Pix", "Despesa" }));
    // Six payables take rows 0 to 5 and R 1 takes row 6, which puts R 2 in row 7.
    EXPECT_EQ(l.linha(7),
        QStringList({ "06/03/2024", "Vendas", "R 2", "Bruno", "250,75", "Pendente", "Dinheiro", "Receita" }));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório - Integrado (despesas e receitas)"));
}

// A date filter ticked with a box left empty: the set-ups' message, nothing shown, the generator
// kept with what was set.
TEST_F(Integrado, DataVaziaRecusada)
{
    gravarFixture();
    frmgeradorret *g = abrirGerador();
    clicarAba(g->XTab1, 1);
    clicar(g->abareceber->chkdata);
    // Only the start is typed; the final date stays empty, and that is what the run must refuse.
    digitar(g->abareceber->cbodata1->editor(), QStringLiteral("01/03/2024"));
    respondedor.caixas.clear();
    clicar(g->cmdnatela);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(
        respondedor.caixas[0].texto, QStringLiteral("Selecione as que deseja filtrar(data de inicio e data final)."));
    EXPECT_EQ(janela(), nullptr);
    // The same pointer, not just some generator, shows that the refused run neither closed the
    // window nor loaded a new one.
    EXPECT_EQ(gerador(), g);
}

// Running again with the window open shows only the second run's rows and totals.
TEST_F(Integrado, SegundaExecucaoSubstituiAPrimeira)
{
    gravarFixture();
    // The first run has no filters and fills the window with all nine entries, so any row left
    // behind would show in the second.
    clicar(abrirGerador()->cmdnatela);
    frmgeradorret *g = abrirGerador();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->abapagar->chkincluir->isChecked()) << "a new opening starts from the layout";
    clicar(g->abapagar->chkincluir);
    clicarAba(g->XTab1, 1);
    clicar(g->abareceber->optpendente);
    // Payables out, receivables pending only and dates by due date: each choice differs from the
    // first run, so rows, title, summary and totals must all change.
    clicar(g->optvenc);
    clicar(g->cmdnatela);
    frmrelatorioint *j = janela();
    ASSERT_NE(j, nullptr);
    const LeitorLista l(j->lstrelatorio);
    EXPECT_EQ(l.coluna(QStringLiteral("Documento")), QStringList({ "R 2" }));
    EXPECT_EQ(l.titulos().value(0), QStringLiteral("VENC."));
    // Index 3 is the fourth line of the totals, where the receivables begin. R 2 is the only
    // pending one, with 250,75.
    EXPECT_EQ(j->txtfinanceiro->toPlainText().split(u'\n').value(3), QStringLiteral("Total de receitas: 250,75"));
    EXPECT_EQ(j->txtpagar->toPlainText(), QStringLiteral("Contas a pagar - despesas, não incluída no relatório!"));
}

// A part that cannot be read (its table gone) is told, and no half report stays: not the payables'
// rows read before it, nor totals that pass for a report.
TEST_F(Integrado, LeituraQueFalhaNaoDeixaMeioRelatorio)
{
    gravarFixture();
    // Renaming the table makes the second read fail after the payables have been read without
    // error, which is the order this test needs.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE receber RENAME TO receber_fora"));
    frmgeradorret *g = abrirGerador();
    ASSERT_NE(g, nullptr);
    clicar(g->cmdnatela);
    // The list was not cleared beforehand, so this also shows that nothing else had raised a box
    // since the test began.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu o seguinte erro: A operação não pôde ser concluída. Tente de novo; se o erro "
                       "continuar, procure o suporte. (código SQLite 1: no such table: receber)"))
        << respondedor.caixas[0].texto.toStdString();
    // The window does stay loaded after the failure; it is its contents that must be empty.
    frmrelatorioint *j = janela();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->lstrelatorio->numeroLinhas(), 0);
    EXPECT_EQ(j->txtfinanceiro->toPlainText(), QString());
    // Puts the table back under its own name. An ASSERT that fails above skips this line, but the
    // next test starts with its own data file.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE receber_fora RENAME TO receber"));
}

// The switches enable their lists and keep their names; "Adicionar novo" works on a disabled list;
// "Limpar lista" empties only its own list.
TEST_F(Integrado, ChavesEListas)
{
    gravarFixture();
    frmgeradorret *g = abrirGerador();
    AbaIntegrado *a = g->abapagar;
    // A new generator has every filter off, and the list and date boxes follow their switches. The
    // first checks fix that starting state before anything is clicked.
    EXPECT_FALSE(a->contraparte.lst->isEnabled());
    EXPECT_FALSE(a->cbodata1->isEnabled());
    adicionar(a->contraparte, QStringLiteral("D'Ávila"));
    // The dialog does not filter out names already in the list, so a caller counting names must
    // allow for repeats.
    adicionar(a->contraparte, QStringLiteral("D'Ávila"));
    EXPECT_EQ(a->contraparte.lst->count(), 2) << "the same name may stand twice";
    EXPECT_FALSE(a->contraparte.lst->isEnabled());
    clicar(a->contraparte.chk);
    EXPECT_TRUE(a->contraparte.lst->isEnabled());
    // Turning the switch off only disables the list. The names stay and come back into use when it
    // is ticked again.
    clicar(a->contraparte.chk);
    EXPECT_FALSE(a->contraparte.lst->isEnabled());
    EXPECT_EQ(a->contraparte.lst->count(), 2);
    clicar(a->chkdata);
    EXPECT_TRUE(a->cbodata1->isEnabled());
    EXPECT_TRUE(a->cbodata2->isEnabled());
    // A name in another list of the same tab, there to show that the clearing below does not reach
    // it.
    adicionar(a->centro, QStringLiteral("Transporte"));
    clicar(a->contraparte.cmdlimpar);
    EXPECT_EQ(a->contraparte.lst->count(), 0);
    EXPECT_EQ(a->centro.lst->count(), 1);
}

// The dialog lists the registry of its button, captioned as that button says; a second button
// pressed while it is open re-targets it.
TEST_F(Integrado, DialogoDeEscolha)
{
    gravarFixture();
    frmgeradorret *g = abrirGerador();
    clicar(g->abapagar->origem.cmdadicionar);
    frmgeradorad *d = escolha();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adicionado conta origem a lista"));
    EXPECT_EQ(d->lbltitulo->text(), QStringLiteral("Adicionando nova forma de pagamento"));
    // The first name of the registry is selected on opening, so pressing the add button at once
    // adds it. NomeRemovidoEGeradorFechado relies on this.
    EXPECT_EQ(d->cbolista->currentText(), QStringLiteral("Dinheiro"));
    QStringList itens;
    for (int i = 0; i < d->cbolista->count(); ++i)
        itens << d->cbolista->itemText(i);
    // The names come in the order in which they were registered; sorted by letter, Boleto would be
    // first.
    EXPECT_EQ(itens, QStringList({ "Dinheiro", "Pix", "Boleto" }));
    teclar(d->cbolista, QStringLiteral("xyz"));
    EXPECT_EQ(d->cbolista->currentText(), QStringLiteral("Dinheiro")) << "typed keys change nothing";

    clicarAba(g->XTab1, 1);
    clicar(g->abareceber->centro.cmdadicionar);
    // Still the same dialog: the second button changed its caption, its names and the list it adds
    // to, without opening another.
    ASSERT_EQ(escolha(), d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adicionado centro de lucro a lista"));
    // Vendas and Serviços, the two centres registered for receivables; those of the payables are
    // not offered.
    EXPECT_EQ(d->cbolista->count(), 2);
    escolher(d->cbolista, QStringLiteral("Serviços"));
    clicar(d->cmdadicionar);
    // The name went to the list of the last button pressed, and the list of the first, where the
    // dialog was opened, stayed empty.
    EXPECT_EQ(g->abareceber->centro.lst->count(), 1);
    EXPECT_EQ(g->abapagar->origem.lst->count(), 0);
}

// A name picked, then removed from its registry, still selects the entries that carry it; a run
// that closed the generator while the dialog stayed open leaves the next name in a generator
// loaded again, hidden.
TEST_F(Integrado, NomeRemovidoEGeradorFechado)
{
    gravarFixture();
    frmgeradorret *g = abrirGerador();
    clicar(g->abapagar->chkincluir);
    clicarAba(g->XTab1, 1);
    clicar(g->abareceber->contraparte.chk);
    adicionar(g->abareceber->contraparte, QStringLiteral("Bruno"));
    // Deletes the customer after the name was picked. The entry R 2 keeps its own copy of the
    // name, so the filter must still find it without the registry.
    BancoAberto().executar(QStringLiteral("DELETE FROM cliente WHERE nome = ?"), { QStringLiteral("Bruno") });
    // The centre's switch stays off, so the open dialog has no part in what the run lists.
    clicar(g->abareceber->centro.cmdadicionar); // the dialog stays open over the run
    clicar(g->cmdnatela);
    EXPECT_EQ(LeitorLista(janela()->lstrelatorio).coluna(QStringLiteral("Documento")), QStringList({ "R 2" }));
    // The run closes the generator but not the dialog, so the dialog is left with no window to add
    // its name to.
    ASSERT_EQ(gerador(), nullptr);
    ASSERT_NE(escolha(), nullptr);
    // Nothing was chosen in the dialog, so the name added is the one selected on opening, Vendas.
    clicar(escolha()->cmdadicionar);
    frmgeradorret *novo = gerador();
    ASSERT_NE(novo, nullptr);
    // The generator is loaded only to receive the name, so it must not appear in front of the user
    // by itself.
    EXPECT_FALSE(novo->isVisible());
    EXPECT_EQ(novo->abareceber->centro.lst->count(), 1);
    // Opening shows the hidden one instead of a new one; a new one would have lost the name just
    // added.
    EXPECT_EQ(abrirGerador(), novo);
    EXPECT_TRUE(novo->isVisible());
    EXPECT_EQ(novo->abareceber->centro.lst->item(0)->text(), QStringLiteral("Vendas"));
}

// ---- the window's outputs -------------------------------------------------------------------------

QString lerArquivo(const QString &caminho)
{
    // Opened without the text flag so that the \r\n line ends are kept and can be compared. A file
    // that cannot be read gives an empty string, which never equals the expected page.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The whole page, compared character for character, line ends included. The apostrophe and the tag
// in the supplier's name must come out escaped, in the table and in the statistics alike. The
// lines of the statistics are joined by <br> with no line break between them. The line with the
// date and time is fixed, so the test's clock must stand at that moment. The balance is 250.75 -
// 50.254 = 200.496, shown as 200,50.
const char HTML_ESPERADO[] = "<html>\r\n"
                             "<head>\r\n"
                             "<meta charset='utf-8'>\r\n"
                             "<title>RELATÓRIO - INTEGRADO (DESPESAS E RECEITAS) - Despesas e Receitas</title>\r\n"
                             "<p><font face='Arial, sans-serif'>\r\n"
                             "<center><b>RELATÓRIO - INTEGRADO (DESPESAS E RECEITAS) - Despesas e Receitas</b>\r\n"
                             "<hr>\r\n"
                             "Quillon  o seu gerenciador financeiro!<br><br>\r\n"
                             "</center></font></p>\r\n"
                             "<table border='2' align='center'>\r\n"
                             "\r\n"
                             "<tr>\r\n"
                             "<TH nowrap bgcolor='#FFFFCC'>DATA</th>\r\n"
                             "<TH nowrap bgcolor='#FFFFCC'>Centro de custo/Lucro</th>\r\n"
                             "<TH nowrap bgcolor='#FFFFCC'>Documento</th>\r\n"
                             "<TH nowrap bgcolor='#FFFFCC'>Fornecedor/Cliente</th>\r\n"
                             "<TH nowrap bgcolor='#FFFFCC'>Valor</th>\r\n"
                             "<TH nowrap bgcolor='#FFFFCC'>Estatus</th>\r\n"
                             "<TH nowrap bgcolor='#FFFFCC'>Forma de pagamento</th>\r\n"
                             "<TH nowrap bgcolor='#FFFFCC'>Tipo de conta</th>\r\n"
                             "</tr>\r\n"
                             "<tr>\r\n"
                             "<td nowrap>15/03/2024&nbsp;</td>\r\n"
                             "<td nowrap>Escritório&nbsp;</td>\r\n"
                             "<td nowrap>NF 2&nbsp;</td>\r\n"
                             "<td nowrap>D&#39;Ávila &lt;b&gt;&nbsp;</td>\r\n"
                             "<td nowrap>50,25&nbsp;</td>\r\n"
                             "<td nowrap>Concluído&nbsp;</td>\r\n"
                             "<td nowrap>Pix&nbsp;</td>\r\n"
                             "<td nowrap>Despesa&nbsp;</td>\r\n"
                             "</tr>\r\n"
                             "<tr>\r\n"
                             "<td nowrap>06/03/2024&nbsp;</td>\r\n"
                             "<td nowrap>Vendas&nbsp;</td>\r\n"
                             "<td nowrap>R 2&nbsp;</td>\r\n"
                             "<td nowrap>Bruno&nbsp;</td>\r\n"
                             "<td nowrap>250,75&nbsp;</td>\r\n"
                             "<td nowrap>Pendente&nbsp;</td>\r\n"
                             "<td nowrap>Dinheiro&nbsp;</td>\r\n"
                             "<td nowrap>Receita&nbsp;</td>\r\n"
                             "</tr>\r\n"
                             "</table>\r\n"
                             "<p><font face='Arial, sans-serif'><center>\r\n"
                             "<br><b>Estatísticas</b><hr><b>CONTAS A PAGAR - DESPESAS</b><BR>"
                             "Datas incluídas: Todas, não filtrada.<br>"
                             "Fornecedores Incluídos: D&#39;Ávila &lt;b&gt;<br>"
                             "Formas de pagamento incluídas: Todas, não filtrada.<br>"
                             "Centro de custos incluídos: Todos, não filtrado.<br>"
                             "Estatus: Pendentes e Conluídos<br><br>"
                             "<b>CONTAS A RECEBER - RECEITAS</b><BR>"
                             "Datas incluídas: Todas, não filtrada.<br>"
                             "clientes Incluídos: Todos, não filtrado.<br>"
                             "Formas de pagamento incluídas: Todas, não filtrada.<br>"
                             "Centro de lucros incluídos: Todos, não filtrado.<br>"
                             "Estatus: Apenas pendentes<br><br>"
                             "<b>DADOS FINANCEIROS</b><BR>"
                             "Total de despesa: 50,25<br>"
                             "Despesas pendentes: 0,00<br>"
                             "Despesas concluídas: 50,25<br>"
                             "Total de receitas: 250,75<br>"
                             "Receitas pendentes: 250,75<br>"
                             "Receitas Concluídas: 0,00<br>"
                             "Saldo geral: 200,50<br>"
                             "Saldo pendente: 250,75<br>"
                             "Saldo concluído: -50,25<hr><br>\r\n"
                             "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
                             "<br>\r\n"
                             "<b>Quillon</b><br>\r\n"
                             "<br>\r\n"
                             "Quillon - todos os direitos reservados<br>\r\n"
                             "</center></font></p>\r\n";

class SaidasIntegrado : public Integrado
{
protected:
    // One payable of a supplier whose name holds an apostrophe and markup, one pending receivable.
    frmrelatorioint *relatorio()
    {
        // The name "D'Ávila <b>" is text that would change the page if it were written as it
        // stands, while on paper it must appear as typed.
        Dados d;
        d.fornecedor(QStringLiteral("D'Ávila <b>")).cliente(QStringLiteral("Bruno"));
        d.pagar()
            .data("2024/03/15")
            .descricao("Escritório")
            .pagamento("Pix")
            .documento("NF 2")
            .contraparte("D'Ávila <b>")
            .vencimento("2024/04/05")
            .valor(50.254)
            .estatus("Concluído")
            .gravar();
        d.receber()
            .data("2024/03/06")
            .descricao("Vendas")
            .pagamento("Dinheiro")
            .documento("R 2")
            .contraparte("Bruno")
            .vencimento("2024/03/06")
            .valor(250.75)
            .estatus("Pendente")
            .gravar();
        frmgeradorret *g = abrirGerador();
        // Sets a filter on each tab so that the summaries have something other than their default
        // lines: one supplier here, only pending ones for the receivables.
        clicar(g->abapagar->contraparte.chk);
        adicionar(g->abapagar->contraparte, QStringLiteral("D'Ávila <b>"));
        clicarAba(g->XTab1, 1);
        clicar(g->abareceber->optpendente);
        clicar(g->cmdnatela);
        // May be nullptr if a step above failed, so the callers check it before use.
        return janela();
    }
};

TEST_F(SaidasIntegrado, HtmlDoRelatorio)
{
    frmrelatorioint *j = relatorio();
    ASSERT_NE(j, nullptr);
    const QString caminho = pasta() + QStringLiteral("/integrado.html");
    // The path and the answer are queued before the click, because the save dialog and the
    // question come up while the click is still being handled.
    respondedor.arquivos.push_back(caminho);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    respondedor.caixas.clear();
    clicar(j->cmdhtml);
    // One request for a file, then one question: the answer Nao keeps the page from being opened
    // by the system.
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar relatório integrado em html"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));
    EXPECT_EQ(lerArquivo(caminho), QString::fromUtf8(HTML_ESPERADO));

    // Cancelled: no file, no question.
    respondedor.arquivos.push_back(QString());
    respondedor.caixas.clear();
    // The empty path queued above is what a cancelled save dialog gives back.
    clicar(j->cmdhtml);
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(SaidasIntegrado, RelatorioImpresso)
{
    frmrelatorioint *j = relatorio();
    ASSERT_NE(j, nullptr);
    respondedor.caixas.clear();
    clicar(j->cmdimprimir);
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas[0].texto.toStdString();
    // The PDF is read as lines because the heading check below needs to know what stands at the
    // start of a line.
    const QStringList linhas = linhasPdf(sistema::saidaPdf(), true);
    const QString todo = linhas.join(u'\n');
    EXPECT_TRUE(todo.contains(QStringLiteral("RELATÓRIO INTEGRADO"))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(QStringLiteral("Despesas e Receitas")));
    // The number of spaces around the dash depends on how the text is laid out, so any number of
    // them is accepted.
    EXPECT_TRUE(todo.contains(QRegularExpression(QStringLiteral("QUILLON +- +PÁGINA: 1")))) << todo.toStdString();
    // The first column's title as the run set it, in capitals.
    const QStringList titulos = linhas.filter(QStringLiteral("CENTRO DE CUSTO/LUCRO"));
    // Exactly one heading line is expected, so both parts are printed under the same heading and
    // not under one each.
    ASSERT_EQ(titulos.size(), 1);
    // The run kept the entry date as its basis, so the column is DATA and not VENC.
    EXPECT_TRUE(titulos[0].startsWith(QStringLiteral("DATA"))) << titulos[0].toStdString();
    for (const char *esperado : { "15/03/2024", "Escritório", "NF 2", "D'Ávila <b>", "Valor: 50,25",
             "Estatus: Concluído", "Conta: Pix", "Tipo: Despesa", "Tipo: Receita", "Estatísticas",
             "CONTAS A PAGAR - DESPESA", "Fornecedores Incluídos: D'Ávila <b>", "Estatus: Apenas pendentes",
             "DADOS FINANCEIROS", "Saldo geral: 200,50", "Gerado segunda-feira, 14 de dezembro de 2026" })
        EXPECT_TRUE(todo.contains(QString::fromUtf8(esperado))) << esperado;
    // The position of the first match gives the order on paper: payables, then receivables, then
    // the statistics.
    EXPECT_LT(todo.indexOf(QStringLiteral("Tipo: Despesa")), todo.indexOf(QStringLiteral("Tipo: Receita")));
    EXPECT_LT(todo.indexOf(QStringLiteral("Tipo: Receita")), todo.indexOf(QStringLiteral("Estatísticas")));
}

// The report's HTML and print asked for while rows are being loaded into its list (another run of
// the generator, its statistics not yet written): each says that the list is still loading and does
// nothing; once the load is done they take the report whole.
TEST_F(SaidasIntegrado, DuranteACargaNemSalvaNemImprime)
{
    frmrelatorioint *j = relatorio();
    ASSERT_NE(j, nullptr);
    respondedor.caixas.clear();
    {
        // Holding this object puts the list in its loading state without a second run. The inner
        // braces matter: the load ends when the object is destroyed, before the later clicks.
        CargaEmBlocos carga(j->lstrelatorio->modelo(), QStringLiteral("Carregando relatório integrado"), 0, j);
        clicar(j->cmdhtml);
        clicar(j->cmdimprimir);
    }
    const QString aindaCarregando = QStringLiteral("Os dados desta janela ainda estão sendo carregados. Aguarde o fim "
                                                   "do carregamento para salvar, imprimir ou enviar os dados.");
    // One box for each of the two buttons, and the same text in both.
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    EXPECT_EQ(respondedor.caixas[0].texto, aindaCarregando);
    EXPECT_EQ(respondedor.caixas[1].texto, aindaCarregando);
    EXPECT_TRUE(respondedor.pedidos.empty()) << "no file asked for";
    // Nothing has been printed earlier in this test, so the file's absence shows that the refused
    // print wrote nothing.
    EXPECT_FALSE(QFile::exists(sistema::saidaPdf())) << "nothing printed";

    const QString caminho = pasta() + QStringLiteral("/integrado.html");
    respondedor.arquivos.push_back(caminho);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicar(j->cmdhtml);
    // The same page as in HtmlDoRelatorio: neither the load nor the refused clicks changed the
    // rows or the statistics.
    EXPECT_EQ(lerArquivo(caminho), QString::fromUtf8(HTML_ESPERADO));
    clicar(j->cmdimprimir);
    const QString todo = linhasPdf(sistema::saidaPdf(), true).join(u'\n');
    // A row of each type and the final balance are enough to show that the print took the report
    // from its first part to its last.
    for (const char *esperado : { "NF 2", "Tipo: Despesa", "Tipo: Receita", "Saldo geral: 200,50" })
        EXPECT_TRUE(todo.contains(QString::fromUtf8(esperado))) << esperado << "\n" << todo.toStdString();
}

} // namespace
