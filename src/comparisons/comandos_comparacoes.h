#pragma once

namespace comparacoes {
// The menu items of the comparisons of months and years, the projections against a goal, the
// management consult and the relation by payment method.
void RegistrarComparacoes();

} // namespace comparacoes
