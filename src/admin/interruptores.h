#pragma once
// The two switches that live both in the main window's menu "Exibir" and in the settings window:
// start with the session and the due-date alert window at start. Each writes its setting at once
// and ticks the menu item to match.
#include "admin/camada.h"

namespace administracao {

// The autostart entry (switched off it stays, hidden) and "Iniciar".
void DefinirIniciar(bool ligado);
// "AlertasVencimento".
void DefinirAlertaVencimento(bool ligado);

} // namespace administracao
