#pragma once
// A long scan of a table read in two halves at once: the lower rowids on the connection in use,
// the upper ones on a second connection in another thread (decrypting the pages is most of a long
// read, and it takes one processor). The upper half is appended after the lower, a part at a time
// while the rest of it is read, so the rows come in the order one read gives them. Wherever the
// second connection can't be had or fails, this thread reads that half itself.
#include "platform/db.h"
#include "platform/linhas.h"

#include <QString>
#include <QVariantList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace plataforma::qdb {

// Below this many rows one read is about as fast.
inline constexpr size_t LinhasParaDividir = 20'000;
// The rows of a half handed over at a time, at the least.
inline constexpr size_t LinhasPorParte = 8192;

// Reads the rows of one statement into rows and totals (adding to what they hold), calling
// `bloco(n)` with the rows it has read so far after each block.
template <class Totais>
using LerLinhas = std::function<void(Consulta &, LinhasTipadas &, Totais &, const std::function<void(int)> &bloco)>;

// `sql` reads `tabela` without ORDER BY, GROUP BY or LIMIT; with `emOrdemDaTabela` false (an index
// gives the rows in its own order) it is read whole. `l` is set to its column kinds (and its room
// reserved), `t` is where the totals are added. `aCadaBloco(n)` tells the rows read by both halves
// so far. Totais adds with +=.
// With `enquantoEspera`, both halves are read in other threads and this one calls it every few
// milliseconds until they are in: a window not yet on screen is painted meanwhile.
template <class Totais>
void lerEmMetades(Banco &banco, const QString &tabela, const QString &sql, const QVariantList &parametros,
    LinhasTipadas &l, Totais &t, const LerLinhas<Totais> &ler, const std::function<void(int)> &aCadaBloco,
    bool emOrdemDaTabela = true, const std::function<void()> &enquantoEspera = {})
{
    const QString juncao
        = sql.contains(QStringLiteral(" WHERE ")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    const auto metade = [&](Banco &b, const char *condicao, qint64 meio) {
        QVariantList ps = parametros;
        ps << meio;
        return b.consulta(sql + juncao + QLatin1String(condicao), ps);
    };
    const auto avisar = [&aCadaBloco](const std::atomic<int> &outras) {
        return [&aCadaBloco, &outras](int n) {
            if (aCadaBloco)
                aCadaBloco(n + outras);
        };
    };
    const size_t teto = emOrdemDaTabela ? banco.linhasNoMaximo(tabela) : 0;
    if (teto < LinhasParaDividir) {
        const std::atomic<int> nenhuma { 0 };
        Consulta c = banco.consulta(sql, parametros);
        ler(c, l, t, avisar(nenhuma));
        return;
    }
    const qint64 menor = banco.escalar(QStringLiteral("SELECT min(rowid) FROM ") + tabela).toLongLong();
    const qint64 meio = menor + (qint64(teto) - menor) / 2;

    struct Parada
    {
    };
    // A half read in another thread on a connection of its own, handed over a part at a time.
    struct Metade
    {
        explicit Metade(const char *c)
            : condicao(c)
        {
        }
        const char *condicao;
        LinhasTipadas linhas;
        Totais totais {};
        std::deque<ParteDeLinhas> partes;
        std::vector<ParteDeLinhas> usadas; // appended, their memory to be written again
        std::atomic<int> lidas { 0 };
        bool acabou = false;
        bool inteira = false;
    };
    Metade inferior("rowid <= ?"), superior("rowid > ?");
    std::vector<TipoColuna> tipos;
    for (int c = 0; c < l.colunas(); ++c)
        tipos.push_back(l.tipo(c));
    std::atomic<bool> parar { false };
    std::mutex trava;
    std::condition_variable chegou;
    const auto lerNoutra = [&](Metade &m) {
        bool inteira = false;
        try {
            if (std::shared_ptr<Banco> leitor = banco.leitorParalelo()) {
                m.linhas.redefinir(tipos);
                std::vector<quint32> enviados;
                size_t porParte = LinhasPorParte;
                m.linhas.reservar(porParte);
                const auto entregar = [&] {
                    porParte = std::max<size_t>(porParte, size_t(m.linhas.linhas()));
                    ParteDeLinhas usada;
                    {
                        const std::lock_guard g(trava);
                        if (!m.usadas.empty()) {
                            usada = std::move(m.usadas.back());
                            m.usadas.pop_back();
                        }
                    }
                    ParteDeLinhas p = m.linhas.tirarParte(enviados, std::move(usada));
                    m.linhas.reservar(porParte);
                    const std::lock_guard g(trava);
                    m.partes.push_back(std::move(p));
                    chegou.notify_all();
                };
                {
                    Consulta c = metade(*leitor, m.condicao, meio);
                    ler(c, m.linhas, m.totais, [&](int n) {
                        m.lidas = n;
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
            // This thread reads the half again, and reports what fails then.
        }
        const std::lock_guard g(trava);
        m.inteira = inteira;
        m.acabou = true;
        chegou.notify_all();
    };
    std::atomic<int> lidasAqui { 0 };
    const auto avisarTodas = [&] {
        if (aCadaBloco)
            aCadaBloco(lidasAqui + inferior.lidas + superior.lidas);
    };
    // Appends the parts of a half as they come; a half that failed midway leaves no row here.
    const auto juntar = [&](Metade &m) {
        const int antes = l.linhas();
        std::vector<std::vector<quint32>> mapas;
        const auto pronta = [&] { return !m.partes.empty() || m.acabou; };
        for (bool fim = false; !fim;) {
            std::deque<ParteDeLinhas> prontas;
            {
                std::unique_lock g(trava);
                while (!pronta()) {
                    g.unlock();
                    if (enquantoEspera)
                        enquantoEspera();
                    // Time to spare: the room of the rows to come is written now rather than then.
                    const bool tocou
                        = l.tocarReservado(size_t(lidasAqui + inferior.lidas + superior.lidas), LinhasPorParte);
                    g.lock();
                    if (tocou)
                        continue;
                    if (enquantoEspera)
                        chegou.wait_for(g, std::chrono::milliseconds(2), pronta);
                    else
                        chegou.wait(g, pronta);
                }
                prontas.swap(m.partes);
                // Every part comes before the end is told.
                fim = m.acabou;
            }
            for (const ParteDeLinhas &p : prontas)
                l.acrescentar(p, mapas);
            {
                const std::lock_guard g(trava);
                for (ParteDeLinhas &p : prontas)
                    m.usadas.push_back(std::move(p));
            }
            avisarTodas();
        }
        if (m.inteira) {
            t += m.totais;
            return true;
        }
        l.cortar(antes);
        m.lidas = 0;
        return false;
    };
    bool leuSuperior = false;
    {
        std::jthread outraSuperior([&] { lerNoutra(superior); });
        std::jthread outraInferior;
        if (enquantoEspera)
            outraInferior = std::jthread([&] { lerNoutra(inferior); });
        try {
            if (!enquantoEspera || !juntar(inferior)) {
                Consulta c = metade(banco, inferior.condicao, meio);
                ler(c, l, t, [&](int n) {
                    lidasAqui = n;
                    avisarTodas();
                });
                lidasAqui = l.linhas();
            }
            leuSuperior = juntar(superior);
        } catch (...) {
            // The other halves are not wanted any more; the threads are joined before this unwinds.
            parar = true;
            throw;
        }
    }
    if (leuSuperior)
        return;
    // A half that failed in the other thread is read here.
    const int jaLidas = l.linhas();
    Consulta c = metade(banco, superior.condicao, meio);
    ler(c, l, t, [&](int n) {
        if (aCadaBloco)
            aCadaBloco(jaLidas + n);
    });
}

} // namespace plataforma::qdb
