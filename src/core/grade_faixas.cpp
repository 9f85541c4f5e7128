#include "core/grade.h"
#include "core/grade_interno.h"
#include "platform/leituraordenada.h"
#include "platform/leituraparalela.h"

#include <algorithm>
#include <numeric>

using namespace plataforma;

namespace nucleo {

using namespace interno;

namespace {

// Runs of a covering index each connection reads, one after another, in a long grouped read over
// all time.
constexpr int FaixasPorLeitor = 3;

int comparar(const CampoDoIndice &a, const CampoDoIndice &b)
{
    return qdb::compararCampos(a.campo(), b.campo());
}

// Field by field; a row that runs out first (a cut shorter than the index) comes first.
int comparar(const LinhaDoIndice &a, const LinhaDoIndice &b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (const int c = comparar(a[i], b[i]); c != 0)
            return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Whether `linha` lies at or past the cut `corte`: its first fields against the cut's.
bool desdeOCorte(const LinhaDoIndice &linha, const LinhaDoIndice &corte)
{
    for (size_t i = 0; i < corte.size(); ++i)
        if (const int c = comparar(linha[i], corte[i]); c != 0)
            return c > 0;
    return true;
}

} // namespace

CampoDoIndice interno::campoDoIndice(const QString &texto)
{
    CampoDoIndice c;
    c.tipo = CampoDoIndice::Tipo::Texto;
    c.bytes = texto.toUtf8();
    return c;
}

namespace {

QVariant parametro(const CampoDoIndice &c)
{
    if (c.tipo == CampoDoIndice::Tipo::Inteiro)
        return c.inteiro;
    if (c.tipo == CampoDoIndice::Tipo::Real)
        return c.real;
    return QString::fromUtf8(c.bytes);
}

// Cuts of an index's order, and the runs they make (below the first cut, between each two, from the
// last) in the order to read them: the longest first, so that no long run is left to start last
// while the other connections run out of work.
struct CortesDoIndice
{
    std::vector<LinhaDoIndice> cortes;
    std::vector<int> ordem;
};

// Cuts of the order of an index whose columns are `colunas`, for `leitores` connections taking a few
// runs each, from the index's rows found at `amostras` evenly spaced rowids: where the first column
// holds few values, a run for each (a value's rows are read fastest together), a value with many
// rows cut inside by the columns after it; else the quantiles of the rows found. A cut is a row's
// fields up to its first NULL; a row whose fields before it hold a blob, or bytes that are not
// UTF-8, gives none: a cut is bound as a number or as text, and such a field would move.
CortesDoIndice cortesDoIndice(
    qdb::Banco &banco, const QString &tabela, const QStringList &colunas, int leitores, int amostras)
{
    const qdb::VaoRowid vao = qdb::vaoRowid(banco, tabela);
    std::vector<LinhaDoIndice> vistos;
    qdb::Consulta c = banco.consulta(QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ? ORDER BY rowid LIMIT 1")
                                         .arg(colunas.join(QStringLiteral(", ")), tabela),
        { qint64(0) });
    for (int i = 0; i < amostras; ++i) {
        c.reiniciar({ qint64(quint64(vao.menor) + vao.vao / quint64(amostras) * quint64(i)) });
        if (!c.proxima())
            continue;
        LinhaDoIndice l(size_t(colunas.size()));
        for (int k = 0; k < colunas.size(); ++k) {
            const qdb::Consulta::Campo f = c.campo(k);
            l[size_t(k)] = { f.tipo, f.inteiro, f.real, f.bytes.toByteArray() };
        }
        vistos.push_back(std::move(l));
    }
    std::sort(vistos.begin(), vistos.end(),
        [](const LinhaDoIndice &a, const LinhaDoIndice &b) { return comparar(a, b) < 0; });
    CortesDoIndice r;
    // A cut is the row's fields up to its first NULL (up to `campos` of them), after the last cut.
    const auto cortar = [&](LinhaDoIndice corte, size_t campos) {
        corte.resize(std::min(campos, corte.size()));
        const auto nulo = std::find_if(
            corte.begin(), corte.end(), [](const CampoDoIndice &f) { return f.tipo == CampoDoIndice::Tipo::Nulo; });
        corte.erase(nulo, corte.end());
        const bool vinculavel = std::all_of(corte.begin(), corte.end(), [](const CampoDoIndice &f) {
            using Tipo = CampoDoIndice::Tipo;
            return f.tipo == Tipo::Inteiro || f.tipo == Tipo::Real
                || (f.tipo == Tipo::Texto && QString::fromUtf8(f.bytes).toUtf8() == f.bytes);
        });
        if (!corte.empty() && vinculavel && (r.cortes.empty() || comparar(corte, r.cortes.back()) > 0))
            r.cortes.push_back(std::move(corte));
    };
    std::vector<size_t> inicios; // where each value of the first column begins among the rows found
    for (size_t i = 0; i < vistos.size(); ++i)
        if (i == 0 || comparar(vistos[i][0], vistos[i - 1][0]) != 0)
            inicios.push_back(i);
    const size_t partes = size_t(FaixasPorLeitor * leitores);
    if (inicios.size() <= partes) {
        // A run for each value; one holding more than half a connection's share of the rows found
        // is cut inside by the columns after it, in runs of about a third of that share each.
        const size_t grande = vistos.size() / size_t(2 * leitores);
        const size_t peca = std::max<size_t>(1, vistos.size() / size_t(3 * leitores));
        for (size_t g = 0; g < inicios.size(); ++g) {
            const size_t de = inicios[g], n = (g + 1 < inicios.size() ? inicios[g + 1] : vistos.size()) - de;
            if (g > 0)
                cortar(vistos[de], 1);
            if (n > grande) {
                const size_t k = (n + peca - 1) / peca;
                for (size_t i = 1; i < k; ++i)
                    cortar(vistos[de + n * i / k], vistos[de].size());
            }
        }
    } else {
        for (size_t k = 1; k < partes; ++k)
            cortar(vistos[vistos.size() * k / partes], vistos[0].size());
    }
    std::vector<int> vistosNaFaixa(r.cortes.size() + 1, 0);
    for (const LinhaDoIndice &l : vistos) {
        size_t k = 0;
        while (k < r.cortes.size() && desdeOCorte(l, r.cortes[k]))
            ++k;
        ++vistosNaFaixa[k];
    }
    // The runs of whole values first: their rows found tell their length roughly, and one told
    // short and left to the end would keep its connection long after the others; the runs cut
    // inside a value, shorter, fill in after them.
    const auto dentro = [&](size_t k) {
        return (k > 0 && r.cortes[k - 1].size() > 1) || (k < r.cortes.size() && r.cortes[k].size() > 1);
    };
    r.ordem.resize(vistosNaFaixa.size());
    std::iota(r.ordem.begin(), r.ordem.end(), 0);
    std::stable_sort(r.ordem.begin(), r.ordem.end(), [&](int a, int b) {
        if (dentro(size_t(a)) != dentro(size_t(b)))
            return !dentro(size_t(a));
        return vistosNaFaixa[size_t(a)] > vistosNaFaixa[size_t(b)];
    });
    return r;
}

// The rows of the index whose columns are `colunas` from the cut `de` (none: from the first) to
// the cut `ate` (none: to the last), whose fields before `j` are those `prefixo` fixes: as pieces
// that each fix more of the first fields and compare one more, so that each is a range of the index
// that SQLite reads without testing every row again (it tests a row value on every row). A row with
// a NULL where a piece compares lies in none of them, as with row values.
void pecasDaFaixa(const QStringList &colunas, const LinhaDoIndice *de, const LinhaDoIndice *ate, size_t j,
    const Condicoes &prefixo, std::vector<Condicoes> &pecas)
{
    const bool temDe = de && j < de->size(), temAte = ate && j < ate->size();
    const auto com = [&](Condicoes c, const char *op, const CampoDoIndice &f) {
        c.acrescentar(
            colunas[qsizetype(j)] + QLatin1String(op) + QStringLiteral(" ? COLLATE BINARY"), { parametro(f) });
        return c;
    };
    if (temDe && temAte && comparar((*de)[j], (*ate)[j]) == 0) {
        pecasDaFaixa(colunas, de, ate, j + 1, com(prefixo, " =", (*de)[j]), pecas);
        return;
    }
    if (temDe && j + 1 < de->size())
        pecasDaFaixa(colunas, de, nullptr, j + 1, com(prefixo, " =", (*de)[j]), pecas);
    Condicoes meio = prefixo;
    if (temDe)
        meio = com(meio, j + 1 < de->size() ? " >" : " >=", (*de)[j]);
    if (temAte)
        meio = com(meio, " <", (*ate)[j]);
    pecas.push_back(meio);
    if (temAte && j + 1 < ate->size())
        pecasDaFaixa(colunas, nullptr, ate, j + 1, com(prefixo, " =", (*ate)[j]), pecas);
}

} // namespace

// The parts of a read cut at `cortes` (ascending) into runs of the order of an index whose columns
// are `colunas`, under the conditions `w`, in the order to read them, each the conditions of its
// pieces. First the rows no run can hold: where the first column is NULL, or a later one is while
// the columns before it equal a longer cut's (SQLite compares such a row with that cut as unknown);
// then the runs below the first cut, between each two, from the last (numbers before texts, texts
// by their bytes, blobs after), in `ordem` (empty: in the index's order). Together they hold every
// row once.
std::vector<std::vector<Condicoes>> interno::partesDasFaixas(const QStringList &colunas,
    const std::vector<LinhaDoIndice> &cortes, const std::vector<int> &ordem, const Condicoes &w)
{
    const int n = int(cortes.size()) + 1;
    Q_ASSERT(ordem.empty() || ordem.size() == size_t(n));
    QStringList nulos { colunas.front() + QStringLiteral(" IS NULL") };
    QVariantList psNulos;
    std::vector<LinhaDoIndice> ultimos(size_t(colunas.size()));
    for (const LinhaDoIndice &c : cortes)
        for (size_t j = 1; j < c.size(); ++j) {
            const LinhaDoIndice antes(c.begin(), c.begin() + qsizetype(j));
            if (!ultimos[j].empty() && comparar(ultimos[j], antes) == 0)
                continue; // the cuts are in order: those with the same first fields follow each other
            QStringList termo;
            for (size_t i = 0; i < j; ++i) {
                termo << colunas[qsizetype(i)] + QStringLiteral(" = ? COLLATE BINARY");
                psNulos << parametro(c[i]);
            }
            termo << colunas[qsizetype(j)] + QStringLiteral(" IS NULL");
            nulos << u'(' + termo.join(QStringLiteral(" AND ")) + u')';
            ultimos[j] = antes;
        }
    std::vector<std::vector<Condicoes>> partes(1, { w });
    partes.front().front().acrescentar(u'(' + nulos.join(QStringLiteral(" OR ")) + u')', psNulos);
    for (int parte = 0; parte < n; ++parte) {
        const int k = ordem.empty() ? parte : ordem[size_t(parte)];
        partes.emplace_back();
        pecasDaFaixa(colunas, k > 0 ? &cortes[size_t(k - 1)] : nullptr, k < n - 1 ? &cortes[size_t(k)] : nullptr, 0, w,
            partes.back());
    }
    return partes;
}

std::vector<std::vector<Condicoes>> faixasDoIndice(
    qdb::Banco &banco, const QString &tabela, const QStringList &colunas, int leitores, const Condicoes &w)
{
    const CortesDoIndice c = cortesDoIndice(banco, tabela, colunas, leitores, 16 * leitores);
    if (c.cortes.empty())
        return {};
    return partesDasFaixas(colunas, c.cortes, c.ordem, w);
}

} // namespace nucleo
