// The grid of grouped sums and the three summaries built on it, over the generator's payables
// (100,000 and 1,000,000 by default, or the sizes on the command line), each beside a plain
// GROUP BY of the same rows read through the C API in the same run, with their ratio. Groupings:
// by payment method and status; by month of one year; by centre and sub-centre. Summaries: the
// ledger's four periods, the cost centres and the payment methods, each as its tab builds it; and
// each summary tab as the user waits for it, in a fresh process per measurement: from the click on
// the tab of its window, already open, to the tab's first paint (the first read of that process
// included), beside a plain GROUP BY of the same rows in that process. Each baseline is the plain
// GROUP BY on the plan SQLite picks with the covering index, or NOT INDEXED when that is faster. The ten largest
// payables (their rows and the totals over them) beside a plain ORDER BY valor DESC LIMIT 10 of the same columns.
//   bench_grade [CONTAS ...] [--pasta PASTA]   (default 100000 and 1000000)
//   bench_grade --filho aba_livro|aba_centros|aba_formas PASTA    (one measurement)
#include "medida/agregados.h"
#include "medida/aplicacao.h"
#include "medida/dados.h"
#include "medida/gerador.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/processos.h"
#include "medida/tempo.h"
#include "medida/tentativa.h"

#include "accounts/frmpagamento.h"
#include "accounts/lojabancaria.h"
#include "centres/abaresumo.h"
#include "centres/frmcentros.h"
#include "centres/lojacentros.h"
#include "core/conexao.h"
#include "core/diferencas.h"
#include "core/funcoes.h"
#include "core/grade.h"
#include "ledger/frmcontas.h"
#include "ledger/lojaresumo.h"
#include "platform/forms.h"
#include "platform/leituraparalela.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;
using namespace bancario;
using namespace centros;
using namespace livro;

namespace {

template <class F> double melhorDe3(F &&f)
{
    return medida::melhor(3, std::forward<F>(f)) / 1e3;
}

// The plain GROUP BYs of the grids over all time by centre and sub-centre and by date (the
// ledger's summary), and the program's covering indexes they read in runs of.
const char *const SqlCentros = "SELECT descricao, subcentro, estatus, count(*), SUM(valor) FROM pagar GROUP BY 1, 2, 3";
const char *const IndiceCentros = "pagar_centro";
const char *const SqlLivro = "SELECT data, estatus, count(*), SUM(valor) FROM pagar GROUP BY 1, 2";
const char *const IndiceLivro = "pagar_data";

// The baseline of an aggregate: the plain GROUP BY on the plan SQLite picks (with the covering
// index), or NOT INDEXED when that is faster, the best of three; `grupos`, its rows. With `indice`
// (the name of the program's covering index a grid over all time reads), also the same GROUP BY in
// runs of that index read at once, as the grid reads it, when that is faster.
double simples(sqlite3 *db, const QByteArray &sql, qint64 &grupos, const char *indice = nullptr)
{
    medida::passar(db, sql.constData(), grupos);
    // The way likely fastest first: the others stop once past it.
    const medida::MesmaBase base;
    const double faixas = indice ? medida::baseAgregadoEmFaixas(
                              3, sql, medida::faixasDoIndice(indice, medida::fiosDaJanela()), medida::fiosDaJanela())
                                 : medida::SemTempo;
    return std::min(faixas, medida::baseAgregado(3, medida::comENaoIndexado({ sql }), db));
}

// The two plain GROUP BYs of both ledgers by payment method and status, read at once as the tab
// reads them, as one baseline.
double ambos(sqlite3 *db, qint64 &grupos)
{
    const QByteArray receber = "SELECT pagamento, estatus, count(*), SUM(valor) FROM receber GROUP BY 1, 2";
    const QByteArray pagar = "SELECT pagamento, estatus, count(*), SUM(valor) FROM pagar GROUP BY 1, 2";
    qint64 r = 0, p = 0;
    medida::passar(db, receber.constData(), r);
    medida::passar(db, pagar.constData(), p);
    grupos = r + p;
    // The tab reads both ledgers at once, each in runs of the payment method.
    const int fios = medida::fiosDaJanela();
    const medida::MesmaBase base;
    const double faixas = medida::baseAgregadoEmFaixas(3,
        { { receber, medida::faixasDoIndice("receber_pagamento", fios) },
            { pagar, medida::faixasDoIndice("pagar_pagamento", fios) } },
        fios);
    return std::min(faixas, medida::baseAgregadoJuntos(3, medida::comENaoIndexado({ receber, pagar })));
}

void linha(const char *nome, double grade, double plano, qint64 linhas, qint64 grupos)
{
    std::printf("%-52s %8.3f s   GROUP BY simples %8.3f s   razão %5.2f   (%lld linhas, %lld grupos)\n", nome, grade,
        plano, plano > 0 ? grade / plano : 0.0, static_cast<long long>(linhas), static_cast<long long>(grupos));
}

// The summary tabs: the window, its tab page and the plain GROUP BY of the rows the tab adds.
struct Aba
{
    const char *modo;
    const char *nome;
    const char *simples; // null: the tab adds both ledgers, beside the two plain GROUP BYs
    const char *indice; // the program's index it reads in runs of
};
const Aba Abas[] = {
    { "aba_livro", "aba de resumo do livro de despesas", SqlLivro, IndiceLivro },
    { "aba_centros", "aba de resumo dos centros de custo", SqlCentros, IndiceCentros },
    { "aba_formas", "aba de resumo das formas de pagamento", nullptr, nullptr },
};

// One measurement: the window opened and painted (not timed), then a click on its summary tab
// timed to the tab's first paint; then the plain GROUP BY, the best of three.
void medirAba(medida::Aplicacao &app, const Aba &aba)
{
    // Each process opens the ledger as the first did: no sort or layout saved by another.
    QFile::remove(ArquivoINI(QStringLiteral("pagar.ini")));
    medida::janelaJaAberta(app);
    QTabWidget *abas = nullptr;
    if (aba.modo == QByteArrayView("aba_livro")) {
        AbrirControleDespesas();
        abas = janelaContasCarregada(TipoConta::Pagar)->XTab;
    } else if (aba.modo == QByteArrayView("aba_centros")) {
        abas = AbrirCentros(TipoConta::Pagar)->XTab;
    } else {
        AbrirFormasPagamento();
        abas = forms::carregado<frmpagamento>()->XTab;
    }
    QWidget *janela = abas->window();
    app.alvo = [janela](QWidget *w) { return w->window() == janela; };
    app.relogio.start();
    app.esperarPintura();
    // The window's own load is over before the click.
    QElapsedTimer calma;
    calma.start();
    while (calma.elapsed() < 300)
        app.processEvents(QEventLoop::AllEvents, 10);

    QWidget *pagina = abas->widget(1);
    QTabBar *barra = abas->tabBar();
    medida::abrirJanela(
        app, [&] { QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center()); },
        [pagina](QWidget *w) { return w == pagina || pagina->isAncestorOf(w); });
    qint64 grupos = 0;
    sqlite3 *db = ConexaoBanco->handle();
    medida::informar("simples", aba.simples ? simples(db, aba.simples, grupos, aba.indice) : ambos(db, grupos));
}

// Each summary tab in fresh processes on the data of `pasta`: the best and the median of five.
void medirAbas(const QString &pasta, int contas)
{
    for (const Aba &aba : Abas) {
        const std::vector<medida::Valores> vs = medida::filhos(5, aba.modo, pasta);
        std::printf("%s, do clique na aba à pintura (primeira leitura): %s   GROUP BY simples %s   razão %s\n",
            aba.nome, medida::segundos(vs, "completa").constData(), medida::segundos(vs, "simples").constData(),
            medida::razao(vs, "completa", vs, "simples").constData());
        medida::imprimirMedida(aba.modo, contas, vs, "completa", vs, "simples");
    }
}

void medir(int contas, const QString &guardar)
{
    medida::Dados dados(guardar);
    gerador::Tamanho tam;
    tam.contas = contas;
    tam.movimentos = 1000;
    tam.receber = true; // as many receivables, for the balance of both ledgers
    const QString pasta = dados.gerar(tam);
    std::printf("\n== %d despesas (dados prontos em %.1f s)\n", contas, dados.segundos());
    medida::abrirBanco(pasta);
    const QDate hoje = sistema::hoje();
    sqlite3 *db = ConexaoBanco->handle();
    qdb::Banco &b = *ConexaoBanco;

    // ---- the grid ----
    {
        nucleo::PedidoGrade p;
        p.tabela = QStringLiteral("pagar");
        p.chaves = { nucleo::ChaveGrade::texto(QStringLiteral("pagamento")) };
        p.regra = nucleo::RegraEstatus::TresClasses;
        nucleo::Grade g;
        const double t = melhorDe3([&] { g = nucleo::lerGrade(b, p); });
        qint64 n = 0;
        const double s = simples(
            db, "SELECT pagamento, estatus, count(*), SUM(valor) FROM pagar GROUP BY 1, 2", n, "pagar_pagamento");
        linha("grade: forma de pagamento e estatus", t, s, g.totais.total().quantidade, n);
    }
    {
        const int ano = hoje.year() - 1;
        nucleo::PedidoGrade p;
        p.tabela = QStringLiteral("pagar");
        p.chaves = { nucleo::ChaveGrade::mes() };
        p.periodo = nucleo::Periodo::ano(ano);
        nucleo::Grade g;
        const double t = melhorDe3([&] { g = nucleo::lerGrade(b, p); });
        qint64 n = 0;
        const QByteArray sql = QStringLiteral("SELECT substr(data, 1, 7), estatus, count(*), SUM(valor) FROM pagar "
                                              "WHERE data BETWEEN '%1/01/01' AND '%1/12/31' GROUP BY 1, 2")
                                   .arg(ano)
                                   .toUtf8();
        const double s = simples(db, sql, n);
        linha("grade: mês de um ano (estatus exato)", t, s, g.totais.total().quantidade, n);
    }
    {
        nucleo::PedidoGrade p;
        p.tabela = QStringLiteral("pagar");
        p.chaves = { nucleo::ChaveGrade::texto(QStringLiteral("descricao")),
            nucleo::ChaveGrade::texto(QStringLiteral("subcentro")) };
        nucleo::Grade g;
        const double t = melhorDe3([&] { g = nucleo::lerGrade(b, p); });
        qint64 n = 0;
        const double s = simples(db, SqlCentros, n, IndiceCentros);
        linha("grade: centro e sub-centro", t, s, g.totais.total().quantidade, n);
    }

    // ---- the ten largest ----
    {
        struct Linha
        {
            QString data, descricao, pagamento, documento, fornecedor, vencimento;
            std::optional<Dinheiro> valor;
            QString estatus, informacoes;
        };
        nucleo::FiltroGrade f;
        f.tabela = QStringLiteral("pagar");
        const QStringList colunas { QStringLiteral("data"), QStringLiteral("descricao"), QStringLiteral("pagamento"),
            QStringLiteral("documento"), QStringLiteral("fornecedor"), QStringLiteral("vencimento"),
            QStringLiteral("valor"), QStringLiteral("estatus"), QStringLiteral("informacoes") };
        nucleo::LinhasComTotais<Linha> r;
        const double t = melhorDe3([&] {
            r = nucleo::maiores(b, f, 10, colunas, [](const qdb::Consulta &c) {
                return Linha { c.texto(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5), c.dinheiro(6),
                    c.texto(7), c.texto(8) };
            });
        });
        qint64 n = 0;
        const double s = simples(db,
            "SELECT data, descricao, pagamento, documento, fornecedor, vencimento, valor, estatus, informacoes FROM "
            "pagar ORDER BY valor DESC LIMIT 10",
            n);
        linha("dez maiores: linhas e totais", t, s, qint64(r.linhas.size()), n);
        std::printf("   maior %s, total %s\n",
            qPrintable(r.linhas.empty() || !r.linhas[0].valor ? QString() : r.linhas[0].valor->formatar()),
            qPrintable(r.totais.total().soma.formatar()));
    }

    // ---- the summaries ----
    {
        saida::Sumario r;
        const double t = melhorDe3([&] {
            const auto periodos = livro::periodosResumo(hoje);
            const nucleo::Grade g = livro::LojaResumo(b, TipoConta::Pagar).ler(periodos);
            r = livro::sumarioResumo(periodos, &g);
        });
        qint64 n = 0;
        const double s = simples(db, SqlLivro, n, IndiceLivro);
        linha("resumo do livro (quatro períodos)", t, s, contas, n);
        std::printf("   %s\n", qPrintable(r.blocos[0].linhas[1].texto()));
    }
    {
        centros::AbaResumo *aba = nullptr;
        aba = new centros::AbaResumo(centros::CadastroCentros::CentroCusto);
        const double t = melhorDe3([&] { aba->carregar(); });
        qint64 n = 0;
        const double s = simples(db, SqlCentros, n, IndiceCentros);
        linha("aba de resumo dos centros de custo", t, s, contas, n);
        std::printf("   %s\n", qPrintable(aba->sumario().totais));
        delete aba;
    }
    {
        AbrirFormasPagamento();
        bancario::frmpagamento *j = forms::carregado<bancario::frmpagamento>();
        const double t = melhorDe3([&] { j->CarregarResumo(); });
        qint64 n = 0;
        const double s = ambos(db, n);
        linha("aba de resumo das formas de pagamento", t, s, 2 * qint64(contas), n);
        forms::descarregarTodos();
    }

    // ---- a balance of both ledgers by payment method, beside the two plain GROUP BYs ----
    {
        const QStringList formas = LojaPagamentos(b).nomes();
        nucleo::PedidoGrade p;
        p.chaves = { nucleo::ChaveGrade::texto(QStringLiteral("pagamento"), formas) };
        p.regra = nucleo::RegraEstatus::TresClasses;
        nucleo::GradeSaldo saldo;
        const double t = melhorDe3([&] {
            // Both ledgers at once, as the windows that show a balance read them.
            nucleo::Grade grades[2];
            qdb::lerEmPartes(b, 2, [&](qdb::Banco &c, int k) {
                nucleo::PedidoGrade q = p;
                q.tabela = k == 0 ? QStringLiteral("receber") : QStringLiteral("pagar");
                grades[k] = nucleo::lerGrade(c, q);
            });
            saldo = nucleo::saldo(grades[0], grades[1]);
        });
        qint64 n = 0;
        const double s = ambos(db, n);
        const nucleo::CelulaSaldo total = saldo.totais.total();
        linha("saldo dos dois livros por forma de pagamento", t, s, total.receitas + total.despesas, n);
        std::printf("   %lld formas, saldo concluído %s\n", static_cast<long long>(saldo.linhas.size()),
            qPrintable(saldo.totais.naoPendente().saldo.formatar()));
    }
    FecharConexao();
    medirAbas(pasta, contas);
}

// One measurement: the summary tab the command line names.
void medicao(medida::Aplicacao &app, const medida::Filho &f)
{
    for (const Aba &aba : Abas)
        if (f.modo == aba.modo)
            medirAba(app, aba);
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::X, medicao, medida::porTamanho({ 100'000, 1'000'000 }, medir));
}
