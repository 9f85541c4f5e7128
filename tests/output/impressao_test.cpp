// The printed list pages: page headers with their numbers, rules and tab columns, the footer,
// the end-of-page test, the fonts, and what happens where no printer is installed. Each job goes
// to a PDF that pdftotext reads back.
#include "apoio.h"

#include "output/impressao.h"
#include "platform/settings.h"

#include <QFontDatabase>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

using namespace plataforma;
using namespace saida;
using namespace teste;

namespace {

// A4 with 10 mm margins: the printable area is 538.58 x 785.20 points from (28.35, 28.35).
constexpr double Margem = 28.3465;
// 190 mm in points: 210 mm of paper less two 10 mm margins, and 190 / 25.4 x 72 = 538.583.
constexpr double LarguraUtil = 538.583;
// 297 mm less two 10 mm margins is 277 mm, and 277 / 25.4 x 72 = 785.197.
constexpr double AlturaUtil = 785.197;

// A test here starts a job with comecar(), draws through the ImpressaoLista, ends it with
// terminar() and then reads the PDF back: positions in points from the page's top left corner, y
// growing downwards.
class Impressao : public Ambiente
{
protected:
    // With no title function set, the page number line reads "QUILLON - PÁGINA: 1"; the tests that
    // expect that text depend on this reset.
    void SetUp() override
    {
        Ambiente::SetUp();
        definirTituloJanelaPrincipal({});
    }
    // Both settings live outside the fixture, so a test that changed them would otherwise pass
    // them on to the next one.
    void TearDown() override
    {
        sistema::simularSemImpressora(false);
        definirTituloJanelaPrincipal({});
        Ambiente::TearDown();
    }

    // Starts a job as a printing window does: A4, the callers' font, page count at 0.
    bool comecar(ImpressaoLista &j, const QString &titulo = QStringLiteral("RELATÓRIO DE CONTAS A PAGAR"),
        const QString &subtitulo = QStringLiteral("Período de 30 dias."))
    {
        // The page is laid out before iniciar(), so the first page already has the size and
        // margins the constants above stand for. Without a device this step is skipped and
        // iniciar() decides alone.
        if (QPrinter *p = j.Printer().dispositivo()) {
            p->setPageSize(QPageSize(QPageSize::A4));
            p->setPageOrientation(QPageLayout::Portrait);
            p->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        }
        // On failure the font, page count and titles stay unset; the tests of a refused start go
        // on from that state.
        if (!j.iniciar())
            return false;
        j.Printer().FontName(QStringLiteral("Arial"));
        // A page header raises the count before printing it, so starting from 0 the first page
        // shows 1.
        j.NumeroPagina = 0;
        j.SubtituloImpressao = subtitulo;
        j.TituloImpressao = titulo;
        return true;
    }
    QString pdf() const { return sistema::saidaPdf(); }
};

// Where the system has no printer, a PDF file printer stands in: the job goes to the file the user
// names in the save dialog (".pdf" added to a name without it).
TEST_F(Impressao, SemImpressoraInstaladaVaiParaOArquivoEscolhido)
{
    sistema::simularSemImpressora(true);
    // The name has no extension on purpose: the file is looked for below under this name with
    // ".pdf" added.
    const QString destino = QDir(pasta()).filePath(QStringLiteral("contas"));
    respondedor.arquivos.push_back(destino);
    ImpressaoLista j;
    ASSERT_TRUE(comecar(j));
    j.ImprimirCabecalhoDespesas();
    j.Printer().Print(QStringLiteral("14/12/2026 Aluguel"));
    ASSERT_TRUE(j.terminar());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_TRUE(respondedor.pedidos[0].salvar);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar impressão em PDF"));
    // value(0) gives an empty string when there are no pages, so the checks below fail with a
    // message instead of reading outside the list.
    const QString p = paginasDoPdf(destino + QStringLiteral(".pdf")).value(0);
    EXPECT_TRUE(p.contains(QStringLiteral("RELATÓRIO DE CONTAS A PAGAR"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("14/12/2026 Aluguel")));
    // The usual output path must stay unused: the job went to the chosen file and not to both.
    EXPECT_FALSE(QFile::exists(pdf()));
}

// The save dialog cancelled: nothing printed and nothing to tell; a window that goes on regardless
// crashes on nothing.
TEST_F(Impressao, SemImpressoraInstaladaEArquivoCanceladoNadaImprime)
{
    // No file name is queued in the respondedor this time, and the request for one then counts as
    // cancelled.
    sistema::simularSemImpressora(true);
    ImpressaoLista j;
    EXPECT_FALSE(comecar(j));
    EXPECT_TRUE(j.Printer().cancelada());
    EXPECT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
    j.ImprimirCabecalhoDespesas();
    j.ImprimirRodape();
    j.VerificarQuebraPagina();
    // A job that did not start also reports false at its end, and the check below makes sure that
    // none of the calls since the cancelled dialog opened a message box.
    EXPECT_FALSE(j.terminar());
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
}

// Unlike a cancelled dialog, a start that fails is told to the user, in one error box. The output
// path lies in a folder that does not exist, so the file cannot be created.
TEST_F(Impressao, ImpressoraQueNaoComecaAvisa)
{
    sistema::definirSaidaPdf(QDir(pasta()).filePath(QStringLiteral("nao/existe/lista.pdf")));
    ImpressaoLista j;
    EXPECT_FALSE(comecar(j));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro ao tentar imprimir")));
}

// The number comes from printing a header, not from NewPage(): two headers leave NumeroPagina at 2
// and print 1 and 2. The second page is nearly empty, so the footer stays on it and there is no
// third page.
TEST_F(Impressao, CadaCabecalhoNumeraSuaPagina)
{
    ImpressaoLista j;
    ASSERT_TRUE(comecar(j));
    j.ImprimirCabecalhoDespesas();
    j.Printer().Print(QStringLiteral("14/12/2026 Aluguel"));
    j.Printer().NewPage();
    j.ImprimirCabecalhoDespesas();
    j.Printer().Print(QStringLiteral("15/12/2026 Energia"));
    j.VerificarQuebraPagina();
    j.ImprimirRodape();
    ASSERT_TRUE(j.terminar());
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(j.NumeroPagina, 2);

    const QStringList p = paginasDoPdf(pdf());
    ASSERT_EQ(p.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(p[i].contains(QStringLiteral("QUILLON - PÁGINA: %1").arg(i + 1))) << p[i].toStdString();
        EXPECT_TRUE(p[i].contains(QStringLiteral("RELATÓRIO DE CONTAS A PAGAR Período de 30 dias.")));
        EXPECT_TRUE(p[i].contains(QStringLiteral("DATA CENTRO CUSTO DOC. FORNECEDOR")));
    }
    EXPECT_TRUE(p[0].contains(QStringLiteral("14/12/2026 Aluguel")));
    // The row, the time line and the closing phrase are matched as one run of text, which proves
    // that nothing stands between them. The clock the footer reads must stand at this exact date
    // and time.
    EXPECT_TRUE(p[1].contains(QStringLiteral("15/12/2026 Energia Gerado segunda-feira, 14 de dezembro de 2026 às "
                                             "10:30:00 Quillon o seu gerenciador financeiro!")))
        << p[1].toStdString();
}

// Checks where the page number stands and how long the two rules are, from the boxes of the words
// in the PDF.
TEST_F(Impressao, NumeroDaPaginaAoPeERegrasDeLetrasInteiras)
{
    ImpressaoLista j;
    ASSERT_TRUE(comecar(j));
    j.ImprimirCabecalhoDespesas();
    ASSERT_TRUE(j.terminar());

    const auto ps = palavrasDoPdf(pdf());
    const PalavraPdf *pagina = palavraNoPdf(ps, QStringLiteral("PÁGINA:"));
    ASSERT_NE(pagina, nullptr);
    // Its top stands 400 twips (20 points) above the end of the printable height.
    EXPECT_NEAR(pagina->y0, Margem + AlturaUtil - 20, 1.5);

    for (const QString letra : { QStringLiteral("_"), QStringLiteral("-") }) {
        const PalavraPdf *regua = nullptr;
        // A rule is read back as one long word of a single repeated letter. The minimum of 20
        // letters keeps out the lone "-" before the page number.
        for (const PalavraPdf &p : ps)
            if (p.texto.size() > 20 && p.texto == QString(p.texto.size(), letra.at(0)))
                regua = &p;
        ASSERT_NE(regua, nullptr) << letra.toStdString();
        const double umaLetra = (regua->x1 - regua->x0) / regua->texto.size();
        EXPECT_NEAR(regua->x0, Margem, 0.5);
        // This check and the next pin the number of letters from both sides. With a letter 5
        // points wide, 538.583 / 5 = 107.7, so 107 letters (535 points) pass, while 108 (540
        // points) would run past the edge.
        EXPECT_LE(regua->x1, Margem + LarguraUtil + 0.05) << "the last letter fits whole";
        EXPECT_GT(regua->x1 + umaLetra, Margem + LarguraUtil) << "one more would not fit";
    }
}

// The width of a letter is not known beforehand: it is worked out from the distance between the
// first two column titles and then used to check the other two.
TEST_F(Impressao, TitulosDasColunasNasColunasDeTabulacao)
{
    ImpressaoLista j;
    ASSERT_TRUE(comecar(j));
    j.ImprimirCabecalhoReceitas();
    ASSERT_TRUE(j.terminar());

    const auto ps = palavrasDoPdf(pdf());
    const PalavraPdf *data = palavraNoPdf(ps, QStringLiteral("DATA"));
    const PalavraPdf *centro = palavraNoPdf(ps, QStringLiteral("CENTRO"));
    const PalavraPdf *doc = palavraNoPdf(ps, QStringLiteral("DOC."));
    const PalavraPdf *cliente = palavraNoPdf(ps, QStringLiteral("CLIENTE"));
    ASSERT_TRUE(data && centro && doc && cliente);
    EXPECT_NEAR(data->x0, Margem, 0.5) << "column 0 is the left edge";
    // Column n starts n - 1 average letter widths from the edge: 13, 73 and 89 widths.
    const double letra = (centro->x0 - data->x0) / 13;
    // The tolerance is a tenth of a letter width, not of a point, since the distance is divided by
    // letra first.
    EXPECT_NEAR((doc->x0 - data->x0) / letra, 73, 0.1);
    EXPECT_NEAR((cliente->x0 - data->x0) / letra, 89, 0.1);
    EXPECT_NEAR(data->y0, centro->y0, 0.5);
    EXPECT_NEAR(cliente->y0, data->y0, 0.5);
    // This word tells the receipts header from the expenses one, which has "CENTRO CUSTO" in that
    // column.
    EXPECT_NE(palavraNoPdf(ps, QStringLiteral("LUCRO")), nullptr);

    // The subtitle at column 10 in 13 points starts where column 14 does in 9 points (9 x 13 = 13 x 9);
    // the title, at column 20 in bold 14 points, further right.
    const PalavraPdf *titulo = palavraNoPdf(ps, QStringLiteral("RELATÓRIO"));
    const PalavraPdf *subtitulo = palavraNoPdf(ps, QStringLiteral("Período"));
    ASSERT_TRUE(titulo && subtitulo);
    EXPECT_NEAR(subtitulo->x0, centro->x0, 0.5);
    EXPECT_GT(titulo->x0, subtitulo->x0 * 2);
    // From here the order down the page is checked: title, subtitle, column titles. One point of
    // overlap between the boxes is allowed.
    EXPECT_LT(titulo->y1, subtitulo->y0 + 1);
    EXPECT_LT(subtitulo->y1, data->y0 + 1);
}

// A period subtitle or title longer than the line goes on under itself, at its own column, and
// no word runs past the right edge; the column titles come after it.
TEST_F(Impressao, TituloESubtituloLongosQuebramDentroDaPagina)
{
    ImpressaoLista j;
    // "ÚLTIMO" and "fim" close the two texts, so finding them shows where the last line of each
    // one landed and that nothing was cut off.
    ASSERT_TRUE(comecar(j,
        QStringLiteral("RELATÓRIO DE CONTAS A PAGAR POR CENTRO DE CUSTO, FORNECEDOR E FORMA DE PAGAMENTO ÚLTIMO"),
        QStringLiteral("Dados cadastrados no período de: quinta-feira, 1 de janeiro de 2026 até quinta-feira, "
                       "31 de dezembro de 2026 fim")));
    j.ImprimirCabecalhoDespesas();
    ASSERT_TRUE(j.terminar());

    const auto ps = palavrasDoPdf(pdf());
    for (const PalavraPdf &p : ps)
        EXPECT_LE(p.x1, Margem + LarguraUtil + 0.05) << p.texto.toStdString();
    const PalavraPdf *titulo = palavraNoPdf(ps, QStringLiteral("RELATÓRIO"));
    const PalavraPdf *ultimo = palavraNoPdf(ps, QStringLiteral("ÚLTIMO"));
    const PalavraPdf *subtitulo = palavraNoPdf(ps, QStringLiteral("Dados"));
    const PalavraPdf *fim = palavraNoPdf(ps, QStringLiteral("fim"));
    const PalavraPdf *data = palavraNoPdf(ps, QStringLiteral("DATA"));
    ASSERT_TRUE(titulo && ultimo && subtitulo && fim && data);
    // The closing word need not be the first on its line, so the start of the line is the smallest
    // x0 among the words of the same page whose tops lie within a point of it.
    const auto inicioDaLinha = [&](const PalavraPdf &na) {
        double x = na.x0;
        for (const PalavraPdf &p : ps)
            if (p.pagina == na.pagina && std::abs(p.y0 - na.y0) < 1)
                x = std::min(x, p.x0);
        return x;
    };
    EXPECT_GT(ultimo->y0, titulo->y1 - 1);
    EXPECT_NEAR(inicioDaLinha(*ultimo), titulo->x0, 0.5) << "the title's second line starts under its first";
    EXPECT_GT(subtitulo->y0, ultimo->y1 - 1);
    EXPECT_GT(fim->y0, subtitulo->y1 - 1);
    EXPECT_NEAR(inicioDaLinha(*fim), subtitulo->x0, 0.5) << "the subtitle's second line starts under its first";
    EXPECT_GT(data->y0, fim->y1 - 1);
}

// An entry's line of cells at tab columns: a long centre, payment method or name goes on over
// more lines inside its own column (never over the next cell, never past the right edge), and the
// next line starts under the tallest cell; a long line ended alone wraps the same way.
TEST_F(Impressao, CelulasLongasQuebramDentroDaSuaColuna)
{
    // Each word carries its cell's prefix and a number, so a word found in the PDF can be traced
    // to its column and a lost one is noticed.
    const QString centro = QStringLiteral(
        "Cen01 Cen02 Cen03 Cen04 Cen05 Cen06 Cen07 Cen08 Cen09 Cen10 Cen11 Cen12 Cen13 Cen14 Cen15 Cen16");
    const QString forma = QStringLiteral("Pag01 Pag02 Pag03 Pag04 Pag05 Pag06 Pag07 Pag08 Pag09 Pag10");
    QStringList partes;
    // Padding to two digits gives Nom01 to Nom33, all of the same length.
    for (int i = 1; i <= 33; ++i)
        partes << QStringLiteral("Nom%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString nome = partes.join(u' ');
    ImpressaoLista j;
    ASSERT_TRUE(comecar(j));
    j.ImprimirCabecalhoDespesas();
    Impressora &p = j.Printer();
    // Tab columns are measured in letter widths of the current font, so the size is set before the
    // line is measured and must not change until it is printed.
    p.FontSize(11);
    // The number is the tab column where a cell starts; its room ends where the next cell starts,
    // or at the right edge for the last. The centre thus has columns 13 to 68, and the name has
    // from 83 on.
    const std::vector<Impressora::Celula> linha { { 0, QStringLiteral("14/12/2026") }, { 13, centro }, { 68, forma },
        { 83, nome } };
    // Read before AlturaColunas(), so the check after printing would also fail if measuring moved
    // the position down.
    const double antes = p.CurrentY;
    const double altura = p.AlturaColunas(linha);
    p.PrintColunas(linha);
    EXPECT_DOUBLE_EQ(p.CurrentY, antes + altura);
    // Back at the left edge, ready for the next line.
    EXPECT_DOUBLE_EQ(p.CurrentX, 0);
    p.PrintColunas({ { 0, QStringLiteral("Valor: R$ 1.234.567,89") }, { 30, QStringLiteral("Documento: NF 1") } });
    // The same names go out again as plain text, which is why they are expected twice below.
    p.Print(QStringLiteral("Informações: ") + nome);
    ASSERT_TRUE(j.terminar());

    const auto ps = palavrasDoPdf(pdf());
    const PalavraPdf *data = palavraNoPdf(ps, QStringLiteral("14/12/2026"));
    const PalavraPdf *c1 = palavraNoPdf(ps, QStringLiteral("Cen01"));
    const PalavraPdf *f1 = palavraNoPdf(ps, QStringLiteral("Pag01"));
    const PalavraPdf *n1 = palavraNoPdf(ps, QStringLiteral("Nom01"));
    const PalavraPdf *valor = palavraNoPdf(ps, QStringLiteral("1.234.567,89"));
    ASSERT_TRUE(data && c1 && f1 && n1 && valor) << textoPdf(pdf()).toStdString();
    for (const PalavraPdf &w : ps) {
        EXPECT_LE(w.x1, Margem + LarguraUtil + 0.05) << w.texto.toStdString() << ": inside the right edge";
        // The first word of a cell marks its left edge, and the first word of the next cell marks
        // the limit on the right.
        if (w.texto.startsWith(QStringLiteral("Cen"))) {
            EXPECT_GE(w.x0, c1->x0 - 0.5) << w.texto.toStdString();
            EXPECT_LT(w.x1, f1->x0) << w.texto.toStdString() << " stays left of the payment method";
        }
        if (w.texto.startsWith(QStringLiteral("Pag"))) {
            EXPECT_GE(w.x0, f1->x0 - 0.5) << w.texto.toStdString();
            EXPECT_LT(w.x1, n1->x0) << w.texto.toStdString() << " stays left of the name";
        }
        // The names printed again in the line of information start further left; they stand below
        // the amount, so comparing with its top leaves them out. This needs everything to fit on
        // one page.
        if (w.texto.startsWith(QStringLiteral("Nom")) && w.y0 < valor->y0)
            EXPECT_GE(w.x0, n1->x0 - 0.5) << w.texto.toStdString();
    }
    // Every word once in the entry's cells and once more in the line of information.
    for (const QString &palavra : (centro + u' ' + forma).split(u' '))
        EXPECT_NE(palavraNoPdf(ps, palavra), nullptr) << palavra.toStdString();
    for (const QString &palavra : partes) {
        int vezes = 0;
        for (const PalavraPdf &w : ps)
            vezes += w.texto == palavra;
        EXPECT_EQ(vezes, 2) << palavra.toStdString();
    }
    // Nom33 is printed twice; the higher of the two is the end of the name's cell.
    const PalavraPdf *ultimo = nullptr;
    for (const PalavraPdf &w : ps)
        if (w.texto == QStringLiteral("Nom33") && (!ultimo || w.y0 < ultimo->y0))
            ultimo = &w;
    ASSERT_NE(ultimo, nullptr);
    EXPECT_GT(ultimo->y0, n1->y0 + 5) << "the name wrapped";
    EXPECT_GT(valor->y0, ultimo->y1 - 1) << "the next line starts under the tallest cell";
}

// The first column's title is given by the caller and printed in capitals, accented letters
// included: "ação" becomes "AÇÃO". The main window's title is treated the same way in the page
// number line.
TEST_F(Impressao, CabecalhoIntegradoComATituloDaPrimeiraColunaEmMaiusculas)
{
    definirTituloJanelaPrincipal([] { return QStringLiteral("Quillon - Matriz"); });
    ImpressaoLista j;
    ASSERT_TRUE(comecar(j, QStringLiteral("RELATÓRIO INTEGRADO"), QString()));
    j.ImprimirCabecalhoIntegrado(QStringLiteral("Vencimento ação"));
    ASSERT_TRUE(j.terminar());
    const QStringList p = paginasDoPdf(pdf());
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QStringLiteral("VENCIMENTO AÇÃO CENTRO DE CUSTO/LUCRO DOC. FORNECEDOR/CLIENTE")))
        << p[0].toStdString();
    EXPECT_TRUE(p[0].contains(QStringLiteral("QUILLON - MATRIZ - PÁGINA: 1")));
}

// With the next test this fixes where the footer moves to a new page: 2500 twips (125 points) left
// is too little, 2600 (130 points) is enough. A change to the footer's height has to keep both
// true.
TEST_F(Impressao, RodapePertoDoFimVaiSozinhoParaPaginaNova)
{
    ImpressaoLista j;
    ASSERT_TRUE(comecar(j));
    j.ImprimirCabecalhoDespesas();
    j.Printer().CurrentY = j.Printer().ScaleHeight() - 2500; // the last row ended here
    j.VerificarQuebraPagina();
    j.ImprimirRodape();
    ASSERT_TRUE(j.terminar());
    const QStringList p = paginasDoPdf(pdf());
    ASSERT_EQ(p.size(), 2);
    EXPECT_FALSE(p[0].contains(QStringLiteral("Gerado")));
    // The whole page is compared, not a part of it, so a header or page number printed there would
    // fail the test.
    EXPECT_EQ(p[1],
        QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00 Quillon o seu "
                       "gerenciador financeiro!"))
        << "no header, no page number";
}

// The other side of the limit. It also checks which settings reach the paper: the site is printed
// after the closing phrase, the name is not.
TEST_F(Impressao, RodapeMaisAcimaFicaNaMesmaPagina)
{
    cfg::gravar(SecaoRelatorio, QStringLiteral("site"), QStringLiteral("https://quillon.exemplo"));
    cfg::gravar(SecaoRelatorio, QStringLiteral("nome"), QStringLiteral("Não aparece"));
    ImpressaoLista j;
    ASSERT_TRUE(comecar(j));
    j.ImprimirCabecalhoDespesas();
    j.Printer().CurrentY = j.Printer().ScaleHeight() - 2600;
    j.VerificarQuebraPagina();
    j.ImprimirRodape();
    ASSERT_TRUE(j.terminar());
    const QStringList p = paginasDoPdf(pdf());
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00 Quillon o seu "
                                             "gerenciador financeiro! https://quillon.exemplo")))
        << p[0].toStdString();
    EXPECT_FALSE(p[0].contains(QStringLiteral("Não aparece"))) << "the printed footer has no name line";
}

// The replacement is checked twice: by name among the installed families, for an unknown font name
// too, and then in the PDF itself, through the list of fonts pdffonts gives.
TEST_F(Impressao, ArialViraUmaFamiliaSemSerifaInstalada)
{
    const QStringList instaladas = QFontDatabase::families();
    for (const QString nome :
        { QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"), QStringLiteral("Fonte Inexistente") })
        EXPECT_TRUE(instaladas.contains(familiaFonte(nome)))
            << nome.toStdString() << " -> " << familiaFonte(nome).toStdString();

    ImpressaoLista j;
    ASSERT_TRUE(comecar(j));
    j.ImprimirCabecalhoDespesas();
    ASSERT_TRUE(j.terminar());
    QProcess fontes;
    fontes.start(QStringLiteral("pdffonts"), { pdf() });
    // This is also false when pdffonts could not be started, so without that program the test
    // stops here.
    ASSERT_TRUE(fontes.waitForFinished(20000));
    const QString lista = QString::fromUtf8(fontes.readAllStandardOutput());
    // A copy, because remove() below changes it in place. Font names inside a PDF have no blanks
    // and may carry a prefix, hence the search for the family without its blanks anywhere in the
    // list.
    QString familia = familiaFonte(QStringLiteral("Arial"));
    EXPECT_TRUE(lista.contains(familia.remove(u' '))) << lista.toStdString();
}

} // namespace
