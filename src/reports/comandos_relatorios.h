#pragma once

namespace relatorios {

// The "Relatórios" menu items this folder serves, and the toolbar buttons and ledger pop-up items
// that stand for them.
void RegistrarRelatorios();

} // namespace relatorios
