// The banded report engine: its composition loop and events, pages and the page line, preview
// and printer choice, and the "Impressão" error box. Each run goes to a PDF read back with
// pdftotext.
#include "apoio.h"

#include "output/relatorio.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <functional>

using namespace plataforma;
using namespace saida;
using namespace teste;

namespace {

// Fixture the report tests share: montar builds a known layout whose event handlers feed it
// numbered records and note what the engine calls, and each test then runs Executar and compares
// the return value, the recorded dialogs and the words read back from the PDF. The page geometry
// is fixed, so page breaks and word positions can be worked out by hand. The record counter
// belongs to the fixture and not to the report, so reports set up in the same test advance the
// same counter.
class Relatorio : public Ambiente
{
protected:
    void TearDown() override
    {
        // The simulated printer state and the two hooks are set through the sistema namespace and
        // not on a report, so they are put back here. The hooks installed by tests capture locals
        // by reference, and those locals are gone once the test body has ended.
        sistema::simularSemImpressora(false);
        sistema::instalarVisualizacao({});
        sistema::instalarEscolhaImpressora({});
        Ambiente::TearDown();
    }
    QString pdf() const { return sistema::saidaPdf(); }

    // A4 portrait, 1 cm above and below; a 600-twip page header and page footer and a detail of
    // one inch: ten records to a page.
    void montar(RelatorioBandas &r, qint64 registros)
    {
        // The usable height is 16838 - 2 × 567 = 15704 twips. Less 600 for the header and 600 for
        // the footer, 14504 remain for details: ten of 1440 take 14400 and leave 104, too little
        // for another record or for the 600-twip summary. Changing a margin or a height moves
        // every page break the tests expect.
        r.MargemSuperior = 1;
        r.MargemInferior = 1;
        r.MargemEsquerda = 1;
        r.MargemDireita = 1;
        r.NumeroRegistros = registros;
        CampoRelatorio c;
        c.tipo = TipoCampo::Rotulo;
        c.caption = QStringLiteral("CABECALHO DO RELATORIO");
        c.width = 5000;
        r.adicionarSecao(TipoSecao::CabecalhoPagina, QStringLiteral("Cab"), 9000, 600).adicionar(c);
        CampoRelatorio d;
        d.campo = QStringLiteral("nome");
        d.width = 5000;
        r.adicionarSecao(TipoSecao::Detalhe, QStringLiteral("Det"), 9000, 1440).adicionar(d);
        // The copy keeps the label type and the width of the header field, so only the caption has
        // to change.
        CampoRelatorio s = c;
        s.caption = QStringLiteral("RESUMO FINAL");
        // The summary is added before the page footer, yet the footer prints at the foot of the
        // page: the section type decides the place, not the order of these calls.
        r.adicionarSecao(TipoSecao::RodapeRelatorio, QStringLiteral("Resumo"), 9000, 600).adicionar(s);
        CampoRelatorio p;
        p.formula = true;
        // The first page must already show the final count ("1 de 3"), so [Paginas] can only be
        // filled in once the whole report has been composed.
        p.campo = QStringLiteral("=Página atual: [Pagina] de [Paginas]");
        p.width = 5000;
        r.adicionarSecao(TipoSecao::RodapePagina, QStringLiteral("Rod"), 9000, 600).adicionar(p);
        // The handlers capture the fixture, which outlives the reports declared in the test
        // bodies. A test that needs another behaviour assigns its own handler after calling
        // montar, which replaces the one set here.
        r.aoValorCampo = [this](const QString &campo, QVariant &valor) {
            campos << campo;
            // The printed text carries the counter, so a missed or doubled next-record event shows
            // up in the PDF as a wrong number.
            valor = QStringLiteral("Registro %1").arg(registro);
        };
        r.aoProximoRegistro = [this] { ++registro; };
        r.aoPaginar = [this](int p) { eventosPagina.push_back(p); };
    }

    // Number of the record being printed, starting at 1. Executar does not put it back, so a test
    // that runs twice and reads the text resets it in between.
    int registro = 1;
    QStringList campos;
    // Arguments of the page event in the order received; they count from 0, so three pages give 0,
    // 1, 2.
    std::vector<int> eventosPagina;
};

// 25 records at ten to a page give pages of 10, 10 and 5, and the third has room left for the
// summary.
TEST_F(Relatorio, TresPaginasComSecoesEmOrdemENumeroDePaginas)
{
    RelatorioBandas r;
    montar(r, 25);
    int previas = 0;
    // Stands in for the preview window: it draws the composed pages straight onto the printer it
    // is given, so the run ends without a user.
    sistema::instalarVisualizacao([&](QPrinter &p, const sistema::Desenho &d) {
        ++previas;
        d(&p);
    });
    ASSERT_TRUE(r.Executar());
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(previas, 1) << "the preview is on unless the layout turns it off";
    EXPECT_EQ(r.Paginas(), 3);
    EXPECT_EQ(eventosPagina, (std::vector<int> { 0, 1, 2 }));
    // The page line is a formula field printed on three pages, yet the count stays at 25: formulas
    // do not raise the value event, and drawing the pages does not raise it again.
    EXPECT_EQ(campos.size(), 25);
    EXPECT_EQ(registro, 26) << "one next-record event per record";

    const QStringList p = paginasDoPdf(pdf());
    ASSERT_EQ(p.size(), 3);
    const auto ps = palavrasDoPdf(pdf());
    const int primeiro[] = { 1, 11, 21 };
    const int ultimo[] = { 10, 20, 25 };
    for (int n = 1; n <= 3; ++n) {
        const QString &texto = p[n - 1];
        // The space after the number matters: without it "Registro 1" would also match "Registro
        // 10".
        EXPECT_TRUE(texto.startsWith(QStringLiteral("CABECALHO DO RELATORIO Registro %1 ").arg(primeiro[n - 1])))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Registro %1 ").arg(ultimo[n - 1])));
        EXPECT_FALSE(texto.contains(QStringLiteral("Registro %1 ").arg(ultimo[n - 1] + 1)));
        EXPECT_TRUE(texto.endsWith(QStringLiteral("Página atual: %1 de 3").arg(n))) << texto.toStdString();
        // The page line stands at the foot: 1 cm + 15704 - 600 twips = 783.55 points down.
        const PalavraPdf *linha = palavraNoPdf(ps, QStringLiteral("Página"), n);
        ASSERT_NE(linha, nullptr);
        EXPECT_NEAR(linha->y0, 783.55, 1.5);
        const PalavraPdf *cab = palavraNoPdf(ps, QStringLiteral("CABECALHO"), n);
        ASSERT_NE(cab, nullptr);
        // 28.35 points is the 1 cm top margin, where the page header begins.
        EXPECT_NEAR(cab->y0, 28.35, 1.5);
    }
    EXPECT_FALSE(p[0].contains(QStringLiteral("RESUMO")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("Registro 25 RESUMO FINAL Página atual: 3 de 3"))) << p[2].toStdString();
    // The summary follows the last record: 1 cm + 600 + 5 × 1440 twips = 418.35 points down.
    const PalavraPdf *resumo = palavraNoPdf(ps, QStringLiteral("RESUMO"), 3);
    ASSERT_NE(resumo, nullptr);
    EXPECT_NEAR(resumo->y0, 418.35, 1.5);
}

// Header and ten details use 15000 of the 15104 twips above the page footer. The 600-twip summary
// does not fit in the remaining 104, so it opens a second page that has header and footer but no
// record.
TEST_F(Relatorio, ResumoQueNaoCabeVaiParaUmaPaginaNova)
{
    RelatorioBandas r;
    montar(r, 10);
    ASSERT_TRUE(r.Executar());
    const QStringList p = paginasDoPdf(pdf());
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].endsWith(QStringLiteral("Registro 10 Página atual: 1 de 2"))) << p[0].toStdString();
    EXPECT_EQ(p[1], QStringLiteral("CABECALHO DO RELATORIO RESUMO FINAL Página atual: 2 de 2"));
}

// Runs `responder` on the first modal window of type T that shows while `acao` runs.
template <class T> bool aoAbrir(const std::function<void(T *)> &responder, const std::function<void()> &acao)
{
    QTimer espera;
    bool respondido = false;
    // acao blocks inside the modal window's own event loop, so the answer has to come from a timer
    // that keeps ticking in that loop. The responder must lead to the window closing, or acao does
    // not return.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto *j = qobject_cast<T *>(QApplication::activeModalWidget()); j && !respondido) {
            // Set before the responder runs, so a later tick that finds the window still open does
            // not answer it twice.
            respondido = true;
            responder(j);
        }
    });
    espera.start(10);
    acao();
    return respondido;
}

// Where the system has no printer, a PDF file printer stands in: the preview shows the pages and
// its print button writes them to the file the user names in the save dialog.
TEST_F(Relatorio, SemImpressoraInstaladaAVisualizacaoImprimeNoArquivoEscolhido)
{
    sistema::simularSemImpressora(true);
    // The name has no extension on purpose: the file is looked for below under the same name with
    // ".pdf" added.
    const QString destino = QDir(pasta()).filePath(QStringLiteral("relatorio"));
    respondedor.arquivos.push_back(destino);
    RelatorioBandas r;
    montar(r, 3);
    // The slash cannot be part of a file name, so the suggested name must come out as
    // "Contas-pagar.pdf".
    r.titulo = QStringLiteral("Contas/pagar");
    bool ok = false;
    // Stays at -1 if the dialog or its preview widget is not found, which tells that case from a
    // preview with no pages.
    int paginasVistas = -1;
    const bool aberta = aoAbrir<QPrintPreviewDialog>(
        [&](QPrintPreviewDialog *j) {
            auto *previa = j->findChild<QPrintPreviewWidget *>();
            paginasVistas = previa ? previa->pageCount() : -1;
            QAction *imprimir = nullptr;
            // The print action is found by its caption, translated in the dialog's own context so
            // that it matches whatever language is loaded.
            for (QAction *a : j->findChildren<QAction *>())
                if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
                    imprimir = a;
            ASSERT_NE(imprimir, nullptr);
            imprimir->trigger();
        },
        [&] { ok = r.Executar(); });
    ASSERT_TRUE(aberta) << "the preview shows without a printer";
    EXPECT_TRUE(ok);
    EXPECT_EQ(paginasVistas, 1);
    // The streamed text is evaluated only when the expectation fails, that is, when there is a
    // box, so front() is not called on an empty list.
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_TRUE(respondedor.pedidos[0].salvar);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar impressão em PDF"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos PDF(*.pdf)|*.pdf"));
    EXPECT_EQ(QFileInfo(respondedor.pedidos[0].nome).fileName(), QStringLiteral("Contas-pagar.pdf"));
    EXPECT_EQ(paginasDoPdf(destino + QStringLiteral(".pdf")).value(0),
        QStringLiteral("CABECALHO DO RELATORIO Registro 1 Registro 2 Registro 3 RESUMO FINAL Página atual: 1 de 1"));
    EXPECT_FALSE(QFile::exists(pdf())) << "nothing goes to a printer";
}

// The print dialog of a report that asks for the printer is, without one, the save dialog; a
// cancelled choice prints nothing and says nothing; a file that cannot be written is an error.
TEST_F(Relatorio, SemImpressoraInstaladaODialogoDeImpressaoPedeOArquivo)
{
    sistema::simularSemImpressora(true);
    RelatorioBandas r;
    montar(r, 2);
    r.Visualizar = false;
    r.SelecionarImpressora = true;
    // No file has been queued for the save dialog, which counts as the user cancelling it.
    EXPECT_FALSE(r.Executar());
    EXPECT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_TRUE(respondedor.caixas.empty()) << "a cancelled choice is no error";

    const QString destino = QDir(pasta()).filePath(QStringLiteral("escolhido.pdf"));
    respondedor.arquivos.push_back(destino);
    // Back to the first record, since the text expected from this run begins at "Registro 1".
    registro = 1;
    EXPECT_TRUE(r.Executar());
    EXPECT_EQ(paginasDoPdf(destino).value(0),
        QStringLiteral("CABECALHO DO RELATORIO Registro 1 Registro 2 RESUMO FINAL Página atual: 1 de 1"));

    // The folder does not exist, so the file cannot be opened for writing. The single box checked
    // below also shows that the two runs before it raised none.
    respondedor.arquivos.push_back(QDir(pasta()).filePath(QStringLiteral("nao/existe/escolhido.pdf")));
    EXPECT_FALSE(r.Executar());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Erro não previsto:482\r\nErro de impressora"));
}

// Two ways to have nothing to print: a full layout with 0 records, then 4 records with no section
// at all. Each run returns false and hands its code to aoErro, which takes the place of the
// message box.
TEST_F(Relatorio, SemRegistrosOuSemDetalheOErroDoCodigo)
{
    std::vector<qint32> codigos;
    {
        RelatorioBandas r;
        montar(r, 0);
        r.aoErro = [&](qint32 c) { codigos.push_back(c); };
        EXPECT_FALSE(r.Executar());
    }
    {
        RelatorioBandas r;
        r.NumeroRegistros = 4;
        r.aoErro = [&](qint32 c) { codigos.push_back(c); };
        EXPECT_FALSE(r.Executar());
    }
    EXPECT_EQ(codigos, (std::vector<qint32> { -2147220502, -2147220501 }));
    EXPECT_TRUE(respondedor.caixas.empty()) << "the layout's own error event answers";
    EXPECT_FALSE(QFile::exists(pdf()));
}

// Starts a second report from inside the page event of the first, while that one is still
// composing. The inner run must fail with its own code, the outer one must still finish, and a
// later report must be able to start.
TEST_F(Relatorio, UmRelatorioDentroDeOutroEmAndamentoERecusado)
{
    RelatorioBandas r;
    montar(r, 2);
    std::vector<qint32> codigos;
    bool interno = false;
    r.aoPaginar = [&](int) {
        // Only the first page event tries the inner report, so exactly one code is expected
        // however many pages the outer one has.
        if (interno)
            return;
        interno = true;
        RelatorioBandas outro;
        montar(outro, 1);
        outro.aoErro = [&](qint32 c) { codigos.push_back(c); };
        EXPECT_FALSE(outro.Executar());
    };
    EXPECT_TRUE(r.Executar());
    EXPECT_EQ(codigos, (std::vector<qint32> { -2147220497 }));
    // Once the first has ended, the next runs.
    RelatorioBandas depois;
    montar(depois, 1);
    EXPECT_TRUE(depois.Executar());
}

TEST_F(Relatorio, SecoesMaisAltasQueAPaginaNaoImprimem)
{
    RelatorioBandas r;
    montar(r, 2);
    // 16000 twips is more than the 15704 between the margins, so the detail could not fit even on
    // a page of its own. With no aoErro set, the refusal goes to the message box.
    r.secao(TipoSecao::Detalhe)->altura = 16000;
    EXPECT_FALSE(r.Executar());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("A página configurada para o relatório não possuí espaço suficiente para a impressão"));
}

TEST_F(Relatorio, SemVisualizacaoPerguntaAImpressoraEDesisteSemErro)
{
    RelatorioBandas r;
    montar(r, 2);
    r.Visualizar = false;
    r.SelecionarImpressora = true;
    int perguntas = 0;
    // Any call to the preview fails the test, because Visualizar is off.
    sistema::instalarVisualizacao([](QPrinter &, const sistema::Desenho &) { FAIL() << "no preview"; });
    sistema::instalarEscolhaImpressora([&](QPrinter &) {
        ++perguntas;
        return false;
    });
    // Declining the printer makes Executar return false, the same value as an error; only the
    // absence of a box tells them apart.
    EXPECT_FALSE(r.Executar());
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(respondedor.caixas.empty()) << "a cancelled choice is no error";
    EXPECT_FALSE(QFile::exists(pdf()));

    sistema::instalarEscolhaImpressora([&](QPrinter &) {
        ++perguntas;
        return true;
    });
    registro = 1;
    EXPECT_TRUE(r.Executar());
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(paginasDoPdf(pdf()).value(0),
        QStringLiteral("CABECALHO DO RELATORIO Registro 1 Registro 2 RESUMO FINAL Página atual: 1 de 1"));
}

// The output path lies in a folder that does not exist, so printing cannot start; the failure is
// reported as code 482 with the critical icon.
TEST_F(Relatorio, ImpressoraQueFalhaVaiParaACaixaDeErro)
{
    sistema::definirSaidaPdf(QDir(pasta()).filePath(QStringLiteral("nao/existe/relatorio.pdf")));
    RelatorioBandas r;
    montar(r, 2);
    EXPECT_FALSE(r.Executar());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Erro não previsto:482\r\nErro de impressora"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
}

// Four labels at three to a row: E3 starts at 10 + 2 × 60 = 130 mm, and E4 returns to the left
// margin one label height lower, at 20 + 30 = 50 mm.
TEST_F(Relatorio, EtiquetasPorLinhaLadoALado)
{
    RelatorioBandas r;
    // With this scale the margins and the section size are read in millimetres, where the layout
    // of montar uses centimetres for margins and twips for sections.
    r.escala = 1;
    r.TamanhoPapel = 1;
    r.MargemEsquerda = 10;
    r.MargemSuperior = 20;
    r.EtiquetasPorLinha = 3;
    r.NumeroRegistros = 4;
    CampoRelatorio d;
    d.campo = QStringLiteral("nome");
    d.width = 2000;
    r.adicionarSecao(TipoSecao::Detalhe, QStringLiteral("Det"), 60, 30).adicionar(d);
    int n = 1;
    r.aoValorCampo = [&](const QString &, QVariant &v) { v = QStringLiteral("E%1").arg(n); };
    r.aoProximoRegistro = [&] { ++n; };
    ASSERT_TRUE(r.Executar());
    const auto ps = palavrasDoPdf(pdf());
    // Steps of 60 mm across and 30 mm down from the margins (10 mm, 20 mm).
    const struct
    {
        const char *texto;
        double xMm, yMm;
    } esperado[] = { { "E1", 10, 20 }, { "E2", 70, 20 }, { "E3", 130, 20 }, { "E4", 10, 50 } };
    for (const auto &e : esperado) {
        const PalavraPdf *w = palavraNoPdf(ps, QString::fromLatin1(e.texto));
        ASSERT_NE(w, nullptr) << e.texto;
        // The PDF gives positions in points, so they are turned into millimetres before comparing,
        // with 1 mm of tolerance.
        EXPECT_NEAR(w->x0 / PontosPorMm, e.xMm, 1.0) << e.texto;
        EXPECT_NEAR(w->y0 / PontosPorMm, e.yMm, 1.0) << e.texto;
    }
}

// ---- the error box ----------------------------------------------------------------------------

struct CasoErro
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // ASCII letters, digits or underscores.
    const char *nome;
    qint32 codigo;
    const char *texto;
    dlg::Icone icone;
};

// Ambiente is already a test fixture, so only the parameter interface is added; it is needed for
// the respondedor that records the box.
class CaixaErro : public Ambiente, public ::testing::WithParamInterface<CasoErro>
{
};

TEST_P(CaixaErro, TextoEIconePorCodigo)
{
    CaixaErroRelatorio(GetParam().codigo);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(respondedor.caixas[0].icone, GetParam().icone);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Impressão"));
}

// The codes from -2147220503 to -2147220497 each have a text of their own. Every negative code
// here shows the information icon, while 0 and 482 take the "Erro não previsto:" form, with the
// code, a line break and the error's description, under the critical icon.
INSTANTIATE_TEST_SUITE_P(Codigos, CaixaErro,
    ::testing::Values(CasoErro { "SemImpressora", -2147220503,
                          "É necessário existir uma impressora instalada no sistema", dlg::Icone::Informacao },
        CasoErro { "SemRegistros", -2147220502, "Não há registros a imprimir", dlg::Icone::Informacao },
        CasoErro {
            "SemDetalhe", -2147220501, "Não foi definida a seção de detalhe do relatório", dlg::Icone::Informacao },
        CasoErro {
            "Grupos", -2147220500, "A configuração das seções de grupos está incorreta", dlg::Icone::Informacao },
        CasoErro { "SomenteAvanco", -2147220499,
            "Foi definido um cursor do tipo Forward-Only para o recordset do relatório.", dlg::Icone::Informacao },
        CasoErro { "SemEspaco", -2147220498,
            "A página configurada para o relatório não possuí espaço suficiente para a impressão",
            dlg::Icone::Informacao },
        CasoErro { "EmAndamento", -2147220497, "Já existe um relatório em andamento", dlg::Icone::Informacao },
        CasoErro { "OutroNegativoVazio", -2147220496, "", dlg::Icone::Informacao },
        CasoErro { "BaseSemSomaVazio", -2147221504, "", dlg::Icone::Informacao },
        CasoErro { "ZeroNaoPrevisto", 0, "Erro não previsto:0\r\nErro definido pelo aplicativo ou pelo objeto",
            dlg::Icone::Critico },
        CasoErro { "ImpressoraNaoPrevisto", 482, "Erro não previsto:482\r\nErro de impressora", dlg::Icone::Critico }),
    [](const auto &i) { return std::string(i.param.nome); });

// A pending description is added as a third line, after the code and the standard text for it. The
// message is built without showing a box, so no fixture is needed.
TEST(CaixaErroPendente, ODescricaoPendenteVemNaLinhaSeguinte)
{
    const MensagemRelatorio m = mensagemErroRelatorio(7, QStringLiteral("sem memória"));
    EXPECT_EQ(m.texto, QStringLiteral("Erro não previsto:7\r\nMemória insuficiente\r\nsem memória"));
}

// ---- formats ----------------------------------------------------------------------------------

struct CasoFormato
{
    const char *nome;
    // Holds text or a number, since both kinds reach the formatter and must give the same style of
    // result.
    QVariant valor;
    const char *formato;
    const char *esperado;
};

class Formato : public ::testing::TestWithParam<CasoFormato>
{
};

TEST_P(Formato, ValorFormatado)
{
    EXPECT_EQ(formatarValor(GetParam().valor, QString::fromLatin1(GetParam().formato)),
        QString::fromUtf8(GetParam().esperado));
}

// The "#####-###" mask fills from the right: "1234" puts its last three digits after the hyphen
// and gives "1-234". Digits are kept as text, so "01310100" does not lose its leading zero, and a
// hyphen already there is not doubled. With "##,##0.00" the text "1234,5" is read with a decimal
// comma and gives "1.234,50", while 1234567.891 is rounded to "1.234.567,89".
INSTANTIATE_TEST_SUITE_P(Formatos, Formato,
    ::testing::Values(CasoFormato { "CepComZeroNaFrente", QStringLiteral("01310100"), "#####-###", "01310-100" },
        CasoFormato { "CepJaComHifen", QStringLiteral("50030-230"), "#####-###", "50030-230" },
        CasoFormato { "CepCurto", QStringLiteral("1234"), "#####-###", "1-234" },
        CasoFormato { "CepVazio", QString(), "#####-###", "" },
        CasoFormato { "NuloVazio", QVariant(), "#####-###", "" },
        CasoFormato { "TextoSemFormato", QStringLiteral("Rua das Flores, 10"), "", "Rua das Flores, 10" },
        CasoFormato { "ValorDeTexto", QStringLiteral("1234,5"), "##,##0.00", "1.234,50" },
        CasoFormato { "ValorNumerico", QVariant(1234567.891), "##,##0.00", "1.234.567,89" }),
    [](const auto &i) { return std::string(i.param.nome); });

} // namespace
