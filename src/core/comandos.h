#pragma once
// The main window's menu items that each part of the program serves. A part registers the items it
// opens (by item name) once at start; the main window enables and connects each registered item
// when it builds its menus, and the toolbar buttons follow their items.
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QObject;

namespace nucleo {

using AcaoComando = std::function<void()>;

void RegistrarComando(const QString &item, AcaoComando acao);
const std::vector<std::pair<QString, AcaoComando>> &ComandosRegistrados();
// Runs the item's action, for a window that opens what another part serves (a pop-up menu's item
// that matches a main menu item); out of memory, the windows it loaded are let go (see
// forms::abrirOuLargar). False when no part registered the item or commands are locked.
bool ExecutarComando(const QString &item);

// While the program is locked no command runs, however it is triggered (a menu item of a hidden
// window through the accessibility interface, a pop-up item, an entry dialog's "+"): the lock
// screen sets this until the right password is given.
void BloquearComandos(bool bloqueados);
bool ComandosBloqueados();

// The main window's menu items by name, for the parts that tick the items they serve. The main
// window installs its lookup while it lives (`dono`); without one, ItemMenu gives nullptr.
void DefinirBuscaItens(QObject *dono, std::function<QAction *(const QString &)> busca);
QAction *ItemMenu(const QString &item);

} // namespace nucleo
