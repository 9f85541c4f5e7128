// The comparison of two years of payables over generated books, each measurement in a fresh
// process of its own:
//   - the plain aggregate of the same rows through the C API (last year's and this year's payables
//     summed by month and status in one SELECT … SUM … GROUP BY), best of three;
//   - the year comparison as the user runs it: from the click on the menu item (the window built)
//     and on "COMPARAR" to the comparison painted; the memory of that process.
// Each figure is the best of three processes, with the median beside it, and the ratio to the
// plain aggregate.
//   bench_comparacoes [CONTAS ...] [--pasta PASTA]   (default 100000 and 1000000)
//   bench_comparacoes --filho leitura|janela PASTA   (one measurement; used by the bench itself)
#include "gerador.h"
#include "medida.h"

#include "comparisons/comandos_comparacoes.h"
#include "comparisons/frmcompara.h"
#include "core/comandos.h"
#include "core/conexao.h"
#include "platform/combo.h"
#include "platform/forms.h"
#include "platform/sistema.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;
using namespace comparacoes;

namespace {

constexpr int Vezes = 3;

QByteArray sqlMeses()
{
    const int ano = sistema::hoje().year();
    return QStringLiteral("SELECT substr(data, 1, 7), lower(estatus) = 'pendente', count(*), sum(valor) FROM pagar "
                          "WHERE data BETWEEN '%1/01/01' AND '%2/12/31' GROUP BY 1, 2")
        .arg(ano - 1)
        .arg(ano)
        .toUtf8();
}

void leitura(const QString &pasta)
{
    medida::abrirBanco(pasta);
    const QByteArray sql = sqlMeses();
    qint64 linhas = 0;
    double t = 1e9;
    for (int i = 0; i < Vezes; ++i)
        t = std::min(t, medida::passar(ConexaoBanco->handle(), sql.constData(), linhas));
    medida::informar("leitura", t);
    medida::informar("linhas", double(linhas));
}

void janela(medida::Aplicacao &app, const QString &pasta)
{
    // The menu items the click runs, as the program registers them at start.
    RegistrarComparacoes();
    medida::abrirBanco(pasta);
    const QString anterior = QString::number(sistema::hoje().year() - 1);
    medida::abrirJanela(
        app,
        [&] {
            ExecutarComando(QStringLiteral("mnucompdesp11"));
            frmcomparadesp *j = forms::carregado<frmcomparadesp>();
            j->cboano1->definirTexto(anterior);
            j->cmdok->click();
        },
        [](QWidget *w) {
            frmcomparadesp *j = forms::carregado<frmcomparadesp>();
            return j && w == j->txtresultado->viewport() && !j->txtresultado->toPlainText().isEmpty();
        });
    forms::descarregarTodos();
    FecharConexao();
}

void medir(int contas, const QString &guardar)
{
    QTemporaryDir temporaria;
    const QString pasta = guardar.isEmpty() ? temporaria.path() : guardar + QStringLiteral("/%1").arg(contas);
    QDir().mkpath(pasta);
    const double feita = medida::prepararDados(pasta, !guardar.isEmpty(), [contas] {
        gerador::Tamanho tam;
        tam.contas = contas;
        tam.movimentos = 0;
        gerador::gerar(ConexaoBanco->caminho(), ConexaoBanco->chave(), tam, sistema::hoje());
    });
    std::printf("\n== comparação de dois anos de despesas (%d pagamentos; dados prontos em %.1f s)\n", contas, feita);
    const auto leituras = medida::filhos(Vezes, { QStringLiteral("--filho"), QStringLiteral("leitura"), pasta });
    const medida::Valores l = medida::melhores(leituras), lm = medida::medianas(leituras);
    std::printf("agregado simples (os dois anos por mês e estatus, SUM … GROUP BY, API C): %.0f linhas em %s\n",
        l.at("linhas"), medida::segundos(l.at("leitura"), lm.at("leitura")).constData());
    const auto js = medida::filhos(Vezes, { QStringLiteral("--filho"), QStringLiteral("janela"), pasta });
    const medida::Valores v = medida::melhores(js), m = medida::medianas(js);
    std::printf("comparação do clique à pintura: %s; razão / agregado simples: %.2f (medianas %.2f)\n",
        medida::segundos(v.at("completa"), m.at("completa")).constData(), v.at("completa") / l.at("leitura"),
        m.at("completa") / lm.at("leitura"));
    std::printf("  memória: RSS antes %.0f MB, pico %.0f MB\n", js.front().at("rss_antes"), js.front().at("pico"));
}

} // namespace

int main(int argc, char *argv[])
{
    medida::escolherTela();
    medida::Aplicacao app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (const auto f = medida::filhoPedido(argc, argv)) {
        if (f->modo == "leitura")
            leitura(f->pasta);
        else
            janela(app, f->pasta);
        return 0;
    }
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--pasta") {
            ++i;
            continue;
        }
        if (const int n = QByteArray(argv[i]).toInt(); n > 0)
            tamanhos.push_back(n);
    }
    if (tamanhos.empty())
        tamanhos = { 100'000, 1'000'000 };
    for (int n : tamanhos)
        medir(n, medida::pastaPedida(argc, argv));
    return 0;
}
