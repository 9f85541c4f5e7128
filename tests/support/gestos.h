#pragma once
// The user's gestures that tests of every window repeat, done as the user does them: keys typed
// into a box, a drop-down entry picked with the arrow keys, Tab, clicks on a button, a list row, a
// tab or a column header.
#include <QString>
#include <qnamespace.h>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QHeaderView;
class QListWidget;
class QMenu;
class QTabWidget;
class QWidget;

namespace teste {

// Key presses for each character at the cursor, what the box holds kept. A line break is the
// Enter key; any letter goes, those outside ASCII with their text as a keyboard or input method
// gives them.
void teclar(QWidget *w, const QString &texto);

// Keys pressed one after another wherever the focus is at each key, as a user types without
// looking: a line break is Enter, "\t" is Tab. Fails the test when no control has the focus.
void teclarNoFoco(const QString &texto);

// Types into a box in place of what it holds: the box takes the focus, Ctrl+A selects its text (in
// a box that has text to select) and the keys follow; an empty text deletes what was selected.
void digitar(QWidget *w, const QString &texto);

// Tab (Shift+Tab backwards) pressed where the focus is, or on `w`.
void tab(QWidget *w = nullptr, bool paraTras = false);

// A key pressed as the user presses it: the desktop hands it to the window that has the keyboard,
// whose focused control gets it first (an open pick list before it). Fails the test when no
// window has the keyboard.
void teclaNaJanelaAtiva(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);

// Types into the box as digitar does and leaves it with Tab.
void preencher(QWidget *w, const QString &texto);

void clicar(QAbstractButton *b);

// Picks the entry of a drop-down box: the box takes the focus and the arrow keys move to it. A
// name an editable box does not list is typed into it; a box that is not editable fails the test.
void escolher(QComboBox *c, const QString &texto);

// Clicks the name in a list (fails the test when it is not listed exactly once).
void escolher(QListWidget *l, const QString &nome);

// Clicks a row of a list (rows in the list's order) in the middle of one of its cells: the column's
// own (logical) number, or the first column shown.
void clicarLinha(QAbstractItemView *v, int linha, Qt::KeyboardModifiers mod = Qt::NoModifier, int coluna = -1);

// The right button over a row of a list (rows in the list's order), in the middle of its first
// column shown; the pop-up menu that opens there, or nullptr when none does.
QMenu *menuDaLinha(QAbstractItemView *v, int linha);

// Clicks the item of an open menu by its objectName, opening the submenu that holds it first; false
// when no item of the menu or its submenus has that name.
bool clicarNoMenu(QMenu *menu, const QString &nome);

// Clicks the tab of the page (fails the test when the page does not come up).
void clicarAba(QTabWidget *t, int indice);

// Clicks the header of a column (logical number) in the middle.
void clicarCabecalho(const QHeaderView *h, int logica);

} // namespace teste
