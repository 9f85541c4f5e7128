// The projections window as the user meets it: opened from its menu items on today's month, a
// month picked from the lists set against a goal typed, refusals of what names no month or no
// amount, each panel's files and its printed page.
#include "apoio.h"

#include "comparisons/frmprojecao.h"
#include "output/exportacao.h"
#include "platform/combo.h"
#include "platform/settings.h"
#include "platform/sistema.h"
#include "support/pdf.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace plataforma;
using namespace nucleo;
using namespace comparacoes;
using namespace teste;

namespace {

// Each test reaches the window through the base class's menu items and reads the panel's widgets
// directly. The two panels, desp and rec, share one window and its optdata/optvenc choice, but
// each keeps its own lists, goal, result and text for the files.
class Projecoes : public Comparacoes
{
protected:
    // Fires the menu item by its object name, then looks the window up among the loaded ones. A
    // missing window is reported with EXPECT, since ASSERT cannot be used in a function that
    // returns a value; the null pointer is still returned, so a caller that must stop there has to
    // assert by itself.
    frmprojecao *abrir(const char *item)
    {
        Comparacoes::item(item);
        auto *j = forms::carregado<frmprojecao>();
        EXPECT_NE(j, nullptr);
        return j;
    }

    // Picks the month and the year, types the goal and presses VERIFICAR.
    static void verificar(const PainelProjecao &p, const QString &mes, const QString &ano, const QString &meta)
    {
        escolher(p.cbomes, mes);
        escolher(p.cboano, ano);
        // The goal goes in by preencher(), which also leaves the box, so the button finds it
        // already formatted: "1000" has become "1.000,00" by the time it is clicked.
        preencher(p.txtvalor, meta);
        clicar(p.cmdverificar);
    }

    // Returns the texts in list order, so comparing them with Meses checks the order of the months
    // as well as their names.
    static QStringList itens(const QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
};

// The position is the month's number less one: index 11 is December. "julho" is in lower case
// because the list spells it so; the comparison is exact, and the July cases below pick it by this
// same spelling.
const QStringList Meses = { "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "julho", "Agosto", "Setembro",
    "Outubro", "Novembro", "Dezembro" };

TEST_F(Projecoes, CadaLancadorMostraSoSeuPainelNoMesDeHoje)
{
    frmprojecao *j = abrir("mnumetadesp");
    // Asserted because the lines below dereference the window.
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Projeções e Metas - Despesas"));
    EXPECT_TRUE(j->desp.painel->isVisible());
    EXPECT_FALSE(j->rec.painel->isVisible());
    EXPECT_TRUE(j->optdata->isChecked());
    // The years run from 2000 to 2150 with both ends included: 2150 - 2000 + 1 = 151 items.
    EXPECT_EQ(j->desp.cboano->count(), 151);
    EXPECT_EQ(j->desp.cboano->itemText(0), QStringLiteral("2000"));
    EXPECT_EQ(j->desp.cboano->itemText(150), QStringLiteral("2150"));
    EXPECT_EQ(itens(j->desp.cbomes), Meses);
    // Today (14/12/2026) is picked in both lists, so the month shown is the month read.
    EXPECT_EQ(j->desp.cbomes->currentIndex(), 11);
    EXPECT_EQ(j->desp.cbomes->texto(), QStringLiteral("Dezembro"));
    // The index follows from the first year of the list: 2026 - 2000 = 26.
    EXPECT_EQ(j->desp.cboano->currentIndex(), 26);
    EXPECT_EQ(j->desp.cboano->texto(), QStringLiteral("2026"));
    // The text the window opens with has two zeros before the comma. The box's own formatting
    // gives "0,00", so the two tell an untouched goal from one that has been through the box.
    EXPECT_EQ(j->desp.txtvalor->text(), QStringLiteral("00,00"));

    // Typing changes no list box; picking does.
    teclar(j->desp.cboano, QStringLiteral("19"));
    EXPECT_EQ(j->desp.cboano->texto(), QStringLiteral("2026"));
    escolher(j->desp.cboano, QStringLiteral("2024"));
    EXPECT_EQ(j->desp.cboano->texto(), QStringLiteral("2024"));
    // With the year changed to 2024 and a goal typed, the reopening further down has something to
    // undo; otherwise its checks on "2026" and "00,00" would pass without any reset.
    preencher(j->desp.txtvalor, QStringLiteral("750"));

    // The other launcher turns the same window to its own panel alone.
    EXPECT_EQ(abrir("mnumetalucros"), j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Projeções e Metas - Receitas"));
    EXPECT_TRUE(j->rec.painel->isVisible());
    EXPECT_FALSE(j->desp.painel->isVisible());
    EXPECT_EQ(j->rec.cbomes->texto(), QStringLiteral("Dezembro"));
    EXPECT_EQ(j->rec.cboano->count(), 151);

    // Opened again: nothing listed twice, today picked again and the goal back to "00,00".
    abrir("mnumetadesp");
    EXPECT_TRUE(j->desp.painel->isVisible());
    EXPECT_FALSE(j->rec.painel->isVisible());
    EXPECT_EQ(j->desp.cboano->count(), 151);
    EXPECT_EQ(j->desp.cbomes->count(), 12);
    EXPECT_EQ(j->desp.cboano->texto(), QStringLiteral("2026"));
    EXPECT_EQ(j->desp.txtvalor->text(), QStringLiteral("00,00"));
    // None of the openings, picks or goals above may raise a message.
    EXPECT_TRUE(respondedor.caixas.empty());
}

// One goal as typed and the text the box must show once it is left. Both are read as UTF-8.
struct CasoMeta
{
    const char *digitado;
    const char *mostrado;
};

class CaixaDaMeta : public Projecoes, public ::testing::WithParamInterface<CasoMeta>
{
};

TEST_P(CaixaDaMeta, FormataAoSair)
{
    frmprojecao *j = abrir("mnumetalucros");
    // No button is pressed here: leaving the box is enough to format it.
    preencher(j->rec.txtvalor, QString::fromUtf8(GetParam().digitado));
    EXPECT_EQ(j->rec.txtvalor->text(), QString::fromUtf8(GetParam().mostrado));
}

// Nothing typed, or a separator alone, gives zero; a missing integer part gets its 0 and missing
// decimals are filled in. Text already formatted comes out unchanged, so passing through the box
// twice does no harm. "abc" is kept as typed, which lets VERIFICAR refuse it later, while ".abc"
// turns into zero. The minus sign survives formatting.
INSTANTIATE_TEST_SUITE_P(Projecoes, CaixaDaMeta,
    ::testing::Values(CasoMeta { "", "0,00" }, CasoMeta { "12,5", "12,50" }, CasoMeta { "1500", "1.500,00" },
        CasoMeta { "1.000,00", "1.000,00" }, CasoMeta { ".", "0,00" }, CasoMeta { ",", "0,00" },
        CasoMeta { ",5", "0,50" }, CasoMeta { "abc", "abc" }, CasoMeta { ".abc", "0,00" },
        CasoMeta { "-25", "-25,00" }));

TEST_F(Projecoes, AMetaDoLancadorViraZeroAoPassarPelaCaixa)
{
    frmprojecao *j = abrir("mnumetadesp");
    // Entering the box is already enough to turn the opening "00,00" into "0,00"; leaving it
    // afterwards changes nothing more.
    j->desp.txtvalor->setFocus();
    EXPECT_EQ(j->desp.txtvalor->text(), QStringLiteral("0,00"));
    tab(j->desp.txtvalor);
    EXPECT_EQ(j->desp.txtvalor->text(), QStringLiteral("0,00"));
}

// Payables of several months: concluded in any letter case, pending, another status, an amount
// the file cannot read, and a due date written the old way.
void gravarLancamentos()
{
    // March 2024 (31 days): 150,00 + 250,00 concluded.
    Dados().pagar().data("2024/03/01").vencimento("2024/04/10").estatus("Concluído").valor("150,00").gravar();
    // Registered on the last day of March, as the entry above is on the first, so both ends of the
    // month must be included for the sum to reach 400,00. Both fall due in April, which takes them
    // out of March when the due date is used.
    Dados().pagar().data("2024/03/31").vencimento("2024/04/10").estatus("concluído").valor("250,00").gravar();
    // Large enough to be noticed: if pending entries counted, March would pass a goal of 1.000,00
    // instead of falling short.
    Dados().pagar().data("2024/03/15").vencimento("2024/03/20").estatus("Pendente").valor("5.000,00").gravar();
    // Both dates of this entry lie in March, so only its status keeps it out, whichever date is
    // used.
    Dados().pagar().data("2024/03/16").vencimento("2024/03/20").estatus("Cancelado").valor("70,00").gravar();
    // Concluded and registered in March, so it gets past the month and status conditions; its
    // amount must then add nothing and raise no message.
    Dados().pagar().data("2024/03/17").estatus("Concluído").valor(QVariant(QStringLiteral("abc"))).gravar();
    // The counterpart of the first two: registered in April but due in March. Its status is in
    // capitals, accented letter included, so ignoring case must work for "Í" too.
    Dados().pagar().data("2024/04/01").vencimento("2024/03/05").estatus("CONCLUÍDO").valor("999,00").gravar();
    // February 2024 (29 days) and 2023 (28 days).
    Dados().pagar().data("2024/02/29").estatus("Concluído").valor("290,00").gravar();
    // The same month name as the entry above in another year. If the year were ignored, the two
    // would add up to 1.540,00.
    Dados().pagar().data("2023/02/10").estatus("Concluído").valor("1.250,00").gravar();
    // April 2025 (30 days): exactly the goal.
    Dados().pagar().data("2025/04/30").estatus("Concluído").valor("600,00").gravar();
    // With the entry above it makes 600,00 + 400,00 = 1.000,00, again on the last and first days
    // of the month.
    Dados().pagar().data("2025/04/01").estatus("Concluído").valor("400,00").gravar();
    // December 2026 and January 2026: the month the window opens on, and the first of the list.
    Dados().pagar().data("2026/12/01").estatus("Concluído").valor("31,00").gravar();
    // 777,00 gives away a window that reads the first item of the month list instead of the month
    // it shows.
    Dados().pagar().data("2026/01/10").estatus("Concluído").valor("777,00").gravar();
}

TEST_F(Projecoes, OMesDeMarcoContraUmaMeta)
{
    gravarLancamentos();
    frmprojecao *j = abrir("mnumetadesp");
    // The goal is spread over the 31 days of March: 1000 / 31 = 32,258, shown as 32,26. The
    // concluded 150,00 + 250,00 = 400,00 give 400 / 31 = 12,90 a day, and 1.000,00 - 400,00 leaves
    // 600,00 missing.
    verificar(j->desp, QStringLiteral("Março"), QStringLiteral("2024"), QStringLiteral("1000"));
    // Pending, other statuses and the unreadable amount add nothing; "concluído" counts.
    EXPECT_EQ(j->desp.txtresultado->toPlainText(),
        QStringLiteral("\nValor da projeção: 1.000,00\nMeta diária: 32,26\nValor Efetivado: 400,00\n"
                       "Média diária efetivada: 12,90\nEstatus: Faltam 600,00 para atingir sua meta!\n\n"
                       "Informações Adicionais \nData escolhida: Mês de Março de 2024\nDias no mês: 31 dias \n"
                       "* Está projeção é baseada apenas em despesas concluídas."));
    // txto holds the same projection with HTML tags. It goes into the HTML file as it stands, so
    // its leading line break and its tags are part of that file's layout.
    EXPECT_EQ(j->desp.txto,
        QStringLiteral("\r\n<b>Valor da projeção:</b> 1.000,00<br><b>Meta diária:</b> 32,26<br>"
                       "<b>Valor Efetivado:</b> 400,00<br><b>Média diária efetivada:</b> 12,90<br>"
                       "<b>Estatus:</b> Faltam 600,00 para atingir sua meta!<br><br><b>Informações Adicionais</b> "
                       "<br><b>Data escolhida:</b> Mês de Março de 2024<br><b>Dias no mês:</b> 31 dias <br><br>"
                       "<b>* Está projeção é baseada apenas em despesas concluídas.</b>"));
    EXPECT_TRUE(respondedor.caixas.empty());

    // By due date March holds the entry registered in April, due on 05/03; the others fall due
    // in April.
    clicar(j->optvenc);
    // Month, year and goal stay as they were; only the date used changes between the two
    // projections.
    clicar(j->desp.cmdverificar);
    // Only the "CONCLUÍDO" entry is left. The pending and cancelled ones are also due in March but
    // are still dropped by their status, and 1.000,00 - 999,00 leaves 1,00.
    EXPECT_TRUE(j->desp.txtresultado->toPlainText().contains(QStringLiteral("\nValor Efetivado: 999,00\n")));
    EXPECT_TRUE(j->desp.txtresultado->toPlainText().contains(
        QStringLiteral("\nEstatus: Faltam 1,00 para atingir sua meta!\n")));
}

// The first three fields are what the user enters, the others the figures expected back as
// displayed. mes and ano are used twice: to pick from the lists and to check the "Data escolhida"
// line.
struct CasoMes
{
    const char *mes, *ano, *meta;
    const char *metaDiaria, *total, *media, *estatus, *dias;
};

class MesContraMeta : public Projecoes, public ::testing::WithParamInterface<CasoMes>
{
};

TEST_P(MesContraMeta, Figuras)
{
    gravarLancamentos();
    const CasoMes &c = GetParam();
    frmprojecao *j = abrir("mnumetadesp");
    verificar(j->desp, QString::fromUtf8(c.mes), QString::fromUtf8(c.ano), QString::fromUtf8(c.meta));
    const QStringList l = j->desp.txtresultado->toPlainText().split(u'\n');
    // The text starts with a line break, so l[0] is empty, l[1] repeats the goal and the figures
    // start at l[2]. l[6] is the blank line before the additional information and l[10] the
    // closing note. The count is asserted because the indexes below rely on it.
    ASSERT_EQ(l.size(), 11) << j->desp.txtresultado->toPlainText().toStdString();
    EXPECT_EQ(l[2], QStringLiteral("Meta diária: ") + QString::fromUtf8(c.metaDiaria));
    EXPECT_EQ(l[3], QStringLiteral("Valor Efetivado: ") + QString::fromUtf8(c.total));
    EXPECT_EQ(l[4], QStringLiteral("Média diária efetivada: ") + QString::fromUtf8(c.media));
    EXPECT_EQ(l[5], QStringLiteral("Estatus: ") + QString::fromUtf8(c.estatus));
    EXPECT_EQ(l[8],
        QStringLiteral("Data escolhida: Mês de ") + QString::fromUtf8(c.mes) + QStringLiteral(" de ")
            + QString::fromUtf8(c.ano));
    EXPECT_EQ(l[9], QStringLiteral("Dias no mês: ") + QString::fromUtf8(c.dias) + QStringLiteral(" dias "));
}

// The days come from the calendar: 1000 / 29 = 34,48 in the leap year 2024 and 1000 / 28 = 35,71
// in 2023. The totals lead to the three wordings: 290,00 falls short by 710,00, 1.250,00 leaves
// 250,00 over, and 1.000,00 meets the goal exactly. A goal of zero with nothing concluded is also
// an exact match, not a surplus of 0,00.
INSTANTIATE_TEST_SUITE_P(Projecoes, MesContraMeta,
    ::testing::Values(CasoMes { "Fevereiro", "2024", "1.000,00", "34,48", "290,00", "10,00",
                          "Faltam 710,00 para atingir sua meta!", "29" },
        CasoMes { "Fevereiro", "2023", "1.000,00", "35,71", "1.250,00", "44,64",
            "A meta foi atingida com sobra de 250,00", "28" },
        CasoMes { "Abril", "2025", "1.000,00", "33,33", "1.000,00", "33,33", "A meta foi atingida!", "30" },
        // A month without concluded entries.
        CasoMes {
            "julho", "2025", "1.000,00", "32,26", "0,00", "0,00", "Faltam 1.000,00 para atingir sua meta!", "31" },
        CasoMes { "julho", "2025", "0", "0,00", "0,00", "0,00", "A meta foi atingida!", "31" }));

TEST_F(Projecoes, SemEscolhaLeOMesQueAJanelaMostra)
{
    gravarLancamentos();
    frmprojecao *j = abrir("mnumetadesp");
    // Nothing is picked or typed first, so the goal is still the opening zero. The whole 31,00 is
    // therefore surplus, and 31,00 / 31 days gives the average of 1,00.
    clicar(j->desp.cmdverificar);
    // December 2026, as shown, never January.
    const QString r = j->desp.txtresultado->toPlainText();
    EXPECT_TRUE(r.contains(QStringLiteral("\nValor Efetivado: 31,00\n"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("\nMédia diária efetivada: 1,00\n")));
    EXPECT_TRUE(r.contains(QStringLiteral("\nData escolhida: Mês de Dezembro de 2026\n")));
    EXPECT_TRUE(r.contains(QStringLiteral("\nEstatus: A meta foi atingida com sobra de 31,00\n")));
}

TEST_F(Projecoes, AsReceitasLeemATabelaDelas)
{
    // The payables are recorded as well, so a receivables panel reading the wrong table would show
    // 999,00 by due date or 400,00 by entry date.
    gravarLancamentos();
    Dados().receber().data("2024/03/02").vencimento("2024/03/15").estatus("Concluído").valor("80,00").gravar();
    // Settled the old way: the due date written "dd/mm/yyyy" counts in no month.
    Dados().receber().data("2024/03/03").vencimento("20/03/2024").estatus("Concluído").valor("20,00").gravar();
    frmprojecao *j = abrir("mnumetalucros");
    clicar(j->optvenc);
    verificar(j->rec, QStringLiteral("Março"), QStringLiteral("2024"), QStringLiteral("100"));
    const QString r = j->rec.txtresultado->toPlainText();
    EXPECT_TRUE(r.contains(QStringLiteral("\nValor Efetivado: 80,00\n"))) << r.toStdString();
    EXPECT_TRUE(r.endsWith(QStringLiteral("\n* Está projeção é baseada apenas em receitas concluídas.")));
    // By entry date both receivables belong to March, 80,00 + 20,00 = 100,00: the old spelling
    // affects only the due date, not the entry itself.
    clicar(j->optdata);
    clicar(j->rec.cmdverificar);
    EXPECT_TRUE(j->rec.txtresultado->toPlainText().contains(QStringLiteral("\nValor Efetivado: 100,00\n")));
}

TEST_F(Projecoes, MetaQueNaoEhNumeroNaoCalculaNada)
{
    gravarLancamentos();
    frmprojecao *j = abrir("mnumetadesp");
    // A good projection comes first, so that there are figures for the refusal to clear.
    verificar(j->desp, QStringLiteral("Março"), QStringLiteral("2024"), QStringLiteral("1000"));
    ASSERT_FALSE(j->desp.txtresultado->toPlainText().isEmpty());
    preencher(j->desp.txtvalor, QStringLiteral("abc"));
    clicar(j->desp.cmdverificar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("O valor da projeção digitado não é um número!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    // No figure of the last projection stays beside the refused goal.
    EXPECT_TRUE(j->desp.txtresultado->toPlainText().isEmpty());
    // The tagged text has to be cleared along with the visible one, or a file saved after the
    // refusal would still carry the old projection.
    EXPECT_TRUE(j->desp.txto.isEmpty());
    // The refusal puts the user back in the goal box, ready to correct it.
    EXPECT_EQ(QApplication::focusWidget(), j->desp.txtvalor);

    // An emptied goal, the button pressed from the keyboard without leaving the box.
    digitar(j->desp.txtvalor, QString());
    // The key is sent straight to the button and the focus does not move. Leaving the box would
    // turn the empty text into "0,00", a valid goal, and this message would not be reached.
    QTest::keyClick(j->desp.cmdverificar, Qt::Key_Space);
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    EXPECT_EQ(respondedor.caixas[1].texto, QStringLiteral("Digite o valor da projeção!"));
    EXPECT_TRUE(j->desp.txtresultado->toPlainText().isEmpty());

    preencher(j->desp.txtvalor, QStringLiteral("1000000000000000"));
    clicar(j->desp.cmdverificar);
    ASSERT_EQ(respondedor.caixas.size(), 3u);
    EXPECT_EQ(respondedor.caixas[2].texto, QStringLiteral("O valor máximo permitido é 999.999.999.999,99."));
    EXPECT_TRUE(j->desp.txtresultado->toPlainText().isEmpty());
}

// nome becomes the suffix of the test's name, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
struct CasoEscolha
{
    const char *nome;
    const char *mes, *ano;
};

class EscolhaEstranha : public Projecoes, public ::testing::WithParamInterface<CasoEscolha>
{
};

// A text the lists do not hold (set by code: the boxes take no typing) names no month: refused,
// never read as every month.
TEST_P(EscolhaEstranha, Recusada)
{
    gravarLancamentos();
    frmprojecao *j = abrir("mnumetadesp");
    j->desp.cbomes->definirTexto(QString::fromUtf8(GetParam().mes));
    j->desp.cboano->definirTexto(QString::fromUtf8(GetParam().ano));
    // The goal is valid, so the refusal can only come from the month or the year.
    preencher(j->desp.txtvalor, QStringLiteral("1000"));
    clicar(j->desp.cmdverificar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Escolha o ano e o mês da lista!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(j->desp.txtresultado->toPlainText().isEmpty());
    EXPECT_TRUE(j->desp.txto.isEmpty());
}

// 1999 and 2151 lie just outside the ends of the year list, and 13 just past the last month. "%"
// and "20%" are wildcards in an SQL LIKE: used as a pattern, "20%" would take in the years 2000 to
// 2099 together.
INSTANTIATE_TEST_SUITE_P(Projecoes, EscolhaEstranha,
    ::testing::Values(CasoEscolha { "MesVazio", "", "2024" }, CasoEscolha { "Mes13", "13", "2024" },
        CasoEscolha { "MesPadrao", "%", "2024" }, CasoEscolha { "AnoVazio", "Março", "" },
        CasoEscolha { "Ano1999", "Março", "1999" }, CasoEscolha { "Ano2151", "Março", "2151" },
        CasoEscolha { "AnoPadrao", "Março", "20%" }),
    [](const ::testing::TestParamInfo<CasoEscolha> &i) { return std::string(i.param.nome); });

// The line of dashes printed above and below the projection in the text file.
const QString Regra(128, u'-');

TEST_F(Projecoes, ArquivosDaProjecao)
{
    gravarLancamentos();
    frmprojecao *j = abrir("mnumetadesp");
    verificar(j->desp, QStringLiteral("Março"), QStringLiteral("2024"), QStringLiteral("1000"));

    const QString txt = exportar(j->desp.cmdtxt, QStringLiteral("projecao.txt"));
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    // The dialog's title names the panel, so the receivables panel has its own wording.
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar projeções e metas de despesas em txt"));
    EXPECT_EQ(respondedor.pedidos[0].filtro, QStringLiteral("Arquivos de Texto(*.txt)|*.txt"));
    // The file carries the plain text of the result box with its line breaks turned into CRLF. The
    // "Gerado" line can be compared exactly because the tests run on a fixed clock.
    EXPECT_EQ(txt,
        QStringLiteral("Projeções e Metas de despesas\r\n\r\nQuillon o seu gerenciador financeiro!\r\n") + Regra
            + QStringLiteral("\r\n\r\nProjeção e Meta\r\n\r\n"
                             "Valor da projeção: 1.000,00\r\nMeta diária: 32,26\r\nValor Efetivado: 400,00\r\n"
                             "Média diária efetivada: 12,90\r\nEstatus: Faltam 600,00 para atingir sua meta!\r\n\r\n"
                             "Informações Adicionais \r\nData escolhida: Mês de Março de 2024\r\n"
                             "Dias no mês: 31 dias \r\n* Está projeção é baseada apenas em despesas concluídas.\r\n"
                             "\r\n")
            + Regra
            + QStringLiteral("\r\n\r\nGerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n\r\nQuillon\r\n\r\n"
                             "Quillon o seu gerenciador financeiro!\r\n\r\n"));
    // Saving raises a single box, the question whether to open the new file.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, saida::PerguntaAbrir);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Visualizar"));

    // The identity is escaped in the HTML file, which declares its encoding.
    cfg::gravar(saida::SecaoRelatorio, QStringLiteral("nome"), QStringLiteral("Pão & <Cia>"));
    const QString html = exportar(j->desp.cmdhtml, QStringLiteral("projecao.html"));
    EXPECT_EQ(respondedor.pedidos.back().titulo, QStringLiteral("Salvar projeções e metas de despesas em html"));
    EXPECT_EQ(respondedor.pedidos.back().filtro, QStringLiteral("Arquivos HTML (*.html)|*.html"));
    // Only the identity is escaped. The projection is inserted with its tags intact, since it is
    // already HTML.
    EXPECT_EQ(html,
        QStringLiteral(
            "<html>\r\n<head>\r\n<meta charset='utf-8'>\r\n<title>PROJEÇÕES E METAS DE DESPESAS</title>\r\n"
            "<b><p><font face='Arial'><center>PROJEÇÕES E METAS DE DESPESAS</b><hr>\r\n"
            "Quillon o seu gerenciador financeiro!<br>\r\n</center><br>\r\n<hr>\r\n"
            "<b><center>Projeção e Meta</b></center>\r\n<br><br>\r\n\r\n"
            "<b>Valor da projeção:</b> 1.000,00<br><b>Meta diária:</b> 32,26<br><b>Valor Efetivado:</b> 400,00<br>"
            "<b>Média diária efetivada:</b> 12,90<br><b>Estatus:</b> Faltam 600,00 para atingir sua meta!<br><br>"
            "<b>Informações Adicionais</b> <br><b>Data escolhida:</b> Mês de Março de 2024<br>"
            "<b>Dias no mês:</b> 31 dias <br><br><b>* Está projeção é baseada apenas em despesas concluídas.</b>\r\n"
            "<hr>\r\n</font><p><font face='Arial'><center>Gerado segunda-feira, 14 de dezembro de 2026 às "
            "10:30:00<br>\r\n<br>\r\n<b>Pão &amp; &lt;Cia&gt;</b><br>\r\n<br>\r\n"
            "Quillon o seu gerenciador financeiro!<br>\r\n</center></font></p>\r\n"));
}

TEST_F(Projecoes, CadaPainelGuardaOSeuTextoParaOsArquivos)
{
    gravarLancamentos();
    frmprojecao *j = abrir("mnumetadesp");
    verificar(j->desp, QStringLiteral("Março"), QStringLiteral("2024"), QStringLiteral("1000"));
    abrir("mnumetalucros");
    // No receivables projection yet: the receivables files hold an empty projection, never the
    // payables one.
    const QString html = exportar(j->rec.cmdhtml, QStringLiteral("r.html"));
    EXPECT_EQ(respondedor.pedidos.back().titulo, QStringLiteral("Salvar projeções e metas de receitas em html"));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>PROJEÇÕES E METAS DE RECEITAS</title>")));
    // With an empty projection the line break before it and the one after it meet, which leaves
    // exactly one blank line between the heading and the rule.
    EXPECT_TRUE(html.contains(QStringLiteral("<br><br>\r\n\r\n<hr>\r\n"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("Valor da projeção")));
    const QString txt = exportar(j->rec.cmdtxt, QStringLiteral("r.txt"));
    EXPECT_TRUE(txt.startsWith(QStringLiteral("Projeções e Metas de receitas\r\n")));
    EXPECT_TRUE(txt.contains(QStringLiteral("Projeção e Meta\r\n\r\n\r\n") + Regra)) << txt.toStdString();

    // Now both panels hold a projection of their own, with different months and goals.
    verificar(j->rec, QStringLiteral("Abril"), QStringLiteral("2025"), QStringLiteral("10"));
    EXPECT_TRUE(exportar(j->rec.cmdhtml, QStringLiteral("r2.html"))
                    .contains(QStringLiteral("apenas em receitas concluídas.</b>\r\n<hr>")));
    // The payables panel still writes its own.
    abrir("mnumetadesp");
    // Reopening the panel puts its lists back on today and its goal back to "00,00", but the last
    // projection stays: the file still tells of March 2024.
    EXPECT_TRUE(exportar(j->desp.cmdhtml, QStringLiteral("d.html"))
                    .contains(QStringLiteral("Mês de Março de 2024<br><b>Dias no mês:</b> 31 dias <br><br>"
                                             "<b>* Está projeção é baseada apenas em despesas concluídas.</b>")));
}

TEST_F(Projecoes, ArquivoQueNaoSeGravaEhErroSemPergunta)
{
    frmprojecao *j = abrir("mnumetadesp");
    // The folders in this path do not exist, so the file cannot be created. The name is queued
    // first because the save dialog takes its answer from this list.
    respondedor.arquivos.push_back(QDir(pasta()).filePath(QStringLiteral("nao/existe/p.html")));
    clicar(j->desp.cmdhtml);
    // One box only: the error takes the place of the question about opening the file.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    // A cancelled dialog writes nothing and asks nothing.
    respondedor.arquivos.push_back(QString());
    // The empty name queued above stands for a cancelled dialog. The count of boxes stays at the
    // one from the failed save.
    clicar(j->desp.cmdtxt);
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(QDir(pasta()).entryList({ QStringLiteral("*.txt") }, QDir::Files).isEmpty());
}

TEST_F(Projecoes, AProjecaoImpressaSeLeDeVolta)
{
    gravarLancamentos();
    frmprojecao *j = abrir("mnumetalucros");
    // Recorded after the window was opened, so the table has to be read when VERIFICAR is pressed
    // and not when the window loads.
    Dados().receber().data("2024/03/02").estatus("Concluído").valor("1.250,00").gravar();
    verificar(j->rec, QStringLiteral("Março"), QStringLiteral("2024"), QStringLiteral("1.000,00"));
    clicar(j->rec.cmdimprimir);
    // Read back with its layout, the "fi" ligature of the font read as the two letters.
    const QString t = textoPdf(sistema::saidaPdf(), true).replace(QStringLiteral("\uFB01"), QStringLiteral("fi"));
    QStringList linhas;
    // Blank lines and indentation are dropped, so the checks depend on the text and its order and
    // not on the spacing of the page.
    for (const QString &l : t.split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed();
    // Two heading lines, a rule, the section title, nine lines of projection, a second rule and
    // the "Gerado" line make 15; the signature may follow. Asserted because the indexes below go
    // up to 14.
    ASSERT_GE(linhas.size(), 15) << t.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Projeções e Metas de receitas"));
    EXPECT_EQ(linhas[1], QStringLiteral("Quillon o seu gerenciador financeiro!"));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("-----")));
    EXPECT_EQ(linhas[3], QStringLiteral("Projeção e Meta"));
    // Items 4 to 12 are the projection: 1.250,00 / 31 = 40,32 a day, and 1.250,00 - 1.000,00 =
    // 250,00 over the goal.
    EXPECT_EQ(linhas.mid(4, 9),
        (QStringList { "Valor da projeção: 1.000,00", "Meta diária: 32,26", "Valor Efetivado: 1.250,00",
            "Média diária efetivada: 40,32", "Estatus: A meta foi atingida com sobra de 250,00",
            "Informações Adicionais", "Data escolhida: Mês de Março de 2024", "Dias no mês: 31 dias",
            "* Está projeção é baseada apenas em receitas concluídas." }));
    // Only the start of the rule is compared, so its printed length is left open.
    EXPECT_TRUE(linhas[13].startsWith(QStringLiteral("-----")));
    EXPECT_EQ(linhas[14], QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

} // namespace
