// Each chart from the click to the painted chart, over the generator's payables and receivables
// (100,000 + 100,000 and 1,000,000 + 1,000,000 by default, or the sizes on the command line), each
// beside its baseline: the same aggregate written plainly (SUM and count over the same rows, GROUP
// BY the status) through the C API in the same process after the chart, the faster of the plan
// SQLite picks (with the covering index where one serves; by customer, centre or payment method it
// walks the date index and fetches each row) and the same NOT INDEXED: once on a connection of its
// own (its cache empty, as the chart's was at the click) and once on the chart's connection; the
// faster of the two is the baseline (by payment method, whose chart reads both ledgers at once,
// their two statements at once, each on a connection of its own). Where the chart reads every row
// of a long ledger in slices of rowids at once (by customer, centre and payment method, the custom
// one over a period), the same NOT INDEXED cut in as many slices, each on a connection of its own,
// is a third
// way, and the fastest of the three is the baseline; where the chart reads the totals of a long span
// of dates (the year's, the custom one over all time), the same cut in spans of the date read at
// once, as the chart reads them, is another. The ways read as the chart reads them are tried first,
// and each way stops once past the best so far (printed as stopped). Every measurement runs in a
// fresh process of its own: the window built, its query, its figures and its chart drawn, until the
// chart's first real paint. The best and the median of several processes are printed, with their
// ratios. Run it through bench/executar to time the windows on an X display.
//   bench_graficos [--pasta PASTA] [TAMANHO ...]
//       with a folder, each size's data is made there once and kept for the next runs
//   bench_graficos --filho GERADOR PASTA    (one measurement; used by the bench itself)
#include "medida/agregados.h"
#include "medida/aplicacao.h"
#include "medida/dados.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/processos.h"
#include "medida/tentativa.h"

#include "charts/frmconfgrafico.h"
#include "charts/frmconfgrafico2.h"
#include "charts/frmgrafico.h"
#include "charts/frmgramesames.h"
#include "charts/geradores.h"
#include "core/cadastros.h"
#include "core/conexao.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/forms.h"
#include "platform/sistema.h"

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;
using namespace graficos;

namespace {

// No plain read of a chart's rows needs longer than this on these files.
constexpr double TetoDaBase = 10.0;

constexpr int Vezes = 5;

// The dates every generated entry falls between (four years back, one ahead).
QDate inicioDados()
{
    return sistema::hoje().addYears(-5);
}
QDate fimDados()
{
    return sistema::hoje().addYears(2);
}

// One chart of the bench: what the user clicks (its set-up filled before, untimed) and the plain
// aggregates of the same rows.
struct Gerador
{
    const char *nome;
    const char *descricao;
    std::function<void()> preparar;
    std::function<void()> clique;
    std::function<QStringList()> simples;
    bool semestral = false;
    bool juntos = false; // the chart reads its statements at once, each on a connection of its own
    bool fatias = false; // the chart reads every row of a long table in slices of rowids at once
    // The chart reads the totals of a long span of dates in spans read at once (from `de` to `ate`;
    // over all time when `de` is null).
    bool faixas = false;
    QDate de, ate;
};

QString texto(const QString &s)
{
    return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString entre(const char *coluna, const QDate &de, const QDate &ate)
{
    return QStringLiteral("%1 BETWEEN '%2' AND '%3'")
        .arg(QLatin1String(coluna), fmt::dataBanco(de), fmt::dataBanco(ate));
}

QString agregado(const char *tabela, const QString &onde, bool estatus = true)
{
    return QStringLiteral("SELECT %1count(*), SUM(valor) FROM %2%3%4")
        .arg(estatus ? QStringLiteral("estatus, ") : QString(), QLatin1String(tabela),
            onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde,
            estatus ? QStringLiteral(" GROUP BY estatus") : QString());
}

// The set-up by item on the item's panel, its dates over every entry and its item picked.
void prepararItem(ItemGrafico item)
{
    AbrirGraficoPorItem(item);
    PainelItem *p = forms::carregado<frmconfgrafico2>()->painel(item);
    p->cbodata1->definirData(inicioDados());
    p->cbodata2->definirData(fimDados());
    p->lista->setCurrentIndex(0);
}

void clicarItem(ItemGrafico item)
{
    QTest::mouseClick(forms::carregado<frmconfgrafico2>()->painel(item)->cmdvisualizar, Qt::LeftButton);
}

std::vector<Gerador> geradores()
{
    const QDate hoje = sistema::hoje();
    const QDate a1(hoje.year(), 1, 1), a2(hoje.year(), 12, 31);
    const QDate m1(hoje.year(), hoje.month(), 1), m2 = m1.addMonths(1).addDays(-1);
    std::vector<Gerador> r = {
        { "anual_despesas", "Movimento do ano, despesas (GraficoAnualDespesas)", [] {}, GraficoAnualDespesas,
            [=] { return QStringList { agregado("pagar", entre("data", a1, a2)) }; } },
        { "mes_receitas", "Movimento do mês, receitas (GraficoMesLucros)", [] {}, GraficoMesLucros,
            [=] { return QStringList { agregado("receber", entre("data", m1, m2)) }; } },
        { "dia_despesas", "Movimento do dia, despesas (GraficoDiaDespesas)", [] {}, GraficoDiaDespesas,
            [=] {
                return QStringList { agregado("pagar", QStringLiteral("data = '%1'").arg(fmt::dataBanco(hoje))) };
            } },
        { "personalizado_despesas", "Personalizado, despesas, sem filtro (todas)",
            [] { AbrirGraficoPersonalizado(TipoConta::Pagar); },
            [] { QTest::mouseClick(forms::carregado<frmconfgrafico>()->picpagar->cmdnatela, Qt::LeftButton); },
            [] { return QStringList { agregado("pagar", {}) }; } },
        { "personalizado_receitas", "Personalizado, receitas, datas e forma de pagamento",
            [=] {
                AbrirGraficoPersonalizado(TipoConta::Receber);
                PainelPersonalizado *p = forms::carregado<frmconfgrafico>()->picreceber;
                QTest::mouseClick(p->chkdata, Qt::LeftButton);
                p->cbodata1->definirData(a1);
                p->cbodata2->definirData(a2);
                QTest::mouseClick(p->chkorigem, Qt::LeftButton);
                p->cbopagamento->setCurrentIndex(0);
            },
            [] { QTest::mouseClick(forms::carregado<frmconfgrafico>()->picreceber->cmdnatela, Qt::LeftButton); },
            [=] {
                return QStringList { agregado("receber",
                    entre("data", a1, a2) + QStringLiteral(" AND pagamento = ")
                        + texto(NomesCadastro(Cadastro::Pagamento).value(0))) };
            },
            false, false, true },
        { "centro_custo", "Por centro de custo, todo o período", [] { prepararItem(ItemGrafico::CentroCusto); },
            [] { clicarItem(ItemGrafico::CentroCusto); },
            [] {
                return QStringList { agregado("pagar",
                    entre("data", inicioDados(), fimDados()) + QStringLiteral(" AND descricao = ")
                        + texto(NomesCadastro(Cadastro::Centro, TipoConta::Pagar).value(0))) };
            },
            false, false, true },
        { "cliente", "Por cliente, todo o período", [] { prepararItem(ItemGrafico::Cliente); },
            [] { clicarItem(ItemGrafico::Cliente); },
            [] {
                return QStringList { agregado("receber",
                    entre("data", inicioDados(), fimDados()) + QStringLiteral(" AND cliente = ")
                        + texto(NomesCadastro(Cadastro::Contraparte, TipoConta::Receber).value(0))) };
            },
            false, false, true },
        { "forma_pagamento", "Por forma de pagamento, todo o período (despesas e receitas)",
            [] { prepararItem(ItemGrafico::Pagamento); }, [] { clicarItem(ItemGrafico::Pagamento); },
            [] {
                const QString onde = entre("data", inicioDados(), fimDados()) + QStringLiteral(" AND pagamento = ")
                    + texto(NomesCadastro(Cadastro::Pagamento).value(0));
                return QStringList { agregado("pagar", onde, false), agregado("receber", onde, false) };
            },
            false, true, true },
        { "semestre_1", "1º semestre, mês a mês (despesas e receitas)", [] {}, mnu1semestre_Click,
            [=] {
                const QString onde = entre("data", a1, QDate(hoje.year(), 6, 30));
                return QStringList {
                    QStringLiteral("SELECT substr(data, 1, 7), count(*), SUM(valor) FROM pagar WHERE %1 GROUP BY 1")
                        .arg(onde),
                    QStringLiteral("SELECT substr(data, 1, 7), count(*), SUM(valor) FROM receber WHERE %1 GROUP BY 1")
                        .arg(onde)
                };
            },
            true },
    };
    for (Gerador &g : r) {
        if (QByteArray(g.nome) == "anual_despesas") {
            g.faixas = true;
            g.de = a1;
            g.ate = a2;
        }
        g.faixas = g.faixas || QByteArray(g.nome) == "personalizado_despesas";
    }
    return r;
}

const Gerador *geradorDe(const QByteArray &nome)
{
    static const std::vector<Gerador> todos = geradores();
    for (const Gerador &g : todos)
        if (nome == g.nome)
            return &g;
    return nullptr;
}

// A way's figure over the children and its ratio to the chart, or that it was stopped (past the
// fastest way, or TetoDaBase) in every child; stopped in some only, the figure of the others.
QByteArray segundosERazao(const std::vector<medida::Valores> &vs, const char *nome)
{
    std::vector<medida::Valores> terminadas;
    for (const medida::Valores &v : vs)
        if (medida::terminou(v.at(nome)))
            terminadas.push_back(v);
    if (terminadas.empty())
        return QByteArrayLiteral("parada, mais lenta que a mais rápida");
    QByteArray r
        = medida::segundos(terminadas, nome) + "; razão " + medida::razao(terminadas, "completa", terminadas, nome);
    if (terminadas.size() < vs.size())
        r += " (parada em " + QByteArray::number(qsizetype(vs.size() - terminadas.size())) + " de "
            + QByteArray::number(qsizetype(vs.size())) + " processos)";
    return r;
}

// One measurement: the chart from the click to its first real paint, then the plain aggregates
// of the same rows in the same process.
void janela(medida::Aplicacao &app, const Gerador &g)
{
    // The main window stands on the screen with its texts when the user clicks: the fonts are
    // ready (a set-up window's preparation would load them for some charts and not for others).
    QLabel principal(QStringLiteral("Quillon — Gráficos"));
    principal.show();
    if (!QTest::qWaitForWindowExposed(&principal))
        qWarning("a janela principal não apareceu na tela");
    principal.grab();
    g.preparar();
    QApplication::processEvents();
    medida::abrirJanela(app, g.clique, [&g](QWidget *w) {
        if (g.semestral) {
            frmgramesames *j = forms::carregado<frmgramesames>();
            return j && w == j->grafico->vista()->viewport() && !j->grafico->dados().vazio();
        }
        frmgrafico *j = forms::carregado<frmgrafico>();
        return j && w == j->mgrafico->vista()->viewport() && !j->mgrafico->dados().vazio();
    });
    // The ways of one baseline, each stopped once past the best so far, at TetoDaBase at the most (at
    // 10,000,000 rows an index walk that fetches every row by its key takes minutes, and it can't
    // be the fastest): first those read as the chart reads them, likely the fastest; then the plain
    // aggregates on the chart's own connection, which holds the pages the chart has just read, and
    // on a connection of their own, opened before the clock starts, whose cache is as empty as the
    // chart's was at the click. A way stopped tells SemTempo.
    const medida::MesmaBase mesma;
    medida::baseEmCurso().melhor = TetoDaBase;
    double base = medida::SemTempo;
    std::vector<QByteArray> sqls;
    for (const QString &sql : g.simples())
        sqls.push_back(sql.toUtf8());
    if (g.fatias) {
        // NOT INDEXED, over the window's threads.
        const double fatiada
            = medida::baseAgregadoEmFatias(1, medida::comENaoIndexado(sqls).back(), medida::fiosDaJanela(), g.juntos);
        medida::informar("consulta_fatias", fatiada);
        base = std::min(base, fatiada);
    }
    if (g.faixas) {
        // In spans of the date at once, through the date's index.
        const double faixas = medida::baseAgregadoEmFaixas(1, sqls.front(),
            medida::faixasDeData("pagar", g.de, g.ate, medida::fiosDaJanela()), medida::fiosDaJanela());
        medida::informar("consulta_faixas", faixas);
        base = std::min(base, faixas);
    }
    auto somar = [&](sqlite3 *db) {
        // Read at once as the chart reads them: the first on the chart's connection.
        if (g.juntos)
            return medida::baseAgregadoJuntos(1, medida::comENaoIndexado(sqls));
        return medida::baseAgregado(1, medida::comENaoIndexado(sqls), db);
    };
    const double logo = somar(ConexaoBanco->handle());
    medida::informar("consulta", logo);
    double propria = 0;
    {
        const auto conexao = qdb::Banco::abrir(ConexaoBanco->caminho(), ConexaoBanco->chave());
        propria = somar(conexao->handle());
    }
    medida::informar("consulta_propria", propria);
    base = std::min({ base, logo, propria });
    medida::informar("base", base);
    frmgrafico *j = forms::carregado<frmgrafico>();
    medida::informar("cadastros", j && j->figuras() ? double(j->figuras()->cadastros) : -1);
}

void medir(int contas, const QString &guardar)
{
    medida::Dados dados(guardar);
    const QString pasta = dados.gerar({ .contas = contas, .movimentos = 0 });
    std::printf("\n== %d despesas + %d receitas (dados prontos em %.1f s)\n", contas, contas, dados.segundos());
    for (const Gerador &g : geradores()) {
        const std::vector<medida::Valores> vs = medida::filhos(Vezes, g.nome, pasta);
        std::printf("%s (%.0f cadastros)\n", g.descricao, medida::medianas(vs).at("cadastros"));
        std::printf("  do clique ao gráfico pintado: %s\n", medida::segundos(vs, "completa").constData());
        std::printf("    dos quais até os números escritos, antes da pintura: %s\n",
            medida::segundos(vs, "carga_sem_pintura").constData());
        if (g.fatias)
            std::printf("  a mesma soma NOT INDEXED em %d fatias de rowid ao mesmo tempo: %s\n", medida::fiosDaJanela(),
                segundosERazao(vs, "consulta_fatias").constData());
        if (g.faixas)
            std::printf("  a mesma soma em %d faixas de data e os sem data ao mesmo tempo: %s\n",
                medida::fiosDaJanela(), segundosERazao(vs, "consulta_faixas").constData());
        std::printf(
            "  a mesma soma, consulta simples, logo após o gráfico: %s\n", segundosERazao(vs, "consulta").constData());
        std::printf("  a mesma soma, consulta simples, conexão própria: %s\n",
            segundosERazao(vs, "consulta_propria").constData());
        medida::imprimirMedida((QByteArray("grafico_") + g.nome).constData(), contas, vs, "completa", vs, "base");
    }
}

// One measurement: the chart the command line names.
void medicao(medida::Aplicacao &app, const medida::Filho &f)
{
    const Gerador *g = geradorDe(f.modo);
    if (!g) {
        std::fprintf(stderr, "gerador desconhecido: %s\n", f.modo.constData());
        std::exit(1);
    }
    janela(app, *g);
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::X, medicao, [](const medida::Pedido &p) {
        medida::imprimirPlataforma(Vezes);
        medida::porTamanho({ 100'000, 1'000'000 }, medir)(p);
    });
}
