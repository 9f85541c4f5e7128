#pragma once

namespace graficos {
// The menu items of the charts: the custom chart, the half-year charts, the period charts and the
// chart set-up by item.
void RegistrarGraficos();

} // namespace graficos
