#include "medida/ordenada.h"

#include "platform/leituraparalela.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace medida {

// The helpers of the slices' rows are inline: they run once a row inside the timed read, and a call
// there would be timed too.
namespace {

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
constexpr int BitsDaLinha = 29; // rows of a slice; the rest, its number (up to 8 slices)
constexpr size_t NoPrefixo = 16;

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

// Reads slice k (`rowids` rowids at the most, bound by `faixa`) of the statement on `db`, each row kept with its key,
// then sorts its rows by (key, rowid): by the keys' first sixteen bytes, then each run of rows whose bytes so far agree
// by the next sixteen (the rows are fetched once a run, not at each comparison).
inline void lerFatiaOrdenada(FatiaEmMemoria &f, sqlite3 *db, const QByteArray &sql, const QVariantList &faixa,
    const Leitura &l, quint32 k, qint64 rowids)
{
    // As many rows as the slice has rowids at the most, and as a Posta's mark can tell.
    const size_t teto = size_t(std::clamp<qint64>(rowids, 1, qint64(1) << BitsDaLinha));
    f.postas = PaginasNovas(teto * sizeof(Posta));
    f.enderecos = PaginasNovas(teto * sizeof(const char *));
    const quint32 marcaDaFatia = k << BitsDaLinha;
    sqlite3_stmt *st = preparar(db, sql, l, faixa);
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

} // namespace

double lerOrdenadaEmFatias(const Leitura &l, const Conexoes &c, qint64 &linhas)
{
    const int fios = c.quantas();
    const std::vector<qint64> limites = fatiasDe(l, c[0], fios);
    std::vector<plataforma::qdb::FaixaDeRowid> faixas;
    std::vector<QByteArray> sqls;
    for (int k = 0; k < fios; ++k) {
        faixas.push_back(plataforma::qdb::faixaDeRowid(limites, size_t(k)));
        sqls.push_back(sqlDaFatia(l, faixas.back()));
    }
    std::vector<FatiaEmMemoria> lidas(static_cast<size_t>(fios));
    QElapsedTimer t;
    t.start();
    aoMesmoTempo(size_t(fios), [&](size_t k) {
        lerFatiaOrdenada(
            lidas[k], c[int(k)], sqls[k], faixas[k].parametros, l, quint32(k), limites[k + 1] - limites[k]);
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

} // namespace medida
