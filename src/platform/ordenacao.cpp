#include "platform/ordenacao.h"

#include "platform/formats.h"

#include <QCollator>
#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <optional>

namespace plataforma {

namespace {

QCollator colador()
{
    QCollator c(fmt::ptBR());
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

bool imprimivel(QByteArrayView t)
{
    for (char c : t)
        if (uchar(c) < 0x20 || uchar(c) > 0x7E)
            return false;
    return true;
}

// The collator's order of printable ASCII as one weight per character. It stands only where the
// collator compares such texts character by character (no ignored characters, no contractions):
// checked once against the collator on texts that would show otherwise.
struct PesosAscii
{
    bool validos = false;
    std::array<quint8, 128> peso {};

    int comparar(QByteArrayView a, QByteArrayView b, qsizetype de = 0) const
    {
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = de; i < n; ++i) {
            const quint8 x = peso[uchar(a[i])], y = peso[uchar(b[i])];
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    }
};

PesosAscii lerPesos()
{
    const QCollator col = colador();
    PesosAscii p;
    std::vector<char> cs;
    for (char c = 0x20; c <= 0x7E; ++c) {
        // A character the collator ignores has no weight of its own.
        if (col.compare(QStringLiteral("a") + QChar(c), QStringLiteral("a")) <= 0)
            return p;
        cs.push_back(c);
    }
    auto um = [](char c) { return QString(QChar(c)); };
    std::stable_sort(cs.begin(), cs.end(), [&](char a, char b) { return col.compare(um(a), um(b)) < 0; });
    quint8 peso = 1;
    for (size_t i = 0; i < cs.size(); ++i) {
        if (i > 0 && col.compare(um(cs[i - 1]), um(cs[i])) != 0)
            ++peso;
        p.peso[size_t(cs[i])] = peso;
    }
    static const char *const sondas[] = { "", " ", "a", "A", "ab", "a b", "a-b", "a_b", "a.b", "a,b", "ab-", "a-", "-a",
        "co-op", "coop", "Co op", "a1", "a10", "a2", "1a", "10", "9", "a'b", "a\"b", "a/b", "a\\b", "(a)", "[a]", "@a",
        "a@", "#1", "$1", "x!", "x?", "AB", "aB", "Ab", "z", "Z9", "9z", "ch", "cz", "ll", "lz", "ae", "af", "oe", "ss",
        "st", "~", "^a", "`a", "|", "a b c", "abc", "a  b" };
    for (const char *x : sondas)
        for (const char *y : sondas) {
            const int esperado = col.compare(QString::fromLatin1(x), QString::fromLatin1(y));
            const int feito = p.comparar(QByteArrayView(x), QByteArrayView(y));
            if ((esperado < 0) != (feito < 0) || (esperado > 0) != (feito > 0))
                return PesosAscii {};
        }
    p.validos = true;
    return p;
}

const PesosAscii &pesosAscii()
{
    static const PesosAscii p = lerPesos();
    return p;
}

} // namespace

quint64 hashTexto(QByteArrayView b)
{
    const char *p = b.data();
    qsizetype n = b.size();
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(n);
    for (; n >= 8; p += 8, n -= 8) {
        quint64 x;
        std::memcpy(&x, p, 8);
        h = (h ^ x) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (n > 0) {
        quint64 x = 0;
        std::memcpy(&x, p, size_t(n));
        h = (h ^ x) * 0xC4CEB9FE1A85EC53ull;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

std::vector<quint32> postosColacao(std::span<const QByteArrayView> textos)
{
    const PesosAscii &p = pesosAscii();
    const auto n = quint32(textos.size());
    auto ascii = [&](quint32 i) { return p.validos && imprimivel(textos[i]); };

    // Printable ASCII texts by their weights: the first eight packed big-endian decide most
    // comparisons as one integer. Their group numbers go into r for now.
    struct Item
    {
        quint64 prefixo;
        quint32 i;
    };
    std::vector<Item> itens;
    // The empty text goes with the others: the collator's keys make it equal to a text it
    // ignores whole (control characters).
    std::vector<quint32> outros;
    for (quint32 i = 0; i < n; ++i) {
        const QByteArrayView t = textos[i];
        if (!t.isEmpty() && ascii(i)) {
            quint64 x = 0;
            for (qsizetype j = 0; j < 8 && j < t.size(); ++j)
                x |= quint64(p.peso[uchar(t[j])]) << (56 - 8 * j);
            itens.push_back({ x, i });
        } else {
            outros.push_back(i);
        }
    }
    auto comparar = [&](const Item &a, const Item &b) {
        if (a.prefixo != b.prefixo)
            return a.prefixo < b.prefixo ? -1 : 1;
        return p.comparar(textos[a.i], textos[b.i], 8);
    };
    std::sort(itens.begin(), itens.end(), [&](const Item &a, const Item &b) { return comparar(a, b) < 0; });
    std::vector<quint32> r(n, 0);
    std::vector<quint32> representanteAscii; // needed only to place the other texts
    quint32 grupo = 0;
    for (size_t k = 0; k < itens.size(); ++k) {
        const bool novo = k == 0 || comparar(itens[k - 1], itens[k]) != 0;
        grupo += novo && k > 0;
        r[itens[k].i] = grupo;
        if (novo && !outros.empty())
            representanteAscii.push_back(itens[k].i);
    }
    const size_t na = itens.empty() ? 0 : grupo + 1;
    std::vector<Item>().swap(itens);
    if (outros.empty())
        return r;

    // The other texts by the collator's keys.
    const QCollator col = colador();
    auto chave = [&](quint32 i) { return col.sortKey(QString::fromUtf8(textos[i])); };
    std::vector<QCollatorSortKey> chavesOutros;
    chavesOutros.reserve(outros.size());
    for (quint32 i : outros)
        chavesOutros.push_back(chave(i));
    std::vector<quint32> porChave(outros.size());
    std::iota(porChave.begin(), porChave.end(), 0u);
    std::sort(porChave.begin(), porChave.end(),
        [&](quint32 a, quint32 b) { return chavesOutros[a].compare(chavesOutros[b]) < 0; });
    std::vector<quint32> grupoOutro(outros.size());
    std::vector<quint32> representanteOutro; // index into outros
    for (size_t k = 0; k < porChave.size(); ++k) {
        if (k == 0 || chavesOutros[porChave[k - 1]].compare(chavesOutros[porChave[k]]) != 0)
            representanteOutro.push_back(porChave[k]);
        grupoOutro[porChave[k]] = quint32(representanteOutro.size() - 1);
    }

    // The two ordered groups merged: each other group is placed among the ASCII ones by a
    // search that widens from where the previous one landed, so few collator keys are made for
    // the ASCII texts.
    std::vector<std::optional<QCollatorSortKey>> chavesAscii(na);
    auto chaveAscii = [&](size_t g) -> const QCollatorSortKey & {
        if (!chavesAscii[g])
            chavesAscii[g].emplace(chave(representanteAscii[g]));
        return *chavesAscii[g];
    };
    std::vector<quint32> postoAscii(na), postoOutro(representanteOutro.size());
    quint32 posto = 0;
    size_t proximoAscii = 0;
    for (size_t g = 0; g < representanteOutro.size(); ++g) {
        const QCollatorSortKey &k = chavesOutros[representanteOutro[g]];
        auto antes = [&](size_t ga) { return chaveAscii(ga).compare(k) < 0; };
        size_t de = proximoAscii, sonda = proximoAscii, passo = 1;
        while (sonda < na && antes(sonda)) {
            de = sonda + 1;
            sonda = de + passo - 1;
            passo *= 2;
        }
        size_t ate = std::min(sonda, na);
        while (de < ate) {
            const size_t meio = de + (ate - de) / 2;
            if (antes(meio))
                de = meio + 1;
            else
                ate = meio;
        }
        for (; proximoAscii < de; ++proximoAscii)
            postoAscii[proximoAscii] = posto++;
        if (de < na && chaveAscii(de).compare(k) == 0) {
            postoAscii[de] = posto;
            ++proximoAscii;
        }
        postoOutro[g] = posto++;
    }
    for (; proximoAscii < na; ++proximoAscii)
        postoAscii[proximoAscii] = posto++;

    for (quint32 i = 0; i < n; ++i)
        if (!textos[i].isEmpty() && ascii(i))
            r[i] = postoAscii[r[i]];
    for (size_t k = 0; k < outros.size(); ++k)
        r[outros[k]] = postoOutro[grupoOutro[k]];
    return r;
}

} // namespace plataforma
