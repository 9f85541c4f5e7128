/*
 * Opens the entry dialogs for a ledger kind and carries out removal and editing on rows picked in
 * a ledger window. The four add functions go through abrir, which shows the dialog and prepares
 * it. Removal runs from the question through a progress window to the change announcement, and
 * editing closes its dialog again when the entry cannot be loaded. Database errors end here as
 * message boxes.
 */
#include "entry/lancadores.h"

#include "core/avisos.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/lancamentos.h"
#include "entry/frmadicionar.h"
#include "entry/frmeditar.h"
#include "entry/frmmultiplos.h"
#include "platform/db.h"
#include "platform/listview.h"

using namespace plataforma;
using namespace nucleo;

namespace lancamento {

namespace {

// The kind is set before the lists are filled: carregarListas takes no argument, so the dialog
// must already know its ledger.
template <class T> void abrir(TipoConta tipo)
{
    T *d = forms::mostrar<T>();
    d->definirTipo(tipo);
    d->carregarListas();
}

} // namespace

void AdicionarDespesa()
{
    abrir<frmadicionar>(TipoConta::Pagar);
}

void AdicionarReceita()
{
    abrir<frmadicionar>(TipoConta::Receber);
}

void AdicionarMultiplasDespesas()
{
    abrir<frmmultiplos>(TipoConta::Pagar);
}

void AdicionarMultiplasReceitas()
{
    abrir<frmmultiplos>(TipoConta::Receber);
}

bool RemoverContas(TipoConta tipo, const QList<qint64> &codigos)
{
    if (codigos.isEmpty())
        return false;
    const TextosEntrada &textos = tracos(tipo).entrada;
    if (dlg::MsgBox(textos.perguntaRemover, dlg::Icone::Pergunta, dlg::Botoes::SimNao, QStringLiteral("Remover"))
        != dlg::Resposta::Sim)
        return false;
    {
        // Held in an optional so that the progress window can be destroyed early, before an error
        // box opens; on success the end of the block destroys it.
        std::optional<Carregando> carregando;
        carregando.emplace(QStringLiteral("Removendo dados ..."),
            QStringLiteral("Por favor aguarde enquanto o software remove os arquivos selecionados, este "
                           "processo pode demorar dependendo do tamanho do banco de dados."));
        carregando->definirMaximo(codigos.size(), textos.primeiroPassoRemocao);
        try {
            Lancamentos().remover(tipo, codigos, [&](qint64 i) { carregando->passo(i); });
        } catch (const qdb::Erro &e) {
            carregando.reset();
            dlg::erro(e.descricao());
            return false;
        }
    }
    // Reached only after a removal without error; a refused question or a failure returns earlier,
    // so no reload is started for unchanged data.
    Avisos::instancia().contasMudaram(tipo);
    return true;
}

void EditarConta(TipoConta tipo, qint64 codigo)
{
    if (codigo <= 0)
        return;
    frmeditar *d = forms::mostrar<frmeditar>();
    try {
        d->abrirConta(tipo, codigo);
    } catch (const qdb::Erro &e) {
        // What the dialog shows belongs to no entry it could save over: it closes.
        d->close();
        dlg::erro(e.descricao());
    }
}

} // namespace lancamento
