// The period views over generated payables, each measurement in a fresh process of its own:
//   - the plain read of the same rows through the C API (this year's payables, every column; the
//     ten largest payables and receivables, ORDER BY valor DESC LIMIT 10), best of three;
//   - the year's movement of payables and the ten largest, as their menu items open them: from
//     the click (the window built) to the first screen of rows painted and to the whole load
//     painted; the memory of that process.
// Each figure is the best of three processes, with the median beside it, and the ratio to the
// plain read.
//   bench_periodos [CONTAS ...] [--pasta PASTA]   (default 100000 and 1000000)
//   bench_periodos --filho leitura|ano|dez PASTA   (one measurement; used by the bench itself)
#include "gerador.h"
#include "medida.h"

#include "core/comandos.h"
#include "core/conexao.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/sistema.h"
#include "views/comandos_visoes.h"
#include "views/frmgenrecdesp.h"
#include "views/frmmovimento.h"
#include "views/lojaperiodos.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;
using namespace visoes;

namespace {

constexpr int Vezes = 3;

QByteArray sqlAno()
{
    const int ano = sistema::hoje().year();
    return QStringLiteral("SELECT * FROM pagar WHERE data BETWEEN '%1/01/01' AND '%1/12/31'").arg(ano).toUtf8();
}

void leitura(const QString &pasta)
{
    medida::abrirBanco(pasta);
    const QByteArray ano = sqlAno();
    SelecaoPeriodo s;
    s.periodo = Periodo::ano(sistema::hoje().year());
    s.arredondamento = Arredondamento::Centavos;
    medida::lerComoALoja(Vezes, ano.constData(), [&] {
        qint64 n = 0;
        (void)LojaPeriodos(*ConexaoBanco).contas(s, [&](const ContaLida &) { ++n; });
    });
    qint64 linhas = 0;
    double dez = 1e9;
    for (int i = 0; i < Vezes; ++i)
        dez = std::min(dez,
            medida::passar(ConexaoBanco->handle(), "SELECT * FROM pagar ORDER BY valor DESC LIMIT 10", linhas)
                + medida::passar(ConexaoBanco->handle(), "SELECT * FROM receber ORDER BY valor DESC LIMIT 10", linhas));
    medida::informar("leitura_dez", dez);
}

void janela(medida::Aplicacao &app, const QString &pasta, bool ano)
{
    // The menu items the click runs, as the program registers them at start.
    visoes::RegistrarVisoes();
    medida::abrirBanco(pasta);
    medida::abrirJanela(
        app, [ano] { ExecutarComando(ano ? QStringLiteral("mnuanualpagar") : QStringLiteral("mnu10maiscomp")); },
        [ano](QWidget *w) {
            if (ano) {
                frmmovimento *j = forms::carregado<frmmovimento>();
                return j && w == j->lstpagarreceber->viewport() && j->lstpagarreceber->numeroLinhas() > 0;
            }
            frmgenrecdesp *j = forms::carregado<frmgenrecdesp>();
            return j && w == j->lstreceber->viewport() && j->lstreceber->numeroLinhas() > 0;
        });
    medida::informar("mostradas",
        ano ? forms::carregado<frmmovimento>()->lstpagarreceber->numeroLinhas()
            : forms::carregado<frmgenrecdesp>()->lstreceber->numeroLinhas());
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
    std::printf(
        "\n== visões de período (%d pagamentos e %d recebimentos; dados prontos em %.1f s)\n", contas, contas, feita);
    const auto leituras = medida::filhos(Vezes, { QStringLiteral("--filho"), QStringLiteral("leitura"), pasta });
    const medida::Valores l = medida::melhores(leituras);
    std::printf("leitura simples (as despesas deste ano, todas as colunas, API C): %.0f linhas em %.3f s; leitura "
                "da loja (linhas e totais): %.3f s, razão %.2f\n",
        l.at("linhas"), l.at("leitura"), l.at("loja"), l.at("loja") / l.at("leitura"));
    for (const bool ano : { true, false }) {
        const auto js = medida::filhos(
            Vezes, { QStringLiteral("--filho"), ano ? QStringLiteral("ano") : QStringLiteral("dez"), pasta });
        const medida::Valores v = medida::melhores(js), m = medida::medianas(js);
        const double base = ano ? l.at("leitura") : l.at("leitura_dez");
        std::printf(ano ? "movimento do ano (despesas), leitura simples %.3f s:\n"
                        : "10 maiores despesas e receitas, leitura simples %.3f s:\n",
            base);
        std::printf("  primeira tela: %.3f s (mediana %.3f s)\n", v.at("primeira_tela"), m.at("primeira_tela"));
        std::printf("  carga inteira pintada (%.0f linhas): %.3f s (mediana %.3f s); razão / leitura simples: %.2f\n",
            v.at("mostradas"), v.at("completa"), m.at("completa"), v.at("completa") / base);
        std::printf("  memória: RSS antes %.0f MB, pico %.0f MB\n", js.front().at("rss_antes"), js.front().at("pico"));
    }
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
            janela(app, f->pasta, f->modo == "ano");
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
