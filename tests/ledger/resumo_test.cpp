// The summary tab of both ledger windows: its four blocks from the database, computed when the
// user switches to the tab, and its text file, HTML file and printed page.
#include "livro.h"
#include "support/pdf.h"

#include "output/exportacao.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

// The fixture rows, on the fixed day 14/12/2026. Each kind gets them in its own table, and the
// other table gets a row of its own that must not be counted.
void inserirFixture(TipoConta tipo)
{
    Dados d;
    // Dated today and pending, so this row enters the pending figures of all four blocks. With the
    // next one it makes the day's 1.879,00.
    d.conta(tipo).data("2026/12/14").valor("1.000,00").estatus("Pendente").gravar();
    // Registered today, due next month.
    d.conta(tipo).data("2026/12/14").vencimento("2027/01/10").valor("879,00").estatus("PENDENTE").gravar();
    // This month but not today: it is left out of the day block and raises the month's sum to
    // 1.000,00 + 879,00 + 50,25 = 1.929,25.
    d.conta(tipo).data("2026/12/01").valor("50,25").estatus("Concluído").gravar();
    // Neither pending nor concluded: counts as concluded.
    d.conta(tipo).data("2026/03/10").valor("0,05").estatus("Cancelado").gravar();
    // Registered last year and due today: only in the whole-table block.
    d.conta(tipo).data("2025/12/14").vencimento("2026/12/14").valor("200,00").estatus("pendente").moeda("USD").gravar();
    // A date in the screen's form is not a registration date of any period.
    d.conta(tipo).data("14/12/2026").valor("7,00").estatus(QVariant()).gravar();
    // Amounts that cannot be read are counted and add nothing; each sum says how many it left out.
    d.conta(tipo).data("2026/12/10").valor(QVariant(QStringLiteral("abc"))).estatus("Pendente").gravar();
    // Concluded today with no amount, so the day block has one concluded row whose sum reads "0,00
    // - 1 valor ilegível": the row is counted even though nothing was added.
    d.conta(tipo).data("2026/12/14").valor(QVariant()).estatus("Concluído").gravar();
    // A trailing blank is not "pendente".
    d.conta(tipo).data("2026/11/30").valor("-0,35").estatus("Pendente ").gravar();
    // The next row goes to the table of the kind that is not under test.
    const TipoConta outro = tipo == TipoConta::Pagar ? TipoConta::Receber : TipoConta::Pagar;
    // Dated today and pending, with an amount above every expected sum: if the wrong table were
    // read, the counts and sums of all four blocks would change.
    d.conta(outro).data("2026/12/14").valor("99.999,00").estatus("Pendente").gravar();
}

// The 28 captions of the fixture, block by block: heading then the six values.
const QStringList FiguraFixture = {
    "> Resumo total ",
    "Total de cadastros: 9",
    "Valor total: 2.135,95 - 2 valores ilegíveis",
    "Total pendente: 4",
    "Valor pendente: 2.079,00 - 1 valor ilegível",
    "Total concluído: 5",
    "Valor concluído: 56,95 - 1 valor ilegível",
    "> Resumo do dia - 14/12/2026",
    "Total de cadastros: 3",
    "Valor total: 1.879,00 - 1 valor ilegível",
    "Total pendente: 2",
    "Valor pendente: 1.879,00",
    "Total concluído: 1",
    "Valor concluído: 0,00 - 1 valor ilegível",
    "> Resumo do mês - dezembro",
    "Total de cadastros: 5",
    "Valor total: 1.929,25 - 2 valores ilegíveis",
    "Total pendente: 3",
    "Valor pendente: 1.879,00 - 1 valor ilegível",
    "Total concluído: 2",
    "Valor concluído: 50,25 - 1 valor ilegível",
    "> Resumo do ano - 2026",
    "Total de cadastros: 7",
    "Valor total: 1.928,95 - 2 valores ilegíveis",
    "Total pendente: 3",
    "Valor pendente: 1.879,00 - 1 valor ilegível",
    "Total concluído: 4",
    "Valor concluído: 49,95 - 1 valor ilegível",
};

// The figures for a table without rows. The headings still carry the day, month and year, because
// they come from the date and not from the rows, and no sum has the "ilegível" ending, which
// appears only when at least one amount was left out.
const QStringList FiguraVazia = {
    "> Resumo total ",
    "Total de cadastros: 0",
    "Valor total: 0,00",
    "Total pendente: 0",
    "Valor pendente: 0,00",
    "Total concluído: 0",
    "Valor concluído: 0,00",
    "> Resumo do dia - 14/12/2026",
    "Total de cadastros: 0",
    "Valor total: 0,00",
    "Total pendente: 0",
    "Valor pendente: 0,00",
    "Total concluído: 0",
    "Valor concluído: 0,00",
    "> Resumo do mês - dezembro",
    "Total de cadastros: 0",
    "Valor total: 0,00",
    "Total pendente: 0",
    "Valor pendente: 0,00",
    "Total concluído: 0",
    "Valor concluído: 0,00",
    "> Resumo do ano - 2026",
    "Total de cadastros: 0",
    "Valor total: 0,00",
    "Total pendente: 0",
    "Valor pendente: 0,00",
    "Total concluído: 0",
    "Valor concluído: 0,00",
};

// Steps shared by the summary tests: open a ledger window, switch its tabs by mouse, and read back
// the captions and the files it writes. The parameterised tests run on it for both kinds, the
// plain ones pick a kind themselves.
class ResumoContas : public Livro
{
protected:
    // Opens the window of one kind by its own command and then looks it up by the same kind.
    // ASSERT_NE cannot stand in a function that returns a value, so a missing window is recorded
    // as a failure and null is still returned to the caller.
    frmcontas *abrir(TipoConta tipo)
    {
        if (tipo == TipoConta::Pagar)
            AbrirControleDespesas();
        else
            AbrirControleReceitas();
        frmcontas *j = janelaContasCarregada(tipo);
        EXPECT_NE(j, nullptr);
        return j;
    }

    // The tab bar is one widget for all its tabs, so the click has to be aimed: it lands at the
    // centre of the rectangle of the tab asked for. Index 0 is the first tab, 1 the summary.
    static void clicarAba(frmcontas *j, int aba)
    {
        QTabBar *barra = j->XTab->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(aba).center());
    }

    // Switching to the tab computes the figures, so a test that wants rows in them must write the
    // rows before calling this.
    frmcontas *abrirResumo(TipoConta tipo)
    {
        frmcontas *j = abrir(tipo);
        clicarAba(j, 1);
        // Confirms that the click reached the tab. Otherwise the later checks would read captions
        // that were never computed.
        EXPECT_EQ(j->XTab->currentIndex(), 1);
        return j;
    }

    // What the tab shows, block by block: heading then the six values.
    static QStringList rotulos(const frmcontas *j)
    {
        // Same order as the blocks of valoresResumo: total, day, month, year. One index picks both
        // the heading and its six values, which gives 4 x (1 + 6) = 28 strings, in the order of
        // FiguraFixture.
        const QLabel *titulos[] = { j->lblresumototal, j->lbldia, j->lblmes, j->lblano };
        QStringList r;
        for (int b = 0; b < 4; ++b) {
            r << titulos[b]->text();
            for (const QLabel *l : j->valoresResumo[size_t(b)])
                r << l->text();
        }
        return r;
    }

    // Full path of a file in the folder that pasta() gives, where the tests send their exports.
    QString caminho(const QString &nome) const { return QDir(pasta()).filePath(nome); }

    // Opened without the text flag, so "\r\n" comes back as written and the tests can compare
    // bytes. A file that cannot be opened gives a marker instead of an empty array, so a failed
    // comparison tells a missing file from an empty one.
    static QByteArray ler(const QString &arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return "<sem arquivo>";
        return f.readAll();
    }

    // Sets the three lines that close the text file, the HTML file and the printed page. The "&"
    // in the name must stay as it is in text and on paper, and become "&amp;" in HTML.
    static void identidadeFixa()
    {
        cfg::gravar(saida::SecaoRelatorio, QStringLiteral("nome"), QStringLiteral("Padaria Pão & Cia"));
        cfg::gravar(saida::SecaoRelatorio, QStringLiteral("slogan"), QStringLiteral("Pão quente todo dia"));
        cfg::gravar(saida::SecaoRelatorio, QStringLiteral("site"), QStringLiteral("https://padaria.exemplo/"));
    }
};

// Runs the tests that hold for both ledgers once with each kind; GetParam() is the kind of the
// current run.
class ResumoPorTipo : public ResumoContas, public ::testing::WithParamInterface<TipoConta>
{
};

} // namespace

// Checks all 28 captions against the fixture, then that the positions in valoresResumo belong to
// the labels expected there.
TEST_P(ResumoPorTipo, QuatroBlocosContamOsRegistrosDaPropriaTabela)
{
    // Written before the window opens, because the figures are taken when the tab is clicked.
    inserirFixture(GetParam());
    frmcontas *j = abrirResumo(GetParam());
    EXPECT_EQ(rotulos(j), FiguraFixture);
    // The object names the layout gives them.
    EXPECT_EQ(j->valoresResumo[0][0]->objectName(), QStringLiteral("lbltotal"));
    // The first index is the block, the second the value: 0 count, 1 sum, 2 pending count, 3
    // pending sum, 4 concluded count, 5 concluded sum. So [1][5] is the day's concluded sum.
    EXPECT_EQ(j->valoresResumo[1][5]->objectName(), QStringLiteral("lblvalortotalcondia"));
    EXPECT_EQ(j->valoresResumo[2][3]->objectName(), QStringLiteral("lblvalortotalpenmes"));
    EXPECT_EQ(j->valoresResumo[3][2]->objectName(), QStringLiteral("lbltotalpenano"));
    // Amounts that cannot be read are told in the captions alone; they raise no message box.
    EXPECT_TRUE(respondedor.caixas.empty());
}

// No row is written here, so every count and sum must be zero while the headings still show the
// fixed day.
TEST_P(ResumoPorTipo, TabelaVaziaMostraZerosEOsTitulosDoDia)
{
    frmcontas *j = abrirResumo(GetParam());
    EXPECT_EQ(rotulos(j), FiguraVazia);
}

// The figures are a picture of the moment the tab was entered; rows written later appear only
// after leaving the tab and coming back.
TEST_P(ResumoPorTipo, SoRecalculaAoVoltarParaAAba)
{
    frmcontas *j = abrirResumo(GetParam());
    // Written while the summary is already on screen, which must go on showing zero.
    Dados().conta(GetParam()).data("2026/12/14").valor("10,00").estatus("Pendente").gravar();
    EXPECT_EQ(j->valoresResumo[0][0]->text(), QStringLiteral("Total de cadastros: 0"));
    // The tab has to be left first: a click on the tab that is already current changes nothing and
    // would compute nothing.
    clicarAba(j, 0);
    clicarAba(j, 1);
    EXPECT_EQ(j->valoresResumo[0][0]->text(), QStringLiteral("Total de cadastros: 1"));
    // The row is dated today, so it must reach the day block as well as the total.
    EXPECT_EQ(j->valoresResumo[1][1]->text(), QStringLiteral("Valor total: 10,00"));
}

// When the query fails, the user gets one error box, and the values of the earlier computation are
// cleared instead of staying on screen as if current.
TEST_P(ResumoPorTipo, FalhaDoBancoERelatadaESemNumerosAntigos)
{
    inserirFixture(GetParam());
    frmcontas *j = abrirResumo(GetParam());
    // Makes sure there are old figures to clear; with empty labels from the start, the check for
    // empty texts below would prove nothing.
    ASSERT_EQ(rotulos(j), FiguraFixture);
    clicarAba(j, 0);
    // Renaming the table makes the next computation fail in the database. The connection itself
    // stays open.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE %1 RENAME TO antiga").arg(tracos(GetParam()).tabela));
    clicarAba(j, 1);
    // One box for the whole tab, not one for each of the four blocks.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // Only the fixed beginning is compared, since the rest is the text of the error itself.
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    // All 24 values must be empty, including those of blocks that come after the first failure.
    for (const auto &bloco : j->valoresResumo)
        for (const QLabel *l : bloco)
            EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
    // The heading depends on the date alone, so it stays although the figures could not be read.
    EXPECT_EQ(j->lbldia->text(), QStringLiteral("> Resumo do dia - 14/12/2026"));
}

// The title word is the only difference between the kinds' files.
TEST_P(ResumoPorTipo, TituloDosArquivosEDaImpressao)
{
    const bool pagar = GetParam() == TipoConta::Pagar;
    frmcontas *j = abrirResumo(GetParam());
    // The paths are used in the order of the clicks, the text file first. The two answers below
    // decline the offer to open each file after it is saved.
    respondedor.arquivos = { caminho(QStringLiteral("r.txt")), caminho(QStringLiteral("r.html")) };
    respondedor.respostas = { dlg::Resposta::Nao, dlg::Resposta::Nao };
    QTest::mouseClick(j->cmdtxt, Qt::LeftButton);
    QTest::mouseClick(j->cmdhtml, Qt::LeftButton);
    // The text file has the title in mixed case as its first line; the HTML has it in capitals,
    // both in the title element and at the top of the page.
    EXPECT_TRUE(
        ler(caminho(QStringLiteral("r.txt"))).startsWith(pagar ? "Resumo de despesas\r\n" : "Resumo de receitas\r\n"));
    const QByteArray html = ler(caminho(QStringLiteral("r.html")));
    const QByteArray titulo = pagar ? "RESUMO DE DESPESAS" : "RESUMO DE RECEITAS";
    EXPECT_TRUE(html.contains("<title>" + titulo + "</title>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<center>" + titulo + "</b><hr>")) << html.toStdString();
}

// Gives each TEST_P above one run for Pagar and one for Receber, named by nomeTipo so that a
// failure shows which ledger it came from.
INSTANTIATE_TEST_SUITE_P(Livros, ResumoPorTipo, ::testing::Values(TipoConta::Pagar, TipoConta::Receber),
    [](const auto &info) { return std::string(nomeTipo(info.param)); });

// Fixes the whole text export: the save dialog, the question that follows, and every byte of the
// file, line ends included.
TEST_F(ResumoContas, ArquivoTxtDeDespesasByteAByte)
{
    identidadeFixa();
    inserirFixture(TipoConta::Pagar);
    frmcontas *j = abrirResumo(TipoConta::Pagar);
    respondedor.arquivos = { caminho(QStringLiteral("resumo.txt")) };
    // Declines to open the file, so the shell must receive nothing.
    respondedor.respostas = { dlg::Resposta::Nao };
    QTest::mouseClick(j->cmdtxt, Qt::LeftButton);

    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar resumo em txt"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos de texto (*.txt)|*.txt"));
    // The dialog opens with no file name suggested.
    EXPECT_EQ(respondedor.pedidos[0].nome, QString());
    EXPECT_TRUE(respondedor.pedidos[0].salvar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Visualizar"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Pergunta);
    EXPECT_TRUE(shell.abertos.empty());

    // Each block is its heading, an empty line, six values and two empty lines. The first heading
    // keeps its trailing blank. The closing lines give the fixed clock, then name, slogan and
    // site, with an empty line after the time and another after the name.
    EXPECT_EQ(ler(caminho(QStringLiteral("resumo.txt"))).toStdString(),
        "Resumo de despesas\r\n"
        "__________________________________________________________________________________________"
        "________________________\r\n"
        "Quillon o seu gerenciador financeiro!\r\n"
        "\r\n"
        "> Resumo total \r\n"
        "\r\n"
        "Total de cadastros: 9\r\n"
        "Valor total: 2.135,95 - 2 valores ilegíveis\r\n"
        "Total pendente: 4\r\n"
        "Valor pendente: 2.079,00 - 1 valor ilegível\r\n"
        "Total concluído: 5\r\n"
        "Valor concluído: 56,95 - 1 valor ilegível\r\n"
        "\r\n"
        "\r\n"
        "> Resumo do dia - 14/12/2026\r\n"
        "\r\n"
        "Total de cadastros: 3\r\n"
        "Valor total: 1.879,00 - 1 valor ilegível\r\n"
        "Total pendente: 2\r\n"
        "Valor pendente: 1.879,00\r\n"
        "Total concluído: 1\r\n"
        "Valor concluído: 0,00 - 1 valor ilegível\r\n"
        "\r\n"
        "\r\n"
        "> Resumo do mês - dezembro\r\n"
        "\r\n"
        "Total de cadastros: 5\r\n"
        "Valor total: 1.929,25 - 2 valores ilegíveis\r\n"
        "Total pendente: 3\r\n"
        "Valor pendente: 1.879,00 - 1 valor ilegível\r\n"
        "Total concluído: 2\r\n"
        "Valor concluído: 50,25 - 1 valor ilegível\r\n"
        "\r\n"
        "\r\n"
        "> Resumo do ano - 2026\r\n"
        "\r\n"
        "Total de cadastros: 7\r\n"
        "Valor total: 1.928,95 - 2 valores ilegíveis\r\n"
        "Total pendente: 3\r\n"
        "Valor pendente: 1.879,00 - 1 valor ilegível\r\n"
        "Total concluído: 4\r\n"
        "Valor concluído: 49,95 - 1 valor ilegível\r\n"
        "\r\n"
        "\r\n"
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
        "\r\n"
        "Padaria Pão & Cia\r\n"
        "\r\n"
        "Pão quente todo dia\r\n"
        "https://padaria.exemplo/\r\n");
}

// Fixes the whole HTML export in the same way, this time answering yes to the question.
TEST_F(ResumoContas, ArquivoHtmlDeDespesasByteAByte)
{
    identidadeFixa();
    inserirFixture(TipoConta::Pagar);
    frmcontas *j = abrirResumo(TipoConta::Pagar);
    respondedor.arquivos = { caminho(QStringLiteral("resumo.html")) };
    respondedor.respostas = { dlg::Resposta::Sim };
    QTest::mouseClick(j->cmdhtml, Qt::LeftButton);

    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar resumo em html"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos HTML (*.html)|*.html"));
    // Yes opens the file written.
    ASSERT_EQ(shell.abertos.size(), 1u);
    // The shell is given a URL, so it is turned back into a local path before comparing.
    EXPECT_EQ(shell.abertos[0].toLocalFile(), caminho(QStringLiteral("resumo.html")));

    // Same figures as the text file, but ">" in the headings becomes "&gt;" and "&" in the name
    // "&amp;". The site is an https address, so it is written as a link. One "<br>" line parts the
    // blocks where the text file has two empty lines.
    EXPECT_EQ(ler(caminho(QStringLiteral("resumo.html"))).toStdString(),
        "<html>\r\n"
        "<head>\r\n"
        "<meta charset='utf-8'>\r\n"
        "<title>RESUMO DE DESPESAS</title>\r\n"
        "<b><p><font face='Arial, sans-serif'><center>RESUMO DE DESPESAS</b><hr>\r\n"
        "Quillon o seu gerenciador financeiro!<br>\r\n"
        "</center><br>\r\n"
        "<b>&gt; Resumo total </b>\r\n"
        "<br>\r\n"
        "Total de cadastros: 9<br>\r\n"
        "Valor total: 2.135,95 - 2 valores ilegíveis<br>\r\n"
        "Total pendente: 4<br>\r\n"
        "Valor pendente: 2.079,00 - 1 valor ilegível<br>\r\n"
        "Total concluído: 5<br>\r\n"
        "Valor concluído: 56,95 - 1 valor ilegível<br>\r\n"
        "<br>\r\n"
        "<b>&gt; Resumo do dia - 14/12/2026</b>\r\n"
        "<br>\r\n"
        "Total de cadastros: 3<br>\r\n"
        "Valor total: 1.879,00 - 1 valor ilegível<br>\r\n"
        "Total pendente: 2<br>\r\n"
        "Valor pendente: 1.879,00<br>\r\n"
        "Total concluído: 1<br>\r\n"
        "Valor concluído: 0,00 - 1 valor ilegível<br>\r\n"
        "<br>\r\n"
        "<b>&gt; Resumo do mês - dezembro</b>\r\n"
        "<br>\r\n"
        "Total de cadastros: 5<br>\r\n"
        "Valor total: 1.929,25 - 2 valores ilegíveis<br>\r\n"
        "Total pendente: 3<br>\r\n"
        "Valor pendente: 1.879,00 - 1 valor ilegível<br>\r\n"
        "Total concluído: 2<br>\r\n"
        "Valor concluído: 50,25 - 1 valor ilegível<br>\r\n"
        "<br>\r\n"
        "<b>&gt; Resumo do ano - 2026</b>\r\n"
        "<br>\r\n"
        "Total de cadastros: 7<br>\r\n"
        "Valor total: 1.928,95 - 2 valores ilegíveis<br>\r\n"
        "Total pendente: 3<br>\r\n"
        "Valor pendente: 1.879,00 - 1 valor ilegível<br>\r\n"
        "Total concluído: 4<br>\r\n"
        "Valor concluído: 49,95 - 1 valor ilegível<br>\r\n"
        "<br>\r\n"
        "<center>Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
        "<br>\r\n"
        "<b>Padaria Pão &amp; Cia</b><br>\r\n"
        "<br>\r\n"
        "Pão quente todo dia<br>\r\n"
        "<p><a href='https://padaria.exemplo/'>https://padaria.exemplo/</a></p><br>\r\n"
        "</center></font></p>\r\n");
}

// Texts from the settings must reach the page as text and never as markup, and a site becomes a
// link only when its address is of an accepted kind.
TEST_F(ResumoContas, HtmlEscapaTextosGravados)
{
    cfg::gravar(saida::SecaoRelatorio, QStringLiteral("nome"), QStringLiteral("<script>alert(1)</script>"));
    cfg::gravar(saida::SecaoRelatorio, QStringLiteral("site"), QStringLiteral("javascript:alert(1)"));
    // The status is not "pendente", so the row counts as concluded. That shows the row was read,
    // although neither its status nor its other party is written in the summary.
    Dados().pagar().contraparte("<script>x</script>").estatus("<script>y</script>").valor("5,00").gravar();
    frmcontas *j = abrirResumo(TipoConta::Pagar);
    EXPECT_EQ(j->valoresResumo[0][4]->text(), QStringLiteral("Total concluído: 1"));
    respondedor.arquivos = { caminho(QStringLiteral("resumo.html")) };
    respondedor.respostas = { dlg::Resposta::Nao };
    QTest::mouseClick(j->cmdhtml, Qt::LeftButton);
    const QByteArray html = ler(caminho(QStringLiteral("resumo.html")));
    // Searched without the closing bracket, so a tag with attributes would be found too.
    EXPECT_FALSE(html.contains("<script")) << html.toStdString();
    EXPECT_FALSE(html.contains("href")) << "no link for an address that is not web or mail";
    EXPECT_TRUE(html.contains("<b>&lt;script&gt;alert(1)&lt;/script&gt;</b><br>")) << html.toStdString();
    // The address is still shown, as a plain paragraph.
    EXPECT_TRUE(html.contains("<p>javascript:alert(1)</p>")) << html.toStdString();
}

// When the file cannot be created, the error is reported and the export ends there: no offer to
// open a file that does not exist.
TEST_F(ResumoContas, PastaSomenteLeituraRelataOErroENaoPerguntaNada)
{
    frmcontas *j = abrirResumo(TipoConta::Pagar);
    // A folder no one may create files in, not even the administrator.
    const QString destino = QStringLiteral("/proc/quillon-resumo.txt");
    // No answer is queued, since no question is expected after the failure.
    respondedor.arquivos = { destino };
    QTest::mouseClick(j->cmdtxt, Qt::LeftButton);
    ASSERT_EQ(respondedor.caixas.size(), 1u) << "the error alone: no question";
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_FALSE(QFile::exists(destino));
    EXPECT_TRUE(shell.abertos.empty());
}

// No path is queued, so both save dialogs end as cancelled. A cancelled export must leave no file,
// no question and no error.
TEST_F(ResumoContas, DialogoCanceladoNaoGravaNemPergunta)
{
    frmcontas *j = abrirResumo(TipoConta::Pagar);
    QTest::mouseClick(j->cmdtxt, Qt::LeftButton);
    QTest::mouseClick(j->cmdhtml, Qt::LeftButton);
    // Both dialogs were really shown; without this the empty folder below could mean that the
    // clicks did nothing.
    EXPECT_EQ(respondedor.pedidos.size(), 2u);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(QDir(pasta()).entryList({ QStringLiteral("*.txt"), QStringLiteral("*.html") }), QStringList());
}

// The "*.txt" filter adds no ending to a typed name: "resumo" must be written as "resumo", with no
// "resumo.txt" beside it.
TEST_F(ResumoContas, NomeSemExtensaoFicaComoDigitado)
{
    frmcontas *j = abrirResumo(TipoConta::Receber);
    respondedor.arquivos = { caminho(QStringLiteral("resumo")) };
    respondedor.respostas = { dlg::Resposta::Nao };
    QTest::mouseClick(j->cmdtxt, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(caminho(QStringLiteral("resumo"))));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("resumo.txt"))));
}

// Prints the fixture and reads the page's text back from the PDF. The lines must match the 28
// captions, framed by the title and the closing lines.
TEST_F(ResumoContas, PaginaImpressaTemAsLinhasNaOrdem)
{
    identidadeFixa();
    inserirFixture(TipoConta::Pagar);
    frmcontas *j = abrirResumo(TipoConta::Pagar);
    QTest::mouseClick(j->cmdimprimir, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_TRUE(respondedor.pedidos.empty()) << "printed without a dialog";

    QStringList linhas = linhasPdf(sistema::saidaPdf());
    // The page has a rule of its own length, 87 characters, and goes from it straight to the first
    // block, without the line about the program that both files have there.
    QStringList esperado { QStringLiteral("Resumo de despesas"), QString(87, u'_') };
    esperado << FiguraFixture;
    esperado << QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00")
             << QStringLiteral("Padaria Pão & Cia") << QStringLiteral("Pão quente todo dia")
             << QStringLiteral("https://padaria.exemplo/");
    // The heading "> Resumo total " ends in a blank that is not expected back from the page, so
    // the expected lines are compared trimmed.
    for (QString &l : esperado)
        l = l.trimmed();
    // The rule runs past the right margin at 14 points: only what falls on the page is read back.
    ASSERT_GE(linhas.size(), 2);
    // Enough of the rule must be visible to tell it from a stray mark, and what is read must
    // consist of underscores alone.
    EXPECT_GE(linhas[1].size(), 60);
    EXPECT_EQ(linhas[1], QString(linhas[1].size(), u'_'));
    // Once checked by itself, the shortened rule is replaced by the full one, so that a single
    // comparison covers all the lines and their order.
    linhas[1] = esperado[1];
    EXPECT_EQ(linhas, esperado);
}

// Without a printer the page goes to a PDF file the user chooses; the second half checks the
// message when that file cannot be written.
TEST_F(ResumoContas, SemImpressoraVaiParaOArquivoEscolhido)
{
    frmcontas *j = abrirResumo(TipoConta::Pagar);
    sistema::simularSemImpressora(true);
    const QString destino = QDir(pasta()).filePath(QStringLiteral("resumo.pdf"));
    respondedor.arquivos.push_back(destino);
    QTest::mouseClick(j->cmdimprimir, Qt::LeftButton);
    // The text after "<<" is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
    EXPECT_TRUE(QFile::exists(destino));

    // A file that cannot be written is a print that failed.
    respondedor.arquivos.push_back(QDir(pasta()).filePath(QStringLiteral("nao/existe/resumo.pdf")));
    QTest::mouseClick(j->cmdimprimir, Qt::LeftButton);
    // Put back before the assertions: ASSERT_EQ leaves the test at once when it fails, and the
    // setting would then stay on for the tests that follow.
    sistema::simularSemImpressora(false);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e conectada ao "
                       "computador"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    // Neither attempt may fall back on the usual printed PDF.
    EXPECT_FALSE(QFile::exists(sistema::saidaPdf()));
}
