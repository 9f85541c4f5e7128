// The entry dialogs by keyboard: Tab goes round every field and button in their order on screen
// (a "+" right after its box), each once, round after round, and Shift+Tab the other way; Enter
// moves on from a field and presses the button it reaches.
#include "entrada.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace plataforma;
using namespace lancamento;

namespace {

struct Dialogo
{
    const char *nome;
    void (*abrir)();
    QStringList paradas; // from the focus at open
};

void PrintTo(const Dialogo &d, std::ostream *os)
{
    *os << d.nome;
}

// A date box's line goes by the box's name.
QString nomeDoFoco()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(nenhum)");
    if (auto *d = qobject_cast<CaixaData *>(w->parentWidget()); d && d->editor() == w)
        return d->objectName();
    return w->objectName();
}

const Dialogo Dialogos[] = {
    { "AdicionarDespesa", AdicionarDespesa,
        { "txtdata", "txtdocumento", "cbopagamento", "cmdpagamento", "txtdescricao", "cmddescinc", "cbosubcentro",
            "cmdsubcentro", "cbotipo", "cmdforncliinc", "cboempresa", "cmdincempresa", "cbomoeda", "txtvalor",
            "txtvencimento", "txtinfo", "cboestatus", "chkcontinuar", "cmdinserir", "cmdcancelar" } },
    { "AdicionarReceita", AdicionarReceita,
        { "txtdata", "txtdocumento", "cbopagamento", "cmdpagamento", "txtdescricao", "cmddescinc", "cbosubcentro",
            "cmdsubcentro", "cbotipo", "cmdforncliinc", "cboempresa", "cmdincempresa", "cbomoeda", "txtvalor",
            "txtvencimento", "txtinfo", "cboestatus", "chkcontinuar", "cmdinserir", "cmdcancelar" } },
    { "AdicionarMultiplasDespesas", AdicionarMultiplasDespesas,
        { "cbopagamento", "txtdescricao", "cbosubcentro", "cbotipo", "cbomoeda", "txtvalor", "txtnparcelas", "txtdata",
            "txtdocumento", "cboestatus", "optdia", "txtinfo", "cmdinserir", "cmdcancelar" } },
    { "AdicionarMultiplasReceitas", AdicionarMultiplasReceitas,
        { "cbopagamento", "txtdescricao", "cbosubcentro", "cbotipo", "cbomoeda", "txtvalor", "txtnparcelas", "txtdata",
            "txtdocumento", "cboestatus", "optdia", "txtinfo", "cmdinserir", "cmdcancelar" } },
};

class TecladoEntrada : public teste::Entrada, public ::testing::WithParamInterface<Dialogo>
{
};

TEST_P(TecladoEntrada, TabDaVoltaCompletaNosDoisSentidos)
{
    GetParam().abrir();
    QWidget *janela = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<BaseEntrada *>(w))
            janela = w;
    ASSERT_NE(janela, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    const QStringList &paradas = GetParam().paradas;
    ASSERT_EQ(nomeDoFoco(), paradas.first());

    // Two rounds each way: the fault showed from the second round on.
    QStringList ida;
    for (qsizetype i = 0; i < 2 * paradas.size(); ++i) {
        teste::tab();
        ida << nomeDoFoco();
    }
    EXPECT_EQ(ida, paradas.mid(1) + paradas + paradas.first(1));
    QStringList volta;
    for (qsizetype i = 0; i < 2 * paradas.size(); ++i) {
        teste::tab(nullptr, true);
        volta << nomeDoFoco();
    }
    QStringList inverso;
    for (qsizetype i = paradas.size() - 1; i >= 0; --i)
        inverso << paradas.at(i);
    EXPECT_EQ(volta, inverso + inverso);
}

// An expense typed in and saved from the keyboard alone: Enter moves from field to field up to
// "Inserir despesa", and Enter there inserts it.
TEST_F(TecladoEntrada, EnterNoBotaoInsereADespesa)
{
    AdicionarDespesa();
    auto *d = forms::carregado<frmadicionar>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    teste::escolher(d->cbopagamento, QStringLiteral("Dinheiro"));
    teste::escolher(d->txtdescricao, QStringLiteral("Energia"));
    teste::escolher(d->cbotipo, QStringLiteral("Ana"));
    teste::digitar(d->txtvalor, QStringLiteral("25"));
    teste::digitar(d->txtvencimento->editor(), QStringLiteral("10/01/2027"));
    d->cboestatus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->cboestatus, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), d->cmdinserir);
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
    QTest::keyClick(d->cmdinserir, Qt::Key_Return);
    EXPECT_TRUE(respondedor.caixas.empty());
    const auto l = linhas(nucleo::TipoConta::Pagar);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].contraparte, QStringLiteral("Ana"));
    EXPECT_DOUBLE_EQ(l[0].valor.toDouble(), 25.0);
    EXPECT_EQ(l[0].vencimento, QStringLiteral("2027/01/10"));
}

// A reader, who hears a box's tip as its description, is told what the company box holds; the
// mouse's tip stays the one it shares with the centre box.
TEST_F(TecladoEntrada, LeitorOuveOQueACaixaDaEmpresaGuarda)
{
    for (void (*abrir)() : { AdicionarDespesa, AdicionarReceita }) {
        abrir();
        auto *d = forms::carregado<frmadicionar>();
        ASSERT_NE(d, nullptr);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(d->cboempresa);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->text(QAccessible::Description),
            QStringLiteral("Selecione a empresa ou clique no + para adicionar uma."));
        EXPECT_EQ(d->cboempresa->toolTip(),
            QStringLiteral("Selecione o centro de custo/lucro ou clique no + para adicionar um."));
        forms::descarregar(d);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogos, TecladoEntrada, ::testing::ValuesIn(Dialogos),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
