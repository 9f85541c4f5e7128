#include "entry/comandos_entrada.h"
#include "entry/camada.h"

#include "core/comandos.h"
#include "entry/lancadores.h"

namespace lancamento {

void RegistrarEntrada()
{
    RegistrarComando(QStringLiteral("mnunovadesp"), [] { AdicionarDespesa(); });
    RegistrarComando(QStringLiteral("mnunovasdesp"), [] { AdicionarMultiplasDespesas(); });
    RegistrarComando(QStringLiteral("mnunovareceita"), [] { AdicionarReceita(); });
    RegistrarComando(QStringLiteral("mnunovasreceitas"), [] { AdicionarMultiplasReceitas(); });
}

} // namespace lancamento
