// The management consult and the relation by payment method: lists and totals of each filter
// against a small fixture, names matched exactly ("%" and apostrophes as plain letters), the
// order and the date basis, the messages of empty results and missing dates.
#include "apoio.h"
#include "support/acessivel.h"

#include "comparisons/frmgerenciamento.h"
#include "comparisons/frmrelacaodesluc.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/listview.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace plataforma;
using namespace nucleo;
using namespace comparacoes;
using namespace teste;

namespace {

// Drives two windows through their menus and buttons and reads back the lists, totals and message
// boxes. The first fixture writes four payables and opens the management window, whose expense and
// receivable panels sit in one form; the second opens the relation by payment method, and there
// each test writes its own rows. In both, rows go in before the window opens, a button runs the
// query, and LeitorLista returns the text shown. Messages gather in respondedor.caixas over a
// whole test, so the counts checked there are running totals.
class Gerencia : public Comparacoes
{
protected:
    // The order of the names counts: "%" and "100% Limpeza" are the last supplier and the last
    // cost centre written, and FiltrosPorNomeEstatusECentro expects those two to be showing when
    // the window opens.
    static void gravar()
    {
        Dados()
            .fornecedor(QStringLiteral("Papelaria Central"))
            .fornecedor(QStringLiteral("D'Ávila"))
            .fornecedor(QStringLiteral("%"))
            .centro(TipoConta::Pagar, QStringLiteral("Escritório"))
            .centro(TipoConta::Pagar, QStringLiteral("100% Limpeza"));
        struct Fato
        {
            const char *contraparte, *centro, *estatus, *data, *vencimento, *moeda;
            double valor;
        };
        // Written from the latest date to the earliest, so an ascending list cannot come right by
        // insertion order alone. "D'ÁVILA" in capitals must be found under "D'Ávila", accent
        // included, and 1234.505 carries half a cent that has to show as 1.234,51.
        const Fato fatos[] = {
            { "Papelaria Central", "Escritório", "Pendente", "2026/12/01", "2026/12/20", "R$", 100.0 },
            { "D'Ávila", "100% Limpeza", "Concluído", "2026/11/05", "2026/12/01", "USD", 1234.505 },
            { "D'ÁVILA", "Escritório", "Concluído", "2026/10/10", "2026/10/15", "R$", 5.0 },
            { "%", "Escritório", "Pendente", "2026/09/01", "2026/09/02", "R$", 7.0 },
        };
        for (const Fato &f : fatos)
            Dados()
                .pagar()
                .contraparte(f.contraparte)
                .descricao(f.centro)
                .estatus(f.estatus)
                .data(f.data)
                .vencimento(f.vencimento)
                .moeda(f.moeda)
                .valor(f.valor)
                .gravar();
    }

    // Writes the rows before the menu opens the window, so that its lists have names to load. The
    // check is an EXPECT because an ASSERT can only be used in a function returning void; a window
    // that did not load is reported here and still returned as null.
    frmgerenciamento *abrir()
    {
        gravar();
        item("mnugerendesp");
        auto *j = forms::carregado<frmgerenciamento>();
        EXPECT_NE(j, nullptr);
        return j;
    }

    static QList<QStringList> linhas(const PainelGerencia &p) { return LeitorLista(p.lista).todas(); }
};

TEST_F(Gerencia, TodasNaOrdemEscolhida)
{
    frmgerenciamento *j = abrir();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gerenciamento de despesas"));
    EXPECT_TRUE(j->despesas.painel->isVisible());
    EXPECT_FALSE(j->lucros.painel->isVisible());
    EXPECT_EQ(LeitorLista(j->despesas.lista).titulos(), (QStringList { "Data", "Centro de custo", "Valor" }));
    // No filter has been touched yet, so this click also shows what the panel opens with: every
    // entry, ascending, by registration date.
    clicar(j->despesas.cmdconsultar);
    EXPECT_EQ(linhas(j->despesas),
        (QList<QStringList> { { "01/09/2026", "Escritório", "R$ 7,00" }, { "10/10/2026", "Escritório", "R$ 5,00" },
            { "05/11/2026", "100% Limpeza", "USD 1.234,51" }, { "01/12/2026", "Escritório", "R$ 100,00" } }));
    // Each amount to the cent, every currency in one total without a symbol.
    EXPECT_EQ(j->despesas.lbltotal->text(), QStringLiteral("Valor total 1.346,51"));
    // The order clicked on the receivables panel governs this one too; by due date.
    item("mnugerenlucros");
    clicar(j->lucros.optdesc);
    item("mnugerendesp");
    clicar(j->despesas.optvenc);
    clicar(j->despesas.cmdconsultar);
    // By due date the order is 20/12, 01/12, 15/10, 02/09, but the column goes on showing the
    // registration dates of those same rows.
    EXPECT_EQ(LeitorLista(j->despesas.lista).coluna(QStringLiteral("Data")),
        (QStringList { "01/12/2026", "05/11/2026", "10/10/2026", "01/09/2026" }));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A long ledger (34,000 other entries around the four) is read in slices at once: the same order,
// names and totals, each row once.
TEST_F(Gerencia, TabelaLongaNaOrdemEComOsTotais)
{
    // Adds 17,000 identical payables in one statement: the recursive query counts from 1 and stops
    // once i reaches 17000. Their date, 1 October, falls between the first and second of the four
    // fixture entries.
    const auto encher = [] {
        ConexaoBanco->executar(
            QStringLiteral("INSERT INTO pagar (fornecedor, descricao, estatus, data, vencimento, moeda, valor) WITH "
                           "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 17000) SELECT 'Outro', "
                           "'Outros', 'Pendente', '2026/10/01', '2026/10/01', 'R$', 1.5 FROM n"));
    };
    // Called once before abrir writes its four entries and once after, which leaves those four in
    // the middle of the table with 17,000 rows on either side.
    encher();
    frmgerenciamento *j = abrir();
    encher();
    PainelGerencia &p = j->despesas;
    clicar(p.cmdconsultar);
    const QList<QStringList> todas = linhas(p);
    // Two fillings of 17,000 plus the four. The size must hold before the fixed positions are
    // read: index 0 is the September entry, 1 to 34,000 are the filling, and the last three follow
    // from 34,001.
    ASSERT_EQ(todas.size(), 34'004);
    EXPECT_EQ(todas.first(), (QStringList { "01/09/2026", "Escritório", "R$ 7,00" }));
    EXPECT_EQ(todas.at(1), (QStringList { "01/10/2026", "Outros", "R$ 1,50" }));
    EXPECT_EQ(todas.at(34'000), (QStringList { "01/10/2026", "Outros", "R$ 1,50" }));
    EXPECT_EQ(todas.mid(34'001),
        (QList<QStringList> { { "10/10/2026", "Escritório", "R$ 5,00" },
            { "05/11/2026", "100% Limpeza", "USD 1.234,51" }, { "01/12/2026", "Escritório", "R$ 100,00" } }));
    // 34,000 times 1,50 is 51.000,00, and the four entries add 1.346,51.
    EXPECT_EQ(p.lbltotal->text(), QStringLiteral("Valor total 52.346,51"));
    clicar(p.optcontraparte);
    escolher(p.cbocontraparte, QStringLiteral("D'Ávila"));
    clicar(p.cmdconsultar);
    EXPECT_EQ(LeitorLista(p.lista).coluna(QStringLiteral("Valor")), (QStringList { "R$ 5,00", "USD 1.234,51" }));
    EXPECT_EQ(p.lbltotal->text(), QStringLiteral("Valor total 1.239,51"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A consult whose read fails is told, and its list stays empty beside a zero total.
TEST_F(Gerencia, LeituraQueFalhaEAvisada)
{
    frmgerenciamento *j = abrir();
    // With the table renamed, the query of the next click has nothing to read and fails in the
    // database. The name is put back at the end of the test.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE pagar RENAME TO pagar_fora"));
    clicar(j->despesas.cmdconsultar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // Only the opening words are fixed, since what follows them is the text of the error itself.
    // The full message is printed if the check fails.
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(j->despesas.lista->numeroLinhas(), 0);
    EXPECT_EQ(j->despesas.lbltotal->text(), QStringLiteral("Valor total 0,00"));
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE pagar_fora RENAME TO pagar"));
}

TEST_F(Gerencia, FiltrosPorNomeEstatusECentro)
{
    frmgerenciamento *j = abrir();
    PainelGerencia &p = j->despesas;
    // The lists show the last name loaded.
    EXPECT_EQ(p.cbocontraparte->texto(), QStringLiteral("%"));
    EXPECT_EQ(p.cbocentro->texto(), QStringLiteral("100% Limpeza"));
    struct Caso
    {
        const char *nome;
        QRadioButton *opcao;
        ComboEscolha *lista;
        const char *escolha;
        QStringList valores;
        const char *total;
    };
    // The cases run one after another in the same window, so each must replace the list and total
    // left by the one before. Taken as a pattern, "%" would match all four entries; as a name it
    // finds the single one of 7,00. The "D'Ávila" case adds 5,00 and 1.234,51 from two spellings
    // of the name.
    const Caso casos[] = {
        { "\"%\" é só um nome", p.optcontraparte, p.cbocontraparte, "%", { "R$ 7,00" }, "Valor total 7,00" },
        { "apóstrofo e caixa", p.optcontraparte, p.cbocontraparte, "D'Ávila", { "R$ 5,00", "USD 1.234,51" },
            "Valor total 1.239,51" },
        { "centro com \"%\"", p.optorigem, p.cbocentro, "100% Limpeza", { "USD 1.234,51" }, "Valor total 1.234,51" },
        { "estatus pendente", p.optestatus, nullptr, nullptr, { "R$ 7,00", "R$ 100,00" }, "Valor total 107,00" },
    };
    // Chosen once, ahead of the loop, for the sake of the last case. The three cases before it
    // filter by name and still list concluded entries, so this choice counts only while optestatus
    // is the filter.
    clicar(p.optpendente);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        clicar(c.opcao);
        // The status case has no list to choose from, so its pointer is null.
        if (c.lista)
            escolher(c.lista, QString::fromUtf8(c.escolha));
        clicar(p.cmdconsultar);
        EXPECT_EQ(LeitorLista(p.lista).coluna(QStringLiteral("Valor")), c.valores);
        EXPECT_EQ(p.lbltotal->text(), QString::fromUtf8(c.total));
    }
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Gerencia, PeriodoPeloVencimentoEDatasVazias)
{
    frmgerenciamento *j = abrir();
    PainelGerencia &p = j->despesas;
    clicar(p.optperiodo);
    clicar(p.optvenc);
    // The first day belongs to the period: the entry of 1.234,51 is due exactly on 01/12/2026.
    // With the one due on the 20th that makes 1.334,51, whereas by registration date only the
    // entry of 100,00 would fall in December.
    p.cbodata1->definirTexto(QStringLiteral("01/12/2026"));
    p.cbodata2->definirTexto(QStringLiteral("31/12/2026"));
    clicar(p.cmdconsultar);
    // Due in December; the list shows the registration dates, in the order the file gives them.
    QStringList datas = LeitorLista(p.lista).coluna(QStringLiteral("Data"));
    // Sorted as text, day first, which is not the order of time: "01/12/2026" comes before
    // "05/11/2026". It only makes the comparison independent of the order of the rows.
    datas.sort();
    EXPECT_EQ(datas, (QStringList { "01/12/2026", "05/11/2026" }));
    EXPECT_EQ(p.lbltotal->text(), QStringLiteral("Valor total 1.334,51"));

    p.cbodata2->limpar();
    clicar(p.cmdconsultar);
    // One empty date is enough for the message. The consult before left two rows and a total, so
    // the checks below show that both are cleared and not merely never filled.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("As datas devem ser preenchidas!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("info"));
    EXPECT_EQ(LeitorLista(p.lista).linhas(), 0);
    // No stale figure beside the emptied list.
    EXPECT_EQ(p.lbltotal->text(), QStringLiteral("Valor total 0,00"));

    // A period without entries: its message, and the total written.
    p.cbodata1->definirTexto(QStringLiteral("01/01/2025"));
    p.cbodata2->definirTexto(QStringLiteral("31/01/2025"));
    clicar(p.cmdconsultar);
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    EXPECT_EQ(respondedor.caixas[1].texto,
        QStringLiteral("Não há nenhum despesa cadastrada entre a data 01/01/2025 e 31/01/2025"));
    EXPECT_EQ(respondedor.caixas[1].titulo, QStringLiteral("Gerenciamento"));
}

TEST_F(Gerencia, ReceitasSemLancamentos)
{
    // Opened without abrir, which would write the payables and choose the expenses menu. The
    // ledger and the client list are empty here, hence the prompt in the box where the other tests
    // see a name.
    item("mnugerenlucros");
    auto *j = forms::carregado<frmgerenciamento>();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gerenciamento de receitas"));
    EXPECT_EQ(LeitorLista(j->lucros.lista).titulos(), (QStringList { "Data", "Centro de lucro", "Valor" }));
    EXPECT_EQ(j->lucros.cbocontraparte->texto(), QStringLiteral("Selecione o cliente"));
    clicar(j->lucros.cmdconsultar);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Não há nenhuma receita cadastrada em contas a receber!"));
    EXPECT_EQ(j->lucros.lbltotal->text(), QStringLiteral("Valor total 0,00"));
}

// A screen reader tells the two boxes of the period apart, in either window.
TEST_F(Gerencia, DatasDoPeriodoLidasPeloQueSao)
{
    for (const char *i : { "mnugerendesp", "mnugerenlucros" }) {
        item(i);
        auto *j = forms::carregado<frmgerenciamento>();
        ASSERT_NE(j, nullptr) << i;
        // QLatin1String compares the letters; == on two const char pointers would compare
        // addresses.
        const PainelGerencia &p = QLatin1String(i) == QLatin1String("mnugerendesp") ? j->despesas : j->lucros;
        // The name is asked of the inner editor of the date box, not of the box around it.
        EXPECT_EQ(nomeLido(p.cbodata1->editor()), QStringLiteral("Data inicial")) << i;
        EXPECT_EQ(nomeLido(p.cbodata2->editor()), QStringLiteral("Data final")) << i;
    }
}

// Opens the relation of expenses and income by payment method. Its tabs are reached by index: 0
// general, 1 day, 2 month, 3 year, each with its own button and list.
class Relacao : public Comparacoes
{
protected:
    frmrelacaodesluc *abrir()
    {
        item("mnulucrosdesp");
        auto *j = forms::carregado<frmrelacaodesluc>();
        EXPECT_NE(j, nullptr);
        return j;
    }
};

TEST_F(Relacao, CadaFormaComSuasSomasConcluidas)
{
    Dados()
        .formaPagamento(QStringLiteral("Pix"))
        .formaPagamento(QStringLiteral("%"))
        .formaPagamento(QStringLiteral("D'Ávila"));
    struct Fato
    {
        bool pagar;
        const char *pagamento, *estatus, *data;
        double valor;
    };
    // A row counts when it is concluded, falls in the period and names a registered method,
    // compared without regard to case. For 2026 that leaves Pix with 100,00 of expenses and 40,01
    // of income and D'Ávila with 10,00.
    const Fato fatos[] = {
        { true, "Pix", "Concluído", "2026/03/10", 100.0 },
        { true, "Pix", "Pendente", "2026/03/11", 999.0 }, // pending never counts
        { false, "pix", "CONCLUÍDO", "2026/03/12", 40.005 }, // to the cent: 40,01
        { true, "D'Ávila", "Concluído", "2026/04/01", 10.0 },
        { false, "Dinheiro", "Concluído", "2026/03/01", 5.0 }, // no such method: in no row
        { true, "Pix", "Concluído", "2025/03/10", 1.0 }, // another year
    };
    for (const Fato &f : fatos)
        (f.pagar ? Dados().pagar() : Dados().receber())
            .pagamento(f.pagamento)
            .estatus(f.estatus)
            .data(f.data)
            .valor(f.valor)
            .gravar();
    frmrelacaodesluc *j = abrir();
    EXPECT_EQ(j->cboano4->texto(), QStringLiteral("2026"));
    EXPECT_EQ(j->cboano4->count(), 501);
    clicarAba(j->XTab1, 3);
    clicar(j->cmdveranual);
    // One row per registered method, in the order they were registered, even when nothing was paid
    // by it. The balance is income minus expenses: 40,01 - 100,00 = -59,99. Taken as a pattern,
    // "%" would gather the sums of the others instead of zeros.
    EXPECT_EQ(LeitorLista(j->lstano).todas(),
        (QList<QStringList> { { "Pix", "100,00", "40,01", "-59,99" }, { "%", "0,00", "0,00", "0,00" },
            { "D'Ávila", "10,00", "0,00", "-10,00" } }));
    EXPECT_EQ(
        j->lblano->text(), QStringLiteral("Total de despesas 110,00 - Total de lucros 40,01 - Saldo total -69,99"));

    // March only; the general relation over all time takes 2025 too.
    clicarAba(j->XTab1, 2);
    // The options count from zero, so 2 is March. The month is read within one year: with the
    // entry of March 2025 Pix would show 101,00.
    clicar(j->optmes[2]);
    clicar(j->cmdvermensal);
    EXPECT_EQ(LeitorLista(j->lstmes).coluna(QStringLiteral("Despesas")), (QStringList { "100,00", "0,00", "0,00" }));
    clicarAba(j->XTab1, 0);
    clicar(j->cmdvergeral);
    EXPECT_EQ(
        j->lblgeral->text(), QStringLiteral("Total de despesas 111,00 - Total de lucros 40,01 - Saldo total -70,99"));
    EXPECT_TRUE(respondedor.caixas.empty());

    // Between dates with an empty box: the message, and the list left as it was.
    clicar(j->optentredatas);
    clicar(j->cmdvergeral);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("As data inicial e a data final devem ser preenchidas!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    // The three rows of the general relation are still there. The management window does the
    // opposite and empties its list when a date is missing.
    EXPECT_EQ(LeitorLista(j->lstgeral).linhas(), 3);
}

// Digits typed into the day's calendar leave a day chosen (never none, read as zeros); the keyboard
// moves the day and "Ver" lists that day.
TEST_F(Relacao, DiaDigitadoNoCalendarioNaoSePerde)
{
    Dados().formaPagamento(QStringLiteral("Pix"));
    // The only entry is dated the 15th, a day after the date the calendar stands on, so 100,00 can
    // be listed only if the day moved by the keyboard is the one queried.
    Dados().pagar().pagamento("Pix").estatus("Concluído").data("2026/12/15").valor(100.0).gravar();
    frmrelacaodesluc *j = abrir();
    clicarAba(j->XTab1, 1);
    // The day grid is a child that QCalendarWidget creates itself and does not expose, so it is
    // looked up by type. The keys must go to that view.
    auto *dias = j->caldia->findChild<QAbstractItemView *>();
    ASSERT_NE(dias, nullptr);
    dias->setFocus();
    QTest::keyClicks(dias, QStringLiteral("15122026"));
    QTest::keyClick(dias, Qt::Key_Return);
    // The typed digits spell the 15th, yet the selection is still the 14th after Return. The arrow
    // key then moves it by one day.
    EXPECT_EQ(j->caldia->selectedDate(), QDate(2026, 12, 14));
    QTest::keyClick(dias, Qt::Key_Right);
    EXPECT_EQ(j->caldia->selectedDate(), QDate(2026, 12, 15));
    clicar(j->cmdverdiario);
    EXPECT_EQ(LeitorLista(j->lstdia).coluna(QStringLiteral("Despesas")), QStringList { "100,00" });
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Relacao, SemFormasDePagamento)
{
    frmrelacaodesluc *j = abrir();
    // With no method registered there are no rows to build, so the button answers with a message
    // and the list stays empty.
    clicar(j->cmdvergeral);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Não há nenhuma forma de pagamento cadastrada!"));
    EXPECT_EQ(LeitorLista(j->lstgeral).linhas(), 0);
}

} // namespace
