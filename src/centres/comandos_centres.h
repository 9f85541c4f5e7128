#pragma once

namespace centros {
// The menu items and entry-dialog openers of the cost and profit centre and company registries.
void RegistrarCentros();

} // namespace centros
