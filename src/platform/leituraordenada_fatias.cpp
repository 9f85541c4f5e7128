#include "platform/leituraordenada_interno.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <string_view>
#include <utility>

namespace plataforma::qdb {

using namespace interno;

namespace {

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

} // namespace

bool interno::lerFatia(FatiaEscrita &f, Banco &b, const SqlFatia &sql, const std::vector<ChaveOrdem> &ordem, int fatias,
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

} // namespace plataforma::qdb
