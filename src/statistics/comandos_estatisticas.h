#pragma once

namespace estatisticas {
// The menu items of the statistics (totals, per item, per payment method) and the run of the
// period dialog's statistics panels.
void RegistrarEstatisticas();

} // namespace estatisticas
