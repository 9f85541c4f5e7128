#include "comparisons/comandos_comparacoes.h"

#include "comparisons/frmcompara.h"
#include "core/comandos.h"

using namespace nucleo;

namespace comparacoes {

void RegistrarComparacoes()
{
    RegistrarComando(QStringLiteral("mnucompdesp11"), CompararDespesas);
    RegistrarComando(QStringLiteral("mnucompdesp1"), CompararReceitas);
}

} // namespace comparacoes
