#include "parties/comandos_parties.h"
#include "parties/camada.h"

#include "core/comandos.h"
#include "entry/registros.h"
#include "parties/frmcadcontato.h"
#include "parties/frmcliente.h"

namespace pessoas {

void RegistrarPessoas()
{
    RegistrarComando(QStringLiteral("mnuclientes"), [] { AbrirListaClientes(); });
    // The "+" beside the counterpart: a customer for receivables, a supplier for payables.
    lancamento::DefinirAbridorRegistro(
        lancamento::RegistroEntrada::Contraparte, [](TipoConta tipo) { AbrirContatoDaEntrada(tipo); });
}

} // namespace pessoas
