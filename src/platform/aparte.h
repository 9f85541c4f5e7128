#pragma once
// Work beside the window's thread, one way: every piece of it runs on one pool of threads, either as
// a task (a job with a result, called off through its stop_token, its end told to a receiver on the
// window's thread by a queued call) or as the pieces of a loop shared out (emParalelo).
//
// ThreadSanitizer does not see the locks inside Qt, so nothing the program owns passes from one
// thread to another through Qt: a task's result, its failure and its end pass through the std locks
// below, and the queued call only wakes the receiver, carrying no data of its own.
//
// The pool never makes a task wait for a thread: a task starts at once on an idle thread or on a new
// one, so a task may wait for another (a merge for its slices) without the pool running dry. Idle
// threads are kept for the next tasks, up to a number taken from processadores().
#include <QObject>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <type_traits>
#include <utility>

namespace plataforma {

// The processors the program may run on: every count of threads (a sort's passes, a read's
// slices, the idle threads kept) is taken from here.
int processadores();

// Baixa: work no one waits for, kept behind the window's thread (on Linux, threads of a lower
// priority of their own: a thread lowered once is never raised again, so none serves both kinds).
enum class Prioridade {
    Normal,
    Baixa,
};

// No thread to be had: none idle, and the system refused a new one (a limit of threads reached).
// Its text is the user's.
class FioRecusado : public std::runtime_error
{
public:
    FioRecusado();
};

// The threads the program holds once it has started, asked for all at once and ended at once. Run
// as the program starts, before Qt asks for any: a thread of Qt's that cannot start is waited for,
// for good (its D-Bus connection's, or one of its paint pool's, which its end waits for too). Where
// the system makes fewer (a limit of threads, or no room for their stacks), Qt's paint pool is
// made smaller to match; FioRecusado when not even one is left for it.
void exigirFiosDoInicio();

// Qt paints a wide fill and scales or converts a large image in pieces on its own global pool, and
// waits for them; a piece whose thread cannot be started is lost with it, and the paint waits for
// good. Run once, on the window's thread, as the application starts: the pool's threads are made
// then and kept, so that no paint later needs a new one. Where the system would not make them all,
// the pool is made as small as those it would make; where it makes none, none is asked of Qt and it
// throws FioRecusado.
void prepararFiosDaPintura();

// Asks every task under way to stop, and waits for them all; tasks started meanwhile are asked to
// stop as they start. Run once at the application's end (registered with the pool), before what
// the tasks use (collation, the database) is taken down; from the window's thread only.
void encerrarTarefas();

namespace detalhe {

class AvisoTarefa;

// What a task's handle, its thread and its receiver share. The task's thread writes `erro` and the
// result, then sets `feita` under `trava`; any thread that has seen `feita` under `trava` may read
// them. `aviso` is under `trava` too: set on the receiver's thread before the task starts, nulled
// there when the receiver or the handle lets it go; the task's thread only posts to it.
struct EstadoTarefa
{
    std::mutex trava;
    std::condition_variable terminou;
    bool feita = false;
    std::exception_ptr erro;
    std::stop_source parada;
    AvisoTarefa *aviso = nullptr;

    virtual ~EstadoTarefa() = default;
    void esperar();
    bool terminada();
};

template <class R> struct EstadoCom : EstadoTarefa
{
    std::optional<R> valor;
};
template <> struct EstadoCom<void> : EstadoTarefa
{
};

// The job itself, dropped on the task's thread as soon as it returns or throws (before `feita`):
// what it holds goes with it.
template <class R, class F> struct EstadoDe : EstadoCom<R>
{
    explicit EstadoDe(F f)
        : funcao(std::move(f))
    {
    }
    static void correr(EstadoTarefa &b, std::stop_token parar)
    {
        auto &e = static_cast<EstadoDe &>(b);
        struct Soltar
        {
            std::optional<F> &f;
            ~Soltar() { f.reset(); }
        } soltar { e.funcao };
        if constexpr (std::is_void_v<R>)
            (*e.funcao)(std::move(parar));
        else
            e.valor.emplace((*e.funcao)(std::move(parar)));
    }
    std::optional<F> funcao;
};

// A task's wake-up: a child of its receiver, on the receiver's thread, which alone touches it. The
// task's thread calls chegou() by name through a queued call once the task has ended; the call
// runs aoTerminar and deletes the wake-up. Deleted with its receiver (or by the handle) first, it
// is never called.
class AvisoTarefa : public QObject
{
    Q_OBJECT
public:
    AvisoTarefa(QObject *receptor, std::shared_ptr<EstadoTarefa> estado, std::function<void()> aoTerminar);
    ~AvisoTarefa() override;

private Q_SLOTS:
    void chegou();

private:
    std::shared_ptr<EstadoTarefa> m_estado;
    std::function<void()> m_aoTerminar;
};

// Runs correr(estado, its stop_token) on the pool, then ends the task (feita, the waiters, the
// wake-up).
void lancar(
    std::shared_ptr<EstadoTarefa> estado, void (*correr)(EstadoTarefa &, std::stop_token), Prioridade prioridade);
// The wake-up let go (on the receiver's thread): the receiver is told nothing any more.
void desligar(EstadoTarefa &estado);
// peca(contexto, 0) here and peca(contexto, 1) … peca(contexto, pecas - 1) on the pool, all at once.
void repartir(int pecas, void (*peca)(void *, int), void *contexto);
// For the tests: while set, f runs each time the pool is asked for a thread, before it takes one;
// what f throws, the start throws (FioRecusado: as if none were idle and the system made none).
// Empty, the pool is itself again.
void falharNovosFios(std::function<void()> f);

struct Iniciador;

} // namespace detalhe

// A task's end, to wait for from any thread (a task may wait for another): it holds nothing of the
// task but its end.
class Espera
{
public:
    Espera() = default;
    // Back at once when there is no task.
    void esperar() const
    {
        if (m_estado)
            m_estado->esperar();
    }
    bool terminada() const { return !m_estado || m_estado->terminada(); }

private:
    template <class> friend class Tarefa;
    explicit Espera(std::shared_ptr<detalhe::EstadoTarefa> e)
        : m_estado(std::move(e))
    {
    }
    std::shared_ptr<detalhe::EstadoTarefa> m_estado;
};

// How a task let go ended, handed to its receiver: its result, or what it threw.
template <class R> class Desfecho
{
public:
    Desfecho(std::exception_ptr erro, std::optional<R> valor)
        : m_erro(std::move(erro))
        , m_valor(std::move(valor))
    {
    }
    bool falhou() const { return bool(m_erro); }
    // The result; what the task threw is thrown here.
    R valor()
    {
        if (m_erro)
            std::rethrow_exception(m_erro);
        return std::move(*m_valor);
    }

private:
    std::exception_ptr m_erro;
    std::optional<R> m_valor;
};

// The handle of a task started by iniciarTarefa: owned by the thread that started it, which alone
// calls its members (a task with a receiver: the receiver's thread). Its result passes to that
// thread once the task has ended: resultado() takes it, or aoTerminar does. Dropped, the handle
// asks the task to stop and waits for it (and its receiver is told nothing), unless let go with
// soltar().
template <class R = void> class Tarefa
{
public:
    Tarefa() = default;
    Tarefa(Tarefa &&o) noexcept
        : m_estado(std::move(o.m_estado))
    {
    }
    Tarefa &operator=(Tarefa &&o) noexcept
    {
        if (this != &o) {
            encerrar();
            m_estado = std::move(o.m_estado);
        }
        return *this;
    }
    ~Tarefa() { encerrar(); }

    bool valida() const { return bool(m_estado); }
    // Never blocks.
    bool terminada() const { return !m_estado || m_estado->terminada(); }
    // Its stop_token says so from now on.
    void parar()
    {
        if (m_estado)
            m_estado->parada.request_stop();
    }
    bool paradaPedida() const { return m_estado && m_estado->parada.stop_requested(); }
    void esperar() const
    {
        if (m_estado)
            m_estado->esperar();
    }
    Espera espera() const { return Espera(m_estado); }
    // Waits for the end, then hands the result over and forgets the task; what the task threw is
    // thrown here.
    R resultado()
    {
        const std::shared_ptr<detalhe::EstadoCom<R>> e = std::move(m_estado);
        e->esperar();
        detalhe::desligar(*e);
        if (e->erro)
            std::rethrow_exception(e->erro);
        if constexpr (!std::is_void_v<R>)
            return std::move(*e->valor);
    }
    // Stops it, waits for it and forgets it.
    void encerrar()
    {
        if (!m_estado)
            return;
        m_estado->parada.request_stop();
        m_estado->esperar();
        detalhe::desligar(*m_estado);
        m_estado.reset();
    }
    // Lets it run on, on its own: its receiver (if any) is still told of its end, and the
    // application's end waits for it.
    void soltar() { m_estado.reset(); }

private:
    friend struct detalhe::Iniciador;
    std::shared_ptr<detalhe::EstadoCom<R>> m_estado;
};

namespace detalhe {

struct Iniciador
{
    template <class R, class F, class G>
    static Tarefa<R> iniciar(F &&f, Prioridade p, QObject *receptor, G &&aoTerminar)
    {
        Tarefa<R> t;
        auto d = std::make_shared<EstadoDe<R, std::decay_t<F>>>(std::forward<F>(f));
        EstadoCom<R> *e = d.get();
        t.m_estado = std::move(d);
        if constexpr (!std::is_null_pointer_v<std::decay_t<G>>) {
            std::function<void()> avisar;
            if constexpr (std::is_invocable_v<std::decay_t<G> &>)
                avisar = std::forward<G>(aoTerminar);
            else
                // The wake-up keeps the task's state while it runs this.
                avisar
                    = [e, g = std::forward<G>(aoTerminar)]() mutable { g(Desfecho<R>(e->erro, std::move(e->valor))); };
            new AvisoTarefa(receptor, t.m_estado, std::move(avisar));
        }
        try {
            lancar(t.m_estado, &EstadoDe<R, std::decay_t<F>>::correr, p);
        } catch (...) {
            // Never started (no thread to be had): ended as it is, told to no one.
            desligar(*e);
            throw;
        }
        return t;
    }
};

} // namespace detalhe

// f(stop_token) on the pool. Where no thread can be had it throws FioRecusado: nothing ran, and
// the caller does the work itself, later, or not at all (saying so with the exception's text).
template <class F> auto iniciarTarefa(F &&f, Prioridade p = Prioridade::Normal)
{
    using R = std::invoke_result_t<std::decay_t<F> &, std::stop_token>;
    return detalhe::Iniciador::iniciar<R>(std::forward<F>(f), p, nullptr, nullptr);
}

// f(stop_token) on the pool; once it has ended, aoTerminar on the receiver's thread (this one) by a
// queued call, unless the receiver or the handle is gone by then. An aoTerminar that takes an
// argument is handed the task's Desfecho (for a task let go with soltar()): its result or its
// failure. Where no thread can be had it throws FioRecusado: nothing ran, and aoTerminar is never
// called.
template <class F, class G>
auto iniciarTarefa(QObject *receptor, F &&f, G &&aoTerminar, Prioridade p = Prioridade::Normal)
{
    using R = std::invoke_result_t<std::decay_t<F> &, std::stop_token>;
    return detalhe::Iniciador::iniciar<R>(std::forward<F>(f), p, receptor, std::forward<G>(aoTerminar));
}

// f(0) here and f(1) … f(pecas - 1) at once on the pool; back when all are done. A piece with no
// thread to be had runs here, in turn: with no thread at all, every piece runs here, one after
// another. What a piece throws (the first, if several do), or what starting one throws, is thrown
// here once every piece started has ended; no piece starts after it.
template <class F> void emParalelo(int pecas, F &&f)
{
    if (pecas <= 1) {
        f(0);
        return;
    }
    using Funcao = std::remove_reference_t<F>;
    detalhe::repartir(
        pecas, [](void *c, int k) { (*static_cast<Funcao *>(c))(k); },
        const_cast<void *>(static_cast<const void *>(std::addressof(f))));
}

} // namespace plataforma
