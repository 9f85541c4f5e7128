#pragma once

namespace lancamento {
// The entry dialogs' main menu items.
void RegistrarEntrada();

} // namespace lancamento
