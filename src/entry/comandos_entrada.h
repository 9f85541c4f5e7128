#pragma once
#include "entry/camada.h"

namespace lancamento {
// The entry dialogs' main menu items.
void RegistrarEntrada();

} // namespace lancamento
