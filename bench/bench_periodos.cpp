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

void leitura()
{
    const QByteArray ano = sqlAno();
    SelecaoPeriodo s;
    s.periodo = Periodo::ano(sistema::hoje().year());
    s.arredondamento = Arredondamento::Centavos;
    medida::lerComoALoja(Vezes, ano.constData(), [&] {
        qint64 n = 0;
        (void)LojaPeriodos(*ConexaoBanco).contas(s, [&](const ContaLida &) { ++n; });
    });
    medida::informar("leitura_dez",
        medida::leituraSimples(Vezes,
            { "SELECT * FROM pagar ORDER BY valor DESC LIMIT 10",
                "SELECT * FROM receber ORDER BY valor DESC LIMIT 10" }));
}

void janela(medida::Aplicacao &app, bool ano)
{
    // The menu items the click runs, as the program registers them at start.
    visoes::RegistrarVisoes();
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
}

void medir(int contas, const QString &guardar)
{
    medida::Dados dados(guardar);
    const QString pasta = dados.gerar(QString::number(contas), { .contas = contas, .movimentos = 0 });
    std::printf("\n== visões de período (%d pagamentos e %d recebimentos; dados prontos em %.1f s)\n", contas, contas,
        dados.segundos());
    const auto leituras = medida::filhos(Vezes, "leitura", pasta);
    const medida::Valores l = medida::melhores(leituras);
    std::printf("leitura simples (as despesas deste ano, todas as colunas, API C): %.0f linhas em %.3f s; leitura "
                "da loja (linhas e totais): %.3f s, razão %.2f\n",
        l.at("linhas"), l.at("leitura"), l.at("loja"), l.at("loja") / l.at("leitura"));
    for (const bool ano : { true, false }) {
        const auto js = medida::filhos(Vezes, ano ? "ano" : "dez", pasta);
        const medida::Valores v = medida::melhores(js), m = medida::medianas(js);
        const double base = ano ? l.at("leitura") : l.at("leitura_dez");
        std::printf(ano ? "movimento do ano (despesas), leitura simples %.3f s:\n"
                        : "10 maiores despesas e receitas, leitura simples %.3f s:\n",
            base);
        std::printf("  primeira tela: %.3f s (mediana %.3f s)\n", v.at("primeira_tela"), m.at("primeira_tela"));
        std::printf("  carga inteira pintada (%.0f linhas): %.3f s (mediana %.3f s); razão / leitura simples: %.2f\n",
            v.at("mostradas"), v.at("completa"), m.at("completa"), v.at("completa") / base);
        medida::imprimirMemoria(js.front());
    }
}

// One measurement, of the kind the command line asks for.
void medicao(medida::Aplicacao &app, const medida::Filho &f)
{
    if (f.modo == "leitura")
        leitura();
    else
        janela(app, f.modo == "ano");
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::X, medicao, medida::porTamanho({ 100'000, 1'000'000 }, medir));
}
