#include "ledger/modcontas.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "ledger/filtrocontas.h"
#include "ledger/frmcontas.h"
#include "ledger/lojacontas.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/laco.h"
#include "platform/listview.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <optional>
#include <utility>

using namespace plataforma;
using namespace nucleo;

namespace livro {

qint64 CodigoSelecionado = 0;

namespace {

enum class Fim { Lida, FiltroMudou, Interrompida };

// The windows whose rows are being read, by kind.
QPointer<QWidget> emCarga[2];

// FiltroMudou when the boxes came to show another filter than the one the rows were read with.
Fim carregar(frmcontas *j, const std::function<void()> &mostrar)
{
    const TipoConta tipo = j->tipo();
    ListaRelatorio *lista = j->lista;
    // A window being opened is put on screen while its rows are read, with the filter its boxes
    // will show.
    const FiltroContas filtro = mostrar ? FiltroGuardado(tipo) : j->filtro();
    bool mostrada = !mostrar;
    const auto mostrarUmaVez = [&] {
        if (!std::exchange(mostrada, true))
            mostrar();
    };
    TotaisContas totais;
    const FimCarga fim = carregarRelatando([j] { return j; },
        [&] {
            qdb::Banco &banco = BancoAberto();
            // The rows go straight into the list's model; a long load shows them block by block.
            lista->limpar();
            ModeloLista *modelo = lista->modelo();
            CargaEmBlocos carga(
                modelo, textosContas(tipo).tituloCarregando, qint64(banco.linhasNoMaximo(tracos(tipo).tabela)), j);
            LojaContas(banco, tipo)
                .ler(
                    filtro, periodoDoFiltro(filtro.periodo, sistema::hoje()), modelo->dadosParaAcrescentar(), totais,
                    [&](int lidas) { carga.bloco(lidas); },
                    carga.enquantoLe(j, mostrar ? std::function<void()>(mostrarUmaVez) : std::function<void()>()));
            mostrarUmaVez();
            modelo->publicar();
            // Receivables list the latest due date first where the stored sort ties (sorted here, in
            // memory: an ORDER BY through the index reads the encrypted pages out of order).
            if (tipo == TipoConta::Receber)
                modelo->ordenar(CVencimento, Qt::DescendingOrder);
            carga.concluir();
        },
        // Never an empty list that passes for "no data" without a word (the rows read let go by the
        // load's unwinding).
        [&] {
            mostrarUmaVez();
            lista->limpar();
            j->lblTotais->setText(textoTotaisVazio(tipo));
        });
    // Called off, or let go for want of memory: the window may be gone, nothing of it is touched.
    if (fim == FimCarga::Interrompida || fim == FimCarga::SemMemoria)
        return Fim::Interrompida;
    if (fim == FimCarga::Falhou)
        return Fim::Lida;
    if (j->filtro() != filtro)
        return Fim::FiltroMudou;
    if (totais.quantidade == 0) {
        j->lblTotais->setText(textoTotaisVazio(tipo));
        j->carregarCor();
        return Fim::Lida;
    }
    j->lblTotais->setText(textoTotais(tipo, totais));
    // The stored sort is applied once, by CarregarOrdem.
    lista->definirOrdenada(false);
    j->CarregarOrdem();
    return Fim::Lida;
}

} // namespace

void CarregarContas(TipoConta tipo, const std::function<void()> &mostrar)
{
    // A load asked for while one runs (a pick while the loading window paints) runs once after it.
    const int k = tipo == TipoConta::Pagar ? 0 : 1;
    EmCurso guarda(k == 0 ? QStringLiteral("contas a pagar") : QStringLiteral("contas a receber"));
    if (!guarda) {
        if (mostrar)
            mostrar();
        guarda.pedirDeNovo();
        return;
    }
    std::function<void()> abrir = mostrar;
    do {
        frmcontas *j = janelaContas(tipo);
        emCarga[k] = j;
        const Fim fim = carregar(j, std::exchange(abrir, {}));
        emCarga[k] = nullptr;
        if (fim == Fim::FiltroMudou)
            guarda.pedirDeNovo();
        // A window closed while it loaded is not loaded again, unless another was opened meanwhile.
        if (fim == Fim::Interrompida && !janelaContasCarregada(tipo))
            guarda.esquecerPedido();
    } while (guarda.outroPedido());
    if (abrir)
        abrir();
}

bool ContasEmCarga(const QWidget *janela)
{
    return janela && (emCarga[0] == janela || emCarga[1] == janela);
}

void CarregarContasPagar()
{
    CarregarContas(TipoConta::Pagar);
}

void CarregarContasReceber()
{
    CarregarContas(TipoConta::Receber);
}

QList<qint64> CodigosSelecionados(TipoConta tipo)
{
    frmcontas *j = janelaContasCarregada(tipo);
    return j ? j->codigosSelecionados() : QList<qint64>();
}

std::optional<qint64> CodigoAtual(TipoConta tipo)
{
    frmcontas *j = janelaContasCarregada(tipo);
    return j ? j->codigoAtual() : std::nullopt;
}

} // namespace livro
