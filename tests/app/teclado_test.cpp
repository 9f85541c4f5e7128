// Every window a menu item opens can be used without a mouse: Tab reaches each of its inputs and
// buttons, and a screen reader has a name to announce for each.
#include "apoio.h"
#include "itens.h"
#include "support/acessivel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

using namespace plataforma;
using namespace aplicacao;
using namespace teste;

namespace {

class Teclado : public Inicio, public ::testing::WithParamInterface<EfeitoItem>
{
protected:
    // Taken before and after the menu item is triggered: the difference of the two sets is what
    // the item opened, so windows already on screen, the main one included, don't count.
    static QSet<QWidget *> janelasVisiveis()
    {
        QSet<QWidget *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow())
                r.insert(w);
        return r;
    }

    // Tells whether Tab is expected to stop at the widget. The window comparison leaves out
    // children that are windows themselves, and `isVisibleTo` also rules out widgets inside a
    // hidden parent. The focus policy is tested by its Tab bit, so a strong or wheel policy passes
    // and a click-only one doesn't.
    static bool usavel(QWidget *w, QWidget *janela)
    {
        return w->window() == janela && w->isVisibleTo(w->window()) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)
            && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w)
                || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w));
    }
};

TEST_P(Teclado, TabAlcancaCadaCampoEOLeitorONomeia)
{
    const EfeitoItem &e = GetParam();
    if (e.tipo != EfeitoItem::Janela)
        GTEST_SKIP();
    frmlogin::abrir();
    frmprincipal *p = forms::carregado<frmprincipal>();
    ASSERT_NE(p, nullptr);
    QAction *a = p->acao(QString::fromLatin1(e.item));
    const QSet<QWidget *> antes = janelasVisiveis();
    a->trigger();
    QApplication::processEvents();
    QSet<QWidget *> novas = janelasVisiveis() - antes;
    // Exactly one new window, checked before `begin()` is dereferenced.
    ASSERT_EQ(novas.size(), 1);
    QWidget *w = *novas.begin();
    w->activateWindow();
    // Only the active window has a focus widget; without this `focusWidget()` could stay null and
    // no Tab would be sent.
    QApplication::setActiveWindow(w);
    QApplication::processEvents();

    QSet<QWidget *> campos;
    // Parts inside a line edit, combo box or spin box are skipped: the whole control is the field.
    for (QWidget *c : w->findChildren<QWidget *>())
        if (usavel(c, w) && !qobject_cast<QLineEdit *>(c->parentWidget())
            && !qobject_cast<QComboBox *>(c->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(c->parentWidget()))
            campos.insert(c);
    QSet<QWidget *> alcancados;
    QWidget *f = QApplication::focusWidget();
    // Used only when the window opened with no focus. The chain is a ring, so returning to `w`
    // means no field took it.
    for (QWidget *n = w->nextInFocusChain(); !f && n != w; n = n->nextInFocusChain())
        if (campos.contains(n)) {
            n->setFocus(Qt::TabFocusReason);
            f = QApplication::focusWidget();
        }
    // Tab goes round forever, so the presses are bounded: 4 fields give at most 17.
    for (int i = 0; i < 3 * campos.size() + 5 && f; ++i) {
        alcancados.insert(f);
        // An editable combo or a spin box may hold the focus in its inner editor; the control then
        // counts as reached.
        if (auto *cb = qobject_cast<QComboBox *>(f->parentWidget()))
            alcancados.insert(cb);
        if (auto *sb = qobject_cast<QAbstractSpinBox *>(f->parentWidget()))
            alcancados.insert(sb);
        QTest::keyClick(f, Qt::Key_Tab);
        f = QApplication::focusWidget();
    }
    // Tab enters a group of options at its chosen one; the arrows move inside it.
    const auto grupoAlcancado = [&alcancados](QWidget *c) {
        auto *b = qobject_cast<QAbstractButton *>(c);
        if (!b)
            return false;
        for (QWidget *x : alcancados) {
            auto *o = qobject_cast<QAbstractButton *>(x);
            if (!o)
                continue;
            // With three options in an exclusive group and only the chosen one reached, the other
            // two pass here.
            if (b->group() && b->group()->exclusive() && o->group() == b->group())
                return true;
            // Without a group, auto-exclusive buttons exclude one another among siblings of the
            // same parent.
            if (!b->group() && b->autoExclusive() && o->autoExclusive() && o->parentWidget() == b->parentWidget())
                return true;
        }
        return false;
    };
    for (QWidget *c : campos) {
        EXPECT_TRUE(alcancados.contains(c) || grupoAlcancado(c))
            << e.item << ": Tab never reaches " << c->metaObject()->className() << " " << c->objectName().toStdString();
        // Item views are held to the Tab check alone.
        if (!qobject_cast<QAbstractItemView *>(c))
            EXPECT_FALSE(nomeLido(c).trimmed().isEmpty())
                << e.item << ": no name read for " << c->metaObject()->className() << " "
                << c->objectName().toStdString() << " in " << c->parentWidget()->metaObject()->className() << " "
                << c->parentWidget()->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, Teclado, ::testing::ValuesIn(EfeitosItens),
    [](const auto &info) { return teste::nomeTeste(info.param.item); });

} // namespace
