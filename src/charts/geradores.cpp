/*
 * Draws the chart of one ledger for today, this month or this year. GraficoPeriodo picks the texts
 * and the dates from the same Alcance, reads one line of totals through LojaGraficos, and only
 * then shows and fills the window. The texts, the period and the message for an empty result each
 * have a helper here, so a new Alcance value needs a case in all three.
 */
#include "charts/geradores.h"

#include "charts/frmgrafico.h"
#include "charts/lojagraficos.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/periodo.h"
#include "platform/dialogs.h"
#include "platform/relato.h"
#include "platform/sistema.h"

using namespace plataforma;
using namespace nucleo;

namespace graficos {

namespace {

struct TextosPeriodo
{
    QString legenda;
    QString titulo;
};

TextosPeriodo textos(TipoConta tipo, Alcance alcance)
{
    const QString tipoTexto = tipo == TipoConta::Pagar ? QStringLiteral("(despesas)") : QStringLiteral("(lucros)");
    const QString nome = alcance == Alcance::Dia ? QStringLiteral("movimento do dia ")
        : alcance == Alcance::Mes                ? QStringLiteral("movimento do mês ")
                                                 : QStringLiteral("movimento anual ");
    // The title is the caption's name with a capital: mid(1) drops the small "m" and u'M' replaces
    // it. For payables of the month the caption is "Gráfico de movimento do mês (despesas)" and
    // the title "Movimento do mês (despesas)".
    return { QStringLiteral("Gráfico de ") + nome + tipoTexto, u'M' + nome.mid(1) + tipoTexto };
}

QString mensagemVazio(Alcance alcance)
{
    switch (alcance) {
    case Alcance::Dia:
        return QStringLiteral("Não há dados cadastrados com a data de hoje!");
    case Alcance::Mes:
        return QStringLiteral("Não há dados cadastrados este mês!");
    // The year leaves the switch and takes the return below it, so the function ends in a return
    // for every value.
    case Alcance::Ano:
        break;
    }
    return QStringLiteral("Não há dados cadastrados este ano!");
}

Periodo periodo(Alcance alcance)
{
    const QDate hoje = sistema::hoje();
    switch (alcance) {
    case Alcance::Dia:
        return Periodo::dia(hoje);
    case Alcance::Mes:
        return Periodo::mesDe(hoje);
    case Alcance::Ano:
        break;
    }
    return Periodo::ano(hoje.year());
}

} // namespace

void GraficoPeriodo(TipoConta tipo, Alcance alcance)
{
    const TextosPeriodo t = textos(tipo, alcance);
    const Periodo p = periodo(alcance);
    // Filled by the lambda through its reference capture, and used only after calcularJanela has
    // returned true.
    LinhaGrade l;
    // Figures of "0" and an empty chart under this caption would read as a period without
    // entries: the window shows nothing before the figures are in, and a failed read closes one
    // left open.
    const JanelaEmPreparo<frmgrafico> preparo;
    if (!CalculoAparte::calcularJanela<frmgrafico>(
            QStringLiteral("frmgrafico"), [&](qdb::Banco &b) { l = LojaGraficos(b).doPeriodo(tipo, p); },
            preparo.montar()))
        return;
    frmgrafico *g = MostrarGrafico();
    // Comes before the test for entries: the window behind the message then already has the new
    // caption and no figures of an earlier chart.
    g->iniciar(t.legenda, t.titulo, DescricoesDe(tipo));
    if (l.total().quantidade == 0) {
        dlg::MsgBox(mensagemVazio(alcance), dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Info"));
        return;
    }
    // The bars compare numbers of entries, while the statistics beside them carry counts and sums.
    g->escrever(FigurasGrafico::de(l), BarrasGrafico::de(l, saida::MedidaGrafico::Quantidade));
}

} // namespace graficos
