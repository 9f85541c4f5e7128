// The charts of today, this month and this year: which entries each counts, how it splits and
// sums them, what the window shows beside the bars, and what an empty period or a failed read
// leaves there.
#include "apoio.h"

#include "charts/geradores.h"
#include "platform/dialogs.h"

using namespace plataforma;
using namespace nucleo;
using namespace graficos;
using namespace teste;

namespace {

// The fixture's clock stands on 14/12/2026.
class Periodos : public Graficos
{
protected:
    // The same rows in both ledgers, and one more receivable of today.
    static void dados()
    {
        for (TipoConta t : { TipoConta::Pagar, TipoConta::Receber }) {
            auto conta = [t] { return Dados().conta(t); };
            conta().data("2026/12/14").estatus("Pendente").valor(10.004).gravar();
            conta().data("2026/12/14").estatus("PENDENTE").valor(10.004).gravar();
            conta().data("2026/12/14").estatus("concluído").valor("5,50").gravar();
            conta().data("2026/12/14").estatus("Cancelado").valor("1,00").gravar();
            conta().data("2026/12/01").estatus("Pendente").valor("100,00").vencimento("2026/12/14").gravar();
            conta().data("2026/11/30").estatus("Pendente").valor("7,00").vencimento("2026/12/14").gravar();
            conta().data("2026/03/05").estatus("Concluído").valor("200,00").gravar();
            // Another year, and a date stored in an older form: in no period.
            conta().data("2025/12/14").estatus("Pendente").valor("999,00").gravar();
            conta().data("14/12/2026").estatus("Pendente").valor("888,00").gravar();
        }
        Dados().receber().data("2026/12/14").estatus("pendente").valor("1.000,00").gravar();
    }
};

struct CasoPeriodo
{
    const char *nome;
    void (*gerador)();
    const char *legenda;
    const char *titulo;
    QStringList pares;
    QStringList barras;
};

class GeradorDePeriodo : public Periodos, public ::testing::WithParamInterface<CasoPeriodo>
{
};

TEST_P(GeradorDePeriodo, ContaSomaEMostraOPeriodo)
{
    const CasoPeriodo &c = GetParam();
    dados();
    c.gerador();
    frmgrafico *g = janela();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->windowTitle(), QString::fromUtf8(c.legenda));
    EXPECT_EQ(g->mgrafico->dados().titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(pares(g), c.pares);
    EXPECT_EQ(barras(g->mgrafico), c.barras);
    EXPECT_EQ(g->mgrafico->dados().series.size(), 1u);
    EXPECT_EQ(g->mgrafico->dados().series[0].nome, QStringLiteral("Total"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

const QStringList Despesas = { "Total de despesas cadastradas:", "Total de despesas:", "Total de despesas pagas:",
    "Qtd de despesas pagas cadastradas:", "Total de despesas pendentes:", "Qtd de despesas pendentes cadastradas:" };
const QStringList Receitas = { "Total de receitas cadastradas:", "Total de receitas:", "Total de receitas recebidas:",
    "Qtd de receitas recebidas cadastradas:", "Total de receitas pendentes:",
    "Qtd de receitas pendentes cadastradas:" };

QStringList juntar(const QStringList &descricoes, const QStringList &figuras)
{
    QStringList r;
    for (qsizetype i = 0; i < descricoes.size(); ++i)
        r << descricoes.at(i) + u'|' + figuras.at(i);
    return r;
}

// Two amounts of 10,004 count 10,00 each; "Cancelado" counts in the total only.
INSTANTIATE_TEST_SUITE_P(Tabela, GeradorDePeriodo,
    ::testing::Values(CasoPeriodo { "DiaDespesas", GraficoDiaDespesas, "Gráfico de movimento do dia (despesas)",
                          "Movimento do dia (despesas)",
                          juntar(Despesas, { "4 cadastros", "26,50", "5,50", "1 cadastros", "20,00", "2 cadastros" }),
                          { "Total=4", "Pendentes=2", "Concluídos=1" } },
        CasoPeriodo { "DiaLucros", GraficoDiaLucros, "Gráfico de movimento do dia (lucros)",
            "Movimento do dia (lucros)",
            juntar(Receitas, { "5 cadastros", "1.026,50", "5,50", "1 cadastros", "1.020,00", "3 cadastros" }),
            { "Total=5", "Pendentes=3", "Concluídos=1" } },
        CasoPeriodo { "MesDespesas", GraficoMesDespesas, "Gráfico de movimento do mês (despesas)",
            "Movimento do mês (despesas)",
            juntar(Despesas, { "5 cadastros", "126,50", "5,50", "1 cadastros", "120,00", "3 cadastros" }),
            { "Total=5", "Pendentes=3", "Concluídos=1" } },
        CasoPeriodo { "MesLucros", GraficoMesLucros, "Gráfico de movimento do mês (lucros)",
            "Movimento do mês (lucros)",
            juntar(Receitas, { "6 cadastros", "1.126,50", "5,50", "1 cadastros", "1.120,00", "4 cadastros" }),
            { "Total=6", "Pendentes=4", "Concluídos=1" } },
        CasoPeriodo { "AnualDespesas", GraficoAnualDespesas, "Gráfico de movimento anual (despesas)",
            "Movimento anual (despesas)",
            juntar(Despesas, { "7 cadastros", "333,50", "205,50", "2 cadastros", "127,00", "4 cadastros" }),
            { "Total=7", "Pendentes=4", "Concluídos=2" } },
        CasoPeriodo { "AnualLucros", GraficoAnualLucros, "Gráfico de movimento anual (lucros)",
            "Movimento anual (lucros)",
            juntar(Receitas, { "8 cadastros", "1.333,50", "205,50", "2 cadastros", "1.127,00", "5 cadastros" }),
            { "Total=8", "Pendentes=5", "Concluídos=2" } }),
    [](const auto &i) { return std::string(i.param.nome); });

// An empty period is told; the window shows the new chart's caption, title and captions, and no
// figure or bar of the chart it showed before.
TEST_F(Periodos, PeriodoVazioAvisaENaoDeixaOGraficoAnterior)
{
    Dados().receber().data("2026/05/02").estatus("Pendente").valor("40,00").gravar();
    GraficoAnualLucros();
    ASSERT_EQ(barras(janela()->mgrafico), (QStringList { "Total=1", "Pendentes=1", "Concluídos=0" }));
    ASSERT_TRUE(respondedor.caixas.empty());

    GraficoMesDespesas();
    frmgrafico *g = janela();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Não há dados cadastrados este mês!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Info"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Gráfico de movimento do mês (despesas)"));
    EXPECT_EQ(g->mgrafico->dados().titulo, QStringLiteral("Movimento do mês (despesas)"));
    EXPECT_EQ(pares(g), juntar(Despesas, { "0", "0", "0", "0", "0", "0" }));
    EXPECT_TRUE(g->mgrafico->dados().vazio());
    EXPECT_TRUE(g->mgrafico->rotulosVisiveis().isEmpty());
}

TEST_F(Periodos, CadaPeriodoVazioTemSuaMensagem)
{
    const std::pair<void (*)(), const char *> casos[] = {
        { GraficoDiaDespesas, "Não há dados cadastrados com a data de hoje!" },
        { GraficoDiaLucros, "Não há dados cadastrados com a data de hoje!" },
        { GraficoMesLucros, "Não há dados cadastrados este mês!" },
        { GraficoAnualDespesas, "Não há dados cadastrados este ano!" },
    };
    for (const auto &[gerador, mensagem] : casos) {
        respondedor.caixas.clear();
        gerador();
        ASSERT_EQ(respondedor.caixas.size(), 1u) << mensagem;
        EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(mensagem));
    }
}

// A chart run twice shows only the second run's figures, captions and bars.
TEST_F(Periodos, SegundoGraficoSubstituiOPrimeiro)
{
    dados();
    GraficoAnualLucros();
    GraficoDiaDespesas();
    frmgrafico *g = janela();
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Gráfico de movimento do dia (despesas)"));
    EXPECT_EQ(pares(g), juntar(Despesas, { "4 cadastros", "26,50", "5,50", "1 cadastros", "20,00", "2 cadastros" }));
    EXPECT_EQ(barras(g->mgrafico), (QStringList { "Total=4", "Pendentes=2", "Concluídos=1" }));
    EXPECT_EQ(forms::carregados().count(g), 1) << "the one window, reused";
}

// A failed read is told as the error it is, never as an empty period: no window is left with
// figures of "0" and an empty chart under the new caption, nor with the chart of an earlier run.
TEST_F(Periodos, LeituraQueFalhaEhRelatada)
{
    dados();
    GraficoMesDespesas();
    ASSERT_NE(janela(), nullptr);
    ASSERT_TRUE(respondedor.caixas.empty());
    ConexaoBanco->executar(QStringLiteral("DROP TABLE receber"));
    for (void (*grafico)() : { GraficoMesLucros, GraficoMesLucros }) {
        respondedor.caixas.clear();
        grafico();
        QApplication::processEvents();
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
            << respondedor.caixas[0].texto.toStdString();
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
        EXPECT_EQ(janela(), nullptr);
    }
}

// The payables chart after a receivables one puts the payables captions back.
TEST_F(Periodos, GraficoDeDespesasDepoisDeReceitasVoltaAosTextosDeDespesas)
{
    dados();
    GraficoMesLucros();
    EXPECT_EQ(janela()->lbl3->text(), QStringLiteral("Total de receitas recebidas:"));
    GraficoMesDespesas();
    EXPECT_EQ(janela()->lbl3->text(), QStringLiteral("Total de despesas pagas:"));
    EXPECT_EQ(janela()->lbl6->text(), QStringLiteral("Qtd de despesas pendentes cadastradas:"));
}

} // namespace
