/*
 * Keeps one callback for each kind of registry and runs it on request, unless none was set or
 * commands are locked.
 */
#include "core/registros.h"

#include "core/comandos.h"

#include <map>

namespace nucleo {

namespace {
std::map<RegistroEntrada, std::function<void(TipoConta)>> &abridores()
{
    static std::map<RegistroEntrada, std::function<void(TipoConta)>> m;
    return m;
}
} // namespace

void DefinirAbridorRegistro(RegistroEntrada registro, std::function<void(TipoConta)> abrir)
{
    abridores()[registro] = std::move(abrir);
}

bool TemAbridorRegistro(RegistroEntrada registro)
{
    auto it = abridores().find(registro);
    // An empty function counts as no opener, since calling one would throw.
    return it != abridores().end() && it->second;
}

void AbrirRegistro(RegistroEntrada registro, TipoConta tipo)
{
    if (TemAbridorRegistro(registro) && !ComandosBloqueados())
        abridores()[registro](tipo);
}

} // namespace nucleo
