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
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <numeric>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <utility>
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
// that sorts every row, or an index walk that fetches each row through its key, takes minutes)
// costs no more than the winner. A first try, with no best yet, stops at TetoDaTentativa. A try so
// stopped is never taken as a time: it is told as stopped, with the bound it was stopped at.

// No plain read of a window's rows takes this long at 10,000,000 + 10,000,000 rows (the slowest
// floor, both ledgers' every row, takes a few seconds): a try with no best before it stops here.
inline constexpr double TetoDaTentativa = 60.0;

// What a way that has no try ended stands at: past every bound.
inline constexpr double SemTempo = 1e9;

// Whether a figure is a time, not SemTempo.
inline bool terminou(double s)
{
    return s < SemTempo / 2;
}

// The best try of the baseline being measured, shared by the ways tried within one MesmaBase.
struct BaseEmCurso
{
    double melhor = SemTempo;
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
        baseEmCurso() = { SemTempo, m_antes.abertas + 1 };
    }
    ~MesmaBase() { baseEmCurso() = m_antes; }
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
    Tentativa(double melhorAqui, std::vector<sqlite3 *> conexoes)
        : m_limite(std::min({ melhorAqui, baseEmCurso().melhor, TetoDaTentativa }))
        , m_conexoes(std::move(conexoes))
    {
        m_prazo = std::chrono::steady_clock::now()
            + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(m_limite + 0.002));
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
        if (parada())
            return SemTempo;
        if (baseEmCurso().abertas > 0)
            baseEmCurso().melhor = std::min(baseEmCurso().melhor, s);
        return s;
    }
    // Whether its statements were stopped, and where.
    bool parada() const { return m_parada.load(); }
    double limite() const { return m_limite; }
    // Stopped with no best to lose to: the way won't end within the ceiling, another try is wasted.
    bool semFim() const { return parada() && m_limite >= TetoDaTentativa; }

private:
    static int passou(void *p)
    {
        auto *t = static_cast<Tentativa *>(p);
        if (std::chrono::steady_clock::now() <= t->m_prazo)
            return 0;
        t->m_parada = true;
        return 1;
    }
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
    void tentativa(const Tentativa &t, double s)
    {
        if (t.parada()) {
            paradaEm = std::max(paradaEm, t.limite());
            desistiu = desistiu || t.semFim();
        } else {
            segundos = std::min(segundos, s);
        }
    }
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

// A way's figure: its best time as `nome`, or, when every try was stopped, the bound as
// `nome`_parada (segundosOuParada tells them apart).
inline void informar(const QByteArray &nome, const Forma &f)
{
    if (terminou(f.segundos))
        informar(nome, f.segundos);
    else
        informar(nome + "_parada", f.paradaEm);
}

// ---- the baseline: the fastest plain read of the same rows in the same order ----
//
// A window's baseline is the fastest plain read through the C API of the rows it shows, in the
// order it shows them, on as many threads as the window reads with. Over several threads the table
// is cut into slices of rowids, each read NOT INDEXED on a connection of its own, as the windows'
// long reads are; where the window orders its rows (qdb::lerOrdenadoEmLinhas), as the window does
// it at its best: each slice's rows kept in memory and sorted by their key in the slice's thread,
// then the slices merged (lerOrdenadaEmFatias). The plan SQLite picks (an index walk where one
// applies) is the other way, tried after and stopped once past the first. A read of a few first
// rows (a LIMIT) is SQLite's own plan and the same NOT INDEXED, which keeps only the first rows as
// it sorts. An aggregate's baseline is the plain GROUP BY on the plan SQLite picks with the
// covering index, or the same statement NOT INDEXED when that is faster.

// The rows a window reads: the columns `colunas` of `tabela`, where `onde` holds (empty: every row;
// its ?1, ?2 … are `parametros`, bound as text), ordered by the columns `ordem` (empty: in rowid
// order; else by them and then rowid, compared as ORDER BY compares them with the BINARY
// collation), with `limite` rows at most (0: all).
struct Leitura
{
    QByteArray tabela;
    QByteArray colunas = "*";
    QByteArray onde;
    std::vector<QByteArray> parametros;
    std::vector<QByteArray> ordem;
    bool decrescente = false; // every column of `ordem`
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

// " ORDER BY a, b DESC, rowid": the read's order, then the table's.
inline QByteArray clausulaOrdem(const Leitura &l)
{
    QByteArray r = " ORDER BY ";
    for (const QByteArray &c : l.ordem)
        r += c + (l.decrescente ? " DESC, " : ", ");
    return r + "rowid";
}

// The read as SQLite plans it, on one thread: its SELECT with its WHERE, ORDER BY and LIMIT (with
// `naoIndexado`, NOT INDEXED: the table scanned, the order sorted by SQLite). Seconds.
inline double lerPlano(const Leitura &l, bool naoIndexado, qint64 &linhas)
{
    QByteArray sql = "SELECT " + l.colunas + " FROM " + l.tabela + (naoIndexado ? " NOT INDEXED" : "");
    if (!l.onde.isEmpty())
        sql += " WHERE " + l.onde;
    if (!l.ordem.empty())
        sql += clausulaOrdem(l);
    if (l.limite > 0)
        sql += " LIMIT " + QByteArray::number(l.limite);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = preparar(nucleo::ConexaoBanco->handle(), sql, l);
    return passarAteOFim(st, t, linhas);
}

// The read's NOT INDEXED statement over a slice of rowids (:de to :ate), the order's columns after
// every column of the table.
inline QByteArray sqlDaFatia(const Leitura &l)
{
    QByteArray sql = "SELECT " + l.colunas;
    for (const QByteArray &c : l.ordem)
        sql += ", " + c;
    return sql + " FROM " + l.tabela + " NOT INDEXED WHERE "
        + (l.onde.isEmpty() ? QByteArray() : "(" + l.onde + ") AND ") + "rowid >= :de AND rowid <= :ate";
}

// The slices of rowids of a read on `fios` threads: `fios` equal spans between the table's
// smallest and largest rowid, in their order. Each end looked up on its own: together in one
// statement they cost a scan of the table.
inline std::vector<std::pair<qint64, qint64>> fatiasDe(const Leitura &l, sqlite3 *db, int fios)
{
    qint64 menor = 0, maior = 0;
    for (auto [ponta, valor] : { std::pair { "min", &menor }, std::pair { "max", &maior } }) {
        sqlite3_stmt *st = preparar(db, "SELECT " + QByteArray(ponta) + "(rowid) FROM " + l.tabela, l);
        if (sqlite3_step(st) == SQLITE_ROW)
            *valor = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    std::vector<std::pair<qint64, qint64>> r;
    const qint64 vao = (maior - menor) / fios + 1;
    for (int k = 0; k < fios; ++k) {
        const qint64 de = menor + vao * k;
        r.push_back({ de, k == fios - 1 ? maior : de + vao - 1 });
    }
    return r;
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

// The read in rowid order as a NOT INDEXED scan of the table on the connections' threads, each
// over a slice of rowids, every column read as the C API gives it. Seconds, the connections opened
// before.
inline double lerVarredura(const Leitura &l, const Conexoes &c, qint64 &linhas)
{
    const int fios = c.quantas();
    const auto fatias = fatiasDe(l, c[0], fios);
    const QByteArray sql = sqlDaFatia(l);
    std::vector<qint64> lidas(static_cast<size_t>(fios)), somas(static_cast<size_t>(fios));
    QElapsedTimer t;
    t.start();
    aoMesmoTempo(size_t(fios), [&](size_t k) {
        sqlite3_stmt *st = preparar(c[int(k)], sql, l, fatias[k].first, fatias[k].second);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++lidas[k];
            somas[k] += colunas(st, n);
        }
        sqlite3_finalize(st);
    });
    const double s = t.nsecsElapsed() / 1e9;
    linhas = std::accumulate(lidas.begin(), lidas.end(), qint64(0));
    // The sum is used so that the reads are not optimised away.
    return std::accumulate(somas.begin(), somas.end(), qint64(0)) == 42 ? s + 1e-12 : s;
}

// ---- the floor of an ordered read: the window's own method at its best ----

// Memory taken from the system for one try and given back whole after it: each try pays the first
// touch of every page it writes, as a fresh process does (a heap would hand it the pages of the
// try before, touched already). Reserved, not touched: pages never written cost nothing.
class PaginasNovas
{
public:
    PaginasNovas() = default;
    explicit PaginasNovas(size_t bytes)
        : m_bytes(bytes)
    {
        void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) {
            std::perror("mmap");
            std::exit(1);
        }
        m_dados = static_cast<char *>(p);
    }
    ~PaginasNovas()
    {
        if (m_dados)
            munmap(m_dados, m_bytes);
    }
    PaginasNovas(PaginasNovas &&o) noexcept
        : m_dados(std::exchange(o.m_dados, nullptr))
        , m_bytes(o.m_bytes)
    {
    }
    PaginasNovas &operator=(PaginasNovas &&o) noexcept
    {
        std::swap(m_dados, o.m_dados);
        std::swap(m_bytes, o.m_bytes);
        return *this;
    }
    char *dados() const { return m_dados; }
    size_t bytes() const { return m_bytes; }

private:
    char *m_dados = nullptr;
    size_t m_bytes = 0;
};

// A column of the current row as the C API gives it: its kind, and a text's or blob's bytes.
struct Campo
{
    int tipo = SQLITE_NULL;
    const void *bytes = nullptr;
    quint32 tamanho = 0;
};

// The bytes of a field of an order's key: compared byte by byte, they rank as ORDER BY ranks the
// field with BINARY (NULL first, then numbers by their value, texts by their bytes, blobs). Each
// field ends where no other could go on (a text here holds no zero byte), so a key is the start of
// no other and reversed bytes rank in the reversed order.
inline size_t tamanhoNaChave(const Campo &c)
{
    return c.tipo == SQLITE_NULL ? 1 : c.tipo == SQLITE_INTEGER || c.tipo == SQLITE_FLOAT ? 9 : 2 + size_t(c.tamanho);
}
inline char *escreverCampo(char *p, const Campo &c, sqlite3_stmt *st, int i, bool decrescente)
{
    char *const inicio = p;
    switch (c.tipo) {
    case SQLITE_NULL:
        *p++ = 1;
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, i);
        quint64 b = 0;
        std::memcpy(&b, &d, sizeof b);
        if (d == 0)
            b = 0; // -0 ranks as 0
        b = (b >> 63) ? ~b : b | (quint64(1) << 63);
        *p++ = 2;
        qToBigEndian(b, p);
        p += 8;
        break;
    }
    default:
        *p++ = c.tipo == SQLITE_TEXT ? 3 : 4;
        if (c.tamanho > 0)
            std::memcpy(p, c.bytes, c.tamanho);
        p += c.tamanho;
        *p++ = 0;
        break;
    }
    if (decrescente)
        for (char *q = inicio; q != p; ++q)
            *q = char(~quint8(*q));
    return p;
}

// A row's column in the row's bytes: a number's 8 bytes; a text's or blob's size (one byte below
// 255, else 255 and four bytes) and bytes; nothing for NULL.
inline size_t tamanhoNaLinha(const Campo &c)
{
    if (c.tipo == SQLITE_NULL)
        return 0;
    if (c.tipo == SQLITE_INTEGER || c.tipo == SQLITE_FLOAT)
        return 8;
    return (c.tamanho < 255 ? 1 : 5) + size_t(c.tamanho);
}

// A row kept by a slice: the size of its key when the key is longer than the prefix (4 bytes; 0 for
// a shorter key, which its Posta holds whole), that key, then its columns (tamanhoNaLinha). The
// least memory: on these machines each page of it costs more to touch than the row to copy.
inline quint32 tamanhoDaChave(const char *linha)
{
    quint32 n = 0;
    std::memcpy(&n, linha, sizeof n);
    return n;
}

// A row of a slice in the order: sixteen bytes of its key from some point on as two numbers (zeros
// past its end) and its mark, the slice's number and then the row's within the slice, which ranks
// rows of equal keys as their rowids (each slice's rowids come after the one's before, and a slice
// is read in rowid order). Twenty bytes a row.
#pragma pack(push, 4)
struct Posta
{
    quint64 alto, baixo;
    quint32 marca;
};
#pragma pack(pop)
static_assert(sizeof(Posta) == 20);
inline constexpr int BitsDaLinha = 29; // rows of a slice; the rest, its number (up to 8 slices)
inline constexpr size_t NoPrefixo = 16;

// Sixteen bytes of the key `chave` (of `n` bytes) from `desde` on.
inline Posta prefixo(const char *chave, size_t n, size_t desde, quint32 marca)
{
    unsigned char b[NoPrefixo] = {};
    if (desde < n)
        std::memcpy(b, chave + desde, std::min(NoPrefixo, n - desde));
    return { qFromBigEndian<quint64>(b), qFromBigEndian<quint64>(b + 8), marca };
}

// The same of a row's key, kept when longer than the prefix. Postas whose first sixteen bytes agree
// hold keys all longer than the prefix, or all equal (no key is the start of another): only kept
// keys are read again.
inline Posta prefixo(const char *linha, size_t desde, quint32 marca)
{
    return prefixo(linha + 4, tamanhoDaChave(linha), desde, marca);
}

// The keys of two rows past their first sixteen bytes: negative, zero or positive. Where the
// prefixes agree and either key ends within them, both are equal.
inline int compararResto(const char *a, const char *b)
{
    const quint32 na = tamanhoDaChave(a), nb = tamanhoDaChave(b);
    if (na <= NoPrefixo || nb <= NoPrefixo)
        return 0;
    if (const int r = std::memcmp(a + 4 + NoPrefixo, b + 4 + NoPrefixo, std::min(na, nb) - NoPrefixo))
        return r;
    return (na > nb) - (na < nb);
}

// One slice's rows as it reads them: their bytes in blocks of fresh memory, where each row is, and
// the rows' Postas (in the order read, then in the key's).
struct FatiaEmMemoria
{
    static constexpr size_t Bloco = size_t(64) << 20;
    std::vector<PaginasNovas> blocos;
    size_t usado = 0; // of the last block
    PaginasNovas postas, enderecos;
    quint32 n = 0;
    bool longas = false; // a key longer than the prefix
    bool inteira = false; // read to its end, not stopped
    char *lugar(size_t bytes)
    {
        if (blocos.empty() || usado + bytes > blocos.back().bytes()) {
            blocos.emplace_back(std::max(Bloco, bytes));
            usado = 0;
        }
        char *p = blocos.back().dados() + usado;
        usado += bytes;
        return p;
    }
    Posta *emOrdem() const { return reinterpret_cast<Posta *>(postas.dados()); }
    const char **linhas() const { return reinterpret_cast<const char **>(enderecos.dados()); }
};

// Postas by their prefixes, then their marks.
inline bool porPrefixo(const Posta &a, const Posta &b)
{
    if (a.alto != b.alto)
        return a.alto < b.alto;
    if (a.baixo != b.baixo)
        return a.baixo < b.baixo;
    return a.marca < b.marca;
}

// Reads slice k (rowids `de` to `ate`) of the statement on `db`, each row kept with its key, then
// sorts its rows by (key, rowid): by the keys' first sixteen bytes, then each run of rows whose bytes
// so far agree by the next sixteen (the rows are fetched once a run, not at each comparison).
inline void lerFatiaOrdenada(
    FatiaEmMemoria &f, sqlite3 *db, const QByteArray &sql, const Leitura &l, quint32 k, qint64 de, qint64 ate)
{
    // As many rows as the slice has rowids at the most, and as a Posta's mark can tell.
    const size_t teto = size_t(std::clamp<qint64>(ate - de + 1, 1, qint64(1) << BitsDaLinha));
    f.postas = PaginasNovas(teto * sizeof(Posta));
    f.enderecos = PaginasNovas(teto * sizeof(const char *));
    const quint32 marcaDaFatia = k << BitsDaLinha;
    sqlite3_stmt *st = preparar(db, sql, l, de, ate);
    const int chaves = int(l.ordem.size()), n = sqlite3_column_count(st) - chaves;
    int rc;
    std::vector<Campo> campos(size_t(n + chaves));
    std::string chave;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (f.n == teto) {
            std::fprintf(stderr, "uma fatia de %s passa de %zu linhas\n", l.tabela.constData(), teto);
            std::exit(1);
        }
        // Each column fetched once.
        size_t tamanhoChave = 0, bytes = 0;
        for (int i = 0; i < n + chaves; ++i) {
            Campo &c = campos[size_t(i)];
            c.tipo = sqlite3_column_type(st, i);
            if (c.tipo == SQLITE_TEXT || c.tipo == SQLITE_BLOB) {
                c.bytes = c.tipo == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(st, i))
                                                : sqlite3_column_blob(st, i);
                c.tamanho = quint32(sqlite3_column_bytes(st, i));
            }
            if (i < n)
                bytes += tamanhoNaLinha(c);
            else
                tamanhoChave += tamanhoNaChave(c);
        }
        chave.resize(tamanhoChave);
        char *p = chave.data();
        for (int i = n; i < n + chaves; ++i)
            p = escreverCampo(p, campos[size_t(i)], st, i, l.decrescente);
        const quint32 guardada = tamanhoChave > NoPrefixo ? quint32(tamanhoChave) : 0;
        char *const linha = f.lugar(4 + guardada + bytes);
        std::memcpy(linha, &guardada, sizeof guardada);
        std::memcpy(linha + 4, chave.data(), guardada);
        p = linha + 4 + guardada;
        for (int i = 0; i < n; ++i) {
            const Campo &c = campos[size_t(i)];
            switch (c.tipo) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER: {
                const qint64 x = sqlite3_column_int64(st, i);
                std::memcpy(p, &x, sizeof x);
                p += sizeof x;
                break;
            }
            case SQLITE_FLOAT: {
                const double x = sqlite3_column_double(st, i);
                std::memcpy(p, &x, sizeof x);
                p += sizeof x;
                break;
            }
            default:
                if (c.tamanho < 255) {
                    *p++ = char(c.tamanho);
                } else {
                    *p++ = char(255);
                    std::memcpy(p, &c.tamanho, sizeof c.tamanho);
                    p += sizeof c.tamanho;
                }
                if (c.tamanho > 0)
                    std::memcpy(p, c.bytes, c.tamanho);
                p += c.tamanho;
                break;
            }
        }
        f.longas = f.longas || guardada > 0;
        f.linhas()[f.n] = linha;
        f.emOrdem()[f.n] = prefixo(chave.data(), chave.size(), 0, marcaDaFatia | f.n);
        ++f.n;
    }
    sqlite3_finalize(st);
    f.inteira = rc == SQLITE_DONE;
    if (!f.inteira)
        return; // stopped: the try is lost
    Posta *const postas = f.emOrdem();
    std::sort(postas, postas + f.n, porPrefixo);
    if (!f.longas)
        return;
    const quint32 linhaDe = (quint32(1) << BitsDaLinha) - 1;
    const auto refinar = [&](auto &eu, Posta *de, Posta *ate, size_t desde) -> void {
        while (de != ate) {
            Posta *run = de + 1;
            while (run != ate && run->alto == de->alto && run->baixo == de->baixo)
                ++run;
            if (run - de > 1 && tamanhoDaChave(f.linhas()[de->marca & linhaDe]) > desde) {
                for (Posta *p = de; p != run; ++p)
                    *p = prefixo(f.linhas()[p->marca & linhaDe], desde, p->marca);
                std::sort(de, run, porPrefixo);
                eu(eu, de, run, desde + NoPrefixo);
            }
            de = run;
        }
    };
    refinar(refinar, postas, postas + f.n, NoPrefixo);
    // The first bytes back, which the merge compares, where the runs changed them: the kept keys.
    for (Posta *p = postas; p != postas + f.n; ++p)
        if (const char *linha = f.linhas()[p->marca & linhaDe]; tamanhoDaChave(linha) > 0)
            *p = prefixo(linha, 0, p->marca);
}

// The slices' sorted rows merged by a tree of losers: `ler` each row in the order of `antes`. Of the
// plain merges at 1,000,000 rows, this one and std::merge of pairs in threads were the fastest
// (about 0.12 s on a loaded machine; a scan of the slices' next rows for the least took 1.4 times
// as long), and this one takes no memory of its own.
template <class Antes, class Ler>
void intercalar(const std::vector<FatiaEmMemoria> &fs, const Antes &antes, const Ler &ler)
{
    size_t folhas = 1;
    while (folhas < fs.size())
        folhas *= 2;
    std::vector<const Posta *> pos(folhas, nullptr), fim(folhas, nullptr);
    for (size_t i = 0; i < fs.size(); ++i) {
        pos[i] = fs[i].emOrdem();
        fim[i] = pos[i] + fs[i].n;
    }
    // Whether slice a's next row comes before b's: a slice ended comes after every other.
    const auto vence = [&](size_t a, size_t b) {
        if (pos[a] == fim[a])
            return false;
        if (pos[b] == fim[b])
            return true;
        return antes(*pos[a], *pos[b]);
    };
    std::vector<size_t> perdedor(folhas);
    const auto jogar = [&](auto &eu, size_t no) -> size_t {
        if (no >= folhas)
            return no - folhas;
        const size_t a = eu(eu, 2 * no), b = eu(eu, 2 * no + 1);
        perdedor[no] = vence(a, b) ? b : a;
        return vence(a, b) ? a : b;
    };
    size_t w = jogar(jogar, 1);
    while (pos[w] != fim[w]) {
        ler(*pos[w]);
        ++pos[w];
        for (size_t no = (w + folhas) / 2; no >= 1; no /= 2)
            if (vence(perdedor[no], w))
                std::swap(perdedor[no], w);
    }
}

// The read in its order as the window reads it at its best (qdb::lerOrdenadoEmLinhas): a NOT
// INDEXED scan on the connections' threads, each over a slice of rowids, each slice's rows kept in
// fresh memory with their keys and sorted in the slice's thread, then the slices merged here by a
// tree of losers, each row read in its turn. Seconds, the connections opened before; the memory
// given back after the clock stops.
inline double lerOrdenadaEmFatias(const Leitura &l, const Conexoes &c, qint64 &linhas)
{
    const int fios = c.quantas();
    const auto fatias = fatiasDe(l, c[0], fios);
    const QByteArray sql = sqlDaFatia(l);
    std::vector<FatiaEmMemoria> lidas(static_cast<size_t>(fios));
    QElapsedTimer t;
    t.start();
    aoMesmoTempo(size_t(fios), [&](size_t k) {
        lerFatiaOrdenada(lidas[k], c[int(k)], sql, l, quint32(k), fatias[k].first, fatias[k].second);
    });
    linhas = 0;
    for (const FatiaEmMemoria &f : lidas) {
        if (!f.inteira)
            return t.nsecsElapsed() / 1e9;
        linhas += f.n;
    }
    const bool longas = std::any_of(lidas.begin(), lidas.end(), [](const FatiaEmMemoria &f) { return f.longas; });
    const quint32 linhaDe = (quint32(1) << BitsDaLinha) - 1;
    const auto linha = [&](const Posta &p) { return lidas[p.marca >> BitsDaLinha].linhas()[p.marca & linhaDe]; };
    const auto antes = [&](const Posta &a, const Posta &b) {
        if (a.alto != b.alto)
            return a.alto < b.alto;
        if (a.baixo != b.baixo)
            return a.baixo < b.baixo;
        if (longas)
            if (const int r = compararResto(linha(a), linha(b)))
                return r < 0;
        return a.marca < b.marca;
    };
    qint64 soma = 0;
    const auto ler = [&](const Posta &p) {
        const char *r = linha(p);
        soma += tamanhoDaChave(r) + quint8(r[4 + tamanhoDaChave(r)]);
    };
    intercalar(lidas, antes, ler);
    const double s = t.nsecsElapsed() / 1e9;
    return soma == 42 ? s + 1e-12 : s;
}

// The baseline of a window's read on `fios` threads, each way the best of `vezes`: the figures
// "base_varredura" (the NOT INDEXED scan over the threads; with an order, each slice sorted in its
// thread and the slices merged: lerOrdenadaEmFatias), "base_indice" (the plan SQLite picks),
// "base" (the faster), "linhas" (the rows) and "ordenada"; a way whose every try was stopped tells
// the bound instead (informar of a Forma). A read of a few first rows (a LIMIT) is read on one
// thread, SQLite's plan against the same NOT INDEXED. Seconds.
inline double base(int vezes, const Leitura &l, int fios, const char *prefixo = "")
{
    const bool limitada = l.limite > 0;
    Forma indice, varredura;
    qint64 linhas = 0;
    {
        const Conexoes c(limitada ? 1 : fios);
        const auto tentar = [&](Forma &f, const std::function<double(qint64 &)> &ler) {
            if (f.desistiu)
                return;
            qint64 n = 0;
            const Tentativa t(std::min(indice.segundos, varredura.segundos), c.todas());
            f.tentativa(t, t.fim(ler(n)));
            // A stopped try read only some of the rows.
            if (!t.parada())
                linhas = std::max(linhas, n);
        };
        const auto plano = [&](qint64 &n) { return lerPlano(l, false, n); };
        const auto varrer = [&](qint64 &n) {
            if (limitada)
                return lerPlano(l, true, n);
            return l.ordem.empty() ? lerVarredura(l, c, n) : lerOrdenadaEmFatias(l, c, n);
        };
        for (int vez = 0; vez < vezes; ++vez) {
            // The way likely fastest first, so that the other stops at its time: for a few first
            // rows the index that gives them, else the slices (an index walk over many rows
            // fetches each row through its key: minutes at 10,000,000 rows).
            if (limitada) {
                tentar(indice, plano);
                tentar(varredura, varrer);
            } else {
                tentar(varredura, varrer);
                tentar(indice, plano);
            }
        }
    }
    const QByteArray p(prefixo);
    informar(p + "base_indice", indice);
    informar(p + "base_varredura", varredura);
    informar(p + "linhas", double(linhas));
    informar(p + "ordenada", !l.ordem.empty() && !limitada);
    informar(p + "fios", limitada ? 1 : fios);
    const double b = std::min(indice.segundos, varredura.segundos);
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
    double melhorDeTodas = SemTempo;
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
            if (t.semFim())
                break;
        }
    }
    return melhorDeTodas;
}

// The same baseline for a window that reads its statements at once, each on a connection of its
// own (the first on the program's): each way, from the start to the last statement's end, the best
// of `vezes`; the fastest way, in seconds.
inline double baseAgregadoJuntos(int vezes, const std::vector<std::vector<QByteArray>> &alternativas)
{
    double melhorDeTodas = SemTempo;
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
            if (tentativa.semFim())
                break;
        }
    }
    return melhorDeTodas;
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
    double melhorDeTodas = SemTempo;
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
        if (tentativa.semFim())
            break;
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
    double melhor = SemTempo;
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
        if (tentativa.semFim())
            break;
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

    // The folder of a data set with the generator's books of `tam` in its data file, then what
    // `depois` writes on the open connection: named by what it holds (conjunto), so that the benches
    // that read the same books share one, with `variante` after when `depois` changes them.
    QString gerar(const gerador::Tamanho &tam, const QString &variante = {}, const std::function<void()> &depois = {})
    {
        const QString raiz = m_guardar.isEmpty() ? m_temporaria.path() : m_guardar;
        const QString pasta = raiz + u'/' + conjunto(tam) + (variante.isEmpty() ? QString() : u'-' + variante);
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

    // "1000000" (payables and as many receivables, no bank movements), "1000000-so-pagar-mov1000"…
    static QString conjunto(const gerador::Tamanho &t)
    {
        const gerador::Tamanho padrao;
        QString n = QString::number(t.contas);
        if (!t.receber)
            n += QStringLiteral("-so-pagar");
        if (t.movimentos > 0)
            n += QStringLiteral("-mov%1").arg(t.movimentos);
        if (t.pessoas != padrao.pessoas)
            n += QStringLiteral("-pessoas%1").arg(t.pessoas);
        if (t.concentracao > 0)
            n += QStringLiteral("-concentrado%1").arg(t.concentracao);
        return n;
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

// This bench run again as fresh processes of the kinds `modos`, one of each in turn, `vezes` rounds,
// on the data in `pasta`: a window and its baseline measured under the same load. Each kind's runs'
// figures, in the order of `modos`.
inline std::vector<std::vector<Valores>> filhosEmTurnos(
    int vezes, const std::vector<const char *> &modos, const QString &pasta)
{
    std::vector<std::vector<Valores>> vs(modos.size());
    for (int vez = 0; vez < vezes; ++vez)
        for (size_t m = 0; m < modos.size(); ++m)
            vs[m].push_back(filho({ QStringLiteral("--filho"), QString::fromLatin1(modos[m]), pasta }));
    return vs;
}

// The baseline of the window's read (`base`'s figures, on `fios` threads) and the store's read of
// the same rows (`loja`), the best of `vezes`: the figure "loja" in seconds beside base's.
inline void lerComoALoja(int vezes, const Leitura &l, int fios, const std::function<void()> &loja)
{
    base(vezes, l, fios);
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

// A way's figure over several children, best and median (Forma's, through informar): "parada após
// X s" where every try of every child was stopped, X the longest bound; where only some children's
// were, the figure of the others and how many were stopped.
inline QByteArray segundosOuParada(const std::vector<Valores> &vs, const QByteArray &nome)
{
    std::vector<Valores> terminadas;
    double parada = 0;
    for (const Valores &v : vs) {
        if (v.count(nome))
            terminadas.push_back(v);
        else if (v.count(nome + "_parada"))
            parada = std::max(parada, v.at(nome + "_parada"));
    }
    const QByteArray apos = "parada após " + QByteArray::number(parada, 'f', 3) + " s";
    if (terminadas.empty())
        return apos;
    QByteArray r = segundos(terminadas, nome.constData());
    if (terminadas.size() < vs.size())
        r += " (" + apos + " em " + QByteArray::number(qsizetype(vs.size() - terminadas.size())) + " de "
            + QByteArray::number(qsizetype(vs.size())) + " processos)";
    return r;
}

// The line of a baseline, from each child's figures (base's, with the prefix): the NOT INDEXED scan
// over the window's threads (with the slices sorted and merged where the read has an order), the
// plan SQLite picks, and the faster, best and median.
inline void imprimirBase(const std::vector<Valores> &ls, const char *descricao, const QByteArray &prefixo = {})
{
    const Valores l = melhores(ls);
    const int fios = l.count(prefixo + "fios") ? int(l.at(prefixo + "fios")) : 1;
    const bool ordenada = l.count(prefixo + "ordenada") && l.at(prefixo + "ordenada") > 0;
    const QByteArray varredura = fios > 1 ? "NOT INDEXED em " + QByteArray::number(fios) + " fatias de rowid"
            + (ordenada ? ", cada uma ordenada no seu fio, e a intercalação" : "")
                                          : QByteArray("NOT INDEXED");
    std::printf("base (%s, API C, %.0f linhas): %s %s; plano do SQLite %s; a mais rápida %s\n", descricao,
        l.at(prefixo + "linhas"), varredura.constData(), segundosOuParada(ls, prefixo + "base_varredura").constData(),
        segundosOuParada(ls, prefixo + "base_indice").constData(),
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
    // A baseline whose every way was stopped has no time to compare with.
    if (!terminou(b))
        std::printf("medida %s %lld: janela %.3f s, base parada, razão -, memória +%.0f MB\n", nome,
            static_cast<long long>(tamanho), j, mediana(memorias));
    else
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
// "leitura" (lerComoALoja's figures and "pico_leitura") and as many of the kind "janela", in turn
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
    std::vector<std::vector<Valores>> vs = filhosEmTurnos(vezes, { "leitura", "janela" }, pasta);
    LeiturasEJanelas r { std::move(vs[0]), std::move(vs[1]) };
    imprimirLeituras(r.leituras, descricaoBase);
    imprimirAbertura("", carga, r.janelas, r.leituras);
    imprimirMedida(nome, tamanho, r.janelas, "completa", r.leituras, "base");
    return r;
}

} // namespace medida
