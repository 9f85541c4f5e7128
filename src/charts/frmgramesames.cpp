/*
 * Shows one half of the current year month by month, payables against receivables. The read comes
 * first and covers both ledgers; then the window is shown, emptied and filled, so it never mixes
 * two halves. One pass over the months feeds both tabs from the same cells, which keeps the bars
 * and the written summaries in agreement. The chart data, the headings and the text boxes share
 * one index, the month's place in the half. The two menu functions differ only in the half they
 * ask for.
 */
#include "charts/frmgramesames.h"

#include "charts/lojagraficos.h"
#include "core/conexao.h"
#include "core/diferencas.h"
#include "core/frmcarregando.h"
#include "core/periodo.h"
#include "platform/campos.h"
#include "platform/formats.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace graficos {

namespace {

// The order matters: escrever fills the series by position, 0 for payables, 1 for receivables and
// 2 for the balance.
const QStringList Series
    = { QStringLiteral("Despesas (R$)"), QStringLiteral("Receitas (R$)"), QStringLiteral("Saldo (R$)") };

// The month's summary: an empty first line, then the two ledgers' sums and counts and the balance.
QString resumo(const Celula &pagar, const Celula &receber, const SomaDinheiro &saldo)
{
    return QStringList { QString(), QStringLiteral("Valor Total de despesas: ") + fmt::valor(pagar.soma),
        QStringLiteral("Total de despesas cadastradas: ") + QString::number(pagar.quantidade),
        QStringLiteral("Total de receitas: ") + fmt::valor(receber.soma),
        QStringLiteral("Total de receitas cadastrados: ") + QString::number(receber.quantidade),
        QStringLiteral("Saldo: ") + fmt::valor(saldo) }
        .join(u'\n');
}

} // namespace

frmgramesames::frmgramesames()
{
    setObjectName(QStringLiteral("frmgramesames"));
    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    grafico = new saida::GraficoBarras;
    grafico->setObjectName(QStringLiteral("grafico"));
    XTab1->addTab(grafico, QStringLiteral("Gráfico geral"));

    auto *estatistica = new QWidget;
    auto *g = new QGridLayout(estatistica);
    g->setHorizontalSpacing(12);
    for (int k = 0; k < 6; ++k) {
        auto *rotulo = NovoRotulo(estatistica, QStringLiteral("lbl%1").arg(k + 1), QString());
        QFont f = rotulo->font();
        f.setBold(true);
        rotulo->setFont(f);
        auto *texto = new QPlainTextEdit(estatistica);
        texto->setObjectName(QStringLiteral("txt%1").arg(k + 1));
        texto->setReadOnly(true);
        texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Without wrapping, each figure of a summary stays on one line.
        texto->setLineWrapMode(QPlainTextEdit::NoWrap);
        Rotular(rotulo, texto);
        // Two columns of three, January (or July) at the top left.
        const int coluna = k / 3, linha = (k % 3) * 2;
        // Each month takes two grid rows, the heading above its text. For k = 4, the fifth month,
        // coluna is 1 and linha is 2, so the heading is in row 2 and the text in row 3.
        g->addWidget(rotulo, linha, coluna);
        g->addWidget(texto, linha + 1, coluna);
        lbl[size_t(k)] = rotulo;
        txt[size_t(k)] = texto;
    }
    XTab1->addTab(estatistica, QStringLiteral("Estatística do gráfico"));

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(XTab1);
    resize(760, 520);
}

// Must run before escrever, which writes only the months it is given and would leave older
// headings and texts in the other places.
void frmgramesames::limpar()
{
    grafico->limpar();
    for (int k = 0; k < 6; ++k) {
        DefinirRotulo(lbl[size_t(k)], QString());
        txt[size_t(k)]->clear();
    }
}

void frmgramesames::preencher(int metade)
{
    // The year comes from today's date, so the same menu item shows another year's months once the
    // year changes.
    const Periodo semestre = Periodo::semestre(sistema::hoje().year(), metade);
    std::pair<Grade, Grade> meses;
    // The window shows the months once they are read; until then it stays as it was.
    const CalculoAparte::Fim fim = CalculoAparte::calcular(QStringLiteral("frmgramesames"),
        forms::carregado<frmgramesames>(), [&](qdb::Banco &b) { meses = LojaGraficos(b).meses(semestre); });
    // An interrupted read leaves an open window with its earlier months. Other outcomes go on: the
    // window is shown and emptied, and figures follow only when the read is Pronto.
    if (fim == CalculoAparte::Fim::Interrompido)
        return;
    frmgramesames *j = forms::mostrar<frmgramesames>();
    j->setWindowTitle(QStringLiteral("Gráfico de despesas e receitas - %1º semestre do ano").arg(metade));
    j->limpar();
    if (fim == CalculoAparte::Fim::Pronto)
        j->escrever(semestre.meses(), meses.first, meses.second);
}

void frmgramesames::escrever(const std::vector<Periodo> &periodos, const Grade &despesas, const Grade &receitas)
{
    // Receivables go in first and payables second. The call has to stay outside the loop, where
    // the local variable saldo hides the function of that name.
    const GradeSaldo saldos = saldo(receitas, despesas);
    saida::DadosGrafico d;
    // The three series must exist before the loop, which reaches them by index.
    for (const QString &s : Series)
        d.series.push_back({ s, {} });
    // Line k of both grids has to be the month periodos[k]. LojaGraficos::meses sees to that by
    // grouping on the same list of months, empty ones included. A half has six, as many as lbl and
    // txt hold.
    for (size_t k = 0; k < periodos.size() && k < saldos.linhas.size(); ++k) {
        const Celula pagar = despesas.linhas[k].total();
        const Celula receber = receitas.linhas[k].total();
        const SomaDinheiro saldo = saldos.linhas[k].total().saldo;
        const QString mes = fmt::nomeMesMaiusculo(periodos[k].de.month()).toUpper();
        d.categorias << mes;
        d.series[0].valores.push_back(saida::ValorGrafico::valor(pagar.soma));
        d.series[1].valores.push_back(saida::ValorGrafico::valor(receber.soma));
        d.series[2].valores.push_back(saida::ValorGrafico::valor(saldo));
        DefinirRotulo(lbl[k], QStringLiteral("MÊS DE ") + mes);
        txt[k]->setPlainText(resumo(pagar, receber, saldo));
    }
    grafico->mostrar(d);
}

void mnu1semestre_Click()
{
    frmgramesames::preencher(1);
}

void mnu2semestre_Click()
{
    frmgramesames::preencher(2);
}

} // namespace graficos
