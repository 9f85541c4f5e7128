#pragma once
// What the administration windows ask of the shell, which fills these at start: ending the
// program, loading it again after the database location changed, and the e-mail settings window.
#include "admin/camada.h"

#include <functional>

namespace administracao {

// Ends the program as "Sair" does (the lock screen's "Cancelar").
std::function<void()> &encerrarPrograma();
// Closes the main window and the ledger windows and shows the login window again with its
// start-up decision (the settings window after a change of the database location).
std::function<void()> &recarregarPrograma();
// Shows the alert e-mail account window; empty while the program has none.
std::function<void()> &abrirConfiguracaoEmail();

} // namespace administracao
