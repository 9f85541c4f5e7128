// The supplier's financial history with half of 100,000 payables (or of the sizes given) naming
// that supplier, against its baseline, each measurement in a fresh process of its own:
//   - the baseline: the supplier's rows (every column, through the C API, on as many threads as
//     the store reads them with), the faster of WHERE fornecedor = ? as SQLite plans it and the
//     same NOT INDEXED over rowid slices, the best of three; the plain read as SQLite plans it, the
//     first of its process; and the store's read (each row's document written into typed rows, and
//     their totals, from one read), best of three;
//   - the window as the menu item opens it, on its first name (the supplier), and the click on
//     "Verificar Financeiro do fornecedor": from the menu click (the window built, its names and
//     picture) to the first real paint of the listed rows, and from the verify click alone;
//     the memory of that process.
// The best of three processes is printed for each time, with their median.
//   bench_historico [--pasta PASTA] [N ...]
//       with a folder, the data is made there once and kept for the next runs
//   bench_historico --filho leitura|janela PASTA    (one measurement; used by the bench itself)
#include "medida/aplicacao.h"
#include "medida/base.h"
#include "medida/dados.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/processos.h"

#include "core/conexao.h"
#include "parties/frmfinanceiro.h"
#include "parties/historico.h"
#include "platform/db.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <sqlcipher/sqlite3.h>

using namespace plataforma;
using namespace nucleo;
using namespace pessoas;

namespace {

constexpr int Vezes = 3;

QString fornecedorDoBench()
{
    return ConexaoBanco->escalar(QStringLiteral("SELECT nome FROM fornecedor ORDER BY código LIMIT 1")).toString();
}

// Every column of the supplier's rows through the C API, the name bound. Seconds.
double lerSimples(const QString &nome, qint64 &linhas)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(ConexaoBanco->handle(), "SELECT * FROM pagar WHERE fornecedor = ?1", -1, &st, nullptr);
    const QByteArray n = nome.toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    const int colunas = sqlite3_column_count(st);
    qint64 soma = 0;
    linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++linhas;
        for (int i = 0; i < colunas; ++i)
            soma += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
    }
    sqlite3_finalize(st);
    const double s = t.nsecsElapsed() / 1e9;
    return soma == 42 ? s + 1e-12 : s;
}

void leitura()
{
    const QString nome = fornecedorDoBench();
    qint64 linhas = 0;
    // The first read of a fresh process finds no page in the database's cache, as the window's does.
    const double fria = lerSimples(nome, linhas);
    medida::informar("leitura_fria", fria);
    const LojaHistorico loja(*ConexaoBanco, TipoContato::Fornecedor);
    // The store's read: each row's document written into typed rows, on the window's threads.
    medida::lerComoALoja(Vezes, { .tabela = "pagar", .onde = "fornecedor = ?1", .parametros = { nome.toUtf8() } },
        medida::fiosDaJanela(), [&] {
            LinhasTipadas linhas({ TipoColuna::Texto });
            (void)loja.lancamentos(nome, FiltroHistorico::Todos,
                { { TipoColuna::Texto },
                    [](const LancamentoHistorico &h, LinhasTipadas &l) {
                        l.texto(0, h.documento);
                        l.fecharLinha();
                    },
                    [&]() -> LinhasTipadas & { return linhas; } });
        });
}

void janela(medida::Aplicacao &app)
{
    double aberta = 0;
    medida::abrirJanela(
        app,
        [&] {
            AbrirHistorico(TipoContato::Fornecedor); // what the menu item runs
            aberta = app.relogio.nsecsElapsed() / 1e9;
            QTest::mouseClick(HistoricoCarregado(TipoContato::Fornecedor)->cmdverificar, Qt::LeftButton);
        },
        [](QWidget *w) {
            frmfinanceiro *j = HistoricoCarregado(TipoContato::Fornecedor);
            return j && w == j->lista->viewport() && j->lista->numeroLinhas() > 0;
        });
    frmfinanceiro *j = HistoricoCarregado(TipoContato::Fornecedor);
    medida::informar("mostradas", j->lista->numeroLinhas());
    medida::informar("abertura", aberta);

    // The verify click alone, on the window already open.
    app.relogio.restart();
    QTest::mouseClick(j->cmdverificar, Qt::LeftButton);
    medida::informar("verificar", app.esperarPintura());
}

void medir(int contas, const QString &guardar)
{
    medida::Dados dados(guardar);
    // Every other payable names the first supplier, so the window opens on it.
    const QString pasta
        = dados.gerar({ .contas = contas, .movimentos = 0, .receber = false }, QStringLiteral("historico"), [] {
              ConexaoBanco->executar(
                  QStringLiteral("UPDATE pagar SET fornecedor = ? WHERE código % 2 = 0"), { fornecedorDoBench() });
          });
    std::printf(
        "\n== histórico do primeiro fornecedor (%d pagamentos; dados prontos em %.1f s)\n", contas, dados.segundos());

    const auto filhos = medida::filhosEmTurnos(Vezes, { "leitura", "janela" }, pasta);
    const std::vector<medida::Valores> &leituras = filhos[0], &janelas = filhos[1];
    medida::imprimirBase(leituras, "as linhas do fornecedor");
    std::printf("leitura da loja (linhas tipadas e seus totais, de uma leitura): %s; razão %s\n",
        medida::segundos(leituras, "loja").constData(), medida::razao(leituras, "loja", leituras, "base").constData());
    // The window's read is the first of its process, as this one.
    std::printf("leitura simples, a primeira do processo (sem páginas no cache do banco): %s; a janela / ela: %s\n",
        medida::segundos(leituras, "leitura_fria").constData(),
        medida::razao(janelas, "completa", leituras, "leitura_fria").constData());
    medida::imprimirAbertura("", "; janela, nomes, imagem, clique em verificar, totais, linhas", janelas, leituras);
    std::printf("  dos quais a abertura da janela (até o clique em verificar): %s\n",
        medida::segundos(janelas, "abertura").constData());
    std::printf("só o clique em verificar até a pintura: %s; razão / base: %s\n",
        medida::segundos(janelas, "verificar").constData(),
        medida::razao(janelas, "verificar", leituras, "base").constData());
    medida::imprimirMedida("historico_fornecedor", contas, janelas, "completa", leituras, "base");
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::Offscreen, medida::leituraOuJanela(leitura, janela),
        medida::porTamanho({ 100'000 }, medir));
}
