#include "accounts/comandos_accounts.h"
#include "accounts/camada.h"

#include "core/comandos.h"

namespace bancario {

void RegistrarBancario()
{
}

} // namespace bancario
