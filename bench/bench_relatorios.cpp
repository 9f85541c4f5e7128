// The on-screen payables report of the report set-up, with no filter and the default order (by
// registration date), at 100,000 and 1,000,000 payables (or the sizes given), against its
// baseline, each measurement in a fresh process:
//   - the baseline: every payable by date and rowid through the C API, read as the report reads it
//     at its best: a NOT INDEXED scan in slices of rowids on the report's threads, each slice's
//     rows kept in memory and sorted in its thread, the slices merged (medida::lerOrdenadaEmFatias);
//     or ORDER BY data, rowid as SQLite plans it (a walk of the date index, stopped once it runs
//     past the first), whichever is faster; and the store's read (the report's typed rows and their
//     totals);
//   - the click on "Visualizar na tela" (the set-up opened as its menu item opens it) until the
//     report view's list has its first real paint with rows, and until the whole load is painted;
//   - the printed payables report of 1,000 payables to a PDF file, from the click on "Visualizar na
//     impressora" until the file is written.
// The best and the median of three processes are printed, and the ratios.
//   bench_relatorios [--pasta PASTA] [N ...]
//       with a folder, the data is made there once (one subfolder per size) and kept
//   bench_relatorios --filho leitura|janela|impressao PASTA    (one measurement; used by the bench)
#include "medida/aplicacao.h"
#include "medida/base.h"
#include "medida/dados.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/ordenada.h"
#include "medida/processos.h"

#include "core/conexao.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/sistema.h"
#include "reports/frmconfrelatorio.h"
#include "reports/frmrelatorio.h"
#include "reports/lojarelatorios.h"

#include <QElapsedTimer>
#include <QFile>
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
    qint64 lidas = 0;
    // The report sorts slices of rowids on the window's threads and merges them: the columns it
    // shows.
    const medida::Leitura l { .tabela = "pagar",
        .colunas = "data, descricao, subcentro, pagamento, documento, fornecedor, vencimento, valor, moeda, estatus, "
                   "informacoes",
        .ordem = { "data" } };
    medida::lerComoALoja(Vezes, l, medida::fiosDaJanela(), [&] {
        EscolhaRelatorio e;
        LojaRelatorios(*ConexaoBanco).lancamentos(e, [&](const LancamentoRelatorio &) { ++lidas; });
    });
    medida::informar("pico_leitura", medida::memoria().pico);
}

void janela(medida::Aplicacao &app)
{
    AbrirConfigurarRelatorio(PainelTipo::Pagar); // what the menu item runs
    QApplication::processEvents();
    medida::abrirJanela(
        app, [] { QTest::mouseClick(forms::carregado<frmconfrelatorio>()->picpagar->cmdnatela, Qt::LeftButton); },
        [](QWidget *w) {
            frmrelatorio *j = forms::carregado<frmrelatorio>();
            return j && w == j->lstpagar->viewport() && j->lstpagar->numeroLinhas() > 0;
        });
    medida::informar("mostradas", forms::carregado<frmrelatorio>()->lstpagar->numeroLinhas());
}

void impressao(const QString &pasta)
{
    const QString pdf = pasta + QStringLiteral("/relatorio.pdf");
    QFile::remove(pdf);
    sistema::definirSaidaPdf(pdf);
    AbrirConfigurarRelatorio(PainelTipo::Pagar);
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(forms::carregado<frmconfrelatorio>()->picpagar->cmdimprimir, Qt::LeftButton);
    medida::informar("impressao", t.nsecsElapsed() / 1e9);
    medida::informar("bytes", double(QFile(pdf).size()));
}

void medir(const medida::Pedido &p)
{
    medida::Dados dados(p.pasta);
    for (int contas : p.tamanhosOu({ 100'000, 1'000'000 })) {
        const QString pasta = dados.gerar({ .contas = contas, .movimentos = 0, .receber = false });
        std::printf("\n== relatório de contas a pagar na tela, sem filtro, por data (%d pagamentos)\n", contas);
        medida::medirLeiturasEJanela(Vezes, pasta, "relatorio_pagar", contas, "despesas por data e rowid",
            "; clique em \"Visualizar na tela\", linhas, totais");
    }
    const QString pasta = dados.gerar({ .contas = 1'000, .movimentos = 0, .receber = false });
    const std::vector<medida::Valores> impressoes = medida::filhos(Vezes, "impressao", pasta);
    std::printf("\n== relatório de contas a pagar impresso em PDF (1000 pagamentos, %.0f bytes)\n",
        impressoes.front().at("bytes"));
    std::printf("do clique em \"Visualizar na impressora\" ao arquivo escrito: %s\n",
        medida::segundos(impressoes, "impressao").constData());
}

// One measurement, of the kind the command line asks for.
void medicao(medida::Aplicacao &app, const medida::Filho &f)
{
    if (f.modo == "leitura")
        leitura();
    else if (f.modo == "janela")
        janela(app);
    else
        impressao(f.pasta);
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::Offscreen, medicao, medir);
}
