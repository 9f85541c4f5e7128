#pragma once
// What a list's header click needs to be quick at a million rows: texts ranked under the lists'
// collation (pt_BR, letter case ignored) once per distinct text, and a stable sort of rows by
// 64-bit keys in a few linear passes.
#include "platform/aparte.h"
#include "platform/memoria.h"

#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <stop_token>
#include <utility>
#include <vector>

namespace plataforma {

// The collation rank of each text (UTF-8): texts equal under the collation share a rank; ranks
// run 0, 1, 2… in collation order. Printable ASCII texts compare by a weight per character, read
// from the collator itself and used only when the collator agrees with it; other texts, and
// every comparison between the two groups, go through the collator's own keys.
std::vector<quint32> postosColacao(std::span<const QByteArrayView> textos);

quint64 hashTexto(QByteArrayView b);

// Every bit of the value (and the length) reaches the low bits, which pick the slot.
constexpr quint64 misturar(quint64 x, quint32 tamanho)
{
    x ^= quint64(tamanho) << 59;
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

// A slot of the table of distinct texts.
struct CasaTexto
{
    quint64 valor; // the bytes of a short text, the hash of a longer one
    quint32 id; // id + 1; 0 free
    quint32 tamanho;
};

// The distinct byte strings among n texts: ids[i] becomes the id of text i, and the result holds
// the first i of each id. Texts of up to eight bytes are kept in the table itself, so most
// lookups touch one slot and nothing else; the slot of a text a few rows ahead is fetched while
// the current one is looked up. `casas` is the table's memory, kept by the caller. Once `parar`
// is asked, no text is read any more and the result is empty.
template <class Texto>
std::vector<quint32> distinguir(quint32 n, Texto &&texto, std::vector<quint32> &ids, std::vector<CasaTexto> &casas,
    const std::stop_token &parar = {})
{
    struct Pedido
    {
        quint64 valor;
        quint64 mistura;
        quint32 tamanho;
    };
    auto pedido = [&](quint32 i) {
        const QByteArrayView t = texto(i);
        Pedido p { 0, 0, quint32(t.size()) };
        if (p.tamanho <= 8)
            std::memcpy(&p.valor, t.data(), p.tamanho);
        else
            p.valor = hashTexto(t);
        p.mistura = misturar(p.valor, p.tamanho);
        return p;
    };
    constexpr quint32 Adiante = 16; // a power of two
    std::array<Pedido, Adiante> fila;
    std::vector<quint32> primeiro;
    ids.resize(n);
    casas.assign(std::max<size_t>(1024, std::bit_floor(casas.capacity())), CasaTexto {});
    size_t mascara = casas.size() - 1;
    for (quint32 i = 0; i < std::min(n, Adiante); ++i)
        fila[i] = pedido(i);
    for (quint32 i = 0; i < n; ++i) {
        if (i % 4096 == 0 && parar.stop_requested())
            return {};
        if (4 * (primeiro.size() + 1) > 3 * casas.size()) {
            std::vector<CasaTexto> velhas(casas.size() * 2, CasaTexto {});
            velhas.swap(casas);
            mascara = casas.size() - 1;
            for (const CasaTexto &c : velhas)
                if (c.id != 0) {
                    size_t j = size_t(misturar(c.valor, c.tamanho)) & mascara;
                    while (casas[j].id != 0)
                        j = (j + 1) & mascara;
                    casas[j] = c;
                }
        }
        const Pedido p = fila[i % Adiante];
        if (i + Adiante < n) {
            fila[i % Adiante] = pedido(i + Adiante);
            __builtin_prefetch(&casas[size_t(fila[i % Adiante].mistura) & mascara]);
        }
        for (size_t j = size_t(p.mistura) & mascara;; j = (j + 1) & mascara) {
            CasaTexto &c = casas[j];
            if (c.id == 0) {
                c = { p.valor, quint32(primeiro.size()) + 1, p.tamanho };
                ids[i] = quint32(primeiro.size());
                primeiro.push_back(i);
                break;
            }
            if (c.valor == p.valor && c.tamanho == p.tamanho) {
                if (p.tamanho <= 8) {
                    ids[i] = c.id - 1;
                    break;
                }
                const QByteArrayView o = texto(primeiro[c.id - 1]);
                if (std::memcmp(o.data(), texto(i).data(), p.tamanho) == 0) {
                    ids[i] = c.id - 1;
                    break;
                }
            }
        }
    }
    return primeiro;
}

// What a list's sorts keep between clicks: the ranks already made, until the rows change, and
// scratch memory, kept because fresh memory costs more to touch than a sort itself.
struct MemoriaOrdem
{
    // The ranks by text id of each repeated-text column sorted so far (empty: not made).
    std::vector<std::vector<quint32>> postosPorId;
    // The ranks of each stored row of the free-text columns ranked ahead (empty: not made).
    std::vector<std::vector<quint32>> postosPorLinha;
    // The ranks of each stored row of the free-text column sorted last (-1: none).
    int colunaPostos = -1;
    std::vector<quint32> postos;
    std::vector<quint32> ordem;
    std::vector<quint64> palavras, outras;
    std::vector<CasaTexto> casas;

    void esquecer()
    {
        postosPorId.clear();
        postosPorLinha.clear();
        colunaPostos = -1;
    }
};

// Past this many rows a sort's passes over its words run on several threads.
inline constexpr size_t LinhasParaRepartir = 1u << 18;

// The threads a long sort's passes run on (emParalelo): one a processor, four at most.
inline int fiosDeOrdenacao()
{
    return std::min(processadores(), 4);
}

// Reorders `ordem` (stored row numbers in view order, among `linhas` stored rows) by chave(stored
// row), ascending or descending; rows of equal keys keep their order. A radix sort: one pass finds
// the keys' span, one counts the digits that vary, then one stable pass per such digit, over
// words of key and place where both fit in 64 bits, else over the row numbers.
template <class Chave>
void ordenarEstavel(std::vector<quint32> &ordem, quint32 linhas, Chave &&chave, bool decrescente,
    std::vector<quint32> &rascunho, std::vector<quint64> &palavras, std::vector<quint64> &outras)
{
    const size_t n = ordem.size();
    if (n < 2)
        return;
    // Every stored row is in view but while a load is being published.
    const bool todas = n == linhas;
    auto linha = [&](size_t i) { return todas ? quint32(i) : ordem[i]; };
    // A long list's passes are shared out among threads (the key only reads the rows): each its own
    // run of rows.
    const int fios = n < LinhasParaRepartir ? 1 : fiosDeOrdenacao();
    const auto trecho = [&](int f) {
        return std::pair { n * size_t(f) / size_t(fios), n * size_t(f + 1) / size_t(fios) };
    };
    std::vector<std::pair<quint64, quint64>> extremos(size_t(fios), { ~quint64(0), 0 });
    emParalelo(fios, [&](int f) {
        auto &[menor, maior] = extremos[size_t(f)];
        const auto [de, ate] = trecho(f);
        for (size_t i = de; i < ate; ++i) {
            const quint64 k = chave(linha(i));
            menor = std::min(menor, k);
            maior = std::max(maior, k);
        }
    });
    quint64 menor = ~quint64(0), maior = 0;
    for (const auto &[a, b] : extremos) {
        menor = std::min(menor, a);
        maior = std::max(maior, b);
    }
    auto relativa = [&](quint32 l) {
        const quint64 k = chave(l);
        return decrescente ? maior - k : k - menor;
    };
    constexpr int BitsDigito = 11;
    constexpr quint32 Baldes = 1u << BitsDigito;
    const int digitos = (std::bit_width(maior - menor) + BitsDigito - 1) / BitsDigito;
    if (digitos == 0)
        return;
    std::vector<std::vector<std::array<quint32, Baldes>>> contagens(
        size_t(fios), std::vector<std::array<quint32, Baldes>>(size_t(digitos), std::array<quint32, Baldes> {}));
    emParalelo(fios, [&](int f) {
        std::vector<std::array<quint32, Baldes>> &c = contagens[size_t(f)];
        const auto [de, ate] = trecho(f);
        for (size_t i = de; i < ate; ++i) {
            const quint64 k = relativa(linha(i));
            for (int d = 0; d < digitos; ++d)
                ++c[size_t(d)][(k >> (BitsDigito * d)) & (Baldes - 1)];
        }
    });
    std::vector<std::array<quint32, Baldes>> &contagem = contagens[0];
    for (size_t f = 1; f < contagens.size(); ++f)
        for (int d = 0; d < digitos; ++d)
            for (quint32 b = 0; b < Baldes; ++b)
                contagem[size_t(d)][b] += contagens[f][size_t(d)][b];
    const auto varia = [&](int d) {
        const std::array<quint32, Baldes> &c = contagem[size_t(d)];
        return std::find(c.begin(), c.end(), quint32(n)) == c.end(); // else the same digit in every row
    };
    const auto inicios = [&](int d) {
        std::array<quint32, Baldes> &c = contagem[size_t(d)];
        quint32 soma = 0;
        for (quint32 &x : c)
            soma += std::exchange(x, soma);
        return &c;
    };
    const int bitsPosto = std::max(1, int(std::bit_width(quint64(n - 1))));
    int variam = 0;
    for (int d = 0; d < digitos; ++d)
        variam += varia(d) ? 1 : 0;
    // Unless the words' memory is already there, two passes or fewer (dates, short ranks) go over
    // the row numbers, reading each key again: a quarter of the memory, for about the same time.
    const bool prontas = palavras.capacity() >= n && outras.capacity() >= n;
    if ((prontas || variam > 2) && std::bit_width(maior - menor) + bitsPosto <= 64) {
        // Each row's key and its place packed in one word: the key is read once, and every pass
        // reads and writes in sequence.
        redimensionarPreparado(palavras, n);
        redimensionarPreparado(outras, n);
        emParalelo(fios, [&](int f) {
            const auto [de, ate] = trecho(f);
            for (size_t i = de; i < ate; ++i)
                palavras[i] = (relativa(ordem[i]) << bitsPosto) | i;
        });
        // Each thread moves its own run of words, behind the words of the runs before it with the
        // same digit, so the order stays stable.
        std::vector<std::array<quint32, Baldes>> porFio(size_t(fios), std::array<quint32, Baldes> {});
        for (int d = 0; d < digitos; ++d) {
            if (!varia(d))
                continue;
            const int desloca = bitsPosto + BitsDigito * d;
            if (fios == 1) {
                std::array<quint32, Baldes> &c = *inicios(d);
                for (quint64 w : palavras)
                    outras[c[(w >> desloca) & (Baldes - 1)]++] = w;
                palavras.swap(outras);
                continue;
            }
            emParalelo(fios, [&](int f) {
                std::array<quint32, Baldes> &c = porFio[size_t(f)];
                c.fill(0);
                const auto [de, ate] = trecho(f);
                for (size_t i = de; i < ate; ++i)
                    ++c[(palavras[i] >> desloca) & (Baldes - 1)];
            });
            quint32 soma = 0;
            for (quint32 b = 0; b < Baldes; ++b)
                for (std::array<quint32, Baldes> &c : porFio)
                    soma += std::exchange(c[b], soma);
            emParalelo(fios, [&](int f) {
                std::array<quint32, Baldes> &c = porFio[size_t(f)];
                const auto [de, ate] = trecho(f);
                for (size_t i = de; i < ate; ++i) {
                    const quint64 w = palavras[i];
                    outras[c[(w >> desloca) & (Baldes - 1)]++] = w;
                }
            });
            palavras.swap(outras);
        }
        // The rows in their new places, gathered in the words' own memory: no third array.
        const quint64 mascara = (quint64(1) << bitsPosto) - 1;
        emParalelo(fios, [&](int f) {
            const auto [de, ate] = trecho(f);
            for (size_t i = de; i < ate; ++i)
                palavras[i] = ordem[palavras[i] & mascara];
        });
        emParalelo(fios, [&](int f) {
            const auto [de, ate] = trecho(f);
            for (size_t i = de; i < ate; ++i)
                ordem[i] = quint32(palavras[i]);
        });
        return;
    }
    redimensionarPreparado(rascunho, n);
    for (int d = 0; d < digitos; ++d) {
        if (!varia(d))
            continue;
        std::array<quint32, Baldes> &c = *inicios(d);
        const int desloca = BitsDigito * d;
        for (quint32 l : ordem)
            rascunho[c[(relativa(l) >> desloca) & (Baldes - 1)]++] = l;
        ordem.swap(rascunho);
    }
}

// Whether the rows of `ordem` already follow chave(stored row), ascending or descending (equal keys
// in any order): a stable sort would leave them as they are. Stops at the first row out of place.
template <class Chave> bool emOrdem(const std::vector<quint32> &ordem, Chave &&chave, bool decrescente)
{
    if (ordem.empty())
        return true;
    quint64 anterior = chave(ordem[0]);
    for (size_t i = 1; i < ordem.size(); ++i) {
        const quint64 k = chave(ordem[i]);
        if (decrescente ? k > anterior : k < anterior)
            return false;
        anterior = k;
    }
    return true;
}

// A signed number as a key that orders as it does.
constexpr quint64 chaveComSinal(qint64 v)
{
    return quint64(v) ^ (quint64(1) << 63);
}

} // namespace plataforma
