// The integrated report with no filter (both parts included, registration dates), at 100,000 +
// 100,000 and 1,000,000 + 1,000,000 payables and receivables (or the sizes given), against its
// baseline, each measurement in a fresh process:
//   - the baseline: every row of both tables in rowid order, on as many threads as the report
//     reads them with, through the C API, each table the faster of SELECT * as SQLite plans it and
//     the same NOT INDEXED over rowid slices; and the store's read of both parts (each row's
//     document written into typed rows, and the totals);
//   - the generator opened by its menu item, then the click on "Visualizar na tela" until the
//     report window's list has its first real paint with rows, and until the whole load is painted.
// The best and the median of three processes are printed, and the ratios.
//   bench_integrado [--pasta PASTA] [N ...]
//       with a folder, the data is made there once (one subfolder per size) and kept
//   bench_integrado --filho leitura|janela PASTA    (one measurement; used by the bench)
#include "medida/aplicacao.h"
#include "medida/base.h"
#include "medida/dados.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/processos.h"
#include "medida/tempo.h"

#include "core/comandos.h"
#include "core/conexao.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/sistema.h"
#include "reports/comandos_relatorios.h"
#include "reports/frmgeradorret.h"
#include "reports/frmrelatorioint.h"
#include "reports/lojarelatorios.h"

#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;

namespace {

constexpr int Vezes = 3;

void leitura()
{
    // The report reads each part in slices of rowids on the window's threads, one part after the
    // other.
    const double pagar = medida::base(Vezes, { .tabela = "pagar" }, medida::fiosDaJanela(), "pagar_");
    const double receber = medida::base(Vezes, { .tabela = "receber" }, medida::fiosDaJanela(), "receber_");
    medida::informar("base", pagar + receber);
    // The store's read: each row's document written into typed rows.
    medida::informar("loja", medida::melhor(Vezes, [&] {
        LojaRelatorios loja(*ConexaoBanco);
        LinhasTipadas linhas({ TipoColuna::Texto });
        const EscritaDe<LinhaIntegrada> e { { TipoColuna::Texto },
            [](const LinhaIntegrada &l, LinhasTipadas &d) {
                d.texto(0, l.documento);
                d.fecharLinha();
            },
            [&]() -> LinhasTipadas & { return linhas; } };
        ParteIntegrada p;
        loja.integrado(p, e);
        p.tipo = TipoConta::Receber;
        loja.integrado(p, e);
    }) / 1e3);
    medida::informar("pico_leitura", medida::memoria().pico);
}

void janela(medida::Aplicacao &app)
{
    // The menu items exist once the reports have registered them.
    RegistrarRelatorios();
    ExecutarComando(QStringLiteral("mnuretint"));
    QApplication::processEvents();
    frmgeradorret *g = forms::carregado<frmgeradorret>();
    if (!g) {
        std::fprintf(stderr, "the generator did not open\n");
        std::exit(1);
    }
    medida::abrirJanela(
        app, [g] { QTest::mouseClick(g->cmdnatela, Qt::LeftButton); },
        [](QWidget *w) {
            frmrelatorioint *j = forms::carregado<frmrelatorioint>();
            return j && w == j->lstrelatorio->viewport() && j->lstrelatorio->numeroLinhas() > 0;
        });
    medida::informar("mostradas", forms::carregado<frmrelatorioint>()->lstrelatorio->numeroLinhas());
}

void medir(const medida::Pedido &p)
{
    medida::Dados dados(p.pasta);
    for (int contas : p.tamanhosOu({ 100'000, 1'000'000 })) {
        const QString pasta = dados.gerar({ .contas = contas, .movimentos = 0 });
        std::printf("\n== relatório integrado na tela, sem filtro (%d despesas + %d receitas)\n", contas, contas);
        const auto filhos = medida::filhosEmTurnos(Vezes, { "leitura", "janela" }, pasta);
        const std::vector<medida::Valores> &ls = filhos[0], &js = filhos[1];
        medida::imprimirBase(ls, "todas as despesas em ordem de rowid", "pagar_");
        medida::imprimirBase(ls, "todas as receitas em ordem de rowid", "receber_");
        std::printf("base das duas: %s; leitura da loja (linhas tipadas e totais): %s; razão sobre a base %s\n",
            medida::segundos(ls, "base").constData(), medida::segundos(ls, "loja").constData(),
            medida::razao(ls, "loja", ls, "base").constData());
        medida::imprimirAbertura("", "; clique em \"Visualizar na tela\", linhas, resumos, totais", js, ls);
        medida::imprimirMedida("relatorio_integrado", contas, js, "completa", ls, "base");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::Offscreen, medida::leituraOuJanela(leitura, janela), medir);
}
