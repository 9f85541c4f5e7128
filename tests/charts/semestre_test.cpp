// The half-year charts by month: each month's payables, receivables and balance in the chart and
// in its summary, which entries count, and a second half over the first.
#include "apoio.h"

#include "charts/frmgramesames.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace graficos;
using namespace teste;

namespace {

class Semestre : public Graficos
{
protected:
    static frmgramesames *abrir(int metade)
    {
        metade == 1 ? mnu1semestre_Click() : mnu2semestre_Click();
        return forms::carregado<frmgramesames>();
    }
    // Payables and receivables of this year (the clock's, 2026), of another year and in an older
    // date form; statuses and due dates of every kind.
    static void dados()
    {
        Dados d;
        d.pagar().data("2026/01/05").estatus("Pendente").valor("100,00").gravar();
        d.pagar().data("2026/01/20").estatus("Concluído").valor("100,00").gravar();
        d.pagar().data("2026/01/31").estatus("Cancelado").valor("100,00").vencimento("2026/02/10").gravar();
        for (int i = 0; i < 10; ++i)
            d.pagar().data("2026/03/10").valor(0.1).vencimento("2026/05/10").gravar();
        d.pagar().data("2026/05/01").valor("2.500,00").gravar();
        d.pagar().data("2026/06/30").valor(1234.5).gravar();
        d.pagar().data("2026/07/01").valor("50,00").gravar();
        d.pagar().data("2025/01/05").valor("999,00").gravar();
        d.pagar().data("15/01/2026").valor("888,00").gravar();
        d.receber().data("2026/01/15").estatus("Concluído").valor("1.000,00").gravar();
        d.receber().data("2026/03/31").valor("0,50").gravar();
        d.receber().data("2026/06/01").valor("100,00").gravar();
        d.receber().data("2026/12/14").valor("80,00").gravar();
        d.receber().data("2027/01/01").valor("777,00").gravar();
    }
    static QString resumo(const char *pagar, int nPagar, const char *receber, int nReceber, const char *saldo)
    {
        return QStringLiteral("\nValor Total de despesas: %1\nTotal de despesas cadastradas: %2\nTotal de receitas: "
                              "%3\nTotal de receitas cadastrados: %4\nSaldo: %5")
            .arg(QString::fromUtf8(pagar))
            .arg(nPagar)
            .arg(QString::fromUtf8(receber))
            .arg(nReceber)
            .arg(QString::fromUtf8(saldo));
    }
};

TEST_F(Semestre, PrimeiroSemestreMesAMes)
{
    dados();
    frmgramesames *j = abrir(1);
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gráfico de despesas e receitas - 1º semestre do ano"));
    EXPECT_EQ(j->XTab1->tabText(0), QStringLiteral("Gráfico geral"));
    EXPECT_EQ(j->XTab1->tabText(1), QStringLiteral("Estatística do gráfico"));
    EXPECT_TRUE(j->grafico->dados().titulo.isEmpty()) << "the chart has no title";
    // Ten amounts of 0,10 add up to 1,00 exactly; a negative balance keeps its sign.
    EXPECT_EQ(barras(j->grafico),
        (QStringList { "Despesas (R$): JANEIRO=300,00", "Despesas (R$): FEVEREIRO=0,00", "Despesas (R$): MARÇO=1,00",
            "Despesas (R$): ABRIL=0,00", "Despesas (R$): MAIO=2.500,00", "Despesas (R$): JUNHO=1.234,50",
            "Receitas (R$): JANEIRO=1.000,00", "Receitas (R$): FEVEREIRO=0,00", "Receitas (R$): MARÇO=0,50",
            "Receitas (R$): ABRIL=0,00", "Receitas (R$): MAIO=0,00", "Receitas (R$): JUNHO=100,00",
            "Saldo (R$): JANEIRO=700,00", "Saldo (R$): FEVEREIRO=0,00", "Saldo (R$): MARÇO=-0,50",
            "Saldo (R$): ABRIL=0,00", "Saldo (R$): MAIO=-2.500,00", "Saldo (R$): JUNHO=-1.134,50" }));
    const QStringList titulos
        = { "MÊS DE JANEIRO", "MÊS DE FEVEREIRO", "MÊS DE MARÇO", "MÊS DE ABRIL", "MÊS DE MAIO", "MÊS DE JUNHO" };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(j->lbl[size_t(k)]->text(), titulos.at(k));
    EXPECT_EQ(j->txt[0]->toPlainText(), resumo("300,00", 3, "1.000,00", 1, "700,00"));
    EXPECT_EQ(j->txt[1]->toPlainText(), resumo("0,00", 0, "0,00", 0, "0,00"));
    EXPECT_EQ(j->txt[2]->toPlainText(), resumo("1,00", 10, "0,50", 1, "-0,50"));
    EXPECT_EQ(j->txt[5]->toPlainText(), resumo("1.234,50", 1, "100,00", 1, "-1.134,50"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// The second half over the first in the open window: nothing of the first remains.
TEST_F(Semestre, SegundoSemestreSobreOPrimeiro)
{
    dados();
    abrir(1);
    frmgramesames *j = abrir(2);
    EXPECT_EQ(forms::carregados().count(j), 1);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gráfico de despesas e receitas - 2º semestre do ano"));
    EXPECT_EQ(j->grafico->dados().categorias,
        (QStringList { "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO" }));
    EXPECT_EQ(j->lbl[0]->text(), QStringLiteral("MÊS DE JULHO"));
    EXPECT_EQ(j->lbl[5]->text(), QStringLiteral("MÊS DE DEZEMBRO"));
    EXPECT_EQ(j->txt[0]->toPlainText(), resumo("50,00", 1, "0,00", 0, "-50,00"));
    EXPECT_EQ(j->txt[4]->toPlainText(), resumo("0,00", 0, "0,00", 0, "0,00"));
    EXPECT_EQ(j->txt[5]->toPlainText(), resumo("0,00", 0, "80,00", 1, "80,00"));
    // November and December are shown like every other month.
    EXPECT_EQ(j->grafico->dados().series[2].valores[5].texto(), QStringLiteral("80,00"));
}

// A screen reader meets each half's chart as a chart named by the window's caption (the chart
// draws no title), its values in its description, as the other charts are read.
TEST_F(Semestre, LeitorOLeComoGraficoPelaLegenda)
{
    dados();
    for (int metade : { 1, 2 }) {
        SCOPED_TRACE(metade);
        frmgramesames *j = abrir(metade);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(j->grafico);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::Chart);
        EXPECT_EQ(i->text(QAccessible::Name),
            metade == 1 ? QStringLiteral("Gráfico de despesas e receitas - 1º semestre do ano")
                        : QStringLiteral("Gráfico de despesas e receitas - 2º semestre do ano"));
        const QString descricao = i->text(QAccessible::Description);
        EXPECT_TRUE(descricao.startsWith(metade == 1 ? QStringLiteral("Despesas (R$), JANEIRO: 300,00; ")
                                                     : QStringLiteral("Despesas (R$), JULHO: 50,00; ")))
            << descricao.toStdString();
    }
}

TEST_F(Semestre, SemLancamentosMostraZeros)
{
    frmgramesames *j = abrir(2);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(j->txt[size_t(k)]->toPlainText(), resumo("0,00", 0, "0,00", 0, "0,00"));
    EXPECT_EQ(j->grafico->dados().categorias.size(), 6);
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A failed read is told and leaves nothing that looks like a half without entries.
TEST_F(Semestre, LeituraQueFalhaEhRelatada)
{
    ConexaoBanco->executar(QStringLiteral("DROP TABLE receber"));
    frmgramesames *j = abrir(1);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_TRUE(j->grafico->dados().vazio());
    EXPECT_TRUE(j->txt[0]->toPlainText().isEmpty());
}

} // namespace
