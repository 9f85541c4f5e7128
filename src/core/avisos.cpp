#include "core/avisos.h"
#include "core/camada.h"

namespace nucleo {

Avisos &Avisos::instancia()
{
    static Avisos a;
    return a;
}

} // namespace nucleo
