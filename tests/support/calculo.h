#pragma once
// Holds the reads of nucleo::CalculoAparte in their other thread, so that a test acts as the user
// while a computation runs (a click elsewhere, a close), then lets the read go on.
#include <QSemaphore>
#include <atomic>
#include <functional>

namespace teste {

class ReterCalculo
{
public:
    ReterCalculo();
    ~ReterCalculo(); // lets any held read go on
    ReterCalculo(const ReterCalculo &) = delete;
    ReterCalculo &operator=(const ReterCalculo &) = delete;

    // The `qual`-th read (1-based) is held and `acao` runs on the window's thread meanwhile (inside
    // the computation's wait); the read then goes on, even when `acao` failed the test. The other
    // reads are not held.
    void durante(std::function<void()> acao, int qual = 1);
    // The reads that reached the hold so far.
    int retidos() const { return m_retidos; }

    // Moves the program's clock past the silence before the loading window, and waits for the window
    // to show (on the window's thread, while a read is held): true once it is on screen.
    static bool esperarCarregando();
    // Waits for the loading window and closes it, as the user does.
    static void fecharCarregando();
    // The file takes a write at once: no read left a statement open on it.
    static void arquivoLivre();

private:
    QSemaphore m_chegou, m_soltar;
    std::atomic<int> m_retidos { 0 };
    std::atomic<int> m_qual { 1 };
};

} // namespace teste
