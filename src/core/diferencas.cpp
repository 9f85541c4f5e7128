/*
 * Sets two grids against each other and gives the result as a new grid. One pairing routine walks
 * both grids and hands over each pair of lines, with null where a side has none; an empty line
 * replaces the null, so the line calculations need no special case. The grid functions build on
 * the line functions, and those on the cell functions. The inputs are never changed.
 */
#include "core/diferencas.h"

#include <QHash>
#include <algorithm>

using namespace plataforma;

namespace nucleo {

Celula naoPendente(const LinhaGrade &l)
{
    Celula c = l.concluido;
    c += l.outro;
    return c;
}

namespace {

CelulaSaldo somar(CelulaSaldo a, const CelulaSaldo &b)
{
    a.receitas += b.receitas;
    a.despesas += b.despesas;
    a.saldo += b.saldo;
    return a;
}

// A line's keys as one text, for pairing lines by equal keys.
QString textoChaves(const std::vector<ValorChave> &chaves)
{
    // The length before each text keeps different key lists from giving the same string, even when
    // a text holds the separator. The text keys "a" and "b", whose period is -1, give
    // "-1|0|1|a-1|0|1|b".
    QString r;
    for (const ValorChave &v : chaves)
        r += QString::number(v.periodo) + u'|' + QString::number(v.data.isValid() ? v.data.toJulianDay() : 0) + u'|'
            + QString::number(v.texto.size()) + u'|' + v.texto;
    return r;
}

bool mesmasChaves(const std::vector<ValorChave> &a, const std::vector<ValorChave> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ValorChave &x, const ValorChave &y) {
        return x.periodo == y.periodo && x.data == y.data && x.texto == y.texto;
    });
}

// Calls f(first's line or null, second's line or null) for each pair, in the order told in the
// header.
template <class F> void parear(const Grade &a, const Grade &b, F &&f)
{
    // The sizes are tested first because this form of std::equal reads as many lines from the
    // second grid as the first one has.
    const bool alinhadas = a.linhas.size() == b.linhas.size()
        && std::equal(a.linhas.begin(), a.linhas.end(), b.linhas.begin(),
            [](const LinhaGrade &x, const LinhaGrade &y) { return mesmasChaves(x.chaves, y.chaves); });
    if (alinhadas) {
        for (size_t i = 0; i < a.linhas.size(); ++i)
            f(&a.linhas[i], &b.linhas[i]);
        return;
    }
    // Equal keys pair in the order they come (a name registered twice gives two equal lines).
    QHash<QString, std::vector<size_t>> naSegunda;
    // With first lines A, A, B and second lines A, C, A, the places under A are 0 and 2. The pairs
    // are then A with 0, A with 2, B with null, and last null with C.
    for (size_t i = 0; i < b.linhas.size(); ++i)
        naSegunda[textoChaves(b.linhas[i].chaves)].push_back(i);
    QHash<QString, size_t> usadas;
    std::vector<bool> pareada(b.linhas.size(), false);
    for (const LinhaGrade &l : a.linhas) {
        const QString k = textoChaves(l.chaves);
        const auto it = naSegunda.constFind(k);
        // A key seen for the first time starts at 0. The count moves on with each pair, so no line
        // of the second grid is used twice.
        size_t &n = usadas[k];
        if (it != naSegunda.constEnd() && n < it->size()) {
            const size_t j = (*it)[n++];
            pareada[j] = true;
            f(&l, &b.linhas[j]);
        } else {
            f(&l, nullptr);
        }
    }
    for (size_t j = 0; j < b.linhas.size(); ++j)
        if (!pareada[j])
            f(nullptr, &b.linhas[j]);
}

// The empty line has no keys, which tells saldo and diferenca to take the keys of the other side.
const LinhaGrade &ou(const LinhaGrade *l)
{
    static const LinhaGrade vazia;
    return l ? *l : vazia;
}

} // namespace

CelulaSaldo LinhaSaldo::naoPendente() const
{
    return somar(concluido, outro);
}

CelulaSaldo LinhaSaldo::total() const
{
    return somar(pendente, naoPendente());
}

// Three receivables of 500 in all against two payables of 700 give counts 3 and 2 and a balance of
// -200. Unreadable values are not carried into the balance.
CelulaSaldo saldo(const Celula &receber, const Celula &pagar)
{
    CelulaSaldo c { receber.quantidade, pagar.quantidade, receber.soma };
    c.saldo -= pagar.soma;
    return c;
}

LinhaSaldo saldo(const LinhaGrade &receber, const LinhaGrade &pagar)
{
    return { receber.chaves.empty() ? pagar.chaves : receber.chaves, saldo(receber.pendente, pagar.pendente),
        saldo(receber.concluido, pagar.concluido), saldo(receber.outro, pagar.outro) };
}

GradeSaldo saldo(const Grade &receber, const Grade &pagar)
{
    GradeSaldo g;
    g.linhas.reserve(std::max(receber.linhas.size(), pagar.linhas.size()));
    parear(receber, pagar, [&](const LinhaGrade *r, const LinhaGrade *p) { g.linhas.push_back(saldo(ou(r), ou(p))); });
    // Totals come from the totals, not from adding the lines: a row that falls in two overlapping
    // periods counts in both lines but once in the totals.
    g.totais = saldo(receber.totais, pagar.totais);
    return g;
}

// Starts from a copy of the second and takes the first away, so counts can go negative: 5 before
// and 3 now give -2.
LinhaGrade diferenca(const LinhaGrade &primeiro, const LinhaGrade &segundo)
{
    LinhaGrade l = segundo;
    if (l.chaves.empty())
        l.chaves = primeiro.chaves;
    l.pendente -= primeiro.pendente;
    l.concluido -= primeiro.concluido;
    l.outro -= primeiro.outro;
    return l;
}

Grade diferenca(const Grade &primeiro, const Grade &segundo)
{
    Grade g;
    g.linhas.reserve(std::max(primeiro.linhas.size(), segundo.linhas.size()));
    parear(primeiro, segundo,
        [&](const LinhaGrade *a, const LinhaGrade *b) { g.linhas.push_back(diferenca(ou(a), ou(b))); });
    g.totais = diferenca(primeiro.totais, segundo.totais);
    return g;
}

// At most one of the two fields is set. A sum equal to the goal takes the second branch with 0
// left over, so the goal counts as reached.
FrenteMeta contraMeta(const SomaDinheiro &meta, const SomaDinheiro &soma)
{
    FrenteMeta f;
    if (soma < meta)
        f.falta = meta - soma;
    else
        f.sobra = soma - meta;
    return f;
}

} // namespace nucleo
