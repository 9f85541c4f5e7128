#pragma once
// A long scan of a table read in pieces of rowids at once by several readers, each a task on the
// pool (aparte.h) on a read-only connection of its own (decrypting the pages is most of a long
// read, and it takes one processor), each taking the next piece as it ends one; the first piece, and any piece
// no reader has taken yet when its turn comes, on the calling thread's connection, unless it has
// other work while it waits. The pieces are appended in rowid order, a part at a time while the
// rest is read, so the rows come in the order one read gives them; the readers keep at most a few
// pieces ahead of them. Wherever a connection can't be had or a piece fails in a reader's task, this
// thread reads that piece itself.
#include "platform/aparte.h"
#include "platform/db.h"
#include "platform/linhas.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

namespace plataforma::qdb {

// Below this many rows one read is about as fast.
inline constexpr size_t LinhasParaDividir = 20'000;
// The rows a reader hands over at a time, at the least.
inline constexpr size_t LinhasPorParte = 8192;
// The rowids of a piece a reader reads at a time.
inline constexpr quint64 LinhasPorPedaco = 32'768;
// How many rounds of pieces (one a reader) the readers may be ahead of the rows being appended:
// one kept them waiting whenever this thread painted.
inline constexpr int PedacosAdiante = 2;

// What each reader of lerEmFatias runs on its task's thread just before it reads a piece, given the
// piece's number (0 the first): tests hold a read there. Set while no read runs.
inline std::function<void(int)> &antesDoPedaco()
{
    static std::function<void(int)> f;
    return f;
}
inline void definirAntesDoPedaco(std::function<void(int)> gancho)
{
    antesDoPedaco() = std::move(gancho);
}
// What a reader of lerEmFatias runs in its own thread as it takes a piece, before it waits to be
// near enough the rows being appended: tests tell there which reader took which piece. Set while no
// read runs.
inline std::function<void(int)> &aoTomarPedaco()
{
    static std::function<void(int)> f;
    return f;
}
inline void definirAoTomarPedaco(std::function<void(int)> gancho)
{
    aoTomarPedaco() = std::move(gancho);
}

// A slice (fatia) of a long read is one reader's share of the table's rowids, read beside the
// others on a connection of its own: one run of rowids (lerOrdenado, the grid), or in lerEmFatias
// the pieces (pedaços) its reader takes one after another.
// The slices a long read is cut into on this machine: one a processor, two at the least (with one
// processor no other connection opens, and this thread reads them all), LeitoresNoMaximo at most.
inline int fatiasDeLeitura()
{
    return std::clamp(processadores(), 2, LeitoresNoMaximo);
}

// The span of a table's rowids: its smallest and how far past it the largest lies.
struct VaoRowid
{
    qint64 menor = 0;
    quint64 vao = 0;
};

inline VaoRowid vaoRowid(Banco &banco, const QString &tabela)
{
    const qint64 menor = banco.escalar(QStringLiteral("SELECT min(rowid) FROM ") + tabela).toLongLong();
    const qint64 maior = qint64(banco.linhasNoMaximo(tabela));
    return { menor, maior > menor ? quint64(maior) - quint64(menor) : 0 };
}

// The bounds of `partes` equal runs of the span: run k holds the rowids in (limites[k],
// limites[k + 1]]. The first and the last bounds are the ends of qint64, so every row falls in one
// run whatever the span.
inline std::vector<qint64> limitesDeRowid(const VaoRowid &v, int partes)
{
    std::vector<qint64> limites(size_t(std::max(partes, 1)) + 1);
    limites.front() = std::numeric_limits<qint64>::min();
    limites.back() = std::numeric_limits<qint64>::max();
    for (int k = 1; k < partes; ++k)
        limites[size_t(k)] = qint64(quint64(v.menor) + v.vao / quint64(partes) * quint64(k));
    return limites;
}

// Run k of `limites` (as limitesDeRowid gives them) as a condition on the rowid and the values to
// bind to it, in their order: "rowid > ?" but for the first run, "rowid <= ?" but for the last,
// joined by AND; empty for the only run.
struct FaixaDeRowid
{
    QString condicao;
    QVariantList parametros;
};

inline FaixaDeRowid faixaDeRowid(const std::vector<qint64> &limites, size_t k)
{
    FaixaDeRowid f;
    QStringList condicoes;
    if (k > 0) {
        condicoes << QStringLiteral("rowid > ?");
        f.parametros << limites[k];
    }
    if (k + 2 < limites.size()) {
        condicoes << QStringLiteral("rowid <= ?");
        f.parametros << limites[k + 1];
    }
    f.condicao = condicoes.join(QStringLiteral(" AND "));
    return f;
}

// The tasks of a read on the pool, each counted from before it starts until it ends, while the
// thread that started them waits for them all. That thread alone starts, waits for and drops them;
// the count is under `m_trava`, where each task takes itself off as it ends, so what a task wrote
// before its end is seen by the thread that has seen the count at zero. Dropped, it waits for every
// task (what they use is declared before it, so still there).
class TarefasDeLeitura
{
public:
    // `f()` on the pool; false (nothing started) when no thread can be had.
    bool iniciar(std::function<void()> f)
    {
        // Room made first: once the task has started, keeping its handle cannot fail.
        if (m_tarefas.size() == m_tarefas.capacity())
            m_tarefas.reserve(std::max<size_t>(4, 2 * m_tarefas.size()));
        {
            const std::lock_guard g(m_trava);
            ++m_emCurso;
        }
        try {
            m_tarefas.push_back(iniciarTarefa([this, f = std::move(f)](std::stop_token) {
                struct Fim
                {
                    TarefasDeLeitura &t;
                    ~Fim() { t.acabou(); }
                } fim { *this };
                f();
            }));
            return true;
        } catch (const FioRecusado &) {
            acabou();
            return false;
        } catch (...) {
            // Not started (out of memory): counted no more.
            acabou();
            throw;
        }
    }
    // Until none is at work; with `aCada`, run at once and again every `intervalo` meanwhile (a
    // wait on the count, woken as the last ends).
    void esperar(
        const std::function<void()> &aCada = {}, std::chrono::milliseconds intervalo = std::chrono::milliseconds(5))
    {
        std::unique_lock g(m_trava);
        const auto nenhum = [&] { return m_emCurso == 0; };
        if (!aCada)
            m_acabou.wait(g, nenhum);
        else
            do {
                g.unlock();
                aCada();
                g.lock();
            } while (!m_acabou.wait_for(g, intervalo, nenhum));
    }

private:
    void acabou()
    {
        const std::lock_guard g(m_trava);
        --m_emCurso;
        m_acabou.notify_all();
    }

    std::mutex m_trava;
    std::condition_variable m_acabou;
    int m_emCurso = 0;
    // Dropped first, so the count and its lock outlive every task.
    std::vector<Tarefa<>> m_tarefas;
};

// Runs `ler(b, k)` for every part k of `partes`: part 0 here on `banco`, the others at once in
// tasks of their own on the pool, on read-only connections (a reader's own too), each called off with
// `banco` (pararQuando). With `fios`, no more tasks than that (this one counted) read the parts,
// each taking the next part left as it ends one: parts of uneven length then keep every thread at
// work. A part whose connection can't be had, or that fails there, runs here afterwards on
// `banco`, so what fails then fails on this thread. `ler` starts its part afresh each time it is
// called (a failed try may have left half of it). With a transaction open on `banco`, whose
// changes the other connections don't see, every part runs here.
// With `enquantoEspera`, part 0 goes to a task too and this thread calls it (once at least)
// every few milliseconds until the parts are in: a window not yet on screen is painted meanwhile.
inline void lerEmPartes(Banco &banco, int partes, const std::function<void(Banco &, int)> &ler,
    const std::function<void()> &enquantoEspera = {}, int fios = 0)
{
    if (banco.emTransacao()) {
        for (int k = 0; k < partes; ++k)
            ler(banco, k);
        return;
    }
    const int n = std::max(partes, 0);
    const int leitores = fios > 0 ? std::min(fios, n) : n;
    std::vector<char> feitas(size_t(n), 0);
    // The next part no thread has taken; part 0 is this thread's unless it only waits.
    std::atomic<int> proxima { enquantoEspera ? 0 : 1 };
    {
        // feitas[k] is written by the one that reads part k, and read here once the tasks are done.
        TarefasDeLeitura outras;
        for (int t = enquantoEspera ? 0 : 1; t < leitores; ++t) {
            const bool iniciada = outras.iniciar([&] {
                try {
                    std::shared_ptr<Banco> leitor = banco.leitorParalelo(true);
                    if (leitor) {
                        // Called off with the read it is part of.
                        leitor->pararQuando(banco.paradaObservada());
                        bool falhou = false;
                        for (int k; !falhou && (k = proxima.fetch_add(1)) < n;) {
                            try {
                                ler(*leitor, k);
                                feitas[size_t(k)] = 1;
                            } catch (...) {
                                // This part and those left go to the others, or here.
                                falhou = true;
                            }
                        }
                        leitor->pararQuando(nullptr);
                        if (!falhou)
                            banco.devolverLeitor(std::move(leitor));
                    }
                } catch (...) {
                    // Read again here.
                }
            });
            if (!iniciada)
                break; // the parts left are read here
        }
        if (enquantoEspera) {
            outras.esperar(enquantoEspera);
        } else if (n > 0) {
            ler(banco, 0);
            feitas[0] = 1;
            for (int k; (k = proxima.fetch_add(1)) < n;) {
                ler(banco, k);
                feitas[size_t(k)] = 1;
            }
            outras.esperar();
        }
    }
    for (int k = 0; k < n; ++k)
        if (!feitas[size_t(k)])
            ler(banco, k);
}

// Reads the rows of one statement into rows and totals (adding to what they hold), calling
// `bloco(n)` with the rows it has read so far after each block.
template <class Totais>
using LerLinhas = std::function<void(Consulta &, LinhasTipadas &, Totais &, const std::function<void(int)> &bloco)>;

// `sql` reads `tabela` without ORDER BY, GROUP BY or LIMIT; with `emOrdemDaTabela` false (an index
// gives the rows in its own order) it is read whole. `l` is set to its column kinds (and its room
// reserved), `t` is where the totals are added. `aCadaBloco(n)` tells the rows read by all the
// slices so far. Totais adds with +=. A long table's pieces go to `fatias` readers, a slice each.
// With `enquantoEspera`, every slice is read by a task and this thread calls it (once at
// least) every few milliseconds until they are in: a window not yet on screen is painted meanwhile.
template <class Totais>
void lerEmFatias(Banco &banco, const QString &tabela, const QString &sql, const QVariantList &parametros,
    LinhasTipadas &l, Totais &t, const LerLinhas<Totais> &ler, const std::function<void(int)> &aCadaBloco,
    bool emOrdemDaTabela = true, const std::function<void()> &enquantoEspera = {}, int fatias = fatiasDeLeitura())
{
    const size_t teto = emOrdemDaTabela ? banco.linhasNoMaximo(tabela) : 0;
    if (teto < LinhasParaDividir || fatias < 2 || banco.emTransacao()) {
        Consulta c = banco.consulta(sql, parametros);
        ler(c, l, t, [&aCadaBloco](int n) {
            if (aCadaBloco)
                aCadaBloco(n);
        });
        return;
    }
    // A long table is cut into pieces of about LinhasPorPedaco rowids, each taken in order by the
    // next reader free (one slowed by the others' work on its processor takes fewer, so all end
    // together), and never more than PedacosAdiante rounds ahead of the one being appended, so that
    // the rows read ahead stay a few pieces, not whole slices. Piece k holds the rowids in
    // (limites[k], limites[k + 1]]: the first has no lower bound and the last no upper one, so every
    // row falls in one piece whatever the bounds.
    const VaoRowid vao = vaoRowid(banco, tabela);
    const quint64 porLeitor
        = (vao.vao + 1 + quint64(fatias) * LinhasPorPedaco - 1) / (quint64(fatias) * LinhasPorPedaco);
    const int pedacos = fatias * int(std::max<quint64>(porLeitor, 1));
    const std::vector<qint64> limites = limitesDeRowid(vao, pedacos);
    const QString juncao
        = sql.contains(QStringLiteral(" WHERE ")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    const auto consultaDoPedaco = [&](Banco &b, int k) {
        const FaixaDeRowid faixa = faixaDeRowid(limites, size_t(k));
        return b.consulta(sql + juncao + faixa.condicao, parametros + faixa.parametros);
    };

    struct Parada
    {
    };
    // A piece read by a reader's task on a connection of its own, handed over a part at a time.
    // `partes`, `acabou`, `inteira` and `leitor` are under `trava` (the reader that took the piece
    // writes them, this thread takes them); `totais` is the reader's until `acabou`, then this
    // thread's.
    struct Pedaco
    {
        Totais totais {};
        std::deque<ParteDeLinhas> partes;
        std::atomic<int> lidas { 0 };
        std::atomic<bool> tomada { false }; // by a reader, or by this thread to read it here
        int leitor = 0; // whose text ids its parts carry
        bool acabou = false;
        bool inteira = false;
    };
    // What a reader keeps from one piece to its next: its rows' tables go on across them, and the
    // parts appended come back to it to be written again (fresh memory costs more to touch than
    // the rows cost to write). `usadas` is under `trava`; `mapas` is this thread's alone.
    struct Leitor
    {
        std::vector<ParteDeLinhas> usadas;
        std::vector<std::vector<quint32>> mapas; // this thread's: the reader's text ids here
    };
    std::deque<Pedaco> todas(static_cast<size_t>(pedacos)); // never moved: the tasks hold them
    std::deque<Leitor> leitores(static_cast<size_t>(fatias));
    std::vector<TipoColuna> tipos;
    for (int c = 0; c < l.colunas(); ++c)
        tipos.push_back(l.tipo(c));
    const std::function<void(int)> gancho = antesDoPedaco();
    const std::function<void(int)> tomou = aoTomarPedaco();
    std::atomic<bool> parar { false };
    std::atomic<int> juntando { 0 }; // the piece being appended here
    std::atomic<int> proxima { 0 }; // the first piece no reader has asked for
    int vivos = 0; // readers that may still take a piece
    std::mutex trava;
    std::condition_variable chegou, avancou;
    // Reader r takes the next piece not taken until none is left; a piece that fails is left to
    // this thread, and so are those the reader would have taken after it.
    const auto lerNoutra = [&](int r) {
        std::shared_ptr<Banco> leitor;
        try {
            leitor = banco.leitorParalelo();
        } catch (...) {
        }
        LinhasTipadas linhas(tipos);
        std::vector<quint32> enviados;
        size_t porParte = LinhasPorParte;
        for (int k; leitor && !parar && (k = proxima.fetch_add(1)) < pedacos;) {
            Pedaco &f = todas[size_t(k)];
            if (f.tomada.exchange(true))
                continue;
            f.leitor = r;
            if (tomou)
                tomou(k);
            bool inteira = false;
            {
                // Not too far ahead of the rows being appended: the rows read ahead weigh on the
                // memory while the list fills.
                std::unique_lock g(trava);
                avancou.wait(g, [&] { return parar || k < juntando + PedacosAdiante * fatias; });
            }
            if (!parar) {
                try {
                    linhas.reservar(porParte);
                    const auto entregar = [&] {
                        porParte = std::max<size_t>(porParte, size_t(linhas.linhas()));
                        ParteDeLinhas usada;
                        {
                            const std::lock_guard g(trava);
                            if (!leitores[size_t(r)].usadas.empty()) {
                                usada = std::move(leitores[size_t(r)].usadas.back());
                                leitores[size_t(r)].usadas.pop_back();
                            }
                        }
                        ParteDeLinhas p = linhas.tirarParte(enviados, std::move(usada));
                        linhas.reservar(porParte);
                        const std::lock_guard g(trava);
                        f.partes.push_back(std::move(p));
                        chegou.notify_all();
                    };
                    bool parada = false;
                    try {
                        if (gancho)
                            gancho(k);
                        Consulta c = consultaDoPedaco(*leitor, k);
                        ler(c, linhas, f.totais, [&](int n) {
                            f.lidas = n;
                            if (parar)
                                throw Parada {};
                            entregar();
                        });
                    } catch (const Parada &) {
                        // Stopped midway: its statement is finalized, so the connection serves again.
                        parada = true;
                    }
                    if (!parada) {
                        entregar();
                        inteira = true;
                    }
                } catch (...) {
                    // This thread reads the piece again, and reports what fails then; this
                    // reader takes no other, its connection no longer trusted.
                    leitor.reset();
                }
                // Rows of a piece that failed, not handed over (a row maybe half written), are not
                // wanted; the texts stay.
                linhas.cortar(0);
            }
            const std::lock_guard g(trava);
            f.inteira = inteira;
            f.acabou = true;
            chegou.notify_all();
        }
        {
            // The pieces no reader takes now are read here.
            const std::lock_guard g(trava);
            --vivos;
            chegou.notify_all();
        }
        if (leitor)
            banco.devolverLeitor(std::move(leitor));
    };
    std::atomic<int> lidasAqui { 0 };
    const auto lidasEmTodas = [&] {
        int n = lidasAqui;
        for (const Pedaco &f : todas)
            n += f.lidas;
        return n;
    };
    // The room of the rows read so far, and of a round of pieces more, made ready in another thread
    // ahead of their append here.
    const auto prepararSala = [&] { l.tocarReservado(size_t(lidasEmTodas()) + size_t(fatias) * LinhasPorPedaco); };
    // Appends the parts of a piece as they come; a piece that failed midway leaves no row here, nor
    // does one that no reader took (this thread is to read it).
    const auto juntar = [&](int k) {
        Pedaco &f = todas[size_t(k)];
        // With nothing else to do, this thread reads the first piece, and any not yet taken, itself.
        if (!enquantoEspera && !f.tomada.exchange(true))
            return false;
        const int antes = l.linhas();
        const auto pronta = [&] { return !f.partes.empty() || f.acabou || (vivos == 0 && !f.tomada); };
        for (bool fim = false; !fim;) {
            std::deque<ParteDeLinhas> prontas;
            {
                std::unique_lock g(trava);
                while (!pronta()) {
                    g.unlock();
                    if (enquantoEspera)
                        enquantoEspera();
                    // Time to spare: the room of the rows read meanwhile is asked for now.
                    prepararSala();
                    g.lock();
                    if (enquantoEspera)
                        chegou.wait_for(g, std::chrono::milliseconds(2), pronta);
                    else
                        chegou.wait(g, pronta);
                }
                if (f.partes.empty() && !f.acabou) {
                    // No reader left to take it.
                    f.tomada = true;
                    return false;
                }
                prontas.swap(f.partes);
                // Every part comes before the end is told.
                fim = f.acabou;
            }
            Leitor &dono = leitores[size_t(f.leitor)];
            prepararSala();
            for (const ParteDeLinhas &p : prontas)
                l.acrescentar(p, dono.mapas);
            {
                const std::lock_guard g(trava);
                for (ParteDeLinhas &p : prontas)
                    if (dono.usadas.size() < 4)
                        dono.usadas.push_back(std::move(p));
            }
            if (aCadaBloco)
                aCadaBloco(lidasEmTodas());
        }
        if (f.inteira) {
            t += f.totais;
            return true;
        }
        l.cortar(antes);
        f.lidas = 0;
        return false;
    };
    const auto lerAqui = [&](int k) {
        const int antes = l.linhas(), jaLidas = lidasAqui;
        Consulta c = consultaDoPedaco(banco, k);
        ler(c, l, t, [&](int n) {
            lidasAqui = jaLidas + n;
            if (aCadaBloco)
                aCadaBloco(lidasEmTodas());
        });
        lidasAqui = jaLidas + (l.linhas() - antes);
    };
    {
        // The first piece is read here when this thread has nothing else to do: one reader fewer.
        const int primeiraNoutra = enquantoEspera ? 0 : 1;
        vivos = fatias - primeiraNoutra;
        // The readers start past it.
        proxima = primeiraNoutra;
        TarefasDeLeitura outras;
        for (int r = primeiraNoutra; r < fatias; ++r)
            if (!outras.iniciar([&lerNoutra, r] { lerNoutra(r); })) {
                // No thread to be had: one reader fewer, its pieces read here.
                const std::lock_guard g(trava);
                --vivos;
            }
        try {
            // Once at least, even where every piece ends up read here (no reader to be had).
            if (enquantoEspera)
                enquantoEspera();
            for (int k = 0; k < pedacos; ++k) {
                {
                    const std::lock_guard g(trava);
                    juntando = k;
                }
                avancou.notify_all();
                if (!juntar(k))
                    lerAqui(k);
            }
        } catch (...) {
            // The other pieces are not wanted any more; the tasks end before this unwinds.
            {
                const std::lock_guard g(trava);
                parar = true;
            }
            avancou.notify_all();
            throw;
        }
    }
}

} // namespace plataforma::qdb
