// Times the payables window opening on a file with 100,000 payables (every filter on its
// catch-all text) against a plain read of the same rows through the database layer.
#include "app/camada.h"
#include "core/conexao.h"
#include "ledger/frmcontas.h"
#include "ledger/modcontas.h"
#include "platform/db.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace aplicacao;

namespace {

// A data file with n payables spread over three years, a mix of statuses, currencies and names.
void gerarPagar(qdb::Banco &banco, int n)
{
    const QStringList fornecedores = {QStringLiteral("Papelaria Central"), QStringLiteral("D'Ávila Transportes"),
                                      QStringLiteral("Energia Sul"),       QStringLiteral("Água & Esgoto"),
                                      QStringLiteral("Aluguel Centro"),    QStringLiteral("Telefonia Brasil")};
    const QStringList centros = {QStringLiteral("Escritório"), QStringLiteral("Produção"), QStringLiteral("Vendas"),
                                 QStringLiteral("Administração")};
    const QStringList pagamentos = {QStringLiteral("Dinheiro"), QStringLiteral("Boleto"), QStringLiteral("Cartão"),
                                    QStringLiteral("Pix")};
    const QStringList moedas = {QStringLiteral("R$"), QStringLiteral("R$"), QStringLiteral("R$"),
                                QStringLiteral("USD")};
    QRandomGenerator rng(20261214);
    const QDate inicio(2024, 1, 1);
    qdb::Transacao t(banco);
    for (int i = 0; i < n; ++i) {
        const QDate data = inicio.addDays(rng.bounded(1100));
        const QDate venc = data.addDays(rng.bounded(90));
        banco.executar(QStringLiteral("INSERT INTO pagar (estatus, empresa, pagamento, fornecedor, data, descricao, "
                                      "subcentro, documento, informacoes, valor, vencimento, moeda) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {rng.bounded(3) == 0 ? QStringLiteral("Pendente") : QStringLiteral("Concluído"),
                        QStringLiteral("Matriz"), pagamentos.at(rng.bounded(pagamentos.size())),
                        fornecedores.at(rng.bounded(fornecedores.size())), data.toString(QStringLiteral("yyyy/MM/dd")),
                        centros.at(rng.bounded(centros.size())), QStringLiteral("Geral"),
                        QStringLiteral("NF %1").arg(i), QStringLiteral("Lançamento %1").arg(i),
                        double(rng.bounded(1, 5'000'000)) / 100.0, venc.toString(QStringLiteral("yyyy/MM/dd")),
                        moedas.at(rng.bounded(moedas.size()))});
    }
    t.confirmar();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 100'000;

    QTemporaryDir dir;
    sistema::definirPastaDados(dir.filePath(QStringLiteral("dados")));
    sistema::definirPastaConfiguracoes(dir.filePath(QStringLiteral("config")));
    CriarBancoLocalSeAusente();
    AbrirConexao();
    if (!ConexaoBanco) {
        std::fprintf(stderr, "o banco de dados não abriu\n");
        return 1;
    }
    QElapsedTimer relogio;
    relogio.start();
    gerarPagar(*ConexaoBanco, n);
    std::printf("gerados %d pagamentos em %.3f s\n", n, relogio.nsecsElapsed() / 1e9);

    // The plain read: every column of every row as text through the database layer.
    relogio.restart();
    qint64 linhas = 0, bytes = 0;
    {
        qdb::Consulta c = Banco().consulta(QStringLiteral("SELECT * FROM pagar"));
        const int colunas = c.colunas();
        while (c.proxima()) {
            ++linhas;
            for (int i = 0; i < colunas; ++i)
                bytes += c.texto(i).size();
        }
    }
    const double leitura = relogio.nsecsElapsed() / 1e9;

    // The window as the main window's menu item opens it: fillers, stored filters, font, load,
    // totals, stored sort and row colours.
    relogio.restart();
    AbrirControleDespesas();
    const double abertura = relogio.nsecsElapsed() / 1e9;
    frmcontas *j = forms::carregado<frmcpagar>();
    const int mostradas = j->lista->numeroLinhas();

    // A second load on the open window (what every filter pick runs).
    relogio.restart();
    CarregarContasPagar();
    const double recarga = relogio.nsecsElapsed() / 1e9;

    // A header click on "Venc." (date sort and colours).
    relogio.restart();
    Q_EMIT j->lista->cabecalhoClicado(8);
    const double ordenacao = relogio.nsecsElapsed() / 1e9;

    std::printf("leitura simples (SELECT * FROM pagar): %lld linhas em %.3f s\n", static_cast<long long>(linhas),
                leitura);
    std::printf("abertura da janela (carga, totais, ordem, cores): %d linhas em %.3f s\n", mostradas, abertura);
    std::printf("nova carga pelo filtro: %.3f s\n", recarga);
    std::printf("clique no cabeçalho \"Venc.\" (ordem e cores): %.3f s\n", ordenacao);
    std::printf("razão abertura / leitura simples: %.2f (alvo: <= 4 e abertura <= 0,5 s)\n",
                leitura > 0 ? abertura / leitura : 0.0);
    std::printf("%s\n", qPrintable(j->lblTotais->text()));
    forms::descarregarTodos();
    FecharConexao();
    return bytes > 0 ? 0 : 1;
}
