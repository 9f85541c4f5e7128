#include "app/visaogeral_dados.h"
#include "platform/db.h"

#include "platform/formats.h"
#include "platform/leituraparalela.h"

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

namespace {
using qdb::Consulta;

// Past this many rows in the table a span of days is read in parts at once: its rows lie
// scattered over the file, and fetching and decrypting their pages is most of the read.
constexpr size_t LinhasParaDividirDias = 500'000;

// One span's read: the rows of `selecao` (a SELECT up to its FROM) from `tabela`, written as rows
// of `colunas`. With a cut, `ateOCorte` counts the rows whose stored text in the selection's column
// `colunaCorte` is no later than `corte`, compared as the index compares (byte by byte): in the
// index's order they are the first rows.
struct PedidoDias
{
    QString tabela;
    QString selecao;
    const ColunasDe<Consulta> *colunas = nullptr;
    QByteArray corte; // empty: none
    int colunaCorte = 0;
    LinhasTipadas linhas;
    size_t ateOCorte = 0;
};

// Each request's rows whose stored date in `coluna` lies from `de` to `ate`, both included, in the
// order of the date's index. A long table's span is cut into runs of days, each run a range of the
// stored text, so that together they hold exactly the rows of the whole span, in its order; the
// runs of every request are read at once, each written as rows where it is read (one allocation a
// column, not one a cell); while a span cut into runs is read, this thread runs `enquantoEspera`
// every few milliseconds.
void lerDias(qdb::Banco &banco, const QString &coluna, const QDate &de, const QDate &ate,
    std::vector<PedidoDias> &pedidos, const std::function<void()> &enquantoEspera = {})
{
    const qint64 dias = de.daysTo(ate) + 1;
    struct Parte
    {
        PedidoDias *pedido;
        QString de, ate;
        bool ultima;
        LinhasTipadas linhas;
        size_t ateOCorte = 0;
    };
    std::vector<Parte> partes;
    for (PedidoDias &p : pedidos) {
        const int n = dias < 2 || banco.linhasNoMaximo(p.tabela) < LinhasParaDividirDias
            ? 1
            : int(std::min<qint64>(dias, qdb::fatiasDeLeitura()));
        for (int k = 0; k < n; ++k)
            partes.push_back({ &p, fmt::dataBanco(de.addDays(dias * k / n)),
                k == n - 1 ? fmt::dataBanco(ate) : fmt::dataBanco(de.addDays(dias * (k + 1) / n)), k == n - 1,
                LinhasTipadas() });
    }
    const bool cortada = partes.size() > pedidos.size();
    qdb::lerEmPartes(
        banco, int(partes.size()),
        [&](qdb::Banco &b, int k) {
            Parte &parte = partes[size_t(k)];
            const PedidoDias &p = *parte.pedido;
            parte.linhas.redefinir(p.colunas->tabela().tipos());
            parte.ateOCorte = 0;
            auto c = b.consulta(p.selecao + QStringLiteral(" FROM ") + p.tabela + QStringLiteral(" WHERE ") + coluna
                    + QStringLiteral(" >= ? AND ") + coluna
                    + (parte.ultima ? QStringLiteral(" <= ?") : QStringLiteral(" < ?")),
                { parte.de, parte.ate });
            while (c.proxima()) {
                if (!p.corte.isEmpty() && c.textoUtf8(p.colunaCorte) <= QByteArrayView(p.corte))
                    ++parte.ateOCorte;
                p.colunas->escrever(parte.linhas, c);
            }
        },
        cortada ? enquantoEspera : std::function<void()>());
    // Each request's runs joined in their order.
    for (PedidoDias &p : pedidos) {
        std::vector<LinhasTipadas *> origens;
        p.ateOCorte = 0;
        for (Parte &parte : partes)
            if (parte.pedido == &p) {
                origens.push_back(&parte.linhas);
                p.ateOCorte += parte.ateOCorte;
            }
        if (origens.size() == 1) {
            p.linhas = std::move(*origens[0]);
        } else {
            p.linhas.redefinir(p.colunas->tabela().tipos());
            p.linhas.juntarEmSequencia(origens);
        }
    }
}

LinhasTipadas lerDias(qdb::Banco &banco, const QString &tabela, const QString &coluna, const QString &selecao,
    const ColunasDe<Consulta> &colunas, const QDate &de, const QDate &ate)
{
    std::vector<PedidoDias> pedidos(1);
    pedidos[0].tabela = tabela;
    pedidos[0].selecao = selecao;
    pedidos[0].colunas = &colunas;
    lerDias(banco, coluna, de, ate, pedidos);
    return std::move(pedidos[0].linhas);
}

// The columns of selecaoVencendo.
enum : int {
    VData,
    VCentro,
    VSubcentro,
    VPagamento,
    VDocumento,
    VContraparte,
    VVencimento,
    VMoeda,
    VValor,
    VEstatus,
    VInformacoes
};

QString selecaoVencendo(TipoConta tipo)
{
    const TracosConta &t = tracos(tipo);
    // Table and column names come from the fixed traits; the dates are bound. The range on the
    // stored "yyyy/mm/dd" text runs on the vencimento index.
    return QStringLiteral("SELECT data, descricao, subcentro, pagamento, documento, %1, vencimento, moeda, valor, "
                          "estatus, informacoes")
        .arg(t.contraparte);
}

// A getter of the selection's column i: its stored UTF-8 bytes.
template <int I> QByteArrayView bytes(const Consulta &c)
{
    return c.textoUtf8(I);
}
} // namespace

ColunasDe<Consulta> colunasVencendo(bool visaoGeral, TipoConta tipo)
{
    ColunasDe<Consulta> c;
    c.data(QStringLiteral("Data"), 1150, &bytes<VData>)
        .repetido(QStringLiteral("Centro de custo"), 1900, &bytes<VCentro>);
    if (visaoGeral)
        c.repetido(QStringLiteral("Sub-centro"), 1600, &bytes<VSubcentro>);
    return c
        .repetido(visaoGeral ? QStringLiteral("Forma de pagamento") : QStringLiteral("Forma pagamento"),
            visaoGeral ? 1900 : 1800, &bytes<VPagamento>)
        .texto(QStringLiteral("Documento"), 1200, &bytes<VDocumento>)
        .repetido(tracos(tipo).tituloContraparte, visaoGeral ? 2200 : 2100, &bytes<VContraparte>)
        .data(QStringLiteral("Venc."), 1150, &bytes<VVencimento>)
        .dinheiro(
            QStringLiteral("Valor"), 1500, [](const Consulta &q) { return q.dinheiro(VValor); }, &bytes<VMoeda>,
            Qt::AlignRight)
        .repetido(QStringLiteral("Estatus"), 1100, &bytes<VEstatus>)
        .texto(QStringLiteral("Informações Adicionais"), visaoGeral ? 2800 : 2600, &bytes<VInformacoes>);
}

const ColunasDe<Consulta> &colunasMovimentosDatados()
{
    // The columns of the movements' selection, in its order.
    static const ColunasDe<Consulta> c
        = ColunasDe<Consulta>()
              .data(QStringLiteral("Data"), 1150, &bytes<0>)
              .repetido(QStringLiteral("Tipo de movimento"), 2000, &bytes<1>)
              .repetido(QStringLiteral("Conta origem"), 2200, &bytes<2>)
              .repetido(QStringLiteral("Conta destino"), 2200, &bytes<3>)
              .dinheiro(
                  QStringLiteral("Valor"), 1500, [](const Consulta &q) { return q.dinheiro(4); }, Qt::AlignRight)
              .repetido(QStringLiteral("Estatus"), 1100, &bytes<5>)
              .texto(QStringLiteral("Informações"), 3000, &bytes<6>);
    return c;
}

LinhasTipadas LerLancamentosVencendo(
    qdb::Banco &banco, TipoConta tipo, const QDate &de, const QDate &ate, bool visaoGeral)
{
    const ColunasDe<Consulta> colunas = colunasVencendo(visaoGeral, tipo);
    return lerDias(banco, tracos(tipo).tabela, QStringLiteral("vencimento"), selecaoVencendo(tipo), colunas, de, ate);
}

SemanaDosLedgers LerVencendoDosLedgers(qdb::Banco &banco, const QDate &de, const QDate &ate, const QDate &corte,
    const std::function<void()> &enquantoEspera)
{
    const std::array<ColunasDe<Consulta>, 2> colunas { colunasVencendo(true, TipoConta::Pagar),
        colunasVencendo(true, TipoConta::Receber) };
    std::vector<PedidoDias> pedidos(2);
    for (const TipoConta tipo : { TipoConta::Pagar, TipoConta::Receber }) {
        const size_t i = tipo == TipoConta::Pagar ? 0 : 1;
        PedidoDias &p = pedidos[i];
        p.tabela = tracos(tipo).tabela;
        p.selecao = selecaoVencendo(tipo);
        p.colunas = &colunas[i];
        p.corte = fmt::dataBanco(corte).toUtf8();
        p.colunaCorte = VVencimento;
    }
    lerDias(banco, QStringLiteral("vencimento"), de, ate, pedidos, enquantoEspera);
    SemanaDosLedgers r;
    for (size_t i = 0; i < 2; ++i) {
        r.linhas[i] = std::move(pedidos[i].linhas);
        r.ateOCorte[i] = pedidos[i].ateOCorte;
    }
    return r;
}

LinhasTipadas LerMovimentosDatados(qdb::Banco &banco, const QDate &de, const QDate &ate)
{
    return lerDias(banco, QStringLiteral("movimento"), QStringLiteral("data"),
        QStringLiteral("SELECT data, tipo, origem, destino, valor, estatus, info"), colunasMovimentosDatados(), de,
        ate);
}

} // namespace aplicacao
