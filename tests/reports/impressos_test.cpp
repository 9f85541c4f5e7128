// Every printed layout over one payable and one receivable with a 200-character name, a
// 95-character centre and a 60-character payment method: read back from the PDF, every word of
// them is on some page, and the amount and the dates whole.
#include "apoio.h"

#include "agenda/frmcompromisso.h"
#include "agenda/frmretcompromisso.h"
#include "core/comandos.h"
#include "parties/frmfinanceiro.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "reports/frmconfrelatorio2.h"
#include "reports/frmgeradorret.h"
#include "reports/frmrelatorioint.h"
#include "reports/geradores.h"
#include "statistics/frmestforncli.h"
#include "support/pdf.h"
#include "views/frmmovimento.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;
using namespace teste;

namespace {

// Names made of short words, so that a word is never broken by the page: each word is looked up
// whole in the text read back.
const QString NomeLongo = QStringLiteral(
    "Nome01 Nome02 Nome03 Nome04 Nome05 Nome06 Nome07 Nome08 Nome09 Nome10 Nome11 Nome12 Nome13 Nome14 "
    "Nome15 Nome16 Nome17 Nome18 Nome19 Nome20 Nome21 Nome22 Nome23 Nome24 Nome25 Nome26 Nome27 Nome28 Fim1");
// The three long texts end in different words, Fim1, Fim02 and Fim3, so a text cut at its end
// cannot pass because another one was printed whole.
const QString CentroLongo
    = QStringLiteral("Centro01 Centro02 Centro03 Centro04 Centro05 Centro06 Centro07 Centro08 Centro09 Fim02");
const QString FormaLonga = QStringLiteral("Forma01 Forma02 Forma03 Forma04 Forma05 Forma06 Forma07 Fim3");

// Each value is one bit, so a layout's expected texts are joined with | and tested with &. TemData
// stands for the date as 14/12/2026, DataGuardada for the same day as 2026/12/14.
enum TextosImpressos { TemNome = 1, TemCentro = 2, TemForma = 4, TemValor = 8, TemData = 16, DataGuardada = 32 };

// One row of the table: the name becomes the test's name, imprimir opens a window and prints from
// it, and textos holds the flags of what must be found in the PDF. Lambdas without captures
// convert to the plain function pointer.
struct LayoutImpresso
{
    const char *nome;
    void (*imprimir)();
    int textos;
};

// Opens the set-up dialog on the panel of the type, limits it to December 2026, which holds the
// entries' 14/12/2026, and either shows the report or prints it directly. A failed ASSERT returns
// from this function only, not from the lambda that called it.
void imprimirPeloPainel(PainelTipo tipo, bool naTela)
{
    AbrirConfigurarRelatorio(tipo);
    QApplication::processEvents();
    frmconfrelatorio *d = forms::carregado<frmconfrelatorio>();
    ASSERT_NE(d, nullptr);
    PainelRelatorio *p = d->painel(tipo);
    ASSERT_NE(p, nullptr);
    clicar(p->chkdata);
    digitar(p->cbodata1->editor(), QStringLiteral("01/12/2026"));
    digitar(p->cbodata2->editor(), QStringLiteral("31/12/2026"));
    clicar(naTela ? p->cmdnatela : p->cmdimprimir);
}

// Prints from the report view already on screen, so the caller must have opened it first, through
// the panel or through RelatorioFornecedores.
void imprimirVista()
{
    frmrelatorio *v = forms::carregado<frmrelatorio>();
    ASSERT_NE(v, nullptr);
    clicar(v->cmdimprimir);
}

// Runs the menu command by its key and prints the window that it loads. No date is set here, so
// the entries must fall within the period the command opens with.
void imprimirMovimento(const char *item)
{
    ASSERT_TRUE(ExecutarComando(QString::fromLatin1(item))) << item;
    QApplication::processEvents();
    visoes::frmmovimento *j = forms::carregado<visoes::frmmovimento>();
    ASSERT_NE(j, nullptr);
    clicar(j->cmdimprimir);
}

// Clicks the toolbar button of the key, as the user does.
void clicarNaBarra(QToolBar *barra, const char *chave)
{
    // The loop does not stop at a match, so the last action with the key would win. The button is
    // looked up only after the null check.
    QAction *alvo = nullptr;
    for (QAction *a : barra->actions())
        if (a->data().toString() == QLatin1String(chave))
            alvo = a;
    ASSERT_NE(alvo, nullptr) << chave;
    QTest::mouseClick(barra->widgetForAction(alvo), Qt::LeftButton);
}

// The flags add up to 31. DataGuardada (32) stays out, because a layout is expected to show the
// date in one form or the other.
constexpr int TodosOsTextos = TemNome | TemCentro | TemForma | TemValor | TemData;

// A new layout needs only a row here. Its lambda must leave a printed PDF behind and show no
// message box, and its flags must name just the texts that layout has room for: the lists of
// suppliers, for instance, ask for the name alone.
const LayoutImpresso CasosImpressos[] = {
    { "RelatorioDeDespesas", [] { imprimirPeloPainel(PainelTipo::Pagar, false); },
        TemNome | TemCentro | TemForma | TemValor | DataGuardada },
    { "RelatorioDeReceitas", [] { imprimirPeloPainel(PainelTipo::Receber, false); },
        TemNome | TemCentro | TemForma | TemValor | DataGuardada },
    { "VistaDoRelatorio",
        [] {
            // With naTela true the panel prints nothing itself; the PDF comes from the view's own
            // button in the second call.
            imprimirPeloPainel(PainelTipo::Pagar, true);
            imprimirVista();
        },
        TodosOsTextos },
    { "ListaDeFornecedores",
        [] {
            RelatorioFornecedores();
            imprimirVista();
        },
        TemNome },
    { "MovimentoDoDia", [] { imprimirMovimento("mnudiapagar"); }, TodosOsTextos },
    { "MovimentoDoMes", [] { imprimirMovimento("mnumespagar"); }, TodosOsTextos },
    { "RelatorioIntegrado",
        [] {
            AbrirGeradorIntegrado();
            QApplication::processEvents();
            frmgeradorret *g = forms::carregado<frmgeradorret>();
            ASSERT_NE(g, nullptr);
            clicar(g->cmdnatela);
            frmrelatorioint *j = forms::carregado<frmrelatorioint>();
            ASSERT_NE(j, nullptr);
            clicar(j->cmdimprimir);
        },
        TodosOsTextos },
    { "Historico",
        [] {
            // The history is printed for one name, so the name is chosen and cmdverificar pressed
            // before printing.
            pessoas::AbrirHistorico(pessoas::TipoContato::Fornecedor);
            pessoas::frmfinanceiro *j = pessoas::HistoricoCarregado(pessoas::TipoContato::Fornecedor);
            ASSERT_NE(j, nullptr);
            escolher(j->cbonome, NomeLongo);
            clicar(j->cmdverificar);
            clicar(j->cmdimprimir);
        },
        TodosOsTextos },
    { "ListaDeCompromissos",
        [] {
            agenda::AbrirListaCompromissos();
            agenda::frmcompromisso *j = forms::carregado<agenda::frmcompromisso>();
            ASSERT_NE(j, nullptr);
            clicarNaBarra(j->tbrbarra, "imprimir");
        },
        TemNome | TemCentro | TemData },
    { "CompromissosDoDia",
        [] {
            ASSERT_TRUE(ExecutarComando(QStringLiteral("mnucompdia")));
            QApplication::processEvents();
            agenda::frmretcompromisso *j = forms::carregado<agenda::frmretcompromisso>();
            ASSERT_NE(j, nullptr);
            clicarNaBarra(j->tbrbarra, "imprimir");
        },
        TemNome | TemCentro },
    { "EstatisticaDeFornecedores",
        [] {
            ASSERT_TRUE(ExecutarComando(QStringLiteral("mnuestforn")));
            QApplication::processEvents();
            estatisticas::frmestforncli *j = forms::carregado<estatisticas::frmestforncli>();
            ASSERT_NE(j, nullptr);
            clicar(j->cmdimprimir);
        },
        TemNome },
};

// gtest builds a new fixture for each layout, so every one prints from its own data file.
class Impressos : public Relatorios, public ::testing::WithParamInterface<LayoutImpresso>
{
};

// The same long texts go into a payable, a receivable and an appointment, so one set of data
// serves all the layouts. The chosen layout is then printed and its text searched for what its
// flags ask.
TEST_P(Impressos, NomesLongosEFigurasSaemInteiros)
{
    Dados d;
    d.fornecedor(NomeLongo).cliente(NomeLongo).formaPagamento(FormaLonga);
    d.centro(TipoConta::Pagar, CentroLongo).centro(TipoConta::Receber, CentroLongo);
    for (TipoConta t : { TipoConta::Pagar, TipoConta::Receber })
        d.conta(t)
            .data("2026/12/14")
            .vencimento("2026/12/14")
            .descricao(CentroLongo)
            .pagamento(FormaLonga)
            .contraparte(NomeLongo)
            .documento("NF 1")
            .valor(1234567.89)
            .estatus("Pendente")
            .informacoes("nota")
            .gravar();
    d.compromisso(QStringLiteral("2026/12/14"), QStringLiteral("09:00"), NomeLongo, CentroLongo);

    const LayoutImpresso &c = GetParam();
    // Cleared so that only boxes raised while printing count. The message after the expectation is
    // evaluated only when it fails, so front() is never called on an empty list.
    respondedor.caixas.clear();
    c.imprimir();
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();

    const QString texto = textoPdf(sistema::saidaPdf(), true);
    // Stops here when there is no text, rather than reporting each missing word in turn.
    ASSERT_FALSE(texto.trimmed().isEmpty()) << "nothing printed";
    static const QRegularExpression branco(QStringLiteral("\\s+"));
    // Splitting at any white space lets a name wrapped over several lines still be found word by
    // word.
    const QStringList palavras = texto.split(branco, Qt::SkipEmptyParts);
    // An ellipsis would mean that a cell shortened its text to fit.
    EXPECT_FALSE(texto.contains(u'…')) << texto.toStdString();
    QStringList procuradas;
    if (c.textos & TemNome)
        procuradas << NomeLongo.split(u' ');
    if (c.textos & TemCentro)
        procuradas << CentroLongo.split(u' ');
    if (c.textos & TemForma)
        procuradas << FormaLonga.split(u' ');
    if (c.textos & TemData)
        procuradas << QStringLiteral("14/12/2026");
    if (c.textos & DataGuardada) // the printed payables and receivables reports show dates as stored
        procuradas << QStringLiteral("2026/12/14");
    // The match is with a whole word, so a name cut in its middle, such as "Nome2", does not pass
    // for "Nome28".
    for (const QString &p : std::as_const(procuradas))
        EXPECT_TRUE(palavras.contains(p)) << p.toStdString() << " in\n" << texto.toStdString();
    // The amount is searched for inside the text instead of among the words, so a label joined to
    // it does no harm.
    if (c.textos & TemValor)
        EXPECT_TRUE(texto.contains(QStringLiteral("1.234.567,89"))) << texto.toStdString();
}

// The names become part of the test names, so gtest needs them unique and made only of ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, Impressos, ::testing::ValuesIn(CasosImpressos),
    [](const ::testing::TestParamInfo<LayoutImpresso> &i) { return std::string(i.param.nome); });

} // namespace
