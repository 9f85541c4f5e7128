#include "app/subsistemas.h"

#include "accounts/comandos_accounts.h"
#include "app/frmprincipal.h"
#include "centres/comandos_centres.h"
#include "entry/comandos_entrada.h"
#include "ledger/comandos_livro.h"
#include "output/impressao.h"
#include "parties/comandos_parties.h"

using namespace plataforma;
using namespace saida;
using namespace lancamento;
using namespace centros;
using namespace bancario;
using namespace pessoas;
using namespace livro;

namespace aplicacao {

void RegistrarSubsistemas()
{
    RegistrarEntrada();
    RegistrarCentros();
    RegistrarBancario();
    RegistrarPessoas();
    RegistrarLivro();
    // The printed pages' page-number line names the main window as its caption reads now.
    definirTituloJanelaPrincipal([] {
        const frmprincipal *p = forms::carregado<frmprincipal>();
        return p ? p->windowTitle() : QStringLiteral("Quillon");
    });
}

} // namespace aplicacao
