#pragma once
// A limit on a baseline's tries.
//
// A try of a baseline that has run longer than the best try so far can't be the fastest: its
// statements are stopped there, so that a losing plan (at 10,000,000 rows a NOT INDEXED GROUP BY
// that sorts every row, or an index walk that fetches each row through its key, takes minutes)
// costs no more than the winner. A first try, with no best yet, stops at TetoDaTentativa. A try so
// stopped is never taken as a time: it is told as stopped, with the bound it was stopped at.
#include <QByteArray>
#include <atomic>
#include <chrono>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace medida {

// No plain read of a window's rows takes this long at 10,000,000 + 10,000,000 rows (the slowest
// floor, both ledgers' every row, takes a few seconds): a try with no best before it stops here.
inline constexpr double TetoDaTentativa = 60.0;

// What a way that has no try ended stands at: past every bound.
inline constexpr double SemTempo = 1e9;

// Whether a figure is a time, not SemTempo.
bool terminou(double s);

// The best try of the baseline being measured, shared by the ways tried within one MesmaBase.
struct BaseEmCurso
{
    double melhor = SemTempo;
    int abertas = 0;
};
BaseEmCurso &baseEmCurso();

// While it lives, the ways tried are ways of one baseline: each try stops past the best of them all
// so far. Put the way likely fastest first.
class MesmaBase
{
public:
    MesmaBase();
    ~MesmaBase();
    MesmaBase(const MesmaBase &) = delete;
    MesmaBase &operator=(const MesmaBase &) = delete;

private:
    BaseEmCurso m_antes;
};

// One try of a way whose own best so far is `melhorAqui`: while it lives, the statements of
// `conexoes` (idle when it begins and ends) stop once the try has run past that best (or the best of
// the MesmaBase around it, or TetoDaTentativa), those it begins after too; `fim(s)` tells how long
// the try took, SemTempo when it was stopped.
class Tentativa
{
public:
    Tentativa(double melhorAqui, std::vector<sqlite3 *> conexoes);
    ~Tentativa();
    Tentativa(const Tentativa &) = delete;
    Tentativa &operator=(const Tentativa &) = delete;
    double fim(double s) const;
    // Whether its statements were stopped, and where.
    bool parada() const { return m_parada.load(); }
    double limite() const { return m_limite; }
    // Stopped with no best to lose to: the way won't end within the ceiling, another try is wasted.
    bool semFim() const { return parada() && m_limite >= TetoDaTentativa; }

private:
    static int passou(void *p);
    double m_limite;
    std::chrono::steady_clock::time_point m_prazo;
    std::vector<sqlite3 *> m_conexoes;
    std::atomic<bool> m_parada { false }; // the connections' threads set it
};

// A way's tries: the best that ended (SemTempo when none did) and the longest bound one was
// stopped at.
struct Forma
{
    double segundos = SemTempo;
    double paradaEm = 0;
    bool desistiu = false; // stopped at the ceiling: not tried again
    void tentativa(const Tentativa &t, double s);
};

// A way's figure as a child prints it (informar): its best time as `nome`, or, when every try was
// stopped, the bound as `nome`_parada (segundosOuParada tells them apart).
void informar(const QByteArray &nome, const Forma &f);

} // namespace medida
