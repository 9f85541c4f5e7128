#include "core/calculoaparte.h"

#include "core/cargaemblocos.h"
#include "core/cargaemblocos_interno.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "platform/aparte.h"
#include "platform/db.h"
#include "platform/forms.h"
#include "platform/laco.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

using namespace plataforma;

namespace nucleo {

using interno::IntervaloEventos;

namespace {
constexpr qint64 SilencioCalculo = 300; // ms before the loading window shows

std::function<void()> &antesDeLer()
{
    static std::function<void()> f;
    return f;
}

std::function<void()> &depoisDeLer()
{
    static std::function<void()> f;
    return f;
}

// The window that asked and the loading window, brought forward for a start refused.
void trazerAFrente(QWidget *janela)
{
    for (QWidget *w :
        { janela ? janela->window() : nullptr, static_cast<QWidget *>(forms::carregado<frmcarregando>()) })
        if (w && w->isVisible()) {
            w->raise();
            w->activateWindow();
        }
}
} // namespace

bool CalculoAparte::emCurso(const QString &chave, QWidget *janela)
{
    if (!EmCurso::ocupado(chave))
        return false;
    trazerAFrente(janela);
    return true;
}

void CalculoAparte::definirAntesDeLer(std::function<void()> gancho)
{
    antesDeLer() = std::move(gancho);
}

void CalculoAparte::definirDepoisDeLer(std::function<void()> gancho)
{
    depoisDeLer() = std::move(gancho);
}

CalculoAparte::Fim CalculoAparte::calcular(const QString &chave, QWidget *janela, const Ler &ler, const QString &titulo,
    const QString &texto, const std::function<void()> &enquanto)
{
    QWidget *const alvo = janela ? janela->window() : nullptr;
    const EmCurso umaDeCadaVez(chave);
    if (!umaDeCadaVez) {
        trazerAFrente(alvo);
        return Fim::Interrompido;
    }
    std::shared_ptr<qdb::Banco> banco;
    if (!relatarErro([&] { banco = BancoAberto().shared_from_this(); }))
        return Fim::Falhou;

    std::atomic<bool> parar { false }, feito { false }, semLeitor { false };
    constexpr int FimDaLeitura = 1;
    std::exception_ptr falha;
    bool lidoNoLaco = false; // the loop below ended by the read's end, not by the program quitting
    QEventLoop laco;
    // The read, a task on the pool. Waited for on every path out (the handle's end), called off
    // first when it is not in; what it writes (falha, semLeitor) is read only after that wait.
    Tarefa<> leitura;
    try {
        leitura = iniciarTarefa([&, gancho = antesDeLer(), depois = depoisDeLer()](std::stop_token fim) {
            const std::stop_callback aoFim(fim, [&] { parar = true; });
            std::shared_ptr<qdb::Banco> leitor;
            try {
                leitor = banco->leitorParalelo(true);
            } catch (...) {
            }
            if (!leitor) {
                semLeitor = true;
            } else {
                leitor->pararQuando(&parar);
                try {
                    if (gancho)
                        gancho();
                    ler(*leitor);
                } catch (...) {
                    falha = std::current_exception();
                }
                leitor->pararQuando(nullptr);
                banco->devolverLeitor(std::move(leitor));
            }
            feito = true;
            // The loop's own slot, asked for by name: what carries the call across is Qt's alone.
            // Ended by it, the loop returns 1; by the program's quit, 0 (it was ended already).
            QMetaObject::invokeMethod(&laco, "exit", Qt::QueuedConnection, Q_ARG(int, FimDaLeitura));
            if (depois)
                depois();
        });
    } catch (const FioRecusado &) {
        // No thread for the read: it runs here, as with no connection of its own.
        if (enquanto)
            enquanto();
        return relatarErro([&] { ler(*banco); }) ? Fim::Pronto : Fim::Falhou;
    }

    // Declared after the thread's values: the deferred deletion of a window closed meanwhile
    // comes once this scope has unwound.
    CargaEmBlocos::Vigia vigia(alvo);
    std::optional<Carregando> carregando;
    const qint64 inicio = sistema::monotonico();
    QTimer vigiar;
    vigiar.setInterval(int(IntervaloEventos));
    QObject::connect(&vigiar, &QTimer::timeout, [&] {
        if (vigia.motivo()) {
            parar = true;
            return;
        }
        if (!carregando && sistema::monotonico() - inicio >= SilencioCalculo) {
            carregando.emplace(titulo, texto.isEmpty() ? CargaEmBlocos::Texto : texto);
            // A read of grouped sums has no count to show: the bar only tells that it goes on.
            carregando->janela()->progressobarra->setRange(0, 0);
            vigia.vigiarCarregando(carregando->janela());
        }
    });
    vigiar.start();
    if (enquanto)
        enquanto();
    const bool esperou = !feito;
    if (esperou)
        lidoNoLaco = rodar(laco) == FimDaLeitura;
    // An application quitting ends every event loop: the read is not wanted any more, even one
    // that ended meanwhile.
    if (esperou && !lidoNoLaco)
        parar = true;
    leitura.esperar();
    vigiar.stop();
    if (vigia.motivo())
        parar = true;
    carregando.reset();
    if (parar)
        return Fim::Interrompido;
    if (semLeitor)
        // No connection of its own for this file (one processor): read here, as before.
        return relatarErro([&] { ler(*banco); }) ? Fim::Pronto : Fim::Falhou;
    if (falha)
        return relatarErro([&] { std::rethrow_exception(falha); }) ? Fim::Pronto : Fim::Falhou;
    return Fim::Pronto;
}

} // namespace nucleo
