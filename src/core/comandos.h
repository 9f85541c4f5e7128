#pragma once
// The main window's menu items that each part of the program serves. A part registers the items it
// opens (by item name) once at start; the main window enables and connects each registered item
// when it builds its menus, and the toolbar buttons follow their items.
#include "core/camada.h"
#include <QString>

#include <functional>

class QAction;
class QObject;
#include <utility>
#include <vector>

namespace nucleo {

using AcaoComando = std::function<void()>;

void RegistrarComando(const QString &item, AcaoComando acao);
const std::vector<std::pair<QString, AcaoComando>> &ComandosRegistrados();

// The main window's menu items by name, for the parts that tick the items they serve. The main
// window installs its lookup while it lives (`dono`); without one, ItemMenu gives nullptr.
void DefinirBuscaItens(QObject *dono, std::function<QAction *(const QString &)> busca);
QAction *ItemMenu(const QString &item);

} // namespace nucleo
