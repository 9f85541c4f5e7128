// The bank movement window on 100,000 movements against a plain read of the same rows, and the
// balances of every payment method over 100,000 payables, 100,000 receivables and those
// movements against plain SUM … GROUP BY queries over the same rows. Each measurement runs in a
// fresh process of its own; a window is timed from the click (its construction included) to its
// first real paint on screen, with the memory of that process before the click and at its peak.
// The best of three processes is printed, with their median. On an X display when there is one
// (bench/executar starts one), else offscreen. Sizes can be given on the command line: ledger entries
// per kind, then movements.
//   bench_bancario [--pasta PASTA] [CONTAS [MOVIMENTOS]]
//       with a folder, the data of each size is made there once and kept for the next runs
//   bench_bancario --filho leitura|movimento|formas PASTA    (one measurement)
#include "gerador.h"
#include "medida.h"

#include "accounts/frmcmovimento.h"
#include "accounts/frmpagamento.h"
#include "accounts/lojabancaria.h"
#include "core/conexao.h"
#include "platform/db.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlcipher/sqlite3.h>

using namespace plataforma;
using namespace nucleo;
using namespace bancario;

namespace {

constexpr int Vezes = 3;

double melhorDe3(const std::function<void()> &f)
{
    return medida::melhor(Vezes, f) / 1e3;
}

void leitura(const QString &pasta)
{
    medida::abrirBanco(pasta);
    sqlite3 *db = ConexaoBanco->handle();
    medida::lerComoALoja(Vezes, "SELECT * FROM movimento", [] {
        LinhasTipadas l;
        TotaisMovimento t;
        LojaMovimentos(*ConexaoBanco).ler(FiltroMovimento {}, nucleo::Periodo::todos(), l, t);
    });
    qint64 grupos = 0;
    medida::informar("soma_simples", melhorDe3([&] {
        qint64 g = 0;
        grupos = 0;
        for (const char *sql : { "SELECT pagamento, SUM(valor) FROM pagar GROUP BY pagamento",
                 "SELECT pagamento, SUM(valor) FROM receber GROUP BY pagamento",
                 "SELECT origem, destino, SUM(valor) FROM movimento GROUP BY origem, destino" }) {
            medida::passar(db, sql, g);
            grupos += g;
        }
    }));
    medida::informar("grupos", double(grupos));
    medida::informar("soma_livros", melhorDe3([&] {
        qint64 g = 0;
        medida::passar(db, "SELECT pagamento, SUM(valor) FROM pagar GROUP BY pagamento", g);
        medida::passar(db, "SELECT pagamento, SUM(valor) FROM receber GROUP BY pagamento", g);
    }));
    std::vector<SaldoConta> saldos;
    medida::informar("saldos", melhorDe3([&] { saldos = LojaPagamentos(*ConexaoBanco).saldos(); }));
    medida::informar("formas", double(saldos.size()));
    medida::informar("resumo", melhorDe3([&] { LojaPagamentos(*ConexaoBanco).resumo(); }));
    medida::informar("pico_leitura", medida::memoria().pico);
    for (const SaldoConta &s : saldos)
        std::printf("saldo %s: %s\n", qPrintable(s.nome), qPrintable(fmt::valor(s.saldo)));
}

// A window opened by its menu item, from the click to the first paint of the widget awaited.
void abrir(medida::Aplicacao &app, const QString &pasta, const std::function<void()> &clique,
    const std::function<bool(QWidget *)> &alvo)
{
    medida::abrirBanco(pasta);
    medida::abrirJanela(app, clique, alvo);
}

void movimento(medida::Aplicacao &app, const QString &pasta)
{
    abrir(
        app, pasta, [] { AbrirMovimentoBancario(); },
        [](QWidget *w) {
            frmcmovimento *j = forms::carregado<frmcmovimento>();
            return j && w == j->lstmovimento->viewport() && j->lstmovimento->numeroLinhas() > 0;
        });
    frmcmovimento *j = forms::carregado<frmcmovimento>();
    medida::informar("mostradas", j->lstmovimento->numeroLinhas());
    // A filter pick reloads the open window.
    app.relogio.restart();
    CarregarMovimentoBancario();
    medida::informar("recarga", app.esperarPintura());
    std::printf("%s\n", qPrintable(j->lblpagarest->text()));
    forms::descarregarTodos();
    FecharConexao();
}

void formas(medida::Aplicacao &app, const QString &pasta)
{
    abrir(
        app, pasta, [] { AbrirFormasPagamento(); },
        [](QWidget *w) {
            frmpagamento *j = forms::carregado<frmpagamento>();
            return j && w->window() == j;
        });
    forms::descarregarTodos();
    FecharConexao();
}

void medir(int contas, int movimentos, const QString &guardar)
{
    QTemporaryDir temporaria;
    const QString pasta = guardar.isEmpty()
        ? temporaria.path()
        : guardar + u'/' + QString::number(contas) + u'_' + QString::number(movimentos);
    const double feita = medida::prepararDados(pasta, !guardar.isEmpty(), [&] {
        gerador::Tamanho tam;
        tam.contas = contas;
        tam.movimentos = movimentos;
        gerador::gerar(ConexaoBanco->caminho(), ConexaoBanco->chave(), tam, sistema::hoje());
    });
    std::printf(
        "\n== %d despesas, %d receitas, %d movimentos (dados prontos em %.1f s)\n", contas, contas, movimentos, feita);

    auto vezes = [&](const char *modo) {
        return medida::filhos(Vezes, { QStringLiteral("--filho"), QString::fromLatin1(modo), pasta });
    };
    const std::vector<medida::Valores> ls = vezes("leitura"), ms = vezes("movimento"), fs = vezes("formas");
    medida::Valores l = medida::melhores(ls);
    medida::imprimirLeituras(ls, "movimento");
    medida::imprimirAbertura("janela de movimento, ", "", ms, ls);
    std::printf("nova carga da janela até a pintura: %s; razão / leitura simples: %s\n",
        medida::segundos(ms, "recarga").constData(), medida::razao(ms, "recarga", ls, "leitura").constData());

    std::printf("SUM … GROUP BY simples (despesas, receitas e movimentos): %.0f grupos em %s\n", l["grupos"],
        medida::segundos(ls, "soma_simples").constData());
    std::printf("  só despesas e receitas: %s\n", medida::segundos(ls, "soma_livros").constData());
    std::printf("saldos de %.0f formas de pagamento: %s; razão: %s\n", l["formas"],
        medida::segundos(ls, "saldos").constData(), medida::razao(ls, "saldos", ls, "soma_simples").constData());
    std::printf("resumo das formas de pagamento: %s; razão sobre despesas e receitas: %s\n",
        medida::segundos(ls, "resumo").constData(), medida::razao(ls, "resumo", ls, "soma_livros").constData());
    std::printf("janela de formas de pagamento, do clique à primeira pintura (saldos): %s; razão / SUM simples: "
                "%s\n",
        medida::segundos(fs, "completa").constData(), medida::razao(fs, "completa", ls, "soma_simples").constData());
    std::printf("  memória do processo: RSS antes do clique %.0f MB, pico %.0f MB (+%.0f MB), RSS depois %.0f MB\n",
        fs.front().at("rss_antes"), fs.front().at("pico"), fs.front().at("pico") - fs.front().at("rss_antes"),
        fs.front().at("rss_depois"));
}

} // namespace

int main(int argc, char *argv[])
{
    medida::escolherTela();
    medida::Aplicacao app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (const auto f = medida::filhoPedido(argc, argv)) {
        if (f->modo == "leitura")
            leitura(f->pasta);
        else if (f->modo == "movimento")
            movimento(app, f->pasta);
        else
            formas(app, f->pasta);
        return 0;
    }
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--pasta")
            ++i;
        else
            tamanhos.push_back(std::max(1, std::atoi(argv[i])));
    }
    const int contas = tamanhos.size() > 0 ? tamanhos[0] : 100'000;
    const int movimentos = tamanhos.size() > 1 ? tamanhos[1] : 100'000;
    std::printf("janelas na plataforma %s; melhor de %d processos e a mediana\n", medida::tela().constData(), Vezes);
    medir(contas, movimentos, medida::pastaPedida(argc, argv));
    return 0;
}
