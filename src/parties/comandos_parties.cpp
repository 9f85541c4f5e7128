#include "parties/comandos_parties.h"
#include "parties/camada.h"

#include "core/comandos.h"

namespace pessoas {

void RegistrarPessoas()
{
}

} // namespace pessoas
