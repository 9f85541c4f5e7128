#pragma once
// A long scan of a table read in two halves at once: the lower rowids on the connection in use,
// the upper ones on a second connection in another thread (decrypting the pages is most of a long
// read, and it takes one processor). The upper half is appended after the lower, so the rows come
// in the order one read gives them. Wherever the second connection can't be had or fails, this
// thread reads the upper half itself.
#include "platform/db.h"
#include "platform/linhas.h"

#include <QString>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <thread>

namespace plataforma::qdb {

// Below this many rows one read is about as fast.
inline constexpr size_t LinhasParaDividir = 20'000;

// Reads the rows of one statement into rows and totals (adding to what they hold), calling
// `bloco(n)` with the rows it has read so far after each block.
template <class Totais>
using LerLinhas = std::function<void(Consulta &, LinhasTipadas &, Totais &, const std::function<void(int)> &bloco)>;

// `sql` reads `tabela` without ORDER BY, GROUP BY or LIMIT; with `emOrdemDaTabela` false (an index
// gives the rows in its own order) it is read whole. `l` is set to its column kinds (and its room
// reserved), `t` is where the totals are added. `aCadaBloco(n)` tells the rows read by both halves
// so far. Totais adds with +=.
template <class Totais>
void lerEmMetades(Banco &banco, const QString &tabela, const QString &sql, const QVariantList &parametros,
    LinhasTipadas &l, Totais &t, const LerLinhas<Totais> &ler, const std::function<void(int)> &aCadaBloco,
    bool emOrdemDaTabela = true)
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
    std::atomic<int> lidasSuperior { 0 };
    const size_t teto = emOrdemDaTabela ? banco.linhasNoMaximo(tabela) : 0;
    if (teto < LinhasParaDividir) {
        Consulta c = banco.consulta(sql, parametros);
        ler(c, l, t, avisar(lidasSuperior));
        return;
    }
    const qint64 menor = banco.escalar(QStringLiteral("SELECT min(rowid) FROM ") + tabela).toLongLong();
    const qint64 meio = menor + (qint64(teto) - menor) / 2;

    struct Parada
    {
    };
    LinhasTipadas superior;
    {
        std::vector<TipoColuna> tipos;
        for (int c = 0; c < l.colunas(); ++c)
            tipos.push_back(l.tipo(c));
        superior.redefinir(std::move(tipos));
    }
    Totais tSuperior {};
    std::atomic<bool> parar { false };
    bool leuSuperior = false;
    {
        std::jthread outra([&] {
            try {
                std::shared_ptr<Banco> leitor = banco.leitorParalelo();
                if (!leitor)
                    return;
                superior.reservar(size_t(qint64(teto) - meio));
                Consulta c = metade(*leitor, "rowid > ?", meio);
                ler(c, superior, tSuperior, [&](int n) {
                    lidasSuperior = n;
                    if (parar)
                        throw Parada {};
                });
                leuSuperior = true;
            } catch (...) {
                // This thread reads the half again, and reports what fails then.
            }
        });
        try {
            Consulta c = metade(banco, "rowid <= ?", meio);
            ler(c, l, t, avisar(lidasSuperior));
        } catch (...) {
            // The other half is not wanted any more; the thread is joined before this unwinds.
            parar = true;
            throw;
        }
    }
    if (leuSuperior) {
        l.acrescentar(superior);
        t += tSuperior;
        return;
    }
    std::atomic<int> lidasInferior { l.linhas() };
    Consulta c = metade(banco, "rowid > ?", meio);
    ler(c, l, t, avisar(lidasInferior));
}

} // namespace plataforma::qdb
