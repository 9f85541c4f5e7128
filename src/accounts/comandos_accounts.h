#pragma once

namespace bancario {
// The menu items and entry-dialog openers of the payment method registry and the bank movements.
void RegistrarBancario();

} // namespace bancario
