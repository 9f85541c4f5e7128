// The comparison windows as the user meets them: opened from the menus preset to today, two years
// and two months compared on either date, their files and their printed page.
#include "apoio.h"

#include "comparisons/frmcompara.h"
#include "platform/combo.h"
#include "platform/sistema.h"
#include "support/pdf.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace plataforma;
using namespace comparacoes;
using namespace teste;

namespace {

// Works the two comparison windows, expenses and receivables, from the menu to the finished text,
// file or printed page. A test writes the entries if it needs them, opens a window, picks years or
// months, and presses the compare button, which fills the summary boxes and the result; the export
// and print buttons then put out what the boxes hold. The environment's date is 14 December 2026,
// and the presets, the headings and the "Gerado" line depend on it. Answers to the save dialogs
// are queued in respondedor.arquivos before the click, and the dialogs and messages are read back
// from respondedor.
class Janela : public Comparacoes
{
protected:
    // Payables of 2025 and 2026 (today is 14/12/2026) and two receivables of December 2026.
    static void gravar()
    {
        // Amounts are given here as text in the Brazilian form, and "1.000,00" must be read as one
        // thousand: the 2026 total of 1.009,99 is that entry plus 9,99.
        Dados().pagar().data("2025/05/10").vencimento("2025/05/20").estatus("Pendente").valor("100,00").gravar();
        Dados().pagar().data("2025/12/30").vencimento("2026/01/05").estatus("Concluído").valor("40,50").gravar();
        Dados().pagar().data("2026/12/01").vencimento("2026/12/10").estatus("PENDENTE").valor("1.000,00").gravar();
        Dados().pagar().data("2026/12/02").vencimento("2026/12/11").estatus("Concluído").valor("9,99").gravar();
        Dados().receber().data("2026/11/20").vencimento("2026/12/05").estatus("Pendente").valor("60,00").gravar();
        Dados().receber().data("2026/12/03").vencimento("2026/12/04").estatus("Concluído").valor("300,00").gravar();
    }

    // Writes the entries and opens the expenses window. The two menu names differ by one digit:
    // mnucompdesp11 is expenses, and mnucompdesp1, used directly by other tests, is receivables. A
    // window that did not load is reported and returned as null.
    frmcomparadesp *despesas()
    {
        gravar();
        item("mnucompdesp11");
        auto *j = forms::carregado<frmcomparadesp>();
        EXPECT_NE(j, nullptr);
        return j;
    }

    static QStringList itens(const QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
};

TEST_F(Janela, AbreNoAnoENoMesDeHoje)
{
    item("mnucompdesp1");
    auto *j = forms::carregado<frmcompararec>();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Comparação entre meses e anos - Receitas"));
    for (const ComboEscolha *c : { j->cboano1, j->cboano2, j->cboanomes1, j->cboanomes2 }) {
        // The years run from 2000 to 2150, both included, which makes 151.
        EXPECT_EQ(c->count(), 151);
        EXPECT_EQ(c->itemText(0), QStringLiteral("2000"));
        EXPECT_EQ(c->itemText(150), QStringLiteral("2150"));
        EXPECT_EQ(c->texto(), QStringLiteral("2026"));
    }
    for (const ComboEscolha *c : { j->cbomes1, j->cbomes2 }) {
        EXPECT_EQ(itens(c),
            (QStringList { "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "julho", "Agosto", "Setembro",
                "Outubro", "Novembro", "Dezembro" }));
        // The month preset for today is shown in lower case though the list has "Dezembro", so the
        // text of the box need not equal any item letter for letter. The headings copy what is
        // shown: "dezembro/2026" here, but "Novembro/2026" once a month is picked from the list.
        EXPECT_EQ(c->texto(), QStringLiteral("dezembro"));
    }
    // On opening, the heading has no colon. Pressing the compare button rewrites it as "Resumo do
    // ano de: 2026", and ArquivoDoMesTemAsLinhasAVoltaDaPrimeiraRegra uses that difference to tell
    // a compared tab from an untouched one.
    EXPECT_EQ(j->lblano1->text(), QStringLiteral("Resumo do ano de 2026"));
    EXPECT_EQ(j->lblmes2->text(), QStringLiteral("Resumo do mês de dezembro/2026"));
    EXPECT_EQ(j->lblresultado->text(), QStringLiteral("Comparação entre o ano de 2026 e o ano de 2026"));
    EXPECT_EQ(
        j->lblresultado2->text(), QStringLiteral("Comparação entre o mês de dezembro/2026 e o mês de dezembro/2026"));
    EXPECT_TRUE(j->optdata->isChecked());
    EXPECT_EQ(j->XTab1->currentIndex(), 0);

    // Typing changes no box; a second launch presets again without listing anything twice.
    teclar(j->cboano1, QStringLiteral("19"));
    EXPECT_EQ(j->cboano1->texto(), QStringLiteral("2026"));
    // Moves the box away from the preset, so that finding 2026 again after the second launch shows
    // a real reset. The window is the same object, and its lists keep their 151 and 12 items.
    escolher(j->cboano1, QStringLiteral("2024"));
    item("mnucompdesp1");
    EXPECT_EQ(forms::carregado<frmcompararec>(), j);
    EXPECT_EQ(j->cboano1->count(), 151);
    EXPECT_EQ(j->cbomes1->count(), 12);
    EXPECT_EQ(j->cboano1->texto(), QStringLiteral("2026"));
}

TEST_F(Janela, CompararDoisAnos)
{
    frmcomparadesp *j = despesas();
    // Only the first year is changed; the second stays on the preset 2026. By registration 2025
    // has 100,00 + 40,50 = 140,50 and 2026 has 1.009,99, a difference of 869,49.
    escolher(j->cboano1, QStringLiteral("2025"));
    clicar(j->cmdok);
    EXPECT_EQ(j->lblano1->text(), QStringLiteral("Resumo do ano de: 2025"));
    EXPECT_EQ(j->lblano2->text(), QStringLiteral("Resumo do ano de: 2026"));
    EXPECT_EQ(j->lblresultado->text(), QStringLiteral("Comparação entre o ano de 2025 e o ano de 2026"));
    // The engine separates lines with CR LF, while toPlainText gives a single line feed, so text
    // read from a box is compared with \n and text read from a file with \r\n.
    EXPECT_EQ(j->txtano1->toPlainText(),
        QStringLiteral("Total de despesas cadastradas: 2\n\nValor total de despesas: 140,50\n\n"
                       "Total de despesas pendentes: 1\n\nValor total de despesas pendentes: 100,00\n\n"
                       "Total de despesas concluídas: 1\n\nValor total de despesas concluídas: 40,50"));
    EXPECT_TRUE(j->txtresultado->toPlainText().startsWith(
        QStringLiteral("Total de despesas cadastradas: ano de 2025 (2) - ano de: 2026 (2)\nDiferença de 0 cadastros\n\n"
                       "Valor total de despesas: ano de 2025 (140,50) - ano de: 2026 (1.009,99)\n"
                       "Diferença de 869,49\n\n")));
    // The window keeps the HTML wording of the result in this string, beside the plain text of the
    // box. Both must come from the same comparison.
    EXPECT_TRUE(j->txtresultadoo.startsWith(QStringLiteral(
        "Total de despesas cadastradas: ano de 2025 (2) - ano de: 2026 (2)<br>Diferença de 0 cadastros<br><br>")));
    // On the due date the entry registered on 30/12/2025 belongs to 2026.
    clicar(j->optvenc);
    // The comparison is run again after the date option changes, and the boxes are filled anew:
    // one entry is due in 2025 and three in 2026, hence the difference of 2.
    clicar(j->cmdok);
    EXPECT_TRUE(j->txtresultado->toPlainText().startsWith(
        QStringLiteral("Total de despesas cadastradas: ano de 2025 (1) - ano de: 2026 (3)\nDiferença de 2 cadastros")));
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Janela, CompararDoisMesesDeReceitasPeloVencimento)
{
    gravar();
    item("mnucompdesp1");
    auto *j = forms::carregado<frmcompararec>();
    ASSERT_NE(j, nullptr);
    clicarAba(j->XTab1, 1);
    // Only the first month is changed: the second stays on "dezembro" and both years on 2026. By
    // due date the two receivables, 60,00 pending and 300,00 concluded, both fall in December.
    escolher(j->cbomes1, QStringLiteral("Novembro"));
    clicar(j->optvenc);
    clicar(j->cmdmes);
    EXPECT_EQ(j->lblmes1->text(), QStringLiteral("Resumo do mês de: Novembro/2026"));
    EXPECT_EQ(
        j->lblresultado2->text(), QStringLiteral("Comparação entre o mês de Novembro/2026 e o mês de dezembro/2026"));
    // Registered in November, due in December: November holds nothing by due date.
    EXPECT_TRUE(j->txtmes1->toPlainText().startsWith(QStringLiteral("Total de receitas cadastradas: 0\n\n")));
    EXPECT_TRUE(j->txtmes2->toPlainText().startsWith(
        QStringLiteral("Total de receitas cadastradas: 2\n\nValor total de receitas: 360,00\n\n")));
    EXPECT_TRUE(j->txtresultado2->toPlainText().contains(
        QStringLiteral("Valor total de receitas pendentes: mês de Novembro/2026 (0,00) - mês de: dezembro/2026 "
                       "(60,00)\nDiferença de 60,00")));
    // The year tab was left alone.
    EXPECT_TRUE(j->txtano1->toPlainText().isEmpty());
}

TEST_F(Janela, ArquivosDoAno)
{
    frmcomparadesp *j = despesas();
    escolher(j->cboano1, QStringLiteral("2025"));
    clicar(j->cmdok);
    // The name is given without an extension and must be kept so, as the check on the file further
    // down shows. The returned text is what was written to disk.
    const QString txt = exportar(j->cmdtxtano, QStringLiteral("anos"));
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar comparação de despesas entre anos em txt"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos de Texto(*.txt)|*.txt"));
    const QString regra(128, u'-');
    // The head of the file line by line, up to the second summary's heading. In the year file the
    // rule follows the last summary line directly; the month file has an empty line on each side
    // of it.
    const QStringList esperado = {
        "Comparação de despesas entre anos",
        "",
        "Quillon o seu gerenciador financeiro!",
        regra,
        "",
        "Resumo do ano de: 2025",
        "",
        "Total de despesas cadastradas: 2",
        "",
        "Valor total de despesas: 140,50",
        "",
        "Total de despesas pendentes: 1",
        "",
        "Valor total de despesas pendentes: 100,00",
        "",
        "Total de despesas concluídas: 1",
        "",
        "Valor total de despesas concluídas: 40,50",
        regra,
        "Resumo do ano de: 2026",
    };
    const QStringList linhas = txt.split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.mid(0, esperado.size()), esperado);
    // The foot: the date line, the identity's name, slogan and (empty) site, each line ended.
    EXPECT_EQ(linhas.mid(linhas.size() - 9),
        (QStringList { regra, "", "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00", "", "Quillon", "",
            "Quillon o seu gerenciador financeiro!", "", "" }));
    EXPECT_TRUE(txt.contains(QStringLiteral("Comparação entre o ano de 2025 e o ano de 2026\r\n\r\n"
                                            "Total de despesas cadastradas: ano de 2025 (2) - ano de: 2026 (2)\r\n"
                                            "Diferença de 0 cadastros\r\n\r\n")));
    // The name typed without an extension is written as typed; the question was asked.
    EXPECT_TRUE(QFile::exists(QDir(pasta()).filePath(QStringLiteral("anos"))));
    ASSERT_FALSE(respondedor.caixas.empty());
    EXPECT_EQ(respondedor.caixas.back().titulo, QStringLiteral("Visualizar"));

    const QString html = exportar(j->cmdhtmlano, QStringLiteral("anos.html"));
    EXPECT_EQ(respondedor.pedidos.back().titulo, QStringLiteral("Salvar comparação de despesas por ano em html"));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html>\r\n<head>\r\n<meta charset='utf-8'>\r\n"
                                               "<title>COMPARAÇÃO DE DESPESAS ENTRE ANOS</title>\r\n"
                                               "<b><p><font face='Arial'><center>COMPARAÇÃO DE DESPESAS ENTRE ANOS"
                                               "</b><hr>\r\n")));
    // The summary goes into the page in its HTML form, with breaks inside one long line, while the
    // frame around it is written with CR LF.
    EXPECT_TRUE(html.contains(QStringLiteral("<b><center>Resumo do ano de: 2025</b></center>\r\n<br><br>\r\n"
                                             "Total de despesas cadastradas: 2<br><br>Valor total de despesas: "
                                             "140,50<br><br>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Diferença de 0 cadastros<br><br>Valor total de despesas: ano de")));
    EXPECT_TRUE(html.contains(QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>")));
}

TEST_F(Janela, ArquivoDoMesTemAsLinhasAVoltaDaPrimeiraRegra)
{
    frmcomparadesp *j = despesas();
    clicarAba(j->XTab1, 1);
    // Both months are still on December 2026, so the two summaries carry the same heading. Only
    // the month tab is compared; the year tab keeps its opening headings and empty boxes.
    clicar(j->cmdmes);
    const QStringList ano = exportar(j->cmdtxtano, QStringLiteral("a.txt")).split(QStringLiteral("\r\n"));
    const QStringList mes = exportar(j->cmdtxtmes, QStringLiteral("m.txt")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(respondedor.pedidos.back().titulo, QStringLiteral("Salvar comparação de despesas entre meses em txt"));
    // Before any comparison the year file holds the launcher's headings and one empty line per box:
    // 27 lines and the ending CR LF.
    EXPECT_EQ(ano.size(), 28);
    EXPECT_EQ(ano[5], QStringLiteral("Resumo do ano de 2026"));
    EXPECT_EQ(ano[7], QString());
    EXPECT_EQ(mes[0], QStringLiteral("Comparação de despesas entre meses"));
    EXPECT_EQ(mes[5], QStringLiteral("Resumo do mês de: dezembro/2026"));
    const int r = int(mes.indexOf(QString(128, u'-'), 5));
    ASSERT_GT(r, 5);
    EXPECT_EQ(mes[r - 1], QString());
    EXPECT_EQ(mes[r + 1], QString());
    EXPECT_EQ(mes[r + 2], QStringLiteral("Resumo do mês de: dezembro/2026"));
}

TEST_F(Janela, CancelarOArquivoNaoEscreveNemPergunta)
{
    frmcomparadesp *j = despesas();
    // The queued answer stands for a save dialog closed without choosing a file. The click must
    // then end quietly: no question about viewing, and no text file left in the folder.
    respondedor.arquivos.push_back(QString());
    clicar(j->cmdtxtano);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_TRUE(QDir(pasta()).entryList({ QStringLiteral("*.txt") }, QDir::Files).isEmpty());
}

TEST_F(Janela, ArquivoQueNaoSeGravaEhErro)
{
    frmcomparadesp *j = despesas();
    // The folders in this path do not exist, so the file cannot be created. A single box is
    // expected: the error takes the place of the question about viewing, and does not come on top
    // of it.
    respondedor.arquivos.push_back(QDir(pasta()).filePath(QStringLiteral("nao/existe/a.txt")));
    clicar(j->cmdtxtano);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
}

TEST_F(Janela, AComparacaoImpressaSeLeDeVolta)
{
    frmcomparadesp *j = despesas();
    escolher(j->cboano1, QStringLiteral("2025"));
    clicar(j->cmdok);
    clicar(j->cmdimprimirano);
    // Read back with its layout, the "fi" ligature of the font read as the two letters.
    QString t = textoPdf(sistema::saidaPdf(), true).replace(QStringLiteral("\uFB01"), QStringLiteral("fi"));
    QStringList linhas;
    // Blank lines are dropped and the ends trimmed, so the checks rest on the words and their
    // order and not on the spacing of the page.
    for (const QString &l : t.split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed();
    // value returns an empty string for a missing line, so a page that came out short fails the
    // comparison instead of stopping the program, and the whole extracted text is printed with the
    // failure.
    EXPECT_EQ(linhas.value(0), QStringLiteral("Comparação de despesas entre anos")) << t.toStdString();
    EXPECT_EQ(linhas.value(1), QStringLiteral("Quillon o seu gerenciador financeiro!"));
    // Only the first dashes are checked, because the length of the rule on the page is not fixed
    // here.
    EXPECT_TRUE(linhas.value(2).startsWith(QStringLiteral("-----")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Resumo do ano de: 2025")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Valor total de despesas concluídas: 40,50")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Diferença de 869,49")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00")));
}

} // namespace
