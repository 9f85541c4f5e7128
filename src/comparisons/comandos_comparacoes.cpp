#include "comparisons/comandos_comparacoes.h"

namespace comparacoes {

void RegistrarComparacoes()
{
}

} // namespace comparacoes
