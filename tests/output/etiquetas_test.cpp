// Mailing labels: the sheet presets in the set-up window, its boxes repaired when left, the start
// label refused outside the sheet, and the label sheet placing each record on the sheet.
#include "apoio.h"
#include "support/gestos.h"

#include "output/etiquetas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace teste;

namespace {

// The two records differ on purpose. The first has a postal code of bare digits, expected on paper
// as 01310-100; the second has its hyphen already but no state, expected as "Olinda / 53020-140".
const std::vector<RegistroEtiqueta> Contatos = {
    { QStringLiteral("Ana Souza"), QStringLiteral("Rua do Sol, 10"), QStringLiteral("Boa Vista"),
        QStringLiteral("Recife"), QStringLiteral("PE"), QStringLiteral("01310100") },
    { QStringLiteral("Bruno D'Ávila"), QStringLiteral("Av. Beira Mar, 200"), QStringLiteral("Carmo"),
        QStringLiteral("Olinda"), QString(), QStringLiteral("53020-140") },
};

class Etiquetas : public Ambiente
{
protected:
    // Some tests install a printer chooser that captures a local counter by reference, so it is
    // replaced with an empty one here, before the base class tears down, and no later test can
    // call into a dead stack frame.
    void TearDown() override
    {
        sistema::instalarEscolhaImpressora({});
        Ambiente::TearDown();
    }
    QString pdf() const { return sistema::saidaPdf(); }

    // The records are captured by value, so the function handed to the window stays valid after
    // the caller's vector is gone. The window is then made active, because setFocus and key clicks
    // in the tests depend on an active window.
    frmConfEtiqueta *abrir(const std::vector<RegistroEtiqueta> &registros = Contatos)
    {
        AbrirConfEtiqueta([registros] { return registros; });
        frmConfEtiqueta *j = forms::carregado<frmConfEtiqueta>();
        QApplication::setActiveWindow(j);
        return j;
    }
    // Order of the result: height, width, top margin, bottom margin, left margin, columns. The
    // expected lists in the tests follow it, so a new box must be added in both places.
    static QStringList medidas(const frmConfEtiqueta *j)
    {
        return { j->txtAltura->text(), j->txtLargura->text(), j->txtMSup->text(), j->txtMInf->text(),
            j->txtMEsq->text(), j->txtColunas->text() };
    }
};

TEST_F(Etiquetas, AbreNaFolha6082EMudaComOModelo)
{
    frmConfEtiqueta *j = abrir();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Configura Etiqueta"));
    EXPECT_EQ(j->cmbModelo->currentText(), QStringLiteral("Pimaco 6082/6182/6282/62582"));
    EXPECT_EQ(medidas(j),
        (QStringList { QStringLiteral("33,9"), QStringLiteral("106,3"), QStringLiteral("21,2"), QStringLiteral("21,2"),
            QStringLiteral("4"), QStringLiteral("2") }));
    EXPECT_EQ(j->txtLinIni->text(), QStringLiteral("1"));
    EXPECT_EQ(j->txtColIni->text(), QStringLiteral("1"));
    EXPECT_TRUE(j->chkVisualizar->isChecked());

    j->cmbModelo->setFocus();
    // On a closed combo box Home picks the first entry and End the last, so the presets change
    // through the same path as a user's key press.
    QTest::keyClick(j->cmbModelo, Qt::Key_Home);
    EXPECT_EQ(j->cmbModelo->currentText(), QStringLiteral("Pimaco 6080/6180"));
    EXPECT_EQ(medidas(j),
        (QStringList { QStringLiteral("25,4"), QStringLiteral("69,8"), QStringLiteral("12,7"), QStringLiteral("12,7"),
            QStringLiteral("4,8"), QStringLiteral("3") }));
    QTest::keyClick(j->cmbModelo, Qt::Key_End);
    EXPECT_EQ(medidas(j),
        (QStringList { QStringLiteral("84,7"), QStringLiteral("106,3"), QStringLiteral("12,7"), QStringLiteral("12,7"),
            QStringLiteral("4"), QStringLiteral("2") }));
}

TEST_F(Etiquetas, CaixasReparadasAoSair)
{
    frmConfEtiqueta *j = abrir();
    // Text that is no number becomes the box's own fallback: 0 for a margin, 1 for the start row.
    // A number is kept but rewritten: a decimal point becomes a comma, and a start column is
    // rounded to a whole number, 2,6 giving 3.
    preencher(j->txtMEsq, QStringLiteral("abc"));
    EXPECT_EQ(j->txtMEsq->text(), QStringLiteral("0"));
    preencher(j->txtLinIni, QStringLiteral("xy"));
    EXPECT_EQ(j->txtLinIni->text(), QStringLiteral("1"));
    preencher(j->txtAltura, QStringLiteral("30.5"));
    EXPECT_EQ(j->txtAltura->text(), QStringLiteral("30,5"));
    preencher(j->txtColIni, QStringLiteral("2,6"));
    EXPECT_EQ(j->txtColIni->text(), QStringLiteral("3"));
}

// Pimaco 6080: 3 labels of 69.8 x 25.4 mm per row from 4.8 mm and 12.7 mm; the fields stand
// 240 twips (4.233 mm) inside the label.
TEST_F(Etiquetas, FolhaComecaNaLinha2Coluna3)
{
    frmConfEtiqueta *j = abrir();
    j->cmbModelo->setFocus();
    QTest::keyClick(j->cmbModelo, Qt::Key_Home);
    preencher(j->txtLinIni, QStringLiteral("2"));
    preencher(j->txtColIni, QStringLiteral("3"));
    // The click lands near the left edge at mid height, on the tick mark itself, since a check box
    // reacts only over its mark and caption and not over all its width.
    QTest::mouseClick(j->chkVisualizar, Qt::LeftButton, {}, QPoint(8, j->chkVisualizar->height() / 2));
    EXPECT_FALSE(j->chkVisualizar->isChecked());
    int perguntas = 0;
    sistema::instalarEscolhaImpressora([&](QPrinter &) {
        ++perguntas;
        return true;
    });
    QTest::mouseClick(j->cmdImprimir, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(perguntas, 1) << "printing without the preview asks for the printer";
    // The window is gone from here on, so j must not be used in the checks that follow.
    EXPECT_EQ(forms::carregado<frmConfEtiqueta>(), nullptr) << "the window closes after the print";

    const auto ps = palavrasDoPdf(pdf());
    // Worked from the sheet: column 3 starts at 4.8 + 2 x 69.8 = 144.4 mm, plus 4.233 gives
    // 148.633. Row 2 starts at 12.7 + 25.4 = 38.1 mm, plus 4.233 gives 42.333. Bruno follows the
    // last column, so he wraps to row 3, column 1: 12.7 + 50.8 + 4.233 = 67.733.
    const struct
    {
        const char *texto;
        double xMm, yMm;
    } esperado[] = {
        { "Ana", 148.633, 42.333 }, // row 2, column 3
        { "Rua", 148.633, 46.567 }, // its second line, 240 twips lower
        { "Bruno", 9.033, 67.733 }, // row 3, column 1
    };
    for (const auto &e : esperado) {
        const PalavraPdf *w = palavraNoPdf(ps, QString::fromUtf8(e.texto));
        ASSERT_NE(w, nullptr) << e.texto;
        EXPECT_NEAR(w->x0 / PontosPorMm, e.xMm, 1.0) << e.texto;
        EXPECT_NEAR(w->y0 / PontosPorMm, e.yMm, 1.0) << e.texto;
    }
    const QString texto = paginasDoPdf(pdf(), true).join(u' ');
    EXPECT_EQ(texto,
        QStringLiteral("Ana Souza Rua do Sol, 10 Boa Vista Recife / PE 01310-100 "
                       "Bruno D'Ávila Av. Beira Mar, 200 Carmo Olinda / 53020-140"));
    EXPECT_EQ(paginasDoPdf(pdf()).size(), 1);
}

TEST_F(Etiquetas, MedidaMudadaDepoisDoModeloValeNaImpressao)
{
    frmConfEtiqueta *j = abrir();
    preencher(j->txtMEsq, QStringLiteral("10"));
    // The preview box is left ticked here, unlike the test above, and the result is still read
    // from the same PDF path.
    QTest::mouseClick(j->cmdImprimir, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty());
    const auto ps = palavrasDoPdf(pdf());
    const PalavraPdf *ana = palavraNoPdf(ps, QStringLiteral("Ana"));
    ASSERT_NE(ana, nullptr);
    // 10 mm typed instead of the preset's 4, plus 240 twips; 21.2 mm from the top plus 240 twips.
    EXPECT_NEAR(ana->x0 / PontosPorMm, 14.233, 1.0);
    EXPECT_NEAR(ana->y0 / PontosPorMm, 25.433, 1.0);
}

TEST_F(Etiquetas, ColunaAlemDaFolhaEAUltimaEInicioSemBrancos)
{
    struct Caso
    {
        int linha, coluna, brancas;
    };
    // Blanks expected are (row - 1) x 3 + (column - 1): row 2, column 3 gives 3 + 2 = 5. Column 4
    // does not exist on a sheet of 3, so it counts as column 3 and gives 2.
    for (const Caso c : { Caso { 2, 3, 5 }, Caso { 1, 4, 2 }, Caso { 1, 1, 0 } }) {
        rlt_Etiquetas r;
        // This must run before the setters below, which read the preset's measures from the shared
        // EtiquetaAtual.
        Pimaco6080();
        r.Altura(EtiquetaAtual.altura);
        r.Largura(EtiquetaAtual.largura);
        r.Colunas(int(EtiquetaAtual.porLinha));
        r.MargemEsquerda(EtiquetaAtual.margemEsquerda);
        r.MargemSuperior(EtiquetaAtual.margemSuperior);
        r.MargemInferior(EtiquetaAtual.margemInferior);
        r.LinhaInicio(c.linha);
        r.ColunaInicio(c.coluna);
        r.Relatorio.TamanhoPapel = 1;
        r.Config(Contatos);
        EXPECT_EQ(r.EtiquetasEmBranco(), 0) << "all blanks used up";
        // Skipped labels count as records too, so the total is the blanks plus the two contacts.
        EXPECT_EQ(r.Relatorio.NumeroRegistros, c.brancas + 2) << c.linha << "," << c.coluna;
    }
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Etiquetas, UmaFolhaInteiraNumaPagina)
{
    // 6082: 7 rows of 33.9 mm between 21.2 mm margins on Letter, 2 across.
    std::vector<RegistroEtiqueta> muitos(15, Contatos[0]);
    // Seven rows need 7 x 33.9 = 237.3 mm, while Letter leaves 279.4 - 42.4 = 237.0 mm. Rounding
    // the plain quotient down would give six rows and 12 labels a page, so the row count needs
    // some tolerance to reach the 14 expected below.
    frmConfEtiqueta *j = abrir(muitos);
    QTest::mouseClick(j->cmdImprimir, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty());
    const QStringList p = paginasDoPdf(pdf());
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].count(QStringLiteral("Ana Souza")), 14);
    EXPECT_EQ(p[1].count(QStringLiteral("Ana Souza")), 1);
}

// One refused start. The first field becomes part of the test's name, so it may hold letters and
// digits only; the next three are typed into the boxes as they stand.
struct CasoInicio
{
    const char *nome;
    const char *linha, *coluna, *colunas;
    const char *mensagem;
};

class InicioRecusado : public Etiquetas, public ::testing::WithParamInterface<CasoInicio>
{
};

TEST_P(InicioRecusado, NadaImprime)
{
    // The window opens on the 6082 preset, whose seven rows give the upper limit named in the row
    // messages.
    frmConfEtiqueta *j = abrir();
    preencher(j->txtLinIni, QString::fromLatin1(GetParam().linha));
    preencher(j->txtColIni, QString::fromLatin1(GetParam().coluna));
    preencher(j->txtColunas, QString::fromLatin1(GetParam().colunas));
    QTest::mouseClick(j->cmdImprimir, Qt::LeftButton);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(GetParam().mensagem));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Configura Etiqueta"));
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_NE(forms::carregado<frmConfEtiqueta>(), nullptr) << "the window stays to be corrected";
}

// Zero and negative values are numbers, so leaving the box keeps them and the refusal comes at the
// print button. The column case has no upper limit because a column past the last one is taken as
// the last.
INSTANTIATE_TEST_SUITE_P(Casos, InicioRecusado,
    ::testing::Values(CasoInicio { "LinhaZero", "0", "1", "2", "A linha inicial deve estar entre 1 e 7." },
        CasoInicio { "LinhaNegativa", "-3", "1", "2", "A linha inicial deve estar entre 1 e 7." },
        CasoInicio { "LinhaAlemDaFolha", "8", "1", "2", "A linha inicial deve estar entre 1 e 7." },
        CasoInicio { "ColunaZero", "1", "0", "2", "A coluna inicial deve ser pelo menos 1." },
        CasoInicio { "ColunasZero", "1", "1", "0", "O número de colunas deve estar entre 1 e 255." },
        CasoInicio { "ColunasDemais", "1", "1", "256", "O número de colunas deve estar entre 1 e 255." }),
    [](const auto &i) { return std::string(i.param.nome); });

TEST_F(Etiquetas, SemRegistrosAvisa)
{
    // The start values are left at their valid defaults, so the one message can only come from the
    // empty record list. Its title is that of printing, not of the window.
    frmConfEtiqueta *j = abrir({});
    QTest::mouseClick(j->cmdImprimir, Qt::LeftButton);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Não há registros a imprimir"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Impressão"));
    EXPECT_FALSE(QFile::exists(pdf()));
}

} // namespace
