// The keys every window of the program answers to, on small windows of each kind: Enter on the
// focused button presses it, once, and nowhere else; Escape closes the window as its close box
// does, once nothing in it took the key; a window opens with the focus where typing starts; the
// Menu key and Shift+F10 ask a list for its pop-up menu at the selected row, as the right button
// does over a row, and it opens on its first item; a screen reader finds each window as a window
// by its caption, and the focus where it is, with the role of what it is; a full box takes the
// first keys typed; entering a list puts it on a row chosen, on a cell shown; a group of options is
// one stop, on its chosen option, and an arrow chooses the option it moves to.
#include "platform/caixavalor.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "support/gestos.h"
#include "support/leitorativo.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <type_traits>

using namespace plataforma;

namespace {

// A window as the program makes them: a box, buttons that are never a dialog's default one, a
// check box and an option.
template <class Base> class JanelaDeTeste : public Janela<Base>
{
public:
    JanelaDeTeste()
    {
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : { static_cast<QWidget *>(caixa), static_cast<QWidget *>(ok), static_cast<QWidget *>(cancelar),
                 static_cast<QWidget *>(ferramenta), static_cast<QWidget *>(marca), static_cast<QWidget *>(opcao) })
            l->addWidget(w);
        ok->setAutoDefault(false);
        cancelar->setAutoDefault(false);
        ferramenta->setFocusPolicy(Qt::TabFocus);
        this->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QLineEdit *caixa = new QLineEdit(this);
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);
    QPushButton *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    QToolButton *ferramenta = new QToolButton(this);
    QCheckBox *marca = new QCheckBox(QStringLiteral("Marca"), this);
    QRadioButton *opcao = new QRadioButton(QStringLiteral("Opção"), this);
};

template <class Base> class EnterNoBotao : public ::testing::Test
{
};
using Bases = ::testing::Types<QDialog, QWidget>;
TYPED_TEST_SUITE(EnterNoBotao, Bases);

TYPED_TEST(EnterNoBotao, PressionaOBotaoComOFocoUmaVez)
{
    JanelaDeTeste<TypeParam> j;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    QSignalSpy ok(j.ok, &QAbstractButton::clicked);
    QSignalSpy cancelar(j.cancelar, &QAbstractButton::clicked);
    QSignalSpy ferramenta(j.ferramenta, &QAbstractButton::clicked);

    j.cancelar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(j.cancelar, Qt::Key_Return);
    EXPECT_EQ(cancelar.count(), 1);
    QTest::keyClick(j.cancelar, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(cancelar.count(), 2) << "the keypad's Enter as well";
    EXPECT_EQ(ok.count(), 0);
    EXPECT_TRUE(j.isVisible()) << "Enter on a button is not the dialog's own Enter";

    j.ferramenta->setFocus(Qt::TabFocusReason);
    QTest::keyClick(j.ferramenta, Qt::Key_Return);
    EXPECT_EQ(ferramenta.count(), 1);

    // Enter with a modifier is no press; in the box, on the check box and the option it is theirs.
    j.ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(j.ok, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(ok.count(), 0);
    j.caixa->setFocus(Qt::TabFocusReason);
    QTest::keyClick(j.caixa, Qt::Key_Return);
    j.marca->setFocus(Qt::TabFocusReason);
    QTest::keyClick(j.marca, Qt::Key_Return);
    EXPECT_FALSE(j.marca->isChecked());
    j.opcao->setFocus(Qt::TabFocusReason);
    QTest::keyClick(j.opcao, Qt::Key_Return);
    EXPECT_FALSE(j.opcao->isChecked());
    EXPECT_EQ(ok.count() + cancelar.count() + ferramenta.count(), 3);

    // A button that cannot be pressed by the mouse cannot be by Enter.
    j.cancelar->setFocus(Qt::TabFocusReason);
    j.cancelar->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &j, Qt::Key_Return);
    EXPECT_EQ(cancelar.count(), 2);
}

// A window whose close steps may refuse, with a pick list.
template <class Base> class JanelaQueRecusa : public JanelaDeTeste<Base>
{
public:
    JanelaQueRecusa()
    {
        this->layout()->addWidget(lista);
        lista->addItems({ QStringLiteral("um"), QStringLiteral("dois") });
    }
    QComboBox *lista = new QComboBox(this);
    bool recusar = false;
    int pedidos = 0; // the close steps run

protected:
    void aoFechar(QCloseEvent *e) override
    {
        ++pedidos;
        if (recusar)
            e->ignore();
    }
};

template <class Base> class EscapeNaJanela : public ::testing::Test
{
};
TYPED_TEST_SUITE(EscapeNaJanela, Bases);

// Escape closes the window through its close steps, as its close box does, once nothing in it
// takes the key: an open pick list closes first. A refusal keeps the window; a key held down, or
// Escape with a modifier, closes nothing.
TYPED_TEST(EscapeNaJanela, FechaComoACaixaDeFecharQuandoNadaATomou)
{
    JanelaQueRecusa<TypeParam> j;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    j.lista->setFocus(Qt::TabFocusReason);
    teste::teclaNaJanelaAtiva(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&j] { return j.lista->view()->isVisible(); }));
    teste::teclaNaJanelaAtiva(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&j] { return !j.lista->view()->isVisible(); }));
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(j.pedidos, 0) << "the pick list took the key";

    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    j.recusar = true;
    teste::teclaNaJanelaAtiva(Qt::Key_Escape);
    EXPECT_EQ(j.pedidos, 1);
    EXPECT_TRUE(j.isVisible()) << "its close steps refused";

    j.recusar = false;
    QTest::simulateEvent(j.windowHandle(), true, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(j.windowHandle(), false, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    teste::teclaNaJanelaAtiva(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(j.pedidos, 1);
    EXPECT_TRUE(j.isVisible()) << "a held key's repeat, or Shift+Escape";

    teste::teclaNaJanelaAtiva(Qt::Key_Escape);
    EXPECT_EQ(j.pedidos, 2);
    EXPECT_FALSE(j.isVisible());
}

// A window that keeps its Escape: its close steps do not run; a dialog's own Escape is left to it.
TYPED_TEST(EscapeNaJanela, JanelaQueOMantemNaoFecha)
{
    JanelaQueRecusa<TypeParam> j;
    forms::manterEscape(&j);
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    teste::teclaNaJanelaAtiva(Qt::Key_Escape);
    EXPECT_EQ(j.pedidos, 0);
    EXPECT_EQ(j.isVisible(), (!std::is_same_v<TypeParam, QDialog>));
}

// A list of three rows, the second selected from the keyboard.
TEST(MenuDaLista, TeclaDeMenuEShiftF10AbremNaLinhaSelecionada)
{
    ListaRelatorio l;
    l.adicionarColuna(QStringLiteral("A"), 1440);
    l.adicionarColuna(QStringLiteral("B"), 1440);
    for (const char *t : { "um", "dois", "três" })
        l.adicionarLinha({ QString::fromUtf8(t), QStringLiteral("x") });
    l.resize(300, 200);
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
    l.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&l, Qt::Key_Home);
    QTest::keyClick(&l, Qt::Key_Down);
    ASSERT_EQ(l.linhasSelecionadas(), QList<int> { 1 });
    QSignalSpy menu(&l, &ListaRelatorio::menuPedido);
    QSignalSpy direito(&l, &ListaRelatorio::botaoDireitoSolto);
    const QRect linha = l.visualRect(l.modelo()->index(1, 0));
    const QRect global(l.viewport()->mapToGlobal(linha.topLeft()), linha.size());

    QTest::keyClick(&l, Qt::Key_Menu);
    QTest::keyClick(&l, Qt::Key_F10, Qt::ShiftModifier);
    // The menu the window system makes of the Menu key, before the key itself reaches the menu.
    QContextMenuEvent teclado(QContextMenuEvent::Keyboard, QPoint(5, 5), l.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&l, &teclado);
    ASSERT_EQ(menu.count(), 3);
    for (const QList<QVariant> &m : menu) {
        const QPoint p = m.at(0).toPoint();
        EXPECT_TRUE(
            p.y() >= global.top() && p.y() <= global.bottom() + 1 && p.x() >= global.left() && p.x() < global.right())
            << p.x() << "," << p.y() << " outside the row";
    }
    EXPECT_EQ(direito.count(), 0);
    EXPECT_EQ(l.linhasSelecionadas(), QList<int> { 1 }) << "the keys leave the selection as it was";

    // F10 alone, and the Menu key with a modifier, are not the list's.
    QTest::keyClick(&l, Qt::Key_F10);
    QTest::keyClick(&l, Qt::Key_Menu, Qt::ControlModifier);
    EXPECT_EQ(menu.count(), 3);

    // The right button, once: its release asks for the menu, at the mouse.
    QTest::mouseClick(l.viewport(), Qt::RightButton, {}, linha.center());
    EXPECT_EQ(menu.count(), 4);
    EXPECT_EQ(direito.count(), 1);
    EXPECT_EQ(menu.last().at(0).toPoint(), l.viewport()->mapToGlobal(linha.center()));
}

// The list's own pop-up menu: a leading separator and a disabled item, then "Adicionar" and
// "Alterar"; or a submenu first.
class ListaComMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        l.adicionarColuna(QStringLiteral("A"), 1440);
        for (const char *t : { "um", "dois" })
            l.adicionarLinha({ QString::fromUtf8(t) });
        menu.addSeparator();
        menu.addAction(QStringLiteral("Nada"))->setEnabled(false);
        adicionar = menu.addAction(QStringLiteral("Adicionar"));
        alterar = menu.addAction(QStringLiteral("Alterar"));
        QObject::connect(adicionar, &QAction::triggered, [this] { escolhidos << QStringLiteral("Adicionar"); });
        QObject::connect(alterar, &QAction::triggered, [this] { escolhidos << QStringLiteral("Alterar"); });
        l.definirMenu([this] { return &menu; });
        l.resize(300, 200);
        l.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
        l.selecionar(0);
        l.setFocus(Qt::TabFocusReason);
    }
    void TearDown() override
    {
        menu.hide();
        QApplication::processEvents();
    }
    // The item a screen reader finds focused in the menu, by its text.
    QString itemLido()
    {
        QAccessibleInterface *m = QAccessible::queryAccessibleInterface(&menu);
        for (int k = 0; m && k < m->childCount(); ++k)
            if (QAccessibleInterface *i = m->child(k); i && i->state().focused)
                return i->text(QAccessible::Name);
        return QStringLiteral("(none)");
    }
    ListaRelatorio l;
    QMenu menu;
    QAction *adicionar = nullptr;
    QAction *alterar = nullptr;
    QStringList escolhidos;
};

// Each way the keyboard asks for the menu: the Menu key, Shift+F10, and the menu event the window
// system makes of the Menu key (a screen reader's "show menu" comes as one too).
const char *const PedidosDoTeclado[] = { "Menu", "Shift+F10", "evento" };

void pedirPeloTeclado(ListaRelatorio &l, const char *pedido)
{
    if (QLatin1String(pedido) == "Menu")
        QTest::keyClick(&l, Qt::Key_Menu);
    else if (QLatin1String(pedido) == "Shift+F10")
        QTest::keyClick(&l, Qt::Key_F10, Qt::ShiftModifier);
    else {
        QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), l.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&l, &e);
    }
}

TEST_F(ListaComMenu, PeloTecladoAbreNoPrimeiroItemQueOLeitorOuveEEnterOEscolhe)
{
    for (const char *pedido : PedidosDoTeclado) {
        SCOPED_TRACE(pedido);
        const teste::LeitorAtivo leitor;
        pedirPeloTeclado(l, pedido);
        ASSERT_EQ(QApplication::activePopupWidget(), &menu);
        EXPECT_EQ(menu.activeAction(), adicionar) << "the first item that can be chosen";
        EXPECT_EQ(itemLido(), QStringLiteral("Adicionar"));
        ASSERT_FALSE(leitor.focos().isEmpty()) << "the reader is told nothing";
        EXPECT_EQ(leitor.focos().last().objeto, &menu);
        EXPECT_EQ(leitor.focos().last().parte, 2) << "its item after the separator and the disabled one";
        QTest::keyClick(&menu, Qt::Key_Return);
        EXPECT_FALSE(menu.isVisible());
    }
    EXPECT_EQ(escolhidos, (QStringList { "Adicionar", "Adicionar", "Adicionar" }));

    // Down goes on from there.
    QTest::keyClick(&l, Qt::Key_Menu);
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_EQ(escolhidos.last(), QStringLiteral("Alterar"));
}

// The mouse's menu opens on no item, as before: the pointer chooses.
TEST_F(ListaComMenu, PeloMouseAbreSemItemAtivo)
{
    const teste::LeitorAtivo leitor;
    QTest::mouseClick(l.viewport(), Qt::RightButton, {}, l.visualRect(l.modelo()->index(1, 0)).center());
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    EXPECT_EQ(menu.activeAction(), nullptr);
    EXPECT_EQ(itemLido(), QStringLiteral("(none)"));
    for (const teste::LeitorAtivo::Foco &f : leitor.focos())
        EXPECT_NE(f.objeto, &menu) << "the reader is told of item " << f.parte;
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_TRUE(escolhidos.isEmpty());
    // Opened again by the keyboard, the item is active once more.
    QTest::keyClick(&l, Qt::Key_Menu);
    EXPECT_EQ(menu.activeAction(), adicionar);
}

// A submenu first is made active closed: Right opens it on its own first item.
TEST_F(ListaComMenu, SubmenuPrimeiroFicaFechadoAteADireita)
{
    QMenu *sub = new QMenu(QStringLiteral("Recursos"), &menu);
    QAction *dentro = sub->addAction(QStringLiteral("Localizar"));
    menu.insertMenu(menu.actions().first(), sub);
    QTest::keyClick(&l, Qt::Key_Menu);
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    EXPECT_EQ(menu.activeAction(), sub->menuAction());
    EXPECT_FALSE(sub->isVisible());
    QTest::keyClick(&menu, Qt::Key_Right);
    ASSERT_TRUE(sub->isVisible());
    EXPECT_EQ(sub->activeAction(), dentro);
    QTest::keyClick(sub, Qt::Key_Escape);
}

// A menu with no item to choose, or none at all: nothing opens.
TEST_F(ListaComMenu, SemItensNadaAbre)
{
    menu.clear();
    QTest::keyClick(&l, Qt::Key_Menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    l.definirMenu([] { return nullptr; });
    QTest::keyClick(&l, Qt::Key_Menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// ---- the focus at open ----

// Tab strip, toolbar, a read-only box, the box typed into, then an option, on the tab shown.
class JanelaComAbas : public Janela<QWidget>
{
public:
    JanelaComAbas()
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto *l = new QVBoxLayout(this);
        auto *barra = new QToolBar(this);
        barra->addAction(QStringLiteral("Novo"));
        barra->widgetForAction(barra->actions().first())->setFocusPolicy(Qt::TabFocus);
        l->addWidget(barra);
        l->addWidget(abas);
        auto *pagina = new QWidget;
        auto *lp = new QVBoxLayout(pagina);
        opcao = new QRadioButton(QStringLiteral("Data"), pagina);
        codigo = new QLineEdit(pagina);
        codigo->setReadOnly(true);
        caixa = new QLineEdit(pagina);
        for (QWidget *w :
            { static_cast<QWidget *>(codigo), static_cast<QWidget *>(caixa), static_cast<QWidget *>(opcao) })
            lp->addWidget(w);
        abas->addTab(pagina, QStringLiteral("Um"));
        auto *outra = new QWidget;
        auto *lo = new QVBoxLayout(outra);
        segunda = new QPlainTextEdit(outra);
        lo->addWidget(segunda);
        abas->addTab(outra, QStringLiteral("Dois"));
        ok = new QPushButton(QStringLiteral("OK"), this);
        l->addWidget(ok);
    }
    QTabWidget *abas = new QTabWidget(this);
    QRadioButton *opcao;
    QLineEdit *codigo;
    QLineEdit *caixa;
    QPlainTextEdit *segunda;
    QPushButton *ok;
};

TEST(FocoAoAbrir, NaPrimeiraCaixaQueSeDigitaEMantidoAoVoltar)
{
    JanelaComAbas j;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    EXPECT_EQ(QApplication::focusWidget(), j.caixa);

    // Back from another window, the focus is where the user left it.
    j.ok->setFocus(Qt::TabFocusReason);
    QWidget outra;
    outra.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    j.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    EXPECT_EQ(QApplication::focusWidget(), j.ok);
}

TEST(FocoAoAbrir, FocoDadoPeloCodigoDaJanelaFica)
{
    JanelaComAbas j;
    j.opcao->setFocus();
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    EXPECT_EQ(QApplication::focusWidget(), j.opcao);
}

// A panel the opener shows after the window: its box.
TEST(FocoAoAbrir, PainelMostradoDepoisDaJanela)
{
    JanelaComAbas j;
    j.abas->hide();
    j.show();
    j.abas->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    EXPECT_EQ(QApplication::focusWidget(), j.caixa);
}

// A window with nothing to type into: its list, or else its first control past the tab strip and
// the toolbar.
TEST(FocoAoAbrir, SemCaixaNaListaOuNoPrimeiroControle)
{
    JanelaComAbas j;
    j.caixa->setEnabled(false);
    j.segunda->hide();
    auto *lista = new ListaRelatorio(j.abas->widget(0));
    static_cast<QVBoxLayout *>(j.abas->widget(0)->layout())->insertWidget(0, lista);
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    EXPECT_EQ(QApplication::focusWidget(), lista);

    JanelaComAbas k;
    k.caixa->setEnabled(false);
    k.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k));
    EXPECT_EQ(QApplication::focusWidget(), k.opcao);
}

// Options above the first box are a field of their own, entered by the chosen one; below a list
// they set how it shows, and the box comes first.
TEST(FocoAoAbrir, NasOpcoesAcimaDaPrimeiraCaixa)
{
    for (const bool listaAcima : { false, true }) {
        Janela<QWidget> j;
        j.setAttribute(Qt::WA_DeleteOnClose, false);
        auto *l = new QVBoxLayout(&j);
        if (listaAcima)
            l->addWidget(new ListaRelatorio(&j));
        auto *cadastro = new QRadioButton(QStringLiteral("Data de cadastro"), &j);
        auto *vencimento = new QRadioButton(QStringLiteral("Data de vencimento"), &j);
        vencimento->setChecked(true);
        auto *caixa = new QLineEdit(&j);
        for (QWidget *w :
            { static_cast<QWidget *>(cadastro), static_cast<QWidget *>(vencimento), static_cast<QWidget *>(caixa) })
            l->addWidget(w);
        j.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
        EXPECT_EQ(QApplication::focusWidget(), listaAcima ? static_cast<QWidget *>(caixa) : vencimento)
            << (listaAcima ? "below a list" : "at the top");
    }
}

// ---- what a screen reader hears ----

// The object a reader finds focused, searching the window top down as it does.
QAccessibleInterface *focado(QAccessibleInterface *i)
{
    if (!i || i->state().invisible)
        return nullptr;
    if (i->state().focused)
        return i;
    for (int k = 0; k < i->childCount(); ++k)
        if (QAccessibleInterface *f = focado(i->child(k)))
            return f;
    return nullptr;
}

class JanelaComData : public Janela<QWidget>
{
public:
    JanelaComData()
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setWindowTitle(QStringLiteral("Contas do dia"));
        auto *l = new QVBoxLayout(this);
        data->setAccessibleName(QStringLiteral("Vencimento"));
        l->addWidget(data);
        l->addWidget(calendario);
    }
    CaixaData *data = new CaixaData(this);
    QCalendarWidget *calendario = NovoCalendario(this, QStringLiteral("calendario"), QStringLiteral("Calendário"));
};

TEST(LeitorDeTela, JanelaPelaLegendaECaixaDeDataComoTexto)
{
    JanelaComData j;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(&j);
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->role(), QAccessible::Window);
    EXPECT_EQ(janela->text(QAccessible::Name), QStringLiteral("Contas do dia"));

    ASSERT_EQ(QApplication::focusWidget(), j.data->editor());
    QAccessibleInterface *f = focado(janela);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->role(), QAccessible::EditableText);
    EXPECT_EQ(f->text(QAccessible::Name), QStringLiteral("Vencimento"));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(j.data)->state().focused)
        << "the box is not read in its line's place";

    j.calendario->setFocus(Qt::TabFocusReason);
    f = focado(janela);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(f->object(), j.calendario) << "the days hold the focus, not the calendar around them";
    EXPECT_EQ(f->text(QAccessible::Name), QStringLiteral("Calendário"));
}

// ---- the first keys typed ----

// A date box holding a date, an amount box holding one, then a box.
class JanelaCheia : public Janela<QWidget>
{
public:
    JanelaCheia()
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto *l = new QVBoxLayout(this);
        l->addWidget(data);
        l->addWidget(valor);
        l->addWidget(antes);
        data->definirData(QDate(2026, 12, 14));
        valor->definirValor(Dinheiro::deDezMilesimos(12345600));
    }
    CaixaData *data = new CaixaData(this);
    CaixaValor *valor = new CaixaValor(this);
    QLineEdit *antes = new QLineEdit(this);
};

enum class ComoVeioOFoco { Abertura, Tab, Clique, Codigo };

class PrimeiraTecla : public ::testing::TestWithParam<ComoVeioOFoco>
{
protected:
    // The box takes the focus as the case says; its text is as the box showed it then.
    void focar(QWidget *caixa, QLineEdit *linha)
    {
        switch (GetParam()) {
        case ComoVeioOFoco::Abertura:
            break;
        case ComoVeioOFoco::Tab: {
            // Tab from the control before it on screen (the last, for the first: the round wraps).
            QWidget *anterior = caixa == j.data ? static_cast<QWidget *>(j.antes) : j.data->editor();
            anterior->setFocus(Qt::TabFocusReason);
            QTest::keyClick(anterior, Qt::Key_Tab);
        } break;
        case ComoVeioOFoco::Clique:
            QTest::mouseClick(linha, Qt::LeftButton, {}, QPoint(linha->width() / 3, linha->height() / 2));
            break;
        case ComoVeioOFoco::Codigo:
            linha->setFocus(Qt::OtherFocusReason);
            break;
        }
        ASSERT_EQ(QApplication::focusWidget(), linha);
    }
    void SetUp() override
    {
        j.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    }
    JanelaCheia j;
};

TEST_P(PrimeiraTecla, DataDigitadaDeUmaVezTomaOLugarDaQueACaixaTinha)
{
    focar(j.data, j.data->editor());
    for (const char c : QByteArray("20122026"))
        QTest::keyClick(QApplication::focusWidget(), c);
    EXPECT_EQ(j.data->data(), QDate(2026, 12, 20)) << j.data->texto().toStdString();
}

TEST_P(PrimeiraTecla, ValorDigitadoDeUmaVezTomaOLugarDoQueACaixaTinha)
{
    if (GetParam() == ComoVeioOFoco::Abertura)
        GTEST_SKIP() << "the window opens on its date box";
    focar(j.valor, j.valor);
    j.valor->end(false);
    for (const char c : QByteArray("150"))
        QTest::keyClick(j.valor, c);
    EXPECT_EQ(j.valor->text(), QStringLiteral("150"));
}

TEST_P(PrimeiraTecla, LetraOuCaixaComEspacoNaoApagamNada)
{
    focar(j.data, j.data->editor());
    QTest::keyClick(j.data->editor(), 'x');
    EXPECT_EQ(j.data->texto(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(j.data->editor()->hasSelectedText(), GetParam() == ComoVeioOFoco::Tab)
        << "a key refused everywhere selects nothing";

    // With room left, the digits go where the caret stands.
    j.antes->setFocus(Qt::TabFocusReason);
    j.data->editor()->setText(QStringLiteral("14/12/20"));
    j.data->editor()->setFocus(Qt::OtherFocusReason);
    j.data->editor()->end(false);
    QTest::keyClick(j.data->editor(), '2');
    QTest::keyClick(j.data->editor(), '7');
    EXPECT_EQ(j.data->data(), QDate(2027, 12, 14));
}

std::string nomeDoFoco(const ::testing::TestParamInfo<ComoVeioOFoco> &info)
{
    static const char *const nomes[] = { "Abertura", "Tab", "Clique", "Codigo" };
    return nomes[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Foco, PrimeiraTecla,
    ::testing::Values(ComoVeioOFoco::Abertura, ComoVeioOFoco::Tab, ComoVeioOFoco::Clique, ComoVeioOFoco::Codigo),
    nomeDoFoco);

// ---- lists by keyboard ----

// A box, then a list of five rows whose first column (the key) is hidden at width 0.
class JanelaComLista : public Janela<QWidget>
{
public:
    JanelaComLista()
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto *l = new QVBoxLayout(this);
        l->addWidget(caixa);
        l->addWidget(lista);
        l->addWidget(depois);
        lista->adicionarColuna(QStringLiteral("Código"), 0, Qt::AlignLeft, QStringLiteral("1"));
        lista->adicionarColuna(QStringLiteral("Nome"), 1440);
        lista->adicionarColuna(QStringLiteral("Valor"), 1440);
        for (const char *nome : { "Ana", "Bia", "Caio", "Davi", "Eva" })
            lista->adicionarLinha({ QString::number(lista->numeroLinhas() + 1), QString::fromLatin1(nome),
                QStringLiteral("%1,00").arg(lista->numeroLinhas() + 10) });
        resize(400, 400);
    }
    QLineEdit *caixa = new QLineEdit(this);
    ListaRelatorio *lista = new ListaRelatorio(this);
    QPushButton *depois = new QPushButton(QStringLiteral("Depois"), this);
};

// What a screen reader reads at the list's focus: the current cell.
QString celulaLida(ListaRelatorio *l)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(l);
    QAccessibleInterface *f = i ? i->focusChild() : nullptr;
    if (!f)
        return QStringLiteral("(none)");
    return f->state().invisible ? QStringLiteral("(hidden) ") + f->text(QAccessible::Name) : f->text(QAccessible::Name);
}

TEST(ListaPeloTeclado, EntrarPorTabEscolheUmaLinhaNaColunaMostradaEAsTeclasLevamASelecao)
{
    JanelaComLista j;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    ASSERT_EQ(QApplication::focusWidget(), j.caixa);
    ListaRelatorio *l = j.lista;

    QTest::keyClick(j.caixa, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), l);
    EXPECT_EQ(l->linhasSelecionadas(), QList<int> { 0 });
    EXPECT_EQ(l->currentIndex().row(), 0);
    EXPECT_EQ(l->currentIndex().column(), 1);
    EXPECT_EQ(celulaLida(l), QStringLiteral("Ana"));

    // { key, modifiers, the row selected and current after it, what is read }
    struct Passo
    {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        int linha;
        const char *lido;
    };
    const Passo passos[] = {
        { Qt::Key_Down, {}, 1, "Bia" },
        { Qt::Key_Left, {}, 1, "Bia" }, // the key column is no stop
        { Qt::Key_Right, {}, 1, "11,00" },
        { Qt::Key_Home, {}, 1, "Bia" },
        { Qt::Key_End, Qt::ControlModifier, 4, "14,00" },
        { Qt::Key_Up, {}, 3, "13,00" },
        { Qt::Key_Home, Qt::ControlModifier, 0, "Ana" },
        { Qt::Key_PageDown, {}, 4, "Eva" },
        { Qt::Key_PageUp, {}, 0, "Ana" },
    };
    for (const Passo &p : passos) {
        QTest::keyClick(l, p.tecla, p.mod);
        EXPECT_EQ(l->linhasSelecionadas(), QList<int> { p.linha }) << "after key " << p.tecla;
        EXPECT_EQ(l->currentIndex().row(), p.linha) << "after key " << p.tecla;
        EXPECT_EQ(celulaLida(l), QString::fromUtf8(p.lido)) << "after key " << p.tecla;
    }

    // Back into the list, the row selected stays the one chosen, from either side.
    QTest::keyClick(l, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), j.depois);
    QTest::keyClick(j.depois, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), l);
    EXPECT_EQ(l->linhasSelecionadas(), QList<int> { 2 });
    EXPECT_EQ(celulaLida(l), QStringLiteral("Caio"));
}

TEST(ListaPeloTeclado, LinhaSelecionadaPeloProgramaEOTecladoSemLinhaParaOMenu)
{
    JanelaComLista j;
    ListaRelatorio *l = j.lista;
    // The window's own code selects a row (its key's cell current): Tab enters at it.
    l->selecionar(3);
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    QTest::keyClick(j.caixa, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), l);
    EXPECT_EQ(l->linhasSelecionadas(), QList<int> { 3 });
    EXPECT_EQ(celulaLida(l), QStringLiteral("Davi"));

    // The focus given by the window (its opening, a return to it) chooses no row.
    l->limparSelecao();
    j.caixa->setFocus(Qt::OtherFocusReason);
    l->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(l->linhasSelecionadas().isEmpty());
    EXPECT_EQ(celulaLida(l), QStringLiteral("Davi"));

    // The Menu key there is for the row the focus is on.
    QSignalSpy menu(l, &ListaRelatorio::menuPedido);
    QTest::keyClick(l, Qt::Key_Menu);
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(l->linhasSelecionadas(), QList<int> { 3 });
}

// ---- groups of options ----

// A box, a group of three options in a button group, three options of one frame, two options of
// the window itself, a button.
class JanelaComOpcoes : public Janela<QWidget>
{
public:
    JanelaComOpcoes()
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto *l = new QVBoxLayout(this);
        l->addWidget(caixa);
        auto *linha = new QHBoxLayout;
        auto *grupo = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            cor[i] = new QRadioButton(QStringLiteral("Cor %1").arg(i), this);
            grupo->addButton(cor[i]);
            linha->addWidget(cor[i]);
        }
        l->addLayout(linha);
        auto *quadro = new QGroupBox(QStringLiteral("Cópia"), this);
        auto *lq = new QHBoxLayout(quadro);
        for (int i = 0; i < 3; ++i) {
            copia[i] = new QRadioButton(QStringLiteral("Cópia %1").arg(i), quadro);
            lq->addWidget(copia[i]);
        }
        l->addWidget(quadro);
        auto *linhaBase = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            base[i] = new QRadioButton(QStringLiteral("Base %1").arg(i), this);
            linhaBase->addWidget(base[i]);
        }
        l->addLayout(linhaBase);
        ok = new QPushButton(QStringLiteral("OK"), this);
        l->addWidget(ok);
    }
    QLineEdit *caixa = new QLineEdit(this);
    QRadioButton *cor[3];
    QRadioButton *copia[3];
    QRadioButton *base[2]; // the window's own, beside the frame's
    QPushButton *ok;
};

// The window's code chooses an option as it loads what it shows: its signals blocked.
void escolherPeloCodigo(QRadioButton *o)
{
    const QSignalBlocker b(o);
    o->setChecked(true);
}

TEST(GrupoDeOpcoes, UmaParadaNaEscolhidaEAsSetasEscolhem)
{
    JanelaComOpcoes j;
    escolherPeloCodigo(j.cor[1]);
    escolherPeloCodigo(j.base[1]);
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    ASSERT_EQ(QApplication::focusWidget(), j.caixa);

    QTest::keyClick(j.caixa, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), j.cor[1]) << "Tab lands on the chosen option";
    QSignalSpy clique(j.cor[2], &QAbstractButton::clicked);
    QTest::keyClick(j.cor[1], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), j.cor[2]);
    EXPECT_TRUE(j.cor[2]->isChecked()) << "the arrow chooses";
    EXPECT_EQ(clique.count(), 1) << "as a click does";

    // A group with none chosen: Tab lands on its first option and chooses none; an arrow chooses
    // where it moves.
    QTest::keyClick(j.cor[2], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), j.copia[0]);
    EXPECT_FALSE(j.copia[0]->isChecked() || j.copia[1]->isChecked() || j.copia[2]->isChecked());
    QTest::keyClick(j.copia[0], Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), j.copia[1]);
    EXPECT_TRUE(j.copia[1]->isChecked());

    // The window's own options are a group apart from the frame's: the arrows keep to it.
    QTest::keyClick(j.copia[1], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), j.base[1]);
    QTest::keyClick(j.base[1], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), j.base[1]) << "none of its own above it";
    EXPECT_TRUE(j.copia[1]->isChecked());
    QTest::keyClick(j.base[1], Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), j.base[0]);
    EXPECT_TRUE(j.base[0]->isChecked());
    EXPECT_FALSE(j.base[1]->isChecked());
    EXPECT_TRUE(j.copia[1]->isChecked());

    // Each group is one stop, both ways.
    QTest::keyClick(j.base[0], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), j.ok);
    QTest::keyClick(j.ok, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), j.base[0]);
    QTest::keyClick(j.base[0], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), j.copia[1]);
    QTest::keyClick(j.copia[1], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), j.cor[2]);
    QTest::keyClick(j.cor[2], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), j.caixa);

    // A choice the code made since, away from the group, is where Tab lands next.
    escolherPeloCodigo(j.cor[0]);
    QTest::keyClick(j.caixa, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), j.cor[0]);
}

// Groups with none chosen yet, of both kinds (a button group, a parent's options): Tab lands on
// the first option and chooses nothing; each arrow chooses the option it moves to, once, as a
// click does; an arrow that moves nowhere chooses nothing.
TEST(GrupoDeOpcoes, SemEscolhidaASetaEscolheOndeChegaEOTabNao)
{
    JanelaComOpcoes j;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    ASSERT_EQ(QApplication::focusWidget(), j.caixa);
    const QList<QRadioButton *> todas
        = { j.cor[0], j.cor[1], j.cor[2], j.copia[0], j.copia[1], j.copia[2], j.base[0], j.base[1] };
    const auto escolhidas = [&todas] {
        QStringList r;
        for (QRadioButton *o : todas)
            if (o->isChecked())
                r << o->text();
        return r;
    };
    QStringList cliques;
    for (QRadioButton *o : todas)
        QObject::connect(o, &QAbstractButton::clicked, o, [&cliques, o] { cliques << o->text(); });

    // { key (Tab or an arrow), where the focus is after it, the options chosen then }
    struct Passo
    {
        Qt::Key tecla;
        QRadioButton *foco;
        QStringList escolhidas;
    };
    const Passo passos[] = {
        { Qt::Key_Tab, j.cor[0], {} },
        { Qt::Key_Left, j.cor[0], {} }, // none before it
        { Qt::Key_Right, j.cor[1], { "Cor 1" } },
        { Qt::Key_Right, j.cor[2], { "Cor 2" } },
        { Qt::Key_Left, j.cor[1], { "Cor 1" } },
        { Qt::Key_Up, j.cor[1], { "Cor 1" } }, // none above it in the row
        { Qt::Key_Tab, j.copia[0], { "Cor 1" } },
        { Qt::Key_Right, j.copia[1], { "Cor 1", "Cópia 1" } },
        { Qt::Key_Tab, j.base[0], { "Cor 1", "Cópia 1" } },
        { Qt::Key_Right, j.base[1], { "Cor 1", "Cópia 1", "Base 1" } },
        { Qt::Key_Left, j.base[0], { "Cor 1", "Cópia 1", "Base 0" } },
    };
    for (const Passo &p : passos) {
        QTest::keyClick(QApplication::focusWidget(), p.tecla);
        EXPECT_EQ(QApplication::focusWidget(), p.foco) << "after key " << p.tecla;
        EXPECT_EQ(escolhidas(), p.escolhidas) << "after key " << p.tecla;
    }
    EXPECT_EQ(cliques, (QStringList { "Cor 1", "Cor 2", "Cor 1", "Cópia 1", "Base 1", "Base 0" }));
}

} // namespace
