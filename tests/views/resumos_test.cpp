// The summary window: the ten largest (ties, the cut at ten), the half-years, the period summaries
// and their dialog; rows and totals of both ledgers, the balance, and a window filled twice.
#include "apoio.h"

#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/listview.h"
#include "views/frmconfgen.h"
#include "views/frmgenrecdesp.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace visoes;
using namespace teste;

namespace {

// The fixture's clock stands on 14/12/2026.
class Resumos : public Visoes
{
protected:
    // Looks the window up anew on each call and gives null while none is loaded, which the refusal
    // tests rely on to prove that no summary opened.
    static frmgenrecdesp *janela() { return forms::carregado<frmgenrecdesp>(); }
    // Also null once the dialog has closed, so comparing it with an earlier pointer shows whether
    // the same dialog is still up.
    static frmconfgen *dialogo() { return forms::carregado<frmconfgen>(); }
    // The dates sit on the edges the queries cut at, and date and due date often fall on different
    // sides of a cut, so a query reading the wrong one lists other rows. p-2025 is dated one day
    // before 2026 but falls due on 05/01/2026: a first half-year chosen by due date would wrongly
    // include it. Changing an amount or a status here means recomputing the totals of every case
    // that lists the row.
    static void dados()
    {
        auto pagar = [] { return Dados().pagar(); };
        auto receber = [] { return Dados().receber(); };
        pagar()
            .documento("p-jan")
            .data("2026/01/01")
            .vencimento("2026/07/10")
            .estatus("Concluído")
            .valor("100,00")
            .gravar();
        pagar()
            .documento("p-jun")
            .data("2026/06/30")
            .vencimento("2026/06/30")
            .estatus("Pendente")
            .valor("50,00")
            .gravar();
        // The small first letter of the status matters: the expected totals count these 25,50 as
        // paid, not as pending. The second half-year therefore shows 25,50 paid and only the 10,00
        // of p-dez pending.
        pagar()
            .documento("p-jul")
            .data("2026/07/01")
            .vencimento("2026/08/01")
            .estatus("pendente")
            .valor("25,50")
            .gravar();
        // Dated after the fixture's current day and due in the next year, yet expected in the
        // second half-year: that summary runs to 31/12, not to today.
        pagar()
            .documento("p-dez")
            .data("2026/12/31")
            .vencimento("2027/01/31")
            .estatus("Pendente")
            .valor("10,00")
            .gravar();
        // Dated on the leap day itself, so a period of that single day must find it. Its due date,
        // 10/03/2024, lies outside that period.
        pagar()
            .documento("p-2024")
            .data("2024/02/29")
            .vencimento("2024/03/10")
            .estatus("Concluído")
            .valor("7,00")
            .gravar();
        pagar()
            .documento("p-2025")
            .data("2025/12/31")
            .vencimento("2026/01/05")
            .estatus("Concluído")
            .valor("3,00")
            .gravar();
        receber()
            .documento("r-mar")
            .data("2026/03/15")
            .vencimento("2026/09/15")
            .estatus("Concluído")
            .valor("300,00")
            .gravar();
        receber()
            .documento("r-set")
            .data("2026/09/01")
            .vencimento("2026/09/30")
            .estatus("Pendente")
            .valor("40,00")
            .gravar();
        // The reverse of p-2024: dated the day before the leap day and due on it. It is missing
        // from the one-day period chosen by date and present in the period chosen by due date.
        receber()
            .documento("r-2024")
            .data("2024/02/28")
            .vencimento("2024/02/29")
            .estatus("Concluído")
            .valor("9,00")
            .gravar();
    }
};

struct CasoResumo
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // ASCII letters, digits or underscores.
    const char *nome;
    // A plain function pointer: the lambdas given here cannot capture anything, so each one
    // carries its menu item and dates as literals.
    void (*abrir)();
    const char *titulo;
    // Document names in the order the rows must appear. The ten largest run from the highest
    // amount down, the due date period from the earliest due date on: 10/03/2024, 05/01/2026,
    // 30/06/2026.
    QStringList despesas;
    QStringList receitas;
    // The whole status text, three lines joined by line feeds. The balance is received minus paid
    // and leaves pending amounts out: for the ten largest, 309,00 - 135,50 = 173,50, not 349,00 -
    // 195,50.
    const char *totais;
};

class ResumoDoPeriodo : public Resumos, public ::testing::WithParamInterface<CasoResumo>
{
};

// The period dialog filled as the user fills it. Rows come in the order the database reads the
// date they are chosen by.
void periodo(const char *item, const char *de, const char *ate, bool vencimento)
{
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // to its own null check of the window, which stops it there.
    ASSERT_TRUE(ExecutarComando(QString::fromLatin1(item)));
    frmconfgen *d = forms::carregado<frmconfgen>();
    ASSERT_NE(d, nullptr);
    // Without this click the dialog stays on its initial choice, which the leap day case shows to
    // be the record's date: r-2024, due on that day, is not listed.
    if (vencimento)
        clicar(d->optvenc);
    digitar(d->cbodata1->editor(), QString::fromLatin1(de));
    digitar(d->cbodata2->editor(), QString::fromLatin1(ate));
    clicar(d->cmdconsultar);
}

TEST_P(ResumoDoPeriodo, ListaAsDuasContasComTotaisESaldo)
{
    const CasoResumo &c = GetParam();
    // The rows must be saved before the summary opens, since the lists are read right after the
    // command with no refresh in between.
    dados();
    c.abrir();
    frmgenrecdesp *j = janela();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(coluna(j->lstpagar, QStringLiteral("Documento")), c.despesas);
    EXPECT_EQ(coluna(j->lstreceber, QStringLiteral("Documento")), c.receitas);
    EXPECT_EQ(j->lblestatus->text(), QString::fromUtf8(c.totais));
    EXPECT_EQ(j->XTab1->currentIndex(), 1); // opens on "RECEITAS"
}

// Both ends of a period count: 29/02/2024 to 29/02/2024 still finds p-2024. The due date case ends
// on 30/06/2026, which keeps p-jun and drops p-jan, due on 10/07/2026; its balance is 9,00 - 10,00
// = -1,00. The titles differ in date form: the plain period writes year first, the ten largest
// keep the dates as typed.
INSTANTIATE_TEST_SUITE_P(Periodos, ResumoDoPeriodo,
    ::testing::Values(
        CasoResumo { "DezMaiores", [] { ExecutarComando(QStringLiteral("mnu10maiscomp")); },
            "10 maiores despesas e receitas - Geral", { "p-jan", "p-jun", "p-jul", "p-dez", "p-2024", "p-2025" },
            { "r-mar", "r-set", "r-2024" },
            "Valor total de despesas: (6) 195,50 - Total pago: (4) 135,50 - Total pendente: (2) 60,00\n"
            "Valor total de receitas: (3) 349,00 - Total recebido: (2) 309,00 - Total pendente: (1) 40,00\n"
            "Saldo: 173,50" },
        CasoResumo { "PrimeiroSemestre", [] { ExecutarComando(QStringLiteral("mnugen1semestre")); },
            "Gerenciamento de despesas e receitas - 1º semestre do ano", { "p-jan", "p-jun" }, { "r-mar" },
            "Valor total de despesas: (2) 150,00 - Total pago: (1) 100,00 - Total pendente: (1) 50,00\n"
            "Valor total de receitas: (1) 300,00 - Total recebido: (1) 300,00 - Total pendente: (0) 0,00\n"
            "Saldo: 200,00" },
        CasoResumo { "SegundoSemestre", [] { ExecutarComando(QStringLiteral("mnugen2semestre")); },
            "Gerenciamento de despesas e receitas - 2º semestre do ano", { "p-jul", "p-dez" }, { "r-set" },
            "Valor total de despesas: (2) 35,50 - Total pago: (1) 25,50 - Total pendente: (1) 10,00\n"
            "Valor total de receitas: (1) 40,00 - Total recebido: (0) 0,00 - Total pendente: (1) 40,00\n"
            "Saldo: -25,50" },
        CasoResumo { "PeriodoDoDiaBissexto", [] { periodo("mnugenperiodo", "29/02/2024", "29/02/2024", false); },
            "Gerenciamento de despesas e receitas - Entre 2024/02/29 e 2024/02/29", { "p-2024" }, {},
            "Valor total de despesas: (1) 7,00 - Total pago: (1) 7,00 - Total pendente: (0) 0,00\n"
            "Valor total de receitas: (0) 0,00 - Total recebido: (0) 0,00 - Total pendente: (0) 0,00\n"
            "Saldo: -7,00" },
        CasoResumo { "PeriodoPorVencimento", [] { periodo("mnugenperiodo", "29/02/2024", "30/06/2026", true); },
            "Gerenciamento de despesas e receitas - Entre 2024/02/29 e 2026/06/30", { "p-2024", "p-2025", "p-jun" },
            { "r-2024" },
            "Valor total de despesas: (3) 60,00 - Total pago: (2) 10,00 - Total pendente: (1) 50,00\n"
            "Valor total de receitas: (1) 9,00 - Total recebido: (1) 9,00 - Total pendente: (0) 0,00\n"
            "Saldo: -1,00" },
        CasoResumo { "DezMaioresDoPeriodo", [] { periodo("mnugenperiodo10", "01/07/2026", "31/12/2026", false); },
            "10 maiores despesas e receitas - Entre 01/07/2026 e 31/12/2026", { "p-jul", "p-dez" }, { "r-set" },
            "Valor total de despesas: (2) 35,50 - Total pago: (1) 25,50 - Total pendente: (1) 10,00\n"
            "Valor total de receitas: (1) 40,00 - Total recebido: (0) 0,00 - Total pendente: (1) 40,00\n"
            "Saldo: -25,50" }),
    [](const ::testing::TestParamInfo<CasoResumo> &i) { return std::string(i.param.nome); });

TEST_F(Resumos, DezMaioresCortaEmDezEDesempataPeloMaisAntigo)
{
    // Fifteen payables: amounts 1 to 12, and three more of 5,00 (a tie at the cut).
    for (int i = 1; i <= 12; ++i)
        Dados().pagar().documento(QStringLiteral("v%1").arg(i)).valor(double(i)).estatus("Concluído").gravar();
    // Saved after v5, which has the same amount, so four rows compete for the last three places.
    for (int i = 1; i <= 3; ++i)
        Dados().pagar().documento(QStringLiteral("empate%1").arg(i)).valor("5,00").estatus("Pendente").gravar();
    ExecutarComando(QStringLiteral("mnu10maiscomp"));
    frmgenrecdesp *j = janela();
    // Amounts 12 down to 6 take seven places. The three left go to the rows of 5,00 in the order
    // they were saved: v5, empate1, empate2. empate3 is cut.
    EXPECT_EQ(coluna(j->lstpagar, QStringLiteral("Documento")),
        (QStringList { "v12", "v11", "v10", "v9", "v8", "v7", "v6", "v5", "empate1", "empate2" }));
    EXPECT_EQ(coluna(j->lstpagar, QStringLiteral("Valor")).value(8), QStringLiteral("5,00"));
    // The totals cover the ten rows shown, not all fifteen: 12 down to 5 add up to 68,00 paid, and
    // the two ties add 10,00 pending, 78,00 in all.
    EXPECT_TRUE(j->lblestatus->text().startsWith(
        QStringLiteral("Valor total de despesas: (10) 78,00 - Total pago: (8) 68,00 - Total pendente: (2) 10,00\n")))
        << j->lblestatus->text().toStdString();
}

TEST_F(Resumos, UmaSegundaVisaoComAJanelaAbertaMostraSoAsSuasLinhas)
{
    dados();
    ExecutarComando(QStringLiteral("mnu10maiscomp"));
    // The earlier view left six payables in the window, and this one has two. Rows that were not
    // cleared would show up as extra documents.
    ExecutarComando(QStringLiteral("mnugen1semestre"));
    // The same view again, which would list p-jan and p-jun twice if filling only appended.
    ExecutarComando(QStringLiteral("mnugen1semestre"));
    frmgenrecdesp *j = janela();
    EXPECT_EQ(coluna(j->lstpagar, QStringLiteral("Documento")), (QStringList { "p-jan", "p-jun" }));
    EXPECT_EQ(coluna(j->lstreceber, QStringLiteral("Documento")), QStringList { "r-mar" });
    // The count and sum must restart too: totals carried over from the previous run would read (4)
    // 300,00.
    EXPECT_TRUE(j->lblestatus->text().startsWith(QStringLiteral("Valor total de despesas: (2) 150,00")));
}

TEST_F(Resumos, DatasVaziasSaoRecusadasEODialogoFica)
{
    dados();
    ExecutarComando(QStringLiteral("mnugenperiodo"));
    frmconfgen *d = dialogo();
    // Only the start date is typed. One missing date is enough for the refusal.
    digitar(d->cbodata1->editor(), QStringLiteral("01/01/2026"));
    clicar(d->cmdconsultar);
    // ASSERT rather than EXPECT, because the next lines index the first box and would read past
    // the end of an empty list.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("As datas inicial e final devem ser informadas!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(dialogo(), d);
    EXPECT_EQ(janela(), nullptr);
}

// Dates the dialog cannot run: a day the calendar lacks, a start after the end. Each panel says
// why and stays open; no summary shows.
struct CasoDatasRecusadas
{
    const char *nome;
    const char *item;
    const char *de;
    const char *ate;
    // Compared in full. For a day that does not exist, the message repeats the date exactly as it
    // was typed.
    const char *mensagem;
};

class DatasRecusadas : public Resumos, public ::testing::WithParamInterface<CasoDatasRecusadas>
{
};

TEST_P(DatasRecusadas, DizPorqueEODialogoFica)
{
    const CasoDatasRecusadas &c = GetParam();
    dados();
    // Gives the payment panel a form of payment to offer, so the dates are the only thing wrong in
    // those cases.
    Dados().formaPagamento("Pix");
    ASSERT_TRUE(ExecutarComando(QString::fromLatin1(c.item)));
    frmconfgen *d = dialogo();
    ASSERT_NE(d, nullptr);
    // The menu item decides which panel shows, and each panel has its own date boxes and button.
    // Asking the dialog lets one test body serve both.
    const bool porPagamento = d->picpg->isVisible();
    digitar((porPagamento ? d->cbodatapg1 : d->cbodata1)->editor(), QString::fromLatin1(c.de));
    digitar((porPagamento ? d->cbodatapg2 : d->cbodata2)->editor(), QString::fromLatin1(c.ate));
    clicar(porPagamento ? d->cmdconsultarpg : d->cmdconsultar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(dialogo(), d);
    EXPECT_EQ(janela(), nullptr);
}

// 29/02/2026 is refused because 2026 is not a leap year, and 01/13/2026 must not be turned round
// into 13 January. 02/01/2026 to 01/01/2026 is the narrowest reversed period, one day apart.
INSTANTIATE_TEST_SUITE_P(Resumos, DatasRecusadas,
    ::testing::Values(CasoDatasRecusadas { "InicioQueNaoExiste", "mnugenperiodo", "31/02/2026", "31/03/2026",
                          "Data inválida: 31/02/2026! Informe uma data que exista, como dd/mm/aaaa." },
        CasoDatasRecusadas { "FimQueNaoExiste", "mnugenperiodo10", "01/02/2026", "29/02/2026",
            "Data inválida: 29/02/2026! Informe uma data que exista, como dd/mm/aaaa." },
        CasoDatasRecusadas { "PagamentoComDiaQueNaoExiste", "mnugenform10mas", "31/02/2026", "31/03/2026",
            "Data inválida: 31/02/2026! Informe uma data que exista, como dd/mm/aaaa." },
        CasoDatasRecusadas { "MesQueNaoExiste", "mnugenperiodo", "01/13/2026", "31/12/2026",
            "Data inválida: 01/13/2026! Informe uma data que exista, como dd/mm/aaaa." },
        CasoDatasRecusadas { "InicioDepoisDoFim", "mnugenperiodo", "31/12/2026", "01/01/2026",
            "A data inicial não pode ser posterior à data final!" },
        CasoDatasRecusadas { "DezMaioresInicioDepoisDoFim", "mnugenperiodo10", "02/01/2026", "01/01/2026",
            "A data inicial não pode ser posterior à data final!" },
        CasoDatasRecusadas { "PagamentoInicioDepoisDoFim", "mnugenform10mas", "31/05/2026", "01/05/2026",
            "A data inicial não pode ser posterior à data final!" }),
    [](const ::testing::TestParamInfo<CasoDatasRecusadas> &i) { return std::string(i.param.nome); });

TEST_F(Resumos, DezMaioresDeUmaFormaDePagamento)
{
    Dados().formaPagamento("Pix").formaPagamento("Boleto");
    // Written in capitals while the registered form is "Pix": the filter must find the row all the
    // same.
    Dados().pagar().documento("pix").pagamento("PIX").data("2026/05/01").valor("80,00").gravar();
    // The larger amount and inside the period, so it would head the list if the form of payment
    // were ignored.
    Dados().pagar().documento("boleto").pagamento("Boleto").data("2026/05/01").valor("90,00").gravar();
    Dados().receber().documento("rpix").pagamento("Pix").data("2026/05/02").valor("70,00").gravar();
    ExecutarComando(QStringLiteral("mnugenform10mas"));
    frmconfgen *d = dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->picpg->isVisible());
    EXPECT_FALSE(d->picperiodo->isVisible());
    // Selected without the test touching the box. Boleto comes first by alphabet, so the initial
    // choice is not the alphabetical one.
    EXPECT_EQ(d->cbopagamento->currentText(), QStringLiteral("Pix"));
    digitar(d->cbodatapg1->editor(), QStringLiteral("01/05/2026"));
    digitar(d->cbodatapg2->editor(), QStringLiteral("31/05/2026"));
    clicar(d->cmdconsultarpg);
    frmgenrecdesp *j = janela();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(),
        QStringLiteral("10 maiores despesas e receitas - Entre 01/05/2026 e 31/05/2026 da forma de pagamento: Pix"));
    EXPECT_EQ(coluna(j->lstpagar, QStringLiteral("Documento")), QStringList { "pix" });
    EXPECT_EQ(coluna(j->lstreceber, QStringLiteral("Documento")), QStringList { "rpix" });
    // A query that runs closes the dialog, unlike the refused ones, which leave it open.
    EXPECT_EQ(dialogo(), nullptr);
}

} // namespace
