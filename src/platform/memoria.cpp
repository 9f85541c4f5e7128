#include "platform/memoria.h"

#include "platform/aparte.h"

#include <QtGlobal>
#include <cstdlib>
#include <new>

#ifdef Q_OS_LINUX
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it and nothing changes
#endif
#endif

namespace plataforma {

namespace detalhe {
thread_local int reservasAteFalhar = 0;
thread_local int folgasAteFalhar = 0;
} // namespace detalhe

void falharReserva(int n)
{
    detalhe::reservasAteFalhar = n > 0 ? n : 0;
}

void falharFolga(int n)
{
    detalhe::folgasAteFalhar = n > 0 ? n : 0;
}

void exigirFolga(size_t bytes)
{
    if (detalhe::folgasAteFalhar > 0 && --detalhe::folgasAteFalhar == 0) [[unlikely]]
        throw std::bad_alloc();
    if (bytes == 0)
        return;
#ifdef Q_OS_LINUX
    // Mapped and unmapped, never touched: the address space a limit on it counts, at no cost.
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    munmap(p, bytes);
#else
    void *p = std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    std::free(p);
#endif
}

#ifdef Q_OS_LINUX

namespace {

struct Faixa
{
    uintptr_t de = 0, ate = 0;
};

// The pages of `pagina` bytes of [inicio, inicio + bytes): only those wholly inside it, or every
// page it touches.
Faixa paginas(const void *inicio, size_t bytes, uintptr_t pagina, bool soInteiras)
{
    const uintptr_t a = uintptr_t(inicio), b = a + bytes;
    return soInteiras ? Faixa { (a + pagina - 1) & ~(pagina - 1), b & ~(pagina - 1) }
                      : Faixa { a & ~(pagina - 1), (b + pagina - 1) & ~(pagina - 1) };
}

uintptr_t paginaDoSistema()
{
    static const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    return pagina;
}

void aconselhar(Faixa f, int conselho)
{
    if (f.ate > f.de)
        madvise(reinterpret_cast<void *>(f.de), f.ate - f.de, conselho);
}

// One task for the whole program: a page fault is dear on a virtual machine, and a thread with
// time to spare can take the faults of memory another is about to write. Any thread may ask; the
// queue and the task's handle are under `m_trava`. The task waits for ranges until it is asked to
// stop (the application's end); a range asked after that starts it again.
class Preparador
{
public:
    void pedir(Faixa f)
    {
        {
            const std::lock_guard g(m_trava);
            // Contiguous with the last range asked: one range.
            if (!m_fila.empty() && m_fila.back().ate == f.de)
                m_fila.back().ate = f.ate;
            else
                m_fila.push_back(f);
            if (!m_rodando) {
                try {
                    m_tarefa = iniciarTarefa([this](std::stop_token parar) { trabalhar(parar); });
                    m_rodando = true;
                } catch (const FioRecusado &) {
                    // No thread to spare: the memory is touched as it is written.
                    m_fila.clear();
                    return;
                }
            }
        }
        m_chegou.notify_one();
    }

private:
    void trabalhar(std::stop_token parar)
    {
        std::unique_lock g(m_trava);
        while (m_chegou.wait(g, parar, [&] { return !m_fila.empty(); })) {
            const Faixa f = m_fila.front();
            m_fila.pop_front();
            g.unlock();
            aconselhar(f, MADV_POPULATE_WRITE);
            g.lock();
        }
        m_rodando = false;
    }

    std::mutex m_trava;
    std::condition_variable_any m_chegou;
    std::deque<Faixa> m_fila;
    bool m_rodando = false; // the task waits for ranges
    Tarefa<> m_tarefa; // last: stopped and waited for before the rest goes
};

} // namespace

void prepararEscrita(const void *inicio, size_t bytes)
{
    // Whole pages inside the range only: the pages at its ends may be shared with other data.
    aconselhar(paginas(inicio, bytes, paginaDoSistema(), true), MADV_POPULATE_WRITE);
}

void prepararAdiante(const void *inicio, size_t bytes)
{
    if (bytes == 0)
        return;
    static Preparador preparador;
    // The pages at the ends too: making a page resident never changes what it holds.
    preparador.pedir(paginas(inicio, bytes, paginaDoSistema(), false));
}

void paginasGrandes(const void *inicio, size_t bytes)
{
    aconselhar(paginas(inicio, bytes, uintptr_t(2) << 20, true), MADV_HUGEPAGE);
}

#else

// Elsewhere the pages fault as they are first written.
void prepararEscrita(const void *, size_t) { }
void prepararAdiante(const void *, size_t) { }
void paginasGrandes(const void *, size_t) { }

#endif

} // namespace plataforma
