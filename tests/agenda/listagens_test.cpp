// The appointment listings of today, of this month and of all, as the main window's items fill
// the listing window, and what its exports and its print write.
#include "apoio.h"

#include "core/comandos.h"
#include "platform/settings.h"
#include "support/pdf.h"

using namespace plataforma;
using namespace nucleo;
using namespace saida;
using namespace agenda;
using namespace teste;

namespace {

// Each test starts from nine stored appointments and opens a listing through the command the main
// window registers, then reads the window, its exported files or its PDF. The three listings share
// one window, frmretcompromisso, so a later command fills it anew.
class Listagens : public Agenda
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, since the rows below need the open data file it leaves.
        Agenda::SetUp();
        // The fixture's clock stands on Monday, 14 December 2026.
        compromisso("2026/12/14", "09:00", "Dentista", "Centro");
        // The rows stand on the edges of the two filters: yesterday, the first and last day of
        // December, the same day a year earlier, 30 November and the first minute of January. A
        // filter off by one day, or one that minds the year, changes a count.
        compromisso("2026/12/13", "10:00", "Ontem");
        // The title holds characters that mean something in HTML, for the check on escaping in the
        // html export.
        compromisso("2026/12/14", "15:30", "Reunião <b>&", "Sala 2");
        compromisso("2026/12/31", "23:00", "Réveillon");
        compromisso("2026/12/01", "08:00", "Primeiro do mês");
        compromisso("2025/12/14", "09:00", "Um ano antes");
        compromisso("2026/11/30", "09:00", "Mês passado");
        compromisso("2027/01/01", "00:00", "Ano que vem");
        // A row without a date belongs to no day and no month, so only the general listing shows
        // it.
        compromisso("", "12:00", "Sem data");
    }

    // Runs the main window's item as its click does.
    static frmretcompromisso *item(const char *nome)
    {
        // The commands are looked up by name in the registry. A name that is not there runs
        // nothing, and the checks below then report it by that name when no window is loaded.
        for (const auto &[i, acao] : nucleo::ComandosRegistrados())
            if (i == QLatin1String(nome))
                acao();
        frmretcompromisso *j = forms::carregado<frmretcompromisso>();
        // An ASSERT cannot be used in a function that returns a value, so the checks here only
        // record the failure. The next one tests j again before using it.
        EXPECT_NE(j, nullptr) << nome;
        EXPECT_TRUE(j && j->isVisible()) << nome;
        return j;
    }

    static QStringList titulos(const frmretcompromisso *j)
    {
        // The column is found by its heading, so the result does not depend on where it stands.
        return LeitorLista(j->lstcompromisso).coluna(QStringLiteral("Título do compromisso"));
    }
};

// Only two of the nine rows carry the fixture's date. The row of 14/12/2025 must stay out,
// although its day and month match.
TEST_F(Listagens, DoDiaMostraSoOsDeHoje)
{
    frmretcompromisso *j = item("mnucompdia");
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatórios de compromissos"));
    EXPECT_EQ(j->lbltopo->text(),
        QStringLiteral("Mostrando todos os compromissos de hoje - segunda-feira, 14 de dezembro de 2026\n"
                       "Total de compromissos: 2"));
    // The days left are counted by date alone: both rows show 0, though one is at 09:00 and the
    // other at 15:30.
    EXPECT_EQ(LeitorLista(j->lstcompromisso).todas(),
        (QList<QStringList> { { QStringLiteral("14/12/2026"), QStringLiteral("09:00"), QStringLiteral("Dentista"),
                                  QStringLiteral("Centro"), QStringLiteral("0 dias") },
            { QStringLiteral("14/12/2026"), QStringLiteral("15:30"), QStringLiteral("Reunião <b>&"),
                QStringLiteral("Sala 2"), QStringLiteral("0 dias") } }));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// The month is matched without its year, so six rows pass. The three left out are those of
// November and January and the one without a date.
TEST_F(Listagens, DoMesMostraOMesCorrenteDeTodosOsAnos)
{
    frmretcompromisso *j = item("mnucompdomes");
    EXPECT_EQ(j->lbltopo->text(),
        QStringLiteral("Mostrando todos os compromissos do mês - dezembro\nTotal de compromissos: 6"));
    EXPECT_EQ(titulos(j),
        (QStringList { QStringLiteral("Dentista"), QStringLiteral("Ontem"), QStringLiteral("Reunião <b>&"),
            QStringLiteral("Réveillon"), QStringLiteral("Primeiro do mês"), QStringLiteral("Um ano antes") }))
        << "December of another year is listed too; November and January are not";
    // Counted from 14/12/2026: 31 - 14 gives 17, 1 - 14 gives -13, and the same day a year earlier
    // gives -365, as no 29 February lies between.
    EXPECT_EQ(LeitorLista(j->lstcompromisso).coluna(QStringLiteral("Estatus")),
        (QStringList { QStringLiteral("0 dias"), QStringLiteral("-1 dias"), QStringLiteral("0 dias"),
            QStringLiteral("17 dias"), QStringLiteral("-13 dias"), QStringLiteral("-365 dias") }));
}

TEST_F(Listagens, GeralMostraTodosEUmaListagemSubstituiAOutra)
{
    frmretcompromisso *j = item("mnucompdia");
    // The second command runs while the first listing is still open. Nine rows, and not eleven,
    // show that the list was emptied before it was filled.
    j = item("mnucompgeral");
    EXPECT_EQ(j->lbltopo->text(), QStringLiteral("Mostrando todos os compromissos \nTotal de compromissos: 9"));
    EXPECT_EQ(titulos(j),
        (QStringList { QStringLiteral("Dentista"), QStringLiteral("Ontem"), QStringLiteral("Reunião <b>&"),
            QStringLiteral("Réveillon"), QStringLiteral("Primeiro do mês"), QStringLiteral("Um ano antes"),
            QStringLiteral("Mês passado"), QStringLiteral("Ano que vem"), QStringLiteral("Sem data") }));
    // The indexes follow the order of the titles above: 5 is the row of a year earlier and 8 the
    // one without a date.
    const QStringList dias = LeitorLista(j->lstcompromisso).coluna(QStringLiteral("Estatus"));
    EXPECT_EQ(dias.at(5), QStringLiteral("-365 dias"));
    EXPECT_EQ(dias.at(8), QString()) << "no count for a row without a date";
}

TEST_F(Listagens, SemCompromissosMostraContagemZero)
{
    // The rows from SetUp go, but the table stays, so this is an empty listing and not a failed
    // one.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM compromisso"));
    for (const char *nome : { "mnucompdia", "mnucompdomes", "mnucompgeral" }) {
        frmretcompromisso *j = item(nome);
        EXPECT_EQ(LeitorLista(j->lstcompromisso).linhas(), 0) << nome;
        // Each heading has its own first line, so only the common ending is compared.
        EXPECT_TRUE(j->lbltopo->text().endsWith(QStringLiteral("\nTotal de compromissos: 0"))) << nome;
    }
}

TEST_F(Listagens, UmaFalhaDoBancoEAvisadaNaoMostradaComoVazia)
{
    // With the table renamed, the query of the listing fails while the connection stays open.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE compromisso RENAME TO outra"));
    frmretcompromisso *j = item("mnucompdia");
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    // A total, even of zero, would pass the failure off as an empty agenda, so the heading must
    // not have one.
    EXPECT_FALSE(j->lbltopo->text().contains(QStringLiteral("Total de compromissos")));
}

// Both exports come from the same open window. The first question is answered No and the second
// Yes, which covers both outcomes of the offer to open the file.
TEST_F(Listagens, TxtEHtmlLevamOCabecalhoEAsLinhas)
{
    // The site is stored before the exports run. It comes back as the last line checked in the txt
    // and as a link in the html.
    cfg::gravar(
        QStringLiteral("Configurações\\relatorio"), QStringLiteral("site"), QStringLiteral("https://q.example"));
    frmretcompromisso *j = item("mnucompgeral");

    const QString txt = pasta() + QStringLiteral("/compromissos.txt");
    respondedor.arquivos.push_back(txt);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicarBarra(j->tbrbarra, "txt");
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar lista de compromissos em txt"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos de Texto(*.txt)|*.txt"));
    EXPECT_EQ(textosCaixas(),
        QStringList {
            QStringLiteral("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?") });
    // The file uses CRLF. Splitting on both characters leaves no stray carriage return in the
    // lines compared below.
    const QStringList t = lerArquivo(txt).split(QStringLiteral("\r\n"));
    ASSERT_GT(t.size(), 20);
    // The window's heading is one text with a line break in it, and it takes two lines of the
    // file. The head is therefore five lines long, the column titles stand at index 5 and the
    // first row at index 7.
    EXPECT_EQ(t.mid(0, 5),
        (QStringList { QStringLiteral("LISTA DE COMPROMISSO"), QString(),
            QStringLiteral("Mostrando todos os compromissos "), QStringLiteral("Total de compromissos: 9"),
            QString() }));
    EXPECT_TRUE(t.at(5).startsWith(QStringLiteral("Data"))) << t.at(5).toStdString();
    EXPECT_TRUE(t.at(5).contains(QStringLiteral("Título do compromisso")));
    EXPECT_TRUE(t.at(7).startsWith(QStringLiteral("14/12/2026"))) << t.at(7).toStdString();
    EXPECT_TRUE(t.at(7).contains(QStringLiteral("Dentista")));
    EXPECT_TRUE(t.at(7).contains(QStringLiteral("0 dias")));
    // The closing line is searched for by its text, since its index depends on the number of rows.
    // The time can be given to the second because the fixture's clock is fixed.
    const qsizetype gerado = t.indexOf(QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00"));
    ASSERT_GT(gerado, 0);
    EXPECT_EQ(t.mid(gerado + 1, 5),
        (QStringList { QString(), QStringLiteral("Quillon"), QString(),
            QStringLiteral("Quillon o seu gerenciador financeiro!"), QStringLiteral("https://q.example") }));
    EXPECT_TRUE(shell.abertos.empty()) << "answered No";

    const QString html = pasta() + QStringLiteral("/compromissos.html");
    respondedor.arquivos.push_back(html);
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    clicarBarra(j->tbrbarra, "html");
    EXPECT_EQ(respondedor.pedidos.back().titulo, QStringLiteral("Salvar lista de compromissos em html"));
    const QString h = lerArquivo(html);
    EXPECT_TRUE(h.startsWith(QStringLiteral("<html>\r\n<head>\r\n<meta charset='utf-8'>\r\n"
                                            "<title>LISTA DE COMPROMISSO</title>")))
        << h.left(120).toStdString();
    // The line break of the heading becomes <br> here, where the txt has a new line.
    EXPECT_TRUE(h.contains(QStringLiteral("Mostrando todos os compromissos <br>Total de compromissos: 9")));
    EXPECT_TRUE(h.contains(QStringLiteral("Reunião &lt;b&gt;&amp;"))) << "stored text is escaped";
    EXPECT_FALSE(h.contains(QStringLiteral("<b>&")));
    EXPECT_TRUE(h.contains(QStringLiteral("<p><a href='https://q.example'>https://q.example</a></p>")));
    // The txt was answered with No, so the single file opened is the html.
    ASSERT_EQ(shell.abertos.size(), 1u);
    EXPECT_EQ(shell.abertos[0].toLocalFile(), html);
}

TEST_F(Listagens, ImpressaoLinhaALinhaComRotulos)
{
    frmretcompromisso *j = item("mnucompdia");
    clicarBarra(j->tbrbarra, "imprimir");
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    // Blank lines and margins are layout. They are dropped so that the indexes below count only
    // printed lines.
    const QStringList linhas = textoPdf(sistema::saidaPdf(), true).split(u'\n');
    QStringList texto;
    for (const QString &l : linhas)
        if (!l.trimmed().isEmpty())
            texto << l.trimmed();
    // Three heading lines, a rule, two appointments of five lines, a second rule and the closing
    // line make 16.
    ASSERT_GE(texto.size(), 16) << texto.join(u'\n').toStdString();
    EXPECT_EQ(texto.mid(0, 3),
        (QStringList { QStringLiteral("LISTA DE COMPROMISSO"),
            QStringLiteral("Mostrando todos os compromissos de hoje - segunda-feira, 14 de dezembro de 2026"),
            QStringLiteral("Total de compromissos: 2") }));
    EXPECT_TRUE(texto.at(3).startsWith(QStringLiteral("-----"))) << texto.at(3).toStdString();
    EXPECT_EQ(texto.mid(4, 10),
        (QStringList { QStringLiteral("Data: 14/12/2026"), QStringLiteral("Hora: 09:00"),
            QStringLiteral("Título do compromisso: Dentista"), QStringLiteral("Local do compromisso: Centro"),
            QStringLiteral("Estatus: 0 dias"), QStringLiteral("Data: 14/12/2026"), QStringLiteral("Hora: 15:30"),
            QStringLiteral("Título do compromisso: Reunião <b>&"), QStringLiteral("Local do compromisso: Sala 2"),
            QStringLiteral("Estatus: 0 dias") }));
    EXPECT_TRUE(texto.at(14).startsWith(QStringLiteral("-----")));
    EXPECT_EQ(texto.at(15), QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00"));
    EXPECT_EQ(j->lstcompromisso->linhasSelecionadas(), QList<int> { 1 }) << "the last row stays selected";
}

// Without a printer the print asks for a file and becomes a PDF there. The test goes through a
// path that can be written and one that cannot.
TEST_F(Listagens, ImpressaoSemImpressoraVaiParaOArquivoEscolhido)
{
    frmretcompromisso *j = item("mnucompdia");
    sistema::simularSemImpressora(true);
    const QString destino = QDir(pasta()).filePath(QStringLiteral("dia.pdf"));
    respondedor.arquivos.push_back(destino);
    clicarBarra(j->tbrbarra, "imprimir");
    EXPECT_TRUE(respondedor.caixas.empty()) << textosCaixas().join(u'\n').toStdString();
    // value(0) gives an empty text when the PDF has no pages, so the check fails without reading
    // past the end of the list.
    EXPECT_TRUE(paginasDoPdf(destino).value(0).startsWith(QStringLiteral("LISTA DE COMPROMISSO")));

    // A file that cannot be written is a print that failed.
    respondedor.arquivos.push_back(QDir(pasta()).filePath(QStringLiteral("nao/existe/dia.pdf")));
    clicarBarra(j->tbrbarra, "imprimir");
    // The simulation is switched off before the checks, so that it does not reach the tests that
    // follow.
    sistema::simularSemImpressora(false);
    // The first print showed no box, so this single message belongs to the second, whose folder
    // does not exist.
    EXPECT_EQ(textosCaixas(),
        QStringList { QStringLiteral("Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e "
                                     "conectada ao computador!") });
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
}

} // namespace
