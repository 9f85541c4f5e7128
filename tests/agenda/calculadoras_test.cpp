// The interest and discount calculator, the interest over installments and the calendar, driven
// through their boxes as the user types; every figure worked out by hand.
#include "support/acessivel.h"
#include "support/fixture.h"
#include "support/gestos.h"
#include "support/lista.h"

#include "agenda/frmcalendario.h"
#include "agenda/frmjurosdesconto.h"
#include "agenda/frmjurosparcelado.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "platform/listview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace plataforma;
using namespace agenda;
using namespace teste;

namespace {

// Opens the two calculators and the calendar through their Abrir functions, fetches the loaded
// window with forms::carregado, acts on its boxes and compares what the window then shows. The
// base class records message boxes as plain strings, and the two derived fixtures add helpers that
// open and fill a calculator. On top of those sit table-driven suites, with accepted inputs and
// refused inputs in separate tables. The refusal suites make one good calculation first, so that
// there are earlier results to find intact. The expected dates count on today being 14/12/2026.
class Calculadoras : public Ambiente
{
protected:
    // Gives the message boxes shown so far as "title|text", in the order they are kept. Comparing
    // the result with a one-item list therefore checks the title, the text and that no second box
    // appeared.
    QStringList mensagens() const
    {
        QStringList r;
        for (const dlg::Caixa &c : respondedor.caixas)
            r << c.titulo + u'|' + c.texto;
        return r;
    }
};

// ---- interest and discount ----------------------------------------------------------------------

class JurosDesconto : public Calculadoras
{
protected:
    // Opens the window or, when it is already loaded, returns that same one with its contents. It
    // is made the active window because Qt gives keyboard focus to widgets of the active window,
    // and the focus tests would fail without that.
    frmjurosdesconto *abrir()
    {
        AbrirJurosDesconto();
        frmjurosdesconto *j = forms::carregado<frmjurosdesconto>();
        QApplication::setActiveWindow(j);
        return j;
    }
    // Picks the operation, fills both boxes and presses the button. Nothing is checked here: the
    // outcome is read afterwards from the result boxes or from mensagens().
    static void calcular(frmjurosdesconto *j, const char *tipo, const char *total, const char *porcentagem)
    {
        escolher(j->cbotipo, QString::fromUtf8(tipo));
        digitar(j->txttotal, QString::fromUtf8(total));
        digitar(j->txtporcentagem, QString::fromUtf8(porcentagem));
        clicar(j->cmdcalcular);
    }
};

// One accepted calculation. The amounts are the text typed and the text shown, with a dot between
// thousands and a comma before the decimals, so the formatting is tested along with the
// arithmetic.
struct CasoJuros
{
    const char *nome;
    const char *tipo;
    const char *total;
    const char *porcentagem;
    const char *valor; // the interest or discount shown
    // The total plus the interest, or minus the discount.
    const char *novo;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failure would print the raw bytes of the case instead of its name.
void PrintTo(const CasoJuros &c, std::ostream *os)
{
    *os << c.nome;
}

// WithParamInterface adds GetParam() to a class that is already a fixture. TestWithParam would
// bring in a second testing::Test base.
class TabelaJuros : public JurosDesconto, public ::testing::WithParamInterface<CasoJuros>
{
};

TEST_P(TabelaJuros, MostraOValorEONovoValor)
{
    const CasoJuros &c = GetParam();
    frmjurosdesconto *j = abrir();
    calcular(j, c.tipo, c.total, c.porcentagem);
    // Checked before the results so that a case refused by mistake reports the message it got, and
    // not just two wrong texts.
    EXPECT_TRUE(respondedor.caixas.empty()) << mensagens().join(u'\n').toStdString();
    EXPECT_EQ(j->txtresultado->text(), QString::fromUtf8(c.valor));
    EXPECT_EQ(j->txtnovovalor->text(), QString::fromUtf8(c.novo));
}

// Empty boxes count as zero and give 0,00. Rounding to cents comes at the end: 1.234,56 + 123,456
// = 1.358,016, shown as 1.358,02. A discount of 150 % on 100 is accepted and leaves -50,00, and a
// negative rate turns interest into a reduction. The last argument builds the test names from
// nome, so the names must be unique within the table and use plain ASCII letters and digits.
INSTANTIATE_TEST_SUITE_P(Calculos, TabelaJuros,
    ::testing::Values(CasoJuros { "JurosDe10Porcento", "Juros", "1500", "10", "150,00", "1.650,00" },
        CasoJuros { "DescontoDe10Porcento", "Desconto", "1500", "10", "150,00", "1.350,00" },
        // 1.234,56 × 10 % = 123,456.
        CasoJuros { "MilharesComVirgula", "Juros", "1.234,56", "10", "123,46", "1.358,02" },
        CasoJuros { "PorcentagemComVirgula", "Juros", "1000", "2,5", "25,00", "1.025,00" },
        CasoJuros { "JurosNegativosBaixamOTotal", "Juros", "1500", "-10", "-150,00", "1.350,00" },
        CasoJuros { "DescontoAcimaDeCemPorcento", "Desconto", "100", "150", "150,00", "-50,00" },
        CasoJuros { "CaixasVazias", "Juros", "", "", "0,00", "0,00" },
        CasoJuros { "UmMilhao", "Juros", "1.000.000,00", "1", "10.000,00", "1.010.000,00" },
        // 199,99 × 12,5 % = 24,99875; 199,99 − 24,9988 = 174,9912.
        CasoJuros { "DescontoQuebrado", "Desconto", "199,99", "12,5", "25,00", "174,99" },
        CasoJuros { "OMaiorValorDigitavel", "Juros", "999.999.999.999,99", "100", "999.999.999.999,99",
            "1.999.999.999.999,98" }),
    [](const ::testing::TestParamInfo<CasoJuros> &i) { return std::string(i.param.nome); });

TEST_F(JurosDesconto, AbreEmJurosComAsCaixasVazias)
{
    frmjurosdesconto *j = abrir();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Calculo de juros e descontos"));
    EXPECT_EQ(j->cbotipo->currentText(), QStringLiteral("Juros"));
    EXPECT_EQ(j->cbotipo->count(), 2);
    EXPECT_EQ(j->cbotipo->itemText(1), QStringLiteral("Desconto"));
    // The results start empty, not at 0,00, which is what calculating with empty boxes would show.
    for (QLineEdit *e : { j->txttotal, j->txtporcentagem, j->txtresultado, j->txtnovovalor })
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(j->txtresultado->isReadOnly());
    EXPECT_TRUE(j->txtnovovalor->isReadOnly());
    // The captions do not follow the operation.
    escolher(j->cbotipo, QStringLiteral("Desconto"));
    EXPECT_EQ(j->lbltipo->text(), QStringLiteral("Juros:"));
    EXPECT_EQ(j->lblporcentagem->text(), QStringLiteral("Total de juros:"));
    EXPECT_EQ(j->lblnovovalor->text(), QStringLiteral("Novo valor:"));
    // A letter typed on the operation picks nothing.
    QTest::keyClicks(j->cbotipo, QStringLiteral("J"));
    // Desconto was selected just before, so the J has something to change: a plain QComboBox would
    // jump to Juros.
    EXPECT_EQ(j->cbotipo->currentText(), QStringLiteral("Desconto"));
}

TEST_F(JurosDesconto, EnterPassaParaOProximoCampo)
{
    frmjurosdesconto *j = abrir();
    j->txttotal->setFocus();
    // The line feed stands for the Enter key, and the focus is checked after each box.
    teclar(j->txttotal, QStringLiteral("1500\n"));
    EXPECT_TRUE(j->txtporcentagem->hasFocus());
    teclar(j->txtporcentagem, QStringLiteral("10\n"));
    // Enter in the last box stops on the button without pressing it, which the empty result box
    // below confirms.
    EXPECT_TRUE(j->cmdcalcular->hasFocus());
    EXPECT_TRUE(j->txtresultado->text().isEmpty()) << "Enter does not calculate";
}

// One refused input. It is typed after a good calculation, and mensagem is the text of the box
// without its title.
struct CasoRecusa
{
    const char *nome;
    const char *total;
    const char *porcentagem;
    const char *mensagem;
};

void PrintTo(const CasoRecusa &c, std::ostream *os)
{
    *os << c.nome;
}

class RecusasJuros : public JurosDesconto, public ::testing::WithParamInterface<CasoRecusa>
{
};

// A refused input shows its message and leaves the last results as they were, both of them.
TEST_P(RecusasJuros, MensagemEResultadosAnterioresInteiros)
{
    const CasoRecusa &c = GetParam();
    frmjurosdesconto *j = abrir();
    // Sets up the results that must survive. The refused attempt that follows also switches to
    // Desconto, so a half-finished calculation could not pass for the old interest figures.
    calcular(j, "Juros", "1500", "10");
    ASSERT_EQ(j->txtnovovalor->text(), QStringLiteral("1.650,00"));
    calcular(j, "Desconto", c.total, c.porcentagem);
    // The list covers both calculations, so it also proves that the first one raised no message.
    EXPECT_EQ(mensagens(), QStringList { QStringLiteral("Erro|") + QString::fromUtf8(c.mensagem) });
    // The comparison above does not stop the test when it fails, and front() on an empty container
    // is undefined.
    ASSERT_FALSE(respondedor.caixas.empty());
    EXPECT_EQ(respondedor.caixas.front().icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(j->txtresultado->text(), QStringLiteral("150,00"));
    EXPECT_EQ(j->txtnovovalor->text(), QStringLiteral("1.650,00"));
}

// An amount too high by itself and a product too high share one message. In the second case the
// total is accepted, as the table above shows with 100 %, but 100.000 % multiplies it by 1000 and
// gives 999.999.999.999.990. A second decimal comma makes the text not a number, and a bad
// percentage has its own message.
INSTANTIATE_TEST_SUITE_P(Entradas, RecusasJuros,
    ::testing::Values(CasoRecusa { "TotalComLetras", "12abc", "10", "O valor total digitado não é um número!" },
        CasoRecusa { "TotalSoDeLetras", "abc", "10", "O valor total digitado não é um número!" },
        CasoRecusa { "PorcentagemComLetras", "1500", "dez", "A porcentagem digitada não é um número!" },
        CasoRecusa { "DuasVirgulas", "1,5,0", "10", "O valor total digitado não é um número!" },
        CasoRecusa {
            "TotalAcimaDoMaximo", "1.000.000.000.000.000", "10", "Valores muito altos para serem calculados!" },
        // 999.999.999.999,99 × 100.000 % passes the largest amount the money type holds.
        CasoRecusa {
            "ProdutoForaDoAlcance", "999.999.999.999,99", "100000", "Valores muito altos para serem calculados!" }),
    [](const ::testing::TestParamInfo<CasoRecusa> &i) { return std::string(i.param.nome); });

TEST_F(JurosDesconto, ReabertaComecaDoZero)
{
    frmjurosdesconto *j = abrir();
    calcular(j, "Desconto", "1500", "10");
    ASSERT_EQ(j->txtnovovalor->text(), QStringLiteral("1.350,00"));
    // Opened again while loaded: the same window, as it was left.
    EXPECT_EQ(abrir(), j);
    EXPECT_EQ(j->txtnovovalor->text(), QStringLiteral("1.350,00"));
    // Closing alone is not relied on: pending events run first, and the next check requires that
    // no window is still loaded. Otherwise abrir() would return the old window with its old
    // values.
    j->close();
    QApplication::processEvents();
    ASSERT_EQ(forms::carregado<frmjurosdesconto>(), nullptr);
    // The pointer is taken anew because the earlier window is no longer loaded.
    j = abrir();
    EXPECT_EQ(j->cbotipo->currentText(), QStringLiteral("Juros"));
    EXPECT_TRUE(j->txttotal->text().isEmpty());
    EXPECT_TRUE(j->txtnovovalor->text().isEmpty());
}

// ---- interest over installments -----------------------------------------------------------------

class JurosParcelado : public Calculadoras
{
protected:
    // Works like its counterpart in JurosDesconto: a window already loaded comes back with its
    // list and boxes as they were.
    frmjurosparcelado *abrir()
    {
        AbrirJurosParcelado();
        frmjurosparcelado *j = forms::carregado<frmjurosparcelado>();
        QApplication::setActiveWindow(j);
        return j;
    }
    // Fills the inputs but does not calculate; the test clicks cmdcalcular itself. aoMes chooses
    // between interest charged per month and fixed interest. The date is typed into the date box's
    // inner editor, which is the widget that receives the keys.
    static void preencherTudo(frmjurosparcelado *j, const char *valor, const char *parcelas, const char *dias,
        const char *juros, bool aoMes, const char *data)
    {
        digitar(j->txtvalor, QString::fromUtf8(valor));
        digitar(j->txtparcelas, QString::fromUtf8(parcelas));
        digitar(j->txtdias, QString::fromUtf8(dias));
        digitar(j->txtjurosmes, QString::fromUtf8(juros));
        clicar(aoMes ? j->optmes : j->optfixo);
        digitar(j->txtdata->editor(), QString::fromUtf8(data));
    }
    // The rows of the list as shown, with the cells in column order: installment, due date,
    // amount.
    static QList<QStringList> linhas(frmjurosparcelado *j) { return LeitorLista(j->lstmeses).todas(); }
};

TEST_F(JurosParcelado, AbreComJurosFixoEHoje)
{
    frmjurosparcelado *j = abrir();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Calculo de juro em parcelas"));
    EXPECT_TRUE(j->optfixo->isChecked());
    EXPECT_FALSE(j->optmes->isChecked());
    // The starting date is today, as the tests' clock has it.
    EXPECT_EQ(j->txtdata->texto(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(LeitorLista(j->lstmeses).titulos(),
        (QStringList { QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Valor") }));
    EXPECT_EQ(LeitorLista(j->lstmeses).linhas(), 0);
    EXPECT_TRUE(j->txttotaljuros->isReadOnly());
    EXPECT_TRUE(j->txtvalorjuros->isReadOnly());
}

// 1000 in 3 installments 30 days apart from 10/01/2024 at 2 %: fixed, 20 of interest; per month,
// 3 × 20.
TEST_F(JurosParcelado, JurosFixoEAoMes)
{
    frmjurosparcelado *j = abrir();
    preencherTudo(j, "1000", "3", "30", "2", false, "10/01/2024");
    clicar(j->cmdcalcular);
    EXPECT_TRUE(respondedor.caixas.empty()) << mensagens().join(u'\n').toStdString();
    // The first installment falls 30 days after the start, not on it. From 10/01/2024 the steps
    // land on 09/02, then on 10/03 because February has 29 days that year, then on 09/04. The
    // amount is (1000 + 20) / 3 = 340.
    EXPECT_EQ(linhas(j),
        (QList<QStringList> { { QStringLiteral("1ª"), QStringLiteral("09/02/2024"), QStringLiteral("340") },
            { QStringLiteral("2ª"), QStringLiteral("10/03/2024"), QStringLiteral("340") },
            { QStringLiteral("3ª"), QStringLiteral("09/04/2024"), QStringLiteral("340") } }));
    EXPECT_EQ(j->txttotaljuros->text(), QStringLiteral("1020"));
    EXPECT_EQ(j->txtvalorjuros->text(), QStringLiteral("20"));

    // Changes the kind of interest alone and keeps the other inputs. The new list must replace the
    // old one: three amounts are expected, not six.
    clicar(j->optmes);
    clicar(j->cmdcalcular);
    EXPECT_EQ(LeitorLista(j->lstmeses).coluna(QStringLiteral("Valor")),
        (QStringList { QStringLiteral("353,3333"), QStringLiteral("353,3333"), QStringLiteral("353,3333") }));
    // The total comes from 1000 + 60 and not from adding the rows, since 3 × 353,3333 would give
    // 1059,9999.
    EXPECT_EQ(j->txttotaljuros->text(), QStringLiteral("1060"));
    EXPECT_EQ(j->txtvalorjuros->text(), QStringLiteral("60"));
}

// One accepted calculation. Unlike in the other calculator, the expected amounts have no thousands
// separator and show up to four decimals, with no trailing zeros.
struct CasoParcelas
{
    const char *nome;
    const char *valor, *parcelas, *dias, *juros;
    bool aoMes;
    const char *data;
    // The expected rows, cell by cell in column order; empty when there are no installments.
    std::vector<std::vector<const char *>> linhas;
    // The amount with interest, and the interest alone.
    const char *total, *jurosTotal;
};

void PrintTo(const CasoParcelas &c, std::ostream *os)
{
    *os << c.nome;
}

class TabelaParcelas : public JurosParcelado, public ::testing::WithParamInterface<CasoParcelas>
{
};

TEST_P(TabelaParcelas, ListaEResultados)
{
    const CasoParcelas &c = GetParam();
    frmjurosparcelado *j = abrir();
    preencherTudo(j, c.valor, c.parcelas, c.dias, c.juros, c.aoMes, c.data);
    clicar(j->cmdcalcular);
    EXPECT_TRUE(respondedor.caixas.empty()) << mensagens().join(u'\n').toStdString();
    // The rows are converted to the list's own type so that a single comparison covers their
    // number, their order and the text of each cell.
    QList<QStringList> esperadas;
    for (const auto &l : c.linhas) {
        QStringList e;
        for (const char *t : l)
            e << QString::fromUtf8(t);
        esperadas << e;
    }
    EXPECT_EQ(linhas(j), esperadas);
    EXPECT_EQ(j->txttotaljuros->text(), QString::fromUtf8(c.total));
    EXPECT_EQ(j->txtvalorjuros->text(), QString::fromUtf8(c.jurosTotal));
}

// With no installments the list stays empty and nothing is divided. Interest per month is then
// 1000 × 2 % × 0 = 0, while fixed interest does not depend on the count and still gives 20; an
// empty box counts as zero installments. Negative days go backwards from the start: 10/01/2024
// less 10 is 31/12/2023, less 20 is 21/12/2023. In the last case the total stays 100 although the
// rows add up to 99,9999.
INSTANTIATE_TEST_SUITE_P(Calculos, TabelaParcelas,
    ::testing::Values(
        // 1.234,56 × 2 % = 24,6912; (1.234,56 + 24,6912) / 2 = 629,6256.
        CasoParcelas { "MilharesComVirgula", "1.234,56", "2", "30", "2", false, "10/01/2024",
            { { "1ª", "09/02/2024", "629,6256" }, { "2ª", "10/03/2024", "629,6256" } }, "1259,2512", "24,6912" },
        // 1.000,90 × 1,5 % × 2 = 30,027.
        CasoParcelas { "AoMesComDecimais", "1.000,90", "2", "10", "1,5", true, "25/12/2026",
            { { "1ª", "04/01/2027", "515,4635" }, { "2ª", "14/01/2027", "515,4635" } }, "1030,927", "30,027" },
        CasoParcelas { "ZeroParcelasAoMes", "1000", "0", "30", "2", true, "10/01/2024", {}, "1000", "0" },
        CasoParcelas { "ParcelasVaziasFixo", "1000", "", "30", "2", false, "10/01/2024", {}, "1020", "20" },
        CasoParcelas { "ZeroDiasNaDataInicial", "100", "2", "0", "0", false, "10/01/2024",
            { { "1ª", "10/01/2024", "50" }, { "2ª", "10/01/2024", "50" } }, "100", "0" },
        CasoParcelas { "DiasNegativosVoltam", "100", "2", "-10", "0", false, "10/01/2024",
            { { "1ª", "31/12/2023", "50" }, { "2ª", "21/12/2023", "50" } }, "100", "0" },
        CasoParcelas { "JurosNegativos", "1000", "1", "30", "-10", false, "10/01/2024",
            { { "1ª", "09/02/2024", "900" } }, "900", "-100" },
        // 100 / 3 = 33,3333…
        CasoParcelas { "DivisaoQuebrada", "100", "3", "1", "0", false, "28/02/2024",
            { { "1ª", "29/02/2024", "33,3333" }, { "2ª", "01/03/2024", "33,3333" }, { "3ª", "02/03/2024", "33,3333" } },
            "100", "0" }),
    [](const ::testing::TestParamInfo<CasoParcelas> &i) { return std::string(i.param.nome); });

// One refused input, with the message expected and the box that must receive the focus.
struct CasoRecusaParcelas
{
    const char *nome;
    const char *valor, *parcelas, *dias, *juros;
    bool aoMes;
    const char *data;
    const char *mensagem;
    // Given as the widget's object name.
    const char *foco; // the box that gets the focus
};

void PrintTo(const CasoRecusaParcelas &c, std::ostream *os)
{
    *os << c.nome;
}

class RecusasParcelas : public JurosParcelado, public ::testing::WithParamInterface<CasoRecusaParcelas>
{
};

// A refused input: its message, the focus on the box to mend, the last list and results whole.
TEST_P(RecusasParcelas, MensagemFocoEResultadosAnteriores)
{
    const CasoRecusaParcelas &c = GetParam();
    frmjurosparcelado *j = abrir();
    // Produces the list and results that the refused attempt must leave alone. The row count is
    // asserted so that the test does not go on without them.
    preencherTudo(j, "1000", "2", "30", "2", false, "10/01/2024");
    clicar(j->cmdcalcular);
    ASSERT_EQ(LeitorLista(j->lstmeses).linhas(), 2);
    preencherTudo(j, c.valor, c.parcelas, c.dias, c.juros, c.aoMes, c.data);
    clicar(j->cmdcalcular);
    // One message in all, so the first calculation was accepted and the second stopped at its
    // first problem.
    EXPECT_EQ(mensagens(), QStringList { QStringLiteral("Erro|") + QString::fromUtf8(c.mensagem) });
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // When the date is at fault the focus is on the editor inside the date box. It is traced back
    // to the box itself, whose object name is the one in the table.
    if (foco == j->txtdata->editor())
        foco = j->txtdata;
    EXPECT_EQ(foco->objectName(), QString::fromUtf8(c.foco));
    // From the first fill: (1000 + 20) / 2 = 510 in each row.
    EXPECT_EQ(linhas(j),
        (QList<QStringList> { { QStringLiteral("1ª"), QStringLiteral("09/02/2024"), QStringLiteral("510") },
            { QStringLiteral("2ª"), QStringLiteral("10/03/2024"), QStringLiteral("510") } }));
    EXPECT_EQ(j->txttotaljuros->text(), QStringLiteral("1020"));
    EXPECT_EQ(j->txtvalorjuros->text(), QStringLiteral("20"));
}

// Shared by the cases where the count is fractional, negative, above 1000 or not a readable
// number.
const char *const MensagemParcelas = "O número de parcelas deve ser um número inteiro de 0 a 1000!";

INSTANTIATE_TEST_SUITE_P(Entradas, RecusasParcelas,
    ::testing::Values(CasoRecusaParcelas { "ParcelasQuebradas", "1000", "2,5", "30", "2", false, "10/01/2024",
                          MensagemParcelas, "txtparcelas" },
        CasoRecusaParcelas { "DezMilhoesDeParcelas", "1000", "10.000.000", "30", "2", false, "10/01/2024",
            MensagemParcelas, "txtparcelas" },
        CasoRecusaParcelas { "DezMilhoesComVirgulas", "1000", "10,000,000", "30", "2", false, "10/01/2024",
            MensagemParcelas, "txtparcelas" },
        CasoRecusaParcelas {
            "MilEUmaParcelas", "1000", "1001", "30", "2", false, "10/01/2024", MensagemParcelas, "txtparcelas" },
        CasoRecusaParcelas {
            "ParcelasNegativas", "1000", "-2", "30", "2", false, "10/01/2024", MensagemParcelas, "txtparcelas" },
        CasoRecusaParcelas { "ValorComLetras", "mil", "2", "30", "2", false, "10/01/2024",
            "O valor total digitado não é um número!", "txtvalor" },
        CasoRecusaParcelas { "DiasQuebrados", "1000", "2", "1,5", "2", false, "10/01/2024",
            "Os dias entre as parcelas devem ser um número inteiro!", "txtdias" },
        CasoRecusaParcelas { "JurosComLetras", "1000", "2", "30", "2%a", false, "10/01/2024",
            "A porcentagem de juros digitada não é um número!", "txtjurosmes" },
        CasoRecusaParcelas { "DataVazia", "1000", "2", "30", "2", false, "", "A data digitada é invalida!", "txtdata" },
        CasoRecusaParcelas { "VencimentoAlemDe9999", "1000", "2", "365", "2", false, "01/01/9999",
            "A data digitada é invalida!", "txtdata" },
        // 999.999.999.999,99 × 100 % × 1000 passes the largest amount the money type holds.
        CasoRecusaParcelas { "JurosAoMesForaDoAlcance", "999.999.999.999,99", "1000", "1", "100", true, "10/01/2024",
            "Valores muito altos para serem calculados!", "txtvalor" }),
    [](const ::testing::TestParamInfo<CasoRecusaParcelas> &i) { return std::string(i.param.nome); });

TEST_F(JurosParcelado, EnterPassaParaOProximoCampo)
{
    frmjurosparcelado *j = abrir();
    j->txtvalor->setFocus();
    teclar(j->txtvalor, QStringLiteral("1000\n"));
    EXPECT_TRUE(j->txtparcelas->hasFocus());
    teclar(j->txtparcelas, QStringLiteral("3\n"));
    EXPECT_TRUE(j->txtdias->hasFocus());
    // Checked after two boxes, with amount and count already typed, so a calculation set off by
    // Enter would have added rows.
    EXPECT_EQ(LeitorLista(j->lstmeses).linhas(), 0) << "Enter does not calculate";
}

// The focused box stands out in light yellow, the date box too; the box left goes back to white.
TEST_F(JurosParcelado, CaixaComOFocoRealcada)
{
    frmjurosparcelado *j = abrir();
    const QColor realce(0xFF, 0xFF, 0xC0), normal(Qt::white);
    j->txtvalor->setFocus();
    EXPECT_EQ(j->txtvalor->palette().color(QPalette::Base), realce);
    // Leaves the box by the keyboard, so one key press tests both sides: the box left loses the
    // highlight and the next one gains it.
    tab(j->txtvalor);
    EXPECT_EQ(j->txtvalor->palette().color(QPalette::Base), normal);
    EXPECT_EQ(j->txtparcelas->palette().color(QPalette::Base), realce);
    // Jumps straight to the date box without passing through the boxes between, so the highlight
    // must follow the focus however it moves.
    j->txtdata->editor()->setFocus();
    // The date box reports its background through corFundo(), while the plain boxes are read from
    // their palette.
    EXPECT_EQ(j->txtdata->corFundo(), realce);
    EXPECT_EQ(j->txtparcelas->palette().color(QPalette::Base), normal);
}

// Screen readers name every box by the words beside it.
TEST_F(Calculadoras, CaixasLidasPeloRotulo)
{
    // Both calculators stay loaded together in this test, and no value is typed: the names have to
    // be there as soon as a window opens.
    AbrirJurosDesconto();
    frmjurosdesconto *d = forms::carregado<frmjurosdesconto>();
    EXPECT_EQ(nomeLido(d->cbotipo), QStringLiteral("Tipo de operação"));
    EXPECT_EQ(nomeLido(d->txttotal), QStringLiteral("Valor total"));
    // The names come without the colon of the captions. The caption in lbltipo, "Juros:", names
    // the percentage box, and the one in lblporcentagem, "Total de juros:", names the result box,
    // so the label names do not tell which box they describe.
    EXPECT_EQ(nomeLido(d->txtporcentagem), QStringLiteral("Juros"));
    EXPECT_EQ(nomeLido(d->txtresultado), QStringLiteral("Total de juros"));
    EXPECT_EQ(nomeLido(d->txtnovovalor), QStringLiteral("Novo valor"));
    AbrirJurosParcelado();
    frmjurosparcelado *p = forms::carregado<frmjurosparcelado>();
    EXPECT_EQ(nomeLido(p->txtvalor), QStringLiteral("Valor total"));
    EXPECT_EQ(nomeLido(p->txtparcelas), QStringLiteral("Numero de parcelas"));
    EXPECT_EQ(nomeLido(p->txtdias), QStringLiteral("Dias entre as parcelas"));
    EXPECT_EQ(nomeLido(p->txtjurosmes), QStringLiteral("Porcentagem de juros"));
    // The inner editor carries the name because it is the part that takes the focus.
    EXPECT_EQ(nomeLido(p->txtdata->editor()), QStringLiteral("Data inicial"));
    EXPECT_EQ(nomeLido(p->txttotaljuros), QStringLiteral("Valor total(juros)"));
    EXPECT_EQ(nomeLido(p->txtvalorjuros), QStringLiteral("Total de juros"));
    EXPECT_EQ(nomeLido(p->lstmeses), QStringLiteral("Parcelas"));
}

// ---- calendar -------------------------------------------------------------------------------------

// Digits typed into the calendar never leave it without a day (nor on a day before the calendar's
// years): the keyboard moves the day.
TEST_F(Calculadoras, DigitarNoCalendarioNaoPerdeODia)
{
    AbrirCalendario();
    frmcalendario *c = forms::carregado<frmcalendario>();
    ASSERT_NE(c, nullptr);
    // The grid of days is a child inside QCalendarWidget and the widget that handles the keys, so
    // it is looked up by type and checked before use.
    auto *dias = c->Calendar1->findChild<QAbstractItemView *>();
    ASSERT_NE(dias, nullptr);
    dias->setFocus();
    // A lone day number, a whole date without separators and a date that does not exist. The
    // window stays open between them, so the selection must hold at 14/12/2026 through all three,
    // even after Enter.
    for (const char *digitado : { "29", "15032026", "31/02/2026" }) {
        SCOPED_TRACE(digitado);
        QTest::keyClicks(dias, QString::fromLatin1(digitado));
        QTest::keyClick(dias, Qt::Key_Return);
        EXPECT_EQ(c->Calendar1->selectedDate(), QDate(2026, 12, 14));
    }
    // Shows that the keyboard still works after the ignored digits: Right moves one day, and Page
    // Down one month on the same day, here into the next year.
    QTest::keyClick(dias, Qt::Key_Right);
    EXPECT_EQ(c->Calendar1->selectedDate(), QDate(2026, 12, 15));
    QTest::keyClick(dias, Qt::Key_PageDown);
    EXPECT_EQ(c->Calendar1->selectedDate(), QDate(2027, 1, 15));
}

TEST_F(Calculadoras, CalendarioAbreEmHojeDeNovoACadaCarga)
{
    AbrirCalendario();
    frmcalendario *c = forms::carregado<frmcalendario>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Calendário"));
    EXPECT_EQ(c->Calendar1->selectedDate(), QDate(2026, 12, 14));
    auto *dias = c->Calendar1->findChild<QAbstractItemView *>();
    ASSERT_NE(dias, nullptr);
    QTest::keyClick(dias, Qt::Key_Down); // a week later
    ASSERT_EQ(c->Calendar1->selectedDate(), QDate(2026, 12, 21));
    // The day was moved first so that a selection surviving the close would show. Pending events
    // run before the calendar is opened again, so that a new window is loaded.
    c->close();
    QApplication::processEvents();
    AbrirCalendario();
    c = forms::carregado<frmcalendario>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Calendar1->selectedDate(), QDate(2026, 12, 14));
}

// A year typed in the calendar's header (a click on the year, the digits, Enter) shows a month of the
// years a date box takes, with its day chosen: the minus sign and a fifth digit are not taken, and
// year 0 leaves the year as it was.
TEST_F(Calculadoras, AnoDigitadoNoCabecalhoFicaNosAnosDasCaixas)
{
    // What is typed as the year, and what the header and the selection must show afterwards. For
    // "-4714" the sign is dropped and 4714 remains; for "99999" the fifth digit is dropped and
    // 9999 remains. Year 1 appears as "1" in the header but as "0001" in the date, whose format
    // pads to four digits.
    const struct
    {
        const char *digitado;
        const char *mostrado; // the header's month and year
        const char *escolhido; // the day chosen
    } casos[] = {
        { "-4714", "dezembro 4714", "14/12/4714" },
        { "99999", "dezembro 9999", "14/12/9999" },
        { "0", "dezembro 2026", "14/12/2026" },
        { "1", "dezembro 1", "14/12/0001" },
        { "9999", "dezembro 9999", "14/12/9999" },
    };
    // Each case opens and closes its own calendar, so it starts from December 2026. The "0" case
    // depends on this, since it expects the year the calendar opened with.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado);
        AbrirCalendario();
        frmcalendario *c = forms::carregado<frmcalendario>();
        ASSERT_NE(c, nullptr);
        // The year's box is found below through the focus widget, which Qt reports for an active
        // window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(c));
        // These object names belong to Qt's own calendar header. If one were not found, findChild
        // would return null, hence the checks before the clicks.
        auto *ano = c->Calendar1->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
        auto *mes = c->Calendar1->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(ano, nullptr);
        ASSERT_NE(mes, nullptr);
        QTest::mouseClick(ano, Qt::LeftButton);
        // Clicking the year puts an edit box in its place and gives it the focus. The hidden
        // button confirms that the box is open before any key is sent.
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_FALSE(ano->isVisible()) << "the year's box opens over its button";
        QTest::keyClicks(editor, QString::fromLatin1(caso.digitado));
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter closes the box and brings the button back, so the header's text can be read.
        EXPECT_TRUE(ano->isVisible());
        EXPECT_EQ(mes->text() + u' ' + ano->text(), QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(
            c->Calendar1->selectedDate().toString(QStringLiteral("dd/MM/yyyy")), QString::fromLatin1(caso.escolhido));
        c->close();
        QApplication::processEvents();
    }
}

// The header's arrows turn the month with a day chosen on it, the month's last when it is shorter.
TEST_F(Calculadoras, MesVoltadoNoCabecalhoTemUmDiaEscolhido)
{
    AbrirCalendario();
    frmcalendario *c = forms::carregado<frmcalendario>();
    ASSERT_NE(c, nullptr);
    auto *dias = c->Calendar1->findChild<QAbstractItemView *>();
    auto *seguinte = c->Calendar1->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"));
    auto *ano = c->Calendar1->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
    auto *mes = c->Calendar1->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    // One check for the four lookups; it has to stop the test because they are all used below.
    ASSERT_TRUE(dias && seguinte && ano && mes);
    dias->setFocus();
    // End goes to the last day of the month, the one day that makes the next months' lengths
    // matter.
    QTest::keyClick(dias, Qt::Key_End);
    ASSERT_EQ(c->Calendar1->selectedDate(), QDate(2026, 12, 31));
    // The steps build on each other. From 31/12/2026 the first click keeps day 31, because January
    // has it; the second falls back to 28, the last day of February 2027.
    const char *const esperado[][2] = { { "janeiro 2027", "31/01/2027" }, { "fevereiro 2027", "28/02/2027" } };
    for (const auto &e : esperado) {
        QTest::mouseClick(seguinte, Qt::LeftButton);
        // Header and selection are compared separately, since the month shown could turn while the
        // chosen day stayed behind.
        EXPECT_EQ(mes->text() + u' ' + ano->text(), QString::fromUtf8(e[0]));
        EXPECT_EQ(c->Calendar1->selectedDate().toString(QStringLiteral("dd/MM/yyyy")), QString::fromLatin1(e[1]));
    }
}

} // namespace
