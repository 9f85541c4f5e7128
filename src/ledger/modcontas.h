#pragma once
// The two ledger list loaders: the only code that rebuilds a ledger list.

// Rebuilds the payables list of frmcpagar from its filters (loading the window hidden when it is not loaded).
void CarregarContasPagar();
// Rebuilds the receivables list of frmcreceber from its filters.
void CarregarContasReceber();
