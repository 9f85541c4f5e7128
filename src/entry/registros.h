#pragma once
// The refresh of the entry dialogs' pick lists after a registry change (announced through Avisos).
#include "core/registros.h"
#include "core/tipoconta.h"

#include <QString>

namespace lancamento {

// Refills that list in every entry dialog that is open and visible. Centres, sub-centres and
// counterparts are refreshed only in dialogs of the registry's own ledger kind; the installment
// dialog has no company list and its payment-method and centre lists are not refreshed from
// outside. `adicionado` is the name the registry just inserted.
void AtualizarListasEntrada(nucleo::RegistroEntrada registro, nucleo::TipoConta tipo, const QString &adicionado = {});

} // namespace lancamento
