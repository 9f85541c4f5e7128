/*
 * Holds one replaceable callback that answers panel queries, so callers need not know who
 * installed it.
 */
#include "core/consultapainel.h"

#include "core/comandos.h"

namespace nucleo {

namespace {

std::function<bool(const ConsultaPainel &)> &consulta()
{
    static std::function<bool(const ConsultaPainel &)> f;
    return f;
}

} // namespace

void DefinirConsultaPainel(std::function<bool(const ConsultaPainel &)> consultar)
{
    consulta() = std::move(consultar);
}

bool TemConsultaPainel()
{
    return bool(consulta());
}

bool ConsultarPainel(const ConsultaPainel &c)
{
    // Calling an empty std::function would throw, so having none installed also answers false.
    if (ComandosBloqueados() || !consulta())
        return false;
    return consulta()(c);
}

} // namespace nucleo
