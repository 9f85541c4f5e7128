#include "app/subsistemas.h"

#include "accounts/comandos_accounts.h"
#include "admin/comandos_admin.h"
#include "admin/copias.h"
#include "admin/ganchos.h"
#include "agenda/comandos_agenda.h"
#include "app/frmlogin.h"
#include "app/frmprincipal.h"
#include "centres/comandos_centres.h"
#include "charts/comandos_graficos.h"
#include "comparisons/comandos_comparacoes.h"
#include "entry/comandos_entrada.h"
#include "ledger/comandos_livro.h"
#include "ledger/frmcontas.h"
#include "output/impressao.h"
#include "parties/comandos_parties.h"
#include "reports/comandos_relatorios.h"
#include "views/comandos_visoes.h"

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
    agenda::RegistrarAgenda();
    administracao::RegistrarAdministracao();
    graficos::RegistrarGraficos();
    relatorios::RegistrarRelatorios();
    visoes::RegistrarVisoes();
    comparacoes::RegistrarComparacoes();
    frmprincipal::backupAutomatico() = [](bool) { administracao::BackupAutomatico(); };
    // "Cancelar" of the lock screen: as "Sair".
    administracao::encerrarPrograma() = [] {
        if (frmprincipal *p = forms::carregado<frmprincipal>())
            p->mnusair_Click();
        else
            forms::descarregar<frmlogin>();
    };
    // After the database location changed: the main window closes (its close steps run and its
    // login window's unload takes the other windows), then the login window decides afresh.
    administracao::recarregarPrograma() = [] {
        forms::descarregar<frmprincipal>();
        forms::descarregar<frmcpagar>();
        forms::descarregar<frmcreceber>();
        frmlogin::abrir();
    };
    // The printed pages' page-number line names the main window as its caption reads now.
    definirTituloJanelaPrincipal([] {
        const frmprincipal *p = forms::carregado<frmprincipal>();
        return p ? p->windowTitle() : QStringLiteral("Quillon");
    });
}

} // namespace aplicacao
