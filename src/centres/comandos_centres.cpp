#include "centres/comandos_centres.h"
#include "centres/camada.h"

#include "core/comandos.h"

namespace centros {

void RegistrarCentros()
{
}

} // namespace centros
