// The totals statistics: the eight generators over one file with known sums (both ledgers, three
// statuses in several letter cases, two currencies, amounts with three decimals, unreadable amounts
// (a text, a NULL) that each sum beside their count says it left out, a leap day), their messages
// for an empty period and the window's database lines.
#include "apoio.h"

#include "platform/dialogs.h"

#include <QFileInfo>
#include <QPushButton>

using namespace plataforma;
using namespace nucleo;
using namespace estatisticas;
using namespace teste;

namespace {

class Totais : public Estatisticas
{
protected:
    // Today is 2026/12/14.
    void SetUp() override
    {
        Estatisticas::SetUp();
        Dados d;
        d.pagar().data("2026/12/14").estatus("Pendente").valor(100.004).gravar();
        d.pagar().data("2026/12/14").estatus("concluído").valor(50.006).moeda("USD").gravar();
        d.pagar().data("2026/12/01").estatus("Cancelado").valor(20.0).gravar();
        d.pagar().data("2026/03/10").estatus("PENDENTE").valor(30.0).gravar();
        d.pagar().data("2024/02/29").estatus("Concluído").valor(1000.0).gravar();
        d.pagar().data("2026/12/14").estatus("Pendente").valor(QVariant(QStringLiteral("abc"))).gravar();
        d.pagar().data("2026/11/20").estatus("Concluído").valor(QVariant()).gravar();
        d.receber().data("2026/12/14").estatus("Concluído").valor(200.0).gravar();
        d.receber().data("2025/12/14").estatus("Pendente").valor(7.5).moeda("USD").gravar();
        d.receber().data("2026/06/30").estatus(QVariant()).valor(12.346).gravar();
        d.receber().data("2026/12/14").estatus("Pendente").valor(QVariant()).gravar();
    }
};

struct CasoTotais
{
    const char *item;
    const char *legenda;
    const char *figuras[6]; // in the window's rows
};

const char *const P[] = { "Total de despesas cadastradas:", "Total de despesas:", "Total de despesas pagas:",
    "Quantidade de despesas pagas cadastradas:", "Total de despesas pendentes:",
    "Quantidade de despesas pendentes cadastradas:" };
const char *const R[] = { "Total de receitas cadastradas:", "Total de receitas:", "Total de receitas recebidas:",
    "Quantidade de receitas recebidas cadastradas:", "Total de receitas pendentes:",
    "Quantidade de receitas pendentes cadastradas:" };
const char *const RP[] = { "Total de receitas cadastradas:", "Total de receitas:", "Total de receitas recebidas:",
    "Qtd de receitas recebidas cadastradas:", "Total de receitas pendentes:",
    "Qtd de receitas pendentes cadastradas:" };

const CasoTotais Casos[] = {
    { "mnuestpagar", "Estatistica de contas a pagar",
        { "7 cadastros", "1.200,01 - 2 valores ilegíveis", "1.050,01 - 1 valor ilegível", "3 cadastros",
            "130,00 - 1 valor ilegível", "3 cadastros" } },
    { "mnuestdiadesp", "Estatistica de movimento do dia(despesas)",
        { "3 cadastros", "150,01 - 1 valor ilegível", "50,01", "1 cadastros", "100,00 - 1 valor ilegível",
            "2 cadastros" } },
    { "mnuestmesdesp", "Estatistica de movimento do mês(despesas)",
        { "4 cadastros", "170,01 - 1 valor ilegível", "50,01", "1 cadastros", "100,00 - 1 valor ilegível",
            "2 cadastros" } },
    { "mnuestanualdesp", "Estatistica de movimento anual(despesas)",
        { "6 cadastros", "200,01 - 2 valores ilegíveis", "50,01 - 1 valor ilegível", "2 cadastros",
            "130,00 - 1 valor ilegível", "3 cadastros" } },
    { "mnuestreceber", "Estatistica de contas a receber",
        { "4 cadastros", "219,85 - 1 valor ilegível", "200,00", "1 cadastros", "7,50 - 1 valor ilegível",
            "2 cadastros" } },
    { "mnuestdialucros", "Estatistica de movimento do dia(lucros)",
        { "2 cadastros", "200,00 - 1 valor ilegível", "200,00", "1 cadastros", "0,00 - 1 valor ilegível",
            "1 cadastros" } },
    { "mnuestmeslucros", "Estatistica de movimento do mês(lucros)",
        { "2 cadastros", "200,00 - 1 valor ilegível", "200,00", "1 cadastros", "0,00 - 1 valor ilegível",
            "1 cadastros" } },
    { "mnuestanuallucros", "Estatistica de movimento anual(lucros)",
        { "3 cadastros", "212,35 - 1 valor ilegível", "200,00", "1 cadastros", "0,00 - 1 valor ilegível",
            "1 cadastros" } },
};

class Gerador : public Totais, public ::testing::WithParamInterface<CasoTotais>
{
};

TEST_P(Gerador, MostraAsSomasConhecidas)
{
    const CasoTotais &c = GetParam();
    item(c.item);
    frmestatisticas *w = totais();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.legenda));
    const bool receber = QByteArray(c.item).contains("receber") || QByteArray(c.item).contains("lucros");
    const bool geral = QByteArray(c.legenda).contains("contas a");
    const char *const *rotulos = !receber ? P : geral ? R : RP;
    QStringList esperado;
    for (int i = 0; i < 6; ++i)
        esperado << QString::fromUtf8(rotulos[i]) + u'|' + QString::fromUtf8(c.figuras[i]);
    EXPECT_EQ(linhas(w), esperado);
    EXPECT_TRUE(respondedor.caixas.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Oito, Gerador, ::testing::ValuesIn(Casos), [](const auto &info) { return teste::nomeTeste(info.param.item); });

// A receivables statistic relabels the open window; a payables one afterwards puts the payables
// texts back beside its figures.
TEST_F(Totais, DespesasDepoisDeReceitasVoltamAosSeusRotulos)
{
    item("mnuestreceber");
    item("mnuestdiadesp");
    frmestatisticas *w = totais();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lbl4->text(), QStringLiteral("Quantidade de despesas pagas cadastradas:"));
    EXPECT_EQ(w->lbltotalcad->text(), QStringLiteral("3 cadastros"));
}

// The database shown and measured is the one in use; the window has no "XXX" placeholder row.
TEST_F(Totais, MostraOBancoEmUso)
{
    item("mnuestpagar");
    frmestatisticas *w = totais();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lblbdlocal->text(), caminhoBanco());
    EXPECT_TRUE(w->lblbdtamanho->text().endsWith(QStringLiteral(" MegaBytes")))
        << w->lblbdtamanho->text().toStdString();
    for (QLabel *l : w->findChildren<QLabel *>())
        EXPECT_FALSE(l->isVisible() && l->text().contains(QStringLiteral("XXX"))) << l->objectName().toStdString();
    clicar(w->cmdcancelar);
    QApplication::processEvents();
    EXPECT_EQ(totais(), nullptr) << "OK closes the window";
}

class TotaisVazios : public Estatisticas
{
};

// A period without entries: the message, and no figure of an earlier run left beside the new
// caption.
TEST_F(TotaisVazios, PeriodoSemLancamentosAvisaEZera)
{
    Dados().pagar().data("2020/01/02").estatus("Pendente").valor(40.0).gravar();
    item("mnuestpagar");
    ASSERT_NE(totais(), nullptr);
    EXPECT_EQ(totais()->lbltotal->text(), QStringLiteral("40,00"));
    const struct
    {
        const char *item, *aviso;
    } casos[] = {
        { "mnuestdiadesp", "Não há dados cadastrados com a data de hoje!" },
        { "mnuestmeslucros", "Não há dados cadastrados este mês!" },
        { "mnuestanualdesp", "Não há dados cadastrados este ano!" },
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        respondedor.caixas.clear();
        item(c.item);
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(c.aviso));
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Info"));
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
        EXPECT_EQ(totais()->lbltotalcad->text(), QStringLiteral("0 cadastros"));
        EXPECT_EQ(totais()->lbltotal->text(), QStringLiteral("0,00"));
    }
    // All time without entries: no message.
    respondedor.caixas.clear();
    item("mnuestreceber");
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(totais()->lbltotal->text(), QStringLiteral("0,00"));
}

// A failing read is reported, never shown as zero entries: the window opened for it does not stay
// with "0 cadastros", nor one left open by an earlier run with its figures.
TEST_F(TotaisVazios, FalhaDoBancoEAvisada)
{
    BancoAberto().executar(QStringLiteral("DROP TABLE pagar"));
    item("mnuestpagar");
    falhaAvisada();
    EXPECT_EQ(totais(), nullptr);

    item("mnuestreceber");
    ASSERT_NE(totais(), nullptr);
    respondedor.caixas.clear();
    item("mnuestdiadesp");
    falhaAvisada();
    EXPECT_EQ(totais(), nullptr);
}

} // namespace
