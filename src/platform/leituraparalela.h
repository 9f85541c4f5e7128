#pragma once
// A long scan of a table read in slices of rowids at once, each in another thread on a read-only
// connection of its own (decrypting the pages is most of a long read, and it takes one processor);
// the lowest slice on the calling thread's connection, unless it has other work while it waits.
// The slices are appended in rowid order, a part at a time while the rest is read, so the rows come
// in the order one read gives them. Wherever a connection can't be had or a slice fails in another
// thread, this thread reads that slice itself.
#include "platform/db.h"
#include "platform/linhas.h"

#include <QString>
#include <QThread>
#include <QVariantList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plataforma::qdb {

// Below this many rows one read is about as fast.
inline constexpr size_t LinhasParaDividir = 20'000;
// The rows of a slice handed over at a time, at the least.
inline constexpr size_t LinhasPorParte = 8192;

// The slices a long read is cut into on this machine: one a processor, two at the least (with one
// processor no other connection opens, and this thread reads them all), LeitoresNoMaximo at most.
inline int fatiasDeLeitura()
{
    return std::clamp(QThread::idealThreadCount(), 2, LeitoresNoMaximo);
}

// Reads the rows of one statement into rows and totals (adding to what they hold), calling
// `bloco(n)` with the rows it has read so far after each block.
template <class Totais>
using LerLinhas = std::function<void(Consulta &, LinhasTipadas &, Totais &, const std::function<void(int)> &bloco)>;

// `sql` reads `tabela` without ORDER BY, GROUP BY or LIMIT; with `emOrdemDaTabela` false (an index
// gives the rows in its own order) it is read whole. `l` is set to its column kinds (and its room
// reserved), `t` is where the totals are added. `aCadaBloco(n)` tells the rows read by all the
// slices so far. Totais adds with +=.
// With `enquantoEspera`, every slice is read in another thread and this one calls it every few
// milliseconds until they are in: a window not yet on screen is painted meanwhile.
template <class Totais>
void lerEmFatias(Banco &banco, const QString &tabela, const QString &sql, const QVariantList &parametros,
    LinhasTipadas &l, Totais &t, const LerLinhas<Totais> &ler, const std::function<void(int)> &aCadaBloco,
    bool emOrdemDaTabela = true, const std::function<void()> &enquantoEspera = {}, int fatias = fatiasDeLeitura())
{
    const size_t teto = emOrdemDaTabela ? banco.linhasNoMaximo(tabela) : 0;
    if (teto < LinhasParaDividir || fatias < 2) {
        Consulta c = banco.consulta(sql, parametros);
        ler(c, l, t, [&aCadaBloco](int n) {
            if (aCadaBloco)
                aCadaBloco(n);
        });
        return;
    }
    // Slice k holds the rowids in (limites[k], limites[k + 1]]: the first has no lower bound and
    // the last no upper one, so every row falls in one slice whatever the bounds.
    const qint64 menor = banco.escalar(QStringLiteral("SELECT min(rowid) FROM ") + tabela).toLongLong();
    const quint64 vao = qint64(teto) > menor ? quint64(qint64(teto)) - quint64(menor) : 0;
    std::vector<qint64> limites(size_t(fatias) + 1);
    for (int k = 1; k < fatias; ++k)
        limites[size_t(k)] = qint64(quint64(menor) + vao / quint64(fatias) * quint64(k));
    const QString juncao
        = sql.contains(QStringLiteral(" WHERE ")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    const auto consultaDaFatia = [&](Banco &b, int k) {
        QVariantList ps = parametros;
        QStringList condicoes;
        if (k > 0) {
            condicoes << QStringLiteral("rowid > ?");
            ps << limites[size_t(k)];
        }
        if (k < fatias - 1) {
            condicoes << QStringLiteral("rowid <= ?");
            ps << limites[size_t(k) + 1];
        }
        return b.consulta(sql + juncao + condicoes.join(QStringLiteral(" AND ")), ps);
    };

    struct Parada
    {
    };
    // A slice read in another thread on a connection of its own, handed over a part at a time.
    struct Fatia
    {
        explicit Fatia(int n)
            : k(n)
        {
        }
        const int k;
        LinhasTipadas linhas;
        Totais totais {};
        std::deque<ParteDeLinhas> partes;
        std::vector<ParteDeLinhas> usadas; // appended, their memory to be written again
        std::atomic<int> lidas { 0 };
        bool acabou = false;
        bool inteira = false;
    };
    std::deque<Fatia> todas; // never moved: the threads hold them
    for (int k = 0; k < fatias; ++k)
        todas.emplace_back(k);
    std::vector<TipoColuna> tipos;
    for (int c = 0; c < l.colunas(); ++c)
        tipos.push_back(l.tipo(c));
    std::atomic<bool> parar { false };
    std::mutex trava;
    std::condition_variable chegou;
    const auto lerNoutra = [&](Fatia &f) {
        bool inteira = false;
        try {
            if (std::shared_ptr<Banco> leitor = banco.leitorParalelo()) {
                f.linhas.redefinir(tipos);
                std::vector<quint32> enviados;
                size_t porParte = LinhasPorParte;
                f.linhas.reservar(porParte);
                const auto entregar = [&] {
                    porParte = std::max<size_t>(porParte, size_t(f.linhas.linhas()));
                    ParteDeLinhas usada;
                    {
                        const std::lock_guard g(trava);
                        if (!f.usadas.empty()) {
                            usada = std::move(f.usadas.back());
                            f.usadas.pop_back();
                        }
                    }
                    ParteDeLinhas p = f.linhas.tirarParte(enviados, std::move(usada));
                    f.linhas.reservar(porParte);
                    const std::lock_guard g(trava);
                    f.partes.push_back(std::move(p));
                    chegou.notify_all();
                };
                {
                    Consulta c = consultaDaFatia(*leitor, f.k);
                    ler(c, f.linhas, f.totais, [&](int n) {
                        f.lidas = n;
                        if (parar)
                            throw Parada {};
                        entregar();
                    });
                }
                entregar();
                inteira = true;
                banco.devolverLeitor(std::move(leitor));
            }
        } catch (...) {
            // This thread reads the slice again, and reports what fails then.
        }
        const std::lock_guard g(trava);
        f.inteira = inteira;
        f.acabou = true;
        chegou.notify_all();
    };
    std::atomic<int> lidasAqui { 0 };
    const auto lidasEmTodas = [&] {
        int n = lidasAqui;
        for (const Fatia &f : todas)
            n += f.lidas;
        return n;
    };
    // Appends the parts of a slice as they come; a slice that failed midway leaves no row here.
    const auto juntar = [&](Fatia &f) {
        const int antes = l.linhas();
        std::vector<std::vector<quint32>> mapas;
        const auto pronta = [&] { return !f.partes.empty() || f.acabou; };
        for (bool fim = false; !fim;) {
            std::deque<ParteDeLinhas> prontas;
            {
                std::unique_lock g(trava);
                while (!pronta()) {
                    g.unlock();
                    if (enquantoEspera)
                        enquantoEspera();
                    // Time to spare: the room of the rows to come is written now rather than then.
                    const bool tocou = l.tocarReservado(size_t(lidasEmTodas()), LinhasPorParte);
                    g.lock();
                    if (tocou)
                        continue;
                    if (enquantoEspera)
                        chegou.wait_for(g, std::chrono::milliseconds(2), pronta);
                    else
                        chegou.wait(g, pronta);
                }
                prontas.swap(f.partes);
                // Every part comes before the end is told.
                fim = f.acabou;
            }
            for (const ParteDeLinhas &p : prontas)
                l.acrescentar(p, mapas);
            {
                const std::lock_guard g(trava);
                for (ParteDeLinhas &p : prontas)
                    f.usadas.push_back(std::move(p));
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
        Consulta c = consultaDaFatia(banco, k);
        ler(c, l, t, [&](int n) {
            lidasAqui = jaLidas + n;
            if (aCadaBloco)
                aCadaBloco(lidasEmTodas());
        });
        lidasAqui = jaLidas + (l.linhas() - antes);
    };
    {
        // The lowest slice is read here when this thread has nothing else to do.
        const int primeiraNoutra = enquantoEspera ? 0 : 1;
        std::vector<std::jthread> outras;
        for (int k = primeiraNoutra; k < fatias; ++k)
            outras.emplace_back([&lerNoutra, &f = todas[size_t(k)]] { lerNoutra(f); });
        try {
            for (int k = 0; k < fatias; ++k)
                if (k < primeiraNoutra || !juntar(todas[size_t(k)]))
                    lerAqui(k);
        } catch (...) {
            // The other slices are not wanted any more; the threads are joined before this unwinds.
            parar = true;
            throw;
        }
    }
}

} // namespace plataforma::qdb
