#pragma once
// The two ledger list loaders: the only code that rebuilds a ledger list.
#include "core/tipoconta.h"

#include <QList>

class QWidget;
#include <functional>
#include <optional>

namespace livro {

// Rebuilds the payables list of frmcpagar from its filters (loading the window hidden when it is not loaded).
void CarregarContasPagar();
// Rebuilds the receivables list of frmcreceber from its filters.
void CarregarContasReceber();
// The loader of the kind. With `mostrar` (what puts a window not yet on screen there, its boxes
// filled), the rows are read with the stored filter while it runs.
void CarregarContas(nucleo::TipoConta tipo, const std::function<void()> &mostrar = {});
// Whether the rows of that ledger window are being read now (its user's events are handled meanwhile).
bool ContasEmCarga(const QWidget *janela);

// The código of the payable or receivable being worked on. Row operations set it from a row the
// user selected (never from an earlier one) and the edit dialog reads it to find its row.
extern qint64 CodigoSelecionado;

// The códigos of the rows selected in the ledger window of the kind, in list order; empty when the
// window is not loaded or nothing is selected.
QList<qint64> CodigosSelecionados(nucleo::TipoConta tipo);
// The código of the selected row a one-row operation acts on: the current row when it is selected,
// else the first selected row; nothing when no row is selected.
std::optional<qint64> CodigoAtual(nucleo::TipoConta tipo);

} // namespace livro
