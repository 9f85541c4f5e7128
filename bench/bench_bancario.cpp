// The bank movement window on 100,000 movements against a plain read of the same rows, and the
// balances of every payment method over 100,000 payables, 100,000 receivables and those
// movements against plain SUM … GROUP BY queries over the same rows, in the same run. Sizes can
// be given on the command line: ledger entries per kind, then movements.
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

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlcipher/sqlite3.h>

using namespace aplicacao;

namespace {

// The best of three, in seconds.
template <class F> double melhorDe3(F &&f)
{
    return medida::melhor(3, std::forward<F>(f)) / 1e3;
}

void medir(int contas, int movimentos)
{
    QTemporaryDir dir;
    medida::abrirBancoNovo(dir);
    QElapsedTimer relogio;
    relogio.start();
    gerador::Tamanho tam;
    tam.contas = contas;
    tam.movimentos = movimentos;
    gerador::gerar(ConexaoBanco->caminho(), ConexaoBanco->chave(), tam, sistema::hoje());
    std::printf("\n== %d despesas, %d receitas, %d movimentos (gerados em %.1f s)\n", contas, contas, movimentos,
        relogio.nsecsElapsed() / 1e9);
    sqlite3 *db = ConexaoBanco->handle();

    // ---- the movement window ----
    qint64 linhas = 0;
    const double leitura = melhorDe3([&] { medida::passar(db, "SELECT * FROM movimento", linhas); });

    // The first opening pays the process's first window (fonts, style); the second is what a
    // user meets each time after that.
    relogio.restart();
    AbrirMovimentoBancario();
    forms::carregado<frmcmovimento>()->lstmovimento->viewport()->repaint();
    const double primeira = relogio.nsecsElapsed() / 1e9;
    forms::descarregarTodos();
    // The window alone, shown without its rows.
    relogio.restart();
    {
        frmcmovimento *vazia = forms::form<frmcmovimento>();
        vazia->showMaximized();
        vazia->lstmovimento->viewport()->repaint();
    }
    const double soJanela = relogio.nsecsElapsed() / 1e9;
    // Openings after the first, best of three (these machines are shared and noisy).
    const double abertura = melhorDe3([] {
        forms::descarregarTodos();
        AbrirMovimentoBancario();
        forms::carregado<frmcmovimento>()->lstmovimento->viewport()->repaint();
    });
    frmcmovimento *j = forms::carregado<frmcmovimento>();
    const double recarga = melhorDe3([&] {
        CarregarMovimentoBancario();
        j->lstmovimento->viewport()->repaint();
    });
    const double loja = melhorDe3([&] {
        LinhasTipadas l;
        TotaisMovimento t;
        LojaMovimentos(*ConexaoBanco).ler(FiltroMovimento {}, nucleo::Periodo::todos(), l, t);
    });
    std::printf("leitura simples (SELECT * FROM movimento, API C, melhor de 3): %lld linhas em %.3f s\n",
        static_cast<long long>(linhas), leitura);
    std::printf("leitura da loja (linhas tipadas e totais, melhor de 3): %.3f s\n", loja);
    std::printf("primeira abertura da janela de movimento no processo: %.3f s\n", primeira);
    std::printf("a janela sem linhas (criar, mostrar, pintar): %.3f s\n", soJanela);
    std::printf("abertura da janela de movimento (carga, totais, ordem, pintura, melhor de 3): %d linhas em %.3f s\n",
        j->lstmovimento->numeroLinhas(), abertura);
    std::printf("nova carga da janela (melhor de 3): %.3f s\n", recarga);
    std::printf("razão abertura / leitura simples: %.2f; nova carga / leitura simples: %.2f\n", abertura / leitura,
        recarga / leitura);
    std::printf("%s\n", qPrintable(j->lblpagarest->text()));
    forms::descarregarTodos();

    // ---- the balances ----
    qint64 grupos = 0;
    const double somaSimples = melhorDe3([&] {
        qint64 g = 0;
        grupos = 0;
        medida::passar(db, "SELECT pagamento, SUM(valor) FROM pagar GROUP BY pagamento", g);
        grupos += g;
        medida::passar(db, "SELECT pagamento, SUM(valor) FROM receber GROUP BY pagamento", g);
        grupos += g;
        medida::passar(db, "SELECT origem, destino, SUM(valor) FROM movimento GROUP BY origem, destino", g);
        grupos += g;
    });
    const double somaLedger = melhorDe3([&] {
        qint64 g = 0;
        medida::passar(db, "SELECT pagamento, SUM(valor) FROM pagar GROUP BY pagamento", g);
        medida::passar(db, "SELECT pagamento, SUM(valor) FROM receber GROUP BY pagamento", g);
    });
    std::vector<SaldoConta> saldos;
    const double saldo = melhorDe3([&] { saldos = LojaPagamentos(*ConexaoBanco).saldos(); });
    ResumoFormas resumo;
    const double tempoResumo = melhorDe3([&] { resumo = LojaPagamentos(*ConexaoBanco).resumo(); });
    relogio.restart();
    AbrirFormasPagamento();
    forms::carregado<frmpagamento>()->repaint();
    const double janela = relogio.nsecsElapsed() / 1e9;

    std::printf("SUM … GROUP BY simples (despesas, receitas e movimentos, melhor de 3): %lld grupos em %.3f s\n",
        static_cast<long long>(grupos), somaSimples);
    std::printf("  só despesas e receitas: %.3f s\n", somaLedger);
    std::printf("saldos de %zu formas de pagamento (melhor de 3): %.3f s; razão: %.2f\n", saldos.size(), saldo,
        saldo / somaSimples);
    std::printf("resumo das formas de pagamento (melhor de 3): %.3f s; razão sobre despesas e receitas: %.2f\n",
        tempoResumo, tempoResumo / somaLedger);
    std::printf("abertura da janela de formas de pagamento (saldos e pintura): %.3f s\n", janela);
    for (const SaldoConta &s : saldos)
        std::printf("  %s: %s\n", qPrintable(s.nome), qPrintable(fmt::valor(s.saldo)));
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
    const int contas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100'000;
    const int movimentos = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100'000;
    medir(contas, movimentos);
    return 0;
}
