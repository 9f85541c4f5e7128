#include "platform/leituraordenada.h"

#include <sqlcipher/sqlite3.h>

#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <malloc.h>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace plataforma::qdb {

QString clausulaOrdem(const std::vector<ChaveOrdem> &ordem)
{
    QStringList termos;
    for (const ChaveOrdem &k : ordem)
        termos << k.coluna + (k.decrescente ? QStringLiteral(" DESC") : QString());
    termos << QStringLiteral("rowid");
    return QStringLiteral(" ORDER BY ") + termos.join(QStringLiteral(", "));
}

namespace {

using Tipo = Consulta::Campo::Tipo;

// NULL, numbers, texts, blobs: the classes an order puts one after the other.
int classeDoCampo(Tipo t)
{
    switch (t) {
    case Tipo::Nulo:
        return 0;
    case Tipo::Inteiro:
    case Tipo::Real:
        return 1;
    case Tipo::Texto:
        return 2;
    case Tipo::Blob:
        break;
    }
    return 3;
}

template <class T> int sinal(T a, T b)
{
    return (a > b) - (a < b);
}

// An integer against a real by their exact values: a real past 2^53 is a whole number, which an
// integer near it may differ from by less than the real's step.
int inteiroContraReal(qint64 i, double r)
{
    if (r < -9223372036854775808.0)
        return 1;
    if (r >= 9223372036854775808.0)
        return -1;
    const auto inteira = static_cast<qint64>(r);
    if (i != inteira)
        return i < inteira ? -1 : 1;
    return sinal(static_cast<double>(i), r);
}

} // namespace

int compararCampos(const Consulta::Campo &a, const Consulta::Campo &b)
{
    const int ca = classeDoCampo(a.tipo), cb = classeDoCampo(b.tipo);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    switch (ca) {
    case 0:
        return 0;
    case 1:
        if (a.tipo == Tipo::Inteiro && b.tipo == Tipo::Inteiro)
            return sinal(a.inteiro, b.inteiro);
        if (a.tipo == Tipo::Real && b.tipo == Tipo::Real)
            return sinal(a.real, b.real);
        return a.tipo == Tipo::Inteiro ? inteiroContraReal(a.inteiro, b.real) : -inteiroContraReal(b.inteiro, a.real);
    default:
        break;
    }
    const qsizetype n = std::min(a.bytes.size(), b.bytes.size());
    const int r = n > 0 ? std::memcmp(a.bytes.data(), b.bytes.data(), size_t(n)) : 0;
    return r != 0 ? (r < 0 ? -1 : 1) : sinal(a.bytes.size(), b.bytes.size());
}

namespace {

// Whether the slices' rows, merged here, come in the order the engine gives: no transaction of this
// connection that the others would not see, texts in UTF-8 (compared as bytes), every key compared
// by BINARY as the table declares it; and a sort at all (the table's own order needs none).
bool cortavel(Banco &banco, const QString &tabela, const std::vector<ChaveOrdem> &ordem)
{
    if (ordem.empty() || banco.emTransacao())
        return false;
    if (banco.escalar(QStringLiteral("PRAGMA encoding")).toString() != QStringLiteral("UTF-8"))
        return false;
    const QByteArray t = tabela.toUtf8();
    for (size_t i = 0; i < ordem.size(); ++i) {
        const QByteArray c = ordem[i].coluna.toUtf8();
        const char *tipo = nullptr;
        const char *colecao = nullptr;
        int chave = 0;
        if (sqlite3_table_column_metadata(
                banco.handle(), "main", t.constData(), c.constData(), &tipo, &colecao, nullptr, &chave, nullptr)
                != SQLITE_OK
            || !colecao || sqlite3_stricmp(colecao, "BINARY") != 0)
            return false;
        if (i == 0 && chave != 0 && tipo && sqlite3_stricmp(tipo, "INTEGER") == 0)
            return false; // the rowid
    }
    return true;
}

// A reader's statement stops at its next steps once the read is given up.
int pararSePedido(void *parar)
{
    return static_cast<std::atomic<bool> *>(parar)->load() ? 1 : 0;
}

// The rows handed before the slices are sorted, when an index gives them: a window's first screen.
constexpr qint64 LinhasAntecipadas = 256;

// Whether the statement reads its rows in its order without sorting every row first (an index
// walked in that order; rows of an equal first key sorted among themselves at most).
bool semOrdenarTudo(Banco &banco, const QString &tabela, const QString &sql, const QVariantList &parametros)
{
    Consulta q = banco.consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, parametros);
    while (q.proxima()) {
        const QString passo = q.texto(3);
        if (passo.startsWith(QStringLiteral("USE TEMP B-TREE FOR ORDER BY"))
            || passo == QStringLiteral("SCAN ") + tabela)
            return false;
    }
    return true;
}

// One slice of rowids: its statement and the keys of its current row.
struct Fatia
{
    QString sql;
    QVariantList parametros;
    std::optional<Consulta> consulta;
    bool temLinha = false;
    std::vector<Consulta::Campo> chave; // the order's keys, then the rowid
};

// Runs what it holds on every way out of the scope.
struct AoSair
{
    std::function<void()> f;
    ~AoSair() { f(); }
};

// Whether the read is cut in slices: a long table, and an order the merge here gives as SQLite would.
bool emFatias(Banco &banco, const QString &tabela, const std::vector<ChaveOrdem> &ordem, int fatias)
{
    return fatias >= 2 && banco.linhasNoMaximo(tabela) >= LinhasParaDividir && cortavel(banco, tabela, ordem);
}

QString deTabela(const QString &tabela)
{
    return QStringLiteral(" FROM ") + tabela + QStringLiteral(" NOT INDEXED");
}

// The one statement, when the read is not cut.
Consulta umaSoConsulta(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem)
{
    return banco.consulta(QStringLiteral("SELECT ") + colunas + deTabela(tabela)
            + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) + clausulaOrdem(ordem),
        parametros);
}

struct SqlFatia
{
    QString sql;
    QVariantList parametros;
    qint64 de = 0, ate = 0; // about the rowids it holds: from de (excluded) to ate
};

// Each slice's statement: the caller's columns, then the order's keys and the rowid, for comparing
// the slices' rows; sorted by the engine, or (`ordenada` false) in the table's own order, which
// its scan gives without a sort. Slice k holds the rowids in
// (limites[k], limites[k + 1]]: the first has no lower bound and the last no upper one, so that every row falls in one
// slice whatever the bounds.
std::vector<SqlFatia> sqlDasFatias(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem, int fatias, bool ordenada = true)
{
    const VaoRowid vao = vaoRowid(banco, tabela);
    const std::vector<qint64> limites = limitesDeRowid(vao, fatias);
    QString selecao = QStringLiteral("SELECT ") + colunas;
    for (const ChaveOrdem &k : ordem)
        selecao += QStringLiteral(", ") + k.coluna;
    selecao += QStringLiteral(", rowid");
    std::vector<SqlFatia> r(static_cast<size_t>(fatias));
    for (int k = 0; k < fatias; ++k) {
        SqlFatia &f = r[size_t(k)];
        f.de = k > 0 ? limites[size_t(k)] : vao.menor - 1;
        f.ate = k < fatias - 1 ? limites[size_t(k) + 1] : qint64(quint64(vao.menor) + vao.vao);
        QStringList condicoes;
        if (!condicao.isEmpty())
            condicoes << u'(' + condicao + u')';
        f.parametros = parametros;
        if (k > 0) {
            condicoes << QStringLiteral("rowid > ?");
            f.parametros << limites[size_t(k)];
        }
        if (k < fatias - 1) {
            condicoes << QStringLiteral("rowid <= ?");
            f.parametros << limites[size_t(k) + 1];
        }
        f.sql = selecao + deTabela(tabela) + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))
            + (ordenada ? clausulaOrdem(ordem) : QStringLiteral(" ORDER BY rowid"));
    }
    return r;
}

// While the slices sort, a window's first rows, through an index that gives them in order: the
// merge passes over as many, the same rows in the same order. Returns how many were handed.
qint64 lerAdiante(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem, const std::atomic<int> &ordenadas, int fatias,
    const std::function<void(const Consulta &)> &cada)
{
    const QString sql = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela
        + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) + clausulaOrdem(ordem)
        + QStringLiteral(" LIMIT ?");
    if (!semOrdenarTudo(banco, tabela, sql, parametros))
        return 0;
    // Only while the slices sort, and a tenth of a second at most: a filter the index doesn't hold
    // may make the index walk fetch many rows for few. Called off with the connection, too; its
    // own watch is put back after.
    struct Vigia
    {
        const std::atomic<int> *ordenadas;
        int fatias;
        const std::atomic<bool> *parar;
        std::chrono::steady_clock::time_point fim;
    } vigia { &ordenadas, fatias, banco.paradaObservada(),
        std::chrono::steady_clock::now() + std::chrono::milliseconds(100) };
    sqlite3_progress_handler(
        banco.handle(), 100,
        [](void *p) {
            const auto *v = static_cast<const Vigia *>(p);
            return v->ordenadas->load() >= v->fatias || (v->parar && v->parar->load())
                    || std::chrono::steady_clock::now() > v->fim
                ? 1
                : 0;
        },
        &vigia);
    const AoSair devolver { [&banco] { banco.pararQuando(banco.paradaObservada()); } };
    qint64 antecipadas = 0;
    try {
        Consulta c = banco.consulta(sql, parametros + QVariantList { LinhasAntecipadas });
        while (c.proxima()) {
            cada(c);
            ++antecipadas;
        }
    } catch (const Erro &) {
        // Cut short (or failed: the slices' read then reports it): the merge passes over the rows
        // handed so far.
    }
    return antecipadas;
}

// The part of slice `s` scanned (0 to 1) by the time its row `rowid` was read, or -1 when it can't
// be told (no row read yet, rows added past its span since).
double parteVarrida(bool varrida, qint64 rowid, const SqlFatia &s)
{
    if (varrida)
        return 1;
    if (rowid <= s.de || s.ate <= s.de)
        return -1;
    return std::min(1.0, double(rowid - s.de) / double(s.ate - s.de));
}

// The slices' threads, one a slice, each counted once it ends. Joined however the read ends,
// `parar` set first: what it reads stops at its next steps.
class FiosDasFatias
{
public:
    explicit FiosDasFatias(Banco &banco)
        : m_banco(banco)
    {
    }
    ~FiosDasFatias() { encerrar(); }
    std::atomic<bool> parar { false };
    // Slice k's `ler(k, leitor)` in thread k, on a read-only connection of its own that stops at
    // its next steps once `parar` is set. Not read there (lida(k) false) when no connection can be
    // had, when it throws, or when it returns false.
    void iniciar(int fatias, const std::function<bool(size_t, Banco &)> &ler)
    {
        m_leitores.resize(size_t(fatias));
        m_lidas.assign(size_t(fatias), false);
        for (int k = 0; k < fatias; ++k) {
            m_emCurso.comecou();
            m_fios.emplace_back([this, ler, k] {
                bool lida = false;
                try {
                    std::shared_ptr<Banco> &leitor = m_leitores[size_t(k)];
                    leitor = m_banco.leitorParalelo();
                    if (leitor && !parar) {
                        sqlite3_progress_handler(leitor->handle(), 1000, pararSePedido, &parar);
                        lida = ler(size_t(k), *leitor);
                    }
                } catch (...) {
                    lida = false;
                }
                m_lidas[size_t(k)] = lida;
                m_emCurso.acabou();
            });
        }
    }
    // Until every thread has ended; with `aCada`, run at once and every few milliseconds meanwhile.
    void esperar(const std::function<void()> &aCada = {}) { m_emCurso.esperar(aCada); }
    // Whether slice k was read in its thread (once esperar is back).
    bool lida(size_t k) const { return m_lidas[k]; }
    void juntar()
    {
        parar = true;
        for (std::thread &t : m_fios)
            if (t.joinable())
                t.join();
    }
    // The threads joined and their connections given back: no statement may hold them any more.
    void encerrar()
    {
        juntar();
        for (std::shared_ptr<Banco> &l : m_leitores)
            if (l) {
                sqlite3_progress_handler(l->handle(), 0, nullptr, nullptr);
                m_banco.devolverLeitor(std::move(l));
            }
    }

private:
    Banco &m_banco;
    std::vector<std::thread> m_fios;
    std::vector<std::shared_ptr<Banco>> m_leitores;
    std::vector<char> m_lidas; // one thread's each: not packed in bits that others write too
    FiosEmCurso m_emCurso;
};

} // namespace

int lerOrdenado(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem,
    const std::function<void(const Consulta &)> &cada, int fatias)
{
    if (!emFatias(banco, tabela, ordem, fatias)) {
        Consulta c = umaSoConsulta(banco, tabela, colunas, condicao, parametros, ordem);
        while (c.proxima())
            cada(c);
        return 1;
    }
    const std::vector<SqlFatia> sqls = sqlDasFatias(banco, tabela, colunas, condicao, parametros, ordem, fatias);
    std::vector<Fatia> todas(static_cast<size_t>(fatias));
    for (size_t k = 0; k < todas.size(); ++k) {
        todas[k].sql = sqls[k].sql;
        todas[k].parametros = sqls[k].parametros;
    }

    FiosDasFatias fios(banco);
    // Every statement ended and every reader given back, however this ends: the threads first.
    const AoSair fim { [&] {
        fios.juntar();
        for (Fatia &f : todas)
            f.consulta.reset();
        fios.encerrar();
    } };
    // The slice's scan and sort, which its first step does; one that can't be had or fails there
    // is left to this thread.
    fios.iniciar(fatias, [&](size_t k, Banco &leitor) {
        Fatia &f = todas[k];
        Consulta c = leitor.consulta(f.sql, f.parametros);
        f.temLinha = c.proxima();
        f.consulta.emplace(std::move(c));
        return true;
    });
    fios.esperar();
    for (size_t k = 0; k < todas.size(); ++k)
        if (Fatia &f = todas[k]; !fios.lida(k)) {
            f.consulta.reset();
            f.temLinha = false;
            f.consulta.emplace(banco.consulta(f.sql, f.parametros));
            f.temLinha = f.consulta->proxima();
        }

    const size_t nChaves = ordem.size() + 1;
    const auto lerChave = [nChaves](Fatia &f) {
        const int primeira = f.consulta->colunas() - int(nChaves);
        f.chave.resize(nChaves);
        for (size_t i = 0; i < nChaves; ++i)
            f.chave[i] = f.consulta->campo(primeira + int(i));
    };
    const auto antes = [&ordem](const Fatia &a, const Fatia &b) {
        for (size_t i = 0; i < ordem.size(); ++i)
            if (const int r = compararCampos(a.chave[i], b.chave[i]))
                return ordem[i].decrescente ? r > 0 : r < 0;
        return a.chave.back().inteiro < b.chave.back().inteiro;
    };
    std::vector<Fatia *> vivas;
    for (Fatia &f : todas)
        if (f.temLinha) {
            lerChave(f);
            vivas.push_back(&f);
        }
    while (!vivas.empty()) {
        size_t primeira = 0;
        for (size_t j = 1; j < vivas.size(); ++j)
            if (antes(*vivas[j], *vivas[primeira]))
                primeira = j;
        Fatia &f = *vivas[primeira];
        cada(*f.consulta);
        if (f.consulta->proxima()) {
            lerChave(f);
        } else {
            // Ended: its connection lets go of the file at once.
            f.consulta.reset();
            vivas.erase(vivas.begin() + std::ptrdiff_t(primeira));
        }
    }
    return fatias;
}

namespace {

void acrescentarGrande(std::string &chave, quint64 v)
{
    char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = char(quint8(v >> (56 - 8 * i)));
    chave.append(b, sizeof b);
}

// An integer's bytes in the order of its value.
quint64 comoSemSinal(qint64 v)
{
    return quint64(v) ^ (quint64(1) << 63);
}

// A positive double's bits grow with its value.
quint64 bitsDe(double positivo)
{
    quint64 b = 0;
    std::memcpy(&b, &positivo, sizeof b);
    return b;
}

// A number, integer or real, by its exact value: within the integers' range, its whole part
// (toward zero) and then its fraction (negative, none, positive); reals past that range before
// or after every integer. A real's fraction is exact: r minus its whole part loses no bit.
void acrescentarNumero(std::string &chave, std::optional<qint64> inteiro, double real)
{
    if (inteiro) {
        chave.push_back('\x01');
        acrescentarGrande(chave, comoSemSinal(*inteiro));
        chave.push_back('\x01');
        acrescentarGrande(chave, 0);
        return;
    }
    if (real < -9223372036854775808.0) {
        chave.push_back('\x00');
        acrescentarGrande(chave, ~bitsDe(-real));
        return;
    }
    if (real >= 9223372036854775808.0) {
        chave.push_back('\x02');
        acrescentarGrande(chave, bitsDe(real));
        return;
    }
    const double inteira = std::trunc(real);
    const double fracao = real - inteira;
    chave.push_back('\x01');
    acrescentarGrande(chave, comoSemSinal(static_cast<qint64>(inteira)));
    if (fracao < 0) {
        chave.push_back('\x00');
        acrescentarGrande(chave, ~bitsDe(-fracao));
    } else {
        chave.push_back(fracao > 0 ? '\x02' : '\x01');
        acrescentarGrande(chave, fracao > 0 ? bitsDe(fracao) : 0);
    }
}

// Bytes, then an end no byte string has inside it: a zero byte is written as zero and 0xFF, and
// the end as two zeros, so a string ranks before every longer one that begins with it.
void acrescentarBytes(std::string &chave, QByteArrayView b)
{
    const char *p = b.data(), *fim = b.data() + b.size();
    while (p != fim) {
        const char *zero = static_cast<const char *>(std::memchr(p, 0, size_t(fim - p)));
        if (!zero) {
            chave.append(p, size_t(fim - p));
            break;
        }
        chave.append(p, size_t(zero - p) + 1);
        chave.push_back('\xFF');
        p = zero + 1;
    }
    chave.append(2, '\0');
}

} // namespace

void acrescentarChave(std::string &chave, const Consulta::Campo &campo, bool decrescente)
{
    const size_t inicio = chave.size();
    chave.push_back(char(1 + classeDoCampo(campo.tipo)));
    switch (campo.tipo) {
    case Tipo::Nulo:
        break;
    case Tipo::Inteiro:
        acrescentarNumero(chave, campo.inteiro, 0);
        break;
    case Tipo::Real:
        acrescentarNumero(chave, std::nullopt, campo.real);
        break;
    case Tipo::Texto:
    case Tipo::Blob:
        acrescentarBytes(chave, campo.bytes);
        break;
    }
    // Every field's bytes end where no other field's could go on, so reversing them reverses the
    // order.
    if (decrescente)
        for (size_t i = inicio; i < chave.size(); ++i)
            chave[i] = char(~quint8(chave[i]));
}

namespace {

// The rows read on this thread between two calls of progresso.
constexpr qint64 Bloco = 1024;

// A row of a slice in its order: the first 16 bytes of its key as two numbers (most keys differ
// there; zeros past a shorter key's end) and the row. Twenty bytes a row: a long slice sorts
// beside its rows.
#pragma pack(push, 4)
struct Posta
{
    quint64 alto, baixo;
    quint32 linha;
};
#pragma pack(pop)
static_assert(sizeof(Posta) == 20);
constexpr size_t NoPrefixo = 16;

// A slice's rows as its writer wrote them in the table's order, each row's order key (its bytes
// in `chaves`, from inicios[i] to inicios[i + 1]), and the rows in the order of their keys. Rows
// of equal keys keep the table's order: within a slice the order they were read in, across
// slices the slices' (each slice's rowids come after the one's before), so the rowid needs no
// room in the keys.
struct FatiaEscrita
{
    std::unique_ptr<EscritorDeLinhas> escritor;
    LinhasTipadas linhas;
    std::string chaves;
    std::vector<quint32> inicios; // a slice's keys stay under 4 GiB (checked as they are written)
    bool curtas = false; // every key within the prefix: the keys themselves let go
    std::vector<Posta> emOrdem;
    std::atomic<qint64> lidas { 0 };
    std::atomic<qint64> rowid { 0 }; // of a recent row read; 0 before the first
    std::atomic<bool> varrida { false }; // every row of the slice read
    // The key of row `i` as read; once sorted, the i-th key in order.
    std::string_view chave(size_t i) const
    {
        return std::string_view(chaves.data() + inicios[i], inicios[i + 1] - inicios[i]);
    }
    // The key of a (the i-th key) against the key of b (fb's j-th): negative, zero or positive.
    // No key is the start of another (each field ends with a marker), so where the prefixes
    // agree and one key is no longer than the prefix, both keys are equal; where both are
    // longer, their bytes past the prefix decide.
    int comparar(const Posta &a, size_t i, const FatiaEscrita &fb, const Posta &b, size_t j) const
    {
        if (a.alto != b.alto)
            return a.alto < b.alto ? -1 : 1;
        if (a.baixo != b.baixo)
            return a.baixo < b.baixo ? -1 : 1;
        if (curtas || fb.curtas)
            return 0;
        const std::string_view x = chave(i), y = fb.chave(j);
        if (x.size() <= NoPrefixo || y.size() <= NoPrefixo)
            return 0;
        return x.substr(NoPrefixo).compare(y.substr(NoPrefixo));
    }
    bool antes(const Posta &a, size_t i, const FatiaEscrita &fb, const Posta &b, size_t j) const
    {
        return comparar(a, i, fb, b, j) < 0;
    }
};

// Sixteen bytes of a key from `desde` as a prefix (zeros past its end).
constexpr auto prefixo = [](std::string_view v, size_t desde, quint32 linha) {
    unsigned char b[NoPrefixo] = {};
    if (desde < v.size())
        std::memcpy(b, v.data() + desde, std::min(size_t { NoPrefixo }, v.size() - desde));
    quint64 p[2];
    std::memcpy(p, b, sizeof p);
    return Posta { qFromBigEndian(p[0]), qFromBigEndian(p[1]), linha };
};

constexpr auto porPrefixo = [](const Posta &a, const Posta &b) {
    if (a.alto != b.alto)
        return a.alto < b.alto;
    if (a.baixo != b.baixo)
        return a.baixo < b.baixo;
    return a.linha < b.linha;
};

// Rows sorted by their keys' bytes up to `desde`: each run of them whose bytes there agree is
// sorted by the next sixteen. A run whose keys end within those bytes is of equal keys (no key
// is the start of another), already in the order read.
void refinar(const FatiaEscrita &f, std::vector<Posta>::iterator de, std::vector<Posta>::iterator ate, size_t desde)
{
    while (de != ate) {
        auto run = de + 1;
        while (run != ate && run->alto == de->alto && run->baixo == de->baixo)
            ++run;
        if (run - de > 1 && f.chave(de->linha).size() > desde) {
            for (auto p = de; p != run; ++p)
                *p = prefixo(f.chave(p->linha), desde, p->linha);
            std::sort(de, run, porPrefixo);
            refinar(f, de, run, desde + NoPrefixo);
        }
        de = run;
    }
}

// Past its first rows, a slice's rows and keys get room for as many as the rowids left promise
// at the rate so far: growing them step by step would copy them, and touch fresh memory, again
// and again. Room not reached is never touched.
constexpr qint64 LinhasParaPrever = 4096;

void reservarFatia(FatiaEscrita &f, const SqlFatia &sql, qint64 n, qint64 rowid)
{
    // Rowids past the span (rows added since) or wrapped ones: no guess.
    if (rowid <= sql.de || rowid >= sql.ate)
        return;
    const double lidos = double(rowid) - double(sql.de), vao = double(sql.ate) - double(sql.de);
    const size_t previstas = size_t(std::min(vao, double(n) * vao / lidos * 1.1));
    f.linhas.reservar(previstas);
    f.inicios.reserve(previstas + 1);
    f.chaves.reserve(f.chaves.size() / size_t(n) * previstas);
}

// Reads the slice of `sql` on `b` in the table's order, each row written with its key, then sorts
// its rows by their keys, equal keys in the order read; `fatias` is how many slices the read has.
// False when the read is called off (`parar`). With `progresso` (on the caller's thread), the rows
// read so far every block.
bool lerFatia(FatiaEscrita &f, Banco &b, const SqlFatia &sql, const std::vector<ChaveOrdem> &ordem, int fatias,
    const std::atomic<bool> &parar, const std::function<void(qint64)> &progresso)
{
    const size_t nChaves = ordem.size() + 1;
    {
        Consulta c = b.consulta(sql.sql, sql.parametros);
        f.inicios.assign(1, 0);
        qint64 n = 0;
        while (c.proxima()) {
            if (parar)
                return false;
            f.escritor->escrever(c, f.linhas);
            const int primeira = c.colunas() - int(nChaves);
            for (size_t i = 0; i < ordem.size(); ++i)
                acrescentarChave(f.chaves, c.campo(primeira + int(i)), ordem[i].decrescente);
            if (f.chaves.size() > std::numeric_limits<quint32>::max())
                throw Erro(QStringLiteral("As chaves de ordenação de uma parte da leitura passam de 4 GiB."));
            f.inicios.push_back(quint32(f.chaves.size()));
            f.lidas.store(++n, std::memory_order_relaxed);
            if (n % 256 == 0) {
                const qint64 rowid = c.inteiro(c.colunas() - 1);
                f.rowid.store(rowid, std::memory_order_relaxed);
                if (n == LinhasParaPrever)
                    reservarFatia(f, sql, n, rowid);
            }
            if (progresso && n % Bloco == 0)
                progresso(n);
        }
    }
    f.varrida.store(true, std::memory_order_relaxed);
    std::vector<Posta> ordenar(f.inicios.size() - 1);
    size_t maior = 0;
    for (quint32 i = 0; i < ordenar.size(); ++i) {
        const std::string_view v = f.chave(i);
        maior = std::max(maior, v.size());
        ordenar[i] = prefixo(v, 0, i);
    }
    f.curtas = maior <= NoPrefixo;
    if (f.curtas) {
        // Swapped out, not assigned `{}`: that clears a container and keeps its memory.
        std::string().swap(f.chaves);
        std::vector<quint32>().swap(f.inicios);
        // Left in this thread's heap, a long read's keys would stay with the process while the
        // other slices sort and the merge runs.
        if (ordenar.size() * size_t(fatias) >= LinhasParaDevolver)
            malloc_trim(0);
    }
    // By the prefixes alone, then each run of equal prefixes by the keys' next bytes, sixteen at
    // a time: the keys are fetched once a run, not at each comparison of its rows (most rows of
    // a day tie in their first bytes).
    std::sort(ordenar.begin(), ordenar.end(), porPrefixo);
    if (!f.curtas)
        refinar(f, ordenar.begin(), ordenar.end(), NoPrefixo);
    f.emOrdem = std::move(ordenar);
    if (!f.curtas) {
        // The keys written again in their order, so that the merge reads them one after another,
        // and their first bytes back in the prefixes, which the merge compares.
        std::string emSequencia;
        emSequencia.reserve(f.chaves.size());
        std::vector<quint32> inicios(1, 0);
        inicios.reserve(f.inicios.size());
        for (Posta &p : f.emOrdem) {
            const std::string_view v = f.chave(p.linha);
            p = prefixo(v, 0, p.linha);
            emSequencia += v;
            inicios.push_back(quint32(emSequencia.size()));
        }
        f.chaves = std::move(emSequencia);
        f.inicios = std::move(inicios);
    }
    return true;
}

// The merge: the slice whose next key is least gives the next row; of equal keys, the slice
// whose rowids come first. `cada(fatia, linha)` takes each row in turn but for the first
// `antecipadas`, handed already.
template <class Cada> void intercalar(const std::deque<FatiaEscrita> &todas, qint64 antecipadas, Cada &&cada)
{
    struct Cursor
    {
        size_t fatia;
        size_t posicao = 0;
    };
    std::vector<Cursor> vivas;
    for (size_t k = 0; k < todas.size(); ++k)
        if (!todas[k].emOrdem.empty())
            vivas.push_back({ k });
    const auto posta = [&](const Cursor &c) -> const Posta & { return todas[c.fatia].emOrdem[c.posicao]; };
    while (!vivas.empty()) {
        size_t menor = 0;
        for (size_t j = 1; j < vivas.size(); ++j)
            if (todas[vivas[j].fatia].antes(posta(vivas[j]), vivas[j].posicao, todas[vivas[menor].fatia],
                    posta(vivas[menor]), vivas[menor].posicao))
                menor = j;
        Cursor &c = vivas[menor];
        const FatiaEscrita &f = todas[c.fatia];
        if (antecipadas > 0)
            --antecipadas;
        else
            cada(c.fatia, f.emOrdem[c.posicao].linha);
        if (++c.posicao == f.emOrdem.size())
            vivas.erase(vivas.begin() + std::ptrdiff_t(menor));
    }
}

// The slices' keys, once merged.
void soltarChaves(std::deque<FatiaEscrita> &todas)
{
    for (FatiaEscrita &f : todas) {
        std::string().swap(f.chaves);
        std::vector<quint32>().swap(f.inicios);
        std::vector<Posta>().swap(f.emOrdem);
    }
}

// The merge's order as the places of the rows once the slices' rows are appended one after
// another, slice k's from inicio[k]; `total` rows in all. The keys are let go after. Called off
// with `parar` (the window closed): throws Erro.
std::vector<quint32> intercalarEmPosicoes(std::deque<FatiaEscrita> &todas, const std::vector<quint32> &inicio,
    qint64 antecipadas, size_t total, const std::atomic<bool> &parar)
{
    std::vector<quint32> emOrdem;
    reservarGrande(emOrdem, total);
    intercalar(todas, antecipadas, [&](size_t fatia, quint32 linha) {
        // Called off meanwhile (the window closed): no more of it.
        if ((emOrdem.size() & 0xFFFF) == 0 && parar)
            throw Erro(QString());
        emOrdem.push_back(inicio[fatia] + linha);
    });
    soltarChaves(todas);
    return emOrdem;
}

// The merge's order as (slice << 32) | row, for LinhasTipadas::juntarIntercaladas; `total` rows in
// all. The keys are let go after.
std::vector<quint64> intercalarEmPares(std::deque<FatiaEscrita> &todas, qint64 antecipadas, size_t total)
{
    std::vector<quint64> quais;
    quais.reserve(total - std::min<size_t>(total, size_t(antecipadas)));
    intercalar(todas, antecipadas,
        [&](size_t fatia, quint32 linha) { quais.push_back((quint64(fatia) << 32) | quint64(linha)); });
    soltarChaves(todas);
    return quais;
}

std::vector<LinhasTipadas *> linhasDasFatias(std::deque<FatiaEscrita> &todas)
{
    std::vector<LinhasTipadas *> origens;
    for (FatiaEscrita &f : todas)
        origens.push_back(&f.linhas);
    return origens;
}

// The slices merged in another thread into the order of the rows to be appended, their keys then
// let go; then the rows in `d` already (the few read ahead, `antecipadas`) and every slice's as it
// was read copied there into rows of their own, which this thread puts in place of the rows shown
// once they are whole (those shown stay where they are), and the order handed over to
// escrita.naOrdem a piece at a time. This thread handles the user's input meanwhile (progresso).
// The rows read ahead are kept twice, as shown and among their slice's rows, whose order leaves
// them out: a few hundred at most, copied rather than picked out of the slices.
void entregarNaOrdem(
    std::deque<FatiaEscrita> &todas, LinhasTipadas &d, qint64 antecipadas, size_t total, const EscritaOrdenada &escrita)
{
    const auto progresso = [&](qint64 n) {
        if (escrita.progresso)
            escrita.progresso(n);
    };
    escrita.naOrdem({});
    std::vector<TipoColuna> tipos;
    for (int c = 0; c < d.colunas(); ++c)
        tipos.push_back(d.tipo(c));
    LinhasTipadas jaLidas = d;
    LinhasTipadas todasAsLinhas(tipos);
    std::vector<LinhasTipadas *> fontes { &jaLidas };
    const std::vector<LinhasTipadas *> origens = linhasDasFatias(todas);
    fontes.insert(fontes.end(), origens.begin(), origens.end());
    std::vector<quint32> inicio(todas.size());
    auto proxima = quint32(d.linhas());
    for (size_t k = 0; k < todas.size(); ++k) {
        inicio[k] = proxima;
        proxima += quint32(todas[k].emOrdem.size());
    }
    std::vector<quint32> emOrdem;
    const qint64 jaDadas = antecipadas;
    std::atomic<bool> parar { false }, pronta { false };
    std::exception_ptr falha;
    std::thread juncao([&] {
        try {
            emOrdem = intercalarEmPosicoes(todas, inicio, antecipadas, total, parar);
            if (!parar)
                todasAsLinhas.juntarEmSequencia(fontes);
        } catch (...) {
            falha = std::current_exception();
        }
        pronta = true;
    });
    const AoSair juntar { [&] {
        parar = true;
        if (juncao.joinable())
            juncao.join();
    } };
    while (!pronta) {
        progresso(jaDadas);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    juncao.join();
    if (falha)
        std::rethrow_exception(falha);
    d = std::move(todasAsLinhas);
    constexpr size_t Peca = 65'536;
    qint64 dadas = jaDadas;
    for (size_t i = 0; i < emOrdem.size(); i += Peca) {
        const size_t n = std::min(Peca, emOrdem.size() - i);
        escrita.naOrdem(std::span<const quint32>(emOrdem).subspan(i, n));
        dadas += qint64(n);
        progresso(dadas);
    }
}

// The slices' rows, but for the first `antecipadas` (handed already), appended in their merged
// order to the rows `destino` gives, asked for only when there is a row to append.
void juntarNaOrdem(
    std::deque<FatiaEscrita> &todas, qint64 antecipadas, size_t total, const std::function<LinhasTipadas &()> &destino)
{
    const std::vector<quint64> quais = intercalarEmPares(todas, antecipadas, total);
    // Freed in the slices' threads' heaps, many rows' keys would stay with the process.
    if (quais.size() >= LinhasParaDevolver)
        malloc_trim(0);
    if (!quais.empty())
        destino().juntarIntercaladas(linhasDasFatias(todas), quais);
}

} // namespace

std::vector<std::unique_ptr<EscritorDeLinhas>> lerOrdenadoEmLinhas(Banco &banco, const QString &tabela,
    const QString &colunas, const QString &condicao, const QVariantList &parametros,
    const std::vector<ChaveOrdem> &ordem, const EscritaOrdenada &escrita, int fatias)
{
    std::vector<std::unique_ptr<EscritorDeLinhas>> usados;
    LinhasTipadas *destino = nullptr;
    const auto linhasDestino = [&]() -> LinhasTipadas & {
        if (!destino)
            destino = &escrita.destino();
        return *destino;
    };
    const auto progresso = [&](qint64 n) {
        if (escrita.progresso)
            escrita.progresso(n);
    };
    if (!emFatias(banco, tabela, ordem, fatias)) {
        usados.push_back(escrita.novoEscritor());
        Consulta c = umaSoConsulta(banco, tabela, colunas, condicao, parametros, ordem);
        for (qint64 n = 1; c.proxima(); ++n) {
            usados.back()->escrever(c, linhasDestino());
            if (n % Bloco == 0)
                progresso(n);
        }
        return usados;
    }
    const std::vector<SqlFatia> sqls = sqlDasFatias(banco, tabela, colunas, condicao, parametros, ordem, fatias, false);
    // A read called off (its window closed) gives its slices' memory back to the system once they
    // are let go: it stayed in the heaps of the threads that read them.
    const AoSair devolver { [excecoes = std::uncaught_exceptions()] {
        if (std::uncaught_exceptions() > excecoes)
            malloc_trim(0);
    } };
    std::deque<FatiaEscrita> todas(static_cast<size_t>(fatias)); // never moved: the threads hold them
    for (FatiaEscrita &f : todas) {
        f.escritor = escrita.novoEscritor();
        f.linhas.redefinir(escrita.tipos);
    }
    FiosDasFatias fios(banco);
    std::atomic<int> ordenadas { 0 }; // the slices sorted in other threads
    // The threads joined before what they use goes, however this ends.
    const AoSair fim { [&] { fios.encerrar(); } };
    // A slice that can't be had or fails in another thread is read again by this one, and what
    // fails then is reported.
    fios.iniciar(fatias, [&](size_t k, Banco &leitor) {
        if (!lerFatia(todas[k], leitor, sqls[k], ordem, fatias, fios.parar, {}))
            return false;
        ++ordenadas;
        return true;
    });
    qint64 antecipadas = 0;
    if (escrita.progresso) {
        std::unique_ptr<EscritorDeLinhas> adiante = escrita.novoEscritor();
        antecipadas = lerAdiante(banco, tabela, colunas, condicao, parametros, ordem, ordenadas, fatias,
            [&](const Consulta &c) { adiante->escrever(c, linhasDestino()); });
    }
    if (!escrita.progresso)
        fios.esperar();
    else
        fios.esperar([&] {
            qint64 n = 0;
            for (const FatiaEscrita &f : todas)
                n += f.lidas.load(std::memory_order_relaxed);
            if (escrita.parte) {
                // The slices scan side by side: the least advanced one that can tell (a slice has no
                // rowid to show before its first row kept) tells how far the read is.
                double parte = -1;
                for (size_t k = 0; k < todas.size(); ++k) {
                    const double p = parteVarrida(todas[k].varrida.load(std::memory_order_relaxed),
                        todas[k].rowid.load(std::memory_order_relaxed), sqls[k]);
                    if (p >= 0)
                        parte = parte < 0 ? p : std::min(parte, p);
                }
                // The scan and the sort of the slices are about half of the read: the merge and
                // the join of their rows come after, as long again.
                if (parte >= 0)
                    escrita.parte(parte * ParteDaVarredura);
            }
            progresso(std::max(n, antecipadas));
        });
    for (size_t k = 0; k < todas.size(); ++k) {
        FatiaEscrita &f = todas[k];
        if (fios.lida(k))
            continue;
        f.escritor = escrita.novoEscritor();
        f.linhas.redefinir(escrita.tipos);
        f.chaves.clear();
        f.lidas = 0;
        lerFatia(f, banco, sqls[k], ordem, fatias, fios.parar, escrita.progresso);
    }
    size_t total = 0;
    for (const FatiaEscrita &f : todas)
        total += f.emOrdem.size();
    if (escrita.naOrdem && total > 0)
        entregarNaOrdem(todas, linhasDestino(), antecipadas, total, escrita);
    else
        juntarNaOrdem(todas, antecipadas, total, linhasDestino);
    for (FatiaEscrita &f : todas)
        usados.push_back(std::move(f.escritor));
    return usados;
}

} // namespace plataforma::qdb
