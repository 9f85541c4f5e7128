#pragma once
#include "ledger/camada.h"

namespace livro {
// The main menu items of the ledger windows and their tools (find, personalisation), and the
// lists' reload when a ledger table changes.
void RegistrarLivro();

} // namespace livro
