#pragma once

namespace pessoas {
// The menu items and entry-dialog openers of the customer and supplier registries.
void RegistrarPessoas();

} // namespace pessoas
