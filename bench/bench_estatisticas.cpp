// The statistics over generated payables and receivables, each measurement in a fresh process of
// its own:
//   - the baseline: the plain aggregate of the same figures through the C API (SELECT … COUNT … SUM
//     … GROUP BY: all payables by status; the payables by centre and status), on the plan SQLite
//     picks with a covering index, or NOT INDEXED when that is faster, best of three; the totals
//     also cut into spans of the date, and the sums by centre into runs of the centre, each read at
//     once, as the window reads them, when that is faster;
//   - the totals statistics of the payables and the statistics per cost centre, as their menu
//     items open them: from the click (the window built) to the window painted with its figures;
//     the memory of that process;
//   - the statistics per cost centre again on books of the same size whose first centre holds 64% of
//     the entries (kept beside the even ones as "<CONTAS>-concentrado"), beside their baseline.
// Each figure is the best of three processes, with the median beside it, and the ratio to the
// plain aggregate.
//   bench_estatisticas [CONTAS ...] [--pasta PASTA]   (default 100000 and 1000000)
//   bench_estatisticas --filho leitura|totais|centros PASTA   (one measurement; used by the bench itself)
#include "medida/agregados.h"
#include "medida/aplicacao.h"
#include "medida/dados.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/processos.h"
#include "medida/tentativa.h"

#include "core/comandos.h"
#include "core/conexao.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/sistema.h"
#include "statistics/comandos_estatisticas.h"
#include "statistics/frmestatisticas.h"
#include "statistics/frmestforncli.h"

#include <QLabel>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;
using namespace estatisticas;

namespace {

constexpr int Vezes = 3;

const char *const SqlTotais = "SELECT lower(estatus), COUNT(*), SUM(round(valor, 2)) FROM pagar GROUP BY 1";
const char *const SqlCentros = "SELECT c.descricao, p.estatus = 'Pendente', COUNT(p.valor), SUM(round(p.valor, 2)) "
                               "FROM pcontapagar c LEFT JOIN pagar p ON p.descricao = c.descricao GROUP BY 1, 2";
// The same sums in the order of the centres' covering index, and that order cut into runs of the
// centre read at once, as the window reads them.
const char *const SqlCentrosNoIndice
    = "SELECT descricao, subcentro, estatus, COUNT(*), SUM(valor) FROM pagar GROUP BY 1, 2, 3";

void leitura()
{
    // Each baseline's ways, the one likely fastest first: the others stop once past it.
    {
        const medida::MesmaBase base;
        const double faixas = medida::baseAgregadoEmFaixas(
            Vezes, SqlTotais, medida::faixasDeData("pagar", {}, {}, medida::fiosDaJanela()), medida::fiosDaJanela());
        medida::informar(
            "leitura_totais", std::min(faixas, medida::baseAgregado(Vezes, medida::comENaoIndexado({ SqlTotais }))));
    }
    const medida::MesmaBase base;
    const double faixas = medida::baseAgregadoEmFaixas(Vezes, SqlCentrosNoIndice,
        medida::faixasDoIndice("pagar_centro", medida::fiosDaJanela()), medida::fiosDaJanela());
    const double noIndice = medida::baseAgregado(Vezes, medida::comENaoIndexado({ SqlCentrosNoIndice }));
    medida::informar("leitura_centros",
        std::min({ faixas, noIndice, medida::baseAgregado(Vezes, medida::comENaoIndexado({ SqlCentros })) }));
}

void janela(medida::Aplicacao &app, bool totais)
{
    // The menu items the click runs, as the program registers them at start.
    RegistrarEstatisticas();
    medida::abrirJanela(
        app, [totais] { ExecutarComando(totais ? QStringLiteral("mnuestpagar") : QStringLiteral("mnuestplanopagar")); },
        [totais](QWidget *w) {
            if (totais) {
                frmestatisticas *j = forms::carregado<frmestatisticas>();
                return j && w == j->lbltotalcad && j->lbltotalcad->text() != QStringLiteral("0 cadastros");
            }
            frmestforncli *j = forms::carregado<frmestforncli>();
            return j && w == j->lstplanos->viewport() && j->lstplanos->numeroLinhas() > 0;
        });
    medida::informar("mostradas",
        totais ? forms::carregado<frmestatisticas>()->lbltotalcad->text().section(u' ', 0, 0).toDouble()
               : forms::carregado<frmestforncli>()->lstplanos->numeroLinhas());
}

void medir(int contas, const QString &guardar)
{
    medida::Dados dados(guardar);
    const QString pasta = dados.gerar({ .contas = contas, .movimentos = 0 });
    std::printf("\n== estatísticas (%d pagamentos e %d recebimentos; dados prontos em %.1f s)\n", contas, contas,
        dados.segundos());
    const auto filhos = medida::filhosEmTurnos(Vezes, { "leitura", "totais", "centros" }, pasta);
    const std::vector<medida::Valores> &leituras = filhos[0];
    for (const bool totais : { true, false }) {
        const std::vector<medida::Valores> &js = filhos[totais ? 1 : 2];
        const char *base = totais ? "leitura_totais" : "leitura_centros";
        std::printf(totais ? "estatística de contas a pagar (%.0f cadastros); agregado simples (%s): %s\n"
                           : "estatística de centro de custo (%.0f centros); agregado simples (%s): %s\n",
            medida::melhores(js).at("mostradas"),
            totais ? SqlTotais
                   : qPrintable(QStringLiteral("o mais rápido de %1; %2; o mesmo em faixas do centro")
                                    .arg(QString::fromUtf8(SqlCentros), QString::fromUtf8(SqlCentrosNoIndice))),
            medida::segundos(leituras, base).constData());
        std::printf("  do clique à janela pintada com os números: %s; razão / agregado simples: %s\n",
            medida::segundos(js, "completa").constData(), medida::razao(js, "completa", leituras, base).constData());
        medida::imprimirMemoria(js.front());
        medida::imprimirMedida(
            totais ? "estatistica_pagar" : "estatistica_centros", contas, js, "completa", leituras, base);
    }
    // The same statistics on books whose first centre holds most entries, as a small business's
    // do: the read's runs are cut inside that centre.
    const QString concentrada = dados.gerar({ .contas = contas, .movimentos = 0, .concentracao = 64 });
    std::printf("\n== estatística de centro de custo, 64%% dos lançamentos no primeiro centro (dados prontos em "
                "%.1f s)\n",
        dados.segundos());
    const auto filhosC = medida::filhosEmTurnos(Vezes, { "leitura", "centros" }, concentrada);
    const std::vector<medida::Valores> &leiturasC = filhosC[0], &jsC = filhosC[1];
    std::printf("  agregado simples: %s; do clique à janela pintada com os números: %s; razão: %s\n",
        medida::segundos(leiturasC, "leitura_centros").constData(), medida::segundos(jsC, "completa").constData(),
        medida::razao(jsC, "completa", leiturasC, "leitura_centros").constData());
    medida::imprimirMemoria(jsC.front());
    medida::imprimirMedida("estatistica_centros_concentrada", contas, jsC, "completa", leiturasC, "leitura_centros");
}

// One measurement, of the kind the command line asks for.
void medicao(medida::Aplicacao &app, const medida::Filho &f)
{
    if (f.modo == "leitura")
        leitura();
    else
        janela(app, f.modo == "totais");
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::X, medicao, medida::porTamanho({ 100'000, 1'000'000 }, medir));
}
