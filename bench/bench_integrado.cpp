// The integrated report with no filter (both parts included, registration dates), at 100,000 +
// 100,000 and 1,000,000 + 1,000,000 payables and receivables, against a plain read of the same rows
// (every row of both tables, in the tables' order, through the C API), each measurement in a fresh
// process:
//   - the plain read, and the store's read of both parts (the report's typed rows and totals);
//   - the generator opened by its menu item, then the click on "Visualizar na tela" until the
//     report window's list has its first real paint with rows, and until the whole load is painted.
// The best and the median of three processes are printed, and the ratios.
//   bench_integrado [--pasta PASTA]
//       with a folder, the data is made there once (one subfolder per size) and kept
//   bench_integrado --filho leitura|janela PASTA    (one measurement; used by the bench)
#include "gerador.h"
#include "medida.h"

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
    qint64 linhas = 0;
    medida::informar(
        "leitura", medida::leituraSimples(Vezes, { "SELECT * FROM pagar", "SELECT * FROM receber" }, &linhas));
    medida::informar("linhas", double(linhas));
    qint64 lidas = 0;
    medida::informar("loja", medida::melhor(Vezes, [&] {
        LojaRelatorios loja(*ConexaoBanco);
        ParteIntegrada p;
        loja.integrado(p, [&](const LinhaIntegrada &) { ++lidas; });
        p.tipo = TipoConta::Receber;
        loja.integrado(p, [&](const LinhaIntegrada &) { ++lidas; });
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
    for (int contas : { 100'000, 1'000'000 }) {
        const QString pasta = dados.gerar(QString::number(contas), { .contas = contas, .movimentos = 0 });
        std::printf("\n== relatório integrado na tela, sem filtro (%d despesas + %d receitas)\n", contas, contas);
        medida::medirLeiturasEJanela(
            Vezes, pasta, "pagar + receber", "; clique em \"Visualizar na tela\", linhas, resumos, totais");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::Offscreen, medida::leituraOuJanela(leitura, janela), medir);
}
