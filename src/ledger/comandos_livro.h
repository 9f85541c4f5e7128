#pragma once

namespace livro {
// The ledger windows' main menu items, and their reload when an entry dialog changes a ledger table.
void RegistrarLivro();

} // namespace livro
