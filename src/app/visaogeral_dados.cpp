#include "app/visaogeral_dados.h"
#include "platform/db.h"

#include "platform/formats.h"
#include "platform/leituraparalela.h"

#include <iterator>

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

// One span's read: the rows of `selecao` (a SELECT up to its FROM) from `tabela`.
// With a cut, `ateOCorte` counts the rows whose stored text in the selection's column `colunaCorte`
// is no later than `corte`, compared as the index compares (byte by byte): in the index's order
// they are the first rows.
template <class Linha> struct PedidoDias
{
    QString tabela;
    QString selecao;
    QByteArray corte; // empty: none
    int colunaCorte = 0;
    std::vector<std::vector<Linha>> trechos; // the rows, in runs that follow one another
    size_t ateOCorte = 0;
};

// Each request's rows whose stored date in `coluna` lies from `de` to `ate`, both included, in the
// order of the date's index. A long table's span is cut into runs of days, each run a range of the
// stored text, so that together they hold exactly the rows of the whole span, in its order; the
// runs of every request are read at once; while a span cut into runs is read, this thread runs
// `enquantoEspera` every few milliseconds.
template <class Linha>
void lerDias(qdb::Banco &banco, const QString &coluna, const QDate &de, const QDate &ate,
    Linha (*linha)(const qdb::Consulta &), std::vector<PedidoDias<Linha>> &pedidos,
    const std::function<void()> &enquantoEspera = {})
{
    const qint64 dias = de.daysTo(ate) + 1;
    struct Parte
    {
        PedidoDias<Linha> *pedido;
        QString de, ate;
        bool ultima;
        std::vector<Linha> linhas;
        size_t ateOCorte = 0;
    };
    std::vector<Parte> partes;
    for (PedidoDias<Linha> &p : pedidos) {
        const int n = dias < 2 || banco.linhasNoMaximo(p.tabela) < LinhasParaDividirDias
            ? 1
            : int(std::min<qint64>(dias, qdb::fatiasDeLeitura()));
        for (int k = 0; k < n; ++k)
            partes.push_back({ &p, fmt::dataBanco(de.addDays(dias * k / n)),
                k == n - 1 ? fmt::dataBanco(ate) : fmt::dataBanco(de.addDays(dias * (k + 1) / n)), k == n - 1, {} });
    }
    const bool cortada = partes.size() > pedidos.size();
    qdb::lerEmPartes(
        banco, int(partes.size()),
        [&](qdb::Banco &b, int k) {
            Parte &parte = partes[size_t(k)];
            const PedidoDias<Linha> &p = *parte.pedido;
            parte.linhas.clear();
            parte.ateOCorte = 0;
            auto c = b.consulta(p.selecao + QStringLiteral(" FROM ") + p.tabela + QStringLiteral(" WHERE ") + coluna
                    + QStringLiteral(" >= ? AND ") + coluna
                    + (parte.ultima ? QStringLiteral(" <= ?") : QStringLiteral(" < ?")),
                { parte.de, parte.ate });
            while (c.proxima()) {
                if (!p.corte.isEmpty() && c.textoUtf8(p.colunaCorte) <= QByteArrayView(p.corte))
                    ++parte.ateOCorte;
                parte.linhas.push_back(linha(c));
            }
        },
        cortada ? enquantoEspera : std::function<void()>());
    // Each request's runs, in order, as they were read: a long week's rows are not moved again.
    for (PedidoDias<Linha> &p : pedidos) {
        p.trechos.clear();
        p.ateOCorte = 0;
    }
    for (Parte &parte : partes) {
        PedidoDias<Linha> &p = *parte.pedido;
        p.trechos.push_back(std::move(parte.linhas));
        p.ateOCorte += parte.ateOCorte;
    }
}

template <class Linha>
std::vector<Linha> lerDias(qdb::Banco &banco, const QString &tabela, const QString &coluna, const QString &selecao,
    const QDate &de, const QDate &ate, Linha (*linha)(const qdb::Consulta &))
{
    std::vector<PedidoDias<Linha>> pedidos(1);
    pedidos[0].tabela = tabela;
    pedidos[0].selecao = selecao;
    lerDias(banco, coluna, de, ate, linha, pedidos);
    std::vector<std::vector<Linha>> &trechos = pedidos[0].trechos;
    if (trechos.size() == 1)
        return std::move(trechos[0]);
    size_t n = 0;
    for (const std::vector<Linha> &t : trechos)
        n += t.size();
    std::vector<Linha> r;
    r.reserve(n);
    for (std::vector<Linha> &t : trechos)
        std::move(t.begin(), t.end(), std::back_inserter(r));
    return r;
}

QByteArray bytes(const qdb::Consulta &c, int i)
{
    return c.textoUtf8(i).toByteArray();
}

LancamentoVencendo lancamento(const qdb::Consulta &c)
{
    return { dia(c, 0), bytes(c, 1), bytes(c, 2), bytes(c, 3), bytes(c, 4), bytes(c, 5), dia(c, 6), bytes(c, 7),
        valor(c, 8), bytes(c, 9), bytes(c, 10) };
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

SemanaDosLedgers LerVencendoDosLedgers(qdb::Banco &banco, const QDate &de, const QDate &ate, const QDate &corte,
    const std::function<void()> &enquantoEspera)
{
    std::vector<PedidoDias<LancamentoVencendo>> pedidos(2);
    for (const TipoConta tipo : { TipoConta::Pagar, TipoConta::Receber }) {
        PedidoDias<LancamentoVencendo> &p = pedidos[tipo == TipoConta::Pagar ? 0 : 1];
        p.tabela = tracos(tipo).tabela;
        p.selecao = selecaoVencendo(tipo);
        p.corte = fmt::dataBanco(corte).toUtf8();
        p.colunaCorte = 6; // vencimento
    }
    lerDias(banco, QStringLiteral("vencimento"), de, ate, &lancamento, pedidos, enquantoEspera);
    SemanaDosLedgers r;
    for (size_t i = 0; i < 2; ++i) {
        r.trechos[i] = std::move(pedidos[i].trechos);
        r.ateOCorte[i] = pedidos[i].ateOCorte;
    }
    return r;
}

std::vector<MovimentoDatado> LerMovimentosDatados(qdb::Banco &banco, const QDate &de, const QDate &ate)
{
    return lerDias(banco, QStringLiteral("movimento"), QStringLiteral("data"),
        QStringLiteral("SELECT data, tipo, origem, destino, valor, estatus, info"), de, ate, &movimento);
}

} // namespace aplicacao
