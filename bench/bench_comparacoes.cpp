// The comparison of two years of payables over generated books, each measurement in a fresh
// process of its own:
//   - the baseline: the plain aggregate of the same rows through the C API (last year's and this
//     year's payables summed by month and status in one SELECT … SUM … GROUP BY), on the plan
//     SQLite picks with the covering date index, or NOT INDEXED when that is faster, best of three;
//   - the year comparison as the user runs it: from the click on the menu item (the window built)
//     and on "COMPARAR" to the comparison painted; the memory of that process.
// Each figure is the best of three processes, with the median beside it, and the ratio to the
// plain aggregate.
//   bench_comparacoes [CONTAS ...] [--pasta PASTA]   (default 100000 and 1000000)
//   bench_comparacoes --filho leitura|janela PASTA   (one measurement; used by the bench itself)
#include "medida/agregados.h"
#include "medida/aplicacao.h"
#include "medida/dados.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/processos.h"

#include "comparisons/comandos_comparacoes.h"
#include "comparisons/frmcompara.h"
#include "core/comandos.h"
#include "core/conexao.h"
#include "platform/combo.h"
#include "platform/forms.h"
#include "platform/sistema.h"

#include <QPlainTextEdit>
#include <QPushButton>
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

void leitura()
{
    const QByteArray sql = sqlMeses();
    qint64 linhas = 0;
    medida::passar(ConexaoBanco->handle(), sql.constData(), linhas);
    medida::informar("leitura", medida::baseAgregado(Vezes, medida::comENaoIndexado({ sql })));
    medida::informar("linhas", double(linhas));
}

void janela(medida::Aplicacao &app)
{
    // The menu items the click runs, as the program registers them at start.
    RegistrarComparacoes();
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
}

void medir(int contas, const QString &guardar)
{
    medida::Dados dados(guardar);
    const QString pasta = dados.gerar({ .contas = contas, .movimentos = 0 });
    std::printf("\n== comparação de dois anos de despesas (%d pagamentos; dados prontos em %.1f s)\n", contas,
        dados.segundos());
    const auto filhos = medida::filhosEmTurnos(Vezes, { "leitura", "janela" }, pasta);
    const std::vector<medida::Valores> &leituras = filhos[0], &js = filhos[1];
    const medida::Valores l = medida::melhores(leituras), lm = medida::medianas(leituras);
    std::printf("agregado simples (os dois anos por mês e estatus, SUM … GROUP BY, API C): %.0f linhas em %s\n",
        l.at("linhas"), medida::segundos(leituras, "leitura").constData());
    const medida::Valores v = medida::melhores(js), m = medida::medianas(js);
    std::printf("comparação do clique à pintura: %s; razão / agregado simples: %.2f (medianas %.2f)\n",
        medida::segundos(js, "completa").constData(), v.at("completa") / l.at("leitura"),
        m.at("completa") / lm.at("leitura"));
    medida::imprimirMemoria(js.front());
    medida::imprimirMedida("comparacao_anos", contas, js, "completa", leituras, "leitura");
}

} // namespace

int main(int argc, char *argv[])
{
    return medida::principal(argc, argv, medida::Tela::X, medida::leituraOuJanela(leitura, janela),
        medida::porTamanho({ 100'000, 1'000'000 }, medir));
}
