// The drop-down lists hold names of up to 255 characters: the box stays narrow whatever it holds,
// and the list it drops shows each name whole, as wide as the screen allows, read whole by a screen
// reader.
#include "support/acessivel.h"
#include "support/fixture.h"
#include "support/gestos.h"

#include "platform/combo.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOption>
#include <QTest>
#include <functional>

using namespace plataforma;
using namespace teste;

namespace {

// Words repeated up to n characters, as a long registered name reads.
QString nomeDe(int n)
{
    QString r;
    while (r.size() < n)
        r += QStringLiteral("Manutenção predial e elétrica ");
    r.truncate(n - 1);
    return r + u'x';
}

const QString Curto = QStringLiteral("Dinheiro");
const QString Medio = nomeDe(60);
const QString Longo = nomeDe(255);
const QString SemBrancos = QString(255, u'W'); // one word: wraps between its characters

struct Tipo
{
    const char *nome;
    std::function<ListaSuspensa *(QWidget *)> fazer;
};

void PrintTo(const Tipo &t, std::ostream *os)
{
    *os << t.nome;
}

const Tipo Tipos[] = {
    { "Digitavel",
        [](QWidget *pai) {
            auto *c = new ListaSuspensa(pai);
            c->setEditable(true);
            return c;
        } },
    { "Escolha", [](QWidget *pai) { return new ComboEscolha(pai); } },
};

class ListaLonga : public Ambiente, public ::testing::WithParamInterface<Tipo>
{
protected:
    ListaSuspensa *nova(const QStringList &itens)
    {
        auto *c = GetParam().fazer(&janela);
        c->addItems(itens);
        return c;
    }

    // The arrow of the box clicked, as the user opens the list; the frame the list drops in.
    static QWidget *abrir(ListaSuspensa *c)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.subControls = QStyle::SC_All;
        const QRect seta = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, c);
        QTest::mouseClick(c, Qt::LeftButton, {}, seta.center());
        QWidget *caixa = c->view()->window();
        return QTest::qWaitFor([caixa] { return caixa->isVisible(); }, 2000) ? caixa : nullptr;
    }

    QWidget janela;
};

TEST_P(ListaLonga, CaixaNaoCresceComONome)
{
    auto *l = new QHBoxLayout(&janela);
    l->addWidget(new QLabel(QStringLiteral("Centro de custo:")));
    ListaSuspensa *longa = nova({ Curto, Longo, SemBrancos });
    ListaSuspensa *curta = nova({ Curto });
    l->addWidget(longa);
    l->addWidget(curta);
    janela.show();
    const QFontMetrics fm(longa->font());
    const int teto = fm.horizontalAdvance(QString(40, u'X'));
    EXPECT_LE(longa->sizeHint().width(), teto);
    EXPECT_LE(longa->minimumSizeHint().width(), teto);
    EXPECT_LT(janela.minimumSizeHint().width(), fm.horizontalAdvance(QString(100, u'X')));
    // A short list keeps its own width: its item whole, no wider than it needs.
    EXPECT_GE(curta->sizeHint().width(), fm.horizontalAdvance(Curto));
    EXPECT_LT(curta->sizeHint().width(), fm.horizontalAdvance(QString(20, u'X')));
}

// Each item of the dropped list shown whole: on one line when the list has room for it, else on
// at least as many lines as its width over the list's, all within the list.
void conferirItens(ListaSuspensa *c, const std::vector<std::pair<QString, int>> &itens)
{
    QAbstractItemView *v = c->view();
    const QFontMetrics fm(v->font());
    for (int i = 0; i < int(itens.size()); ++i) {
        const auto &[t, linhasNoMinimo] = itens[size_t(i)];
        const QRect r = v->visualRect(v->model()->index(i, 0));
        SCOPED_TRACE(t.left(20).toStdString());
        EXPECT_LE(r.right(), v->viewport()->width()) << "the item runs past the list's right edge";
        EXPECT_LE(r.bottom(), v->viewport()->height()) << "the list has no room for the item";
        if (fm.horizontalAdvance(t) < r.width()) {
            EXPECT_EQ(linhasNoMinimo, 1);
            EXPECT_LT(r.height(), 2 * fm.lineSpacing()) << "a name that fits takes one line";
            continue;
        }
        const int linhas = (fm.horizontalAdvance(t) + r.width() - 1) / r.width();
        EXPECT_GE(linhas, linhasNoMinimo);
        EXPECT_GE(r.height(), linhas * fm.lineSpacing()) << "a long name is cut";
        EXPECT_LE(r.height(), (linhas + 2) * fm.lineSpacing()) << "a long name takes lines it does not fill";
    }
}

TEST_P(ListaLonga, ListaCaidaMostraCadaNomeInteiro)
{
    ListaSuspensa *c = nova({ Curto, Medio });
    c->setGeometry(10, 10, 200, c->sizeHint().height());
    janela.resize(300, 100);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const QRect tela = c->screen()->availableGeometry();

    // A name wider than the box: the list as wide as it, on the screen.
    QWidget *caixa = abrir(c);
    ASSERT_NE(caixa, nullptr) << "the list does not drop";
    EXPECT_TRUE(tela.contains(caixa->geometry())) << "the list lies off the screen";
    EXPECT_LT(caixa->width(), tela.width());
    conferirItens(c, { { Curto, 1 }, { Medio, 1 } });
    QTest::keyClick(c->view(), Qt::Key_Escape);
    ASSERT_FALSE(caixa->isVisible());

    // Names wider than the screen added: the list takes the whole width and wraps them.
    c->addItems({ Longo, SemBrancos });
    caixa = abrir(c);
    ASSERT_NE(caixa, nullptr) << "the list does not drop again";
    EXPECT_TRUE(tela.contains(caixa->geometry())) << "the list lies off the screen";
    EXPECT_EQ(caixa->width(), tela.width());
    conferirItens(c, { { Curto, 1 }, { Medio, 1 }, { Longo, 2 }, { SemBrancos, 2 } });
}

// The first item the list lays out is its longest: the others are still measured by their own
// text, each name on as few lines as it needs.
TEST_P(ListaLonga, ListaCaidaComONomeMaisLongoPrimeiro)
{
    ListaSuspensa *c = nova({ Longo, Curto, SemBrancos, Medio });
    c->setGeometry(10, 10, 200, c->sizeHint().height());
    janela.resize(300, 100);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QWidget *caixa = abrir(c);
    ASSERT_NE(caixa, nullptr) << "the list does not drop";
    EXPECT_TRUE(c->screen()->availableGeometry().contains(caixa->geometry())) << "the list lies off the screen";
    conferirItens(c, { { Longo, 2 }, { Curto, 1 }, { SemBrancos, 2 }, { Medio, 1 } });
}

// The character at the left edge of the box's line, once painted.
int primeiroVisivel(ListaSuspensa *c)
{
    c->window()->grab();
    QLineEdit *e = c->lineEdit();
    return e->cursorPositionAt(QPoint(e->contentsRect().left() + 3, e->height() / 2));
}

TEST_P(ListaLonga, CaixaMostraOComecoDoNome)
{
    ListaSuspensa *c = nova({ Curto, Longo });
    c->setGeometry(10, 10, 200, c->sizeHint().height());
    auto *seguinte = new QLineEdit(&janela);
    seguinte->setGeometry(10, 50, 100, seguinte->sizeHint().height());
    janela.resize(300, 100);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    escolher(c, Longo);
    EXPECT_EQ(c->currentText(), Longo);
    if (c->lineEdit()->isReadOnly())
        EXPECT_EQ(primeiroVisivel(c), 0) << "picked";
    tab(c);
    ASSERT_TRUE(seguinte->hasFocus());
    EXPECT_EQ(primeiroVisivel(c), 0) << "picked, then left";
    c->setCurrentIndex(0);
    c->setEditText(SemBrancos);
    EXPECT_EQ(primeiroVisivel(c), 0) << "set by the program";
    c->setCurrentIndex(0);
    {
        // Filled as the windows fill their lists, the box's own signals blocked.
        const QSignalBlocker b(c);
        c->setCurrentIndex(1);
    }
    EXPECT_EQ(primeiroVisivel(c), 0) << "filled quietly";
    if (!c->lineEdit()->isReadOnly()) {
        // Typed: the typing goes on after the name, its end in sight, and the completion of a
        // listed name leaves the cursor where the typing goes on.
        c->setEditText(SemBrancos);
        tab(seguinte, true);
        ASSERT_TRUE(c->hasFocus());
        QTest::keyClick(c, Qt::Key_End);
        teclar(c, QStringLiteral("yz"));
        EXPECT_EQ(c->currentText(), SemBrancos + QStringLiteral("yz"));
        EXPECT_GT(primeiroVisivel(c), 200);
        c->clearEditText();
        QTest::keyClicks(c->lineEdit(), QStringLiteral("Manut"));
        EXPECT_EQ(c->currentText(), Longo);
        EXPECT_EQ(c->lineEdit()->cursorPosition(), 5);
    }
}

TEST_P(ListaLonga, LeitorLeONomeInteiro)
{
    ListaSuspensa *c = nova({ Curto, Longo });
    janela.resize(300, 100);
    janela.show();
    QWidget *caixa = abrir(c);
    ASSERT_NE(caixa, nullptr);
    QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(c->view());
    ASSERT_NE(lista, nullptr);
    QStringList lidos;
    for (int i = 0; i < lista->childCount(); ++i)
        lidos << lista->child(i)->text(QAccessible::Name);
    EXPECT_EQ(lidos, (QStringList { Curto, Longo }));

    QTest::keyClick(c->view(), Qt::Key_Down);
    QTest::keyClick(c->view(), Qt::Key_Return);
    EXPECT_FALSE(caixa->isVisible());
    EXPECT_EQ(valorLido(c), Longo);
}

INSTANTIATE_TEST_SUITE_P(
    Listas, ListaLonga, ::testing::ValuesIn(Tipos), [](const auto &i) { return std::string(i.param.nome); });

} // namespace
