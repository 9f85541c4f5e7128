// The bank movement window on 100,000 movements against its baseline, and the balances of every
// payment method over 100,000 payables, 100,000 receivables and those movements against plain
// SUM … GROUP BY queries over the same rows. The movement window's baseline: every movement in
// rowid order on as many threads as the window reads with (its read is cut in slices of rowids,
// qdb::lerEmFatias), the faster of SELECT * as SQLite plans it and a NOT INDEXED scan over those
// threads. The balances' baseline: the plain GROUP BYs on the plan SQLite picks with the covering
// indexes, or NOT INDEXED when that is faster. Each measurement runs in a
// fresh process of its own; a window is timed from the click (its construction included) to its
// first real paint on screen, with the memory of that process before the click and at its peak.
// The best of three processes is printed, with their median. On an X display when there is one
// (bench/executar starts one), else offscreen. Sizes can be given on the command line: for each,
// as many payables, receivables and movements.
//   bench_bancario [--pasta PASTA] [N ...]
//       with a folder, the data of each size is made there once and kept for the next runs
//   bench_bancario --filho leitura|movimento|formas PASTA    (one measurement)
#include "medida/agregados.h"
#include "medida/aplicacao.h"
#include "medida/base.h"
#include "medida/dados.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/processos.h"
#include "medida/tempo.h"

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

void leitura()
{
    sqlite3 *db = ConexaoBanco->handle();
    medida::lerComoALoja(Vezes, { .tabela = "movimento" }, medida::fiosDaJanela(), [] {
        LinhasTipadas l;
        TotaisMovimento t;
        LojaMovimentos(*ConexaoBanco).ler(FiltroMovimento {}, nucleo::Periodo::todos(), l, t);
    });
    qint64 grupos = 0;
    for (const char *sql : { "SELECT pagamento, SUM(valor) FROM pagar GROUP BY pagamento",
             "SELECT pagamento, SUM(valor) FROM receber GROUP BY pagamento",
             "SELECT origem, destino, SUM(valor) FROM movimento GROUP BY origem, destino" }) {
        qint64 g = 0;
        medida::passar(db, sql, g);
        grupos += g;
    }
    medida::informar("soma_simples",
        medida::baseAgregado(Vezes,
            medida::comENaoIndexado({ "SELECT pagamento, SUM(valor) FROM pagar GROUP BY pagamento",
                "SELECT pagamento, SUM(valor) FROM receber GROUP BY pagamento",
                "SELECT origem, destino, SUM(valor) FROM movimento GROUP BY origem, destino" })));
    medida::informar("grupos", double(grupos));
    medida::informar("soma_livros",
        medida::baseAgregado(Vezes,
            medida::comENaoIndexado({ "SELECT pagamento, SUM(valor) FROM pagar GROUP BY pagamento",
                "SELECT pagamento, SUM(valor) FROM receber GROUP BY pagamento" })));
    std::vector<SaldoConta> saldos;
    medida::informar("saldos", melhorDe3([&] { saldos = LojaPagamentos(*ConexaoBanco).saldos(); }));
    medida::informar("formas", double(saldos.size()));
    medida::informar("resumo", melhorDe3([&] { LojaPagamentos(*ConexaoBanco).resumo(); }));
    medida::informar("pico_leitura", medida::memoria().pico);
    for (const SaldoConta &s : saldos)
        std::printf("saldo %s: %s\n", qPrintable(s.nome), qPrintable(fmt::valor(s.saldo)));
}

void movimento(medida::Aplicacao &app)
{
    medida::abrirJanela(
        app, [] { AbrirMovimentoBancario(); },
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
}

void formas(medida::Aplicacao &app)
{
    medida::abrirJanela(
        app, [] { AbrirFormasPagamento(); },
        [](QWidget *w) {
            frmpagamento *j = forms::carregado<frmpagamento>();
            return j && w->window() == j;
        });
}

void medir(int n, const QString &guardar)
{
    const int contas = n, movimentos = n;
    medida::Dados dados(guardar);
    const QString pasta = dados.gerar({ .contas = contas, .movimentos = movimentos });
    std::printf("\n== %d despesas, %d receitas, %d movimentos (dados prontos em %.1f s)\n", contas, contas, movimentos,
        dados.segundos());

    const auto filhos = medida::filhosEmTurnos(Vezes, { "leitura", "movimento", "formas" }, pasta);
    const std::vector<medida::Valores> &ls = filhos[0], &ms = filhos[1], &fs = filhos[2];
    medida::Valores l = medida::melhores(ls);
    medida::imprimirLeituras(ls, "todos os movimentos em ordem de rowid");
    medida::imprimirAbertura("janela de movimento, ", "", ms, ls);
    medida::imprimirMedida("movimento_bancario", n, ms, "completa", ls, "base");
    std::printf("nova carga da janela até a pintura: %s; razão / base: %s\n",
        medida::segundos(ms, "recarga").constData(), medida::razao(ms, "recarga", ls, "base").constData());

    std::printf("SUM … GROUP BY simples (despesas, receitas e movimentos; o plano do SQLite ou NOT INDEXED, o mais "
                "rápido): %.0f grupos em %s\n",
        l["grupos"], medida::segundos(ls, "soma_simples").constData());
    std::printf("  só despesas e receitas: %s\n", medida::segundos(ls, "soma_livros").constData());
    std::printf("saldos de %.0f formas de pagamento: %s; razão: %s\n", l["formas"],
        medida::segundos(ls, "saldos").constData(), medida::razao(ls, "saldos", ls, "soma_simples").constData());
    std::printf("resumo das formas de pagamento: %s; razão sobre despesas e receitas: %s\n",
        medida::segundos(ls, "resumo").constData(), medida::razao(ls, "resumo", ls, "soma_livros").constData());
    std::printf("janela de formas de pagamento, do clique à primeira pintura (saldos): %s; razão / SUM simples: "
                "%s\n",
        medida::segundos(fs, "completa").constData(), medida::razao(fs, "completa", ls, "soma_simples").constData());
    medida::imprimirMemoriaDoProcesso(fs.front());
    medida::imprimirMedida("formas_pagamento", n, fs, "completa", ls, "soma_simples");
}

// One measurement, of the kind the command line asks for.
void medicao(medida::Aplicacao &app, const medida::Filho &f)
{
    if (f.modo == "leitura")
        leitura();
    else if (f.modo == "movimento")
        movimento(app);
    else
        formas(app);
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::X, medicao, [](const medida::Pedido &p) {
        medida::imprimirPlataforma(Vezes);
        medida::porTamanho({ 100'000 }, medir)(p);
    });
}
