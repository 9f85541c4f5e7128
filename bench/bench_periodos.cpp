// The period views over generated payables, each measurement in a fresh process of its own:
//   - the baselines, through the C API as the views read, best of three: this year's payables in
//     the year's list's order (registration date, status, amount, rowid), read as the window reads
//     them at its best: a NOT INDEXED scan in slices of rowids on the window's threads, each slice's
//     rows kept in memory and sorted in its thread, the slices merged; or WHERE data BETWEEN …
//     ORDER BY as SQLite plans it (a walk of the date index, stopped once past the first), whichever
//     is faster; the ten largest payables and receivables on one thread, the faster of ORDER BY
//     valor DESC LIMIT 10 as SQLite plans it and the same NOT INDEXED;
//   - the year's movement of payables and the ten largest, as their menu items open them: from
//     the click (the window built) to the first screen of rows painted and to the whole load
//     painted; the memory of that process.
// Each figure is the best of three processes, with the median beside it, and the ratio to the
// baseline.
//   bench_periodos [CONTAS ...] [--pasta PASTA]   (default 100000 and 1000000)
//   bench_periodos --filho leitura|ano|dez PASTA   (one measurement; used by the bench itself)
#include "medida/aplicacao.h"
#include "medida/base.h"
#include "medida/dados.h"
#include "medida/impressao.h"
#include "medida/leitura.h"
#include "medida/processos.h"

#include "core/comandos.h"
#include "core/conexao.h"
#include "core/indices.h"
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

// This year's payables as the year's list shows them: its columns, by the columns of the date's
// index (the registration date, then status and amount), as the program orders a period's rows.
medida::Leitura leituraAno()
{
    const QByteArray ano = QByteArray::number(sistema::hoje().year());
    const auto indice = std::find_if(std::begin(IndicesDoArquivo), std::end(IndicesDoArquivo),
        [](const Indice &i) { return qstrcmp(i.nome, "pagar_data") == 0; });
    medida::Leitura l { .tabela = "pagar",
        .colunas = "data, descricao, subcentro, pagamento, documento, fornecedor, vencimento, valor, moeda, estatus, "
                   "informacoes",
        .onde = "data BETWEEN ?1 AND ?2",
        .parametros = { ano + "/01/01", ano + "/12/31" } };
    for (const QByteArray &c : QByteArray(indice->colunas).split(','))
        l.ordem.push_back(c);
    return l;
}

// The ten largest of a ledger.
medida::Leitura leituraDez(const char *tabela)
{
    return { .tabela = tabela, .ordem = { "valor" }, .decrescente = true, .limite = 10 };
}

void leitura()
{
    SelecaoPeriodo s;
    s.periodo = Periodo::ano(sistema::hoje().year());
    s.arredondamento = Arredondamento::Centavos;
    // The year's list sorts slices of rowids on the window's threads and merges them; the ten
    // largest read one statement each, on one thread.
    medida::lerComoALoja(Vezes, leituraAno(), medida::fiosDaJanela(), [&] {
        qint64 n = 0;
        (void)LojaPeriodos(*ConexaoBanco).contas(s, [&](const ContaLida &) { ++n; });
    });
    medida::informar("base_dez",
        medida::base(Vezes, leituraDez("pagar"), 1, "dez_pagar_")
            + medida::base(Vezes, leituraDez("receber"), 1, "dez_receber_"));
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
    const QString pasta = dados.gerar({ .contas = contas, .movimentos = 0 });
    std::printf("\n== visões de período (%d pagamentos e %d recebimentos; dados prontos em %.1f s)\n", contas, contas,
        dados.segundos());
    const auto filhos = medida::filhosEmTurnos(Vezes, { "leitura", "ano", "dez" }, pasta);
    const std::vector<medida::Valores> &leituras = filhos[0];
    medida::imprimirBase(leituras, "as despesas deste ano por data");
    medida::imprimirBase(leituras, "as 10 maiores despesas", "dez_pagar_");
    medida::imprimirBase(leituras, "as 10 maiores receitas", "dez_receber_");
    std::printf("leitura da loja (as despesas deste ano, linhas e totais): %s; razão sobre a base %s\n",
        medida::segundos(leituras, "loja").constData(), medida::razao(leituras, "loja", leituras, "base").constData());
    for (const bool ano : { true, false }) {
        const std::vector<medida::Valores> &js = filhos[ano ? 1 : 2];
        const char *base = ano ? "base" : "base_dez";
        std::printf(ano ? "movimento do ano (despesas), base %s:\n" : "10 maiores despesas e receitas, base %s:\n",
            medida::segundos(leituras, base).constData());
        std::printf("  primeira tela: %s\n", medida::segundos(js, "primeira_tela").constData());
        std::printf("  carga inteira pintada (%.0f linhas): %s; razão / base: %s\n",
            medida::melhores(js).at("mostradas"), medida::segundos(js, "completa").constData(),
            medida::razao(js, "completa", leituras, base).constData());
        medida::imprimirMemoria(js.front());
        medida::imprimirMedida(ano ? "movimento_ano" : "dez_maiores", contas, js, "completa", leituras, base);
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
