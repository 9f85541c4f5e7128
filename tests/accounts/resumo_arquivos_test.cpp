// The files of the payment method summary ("Resumo" tab), byte for byte: the table as the list
// shows it, its totals line and the report identity of the settings.
#include "apoio.h"
#include "support/pdf.h"

#include "output/exportacao.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QFile>
#include <QTabBar>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace bancario;
using namespace teste;

namespace {

// Runs the export and print buttons of the payment summary against a fixed set of payables and
// receivables and compares the results with literal expected text. SetUp stores the report
// identity and the entries, and each test starts from that same data. The two file tests go
// through exportar, which opens the tab with abrirResumo, prepares the dialog replies, clicks the
// given button and returns the raw bytes. The third test calls abrirResumo itself, then checks the
// label on screen and the text of the printed page. A change to any amount, status or name in
// SetUp therefore alters the expected text of more than one test.
class ArquivosDoResumo : public Bancario
{
protected:
    void SetUp() override
    {
        // The base setup comes first, since the settings and entries below are written into the
        // environment it prepares.
        Bancario::SetUp();
        // The ampersand is deliberate: the text file must keep it as it is, while the HTML file
        // must show it as an entity. The angle brackets in the card's name below do the same for
        // table cells.
        cfg::gravar(saida::SecaoRelatorio, QStringLiteral("nome"), QStringLiteral("Padaria Pão & Cia"));
        cfg::gravar(saida::SecaoRelatorio, QStringLiteral("site"), QStringLiteral("https://padaria.exemplo/"));
        // This order gives the IDs 1, 2 and 3 in the expected tables. The third form gets no
        // entries and must still appear, as a row of zeros.
        Dados().formaPagamento("Dinheiro").formaPagamento("Cartão <crédito>").formaPagamento("Sem uso");
        Dados d;
        d.pagar().estatus("Pendente").pagamento("Dinheiro").valor(100.0).gravar();
        // The upper-case status must count as pending too: 100 + 10 gives the 110,00 expected
        // under pending expenses.
        d.pagar().estatus("PENDENTE").pagamento("Dinheiro").valor(10.0).gravar();
        d.pagar().estatus("Concluído").pagamento("Dinheiro").valor(30.0).gravar();
        // A cancelled entry is expected among the concluded expenses: 30 + 5 gives 35,00, and the
        // balance of this form is 50 - 35 = 15,00.
        d.pagar().estatus("Cancelado").pagamento("Dinheiro").valor(5.0).gravar();
        d.receber().estatus("Concluído").pagamento("Dinheiro").valor(50.0).gravar();
        // Pending amounts stay out of a row's balance but make up the totals line: 1.234,50 -
        // 110,00 = 1.124,50. The card's own balance remains 1,13.
        d.receber().estatus("Pendente").pagamento("Cartão <crédito>").valor(1234.5).gravar();
        // The third decimal tells rounding from truncation: 1.126 must be shown as 1,13, not 1,12.
        d.receber().estatus("Concluído").pagamento("Cartão <crédito>").valor(1.126).gravar();
        // Amounts that cannot be read add nothing to the table: the totals line says how many.
        d.pagar().estatus("Pendente").pagamento("Dinheiro").valor(QVariant(QStringLiteral("abc"))).gravar();
        // A null amount counts as unreadable just like the text above, which makes the 2 in the
        // totals line.
        d.receber().estatus("Concluído").pagamento("Cartão <crédito>").valor(QVariant()).gravar();
    }

    // The window on its "Resumo" tab, clicked as the user does.
    frmpagamento *abrirResumo()
    {
        frmpagamento *j = abrirFormas();
        QTabBar *barra = j->XTab->tabBar();
        // Tab indexes start at zero, so 1 is the second tab; reordering the tabs would send this
        // click to another page.
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(1).center());
        return j;
    }

    // The file written by a click on the button of the "Resumo" tab.
    QByteArray exportar(QPushButton *frmpagamento::*botao, const QString &nome)
    {
        frmpagamento *j = abrirResumo();
        const QString arquivo = pasta() + u'/' + nome;
        // Both replies must be in place before the click, because the export runs inside the
        // mouseClick call and the file is read straight after it.
        respondedor.arquivos.push_back(arquivo);
        respondedor.respostas.push_back(dlg::Resposta::Nao);
        // The button is passed as a pointer to member because the window does not exist until
        // abrirResumo opens it.
        QTest::mouseClick(j->*botao, Qt::LeftButton);
        QFile f(arquivo);
        // Opened without the Text flag, so the CRLF line ends reach the comparison untranslated.
        // If the file is missing, the marker text returned makes the failure easy to tell from an
        // empty file.
        if (!f.open(QIODevice::ReadOnly))
            return "<sem arquivo>";
        return f.readAll();
    }
};

TEST_F(ArquivosDoResumo, TxtByteAByte)
{
    // Columns are as wide as their longest cell or heading plus two spaces, and the last one is
    // padded too, so trailing spaces matter here. The generation time is literal, so the test
    // needs the program's clock held at that moment.
    EXPECT_EQ(exportar(&frmpagamento::cmdtxt, QStringLiteral("resumo.txt")).toStdString(),
        "Resumo de formas de pagamento\r\n"
        "__________________________________________________________________________________________"
        "________________________\r\n"
        "Quillon o seu gerenciador financeiro!\r\n"
        "\r\n"
        "ID  Forma de pagamento  Despesas pendentes  Receitas pendentes  Despesas concluídas  Recei"
        "tas Concluídas  Saldo  \r\n"
        "**  ******************  ******************  ******************  *******************  *****"
        "**************  *****  \r\n"
        "1   Dinheiro            110,00              0,00                35,00                50,00"
        "                15,00  \r\n"
        "2   Cartão <crédito>    0,00                1.234,50            0,00                 1,13 "
        "                1,13   \r\n"
        "3   Sem uso             0,00                0,00                0,00                 0,00 "
        "                0,00   \r\n"
        "\r\n"
        "Saldo total: 1.124,50 - Total despesas: 110,00 - Total receita: 1.234,50 - 2 valores ilegíveis\r\n"
        "\r\n"
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
        "\r\n"
        "Padaria Pão & Cia\r\n"
        "\r\n"
        "Quillon o seu gerenciador financeiro!\r\n"
        "https://padaria.exemplo/\r\n");
}

TEST_F(ArquivosDoResumo, HtmlByteAByte)
{
    // Same figures as the text file, but each data cell ends in a non-breaking space entity and
    // names are escaped. The site appears twice, as link target and as link text.
    EXPECT_EQ(exportar(&frmpagamento::cmdhtml, QStringLiteral("resumo.html")).toStdString(),
        "<html>\r\n"
        "<head>\r\n"
        "<meta charset='utf-8'>\r\n"
        "<title>RESUMO DE DE FORMAS DE PAGAMENTO</title>\r\n"
        "<b><p><font face='Arial, sans-serif'><center>RESUMO DE FORMAS DE PAGAMENTO</b><hr>\r\n"
        "Quillon o seu gerenciador financeiro!<br>\r\n"
        "</center></font><br>\r\n"
        "<table border='2' align='center'>\r\n"
        "\r\n"
        "<tr>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>ID</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Forma de pagamento</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Despesas pendentes</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Receitas pendentes</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Despesas concluídas</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Receitas Concluídas</th>\r\n"
        "<TH nowrap bgcolor='#FFFFCC'>Saldo</th>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>1&nbsp;</td>\r\n"
        "<td nowrap>Dinheiro&nbsp;</td>\r\n"
        "<td nowrap>110,00&nbsp;</td>\r\n"
        "<td nowrap>0,00&nbsp;</td>\r\n"
        "<td nowrap>35,00&nbsp;</td>\r\n"
        "<td nowrap>50,00&nbsp;</td>\r\n"
        "<td nowrap>15,00&nbsp;</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>2&nbsp;</td>\r\n"
        "<td nowrap>Cartão &lt;crédito&gt;&nbsp;</td>\r\n"
        "<td nowrap>0,00&nbsp;</td>\r\n"
        "<td nowrap>1.234,50&nbsp;</td>\r\n"
        "<td nowrap>0,00&nbsp;</td>\r\n"
        "<td nowrap>1,13&nbsp;</td>\r\n"
        "<td nowrap>1,13&nbsp;</td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td nowrap>3&nbsp;</td>\r\n"
        "<td nowrap>Sem uso&nbsp;</td>\r\n"
        "<td nowrap>0,00&nbsp;</td>\r\n"
        "<td nowrap>0,00&nbsp;</td>\r\n"
        "<td nowrap>0,00&nbsp;</td>\r\n"
        "<td nowrap>0,00&nbsp;</td>\r\n"
        "<td nowrap>0,00&nbsp;</td>\r\n"
        "</tr>\r\n"
        "</table>\r\n"
        "<BR><p><font face='Arial, sans-serif'><center>\r\n"
        "Saldo total: 1.124,50 - Total despesas: 110,00 - Total receita: 1.234,50 - 2 valores ilegíveis<hr><br>\r\n"
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
        "<br>\r\n"
        "<b>Padaria Pão &amp; Cia</b><br>\r\n"
        "<br>\r\n"
        "Quillon o seu gerenciador financeiro!<br>\r\n"
        "<p><a href='https://padaria.exemplo/'>https://padaria.exemplo/</a></p><br>\r\n"
        "</center></font></p>\r\n");
}

// The tab's totals line and the printed page say what the files say.
TEST_F(ArquivosDoResumo, TelaEPaginaDizemOsValoresIlegiveis)
{
    const QString linha = QStringLiteral(
        "Saldo total: 1.124,50 - Total despesas: 110,00 - Total receita: 1.234,50 - 2 valores ilegíveis");
    frmpagamento *j = abrirResumo();
    // Checked before printing, so a wrong total on screen is reported separately from a fault in
    // the page.
    EXPECT_EQ(j->lblgeral->text(), linha);
    QTest::mouseClick(j->cmdimprimir, Qt::LeftButton);
    // Printing must finish without any message box having been recorded.
    EXPECT_TRUE(respondedor.caixas.empty());
    // The rules run past the page's edge, where pdftotext joins them to the next line.
    const QString pagina = textoPdf(sistema::saidaPdf());
    // The newline in the search requires the totals line to end right after the count, so text run
    // onto it fails the test. The whole page text is printed on failure.
    EXPECT_TRUE(pagina.contains(linha + u'\n')) << pagina.toStdString();
}

} // namespace
