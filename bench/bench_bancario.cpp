// The bank movement window on 100,000 movements against a plain read of the same rows, and the
// balances of every payment method over 100,000 payables, 100,000 receivables and those
// movements against plain SUM … GROUP BY queries over the same rows, in the same run. Sizes can
// be given on the command line: ledger entries per kind, then movements.
#include "gerador.h"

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

// Steps the statement to its end reading every column as the C API gives it: no QString.
double passar(sqlite3 *db, const char *sql, qint64 &linhas)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    const int n = sqlite3_column_count(st);
    qint64 soma = 0;
    linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++linhas;
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                soma += sqlite3_column_int64(st, i);
                break;
            case SQLITE_FLOAT:
                soma += qint64(sqlite3_column_double(st, i));
                break;
            case SQLITE_NULL:
                break;
            default:
                soma += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
                break;
            }
        }
    }
    sqlite3_finalize(st);
    const double s = t.nsecsElapsed() / 1e9;
    return soma == 42 ? s + 1e-12 : s;
}

template <class F> double melhorDe3(F &&f)
{
    double melhor = 1e9;
    for (int vez = 0; vez < 3; ++vez) {
        QElapsedTimer t;
        t.start();
        f();
        melhor = std::min(melhor, t.nsecsElapsed() / 1e9);
    }
    return melhor;
}

void medir(int contas, int movimentos)
{
    QTemporaryDir dir;
    sistema::definirPastaDados(dir.filePath(QStringLiteral("dados")));
    sistema::definirPastaConfiguracoes(dir.filePath(QStringLiteral("config")));
    CriarBancoLocalSeAusente();
    AbrirConexao();
    if (!ConexaoBanco) {
        std::fprintf(stderr, "o banco de dados não abriu\n");
        std::exit(1);
    }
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
    const double leitura = melhorDe3([&] { passar(db, "SELECT * FROM movimento", linhas); });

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
        LojaMovimentos(*ConexaoBanco).ler(FiltroMovimento{}, sistema::hoje(), l, t);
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
        passar(db, "SELECT pagamento, SUM(valor) FROM pagar GROUP BY pagamento", g);
        grupos += g;
        passar(db, "SELECT pagamento, SUM(valor) FROM receber GROUP BY pagamento", g);
        grupos += g;
        passar(db, "SELECT origem, destino, SUM(valor) FROM movimento GROUP BY origem, destino", g);
        grupos += g;
    });
    const double somaLedger = melhorDe3([&] {
        qint64 g = 0;
        passar(db, "SELECT pagamento, SUM(valor) FROM pagar GROUP BY pagamento", g);
        passar(db, "SELECT pagamento, SUM(valor) FROM receber GROUP BY pagamento", g);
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
