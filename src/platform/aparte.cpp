#include "platform/aparte.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace plataforma {

int processadores()
{
    static const int n = std::max(1, QThread::idealThreadCount());
    return n;
}

FioRecusado::FioRecusado()
    : std::runtime_error(
        "O sistema recusou ao programa uma nova linha de execução. Feche outros programas e tente de novo.")
{
}

namespace {

// The tests' stand-in for the system's refusals, run before each start while set.
std::atomic<bool> haFalha { false };
std::mutex travaFalha;
std::function<void()> falha;

void antesDeIniciar()
{
    if (!haFalha.load(std::memory_order_relaxed))
        return;
    std::function<void()> f;
    {
        const std::lock_guard g(travaFalha);
        f = falha;
    }
    if (f)
        f();
}

// The pool. Each thread waits on a condition of its own, so a job wakes one thread and no other.
// Everything here is under `m_trava`: a thread's job is set by the one that hands it over and taken
// by the thread itself; the tasks under way are listed for the application's end.
class Reserva
{
public:
    Reserva()
        : m_ociososNoMaximo(size_t(std::max(4, 2 * processadores())))
    {
        // A thread going idle never has to grow them (and fail for want of memory).
        m_ociosos[0].reserve(m_ociososNoMaximo);
        m_ociosos[1].reserve(m_ociososNoMaximo);
        qAddPostRoutine(encerrarTarefas);
    }

    // `trabalho` at once on an idle thread of that priority, or on a new one; FioRecusado when the
    // system makes none. Nothing of `trabalho` has run when this throws.
    void executar(std::function<void()> trabalho, Prioridade p)
    {
        antesDeIniciar();
        {
            const std::lock_guard g(m_trava);
            std::vector<Fio *> &ociosos = m_ociosos[size_t(p)];
            if (!ociosos.empty()) {
                Fio *f = ociosos.back();
                ociosos.pop_back();
                f->trabalho = std::move(trabalho);
                // Under the lock: a thread woken otherwise might be gone before this reaches it.
                f->acordar.notify_one();
                return;
            }
        }
        auto *f = new Fio;
        f->prioridade = p;
        try {
            std::thread([this, f, t = std::move(trabalho)]() mutable { rodar(f, std::move(t)); }).detach();
        } catch (const std::system_error &) {
            delete f;
            throw FioRecusado();
        } catch (...) {
            delete f;
            throw;
        }
    }

    void registrar(const std::shared_ptr<detalhe::EstadoTarefa> &e)
    {
        bool parar;
        {
            const std::lock_guard g(m_trava);
            m_emCurso.push_back(e);
            parar = m_encerrando > 0;
        }
        if (parar)
            e->parada.request_stop();
    }

    void concluir(const detalhe::EstadoTarefa *e)
    {
        const std::lock_guard g(m_trava);
        m_emCurso.erase(std::find_if(m_emCurso.begin(), m_emCurso.end(), [e](const auto &x) { return x.get() == e; }));
        if (m_emCurso.empty())
            m_semTarefas.notify_all();
    }

    void encerrar()
    {
        std::vector<std::shared_ptr<detalhe::EstadoTarefa>> emCurso;
        {
            const std::lock_guard g(m_trava);
            ++m_encerrando;
            emCurso = m_emCurso;
        }
        // Outside the lock: a stop runs the callbacks registered on the token, here.
        for (const auto &e : emCurso)
            e->parada.request_stop();
        emCurso.clear();
        std::unique_lock l(m_trava);
        m_semTarefas.wait(l, [this] { return m_emCurso.empty(); });
        --m_encerrando;
    }

private:
    struct Fio
    {
        std::condition_variable acordar;
        std::function<void()> trabalho; // handed over, not yet taken
        Prioridade prioridade = Prioridade::Normal;
    };

    void rodar(Fio *f, std::function<void()> trabalho)
    {
#ifdef Q_OS_LINUX
        // This thread alone: on Linux a thread's priority is its own.
        if (f->prioridade == Prioridade::Baixa)
            setpriority(PRIO_PROCESS, 0, 10);
#endif
        for (;;) {
            // Never throws: each job keeps what it throws for the one waiting on it.
            trabalho();
            // What the job holds goes before the thread waits again.
            trabalho = nullptr;
            std::unique_lock l(m_trava);
            if (m_ociosos[0].size() + m_ociosos[1].size() >= m_ociososNoMaximo)
                break;
            m_ociosos[size_t(f->prioridade)].push_back(f);
            f->acordar.wait(l, [f] { return bool(f->trabalho); });
            trabalho = std::exchange(f->trabalho, nullptr);
        }
        delete f;
    }

    const size_t m_ociososNoMaximo;
    std::mutex m_trava;
    std::vector<Fio *> m_ociosos[2];
    std::vector<std::shared_ptr<detalhe::EstadoTarefa>> m_emCurso;
    std::condition_variable m_semTarefas;
    int m_encerrando = 0;
};

// Never destroyed: a thread still ending while the process ends finds it there.
Reserva &reserva()
{
    static Reserva *r = new Reserva;
    return *r;
}

// Up to `quantos` threads at once, then ended: how many the system made, or what stopped it when
// that is fewer than `minimo`. Plain threads, joined: the pool would keep them, and the room they
// are tried for is Qt's. Each takes its memory arena before the next starts, as a thread of Qt's
// does at its first allocation (a limit on the address space counts the arenas too); the C library
// keeps them for the threads that come next.
int tentarFios(int quantos, int minimo)
{
    struct Portao
    {
        std::mutex trava;
        std::condition_variable mudou;
        int prontos = 0;
        bool abrir = false;
    } portao;
    std::vector<std::thread> fios;
    fios.reserve(size_t(quantos));
    std::exception_ptr falha;
    for (int i = 0; i < quantos && !falha; ++i) {
        try {
            antesDeIniciar();
            fios.emplace_back([&portao] {
                void *volatile bloco = std::malloc(1);
                std::free(bloco);
                std::unique_lock l(portao.trava);
                ++portao.prontos;
                portao.mudou.notify_all();
                portao.mudou.wait(l, [&] { return portao.abrir; });
            });
            std::unique_lock l(portao.trava);
            portao.mudou.wait(l, [&] { return portao.prontos == i + 1; });
        } catch (const std::system_error &) {
            falha = std::make_exception_ptr(FioRecusado());
        } catch (...) {
            falha = std::current_exception();
        }
    }
    {
        const std::lock_guard g(portao.trava);
        portao.abrir = true;
    }
    portao.mudou.notify_all();
    for (std::thread &f : fios)
        f.join();
    if (falha && int(fios.size()) < minimo)
        std::rethrow_exception(falha);
    return int(fios.size());
}

// Qt's paint pool makes do with the threads the system would make: fewer pieces at a time, never
// a piece given to a thread that cannot start.
void limitarPoolDoQt(int fios)
{
    QThreadPool *p = QThreadPool::globalInstance();
    if (fios < p->maxThreadCount())
        p->setMaxThreadCount(fios);
}

// Besides Qt's paint pool, the start holds Qt's D-Bus connection and window system reader, and the
// first task of this pool (the key's derivation).
constexpr int FiosAlemDaPintura = 3;

} // namespace

void prepararFiosDaPintura()
{
    QThreadPool *p = QThreadPool::globalInstance();
    // A thread of Qt's pool that cannot start keeps its job for good, and the end of the program
    // waits for it: tried first, while the pool has none.
    limitarPoolDoQt(tentarFios(p->maxThreadCount(), 1));
    p->setExpiryTimeout(-1);
    // As many jobs as it has threads, each held until all are handed over: none finds another's
    // thread idle, so each gets one of its own, and then all wait for work for good.
    struct Portao
    {
        std::mutex trava;
        std::condition_variable aberto;
        bool abrir = false;
    };
    const auto portao = std::make_shared<Portao>();
    for (int i = 0, n = p->maxThreadCount(); i < n; ++i)
        p->start([portao] {
            std::unique_lock l(portao->trava);
            portao->aberto.wait(l, [&] { return portao->abrir; });
        });
    {
        const std::lock_guard g(portao->trava);
        portao->abrir = true;
    }
    portao->aberto.notify_all();
}

void exigirFiosDoInicio()
{
    const int pintura = QThreadPool::globalInstance()->maxThreadCount();
    limitarPoolDoQt(tentarFios(pintura + FiosAlemDaPintura, FiosAlemDaPintura + 1) - FiosAlemDaPintura);
}

void encerrarTarefas()
{
    reserva().encerrar();
}

namespace detalhe {

void EstadoTarefa::esperar()
{
    std::unique_lock l(trava);
    terminou.wait(l, [this] { return feita; });
}

bool EstadoTarefa::terminada()
{
    const std::lock_guard g(trava);
    return feita;
}

AvisoTarefa::AvisoTarefa(QObject *receptor, std::shared_ptr<EstadoTarefa> estado, std::function<void()> aoTerminar)
    : QObject(receptor)
    , m_estado(std::move(estado))
    , m_aoTerminar(std::move(aoTerminar))
{
    const std::lock_guard g(m_estado->trava);
    m_estado->aviso = this;
}

AvisoTarefa::~AvisoTarefa()
{
    if (!m_estado)
        return;
    const std::lock_guard g(m_estado->trava);
    if (m_estado->aviso == this)
        m_estado->aviso = nullptr;
}

void AvisoTarefa::chegou()
{
    // Taken under the lock the task ended under: what it wrote is seen here.
    const std::shared_ptr<EstadoTarefa> e = std::move(m_estado);
    {
        const std::lock_guard g(e->trava);
        e->aviso = nullptr;
    }
    const std::function<void()> f = std::move(m_aoTerminar);
    // Gone before aoTerminar runs, which may drop the handle or the receiver.
    delete this;
    if (f)
        f();
}

void desligar(EstadoTarefa &estado)
{
    AvisoTarefa *a;
    {
        const std::lock_guard g(estado.trava);
        a = std::exchange(estado.aviso, nullptr);
    }
    delete a;
}

void lancar(
    std::shared_ptr<EstadoTarefa> estado, void (*correr)(EstadoTarefa &, std::stop_token), Prioridade prioridade)
{
    Reserva &r = reserva();
    r.registrar(estado);
    auto trabalho = [estado, correr] {
        try {
            correr(*estado, estado->parada.get_token());
        } catch (...) {
            estado->erro = std::current_exception();
        }
        {
            const std::lock_guard g(estado->trava);
            estado->feita = true;
            estado->terminou.notify_all();
            // By name, with no argument: the call carries nothing but the wake-up. Out of memory
            // for the event, the receiver is not told; the task still ends.
            if (estado->aviso) {
                try {
                    QMetaObject::invokeMethod(estado->aviso, "chegou", Qt::QueuedConnection);
                } catch (...) {
                }
            }
        }
        reserva().concluir(estado.get());
    };
    try {
        r.executar(std::move(trabalho), prioridade);
    } catch (...) {
        {
            const std::lock_guard g(estado->trava);
            estado->feita = true;
        }
        r.concluir(estado.get());
        throw;
    }
}

void repartir(int pecas, void (*peca)(void *, int), void *contexto)
{
    // On the caller's stack: the caller leaves only once no piece started holds it.
    struct Lote
    {
        void (*peca)(void *, int);
        void *contexto;
        std::mutex trava;
        std::condition_variable fim;
        int emCurso = 0;
        std::exception_ptr erro; // the first a piece threw
    } lote { peca, contexto };
    const auto guardar = [](Lote &l, std::exception_ptr e) {
        const std::lock_guard g(l.trava);
        if (!l.erro)
            l.erro = std::move(e);
    };
    const auto falhou = [](Lote &l) {
        const std::lock_guard g(l.trava);
        return bool(l.erro);
    };
    const auto aqui = [&](int k) {
        try {
            peca(contexto, k);
        } catch (...) {
            guardar(lote, std::current_exception());
        }
    };
    Reserva &r = reserva();
    for (int k = 1; k < pecas && !falhou(lote); ++k) {
        {
            const std::lock_guard g(lote.trava);
            ++lote.emCurso;
        }
        try {
            r.executar(
                [l = &lote, k] {
                    try {
                        l->peca(l->contexto, k);
                    } catch (...) {
                        const std::lock_guard g(l->trava);
                        if (!l->erro)
                            l->erro = std::current_exception();
                    }
                    const std::lock_guard g(l->trava);
                    // Under the lock: once it is released the caller may be gone, and the lot with it.
                    if (--l->emCurso == 0)
                        l->fim.notify_one();
                },
                Prioridade::Normal);
        } catch (...) {
            {
                const std::lock_guard g(lote.trava);
                --lote.emCurso;
            }
            try {
                throw;
            } catch (const FioRecusado &) {
                // No thread to be had: the piece runs here.
                aqui(k);
            } catch (...) {
                guardar(lote, std::current_exception());
            }
        }
    }
    if (!falhou(lote))
        aqui(0);
    std::unique_lock l(lote.trava);
    lote.fim.wait(l, [&] { return lote.emCurso == 0; });
    if (lote.erro)
        std::rethrow_exception(lote.erro);
}

void falharNovosFios(std::function<void()> f)
{
    const std::lock_guard g(travaFalha);
    haFalha.store(bool(f));
    falha = std::move(f);
}

} // namespace detalhe

} // namespace plataforma
