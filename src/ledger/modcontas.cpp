#include "ledger/modcontas.h"

void CarregarContasPagar()
{
}

void CarregarContasReceber()
{
}
