#pragma once
// The openers of the entry dialogs, for the main menu, the ledger windows' buttons and their
// pop-up menus. Each shows the one dialog, sets it up for its ledger kind and fills its lists.
#include "core/tipoconta.h"

#include <QList>

namespace lancamento {

void AdicionarDespesa();
void AdicionarReceita();
void AdicionarMultiplasDespesas();
void AdicionarMultiplasReceitas();

// Row operations of the ledger windows, given the códigos of the rows the user selected.

// Asks, then removes those entries in one transaction and rebuilds the ledger list. With no row
// selected nothing happens. True when the rows were removed.
bool RemoverContas(nucleo::TipoConta tipo, const QList<qint64> &codigos);
// Opens the edit dialog on the entry; a código of 0 (no row selected) does nothing.
void EditarConta(nucleo::TipoConta tipo, qint64 codigo);

} // namespace lancamento
