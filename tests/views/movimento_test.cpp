// The movement window: which entries each of the six views lists on either date, its totals and
// column titles, a view opened twice, the basis switched, and its files and printed page.
#include "apoio.h"
#include "support/pdf.h"

#include "platform/listview.h"
#include "platform/memoria.h"
#include "platform/settings.h"
#include "platform/sistema.h"
#include "views/frmmovimento.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace plataforma;
using namespace nucleo;
using namespace visoes;
using namespace teste;

namespace {

// The fixture's clock stands on 14/12/2026. Entries of the same day come as the database reads
// them by date: the settled one before the pending one.
class Movimento : public Visoes
{
protected:
    // Looked up anew on each call; the result is null once no such window is loaded, which the
    // out-of-memory test uses to tell that the window closed.
    static frmmovimento *janela() { return forms::carregado<frmmovimento>(); }

    // The same entries in both ledgers (the document names each), and one more receivable of today.
    static void dados()
    {
        // An entry date and a due date that fall in different periods let a listing on the wrong
        // date show up as a wrong document.
        for (TipoConta t : { TipoConta::Pagar, TipoConta::Receber }) {
            // Starts a fresh Dados for each entry, so no field set for one entry carries over to
            // the next.
            auto conta = [t] { return Dados().conta(t); };
            // By entry date it belongs to the day, the month and the year; its due date,
            // 10/01/2027, keeps it out of all three.
            conta()
                .documento("hoje")
                .data("2026/12/14")
                .vencimento("2027/01/10")
                .estatus("Pendente")
                .valor("10,00")
                .gravar();
            // Entered on the 1st, so in the month and the year but not in the day; due on
            // 14/12/2026, so in all three by due date.
            conta()
                .documento("mes")
                .data("2026/12/01")
                .vencimento("2026/12/14")
                .estatus("Concluído")
                .valor("100,50")
                .gravar();
            // Not exactly "Pendente": counted as settled.
            conta()
                .documento("ano")
                .data("2026/03/05")
                .vencimento("2026/12/20")
                .estatus("pendente")
                .valor("200,00")
                .gravar();
            // Same day and month as the clock but a year earlier, so no view by entry date may
            // take it; by due date, 30/06/2026, it counts in the year alone. Its 999,00 makes a
            // wrong inclusion plain in the totals.
            conta()
                .documento("passado")
                .data("2025/12/14")
                .vencimento("2026/06/30")
                .estatus("Pendente")
                .valor("999,00")
                .gravar();
            // A date stored in an older form falls in no period.
            conta()
                .documento("antigo")
                .data("14/12/2026")
                .vencimento("14/12/2026")
                .estatus("Pendente")
                .valor("888,00")
                .gravar();
        }
        // Shares its entry date with "hoje" and its due date with "ano". Its odd 1,25 marks the
        // receivable totals: the day gives 10,00 + 1,25 = 11,25, where the payables give 10,00.
        Dados()
            .receber()
            .documento("rec")
            .data("2026/12/14")
            .vencimento("2026/12/20")
            .estatus("Concluído")
            .valor("1,25")
            .gravar();
    }
};

// One row of the table below: which view to open and on which date, then what the window must
// show.
struct CasoMovimento
{
    // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char *nome;
    // Name of the menu item that opens the view; the test also reads from it whether the view is
    // of payables or receivables.
    const char *item;
    bool vencimento; // "Data vencimento" clicked after the view opened
    // Expected both as the window's title and as the heading inside it.
    const char *titulo;
    // Compared as a list, so the order of the rows counts as well as which ones are there.
    QStringList documentos;
    // The whole text of the label, down to the blank before the line break.
    const char *totais;
};

// Joins the fixture's entries and helpers with the table's parameter, as TEST_P needs.
class VisaoDeMovimento : public Movimento, public ::testing::WithParamInterface<CasoMovimento>
{
};

// Writes the entries before the view opens, then compares titles, rows, totals and the two column
// titles that depend on the ledger. With the due date chosen, the list has already been filled
// once by entry date, so rows or sums left over from that first listing would fail the case.
TEST_P(VisaoDeMovimento, ListaOPeriodoNaDataEscolhidaComSeusTotais)
{
    const CasoMovimento &c = GetParam();
    dados();
    item(c.item);
    frmmovimento *j = janela();
    // Stops here on null, since the rest reads through the pointer.
    ASSERT_NE(j, nullptr);
    if (c.vencimento)
        clicar(j->optvenc);
    // The receivable items, such as "mnudiareceber", do not contain "pagar", so this one search
    // tells the ledgers apart.
    const bool pagar = QString::fromLatin1(c.item).contains(QStringLiteral("pagar"));
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(j->lbltitulo->text(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(coluna(j->lstpagarreceber, QStringLiteral("Documento")), c.documentos);
    EXPECT_EQ(j->lblpagarest->text(), QString::fromUtf8(c.totais));
    // value() gives an empty string for a missing column, so a list with too few columns fails the
    // comparison instead of stopping the program.
    const QStringList titulos = LeitorLista(j->lstpagarreceber).titulos();
    EXPECT_EQ(titulos.value(1), pagar ? QStringLiteral("Centro de custo") : QStringLiteral("Centro de lucro"));
    EXPECT_EQ(titulos.value(4), pagar ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
}

// Payables are checked on both dates, each receivable view on one. The year of payables by due
// date takes 999,00 + 200,00 + 100,50 = 1.299,50, of which 200,00 + 100,50 = 300,50 is paid. Rows
// keep the order of the entry date even when chosen by due date: "ano" (05/03, due on the 20th)
// comes before "mes" (01/12, due on the 14th). The word "cadastros" stays plural for a count of 1.
INSTANTIATE_TEST_SUITE_P(Periodos, VisaoDeMovimento,
    ::testing::Values(
        CasoMovimento { "DiaPagarCadastro", "mnudiapagar", false, "Movimento do dia de contas a pagar", { "hoje" },
            "Total de cadastros: 1 cadastros \nTotal de despesas: 10,00  -  Total pago: 0,00  -  Total pendente: "
            "10,00" },
        CasoMovimento { "MesPagarCadastro", "mnumespagar", false, "Movimento do mês de contas a pagar",
            { "mes", "hoje" },
            "Total de cadastros: 2 cadastros \nTotal de despesas: 110,50  -  Total pago: 100,50  -  Total "
            "pendente: 10,00" },
        CasoMovimento { "AnoPagarCadastro", "mnuanualpagar", false, "Movimento do ano de contas a pagar",
            { "ano", "mes", "hoje" },
            "Total de cadastros: 3 cadastros \nTotal de despesas: 310,50  -  Total pago: 300,50  -  Total "
            "pendente: 10,00" },
        CasoMovimento { "DiaPagarVencimento", "mnudiapagar", true, "Movimento do dia de contas a pagar", { "mes" },
            "Total de cadastros: 1 cadastros \nTotal de despesas: 100,50  -  Total pago: 100,50  -  Total "
            "pendente: 0,00" },
        CasoMovimento { "MesPagarVencimento", "mnumespagar", true, "Movimento do mês de contas a pagar",
            { "ano", "mes" },
            "Total de cadastros: 2 cadastros \nTotal de despesas: 300,50  -  Total pago: 300,50  -  Total "
            "pendente: 0,00" },
        CasoMovimento { "AnoPagarVencimento", "mnuanualpagar", true, "Movimento do ano de contas a pagar",
            { "passado", "ano", "mes" },
            "Total de cadastros: 3 cadastros \nTotal de despesas: 1.299,50  -  Total pago: 300,50  -  Total "
            "pendente: 999,00" },
        CasoMovimento { "DiaReceberCadastro", "mnudiareceber", false, "Movimento do dia de contas a receber",
            { "rec", "hoje" },
            "Total de cadastros: 2 cadastros \nTotal de receitas: 11,25  -  Total recebido: 1,25  -  Total "
            "pendente: 10,00" },
        CasoMovimento { "MesReceberVencimento", "mnumesreceber", true, "Movimento do mês de contas a receber",
            { "ano", "mes", "rec" },
            "Total de cadastros: 3 cadastros \nTotal de receitas: 301,75  -  Total recebido: 301,75  -  Total "
            "pendente: 0,00" },
        CasoMovimento { "AnoReceberCadastro", "mnuanualreceber", false, "Movimento do ano de contas a receber",
            { "ano", "mes", "rec", "hoje" },
            "Total de cadastros: 4 cadastros \nTotal de receitas: 311,75  -  Total recebido: 301,75  -  Total "
            "pendente: 10,00" }),
    [](const ::testing::TestParamInfo<CasoMovimento> &i) { return std::string(i.param.nome); });

// No entries are written here, so the view opens on an empty ledger; that must raise no message
// box.
TEST_F(Movimento, UmaVisaoSemLancamentosMostraZerosEOsTitulosDoTipo)
{
    item("mnudiareceber");
    frmmovimento *j = janela();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->lstpagarreceber->numeroLinhas(), 0);
    // With no rows the label has another form than with entries: a single line, the count first,
    // and a bare 0 in place of 0,00.
    EXPECT_EQ(j->lblpagarest->text(),
        QStringLiteral("0 cadastros  -  Total de receitas: 0  -  Total recebido: 0  -  Total pendente: 0"));
    // The titles must follow the ledger even when there is no row to show.
    EXPECT_EQ(LeitorLista(j->lstpagarreceber).titulos().value(4), QStringLiteral("Cliente"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// The second opening has to empty the list and restart the sums; rows merely added would give
// "mes", "hoje", "mes", "hoje" and a count of 4.
TEST_F(Movimento, AbrirDuasVezesMostraCadaLinhaUmaVez)
{
    dados();
    item("mnumespagar");
    item("mnumespagar");
    frmmovimento *j = janela();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(coluna(j->lstpagarreceber, QStringLiteral("Documento")), (QStringList { "mes", "hoje" }));
    EXPECT_TRUE(j->lblpagarest->text().startsWith(QStringLiteral("Total de cadastros: 2 cadastros")));
}

// Goes from payables of the day to receivables of the month, then switches the date both ways, so
// that the list, the subtitle and the stored view must all move together.
TEST_F(Movimento, OutraVisaoSubstituiTudoEAOpcaoSegueAVisaoNova)
{
    dados();
    item("mnudiapagar");
    item("mnumesreceber");
    frmmovimento *j = janela();
    ASSERT_NE(j, nullptr);
    // The date options list again for the view held here; a value left from the first view would
    // bring back the payables of the day.
    EXPECT_EQ(j->ConsultaAtual, QStringLiteral("receber - mes"));
    EXPECT_EQ(j->lblsubtitulo2->text(),
        QStringLiteral("Você está visualizando todo movimento do mês de contas a receber (receitas)"));
    // By due date "ano" (20/12) comes in and "hoje" (10/01/2027) drops out; the click on the entry
    // date below reverses that.
    clicar(j->optvenc);
    EXPECT_EQ(coluna(j->lstpagarreceber, QStringLiteral("Documento")), (QStringList { "ano", "mes", "rec" }));
    clicar(j->optdata);
    EXPECT_EQ(coluna(j->lstpagarreceber, QStringLiteral("Documento")), (QStringList { "mes", "rec", "hoje" }));
    // A view opened while "Data vencimento" is chosen lists on the due date, as the option shows.
    clicar(j->optvenc);
    item("mnudiapagar");
    // "mes" falls due on 14/12/2026; by entry date the same view would list "hoje".
    EXPECT_EQ(coluna(j->lstpagarreceber, QStringLiteral("Documento")), QStringList { "mes" });
}

// Out of memory as the list takes its rows in: the box says so, then the window closes (never a
// period that passes for one without entries); with memory again the view opened anew lists its
// rows on the other date.
TEST_F(Movimento, SemMemoriaRelatadaEAJanelaFecha)
{
    dados();
    item("mnumespagar");
    // A QPointer turns null when its object is destroyed, so the test can hold it past the close
    // and see whether the window was really deleted.
    QPointer<frmmovimento> j = janela();
    ASSERT_NE(j, nullptr);
    // Empties the record, so that the check below sees just the boxes raised by the failure.
    respondedor.caixas.clear();
    // Armed after the window is open and filled, so that the failure strikes the listing started
    // by the click and not the opening.
    falharFolga(1);
    clicar(j->optvenc);
    EXPECT_EQ(folgasAteFalhar(), 0) << "the failure did not come";
    // Disarmed before the checks and the reopening, which need memory themselves.
    falharFolga(0);
    conferirCaixaSemMemoria(respondedor);
    EXPECT_EQ(janela(), nullptr) << "the window left open";
    // A window deleted with deleteLater() lives until its DeferredDelete event is handled; the
    // test runs no event loop at this point, so the event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull()) << "the window not deleted";

    respondedor.caixas.clear();
    item("mnumespagar");
    ASSERT_NE(janela(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    // The due date clicked earlier went with the old window: the new one lists by entry date,
    // hence "mes", "hoje" and not "ano", "mes".
    EXPECT_EQ(coluna(janela()->lstpagarreceber, QStringLiteral("Documento")), (QStringList { "mes", "hoje" }));
}

// Fills each column with a different text, so that two swapped columns cannot pass. Dates stored
// as 2026/12/14 come out as 14/12/2026, the value 1.234,5 gains its second decimal and its
// currency, and the apostrophe in the name must survive being saved and read.
TEST_F(Movimento, AsCelulasMostramDatasMoedaEValor)
{
    Dados()
        .pagar()
        .documento("NF 9")
        .data("2026/12/14")
        .vencimento("2026/12/31")
        .moeda("R$")
        .valor("1.234,5")
        .contraparte("Papelaria D'Ávila")
        .pagamento("Pix")
        .descricao("Escritório")
        .estatus("Pendente")
        .informacoes("urgente")
        .gravar();
    item("mnudiapagar");
    const LeitorLista l(janela()->lstpagarreceber);
    ASSERT_EQ(l.linhas(), 1);
    EXPECT_EQ(l.linha(0),
        (QStringList { "14/12/2026", "Escritório", "Pix", "NF 9", "Papelaria D'Ávila", "31/12/2026", "R$ 1.234,50",
            "Pendente", "urgente" }));
}

// Checks the width as well as the text, because a cell can hold the full value and still draw it
// cut short.
TEST_F(Movimento, UmValorGrandeComMoedaApareceInteiro)
{
    Dados()
        .pagar()
        .documento("NF 1")
        .data("2026/12/14")
        .moeda("R$")
        .valor("18.518.420,75")
        .estatus("Pendente")
        .gravar();
    item("mnudiapagar");
    ListaRelatorio *l = janela()->lstpagarreceber;
    const LeitorLista leitor(l);
    ASSERT_EQ(leitor.linhas(), 1);
    EXPECT_EQ(leitor.celula(0, QStringLiteral("Valor")), QStringLiteral("R$ 18.518.420,75"));
    // The cell keeps the style's text margins on either side: what is left holds the whole text.
    const int coluna = int(leitor.titulos().indexOf(QStringLiteral("Valor")));
    // Qt's common style insets an item's text by this metric plus one pixel on each side.
    const int margem = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
    // The margin is taken off twice, left and right: with a margin of 3, a column of 120 pixels
    // leaves 114 for the text.
    EXPECT_GE(l->header()->sectionSize(coluna) - 2 * margem,
        QFontMetrics(l->font()).horizontalAdvance(QStringLiteral("R$ 18.518.420,75")));
}

// The year of payables has three different entry dates, so the expected list is exactly the
// reverse of the ascending "ano", "mes", "hoje", with no tie to settle.
TEST_F(Movimento, AOrdemGuardadaDecrescenteListaAsDatasMaisNovasPrimeiro)
{
    dados();
    // Saved before the view opens, so that its listing finds the setting in place.
    cfg::gravar(QStringLiteral("Configurações"), QStringLiteral("Ordem"), QStringLiteral("DESC"));
    item("mnuanualpagar");
    EXPECT_EQ(coluna(janela()->lstpagarreceber, QStringLiteral("Documento")), (QStringList { "hoje", "mes", "ano" }));
}

} // namespace

namespace {

// Adds two payables whose texts and sums the expected files are built on, and a helper that runs
// an export from the click to the file's contents.
class MovimentoArquivos : public Movimento
{
protected:
    // Exports through the button, answering the save dialog with the name and "Não" to the question.
    QString exportar(QPushButton *b, const QString &nome)
    {
        // Both answers are queued before the click, since the dialogs come up while the click is
        // being handled and take their replies from the queue.
        const QString caminho = QDir(pasta()).filePath(nome);
        respondedor.arquivos.push_back(caminho);
        respondedor.respostas.push_back(dlg::Resposta::Nao);
        clicar(b);
        return lerArquivo(caminho);
    }
    // The entries go in first because the view reads them when it opens. The two writers are
    // separate so that the loading test can put the second entry in between two openings.
    void abrirComDuasLinhas()
    {
        gravarPrimeira();
        gravarSegunda();
        item("mnumespagar");
    }
    // Brings the angle brackets that HTML must escape and an empty last column, which still has to
    // keep its place in both files.
    static void gravarPrimeira()
    {
        Dados()
            .pagar()
            .documento("NF 1")
            .data("2026/12/01")
            .vencimento("2026/12/20")
            .estatus("Concluído")
            .valor("1.234,50")
            .contraparte("Papelaria <Central>")
            .pagamento("Pix")
            .descricao("Escritório")
            .informacoes("")
            .gravar();
    }
    // Brings the ampersand and the apostrophe. It is due in 2027 but entered on 14/12/2026, so the
    // month view by entry date lists it; the total becomes 1.234,50 + 10,00 = 1.244,50.
    static void gravarSegunda()
    {
        Dados()
            .pagar()
            .documento("NF 2")
            .data("2026/12/14")
            .vencimento("2027/01/05")
            .estatus("Pendente")
            .valor("10,00")
            .contraparte("D'Ávila & Filhos")
            .pagamento("Boleto")
            .descricao("Frota")
            .informacoes("parcela 1")
            .gravar();
    }
};

// The month view of two payables, one with HTML's special characters, saved on 14/12/2026 at
// 10:30:00 with the default report identity (no site).
const QStringList GoldenTxt {
    QStringLiteral("MOVIMENTO DO MÊS DE CONTAS A PAGAR"),
    QStringLiteral(""),
    QStringLiteral("Quillon o seu gerenciador financeiro!"),
    QStringLiteral(""),
    QStringLiteral("Data        Centro de custo  Forma de pagamento  Documento  Fornecedor           Venc.       Valor "
                   "       Estatus    Informações Adicionais  "),
    QStringLiteral("**********  ***************  ******************  *********  *******************  **********  "
                   "***********  *********  **********************  "),
    QStringLiteral("01/12/2026  Escritório       Pix                 NF 1       Papelaria <Central>  20/12/2026  R$ "
                   "1.234,50  Concluído                          "),
    QStringLiteral("14/12/2026  Frota            Boleto              NF 2       D'Ávila & Filhos     05/01/2027  R$ "
                   "10,00     Pendente   parcela 1               "),
    QStringLiteral(""),
    QStringLiteral("Estatísticas"),
    QStringLiteral(""),
    QStringLiteral("Total de cadastros: 2 cadastros "),
    QStringLiteral("Total de despesas: 1.244,50  -  Total pago: 1.234,50  -  Total pendente: 10,00"),
    QStringLiteral(""),
    QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00"),
    QStringLiteral(""),
    QStringLiteral("Quillon"),
    QStringLiteral(""),
    QStringLiteral("Quillon o seu gerenciador financeiro!"),
    QStringLiteral(""),
};
// The same two rows as HTML. Each cell ends in a non-breaking space, so the empty one is not left
// without content, and the apostrophe is written as &#39;.
const QStringList GoldenHtml {
    QStringLiteral("<html>"),
    QStringLiteral("<head>"),
    QStringLiteral("<meta charset='utf-8'>"),
    QStringLiteral("<title>MOVIMENTO DO MÊS DE CONTAS A PAGAR</title>"),
    QStringLiteral("<p><font face='Arial, sans-serif'>"),
    QStringLiteral("<center><b>MOVIMENTO DO MÊS DE CONTAS A PAGAR</b>"),
    QStringLiteral("<hr>"),
    QStringLiteral("Quillon organizando a sua vida financeira!<br><br>"),
    QStringLiteral("</center></font></p>"),
    QStringLiteral("<table border='2' align='center'>"),
    QStringLiteral(""),
    QStringLiteral("<tr>"),
    QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>Data</th>"),
    QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>Centro de custo</th>"),
    QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>Forma de pagamento</th>"),
    QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>Documento</th>"),
    QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>Fornecedor</th>"),
    QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>Venc.</th>"),
    QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>Valor</th>"),
    QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>Estatus</th>"),
    QStringLiteral("<TH nowrap bgcolor='#FFFFCC'>Informações Adicionais</th>"),
    QStringLiteral("</tr>"),
    QStringLiteral("<tr>"),
    QStringLiteral("<td nowrap>01/12/2026&nbsp;</td>"),
    QStringLiteral("<td nowrap>Escritório&nbsp;</td>"),
    QStringLiteral("<td nowrap>Pix&nbsp;</td>"),
    QStringLiteral("<td nowrap>NF 1&nbsp;</td>"),
    QStringLiteral("<td nowrap>Papelaria &lt;Central&gt;&nbsp;</td>"),
    QStringLiteral("<td nowrap>20/12/2026&nbsp;</td>"),
    QStringLiteral("<td nowrap>R$ 1.234,50&nbsp;</td>"),
    QStringLiteral("<td nowrap>Concluído&nbsp;</td>"),
    QStringLiteral("<td nowrap>&nbsp;</td>"),
    QStringLiteral("</tr>"),
    QStringLiteral("<tr>"),
    QStringLiteral("<td nowrap>14/12/2026&nbsp;</td>"),
    QStringLiteral("<td nowrap>Frota&nbsp;</td>"),
    QStringLiteral("<td nowrap>Boleto&nbsp;</td>"),
    QStringLiteral("<td nowrap>NF 2&nbsp;</td>"),
    QStringLiteral("<td nowrap>D&#39;Ávila &amp; Filhos&nbsp;</td>"),
    QStringLiteral("<td nowrap>05/01/2027&nbsp;</td>"),
    QStringLiteral("<td nowrap>R$ 10,00&nbsp;</td>"),
    QStringLiteral("<td nowrap>Pendente&nbsp;</td>"),
    QStringLiteral("<td nowrap>parcela 1&nbsp;</td>"),
    QStringLiteral("</tr>"),
    QStringLiteral("</table>"),
    QStringLiteral("<p><font face='Arial, sans-serif'><center>"),
    QStringLiteral("<br><b>Estatísticas</b><hr>Total de cadastros: 2 cadastros <br>Total de despesas: 1.244,50  -  "
                   "Total pago: 1.234,50  -  Total pendente: 10,00<hr><br>"),
    QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>"),
    QStringLiteral("<br>"),
    QStringLiteral("<b>Quillon</b><br>"),
    QStringLiteral("<br>"),
    QStringLiteral("Quillon o seu gerenciador financeiro!<br>"),
    QStringLiteral("</center></font></p>"),
};

// Ends each line with CR LF, the last one too. As the expected text file's list closes with an
// empty string, that file ends in a blank line.
QString arquivoDe(const QStringList &linhas)
{
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The file is compared whole, so column widths count. A column is as wide as its longest title or
// cell plus two blanks: "Data" is padded to the 10 characters of 01/12/2026, then 2 more.
TEST_F(MovimentoArquivos, SalvaEmTxtComCabecalhoTabelaEEstatisticas)
{
    abrirComDuasLinhas();
    EXPECT_EQ(exportar(janela()->cmdtxt, QStringLiteral("movimento")), arquivoDe(GoldenTxt));
    // The name is used as typed, without an extension added.
    EXPECT_TRUE(QFile::exists(QDir(pasta()).filePath(QStringLiteral("movimento"))));
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar relatório em txt"));
}

// The markup of the report must stay as it is while the texts from the entries are escaped:
// "Papelaria <Central>" has to reach the file as &lt;Central&gt;.
TEST_F(MovimentoArquivos, SalvaEmHtmlEscapandoOsTextos)
{
    abrirComDuasLinhas();
    EXPECT_EQ(exportar(janela()->cmdhtml, QStringLiteral("movimento.html")), arquivoDe(GoldenHtml));
}

// Neither a file, nor the question that follows a save, nor a progress bar may remain after a
// cancelled dialog.
TEST_F(MovimentoArquivos, CancelarOArquivoNaoGravaNemPergunta)
{
    abrirComDuasLinhas();
    // An empty path stands for a cancelled dialog. No answer is queued for the question, as none
    // should be asked.
    respondedor.arquivos.push_back(QString());
    clicar(janela()->cmdtxt);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_TRUE(QDir(pasta()).entryList({ QStringLiteral("*.txt") }).isEmpty());
    EXPECT_TRUE(janela()->barraprogresso->isHidden());
}

// The printed page is read back as text from the PDF, so this checks the wording and not the
// layout.
TEST_F(MovimentoArquivos, ImprimeQuatroLinhasPorContaEAsEstatisticas)
{
    abrirComDuasLinhas();
    clicar(janela()->cmdimprimir);
    const QStringList l = linhasPdf(sistema::saidaPdf());
    // Joined by line breaks, so each text looked for must stand within one printed line. The
    // totals are expected with one blank around the dashes, where the label has two.
    const QString t = l.join(u'\n');
    EXPECT_TRUE(t.contains(QStringLiteral("Movimento do mês de contas a pagar"))) << t.toStdString();
    EXPECT_TRUE(
        t.contains(QStringLiteral("Você está visualizando todo movimento do mês de contas a pagar (despesas)")));
    EXPECT_TRUE(t.contains(QStringLiteral("CENTRO CUSTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Vencimento: 20/12/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor: R$ 1.234,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("Conta origem: Pix")));
    EXPECT_TRUE(t.contains(QStringLiteral("Informações Adicionais: parcela 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Estatísticas")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de cadastros: 2 cadastros")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("Total de despesas: 1.244,50 - Total pago: 1.234,50 - Total pendente: 10,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00")));
    // Walked row by row, the last row printed stays selected.
    EXPECT_EQ(janela()->lstpagarreceber->linhasSelecionadas(), QList<int> { 1 });
}

// "Salvar em TXT", "Salvar em HTML" and "Imprimir Relatório" clicked while the view lists the month
// again (a payable written since, the totals still those of the first listing): each says that the
// list is still loading and does nothing. Once the load is done the file holds the month whole.
TEST_F(MovimentoArquivos, DuranteACargaDizQueAindaCarregaENoFimSalvaOMesInteiro)
{
    // Just the first payable exists at the first opening; the second is written afterwards, so the
    // reload has something new that the old totals lack.
    gravarPrimeira();
    item("mnumespagar");
    frmmovimento *j = janela();
    ASSERT_NE(j, nullptr);
    gravarSegunda();
    bool clicou = false;
    // Clicks from inside the signal, the one moment when the test can act with the list half
    // filled.
    const auto durante = QObject::connect(j->lstpagarreceber->modelo(), &QAbstractItemModel::rowsInserted, j, [&] {
        // Skips insertions outside a load and, through exchange, the ones after the first. Without
        // that, each further insertion would click the three buttons again and raise more boxes
        // than the three expected.
        if (!j->lstpagarreceber->modelo()->emCarga() || std::exchange(clicou, true))
            return;
        for (QPushButton *b : { j->cmdtxt, j->cmdhtml, j->cmdimprimir })
            clicar(b);
    });
    item("mnumespagar");
    // Cut before the later steps, and while the local variables that the lambda refers to still
    // exist.
    QObject::disconnect(durante);
    // Without this check the test could go on with no click made during the load, and the refusals
    // below would prove nothing.
    ASSERT_TRUE(clicou) << "the rows came during the load";
    QStringList textos;
    for (const dlg::Caixa &c : respondedor.caixas)
        textos << c.texto;
    const QString aindaCarregando = QStringLiteral("Os dados desta janela ainda estão sendo carregados. Aguarde o fim "
                                                   "do carregamento para salvar, imprimir ou enviar os dados.");
    // One identical box for each button, in the order they were clicked.
    EXPECT_EQ(textos, (QStringList { aindaCarregando, aindaCarregando, aindaCarregando }));
    EXPECT_TRUE(respondedor.pedidos.empty()) << "no file asked for";
    EXPECT_FALSE(QFile::exists(sistema::saidaPdf())) << "nothing printed";

    respondedor.caixas.clear();
    // The same expected file as in the plain export: both rows and 1.244,50 show that the refused
    // clicks did not disturb the load.
    EXPECT_EQ(exportar(j->cmdtxt, QStringLiteral("movimento")), arquivoDe(GoldenTxt));
    clicar(j->cmdimprimir);
    const QString t = linhasPdf(sistema::saidaPdf()).join(u'\n');
    for (const char *parte : { "NF 1", "NF 2", "Total de cadastros: 2 cadastros",
             "Total de despesas: 1.244,50 - Total pago: 1.234,50 - Total pendente: 10,00" })
        EXPECT_TRUE(t.contains(QString::fromUtf8(parte))) << parte << "\n" << t.toStdString();
}

// The printed headings differ by ledger, as the titles on screen do. The absence of FORNECEDOR is
// checked too, since a page with both headings would pass the first two checks.
TEST_F(MovimentoArquivos, UmRecebimentoImprimeOCabecalhoDeReceitas)
{
    Dados().receber().documento("R1").data("2026/12/14").valor("5,00").contraparte("Cliente Bom").gravar();
    item("mnudiareceber");
    clicar(janela()->cmdimprimir);
    const QString t = textoPdf(sistema::saidaPdf());
    EXPECT_TRUE(t.contains(QStringLiteral("CENTRO DE LUCRO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CLIENTE")));
    EXPECT_FALSE(t.contains(QStringLiteral("FORNECEDOR")));
}

} // namespace
