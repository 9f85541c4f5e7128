// The on-screen payables and receivables reports of the set-up dialog: which entries each choice
// of period, basis, status, names and order lists, in what order, with which subtitle and totals;
// the refusals; the set-up dialog's lists and switches.
#include "apoio.h"

#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/listview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;
using namespace teste;

namespace {

// Five payables and two receivables; names that differ only by "%", "_" or an apostrophe.
void gravarFixture()
{
    // The registries are filled in the order the set-up's lists are expected to show, and the last
    // supplier and customer are the ones their boxes open with. Transporte gets no sub-centre
    // here, although entries below carry "Táxi" under it: the sub-centre list must come from the
    // registry, not from the entries.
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
        .subcentro(TipoConta::Pagar, QStringLiteral("Escritório"), QStringLiteral("Material"))
        .subcentro(TipoConta::Pagar, QStringLiteral("Escritório"), QStringLiteral("Limpeza"))
        .centro(TipoConta::Receber, QStringLiteral("Vendas"));
    // Dated on the first day of March, so the March report also proves that a period includes its
    // start; due on the 20th, which keeps it out of April by due date.
    d.pagar()
        .data("2024/03/01")
        .descricao("Escritório")
        .subcentro("Material")
        .pagamento("Dinheiro")
        .documento("NF 1")
        .contraparte("Papelaria Central")
        .vencimento("2024/03/20")
        .valor(100.0)
        .estatus("Concluído")
        .gravar();
    // Dated in March but due in April, it changes sides with the basis chosen. The third decimal
    // of 50.254 is there for the totals: 100.00 + 50.254 is shown as 150,25.
    d.pagar()
        .data("2024/03/15")
        .descricao("Escritório")
        .subcentro("Limpeza")
        .pagamento("Pix")
        .documento("NF 2")
        .contraparte("D'Ávila")
        .vencimento("2024/04/05")
        .valor(50.254)
        .estatus("Concluído")
        .gravar();
    // Dated and due on 31 March: the last day of the March period, which must be included, and one
    // day short of the April one.
    d.pagar()
        .data("2024/03/31")
        .descricao("Transporte")
        .subcentro("Táxi")
        .pagamento("Dinheiro")
        .documento("NF 3")
        .contraparte("50% Desconto")
        .vencimento("2024/03/31")
        .valor(10.0)
        .estatus("Pendente")
        .gravar();
    // The supplier differs from the one before only by "_" in place of "%", both of them wildcards
    // in an SQL LIKE, so each name must find its own entry alone. The status in small letters
    // separates the filter, which takes it as pending, from the totals, which add its 7,00 to what
    // is paid.
    d.pagar()
        .data("2024/04/02")
        .descricao("Escritório")
        .subcentro("Material")
        .pagamento("Pix")
        .documento("NF 4")
        .contraparte("50_ Desconto")
        .vencimento("2024/04/30")
        .valor(7.0)
        .estatus("pendente")
        .gravar();
    // Saved last but dated first, so a list by date cannot pass by merely keeping the table's
    // order.
    d.pagar()
        .data("2024/02/10")
        .descricao("Transporte")
        .subcentro("Táxi")
        .pagamento("Boleto")
        .documento("NF 5")
        .contraparte("Papelaria Central")
        .vencimento("2024/02/10")
        .valor(1000.0)
        .estatus("Pendente")
        .gravar();
    // The receivables have one entry of each status, 1.500,00 received and 250,75 pending, which
    // makes 1.750,75 in all. None of their documents may turn up in a payables report.
    d.receber()
        .data("2024/03/05")
        .descricao("Vendas")
        .subcentro("Balcão")
        .pagamento("Pix")
        .documento("R 1")
        .contraparte("Ana")
        .vencimento("2024/03/05")
        .valor(1500.0)
        .estatus("Concluído")
        .gravar();
    d.receber()
        .data("2024/03/06")
        .descricao("Vendas")
        .subcentro("Balcão")
        .pagamento("Dinheiro")
        .documento("R 2")
        .contraparte("Bruno")
        .vencimento("2024/03/06")
        .valor(250.75)
        .estatus("Pendente")
        .gravar();
}

// One report asked for and what it must show. A field left out keeps its default, which means that
// choice is not touched in the dialog; the designated initializers of the table below must follow
// the order of the fields here. An empty `documentos` stands for a search without results, and
// then the subtitle and totals are not looked at.
struct CasoRelatorio
{
    const char *nome;
    TipoConta tipo;
    const char *de = nullptr; // nullptr: no date filter
    // Read only when `de` is set, so the two go together: a start alone would leave the second box
    // empty, and the dialog refuses that.
    const char *ate = nullptr;
    bool porVencimento = false;
    const char *estatus = nullptr; // "pendente", "concluido"
    const char *contraparte = nullptr;
    const char *pagamento = nullptr;
    const char *centro = nullptr;
    // Looked at only when `centro` is set too.
    const char *subcentro = nullptr;
    // An index into the panel's opcoesOrdem, not checked before use: 0 is by date and 6 by amount.
    int ordem = 0; // the order option, top to bottom
    bool decrescente = false;
    QStringList documentos;
    const char *subtitulo = "";
    const char *totais = "";
};

// Joins the reports' fixture, with its open file and its answering of message boxes, to a case
// given as parameter, so every row of CasosRelatorio runs as a test of its own.
class RelatorioNaTela : public Relatorios, public ::testing::WithParamInterface<CasoRelatorio>
{
};

// The order option (top to bottom) and direction clicked, then "on screen", its messages alone
// kept.
void pedirNaTela(PainelRelatorio *p, int ordem, bool decrescente, Respondedor &respondedor)
{
    // The order option is clicked even when it is 0, while the direction is clicked only for
    // descending: ascending relies on what the dialog opens with.
    clicar(p->opcoesOrdem[size_t(ordem)]);
    if (decrescente)
        clicar(p->optdesc);
    // Cleared after the choices and before the report is asked for, so a caller that counts one
    // box knows it came from the report.
    respondedor.caixas.clear();
    clicar(p->cmdnatela);
    QApplication::processEvents();
}

// Sets the dialog up the way a user would, from the case's fields, asks for the report and
// compares everything shown. Each filter's switch is clicked before its values are given, because
// the row stays disabled until then.
TEST_P(RelatorioNaTela, ListaOrdemETotais)
{
    const CasoRelatorio &c = GetParam();
    gravarFixture();
    const bool pagar = c.tipo == TipoConta::Pagar;
    PainelRelatorio *p = abrir(pagar ? PainelTipo::Pagar : PainelTipo::Receber);
    ASSERT_NE(p, nullptr);
    if (c.porVencimento)
        clicar(p->optvenc);
    if (c.de) {
        clicar(p->chkdata);
        digitar(p->cbodata1->editor(), QString::fromUtf8(c.de));
        digitar(p->cbodata2->editor(), QString::fromUtf8(c.ate));
    }
    if (c.estatus) {
        clicar(p->chkestatus);
        // The view compares the letters; == between two const char pointers would compare
        // addresses. Anything other than "pendente" picks the concluded option.
        clicar(QByteArrayView(c.estatus) == "pendente" ? p->optpendente : p->optconcluido);
    }
    if (c.contraparte) {
        clicar(p->chkcontraparte);
        escolher(p->cbocontraparte, QString::fromUtf8(c.contraparte));
    }
    if (c.pagamento) {
        clicar(p->chkorigem);
        escolher(p->cbopagamento, QString::fromUtf8(c.pagamento));
    }
    if (c.centro) {
        clicar(p->chkdescricao);
        escolher(p->cbodescricao, QString::fromUtf8(c.centro));
        if (c.subcentro)
            escolher(p->cbosubcentro, QString::fromUtf8(c.subcentro));
    }
    pedirNaTela(p, c.ordem, c.decrescente, respondedor);

    // With nothing found the user gets one message, no view is made, and the dialog stays for
    // another try. The return is needed because the checks below all read a view.
    if (c.documentos.isEmpty()) {
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("A pesquisa não retornou resultados"));
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Info"));
        EXPECT_EQ(vista(), nullptr) << "no report view for a search without results";
        EXPECT_NE(dialogo(), nullptr) << "the set-up stays open with its choices";
        return;
    }
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(dialogo(), nullptr) << "a report shown closes the set-up";
    frmrelatorio *v = vista();
    ASSERT_NE(v, nullptr);
    // The view holds a list for each kind of account and shows one at a time, so both the visible
    // list and its contents are checked.
    ListaRelatorio *lista = pagar ? v->lstpagar : v->lstreceber;
    EXPECT_EQ(v->listaVisivel(), lista);
    // QStringList equality covers the order as well as the choice of entries: the same documents
    // in another sequence fail.
    EXPECT_EQ(LeitorLista(lista).coluna(QStringLiteral("Doc.")), c.documentos);
    EXPECT_EQ(v->lbltipo->text(), pagar ? QStringLiteral("CONTAS A PAGAR") : QStringLiteral("CONTAS A RECEBER"));
    EXPECT_EQ(v->lblsubtitulo->text(), QString::fromUtf8(c.subtitulo));
    EXPECT_EQ(v->lblgeral->text(), QString::fromUtf8(c.totais));
}

// The days in the subtitle are the difference between the two dates, not a count of both ends:
// 01/03 to 31/03 gives 30, and the same day twice gives 0. Without a date filter the totals keep
// their "(entre  e )" with both dates blank. Sums are made before rounding: for all five payables
// 100 + 50.254 + 10 + 7 + 1000 = 1167.254, shown as 1.167,25, of which 157.254 is paid and
// 1.010,00 pending.
const CasoRelatorio CasosRelatorio[] = {
    { .nome = "todas_por_data",
        .tipo = TipoConta::Pagar,
        .documentos = { "NF 5", "NF 1", "NF 2", "NF 3", "NF 4" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 5 (entre  e )\r\nTotal de despesas: 1.167,25 - Total pago: "
                  "157,25 - Total pendente: 1.010,00" },
    { .nome = "marco_por_cadastro",
        .tipo = TipoConta::Pagar,
        .de = "01/03/2024",
        .ate = "31/03/2024",
        .documentos = { "NF 1", "NF 2", "NF 3" },
        .subtitulo = "Relatório gerado entre as datas de 01/03/2024 e 31/03/2024 - Período de 30 dias.",
        .totais = "Total de cadastros no período: 3 (entre 01/03/2024 e 31/03/2024)\r\nTotal de despesas: 160,25 - "
                  "Total pago: 150,25 - Total pendente: 10,00" },
    { .nome = "abril_por_vencimento",
        .tipo = TipoConta::Pagar,
        .de = "01/04/2024",
        .ate = "30/04/2024",
        .porVencimento = true,
        .documentos = { "NF 2", "NF 4" },
        .subtitulo = "Relatório gerado entre os vencimentos de 01/04/2024 e 30/04/2024 - Período de 29 dias.",
        .totais = "Total de cadastros no período: 2 (entre 01/04/2024 e 30/04/2024)\r\nTotal de despesas: 57,25 - "
                  "Total pago: 57,25 - Total pendente: 0,00" },
    // "pendente" in small letters passes the status filter but counts as paid.
    { .nome = "so_pendentes",
        .tipo = TipoConta::Pagar,
        .estatus = "pendente",
        .documentos = { "NF 5", "NF 3", "NF 4" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 3 (entre  e )\r\nTotal de despesas: 1.017,00 - Total pago: 7,00 - "
                  "Total pendente: 1.010,00" },
    { .nome = "so_concluidos_valor_decrescente",
        .tipo = TipoConta::Pagar,
        .estatus = "concluido",
        .ordem = 6,
        .decrescente = true,
        .documentos = { "NF 1", "NF 2" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 2 (entre  e )\r\nTotal de despesas: 150,25 - Total pago: 150,25 - "
                  "Total pendente: 0,00" },
    { .nome = "fornecedor_com_porcento",
        .tipo = TipoConta::Pagar,
        .contraparte = "50% Desconto",
        .documentos = { "NF 3" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 1 (entre  e )\r\nTotal de despesas: 10,00 - Total pago: 0,00 - "
                  "Total pendente: 10,00" },
    { .nome = "fornecedor_com_sublinhado",
        .tipo = TipoConta::Pagar,
        .contraparte = "50_ Desconto",
        .documentos = { "NF 4" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 1 (entre  e )\r\nTotal de despesas: 7,00 - Total pago: 7,00 - "
                  "Total pendente: 0,00" },
    { .nome = "fornecedor_com_apostrofo",
        .tipo = TipoConta::Pagar,
        .contraparte = "D'Ávila",
        .documentos = { "NF 2" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 1 (entre  e )\r\nTotal de despesas: 50,25 - Total pago: 50,25 - "
                  "Total pendente: 0,00" },
    { .nome = "pix_por_documento_decrescente",
        .tipo = TipoConta::Pagar,
        .pagamento = "Pix",
        .ordem = 2,
        .decrescente = true,
        .documentos = { "NF 4", "NF 2" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 2 (entre  e )\r\nTotal de despesas: 57,25 - Total pago: 57,25 - "
                  "Total pendente: 0,00" },
    { .nome = "centro_todos_subcentros",
        .tipo = TipoConta::Pagar,
        .centro = "Escritório",
        .ordem = 1,
        .documentos = { "NF 1", "NF 2", "NF 4" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 3 (entre  e )\r\nTotal de despesas: 157,25 - Total pago: 157,25 - "
                  "Total pendente: 0,00" },
    { .nome = "centro_e_subcentro",
        .tipo = TipoConta::Pagar,
        .de = "01/03/2024",
        .ate = "30/04/2024",
        .centro = "Escritório",
        .subcentro = "Material",
        .documentos = { "NF 1", "NF 4" },
        .subtitulo = "Relatório gerado entre as datas de 01/03/2024 e 30/04/2024 - Período de 60 dias.",
        .totais = "Total de cadastros no período: 2 (entre 01/03/2024 e 30/04/2024)\r\nTotal de despesas: 107,00 - "
                  "Total pago: 107,00 - Total pendente: 0,00" },
    { .nome = "mesmo_dia",
        .tipo = TipoConta::Pagar,
        .de = "15/03/2024",
        .ate = "15/03/2024",
        .documentos = { "NF 2" },
        .subtitulo = "Relatório gerado entre as datas de 15/03/2024 e 15/03/2024 - Período de 0 dias.",
        .totais = "Total de cadastros no período: 1 (entre 15/03/2024 e 15/03/2024)\r\nTotal de despesas: 50,25 - "
                  "Total pago: 50,25 - Total pendente: 0,00" },
    // A start after the end selects nothing: told as a search without results, never all time.
    { .nome = "datas_invertidas", .tipo = TipoConta::Pagar, .de = "31/03/2024", .ate = "01/03/2024" },
    { .nome = "periodo_sem_entradas", .tipo = TipoConta::Pagar, .de = "01/01/2020", .ate = "31/12/2020" },
    { .nome = "receitas_por_cliente",
        .tipo = TipoConta::Receber,
        .contraparte = "Bruno",
        .documentos = { "R 2" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 1 (entre  e )\r\nTotal de receitas: 250,75 - Total recebido: 0,00 - "
                  "Total pendente: 250,75" },
    { .nome = "receitas_por_cliente_decrescente",
        .tipo = TipoConta::Receber,
        .ordem = 4,
        .decrescente = true,
        .documentos = { "R 2", "R 1" },
        .subtitulo = "                      Obs. Este relatório não foi filtrado por data.",
        .totais = "Total de cadastros no período: 2 (entre  e )\r\nTotal de receitas: 1.750,75 - Total recebido: "
                  "1.500,00 - Total pendente: 250,75" },
};

// The case's name becomes part of the test's name, and GoogleTest takes only ASCII letters, digits
// and underscores there, with no name repeated. That is why the names in the table have no spaces
// or accents.
INSTANTIATE_TEST_SUITE_P(Casos, RelatorioNaTela, ::testing::ValuesIn(CasosRelatorio),
    [](const auto &i) { return std::string(i.param.nome); });

// A ticked date filter with an empty box is refused before any read; the set-up keeps its choices.
TEST_F(Relatorios, FiltroDeDataSemDataRecusado)
{
    gravarFixture();
    PainelRelatorio *p = abrir(PainelTipo::Pagar);
    clicar(p->chkdata);
    // Only the start is typed. The end stays empty, which is enough for the refusal.
    digitar(p->cbodata1->editor(), QStringLiteral("01/03/2024"));
    clicar(p->cmdnatela);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(
        respondedor.caixas[0].texto, QStringLiteral("Selecione as que deseja filtrar(data de inicio e data final)."));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(vista(), nullptr);
    // An assertion rather than an expectation: the lines after it read the panel, which lives in
    // this dialog.
    ASSERT_NE(dialogo(), nullptr);
    EXPECT_TRUE(p->chkdata->isChecked());
    EXPECT_EQ(p->cbodata1->texto(), QStringLiteral("01/03/2024"));
}

// A file that cannot be read is told as such, never as a report without rows.
TEST_F(Relatorios, FalhaDoBancoNaoEhRelatorioVazio)
{
    gravarFixture();
    PainelRelatorio *p = abrir(PainelTipo::Pagar);
    // Dropped once the panel is open, so the dialog fills its lists without trouble and the
    // failure is met by the report's own read.
    BancoAberto().executar(QStringLiteral("DROP TABLE pagar"));
    clicar(p->cmdnatela);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // Only the opening words are compared, as what follows is the database's message; the whole
    // text is printed when they differ.
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(vista(), nullptr);
}

// Among 40,000 entries of 2023 (a long table: read in slices, each written in its own thread and
// merged), every entry listed once, in the order chosen, with the totals of all of them: by date the
// 2023 entries first, in the table's order within a day; by amount descending the fixture's first.
TEST_F(Relatorios, TabelaLongaNaMesmaOrdemComOsTotais)
{
    // Row i falls in month 12 - i % 12 and on day 28 - i % 28, so the dates run against the
    // table's order and the sort has real work to do. For i = 1 that is 2023/11/27. The pair of
    // remainders repeats every 84 rows, so a day holds hundreds of entries whose order among
    // themselves can be checked. The fixture is saved afterwards and so has the last places in the
    // table.
    BancoAberto().executar(QStringLiteral(
        "INSERT INTO pagar (data, descricao, documento, vencimento, valor, estatus) WITH RECURSIVE "
        "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) SELECT printf('2023/%02d/%02d', "
        "12 - i % 12, 28 - i % 28), 'Enchimento', 'E ' || i, '2023/12/31', 1.0, 'Concluído' FROM n"));
    gravarFixture();
    // The 40,000 filler entries of 1.0, all concluded, add 40.000,00 to the fixture's 1.167,25
    // spent and 157,25 paid; the pending sum stays at 1.010,00.
    const QString totais = QStringLiteral("Total de cadastros no período: 40005 (entre  e )\r\nTotal de despesas: "
                                          "41.167,25 - Total pago: 40.157,25 - Total pendente: 1.010,00");
    // Each case gives the two ends of the list. In the second, every filler amount is equal, and
    // the ties keep the table's order although the direction is descending: E 1 comes right after
    // the fixture's 7,00 and E 40000 closes the list.
    const struct
    {
        int ordem;
        bool decrescente;
        QStringList primeiros, ultimos;
    } casos[] = {
        // 2023/01/01 holds i = 83, 167, 251, ... (i % 12 = 11, i % 28 = 27).
        { 0, false, { "E 83", "E 167", "E 251" }, { "NF 5", "NF 1", "NF 2", "NF 3", "NF 4" } },
        { 6, true, { "NF 5", "NF 1", "NF 2", "NF 3", "NF 4", "E 1" }, { "E 39999", "E 40000" } },
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.ordem) + (c.decrescente ? " decrescente" : ""));
        // The dialog closed when the first report was shown, so it is opened again for each case.
        // The second report goes into the view the first left open, whose rows must be replaced.
        pedirNaTela(abrir(PainelTipo::Pagar), c.ordem, c.decrescente, respondedor);
        EXPECT_TRUE(respondedor.caixas.empty());
        ASSERT_NE(vista(), nullptr);
        const QStringList docs = LeitorLista(vista()->lstpagar).coluna(QStringLiteral("Doc."));
        // Asserted before the ends are compared. Together with the count of distinct documents
        // below it rules out both a lost and a repeated entry: 40,005 rows with 40,005 different
        // names.
        ASSERT_EQ(docs.size(), 40005);
        EXPECT_EQ(docs.mid(0, c.primeiros.size()), c.primeiros);
        EXPECT_EQ(docs.mid(docs.size() - c.ultimos.size()), c.ultimos);
        EXPECT_EQ(QSet<QString>(docs.begin(), docs.end()).size(), 40005) << "each entry once";
        EXPECT_EQ(vista()->lblgeral->text(), totais);
    }
}

// A long table with a damaged page halfway through its file (as a failing disk leaves it), met
// while its slices are read: the failure is told, and no report shows what was read before it.
TEST_F(Relatorios, TabelaLongaIlegivelNoMeioNaoViraRelatorio)
{
    BancoAberto().executar(QStringLiteral(
        "INSERT INTO pagar (data, descricao, documento, vencimento, valor, estatus) WITH RECURSIVE "
        "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) SELECT printf('2023/%02d/%02d', "
        "12 - i % 12, 28 - i % 28), 'Enchimento', 'E ' || i, '2023/12/31', 1.0, 'Concluído' FROM n"));
    gravarFixture();
    // Opened while the file is still whole, so only the report's read can meet the damage.
    PainelRelatorio *p = abrir(PainelTipo::Pagar);
    QFile arquivo(BancoAberto().caminho());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    // Dividing and multiplying by 4096 in integers rounds the middle down to the start of a block:
    // a file of 245 blocks has its middle at 122.5 and the writing starts at block 122. Whole
    // blocks are then overwritten, 16 of them, and the file's size does not change.
    ASSERT_TRUE(arquivo.seek(arquivo.size() / 2 / 4096 * 4096));
    ASSERT_EQ(arquivo.write(QByteArray(16 * 4096, 'x')), 16 * 4096);
    // QFile buffers what it writes; closing puts the bytes in the file before the report reads it.
    arquivo.close();
    pedirNaTela(p, 0, false, respondedor);
    // One box, even if more than one slice runs into the damaged stretch.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(vista(), nullptr) << "no report of the rows read before the failure";
}

// The same with a day each, a page of rows three quarters in damaged: the date index walks the rows
// in order, and the first ones are in the report's view when the damage is met. The view closes: what it showed was
// half a report.
TEST_F(Relatorios, RelatorioComLinhasNaTelaQueFalhaFecha)
{
    // Leaves the numbered entries alone in the table, so that no other row can be the one that
    // brings the view up.
    BancoAberto().executar(QStringLiteral("DELETE FROM pagar"));
    // Each i gives a date of its own, one day after the one before, so the table's order is also
    // the order by date. A read in that order gets its first rows without sorting, long before it
    // reaches the damaged part.
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, documento, vencimento, valor, estatus"), 80'000,
        QStringLiteral("strftime('%Y/%m/%d', '1900-01-01', '+' || i || ' days'), 'D ' || i, '2100/01/01', 1.0, "
                       "'Concluído'"));
    PainelRelatorio *p = abrir(PainelTipo::Pagar);
    QFile arquivo(BancoAberto().caminho());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    // Evaluated from left to right: three quarters of the size, rounded down to the start of a
    // 4096-byte block. The place matters: nearer the beginning, the failure could come before any
    // row was shown, and the test would no longer cover a view already on screen.
    ASSERT_TRUE(arquivo.seek(arquivo.size() * 3 / 4 / 4096 * 4096));
    ASSERT_EQ(arquivo.write(QByteArray(4 * 4096, 'x')), 4 * 4096);
    arquivo.close();
    // Read again from the file, not from what the connections keep of it.
    FecharConexao();
    AbrirConexao();
    // The view is made by the read's first row.
    struct Vista : QObject
    {
        // Once set it stays set. The view is gone by the time the checks run, so this is the only
        // trace that it was ever shown.
        bool mostrada = false;
        // Installed on the application, the filter sees the events of every object in the main
        // thread, so it needs no pointer to a view that does not exist yet. Returning false lets
        // each event go on to its receiver.
        bool eventFilter(QObject *o, QEvent *e) override
        {
            mostrada = mostrada || (e->type() == QEvent::Show && qobject_cast<frmrelatorio *>(o));
            return false;
        }
    } vistaMostrada;
    qApp->installEventFilter(&vistaMostrada);
    pedirNaTela(p, 0, false, respondedor);
    // Taken off as soon as the report returns, so the flag speaks of this report alone.
    qApp->removeEventFilter(&vistaMostrada);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    // Without this the test would also pass when the read fails before its first row, a case the
    // test above already covers.
    EXPECT_TRUE(vistaMostrada.mostrada) << "no row reached the view before the failure";
    EXPECT_EQ(vista(), nullptr) << "half a report left on screen";
}

// A second report in the open view shows only its own rows: the list is refilled, not added to.
TEST_F(Relatorios, SegundoRelatorioNaoRepeteLinhas)
{
    gravarFixture();
    // Each turn opens the dialog again because a report shown closes it. The view stays open
    // between the turns, so rows added to the old ones would make 10 where 5 are expected.
    for (int vez = 0; vez < 2; ++vez) {
        PainelRelatorio *p = abrir(PainelTipo::Pagar);
        clicar(p->cmdnatela);
    }
    ASSERT_NE(vista(), nullptr);
    EXPECT_EQ(vista()->lstpagar->numeroLinhas(), 5);
    // Then the receivables: only their list shows.
    PainelRelatorio *r = abrir(PainelTipo::Receber);
    clicar(r->cmdnatela);
    // The same view now serves the other kind of account: the receivables' list takes the place of
    // the payables' one, which is hidden.
    EXPECT_EQ(vista()->listaVisivel(), vista()->lstreceber);
    EXPECT_TRUE(vista()->lstpagar->isHidden());
    // A whole row, to check how each column is written: the date saved as 2024/03/05 is shown as
    // 05/03/2024, and 1500.0 as "R$ 1.500,00". R 1 comes first because it is a day older than R 2.
    EXPECT_EQ(LeitorLista(vista()->lstreceber).linha(0),
        (QStringList {
            "05/03/2024", "Vendas", "Balcão", "Pix", "R 1", "Ana", "05/03/2024", "R$ 1.500,00", "Concluído", "" }));
}

// ---- the set-up dialog ----

// Each opener shows its panel alone; the lists hold the registries' names (suppliers and customers
// showing the last), the payment methods and centres no text, the sub-centres "Todos".
TEST_F(Relatorios, AberturaMostraSoOPainelPedido)
{
    gravarFixture();
    const struct
    {
        PainelTipo tipo;
        const char *painel;
    } casos[] = { { PainelTipo::Pagar, "picpagar" }, { PainelTipo::Receber, "picreceber" },
        { PainelTipo::Movimento, "picmovimento" } };
    // The dialog is not closed between the openings, so each must also hide the panel the one
    // before had shown. Comparing isVisible() with outro == p checks both sides at once: the panel
    // asked for is seen and the other two are not.
    for (const auto &c : casos) {
        PainelRelatorio *p = abrir(c.tipo);
        frmconfrelatorio *d = dialogo();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Configurar relatório"));
        for (PainelRelatorio *outro : { d->picpagar, d->picreceber, d->picmovimento })
            EXPECT_EQ(outro->isVisible(), outro == p) << c.painel << " / " << outro->objectName().toStdString();
        EXPECT_EQ(p->objectName(), QString::fromLatin1(c.painel));
    }
    frmconfrelatorio *d = dialogo();
    auto itens = [](const QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    // The names come in the order they were registered, not alphabetically, and the box shows the
    // last of them.
    EXPECT_EQ(itens(d->picpagar->cbocontraparte),
        (QStringList { "Papelaria Central", "D'Ávila", "50% Desconto", "50_ Desconto" }));
    EXPECT_EQ(d->picpagar->cbocontraparte->currentText(), QStringLiteral("50_ Desconto"));
    EXPECT_EQ(d->picreceber->cbocontraparte->currentText(), QStringLiteral("Bruno"));
    EXPECT_EQ(itens(d->picpagar->cbopagamento), (QStringList { "Dinheiro", "Pix", "Boleto" }));
    EXPECT_EQ(d->picpagar->cbopagamento->currentText(), QString());
    EXPECT_EQ(itens(d->picpagar->cbodescricao), (QStringList { "Escritório", "Transporte" }));
    EXPECT_EQ(d->picpagar->cbodescricao->currentText(), QString());
    EXPECT_EQ(itens(d->picreceber->cbodescricao), (QStringList { "Vendas" }));
    EXPECT_EQ(d->picpagar->cbosubcentro->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(d->picpagar->cbosubcentro->count(), 0);
    // The movement panel's account lists, filled afresh at each opening: each account once.
    abrir(PainelTipo::Movimento);
    // This is the panel's second opening in the test. Lists that were added to instead of filled
    // afresh would hold six names here.
    EXPECT_EQ(itens(d->picmovimento->cbopagamento), (QStringList { "Dinheiro", "Pix", "Boleto" }));
    EXPECT_EQ(itens(d->picmovimento->cbocontraparte), (QStringList { "Dinheiro", "Pix", "Boleto" }));
    EXPECT_EQ(d->picmovimento->cbocontraparte->currentText(), QStringLiteral("Boleto"));
    // The movement report offers no choice of due date as its basis.
    EXPECT_FALSE(d->picmovimento->optvenc->isEnabled());
}

// A switch enables its row and keeps its values when it is unticked; a centre picked lists its
// sub-centres after "Todos"; a centre without any leaves "Todos" alone.
TEST_F(Relatorios, ChavesECentros)
{
    gravarFixture();
    PainelRelatorio *p = abrir(PainelTipo::Pagar);
    // With no switch ticked yet, the rows start disabled.
    EXPECT_FALSE(p->cbodata1->isEnabled());
    EXPECT_FALSE(p->cbodescricao->isEnabled());
    EXPECT_FALSE(p->cbosubcentro->isEnabled());
    clicar(p->chkdescricao);
    EXPECT_TRUE(p->cbodescricao->isEnabled());
    // One switch governs both boxes, the centre's and the sub-centre's.
    EXPECT_TRUE(p->cbosubcentro->isEnabled());
    escolher(p->cbodescricao, QStringLiteral("Escritório"));
    QStringList subs;
    for (int i = 0; i < p->cbosubcentro->count(); ++i)
        subs << p->cbosubcentro->itemText(i);
    EXPECT_EQ(subs, (QStringList { "Todos", "Material", "Limpeza" }));
    // The second pick must replace the sub-centres of the first. Transporte has none registered,
    // so one item is left, where keeping the old ones would give three or more.
    escolher(p->cbodescricao, QStringLiteral("Transporte"));
    EXPECT_EQ(p->cbosubcentro->count(), 1);
    // A second click unticks the switch: the row is disabled but its choice is kept for when it is
    // ticked again.
    clicar(p->chkdescricao);
    EXPECT_FALSE(p->cbodescricao->isEnabled());
    EXPECT_EQ(p->cbodescricao->currentText(), QStringLiteral("Transporte"));
    clicar(p->chkestatus);
    EXPECT_TRUE(p->frameestatus->isEnabled());
    // The status filter has a choice from the start, so ticking it alone is already a complete
    // filter.
    EXPECT_TRUE(p->optconcluido->isChecked());
    // Typed keys never change a pick-only list.
    const QString antes = p->cbocontraparte->currentText();
    // Ticked first so that the keys go to an enabled list: a disabled one would ignore them and
    // the check would prove nothing.
    clicar(p->chkcontraparte);
    teclar(p->cbocontraparte, QStringLiteral("xyz"));
    EXPECT_EQ(p->cbocontraparte->currentText(), antes);
}

} // namespace
