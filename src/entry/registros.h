#pragma once
// The registry windows behind the entry dialogs' "+" buttons, and the refresh of the dialogs'
// pick lists after a registry change.
#include "core/tipoconta.h"
#include "entry/camada.h"

#include <QString>
#include <functional>
#include <optional>

namespace lancamento {

enum class RegistroEntrada { Pagamento, Centro, Contraparte, Empresa };

// Sets what a "+" button opens (the registry window of that kind). A button whose registry has no
// opener stays disabled.
void DefinirAbridorRegistro(RegistroEntrada registro, std::function<void(TipoConta)> abrir);
bool TemAbridorRegistro(RegistroEntrada registro);
void AbrirRegistro(RegistroEntrada registro, TipoConta tipo);

// For the registry windows: refills that list in every entry dialog that is open and visible.
// Centres and counterparts are refreshed only in dialogs of the registry's own ledger kind; the
// installment dialog has no company list and its payment-method and centre lists are not refreshed
// from outside. `adicionado` is the name the registry just inserted.
void AtualizarListasEntrada(RegistroEntrada registro, TipoConta tipo, const QString &adicionado = {});

} // namespace lancamento
