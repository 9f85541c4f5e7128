/*
 * Stops a timed read once it has run past the best time known. A Tentativa sets its limit from the
 * caller's best, the best shared through baseEmCurso and a ceiling, and its progress handler ends
 * statements past the deadline. Forma then keeps the least finished time and the highest limit at
 * which a try stopped.
 */
#include "medida/tentativa.h"

#include "medida/processos.h"

#include <algorithm>

namespace medida {

bool terminou(double s)
{
    return s < SemTempo / 2;
}

BaseEmCurso &baseEmCurso()
{
    static BaseEmCurso b;
    return b;
}

MesmaBase::MesmaBase()
    : m_antes(baseEmCurso())
{
    // The shared best starts afresh for this scope; the destructor puts the outer one back.
    baseEmCurso() = { SemTempo, m_antes.abertas + 1 };
}

MesmaBase::~MesmaBase()
{
    baseEmCurso() = m_antes;
}

Tentativa::Tentativa(double melhorAqui, std::vector<sqlite3 *> conexoes)
    : m_limite(std::min({ melhorAqui, baseEmCurso().melhor, TetoDaTentativa }))
    , m_conexoes(std::move(conexoes))
{
    // Two milliseconds of grace: a limit of 0.150 s gives a deadline 0.152 s from now.
    m_prazo = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(m_limite + 0.002));
    // A handler, not sqlite3_interrupt: an interrupt that finds a connection idle stays on it and
    // stops the next try's statements before they begin.
    for (sqlite3 *db : m_conexoes)
        sqlite3_progress_handler(db, 1000, &Tentativa::passou, this);
}

Tentativa::~Tentativa()
{
    // The handlers hold a pointer to this object, so they must go before it does.
    for (sqlite3 *db : m_conexoes)
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
}

double Tentativa::fim(double s) const
{
    if (parada())
        return SemTempo;
    if (baseEmCurso().abertas > 0)
        baseEmCurso().melhor = std::min(baseEmCurso().melhor, s);
    return s;
}

int Tentativa::passou(void *p)
{
    auto *t = static_cast<Tentativa *>(p);
    if (std::chrono::steady_clock::now() <= t->m_prazo)
        return 0;
    t->m_parada = true;
    // A nonzero return makes SQLite abort the running statement with SQLITE_INTERRUPT.
    return 1;
}

void Forma::tentativa(const Tentativa &t, double s)
{
    if (t.parada()) {
        paradaEm = std::max(paradaEm, t.limite());
        desistiu = desistiu || t.semFim();
    } else {
        segundos = std::min(segundos, s);
    }
}

void informar(const QByteArray &nome, const Forma &f)
{
    if (terminou(f.segundos))
        informar(nome, f.segundos);
    else
        informar(nome + "_parada", f.paradaEm);
}

} // namespace medida
