// The payables window against a plain read of the same rows, at 10,000, 100,000 and 1,000,000
// payables (every filter on its catch-all text): opening (load, totals, sort, colours, first
// paint), the time to the first rows on screen, a header-click re-sort and the memory the window
// adds. Sizes can be given on the command line.
#include "gerador.h"
#include "medida.h"

#include "core/conexao.h"
#include "ledger/frmcontas.h"
#include "ledger/lojacontas.h"
#include "ledger/modcontas.h"
#include "platform/db.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

namespace {

double rssMb()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void medir(int n)
{
    QTemporaryDir dir;
    medida::abrirBancoNovo(dir);
    QElapsedTimer relogio;
    relogio.start();
    gerador::Tamanho tam;
    tam.contas = n;
    tam.movimentos = 0;
    tam.receber = false;
    gerador::gerar(ConexaoBanco->caminho(), ConexaoBanco->chave(), tam, sistema::hoje());
    std::printf("\n== %d pagamentos (gerados em %.1f s)\n", n, relogio.nsecsElapsed() / 1e9);

    qint64 linhas = 0;
    // The best of three: these machines are shared and noisy.
    double leitura = 1e9;
    for (int vez = 0; vez < 3; ++vez)
        leitura = std::min(leitura, medida::passar(ConexaoBanco->handle(), "SELECT * FROM pagar", linhas));

    // The store alone: typed rows and totals.
    double loja = 1e9;
    for (int vez = 0; vez < 3; ++vez) {
        relogio.restart();
        LinhasTipadas l;
        TotaisContas t;
        LojaContas(*ConexaoBanco, TipoConta::Pagar).ler(FiltroContas {}, nucleo::Periodo::todos(), l, t);
        loja = std::min(loja, relogio.nsecsElapsed() / 1e9);
    }

    // The window as the menu item opens it: fillers, stored filters, font, load, totals, stored
    // sort, colours; then its first paint.
    const double antes = rssMb();
    frmcontas *j = janelaContas(TipoConta::Pagar);
    j->resize(1024, 640);
    double primeiraTela = -1;
    QElapsedTimer abertura;
    QObject::connect(j->lista->modelo(), &QAbstractItemModel::rowsInserted, j, [&] {
        if (primeiraTela < 0)
            primeiraTela = abertura.nsecsElapsed() / 1e9;
    });
    abertura.start();
    AbrirControleDespesas();
    j->lista->viewport()->repaint();
    const double aberta = abertura.nsecsElapsed() / 1e9;
    if (primeiraTela < 0)
        primeiraTela = aberta;
    const double depois = rssMb();
    const int mostradas = j->lista->numeroLinhas();

    // A header click on "Valor", then on "Fornecedor" (sort, saved order and colours).
    relogio.restart();
    Q_EMIT j->lista->cabecalhoClicado(9);
    const double ordemValor = relogio.nsecsElapsed() / 1e9;
    relogio.restart();
    Q_EMIT j->lista->cabecalhoClicado(7);
    const double ordemNome = relogio.nsecsElapsed() / 1e9;

    // Their parts: the model's sort alone, the colours alone.
    relogio.restart();
    j->lista->definirChaveOrdenacao(8);
    j->lista->ordenar();
    const double soOrdem = relogio.nsecsElapsed() / 1e9;
    relogio.restart();
    j->carregarCor();
    const double soCores = relogio.nsecsElapsed() / 1e9;

    // A filter pick reloads the open window.
    relogio.restart();
    CarregarContasPagar();
    const double recarga = relogio.nsecsElapsed() / 1e9;

    std::printf("leitura simples (SELECT * FROM pagar, API C, melhor de 3): %lld linhas em %.3f s\n",
        static_cast<long long>(linhas), leitura);
    std::printf("leitura da loja (linhas tipadas e totais, melhor de 3): %.3f s\n", loja);
    std::printf("abertura da janela (carga, totais, ordem, cores, pintura): %d linhas em %.3f s\n", mostradas, aberta);
    std::printf("primeiras linhas na tela: %.3f s\n", primeiraTela);
    std::printf("razão abertura / leitura simples: %.2f\n", leitura > 0 ? aberta / leitura : 0.0);
    std::printf("memória acrescentada pela janela: %.1f MB (RSS %.1f -> %.1f MB)\n", depois - antes, antes, depois);
    std::printf("clique no cabeçalho \"Valor\": %.3f s; \"Fornecedor\": %.3f s\n", ordemValor, ordemNome);
    std::printf("  dos quais: só a ordem do modelo %.3f s, só as cores %.3f s\n", soOrdem, soCores);
    std::printf("nova carga pelo filtro: %.3f s\n", recarga);
    std::printf("%s\n", qPrintable(j->lblTotais->text()));
    forms::descarregarTodos();
    FecharConexao();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        tamanhos.push_back(std::max(1, std::atoi(argv[i])));
    if (tamanhos.empty())
        tamanhos = { 10'000, 100'000, 1'000'000 };
    for (int n : tamanhos)
        medir(n);
    return 0;
}
