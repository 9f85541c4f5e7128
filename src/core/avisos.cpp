/*
 * One shared object, built on first use, serves every caller.
 */
#include "core/avisos.h"

namespace nucleo {

Avisos &Avisos::instancia()
{
    static Avisos a;
    return a;
}

} // namespace nucleo
