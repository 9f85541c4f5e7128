#include "centres/comandos_centres.h"

#include "centres/frmcentros.h"
#include "centres/frmempresa.h"
#include "core/comandos.h"
#include "core/registros.h"

using namespace nucleo;

namespace centros {

void RegistrarCentros()
{
    RegistrarComando(QStringLiteral("mnucentrocusto"), [] { AbrirCentros(TipoConta::Pagar); });
    RegistrarComando(QStringLiteral("mnuretcentrolucro"), [] { AbrirCentros(TipoConta::Receber); });
    RegistrarComando(QStringLiteral("mnucadempresas"), [] { AbrirEmpresas(); });
    // The entry dialogs' "+" beside the centre and the sub-centre open the registry of their kind.
    DefinirAbridorRegistro(RegistroEntrada::Centro, [](TipoConta tipo) { AbrirCentros(tipo); });
    DefinirAbridorRegistro(RegistroEntrada::Empresa, [](TipoConta) { AbrirEmpresas(); });
}

} // namespace centros
