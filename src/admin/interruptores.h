#pragma once
// The two switches that live both in the main window's menu "Exibir" and in the settings window:
// start with the session and the due-date alert window at start. Each writes its setting at once
// and ticks the menu item to what is stored: after a failed write, the state it had before.
#include "platform/escrita.h"

namespace administracao {

// The autostart entry (switched off it stays, hidden) and "Iniciar".
plataforma::Escrita DefinirIniciar(bool ligado);
// "AlertasVencimento".
plataforma::Escrita DefinirAlertaVencimento(bool ligado);
// Whether each switch is stored as on.
bool IniciarLigado();
bool AlertaVencimentoLigado();

} // namespace administracao
