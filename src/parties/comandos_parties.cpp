/*
 * Binds menu command names to the windows of customers and suppliers; the two history commands
 * share one opener, AbrirHistorico, and differ only in the TipoContato they pass, while the entry
 * dialogs' "+" button hands over its TipoConta when it is pressed.
 */
#include "parties/comandos_parties.h"

#include "core/comandos.h"
#include "core/registros.h"
#include "parties/frmcadcontato.h"
#include "parties/frmcliente.h"
#include "parties/frmfinanceiro.h"

using namespace nucleo;

namespace pessoas {

void RegistrarPessoas()
{
    RegistrarComando(QStringLiteral("mnuclientes"), [] { AbrirListaClientes(); });
    RegistrarComando(QStringLiteral("mnufornecedores"), [] { AbrirListaFornecedores(); });
    RegistrarComando(QStringLiteral("mnufincli"), [] { AbrirHistorico(TipoContato::Cliente); });
    RegistrarComando(QStringLiteral("mnufinforn"), [] { AbrirHistorico(TipoContato::Fornecedor); });
    // The "+" beside the counterpart: a customer for receivables, a supplier for payables.
    DefinirAbridorRegistro(RegistroEntrada::Contraparte, [](TipoConta tipo) { AbrirContatoDaEntrada(tipo); });
}

} // namespace pessoas
