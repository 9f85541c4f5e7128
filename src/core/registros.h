#pragma once
// The registries of names that other parts of the program open and list: what an entry dialog's
// "+" button opens (the part that owns the registry sets it at start), and the kinds of change
// announced through Avisos.
#include "core/tipoconta.h"

#include <functional>

namespace nucleo {

enum class RegistroEntrada { Pagamento, Centro, Subcentro, Contraparte, Empresa };

// Sets what a "+" button opens (the registry window of that kind). A button whose registry has no
// opener stays disabled.
void DefinirAbridorRegistro(RegistroEntrada registro, std::function<void(TipoConta)> abrir);
bool TemAbridorRegistro(RegistroEntrada registro);
// Nothing opens while commands are locked (core/comandos.h).
void AbrirRegistro(RegistroEntrada registro, TipoConta tipo);

} // namespace nucleo
