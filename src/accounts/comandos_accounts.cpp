/*
 * Ties three menu item names and the entry dialogs' payment opener to the functions that open this
 * folder's windows; the lambdas capture nothing, so no pointer in them can go stale however late
 * they run.
 */
#include "accounts/comandos_accounts.h"

#include "accounts/frmcadmovimento.h"
#include "accounts/frmcmovimento.h"
#include "accounts/frmpagamento.h"
#include "core/comandos.h"
#include "core/registros.h"

using namespace nucleo;

namespace bancario {

void RegistrarBancario()
{
    RegistrarComando(QStringLiteral("mnupagamento"), [] { AbrirFormasPagamento(); });
    RegistrarComando(QStringLiteral("mnumov2"), [] { AbrirMovimentoBancario(); });
    RegistrarComando(QStringLiteral("mnunovomov"), [] { NovoMovimento(); });
    // The entry dialogs' "+" beside the payment method list.
    DefinirAbridorRegistro(RegistroEntrada::Pagamento, [](TipoConta) { AbrirFormasPagamento(); });
}

} // namespace bancario
