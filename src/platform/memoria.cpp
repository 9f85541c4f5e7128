#include "platform/memoria.h"

#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it and nothing changes
#endif
#endif

namespace plataforma {

void prepararEscrita(const void *inicio, size_t bytes)
{
#ifdef Q_OS_LINUX
    static const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    // Whole pages inside the range only: the pages at its ends may be shared with other data.
    const uintptr_t a = (uintptr_t(inicio) + pagina - 1) & ~(pagina - 1);
    const uintptr_t b = (uintptr_t(inicio) + bytes) & ~(pagina - 1);
    if (b > a)
        madvise(reinterpret_cast<void *>(a), b - a, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(inicio);
    Q_UNUSED(bytes);
#endif
}

namespace {

// One thread for the whole program: a page fault is dear on a virtual machine, and a thread with
// time to spare can take the faults of memory another is about to write.
class Preparador
{
public:
    Preparador()
        : m_fio([this](std::stop_token parar) { trabalhar(parar); })
    {
    }
    ~Preparador()
    {
        m_fio.request_stop();
        m_fio.join();
    }
    void pedir(uintptr_t a, uintptr_t b)
    {
        {
            const std::lock_guard g(m_trava);
            // Contiguous with the last range asked: one range.
            if (!m_fila.empty() && m_fila.back().second == a)
                m_fila.back().second = b;
            else
                m_fila.emplace_back(a, b);
        }
        m_chegou.notify_one();
    }

private:
    void trabalhar(std::stop_token parar)
    {
        std::unique_lock g(m_trava);
        while (m_chegou.wait(g, parar, [&] { return !m_fila.empty(); })) {
            const auto [a, b] = m_fila.front();
            m_fila.pop_front();
            g.unlock();
#ifdef Q_OS_LINUX
            madvise(reinterpret_cast<void *>(a), b - a, MADV_POPULATE_WRITE);
#endif
            g.lock();
        }
    }

    std::mutex m_trava;
    std::condition_variable_any m_chegou;
    std::deque<std::pair<uintptr_t, uintptr_t>> m_fila;
    std::jthread m_fio;
};

} // namespace

void prepararAdiante(const void *inicio, size_t bytes)
{
#ifdef Q_OS_LINUX
    static const uintptr_t pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    // The pages at the ends too: making a page resident never changes what it holds.
    const uintptr_t a = uintptr_t(inicio) & ~(pagina - 1);
    const uintptr_t b = (uintptr_t(inicio) + bytes + pagina - 1) & ~(pagina - 1);
    if (bytes == 0)
        return;
    static Preparador preparador;
    preparador.pedir(a, b);
#else
    Q_UNUSED(inicio);
    Q_UNUSED(bytes);
#endif
}

void paginasGrandes(const void *inicio, size_t bytes)
{
#ifdef Q_OS_LINUX
    constexpr uintptr_t Grande = uintptr_t(2) << 20;
    const uintptr_t a = (uintptr_t(inicio) + Grande - 1) & ~(Grande - 1);
    const uintptr_t b = (uintptr_t(inicio) + bytes) & ~(Grande - 1);
    if (b > a)
        madvise(reinterpret_cast<void *>(a), b - a, MADV_HUGEPAGE);
#else
    Q_UNUSED(inicio);
    Q_UNUSED(bytes);
#endif
}

} // namespace plataforma
