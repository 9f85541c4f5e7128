#pragma once
// Timing helpers shared by the benches: the best and the median of several runs, the baselines the
// windows are compared against (the fastest plain read of the same rows in the same order, over
// the window's threads; the plain GROUP BY of an aggregate), a fresh data file in a temporary folder,
// and what a window bench needs: the bench run again as a fresh process per measurement, the
// memory of that process, the moment a window's first real paint is done, its main and the lines
// it prints.
#include "gerador.h"

#include "app/frmprincipal.h"
#include "core/conexao.h"
#include "core/grade.h"
#include "core/indices.h"
#include "platform/forms.h"
#include "platform/leituraparalela.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace medida {

// The best of `vezes` runs, in milliseconds: these machines are shared and noisy.
inline double melhor(int vezes, const std::function<void()> &f)
{
    double m = 1e9;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        m = std::min(m, t.nsecsElapsed() / 1e6);
    }
    return m;
}

// The median of the figures (the mean of the two middle ones for an even count); 0 for none.
inline double mediana(std::vector<double> xs)
{
    if (xs.empty())
        return 0;
    const size_t meio = xs.size() / 2;
    std::nth_element(xs.begin(), xs.begin() + qsizetype(meio), xs.end());
    const double m = xs[meio];
    if (xs.size() % 2 == 1)
        return m;
    return (m + *std::max_element(xs.begin(), xs.begin() + qsizetype(meio))) / 2;
}

// "0.224 s (mediana 0.240 s)": a time in seconds beside its median.
inline QByteArray segundos(double melhor, double mediana)
{
    return QByteArray::number(melhor, 'f', 3) + " s (mediana " + QByteArray::number(mediana, 'f', 3) + " s)";
}

// Reads every column of the current row as the C API gives it (no QString, no QVariant) into a sum.
inline qint64 colunas(sqlite3_stmt *st, int n)
{
    qint64 soma = 0;
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            soma += sqlite3_column_int64(st, i);
            break;
        case SQLITE_FLOAT:
            soma += qint64(sqlite3_column_double(st, i));
            break;
        case SQLITE_NULL:
            break;
        default:
            soma += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
            break;
        }
    }
    return soma;
}

// Steps a prepared statement to its end reading every column (colunas), then finalizes it. The
// seconds on the clock `t` since it started.
inline double passarAteOFim(sqlite3_stmt *st, const QElapsedTimer &t, qint64 &linhas)
{
    const int n = sqlite3_column_count(st);
    qint64 soma = 0;
    linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++linhas;
        soma += colunas(st, n);
    }
    sqlite3_finalize(st);
    const double s = t.nsecsElapsed() / 1e9;
    // The sum is used so that the reads are not optimised away.
    return soma == 42 ? s + 1e-12 : s;
}

// Steps the statement to its end reading every column as the C API gives it: no QString, no
// QVariant. Seconds, or -1 when the statement does not prepare.
inline double passar(sqlite3 *db, const char *sql, qint64 &linhas)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    return passarAteOFim(st, t, linhas);
}

// ---- a limit on a baseline's tries ----
//
// A try of a baseline that has run longer than the best try so far can't be the fastest: its
// statements are stopped there, so that a losing plan (at 10,000,000 rows a NOT INDEXED GROUP BY
// that sorts every row, or a join that fetches each row through an index, takes minutes) costs no
// more than the winner. A try so stopped took longer than the best, and is never taken.

// The best try of the baseline being measured, shared by the ways tried within one MesmaBase.
struct BaseEmCurso
{
    double melhor = 1e9;
    int abertas = 0;
};
inline BaseEmCurso &baseEmCurso()
{
    static BaseEmCurso b;
    return b;
}

// While it lives, the ways tried are ways of one baseline: each try stops past the best of them all
// so far. Put the way likely fastest first.
class MesmaBase
{
public:
    MesmaBase()
        : m_antes(baseEmCurso())
    {
        baseEmCurso() = { 1e9, m_antes.abertas + 1 };
    }
    ~MesmaBase() { baseEmCurso() = m_antes; }
    MesmaBase(const MesmaBase &) = delete;
    MesmaBase &operator=(const MesmaBase &) = delete;

private:
    BaseEmCurso m_antes;
};

// One try of a way whose own best so far is `melhorAqui`: while it lives, the statements of
// `conexoes` (idle when it begins and ends) stop once the try has run past that best (or the best of
// the MesmaBase around it), those it begins after too; `fim(s)` tells how long the try took.
class Tentativa
{
public:
    Tentativa(double melhorAqui, std::vector<sqlite3 *> conexoes)
    {
        const double limite = std::min(melhorAqui, baseEmCurso().melhor);
        if (limite >= 1e8)
            return;
        m_prazo = std::chrono::steady_clock::now()
            + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(limite + 0.002));
        m_conexoes = std::move(conexoes);
        // A handler, not sqlite3_interrupt: an interrupt that finds a connection idle stays on it and
        // stops the next try's statements before they begin.
        for (sqlite3 *db : m_conexoes)
            sqlite3_progress_handler(db, 1000, &Tentativa::passou, this);
    }
    ~Tentativa()
    {
        for (sqlite3 *db : m_conexoes)
            sqlite3_progress_handler(db, 0, nullptr, nullptr);
    }
    Tentativa(const Tentativa &) = delete;
    Tentativa &operator=(const Tentativa &) = delete;
    double fim(double s) const
    {
        if (baseEmCurso().abertas > 0)
            baseEmCurso().melhor = std::min(baseEmCurso().melhor, s);
        return s;
    }

private:
    static int passou(void *t)
    {
        return std::chrono::steady_clock::now() > static_cast<const Tentativa *>(t)->m_prazo ? 1 : 0;
    }
    std::chrono::steady_clock::time_point m_prazo;
    std::vector<sqlite3 *> m_conexoes;
};

// A child's figures: it prints "=name value" lines, the parent reads them back.
inline void informar(const char *nome, double valor)
{
    std::printf("=%s %.6f\n", nome, valor);
    std::fflush(stdout);
}
inline void informar(const QByteArray &nome, double valor)
{
    informar(nome.constData(), valor);
}

// ---- the baseline: the fastest plain read of the same rows in the same order ----
//
// A window's baseline is the fastest plain read through the C API of the rows it shows, in the
// order it shows them, on as many threads as the window reads with: of the plan SQLite picks (an
// index walk where one applies) and a NOT INDEXED scan with the sort done in memory
// (std::stable_sort), whichever is faster on that data. Over several threads the scan is cut into
// slices of rowids, each read on a connection of its own, as the windows' long reads are. An
// aggregate's baseline is the plain GROUP BY on the plan SQLite picks with the covering index, or
// the same statement NOT INDEXED when that is faster.

// The rows a window reads: from `tabela`, where `onde` holds (empty: every row; its ?1, ?2 … are
// `parametros`, bound as text), ordered by the column `ordem` (empty: in rowid order; else by it
// and then rowid), with `limite` rows at most (0: all).
struct Leitura
{
    QByteArray tabela;
    QByteArray onde;
    std::vector<QByteArray> parametros;
    QByteArray ordem;
    bool numerica = false; // `ordem` compares as a number
    bool decrescente = false;
    int limite = 0;
};

// The threads a window's long read uses on this machine (qdb::lerEmFatias).
inline int fiosDaJanela()
{
    return plataforma::qdb::fatiasDeLeitura();
}

// Connections to the open data file for a read on `n` threads: this process's own and n - 1
// read-only ones, opened before any clock starts (a keyed open takes a tenth of a second).
class Conexoes
{
public:
    explicit Conexoes(int n)
    {
        for (int k = 1; k < n; ++k)
            m_outras.push_back(
                plataforma::qdb::Banco::abrirLeitura(nucleo::ConexaoBanco->caminho(), nucleo::ConexaoBanco->chave()));
    }
    int quantas() const { return int(m_outras.size()) + 1; }
    std::vector<sqlite3 *> todas() const
    {
        std::vector<sqlite3 *> r;
        for (int k = 0; k < quantas(); ++k)
            r.push_back((*this)[k]);
        return r;
    }
    sqlite3 *operator[](int k) const
    {
        return k == 0 ? nucleo::ConexaoBanco->handle() : m_outras[size_t(k - 1)]->handle();
    }

private:
    std::vector<std::shared_ptr<plataforma::qdb::Banco>> m_outras;
};

// A statement with the read's parameters bound, and the rowid bounds :de and :ate when it has them.
inline sqlite3_stmt *preparar(sqlite3 *db, const QByteArray &sql, const Leitura &l, qint64 de = 0, qint64 ate = 0)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    }
    for (size_t i = 0; i < l.parametros.size(); ++i)
        sqlite3_bind_text(st, int(i) + 1, l.parametros[i].constData(), int(l.parametros[i].size()), SQLITE_STATIC);
    if (const int i = sqlite3_bind_parameter_index(st, ":de"))
        sqlite3_bind_int64(st, i, de);
    if (const int i = sqlite3_bind_parameter_index(st, ":ate"))
        sqlite3_bind_int64(st, i, ate);
    return st;
}

// The read as SQLite plans it, on one thread: SELECT * with its WHERE, ORDER BY and LIMIT (with
// `naoIndexado`, NOT INDEXED: the table scanned, the order sorted by SQLite). Seconds.
inline double lerPlano(const Leitura &l, bool naoIndexado, qint64 &linhas)
{
    QByteArray sql = "SELECT * FROM " + l.tabela + (naoIndexado ? " NOT INDEXED" : "");
    if (!l.onde.isEmpty())
        sql += " WHERE " + l.onde;
    if (!l.ordem.isEmpty())
        sql += " ORDER BY " + l.ordem + (l.decrescente ? " DESC" : "") + ", rowid";
    if (l.limite > 0)
        sql += " LIMIT " + QByteArray::number(l.limite);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = preparar(nucleo::ConexaoBanco->handle(), sql, l);
    return passarAteOFim(st, t, linhas);
}

// One row kept in memory by a scan that sorts: its key and where its columns are in its slice.
struct Guardada
{
    double numero = 0;
    std::string texto;
    quint32 fatia = 0;
    quint32 inicio = 0;
};

// The memory a scan that sorts keeps its rows in: a slice's rows (their columns' bytes, and each
// row's key) and all of them put in order. Kept from one run to the next, so that only the first
// run touches fresh memory (on these machines a first touch costs more than the copy into it).
struct Espaco
{
    struct Fatia
    {
        qint64 linhas = 0, soma = 0;
        std::string bytes;
        std::vector<Guardada> guardadas;
    };
    std::vector<Fatia> fatias;
    std::vector<Guardada> todas;
};

// The read as a NOT INDEXED scan of the table on the connections' threads, each over a slice of
// rowids (the slices in rowid order); when the read has an order, every row is kept in memory
// (its columns' bytes and its key) and the rows are put in order by std::stable_sort after.
// Seconds, the connections opened before.
inline double lerVarredura(const Leitura &l, const Conexoes &c, qint64 &linhas, Espaco &e)
{
    const int fios = c.quantas();
    const bool ordenar = !l.ordem.isEmpty();
    // Each end on its own: together in one statement they cost a scan of the table, which would
    // count against the try's limit (Tentativa) though it is not timed.
    qint64 menor = 0, maior = 0;
    for (auto [ponta, valor] : { std::pair { "min", &menor }, std::pair { "max", &maior } }) {
        sqlite3_stmt *st = preparar(c[0], "SELECT " + QByteArray(ponta) + "(rowid) FROM " + l.tabela, l);
        if (sqlite3_step(st) == SQLITE_ROW)
            *valor = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    QByteArray sql = "SELECT *" + (ordenar ? ", " + l.ordem : QByteArray()) + " FROM " + l.tabela
        + " NOT INDEXED WHERE " + (l.onde.isEmpty() ? QByteArray() : "(" + l.onde + ") AND ")
        + "rowid >= :de AND rowid <= :ate";
    std::vector<Espaco::Fatia> &fatias = e.fatias;
    fatias.resize(size_t(fios));
    for (Espaco::Fatia &f : fatias) {
        f.linhas = f.soma = 0;
        f.bytes.clear();
        f.guardadas.clear();
    }
    QElapsedTimer t;
    t.start();
    const auto ler = [&](int k) {
        Espaco::Fatia &f = fatias[size_t(k)];
        const qint64 vao = (maior - menor) / fios + 1;
        const qint64 de = menor + vao * k, ate = k == fios - 1 ? maior : de + vao - 1;
        sqlite3_stmt *st = preparar(c[k], sql, l, de, ate);
        const int n = sqlite3_column_count(st) - (ordenar ? 1 : 0);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++f.linhas;
            if (!ordenar) {
                f.soma += colunas(st, n);
                continue;
            }
            Guardada g;
            g.fatia = quint32(k);
            g.inicio = quint32(f.bytes.size());
            // Each column as the C API gives it: a number's 8 bytes, a text's bytes after its size.
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: {
                    const qint64 x = sqlite3_column_int64(st, i);
                    f.bytes.append(reinterpret_cast<const char *>(&x), sizeof x);
                    break;
                }
                case SQLITE_FLOAT: {
                    const double x = sqlite3_column_double(st, i);
                    f.bytes.append(reinterpret_cast<const char *>(&x), sizeof x);
                    break;
                }
                case SQLITE_NULL:
                    f.bytes.push_back(0);
                    break;
                default: {
                    const char *b = reinterpret_cast<const char *>(sqlite3_column_blob(st, i));
                    const int tamanho = sqlite3_column_bytes(st, i);
                    f.bytes.append(reinterpret_cast<const char *>(&tamanho), sizeof tamanho);
                    if (b)
                        f.bytes.append(b, size_t(tamanho));
                    break;
                }
                }
            }
            if (l.numerica)
                g.numero = sqlite3_column_double(st, n);
            else if (const char *b = reinterpret_cast<const char *>(sqlite3_column_text(st, n)))
                g.texto.assign(b, size_t(sqlite3_column_bytes(st, n)));
            f.guardadas.push_back(std::move(g));
        }
        sqlite3_finalize(st);
    };
    {
        std::vector<std::thread> outros;
        for (int k = 1; k < fios; ++k)
            outros.emplace_back(ler, k);
        ler(0);
        for (std::thread &o : outros)
            o.join();
    }
    qint64 soma = 0;
    linhas = 0;
    for (const Espaco::Fatia &f : fatias) {
        linhas += f.linhas;
        soma += f.soma;
    }
    if (ordenar) {
        std::vector<Guardada> &todas = e.todas;
        todas.clear();
        todas.reserve(size_t(linhas));
        for (Espaco::Fatia &f : fatias)
            std::move(f.guardadas.begin(), f.guardadas.end(), std::back_inserter(todas));
        const bool dec = l.decrescente;
        if (l.numerica)
            std::stable_sort(todas.begin(), todas.end(), [dec](const Guardada &a, const Guardada &b) {
                return dec ? b.numero < a.numero : a.numero < b.numero;
            });
        else
            std::stable_sort(todas.begin(), todas.end(),
                [dec](const Guardada &a, const Guardada &b) { return dec ? b.texto < a.texto : a.texto < b.texto; });
        if (l.limite > 0 && todas.size() > size_t(l.limite))
            todas.resize(size_t(l.limite));
        linhas = qint64(todas.size());
        for (const Guardada &g : todas)
            soma += g.inicio + qint64(fatias[g.fatia].bytes[g.inicio]);
    }
    const double s = t.nsecsElapsed() / 1e9;
    return soma == 42 ? s + 1e-12 : s;
}

// The baseline of a window's read on `fios` threads, each way the best of `vezes`: the figures
// "base_indice" (the plan SQLite picks), "base_varredura" (the NOT INDEXED scan over the threads,
// sorted in memory when the read has an order), "base" (the faster) and "linhas" (the rows).
// With a limit the scan is SQLite's own NOT INDEXED plan, which keeps only the first rows as it
// sorts. Seconds.
inline double base(int vezes, const Leitura &l, int fios, const char *prefixo = "")
{
    double indice = 1e9, varredura = 1e9;
    qint64 linhas = 0;
    {
        const Conexoes c(l.limite > 0 ? 1 : fios);
        Espaco e;
        // A try stopped past the best reads fewer rows: the rows are those of the whole reads.
        for (int vez = 0; vez < vezes; ++vez) {
            qint64 n = 0;
            {
                const Tentativa t(std::min(indice, varredura), c.todas());
                indice = std::min(indice, t.fim(lerPlano(l, false, n)));
            }
            linhas = std::max(linhas, n);
            const Tentativa t(std::min(indice, varredura), c.todas());
            varredura = std::min(varredura, t.fim(l.limite > 0 ? lerPlano(l, true, n) : lerVarredura(l, c, n, e)));
            linhas = std::max(linhas, n);
        }
    }
    const QByteArray p(prefixo);
    informar(p + "base_indice", indice);
    informar(p + "base_varredura", varredura);
    informar(p + "linhas", double(linhas));
    informar(p + "ordenada", !l.ordem.isEmpty() && l.limite == 0);
    const double b = std::min(indice, varredura);
    informar(p + "base", b);
    return b;
}

// The baseline of an aggregate: each way given (the plain GROUP BYs as SQLite plans them, and the
// same NOT INDEXED), its statements read one after the other, the best of `vezes`; the fastest
// way, in seconds.
inline double baseAgregado(int vezes, const std::vector<std::vector<QByteArray>> &alternativas, sqlite3 *db = nullptr)
{
    if (!db)
        db = nucleo::ConexaoBanco->handle();
    double melhorDeTodas = 1e9;
    for (const std::vector<QByteArray> &sqls : alternativas) {
        for (int vez = 0; vez < vezes; ++vez) {
            const Tentativa t(melhorDeTodas, { db });
            QElapsedTimer relogio;
            relogio.start();
            for (const QByteArray &sql : sqls) {
                qint64 n = 0;
                passar(db, sql.constData(), n);
            }
            melhorDeTodas = std::min(melhorDeTodas, t.fim(relogio.nsecsElapsed() / 1e9));
        }
    }
    return melhorDeTodas;
}

// The same baseline for a window that reads its statements at once, each on a connection of its
// own (the first on the program's): each way, from the start to the last statement's end, the best
// of `vezes`; the fastest way, in seconds.
inline double baseAgregadoJuntos(int vezes, const std::vector<std::vector<QByteArray>> &alternativas)
{
    double melhorDeTodas = 1e9;
    for (const std::vector<QByteArray> &sqls : alternativas) {
        const Conexoes c(int(sqls.size()));
        for (int vez = 0; vez < vezes; ++vez) {
            const Tentativa tentativa(melhorDeTodas, c.todas());
            QElapsedTimer t;
            t.start();
            std::vector<std::thread> outros;
            for (size_t k = 1; k < sqls.size(); ++k)
                outros.emplace_back([&, k] {
                    qint64 n = 0;
                    passar(c[int(k)], sqls[k].constData(), n);
                });
            qint64 n = 0;
            passar(c[0], sqls[0].constData(), n);
            for (std::thread &o : outros)
                o.join();
            melhorDeTodas = std::min(melhorDeTodas, tentativa.fim(t.nsecsElapsed() / 1e9));
        }
    }
    return melhorDeTodas;
}

// Runs ler(0) … ler(n - 1) at once: the first here, each other in a thread of its own.
inline void aoMesmoTempo(size_t n, const std::function<void(size_t)> &ler)
{
    std::vector<std::thread> outros;
    for (size_t k = 1; k < n; ++k)
        outros.emplace_back(ler, k);
    if (n > 0)
        ler(0);
    for (std::thread &o : outros)
        o.join();
}

// The smallest and the largest rowid of a table on the program's connection.
inline std::pair<qint64, qint64> rowidsDe(const QByteArray &tabela)
{
    std::pair<qint64, qint64> r { 0, 0 };
    sqlite3_stmt *st = preparar(nucleo::ConexaoBanco->handle(), "SELECT min(rowid), max(rowid) FROM " + tabela, {});
    if (sqlite3_step(st) == SQLITE_ROW)
        r = { sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1) };
    sqlite3_finalize(st);
    return r;
}

// The baseline of an aggregate that the window reads in slices of rowids at once, each on a
// connection of its own (a grid read over every row of a long table): each statement, NOT INDEXED
// (as comENaoIndexado writes it), over `fios` equal slices of the rowids of the ledger it reads
// FROM, each slice on a connection of its own; with `juntos`, every statement's slices at once, else
// one statement after the other. The best of `vezes`, in seconds, the connections opened before.
inline double baseAgregadoEmFatias(int vezes, const std::vector<QByteArray> &naoIndexadas, int fios, bool juntos)
{
    struct Pedaco
    {
        QByteArray sql;
        qint64 de, ate;
    };
    std::vector<std::vector<Pedaco>> rodadas; // each run at once
    for (const QByteArray &sql : naoIndexadas) {
        QByteArray tabela;
        for (const char *t : { "pagar", "receber", "movimento" })
            if (sql.contains(QByteArray("FROM ") + t + " NOT INDEXED"))
                tabela = t;
        if (tabela.isEmpty()) {
            std::fprintf(stderr, "sem tabela NOT INDEXED: %s\n", sql.constData());
            std::exit(1);
        }
        // The slice's bounds join the statement's own conditions.
        QByteArray fatiada = sql;
        const QByteArray faixa = "rowid >= :de AND rowid <= :ate";
        if (const qsizetype w = fatiada.indexOf(" WHERE "); w >= 0)
            fatiada.insert(w + 7, faixa + " AND ");
        else if (const qsizetype g = fatiada.indexOf(" GROUP BY "); g >= 0)
            fatiada.insert(g, " WHERE " + faixa);
        else
            fatiada += " WHERE " + faixa;
        const auto [menor, maior] = rowidsDe(tabela);
        std::vector<Pedaco> pedacos;
        const qint64 vao = (maior - menor) / fios + 1;
        for (int k = 0; k < fios; ++k)
            pedacos.push_back({ fatiada, menor + vao * k, k == fios - 1 ? maior : menor + vao * (k + 1) - 1 });
        if (juntos && !rodadas.empty())
            rodadas.back().insert(rodadas.back().end(), pedacos.begin(), pedacos.end());
        else
            rodadas.push_back(std::move(pedacos));
    }
    size_t conexoes = 0;
    for (const std::vector<Pedaco> &r : rodadas)
        conexoes = std::max(conexoes, r.size());
    const Conexoes c { int(conexoes) };
    double melhorDeTodas = 1e9;
    for (int vez = 0; vez < vezes; ++vez) {
        const Tentativa tentativa(melhorDeTodas, c.todas());
        QElapsedTimer t;
        t.start();
        for (const std::vector<Pedaco> &r : rodadas)
            aoMesmoTempo(r.size(), [&](size_t k) {
                qint64 n = 0;
                passarAteOFim(preparar(c[int(k)], r[k].sql, {}, r[k].de, r[k].ate), t, n);
            });
        melhorDeTodas = std::min(melhorDeTodas, tentativa.fim(t.nsecsElapsed() / 1e9));
    }
    return melhorDeTodas;
}

// Plain aggregates each cut into parts by its conditions (`faixas`: together they hold every row
// once; a part's conditions on several lines read as the union of a statement for each), all of them read at once: each
// statement's parts on `fios` connections of their own, each connection taking the next part left, in the order given,
// as it ends one, as the grids read them (with `fios` 0, every part on a connection of its own): the best of `vezes` in
// seconds, from the start to the last part's end. Each statement has its GROUP BY last, if any.
struct Cortada
{
    QByteArray sql;
    std::vector<QByteArray> faixas;
};
inline double baseAgregadoEmFaixas(int vezes, const std::vector<Cortada> &cortadas, int fios = 0)
{
    std::vector<std::vector<QByteArray>> sqls;
    std::vector<size_t> deQual; // the statement each connection reads the parts of
    for (const Cortada &ct : cortadas) {
        std::vector<QByteArray> partes;
        for (const QByteArray &f : ct.faixas) {
            QByteArrayList uniao;
            for (const QByteArray &peca : f.split('\n')) {
                QByteArray q = ct.sql;
                const qsizetype g = q.indexOf(" GROUP BY ");
                const QByteArray onde = (q.contains(" WHERE ") ? " AND " : " WHERE ") + peca;
                if (g >= 0)
                    q.insert(g, onde);
                else
                    q += onde;
                uniao << q;
            }
            partes.push_back(uniao.join(" UNION ALL "));
        }
        const size_t leitores = fios > 0 ? std::min(size_t(fios), partes.size()) : partes.size();
        deQual.insert(deQual.end(), leitores, sqls.size());
        sqls.push_back(std::move(partes));
    }
    const Conexoes c { int(deQual.size()) };
    double melhor = 1e9;
    for (int vez = 0; vez < vezes; ++vez) {
        std::vector<std::atomic<size_t>> proxima(sqls.size());
        const Tentativa tentativa(melhor, c.todas());
        QElapsedTimer t;
        t.start();
        aoMesmoTempo(deQual.size(), [&](size_t leitor) {
            const size_t q = deQual[leitor];
            for (size_t k; (k = proxima[q].fetch_add(1)) < sqls[q].size();) {
                qint64 n = 0;
                passarAteOFim(preparar(c[int(leitor)], sqls[q][k], {}), t, n);
            }
        });
        melhor = std::min(melhor, tentativa.fim(t.nsecsElapsed() / 1e9));
    }
    return melhor;
}

inline double baseAgregadoEmFaixas(
    int vezes, const QByteArray &sql, const std::vector<QByteArray> &faixas, int fios = 0)
{
    return baseAgregadoEmFaixas(vezes, { Cortada { sql, faixas } }, fios);
}

// A text as an SQL literal.
inline QByteArray literal(const QByteArray &t)
{
    return "'" + QByteArray(t).replace("'", "''") + "'";
}

// The parts a grid reads a column in, cut at `cortes` (ascending): the values below the first cut,
// between each two, from the last, compared by their bytes, and the rows where it is NULL.
inline std::vector<QByteArray> faixasEntre(const QByteArray &coluna, const std::vector<QByteArray> &cortes)
{
    std::vector<QByteArray> faixas;
    for (size_t k = 0; k <= cortes.size(); ++k) {
        QByteArrayList c;
        if (k > 0)
            c << coluna + " >= " + literal(cortes[k - 1]) + " COLLATE BINARY";
        if (k < cortes.size())
            c << coluna + " < " + literal(cortes[k]) + " COLLATE BINARY";
        faixas.push_back(c.isEmpty() ? QByteArray("1") : c.join(" AND "));
    }
    faixas.push_back(coluna + " IS NULL");
    return faixas;
}

// The spans of the registration date a grid reads the totals of a long span of dates in: `fios`
// spans between the first and last dates stored as "yyyy/mm/dd" over all time (or `de` to `ate`),
// read through the date's index, and the rows without a date.
inline std::vector<QByteArray> faixasDeData(const QByteArray &tabela, QDate de, QDate ate, int fios)
{
    if (!de.isValid()) {
        const auto ponta = [&](const char *ordem) {
            sqlite3_stmt *st = preparar(nucleo::ConexaoBanco->handle(),
                "SELECT data FROM " + tabela
                    + " WHERE data >= '2000/' AND data < '2151/' AND substr(data, 5, 1) = '/' ORDER BY data " + ordem
                    + " LIMIT 1",
                {});
            QDate d;
            if (sqlite3_step(st) == SQLITE_ROW)
                d = QDate::fromString(
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), "yyyy/MM/dd");
            sqlite3_finalize(st);
            return d;
        };
        de = ponta("ASC");
        ate = ponta("DESC");
    }
    std::vector<QByteArray> cortes;
    for (int k = 1; k < fios; ++k)
        cortes.push_back(plataforma::fmt::dataBanco(de.addDays(de.daysTo(ate) * k / fios)).toUtf8());
    return faixasEntre("data", cortes);
}

// A condition of the program's with its parameters written in as SQL literals (numbers exactly,
// texts quoted), so that the baseline's statements carry no parameters.
inline QByteArray comLiterais(const nucleo::Condicoes &c)
{
    const QByteArray sql = c.partes.join(QStringLiteral(" AND ")).toUtf8();
    QByteArray r;
    qsizetype p = 0;
    for (const char ch : sql) {
        if (ch != '?') {
            r += ch;
            continue;
        }
        const QVariant &v = c.parametros.at(p++);
        if (v.typeId() == QMetaType::Double)
            r += QByteArray::number(v.toDouble(), 'g', 17);
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            r += QByteArray::number(v.toLongLong());
        else
            r += literal(v.toString().toUtf8());
    }
    return r.isEmpty() ? QByteArray("1") : r;
}

// The parts a grid over all time reads the program's index `indice` (by its name in
// nucleo::IndicesDoArquivo) in, `fios` connections at once taking the next part left: the program's
// own cut of that index (nucleo::faixasDoIndice: the same rows sampled, the same runs in the same
// order), each part's pieces on lines of their own, read as the union of a statement for each. Only
// the cut comes from the program; the baseline reads the parts with its own plain statements.
inline std::vector<QByteArray> faixasDoIndice(const char *indice, int fios)
{
    const auto i = std::find_if(std::begin(nucleo::IndicesDoArquivo), std::end(nucleo::IndicesDoArquivo),
        [&](const nucleo::Indice &x) { return qstrcmp(x.nome, indice) == 0; });
    if (i == std::end(nucleo::IndicesDoArquivo))
        qFatal("índice desconhecido: %s", indice);
    std::vector<QByteArray> faixas;
    for (const std::vector<nucleo::Condicoes> &parte : nucleo::faixasDoIndice(*nucleo::ConexaoBanco,
             QString::fromLatin1(i->tabela), QString::fromLatin1(i->colunas).split(u','), fios)) {
        QByteArrayList pecas;
        for (const nucleo::Condicoes &c : parte)
            pecas << comLiterais(c);
        faixas.push_back(pecas.join('\n'));
    }
    if (faixas.empty())
        faixas.push_back("1"); // no cut: the whole table in one part
    return faixas;
}

// Two ways of the plain aggregate statements: as they stand, and with " NOT INDEXED" after each
// ledger table they read FROM (a table with an alias or in a join is left as it is).
inline std::vector<std::vector<QByteArray>> comENaoIndexado(const std::vector<QByteArray> &sqls)
{
    std::vector<QByteArray> nao;
    for (QByteArray s : sqls) {
        for (const char *t : { "pagar", "receber", "movimento" }) {
            const QByteArray de = QByteArray("FROM ") + t;
            const qsizetype i = s.indexOf(de + ' ');
            if (i >= 0 && !s.mid(i + de.size()).startsWith(" NOT INDEXED"))
                s.insert(i + de.size(), " NOT INDEXED");
            else if (s.endsWith(de))
                s += " NOT INDEXED";
        }
        nao.push_back(s);
    }
    return { sqls, nao };
}

// Data and settings in the folder and its data file opened (made when missing); exits when it does
// not open.
inline void abrirBanco(const QString &pasta)
{
    plataforma::sistema::definirPastaDados(pasta + QStringLiteral("/dados"));
    plataforma::sistema::definirPastaConfiguracoes(pasta + QStringLiteral("/config"));
    nucleo::CriarBancoLocalSeAusente();
    nucleo::AbrirConexao();
    if (!nucleo::ConexaoBanco) {
        std::fprintf(stderr, "o banco de dados não abriu\n");
        std::exit(1);
    }
}

inline void abrirBancoNovo(const QTemporaryDir &dir)
{
    abrirBanco(dir.path());
}

// ---- a window bench: one fresh process per measurement ----

// This process's resident memory now and at its peak (VmRSS, VmHWM), in MB.
struct Memoria
{
    double rss = 0;
    double pico = 0;
};

// Pages this process has touched for the first time so far (minor faults): on some machines the
// first touch of fresh memory costs more than the work done in it.
inline long paginasNovas()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

inline Memoria memoria()
{
    Memoria m;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &l : f.readAll().split('\n')) {
        const QList<QByteArray> p = l.simplified().split(' ');
        if (p.size() >= 2 && p[0] == "VmRSS:")
            m.rss = p[1].toDouble() / 1024.0;
        else if (p.size() >= 2 && p[0] == "VmHWM:")
            m.pico = p[1].toDouble() / 1024.0;
    }
    return m;
}

using Valores = std::map<QByteArray, double>;

// Runs this bench again with the arguments, as a fresh process; its figures. Exits when it fails.
inline Valores filho(const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "a medida %s falhou\n", qPrintable(argumentos.join(u' ')));
        std::exit(1);
    }
    Valores v;
    for (const QByteArray &l : p.readAllStandardOutput().split('\n'))
        if (l.startsWith('=')) {
            const qsizetype b = l.indexOf(' ');
            v[l.mid(1, b - 1)] = l.mid(b + 1).toDouble();
        }
    return v;
}

// Each figure's best (least) over several children.
inline Valores melhores(const std::vector<Valores> &vs)
{
    Valores r;
    for (const Valores &v : vs)
        for (const auto &[k, x] : v)
            r[k] = r.count(k) ? std::min(r[k], x) : x;
    return r;
}

// Each figure's median over several children.
inline Valores medianas(const std::vector<Valores> &vs)
{
    std::map<QByteArray, std::vector<double>> todos;
    for (const Valores &v : vs)
        for (const auto &[k, x] : v)
            todos[k].push_back(x);
    Valores r;
    for (auto &[k, xs] : todos)
        r[k] = mediana(std::move(xs));
    return r;
}

// The platform the windows are shown on: "xcb" on an X display (bench/executar starts one where
// the machine has none), "offscreen" elsewhere.
inline QByteArray tela()
{
    return qgetenv("QT_QPA_PLATFORM");
}

// What a bench shows its windows on when QT_QPA_PLATFORM does not say: with X, the X display when
// there is one, so that the times are what a user waits for, else offscreen; or always offscreen.
enum class Tela { X, Offscreen };
inline void escolherTela(Tela preferida = Tela::X)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM",
            preferida == Tela::X && !qEnvironmentVariableIsEmpty("DISPLAY") ? QByteArray("xcb")
                                                                            : QByteArray("offscreen"));
}

// The application of a window bench. It tells when a widget of interest has been painted on a
// shown window and that paint has reached the screen: the end of the expose or update that
// painted it (the offscreen platform maps a window with an expose event, as a desktop does).
class Aplicacao : public QApplication
{
public:
    using QApplication::QApplication;

    // Whether a painted widget is the one awaited (its window's exposure is checked here).
    std::function<bool(QWidget *)> alvo;
    // Seconds since the clock started, at each finished paint of the widget of interest.
    std::vector<double> pinturas;
    QElapsedTimer relogio;

    bool notify(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        const bool quadro = t == QEvent::Expose || t == QEvent::UpdateRequest;
        m_profundidade += quadro;
        const bool r = QApplication::notify(o, e);
        m_profundidade -= quadro;
        if (t == QEvent::Paint && alvo && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            const QWindow *janela = w->window()->windowHandle();
            if (janela && janela->isExposed() && alvo(w))
                m_pintou = true;
        }
        if (m_pintou && m_profundidade == 0) {
            m_pintou = false;
            pinturas.push_back(relogio.nsecsElapsed() / 1e9);
        }
        return r;
    }

    // Runs the event loop until the widget of interest has been painted again (at most 30 s);
    // the time of that paint.
    double esperarPintura()
    {
        const size_t antes = pinturas.size();
        QElapsedTimer limite;
        limite.start();
        while (pinturas.size() == antes && limite.elapsed() < 30000)
            processEvents(QEventLoop::AllEvents, 5);
        return pinturas.size() > antes ? pinturas.back() : -1;
    }

private:
    int m_profundidade = 0;
    bool m_pintou = false;
};

// The program's main window on screen, as it is when the user clicks a menu item: its menus,
// toolbars and lists painted (the platform, the style and the fonts ready), its start-up work
// done.
inline void janelaJaAberta(Aplicacao &app)
{
    static QWidget *principal = nullptr;
    if (principal)
        return;
    principal = plataforma::forms::form<aplicacao::frmprincipal>();
    principal->show();
    app.alvo = [](QWidget *w) { return w == principal; };
    app.relogio.start();
    app.esperarPintura();
    app.alvo = nullptr;
    QElapsedTimer ocioso;
    ocioso.start();
    while (ocioso.elapsed() < 300)
        app.processEvents(QEventLoop::AllEvents, 10);
}

// ---- what the window benches share ----

// "--filho MODO PASTA" on the command line: this process is one measurement of the bench, of the
// kind MODO, on the data in PASTA.
struct Filho
{
    QByteArray modo;
    QString pasta;
};
inline std::optional<Filho> filhoPedido(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--filho")
        return Filho { QByteArray(argv[2]), QString::fromLocal8Bit(argv[3]) };
    return std::nullopt;
}

// What else the command line asks of a bench: the folder after "--pasta" (empty when none) and the
// sizes, its positive numbers.
struct Pedido
{
    QString pasta;
    std::vector<int> tamanhos;

    // The sizes asked for, or `padrao` when none was.
    std::vector<int> tamanhosOu(std::vector<int> padrao) const { return tamanhos.empty() ? padrao : tamanhos; }
};
inline Pedido pedido(int argc, char **argv)
{
    Pedido p;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--pasta") {
            if (++i < argc)
                p.pasta = QString::fromLocal8Bit(argv[i]);
        } else if (const int n = QByteArray(argv[i]).toInt(); n > 0) {
            p.tamanhos.push_back(n);
        }
    }
    return p;
}

// A window bench's main: its windows' platform chosen, the application made in Brazilian
// Portuguese; then, when the command line asks for one, that one measurement (`medicao`) on the
// data file of its folder opened (and closed after it), else the whole bench (`bancada`).
inline int principal(int argc, char **argv, Tela preferida,
    const std::function<void(Aplicacao &, const Filho &)> &medicao, const std::function<void(const Pedido &)> &bancada)
{
    escolherTela(preferida);
    Aplicacao app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (const auto f = filhoPedido(argc, argv)) {
        abrirBanco(f->pasta);
        medicao(app, *f);
        plataforma::forms::descarregarTodos();
        nucleo::FecharConexao();
        return 0;
    }
    bancada(pedido(argc, argv));
    return 0;
}

// The measurement of a bench of two kinds: "leitura", the reads of the rows without a window, and
// any other, its window.
inline std::function<void(Aplicacao &, const Filho &)> leituraOuJanela(void (*leitura)(), void (*janela)(Aplicacao &))
{
    return [leitura, janela](Aplicacao &app, const Filho &f) {
        if (f.modo == "leitura")
            leitura();
        else
            janela(app);
    };
}

// A whole bench that measures each size asked for (`padrao` when none is) with the data kept in the
// folder asked for: `medir(size, folder)`.
inline std::function<void(const Pedido &)> porTamanho(
    std::vector<int> padrao, std::function<void(int, const QString &)> medir)
{
    return [padrao = std::move(padrao), medir = std::move(medir)](const Pedido &p) {
        for (int n : p.tamanhosOu(padrao))
            medir(n, p.pasta);
    };
}

// Where a bench's data sets are: in the folder after "--pasta" (`guardar`), each made there once and
// kept for the next runs, or else in a temporary folder removed with this.
class Dados
{
public:
    explicit Dados(const QString &guardar)
        : m_guardar(guardar)
    {
    }

    // The folder of the data set `nome` (empty: the folder itself) with the generator's books of
    // `tam` in its data file, then what `depois` writes on the open connection.
    QString gerar(const QString &nome, const gerador::Tamanho &tam, const std::function<void()> &depois = {})
    {
        const QString raiz = m_guardar.isEmpty() ? m_temporaria.path() : m_guardar;
        const QString pasta = nome.isEmpty() ? raiz : raiz + u'/' + nome;
        QDir().mkpath(pasta);
        abrirBanco(pasta);
        QElapsedTimer relogio;
        relogio.start();
        // A kept data set is marked by a file "pronta" once it is whole.
        const QString pronta = pasta + QStringLiteral("/pronta");
        if (m_guardar.isEmpty() || !QFile::exists(pronta)) {
            gerador::gerar(
                nucleo::ConexaoBanco->caminho(), nucleo::ConexaoBanco->chave(), tam, plataforma::sistema::hoje());
            if (depois)
                depois();
            QFile(pronta).open(QIODevice::WriteOnly);
        }
        nucleo::FecharConexao();
        m_segundos = relogio.nsecsElapsed() / 1e9;
        return pasta;
    }

    // The seconds the last data set took to make (or to find kept).
    double segundos() const { return m_segundos; }

private:
    QString m_guardar;
    QTemporaryDir m_temporaria;
    double m_segundos = 0;
};

// This bench run again `vezes` times as fresh processes, each one measurement of the kind `modo` on
// the data in `pasta`; each run's figures.
inline std::vector<Valores> filhos(int vezes, const char *modo, const QString &pasta)
{
    std::vector<Valores> vs;
    for (int vez = 0; vez < vezes; ++vez)
        vs.push_back(filho({ QStringLiteral("--filho"), QString::fromLatin1(modo), pasta }));
    return vs;
}

// The baseline of the window's read (`base`'s figures, on `fios` threads) and the store's read of
// the same rows (`loja`), the best of `vezes`: the figure "loja" in seconds beside base's.
inline void lerComoALoja(int vezes, const Leitura &l, int fios, const std::function<void()> &loja)
{
    base(vezes, l, fios);
    informar("fios", fios);
    informar("loja", melhor(vezes, loja) / 1e3);
}

// A window opened as its menu item opens it (`clique`), on a program whose main window is already
// on screen, timed from the click (its construction included) until `alvo` says the widget awaited
// has had its first real paint: the figures "primeira_tela", "carga_sem_pintura" (the click's own
// work, before any paint), "completa", the process's memory before the click ("rss_antes") and
// after ("pico", "rss_depois"), and the pages touched for the first time ("abertura_paginas").
inline void abrirJanela(Aplicacao &app, const std::function<void()> &clique, const std::function<bool(QWidget *)> &alvo)
{
    janelaJaAberta(app);
    const Memoria antes = memoria();
    app.alvo = alvo;
    app.pinturas.clear();
    const long paginas = paginasNovas();
    // The longest the user's input waited meanwhile: the gap between two turns of a timer that
    // wants one every 10 ms.
    QElapsedTimer entreTurnos;
    qint64 maiorPausa = 0;
    QTimer turnos;
    QObject::connect(&turnos, &QTimer::timeout, [&] { maiorPausa = std::max(maiorPausa, entreTurnos.restart()); });
    turnos.start(10);
    entreTurnos.start();
    app.relogio.start();
    clique();
    const double carregada = app.relogio.nsecsElapsed() / 1e9;
    const double completa = app.esperarPintura();
    turnos.stop();
    maiorPausa = std::max(maiorPausa, entreTurnos.elapsed());
    const Memoria depois = memoria();
    // A picture of the window as the user then sees it, to look at.
    if (const QString foto = qEnvironmentVariable("QUILLON_BENCH_FOTO"); !foto.isEmpty())
        for (QWidget *w : QApplication::allWidgets())
            if (w->isVisible() && alvo(w))
                w->window()->grab().save(foto);
    informar("abertura_paginas", double(paginasNovas() - paginas));
    informar("maior_pausa", double(maiorPausa) / 1e3);
    informar("primeira_tela", app.pinturas.empty() ? -1 : app.pinturas.front());
    informar("carga_sem_pintura", carregada);
    informar("completa", completa);
    informar("rss_antes", antes.rss);
    informar("pico", depois.pico);
    informar("rss_depois", depois.rss);
}

// A figure over several children: its best and its median, in seconds.
inline QByteArray segundos(const std::vector<Valores> &vs, const char *nome)
{
    return segundos(melhores(vs).at(nome), medianas(vs).at(nome));
}

// The ratio of two figures, best over best and median over median: "2.25 (mediana 2.31)".
inline QByteArray razao(
    const std::vector<Valores> &vs, const char *nome, const std::vector<Valores> &base, const char *nomeBase)
{
    return QByteArray::number(melhores(vs).at(nome) / melhores(base).at(nomeBase), 'f', 2) + " (mediana "
        + QByteArray::number(medianas(vs).at(nome) / medianas(base).at(nomeBase), 'f', 2) + ")";
}

// The line that says where the windows are shown and how many processes each figure is taken over.
inline void imprimirPlataforma(int vezes)
{
    std::printf("janelas na plataforma %s; melhor de %d processos e a mediana\n", tela().constData(), vezes);
}

// The memory of one child that opened a window (abrirJanela's figures): the figures are alike in
// each. In short, and in full.
inline void imprimirMemoria(const Valores &um)
{
    std::printf("  memória: RSS antes %.0f MB, pico %.0f MB\n", um.at("rss_antes"), um.at("pico"));
}
inline void imprimirMemoriaDoProcesso(const Valores &um)
{
    std::printf("  memória do processo: RSS antes do clique %.0f MB, pico %.0f MB (+%.0f MB), RSS depois %.0f MB\n",
        um.at("rss_antes"), um.at("pico"), um.at("pico") - um.at("rss_antes"), um.at("rss_depois"));
}

// The line of a baseline, from each child's figures (base's, with the prefix): the plan SQLite
// picks, the NOT INDEXED scan over the window's threads, and the faster, best and median.
inline void imprimirBase(const std::vector<Valores> &ls, const char *descricao, const QByteArray &prefixo = {})
{
    const Valores l = melhores(ls);
    // A baseline of its own (a prefix) reads on one thread unless it tells its threads.
    const QByteArray chave = prefixo + "fios";
    const QByteArray fios = l.count(chave) ? QByteArray::number(l.at(chave), 'f', 0) : QByteArray("1");
    std::printf("base (%s, API C, %.0f linhas): plano do SQLite %s; NOT INDEXED em %s fio(s)%s %s; a mais rápida "
                "%s\n",
        descricao, l.at(prefixo + "linhas"), segundos(ls, (prefixo + "base_indice").constData()).constData(),
        fios.constData(), l.count(prefixo + "ordenada") && l.at(prefixo + "ordenada") > 0 ? " e std::stable_sort" : "",
        segundos(ls, (prefixo + "base_varredura").constData()).constData(),
        segundos(ls, (prefixo + "base").constData()).constData());
}

// The lines of the baseline and the store's read, from each child's figures (lerComoALoja's and
// "pico_leitura"): best and median.
inline void imprimirLeituras(const std::vector<Valores> &ls, const char *descricao)
{
    imprimirBase(ls, descricao);
    std::printf("leitura da loja (linhas tipadas e totais): %s; razão sobre a base %s (pico do processo %.0f MB)\n",
        segundos(ls, "loja").constData(), razao(ls, "loja", ls, "base").constData(), melhores(ls).at("pico_leitura"));
}

// The line every window bench prints for each measurement and size, from the medians of its
// processes: the window's time (`janela` of `js`), the baseline's (`base` of `bs`), their ratio and
// the memory the window took (VmHWM less the RSS before the click).
inline void imprimirMedida(const char *nome, qint64 tamanho, const std::vector<Valores> &js, const char *janela,
    const std::vector<Valores> &bs, const char *base)
{
    std::vector<double> memorias;
    for (const Valores &v : js)
        if (v.count("pico") && v.count("rss_antes"))
            memorias.push_back(v.at("pico") - v.at("rss_antes"));
    const double j = medianas(js).at(janela), b = medianas(bs).at(base);
    std::printf("medida %s %lld: janela %.3f s, base %.3f s, razão %.2f, memória +%.0f MB\n", nome,
        static_cast<long long>(tamanho), j, b, b > 0 ? j / b : 0.0, mediana(memorias));
    std::fflush(stdout);
}

// The lines of a window's opening, from each child's figures (abrirJanela's and "mostradas"), best
// and median, the ratio over the plain read of `leituras`; the memory of the first child.
inline void imprimirAbertura(
    const char *janela, const char *carga, const std::vector<Valores> &vs, const std::vector<Valores> &leituras)
{
    const Valores &um = vs.front();
    std::printf(
        "%sdo clique à primeira tela de linhas pintada: %s\n", janela, segundos(vs, "primeira_tela").constData());
    std::printf("%sdo clique à carga inteira pintada (%.0f linhas%s): %s; razão / base: %s\n", janela,
        um.at("mostradas"), carga, segundos(vs, "completa").constData(),
        razao(vs, "completa", leituras, "base").constData());
    std::printf(
        "  dos quais até a carga terminar, antes da pintura: %s\n", segundos(vs, "carga_sem_pintura").constData());
    imprimirMemoriaDoProcesso(um);
    std::printf("  páginas de memória tocadas pela primeira vez: %.0f (%.0f MB)\n", um.at("abertura_paginas"),
        um.at("abertura_paginas") / 256);
}

// A window beside the baseline of its rows, on the data in `pasta`: `vezes` children of the kind
// "leitura" (lerComoALoja's figures and "pico_leitura"), then as many of the kind "janela"
// (abrirJanela's and "mostradas"), their lines and the line "medida `nome` `tamanho`". Each
// child's figures.
struct LeiturasEJanelas
{
    std::vector<Valores> leituras;
    std::vector<Valores> janelas;
};
inline LeiturasEJanelas medirLeiturasEJanela(
    int vezes, const QString &pasta, const char *nome, qint64 tamanho, const char *descricaoBase, const char *carga)
{
    LeiturasEJanelas r { filhos(vezes, "leitura", pasta), filhos(vezes, "janela", pasta) };
    imprimirLeituras(r.leituras, descricaoBase);
    imprimirAbertura("", carga, r.janelas, r.leituras);
    imprimirMedida(nome, tamanho, r.janelas, "completa", r.leituras, "base");
    return r;
}

} // namespace medida
