#include "app/visaogeral_dados.h"
#include "platform/db.h"

#include "platform/formats.h"
#include "platform/leituraparalela.h"

#include <numeric>

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

namespace {
DiaArmazenado dia(const qdb::Consulta &c, int i)
{
    const QDate d = c.data(i);
    if (d.isValid())
        return { d, {} };
    return { {}, c.texto(i) };
}

std::optional<Dinheiro> valor(const qdb::Consulta &c, int i)
{
    return c.dinheiro(i);
}

// Past this many rows in the table a span of days is read in parts at once: its rows lie
// scattered over the file, and fetching and decrypting their pages is most of the read.
constexpr size_t LinhasParaDividirDias = 500'000;

// The rows of `selecao` (a SELECT up to its FROM) whose stored date in `coluna` lies from `de` to
// `ate`, both included, in the order of the date's index. A long table's span is cut into runs of
// days read at once, each run a range of the stored text, so that together they hold exactly the
// rows of the whole span, in its order.
// With `corte`, `ateOCorte` counts the rows whose stored text in the selection's column `colunaCorte`
// is no later than the cut's, compared as the index compares (byte by byte): in the index's order
// they are the first rows.
struct Corte
{
    QByteArray texto;
    int coluna = 0;
    size_t *ateOCorte = nullptr;
};

template <class Linha>
std::vector<Linha> lerDias(qdb::Banco &banco, const QString &tabela, const QString &coluna, const QString &selecao,
    const QDate &de, const QDate &ate, Linha (*linha)(const qdb::Consulta &), const Corte &corte = {})
{
    const qint64 dias = de.daysTo(ate) + 1;
    const int partes = dias < 2 || banco.linhasNoMaximo(tabela) < LinhasParaDividirDias
        ? 1
        : int(std::min<qint64>(dias, qdb::fatiasDeLeitura()));
    std::vector<QString> limites { fmt::dataBanco(de) };
    for (int k = 1; k < partes; ++k)
        limites.push_back(fmt::dataBanco(de.addDays(dias * k / partes)));
    limites.push_back(fmt::dataBanco(ate));
    std::vector<std::vector<Linha>> lidas(static_cast<size_t>(partes));
    std::vector<size_t> antes(static_cast<size_t>(partes), 0);
    qdb::lerEmPartes(banco, partes, [&](qdb::Banco &b, int k) {
        std::vector<Linha> &r = lidas[size_t(k)];
        r.clear();
        size_t &n = antes[size_t(k)];
        n = 0;
        const bool ultima = k == partes - 1;
        auto c = b.consulta(selecao + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") + coluna
                + QStringLiteral(" >= ? AND ") + coluna + (ultima ? QStringLiteral(" <= ?") : QStringLiteral(" < ?")),
            { limites[size_t(k)], limites[size_t(k) + 1] });
        while (c.proxima()) {
            if (corte.ateOCorte && c.textoUtf8(corte.coluna) <= QByteArrayView(corte.texto))
                ++n;
            r.push_back(linha(c));
        }
    });
    if (corte.ateOCorte)
        *corte.ateOCorte = std::accumulate(antes.begin(), antes.end(), size_t(0));
    std::vector<Linha> r = std::move(lidas[0]);
    for (size_t k = 1; k < lidas.size(); ++k)
        r.insert(r.end(), std::make_move_iterator(lidas[k].begin()), std::make_move_iterator(lidas[k].end()));
    return r;
}

LancamentoVencendo lancamento(const qdb::Consulta &c)
{
    return { dia(c, 0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5), dia(c, 6), c.texto(7), valor(c, 8),
        c.texto(9), c.texto(10) };
}

MovimentoDatado movimento(const qdb::Consulta &c)
{
    return { dia(c, 0), c.texto(1), c.texto(2), c.texto(3), valor(c, 4), c.texto(5), c.texto(6) };
}
} // namespace

namespace {
QString selecaoVencendo(TipoConta tipo)
{
    const TracosConta &t = tracos(tipo);
    // Table and column names come from the fixed traits; the dates are bound. The range on the
    // stored "yyyy/mm/dd" text runs on the vencimento index.
    return QStringLiteral("SELECT data, descricao, subcentro, pagamento, documento, %1, vencimento, moeda, valor, "
                          "estatus, informacoes")
        .arg(t.contraparte);
}
} // namespace

std::vector<LancamentoVencendo> LerLancamentosVencendo(
    qdb::Banco &banco, TipoConta tipo, const QDate &de, const QDate &ate)
{
    return lerDias(
        banco, tracos(tipo).tabela, QStringLiteral("vencimento"), selecaoVencendo(tipo), de, ate, &lancamento);
}

std::vector<LancamentoVencendo> LerLancamentosVencendo(
    qdb::Banco &banco, TipoConta tipo, const QDate &de, const QDate &ate, const QDate &corte, size_t &ateOCorte)
{
    // The due date is the selection's seventh column.
    return lerDias(banco, tracos(tipo).tabela, QStringLiteral("vencimento"), selecaoVencendo(tipo), de, ate,
        &lancamento, Corte { fmt::dataBanco(corte).toUtf8(), 6, &ateOCorte });
}

std::vector<MovimentoDatado> LerMovimentosDatados(qdb::Banco &banco, const QDate &de, const QDate &ate)
{
    return lerDias(banco, QStringLiteral("movimento"), QStringLiteral("data"),
        QStringLiteral("SELECT data, tipo, origem, destino, valor, estatus, info"), de, ate, &movimento);
}

} // namespace aplicacao
