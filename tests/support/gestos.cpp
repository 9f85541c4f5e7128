/*
 * Drives widgets with QTest's synthetic key and mouse events, so that a test passes through the
 * same event handling as a user. Text goes down one path: preencher calls digitar, which empties
 * the box and hands the characters to teclar. Clicks on views go to the viewport, at a point
 * worked out after scrolling the item into sight. menuDaLinha returns the open menu that
 * clicarNoMenu then walks.
 */
#include "support/gestos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <QWindow>
#include <gtest/gtest.h>

namespace teste {

namespace {

// Whether Ctrl+A selects text in the widget; in a pick-only drop-down it would be a search.
bool temTexto(const QWidget *w)
{
    // The combo box is settled first, since its own answer depends on whether it has a line edit.
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

// Null for a view that is neither tree nor table; the callers then use column 0.
const QHeaderView *cabecalho(const QAbstractItemView *v)
{
    if (const auto *t = qobject_cast<const QTreeView *>(v))
        return t->header();
    if (const auto *t = qobject_cast<const QTableView *>(v))
        return t->horizontalHeader();
    return nullptr;
}

} // namespace

void teclar(QWidget *w, const QString &texto)
{
    for (QChar c : texto) {
        if (c == u'\n') {
            QTest::keyClick(w, Qt::Key_Return);
        } else if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            // Latin-1 letters have key codes of their own (the capital's code point), as a keyboard
            // gives them; other letters come as text alone.
            const char16_t maiuscula = c.toUpper().unicode();
            // "ç" has the capital U+00C7 and so key 0xC7. "ÿ" has the capital U+0178, above 0xFF,
            // and goes as Key_unknown with its text.
            const int tecla = maiuscula <= 0xff ? int(maiuscula) : int(Qt::Key_unknown);
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(tecla), QString(c), Qt::NoModifier);
        }
    }
}

void teclarNoFoco(const QString &texto)
{
    for (QChar c : texto) {
        // Looked up again for each character because the last key may have moved the focus: in
        // "a\tb" the "b" lands in the next control.
        QWidget *alvo = QApplication::focusWidget();
        ASSERT_NE(alvo, nullptr) << "no control has the focus";
        teclar(alvo, QString(c));
    }
}

void digitar(QWidget *w, const QString &texto)
{
    w->setFocus();
    if (temTexto(w)) {
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        // Typed characters replace the selection by themselves; with none to type, Delete has to
        // remove it.
        if (texto.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
    }
    teclar(w, texto);
}

void tab(QWidget *w, bool paraTras)
{
    QWidget *alvo = w ? w : QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr) << "no widget has the focus";
    QTest::keyClick(alvo, paraTras ? Qt::Key_Backtab : Qt::Key_Tab, paraTras ? Qt::ShiftModifier : Qt::NoModifier);
}

void teclaNaJanelaAtiva(Qt::Key tecla, Qt::KeyboardModifiers mod)
{
    // The key goes to the window and not to a widget, which leaves the choice of receiver to Qt.
    QWindow *janela = QGuiApplication::focusWindow();
    ASSERT_NE(janela, nullptr) << "no window has the keyboard";
    QTest::keyClick(janela, tecla, mod);
}

void preencher(QWidget *w, const QString &texto)
{
    digitar(w, texto);
    tab(w);
}

void clicar(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

void escolher(QComboBox *c, const QString &texto)
{
    // findText gives -1 for a missing entry; case counts, so "pago" does not find "Pago".
    const int alvo = c->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name the list does not hold is typed into an editable list, as its user would.
    if (alvo < 0 && c->isEditable()) {
        digitar(c->lineEdit(), texto);
        ASSERT_EQ(c->currentText(), texto);
        return;
    }
    ASSERT_GE(alvo, 0) << "no entry \"" << texto.toStdString() << "\" in " << c->objectName().toStdString();
    c->setFocus();
    // Going from entry 1 to entry 4 takes three Down presses. The loop after this one reads the
    // index afresh, so it presses Up only if the box then stands past the entry. The closing check
    // on the text catches a box that ended elsewhere.
    for (int atual = c->currentIndex(); atual < alvo; ++atual)
        QTest::keyClick(c, Qt::Key_Down);
    for (int atual = c->currentIndex(); atual > alvo; --atual)
        QTest::keyClick(c, Qt::Key_Up);
    ASSERT_EQ(c->currentText(), texto);
}

void escolher(QListWidget *l, const QString &nome)
{
    const QList<QListWidgetItem *> achados = l->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << nome.toStdString();
    // The item's rect is relative to the viewport and changes with scrolling, so the scroll comes
    // before the click point is computed.
    l->scrollToItem(achados.first());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(achados.first()).center());
    ASSERT_EQ(l->selectedItems().size(), 1);
}

void clicarLinha(QAbstractItemView *v, int linha, Qt::KeyboardModifiers mod, int coluna)
{
    if (coluna < 0) {
        const QHeaderView *h = cabecalho(v);
        // The column at the left edge of the header, whatever its logical number: it differs from
        // 0 when columns were moved or hidden. No section there gives -1, turned into 0 below.
        coluna = h ? h->logicalIndexAt(0) : 0;
        if (coluna < 0)
            coluna = 0;
    }
    const QModelIndex i = v->model()->index(linha, coluna);
    ASSERT_TRUE(i.isValid()) << "row " << linha << ", column " << coluna;
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, mod, v->visualRect(i).center());
}

// Works for menus opened without blocking: under QMenu::exec the click would not return until the
// menu had closed.
QMenu *menuDaLinha(QAbstractItemView *v, int linha)
{
    const QHeaderView *h = cabecalho(v);
    const int coluna = h && h->logicalIndexAt(0) >= 0 ? h->logicalIndexAt(0) : 0;
    const QModelIndex i = v->model()->index(linha, coluna);
    if (!i.isValid())
        return nullptr;
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::RightButton, {}, v->visualRect(i).center());
    // The cast also turns "no popup" and a popup that is not a menu into nullptr.
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

bool clicarNoMenu(QMenu *menu, const QString &nome)
{
    for (QAction *a : menu->actions()) {
        // An action that opens a submenu is not accepted as the item, even under the right name.
        if (a->objectName() == nome && !a->menu()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return true;
        }
        QMenu *sub = a->menu();
        // findChild searches QObject children at all depths, so an item two levels down still
        // leads through this submenu. It relies on the action being a descendant of the submenu.
        if (sub && (sub->findChild<QAction *>(nome) || sub->findChild<QMenu *>(nome))) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            // The next click needs the submenu on screen; after two seconds without it the search
            // gives up with false.
            if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000))
                return false;
            return clicarNoMenu(sub, nome);
        }
    }
    return false;
}

void clicarAba(QTabWidget *t, int indice)
{
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(indice).center());
    ASSERT_EQ(t->currentIndex(), indice);
}

void clicarCabecalho(const QHeaderView *h, int logica)
{
    // The section position already allows for horizontal scrolling: a section at 120 that is 80
    // wide is clicked at x = 160.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(logica) + h->sectionSize(logica) / 2, h->height() / 2));
}

} // namespace teste
