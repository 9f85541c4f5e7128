#include "app/subsistemas.h"
#include "app/camada.h"

#include "accounts/comandos_accounts.h"
#include "agenda/comandos_agenda.h"
#include "app/frmprincipal.h"
#include "centres/comandos_centres.h"
#include "entry/comandos_entrada.h"
#include "ledger/comandos_livro.h"
#include "output/impressao.h"
#include "parties/comandos_parties.h"

namespace aplicacao {

void RegistrarSubsistemas()
{
    RegistrarEntrada();
    RegistrarCentros();
    RegistrarBancario();
    RegistrarPessoas();
    RegistrarLivro();
    agenda::RegistrarAgenda();
    // The printed pages' page-number line names the main window as its caption reads now.
    definirTituloJanelaPrincipal([] {
        const frmprincipal *p = forms::carregado<frmprincipal>();
        return p ? p->windowTitle() : QStringLiteral("Quillon");
    });
}

} // namespace aplicacao
