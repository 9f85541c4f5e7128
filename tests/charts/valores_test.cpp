// Amounts the books hold as they are: negative ones subtract, unreadable ones are counted and add
// nothing, in every chart; and a read the file refuses is told as an error, never drawn as an
// empty chart.
#include "apoio.h"

#include "charts/frmconfgrafico.h"
#include "charts/frmconfgrafico2.h"
#include "charts/frmgramesames.h"
#include "charts/geradores.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace plataforma;
using namespace nucleo;
using namespace graficos;
using namespace teste;

namespace {

class Valores : public Graficos
{
protected:
    // Four entries of December in each ledger: a pending 100,00, a concluded refund of -30,00, a
    // pending amount that is no number and a concluded one left empty.
    static void dados()
    {
        Dados d;
        d.formaPagamento(QStringLiteral("Pix"));
        d.fornecedor(QStringLiteral("Ana"));
        d.cliente(QStringLiteral("Ana"));
        for (TipoConta t : { TipoConta::Pagar, TipoConta::Receber }) {
            auto conta
                = [&d, t] { return std::move(d.conta(t).contraparte("Ana").pagamento("Pix").data("2026/12/10")); };
            conta().estatus("Pendente").valor("100,00").gravar();
            conta().estatus("Concluído").valor(-30.0).gravar();
            conta().estatus("Pendente").valor(QVariant(QStringLiteral("abc"))).gravar();
            conta().estatus("Concluído").valor(QVariant(QString())).gravar();
        }
    }
};

// The set-up by item on its panel, over December, and its button.
void porItem(ItemGrafico item)
{
    AbrirGraficoPorItem(item);
    PainelItem *p = forms::carregado<frmconfgrafico2>()->painel(item);
    digitar(p->cbodata1->editor(), QStringLiteral("01/12/2026"));
    digitar(p->cbodata2->editor(), QStringLiteral("31/12/2026"));
    clicar(p->cmdvisualizar);
    QApplication::processEvents();
}

struct CasoValores
{
    const char *nome;
    std::function<void()> gerar;
    QStringList figuras; // lbltotalcad … lblqtdpen
    QStringList barras;
    QStringList rotulos; // written on the bars
};

class ValoresDoGrafico : public Valores, public ::testing::WithParamInterface<CasoValores>
{
};

TEST_P(ValoresDoGrafico, NegativoSubtraiIlegivelContaSemSomar)
{
    dados();
    GetParam().gerar();
    frmgrafico *g = janela();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    QStringList figuras;
    for (const QLabel *l : { g->lbltotalcad, g->lbltotal, g->lbltotalpg, g->lblqtdpg, g->lbltotalpen, g->lblqtdpen })
        figuras << l->text();
    EXPECT_EQ(figuras, GetParam().figuras);
    EXPECT_EQ(barras(g->mgrafico), GetParam().barras);
    g->resize(g->size());
    QApplication::processEvents();
    EXPECT_EQ(g->mgrafico->rotulosVisiveis(), GetParam().rotulos);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ValoresDoGrafico,
    ::testing::Values(CasoValores { "DoAno", [] { GraficoAnualDespesas(); },
                          { "4 cadastros", "70,00", "-30,00", "2 cadastros", "100,00", "2 cadastros" },
                          { "Total=4", "Pendentes=2", "Concluídos=2" }, { "4", "2", "2" } },
        CasoValores { "Personalizado",
            [] {
                AbrirGraficoPersonalizado(TipoConta::Receber);
                clicar(forms::carregado<frmconfgrafico>()->picreceber->cmdnatela);
            },
            { "4 cadastros", "70,00", "-30,00", "2 cadastros", "100,00", "2 cadastros" },
            { "Total=4", "Pendentes=2", "Concluídos=2" }, { "4", "2", "2" } },
        // The sums family: the concluded bar stands below zero with its label under it.
        CasoValores { "Fornecedor", [] { porItem(ItemGrafico::Fornecedor); },
            { "4 cadastros", "70,00", "-30,00", "2 cadastros", "100,00", "2 cadastros" },
            { "Total=70,00", "Pendentes=100,00", "Concluídos=-30,00" }, { "70,00", "100,00", "-30,00" } },
        CasoValores { "FormaDePagamento", [] { porItem(ItemGrafico::Pagamento); },
            { "8 cadastros", "140,00", "70,00", "4 cadastros", "70,00", "4 cadastros" },
            { "Total=140,00", "Despesas=70,00", "Receitas=70,00" }, { "140,00", "70,00", "70,00" } }),
    [](const auto &i) { return std::string(i.param.nome); });

// The half-year: a month whose balance is below zero, and the unreadable amounts counted.
TEST_F(Valores, SemestreComSaldoNegativoEValoresIlegiveis)
{
    dados();
    Dados().pagar().data("2026/11/02").valor("500,00").gravar();
    Dados().pagar().data("2026/11/03").valor(QVariant(QStringLiteral("x"))).gravar();
    mnu2semestre_Click();
    frmgramesames *s = forms::carregado<frmgramesames>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(s->txt[4]->toPlainText(),
        QStringLiteral("\nValor Total de despesas: 500,00\nTotal de despesas cadastradas: 2\nTotal de receitas: "
                       "0,00\nTotal de receitas cadastrados: 0\nSaldo: -500,00"));
    EXPECT_EQ(s->txt[5]->toPlainText(),
        QStringLiteral("\nValor Total de despesas: 70,00\nTotal de despesas cadastradas: 4\nTotal de receitas: "
                       "70,00\nTotal de receitas cadastrados: 4\nSaldo: 0,00"));
    EXPECT_EQ(barras(s->grafico).filter(QStringLiteral("NOVEMBRO")),
        (QStringList {
            "Despesas (R$): NOVEMBRO=500,00", "Receitas (R$): NOVEMBRO=0,00", "Saldo (R$): NOVEMBRO=-500,00" }));
}

struct CasoFalha
{
    const char *nome;
    std::function<void()> gerar;
    bool configuracaoAberta; // the set-up that asked stays open
};

class FalhaDeLeitura : public Valores, public ::testing::WithParamInterface<std::tuple<CasoFalha, bool>>
{
};

// The file refuses the read: the error is told, and no chart (nor an empty one) is shown for it.
TEST_P(FalhaDeLeitura, RelataENaoDesenha)
{
    const auto &[caso, sobreOutro] = GetParam();
    dados();
    if (sobreOutro)
        GraficoMesDespesas();
    // The set-up windows load their lists before the ledgers go.
    caso.gerar();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    QApplication::processEvents();
    frmgrafico *g = janela();
    EXPECT_TRUE(g == nullptr || g->mgrafico->dados().vazio());
    EXPECT_TRUE(g == nullptr || !g->figuras());
    if (caso.configuracaoAberta)
        EXPECT_TRUE(forms::carregado<frmconfgrafico>() || forms::carregado<frmconfgrafico2>());
}

void semLedgers()
{
    ConexaoBanco->executar(QStringLiteral("DROP TABLE pagar"));
    ConexaoBanco->executar(QStringLiteral("DROP TABLE receber"));
}

const CasoFalha Falhas[] = {
    { "DoDia",
        [] {
            semLedgers();
            GraficoDiaDespesas();
        },
        false },
    { "Personalizado",
        [] {
            AbrirGraficoPersonalizado(TipoConta::Pagar);
            semLedgers();
            clicar(forms::carregado<frmconfgrafico>()->picpagar->cmdnatela);
        },
        true },
    { "Cliente",
        [] {
            AbrirGraficoPorItem(ItemGrafico::Cliente);
            semLedgers();
            porItem(ItemGrafico::Cliente);
        },
        true },
    { "FormaDePagamento",
        [] {
            AbrirGraficoPorItem(ItemGrafico::Pagamento);
            semLedgers();
            porItem(ItemGrafico::Pagamento);
        },
        true },
};

// Each with a chart of an earlier run on screen, or none: a chart left would show another run's
// figures beside the error.
INSTANTIATE_TEST_SUITE_P(Tabela, FalhaDeLeitura, ::testing::Combine(::testing::ValuesIn(Falhas), ::testing::Bool()),
    [](const auto &i) { return std::string(std::get<0>(i.param).nome) + (std::get<1>(i.param) ? "SobreOutro" : ""); });

} // namespace
