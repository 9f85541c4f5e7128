#pragma once
// A count that threads wait on until it reaches what they need, never past one deadline set when it
// is made, shared by all of its waits: a test that went wrong fails at the deadline instead of
// hanging, and no wait stands on a sleep being long enough.
#include <QDeadlineTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace teste {

class Sinal
{
public:
    explicit Sinal(int prazoMs = 30000)
        : m_prazo(prazoMs)
    {
    }
    // Counts up and wakes the waits.
    void dar(int vezes = 1)
    {
        {
            const std::lock_guard g(m_trava);
            m_vezes += vezes;
        }
        m_mudou.notify_all();
    }
    // Until it counted `vezes` or the deadline passed: true when it counted them.
    bool esperar(int vezes = 1)
    {
        std::unique_lock g(m_trava);
        const bool chegou = m_mudou.wait_for(g, std::chrono::milliseconds(m_prazo.remainingTime()),
            [&] { return m_vezes >= vezes || m_prazo.hasExpired(); });
        if (!chegou || m_vezes < vezes) {
            m_venceu = true;
            return false;
        }
        return true;
    }
    int vezes() const
    {
        const std::lock_guard g(m_trava);
        return m_vezes;
    }
    // Whether a wait ended at the deadline.
    bool venceu() const { return m_venceu; }

private:
    const QDeadlineTimer m_prazo;
    mutable std::mutex m_trava;
    std::condition_variable m_mudou;
    int m_vezes = 0;
    std::atomic<bool> m_venceu { false };
};

} // namespace teste
