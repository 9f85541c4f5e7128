#include "entry/comandos_entrada.h"

#include "core/avisos.h"
#include "core/comandos.h"
#include "entry/lancadores.h"
#include "entry/registros.h"

using namespace nucleo;

namespace lancamento {

void RegistrarEntrada()
{
    RegistrarComando(QStringLiteral("mnunovadesp"), [] { AdicionarDespesa(); });
    RegistrarComando(QStringLiteral("mnunovasdesp"), [] { AdicionarMultiplasDespesas(); });
    RegistrarComando(QStringLiteral("mnunovareceita"), [] { AdicionarReceita(); });
    RegistrarComando(QStringLiteral("mnunovasreceitas"), [] { AdicionarMultiplasReceitas(); });
    // The open entry dialogs refill their pick lists when a registry of names changed.
    static QMetaObject::Connection ligacao;
    if (!ligacao)
        ligacao = QObject::connect(&Avisos::instancia(), &Avisos::cadastroAlterado, &AtualizarListasEntrada);
}

} // namespace lancamento
