#include "app/subsistemas.h"
#include "app/camada.h"

#include "entry/comandos_entrada.h"
#include "ledger/comandos_livro.h"

namespace aplicacao {

void RegistrarSubsistemas()
{
    RegistrarEntrada();
    RegistrarLivro();
}

} // namespace aplicacao
