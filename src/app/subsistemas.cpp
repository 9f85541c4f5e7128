#include "app/subsistemas.h"
#include "app/camada.h"

#include "accounts/comandos_accounts.h"
#include "centres/comandos_centres.h"
#include "entry/comandos_entrada.h"
#include "ledger/comandos_livro.h"
#include "parties/comandos_parties.h"

namespace aplicacao {

void RegistrarSubsistemas()
{
    RegistrarEntrada();
    RegistrarCentros();
    RegistrarBancario();
    RegistrarPessoas();
    RegistrarLivro();
}

} // namespace aplicacao
