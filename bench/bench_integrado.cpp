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

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;
using namespace relatorios;

namespace {

constexpr int Vezes = 3;

void leitura(const QString &pasta)
{
    medida::abrirBanco(pasta);
    qint64 linhas = 0, outras = 0;
    double simples = 1e9;
    for (int vez = 0; vez < Vezes; ++vez) {
        const double p = medida::passar(ConexaoBanco->handle(), "SELECT * FROM pagar", linhas);
        const double r = medida::passar(ConexaoBanco->handle(), "SELECT * FROM receber", outras);
        simples = std::min(simples, p + r);
    }
    medida::informar("leitura", simples);
    medida::informar("linhas", double(linhas + outras));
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

void janela(medida::Aplicacao &app, const QString &pasta)
{
    medida::abrirBanco(pasta);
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
    forms::descarregarTodos();
    FecharConexao();
}

QString dadosCom(const QString &raiz, bool guardada, int contas)
{
    const QString pasta = raiz + QStringLiteral("/") + QString::number(contas);
    QDir().mkpath(pasta);
    medida::prepararDados(pasta, guardada, [contas] {
        gerador::Tamanho tam;
        tam.contas = contas;
        tam.movimentos = 0;
        tam.receber = true;
        gerador::gerar(ConexaoBanco->caminho(), ConexaoBanco->chave(), tam, sistema::hoje());
    });
    return pasta;
}

void medir(const QString &guardar)
{
    QTemporaryDir temporaria;
    const QString raiz = guardar.isEmpty() ? temporaria.path() : guardar;
    for (int contas : { 100'000, 1'000'000 }) {
        const QString pasta = dadosCom(raiz, !guardar.isEmpty(), contas);
        std::printf("\n== relatório integrado na tela, sem filtro (%d despesas + %d receitas)\n", contas, contas);
        const std::vector<medida::Valores> leituras
            = medida::filhos(Vezes, { QStringLiteral("--filho"), QStringLiteral("leitura"), pasta });
        const std::vector<medida::Valores> janelas
            = medida::filhos(Vezes, { QStringLiteral("--filho"), QStringLiteral("janela"), pasta });
        medida::imprimirLeituras(leituras, "pagar + receber");
        medida::imprimirAbertura("", "; clique em \"Visualizar na tela\", linhas, resumos, totais", janelas, leituras);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    medida::Aplicacao app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (const auto f = medida::filhoPedido(argc, argv)) {
        if (f->modo == "leitura")
            leitura(f->pasta);
        else
            janela(app, f->pasta);
        return 0;
    }
    medir(medida::pastaPedida(argc, argv));
    return 0;
}
