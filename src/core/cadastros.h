#pragma once
// The registries' names as the pick lists and filter boxes show them.
#include "core/camada.h"
#include "core/tipoconta.h"

#include <QStringList>

namespace nucleo {

enum class Cadastro { Pagamento, Empresa, Centro, Contraparte };

// The names recorded in the registry, in the table's order; centres and counterparts are those of
// the ledger kind. Throws qdb::Erro.
QStringList NomesCadastro(Cadastro cadastro, TipoConta tipo = TipoConta::Pagar);
// The sub-centres recorded under the centre (matched exactly, without regard to case). Throws qdb::Erro.
QStringList NomesSubcentros(TipoConta tipo, const QString &centro);

} // namespace nucleo
