// The per-item statistics: per customer, supplier, centre, sub-centre and payment method, their
// rows, totals lines and messages, the period statistics per centre from the period dialog's
// panels, and the window's files and printed page.
#include "apoio.h"

#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/sistema.h"
#include "statistics/geradores.h"
#include "support/pdf.h"
#include "views/frmconfgen.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

using namespace plataforma;
using namespace nucleo;
using namespace estatisticas;
using namespace teste;

namespace {

// Adds nothing to its base. It gives the suite its name and is the parent of the fixtures below
// for empty registries, periods and output files.
class Itens : public Estatisticas
{
};

// Customers: a name with "%" and one with an apostrophe matched exactly (case aside), a customer
// without receivables, a status "pendente" counted as received, amounts to the cent.
TEST_F(Itens, PorClienteContaCadaNomeExatamente)
{
    Dados d;
    // If the name "50%" were used as a LIKE pattern it would also take in "50 reais", and its row
    // would read 2 (109,00) instead of 1 (10,00).
    d.cliente(QStringLiteral("D'Ávila")).cliente(QStringLiteral("50%")).cliente(QStringLiteral("Sem contas"));
    // Two amounts of 0.004 show that each entry is rounded to the cent before it is added: 0.00 +
    // 0.00 gives 0,00, while the raw sum 0.008 would print as 0,01. One entry spells the name in
    // lower case and still counts for the same customer.
    d.receber().contraparte("d'ávila").estatus("Pendente").valor(0.004).gravar();
    d.receber().contraparte("D'Ávila").estatus("Pendente").valor(0.004).gravar();
    // Only the exact spelling "Pendente" counts as pending, so this entry lands in the received
    // column as 1 (1.234,50).
    d.receber().contraparte("D'Ávila").estatus("pendente").valor(1234.5).gravar();
    d.receber().contraparte("50%").estatus("Concluído").valor(10.0).gravar();
    // Neither this name nor the next is registered, so their 99.00 and 5.00 appear in no row and
    // in no total: 1234.50 + 10.00 makes the 1.244,50 expected below.
    d.receber().contraparte("50 reais").estatus("Concluído").valor(99.0).gravar();
    d.receber().contraparte("Desconhecido").estatus("Pendente").valor(5.0).gravar();
    item("mnuestcli");
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Estatística de cliente"));
    EXPECT_TRUE(w->lstcliente->isVisible());
    EXPECT_FALSE(w->lstfornecedor->isVisible());
    EXPECT_FALSE(w->lstplanos->isVisible());
    EXPECT_EQ(LeitorLista(w->lstcliente).titulos(),
        (QStringList { "ID", "Nome do cliente", "Receitas pendentes", "Receitas pagas", "Total de receitas" }));
    EXPECT_EQ(tabela(w->lstcliente),
        (QStringList { "1 | D'Ávila | 2 (0,00) | 1 (1.234,50) | 3 (1.234,50)",
            "2 | 50% | 0 (0,00) | 1 (10,00) | 1 (10,00)", "3 | Sem contas | 0 (0,00) | 0 (0,00) | 0 (0,00)" }));
    EXPECT_EQ(w->LBLTOP->text(), QStringLiteral("TODOS OS DADOS"));
    EXPECT_EQ(w->lblgeral->text(),
        QStringLiteral("Total de receitas: 1.244,50 - Total recebido: 1.244,50 - Total pendente: 0,00"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A read that fails leaves nothing on screen as its result: with no statistic open before, the
// window made ready while it ran is never shown nor left loaded; with one open, its table of the
// earlier run goes with it.
TEST_F(Itens, LeituraQueFalhaNaoDeixaJanela)
{
    Dados d;
    d.cliente(QStringLiteral("Ana"));
    d.receber().contraparte("Ana").estatus("Pendente").valor(5.0).gravar();
    const auto falhar = [this] {
        // Renaming the table makes the statistic's read fail while the data stays intact, so the
        // second rename is enough to make the next read work.
        BancoAberto().executar(QStringLiteral("ALTER TABLE receber RENAME TO receber_fora"));
        item("mnuestcli");
        falhaAvisada();
        EXPECT_EQ(itens(), nullptr);
        // Looks at the top-level widgets themselves, since a window could be on screen without
        // being the one that itens() finds.
        for (const QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        // Must run before the lambda ends: the successful run between the two failures reads this
        // table.
        BancoAberto().executar(QStringLiteral("ALTER TABLE receber_fora RENAME TO receber"));
    };
    // The first call fails with no statistic open. The run after it puts a window on screen, and
    // the second call then checks that the failure takes that window away too.
    falhar();
    item("mnuestcli");
    ASSERT_NE(itens(), nullptr);
    EXPECT_TRUE(itens()->isVisible());
    falhar();
}

// An amount that cannot be read is counted, adds nothing, and the totals line says so.
TEST_F(Itens, TotaisDizemOsValoresIlegiveis)
{
    Dados d;
    d.cliente(QStringLiteral("Ana"));
    d.receber().contraparte("Ana").estatus("Concluído").valor(10.0).gravar();
    // 1e15 is a valid double, yet the statistic treats it as unreadable. The count rises to 2
    // while the sum stays at 10,00.
    d.receber().contraparte("Ana").estatus("Concluído").valor(1e15).gravar();
    item("mnuestcli");
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(tabela(w->lstcliente), QStringList { "1 | Ana | 0 (0,00) | 2 (10,00) | 2 (10,00)" });
    EXPECT_EQ(w->lblgeral->text(),
        QStringLiteral("Total de receitas: 10,00 - Total recebido: 10,00 - Total pendente: 0,00 - 1 valor ilegível"));
}

// A name registered twice gives two equal rows; the totals line counts each entry once.
TEST_F(Itens, NomeRepetidoDuasLinhasTotaisUmaVez)
{
    Dados d;
    // The two names differ only in case, the accented first letter included, so the match has to
    // fold case beyond ASCII. Each row then takes both payables, 100.00 + 50.00, and the two rows
    // together show 300.00 against a total of 150,00.
    d.fornecedor(QStringLiteral("Água Pura")).fornecedor(QStringLiteral("água pura"));
    d.pagar().contraparte("ÁGUA PURA").estatus("Pendente").valor(100.0).gravar();
    // "Pago" is a different word from the "Concluído" of the other tests, and it too falls in the
    // paid column: what is not "Pendente" counts as paid.
    d.pagar().contraparte("Água Pura").estatus("Pago").valor(50.0).gravar();
    item("mnuestforn");
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(tabela(w->lstfornecedor),
        (QStringList { "1 | Água Pura | 1 (100,00) | 1 (50,00) | 2 (150,00)",
            "2 | água pura | 1 (100,00) | 1 (50,00) | 2 (150,00)" }));
    EXPECT_EQ(
        w->lblgeral->text(), QStringLiteral("Total de despesas: 150,00 - Total pago: 50,00 - Total pendente: 100,00"));
}

// One menu item with the single box it must raise. The texts are UTF-8 literals, so the test
// decodes them with fromUtf8 before comparing.
struct CasoVazio
{
    // Also gives the case its test name through nomeTeste, so two cases may not share an item:
    // GoogleTest needs distinct names within a suite.
    const char *item;
    const char *texto;
    const char *titulo;
};

// Writes no data of its own and relies on the data file made in SetUp having these registries
// empty.
class RegistroVazio : public Itens, public ::testing::WithParamInterface<CasoVazio>
{
};

// An empty registry: the message, and no window.
TEST_P(RegistroVazio, AvisaSemAbrirJanela)
{
    item(GetParam().item);
    EXPECT_EQ(itens(), nullptr);
    // Stops the test here when no box came, since the lines below index the first one.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(respondedor.caixas[0].titulo, QString::fromUtf8(GetParam().titulo));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
}

// Texts and titles are compared whole, so punctuation and spacing count. The payment method case
// shares the title "Plano de conta" with the centre case.
const CasoVazio Vazios[] = {
    { "mnuestcli",
        "Não há nenhum cliente cadastrado no banco de dados! para cadastrar um cliente clique no menu principal e "
        "depois em cadastro de cliente.",
        "Cliente" },
    { "mnuestforn",
        "Não há nenhum fornecedor cadastrado no banco de dados! para cadastrar um fornecedor clique no menu "
        "principal e depois em cadastro de fornecedor.",
        "Fornecedor" },
    { "mnuestpagamento",
        "Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de pagamento "
        "clique no menu principal e depois em Formas de pagamento.",
        "Plano de conta" },
    { "mnuretsubcentrolucro",
        "Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um plano de conta clique no "
        "menu principal e depois em Plano de conta.",
        "Plano de conta" },
};
INSTANTIATE_TEST_SUITE_P(
    Todos, RegistroVazio, ::testing::ValuesIn(Vazios), [](const auto &info) { return nomeTeste(info.param.item); });

// Payment methods: payables, receivables and the balance, whatever the status; a method spelled in
// another case still matches; the columns get the methods' titles and the next centre statistic
// puts the layout's titles back.
TEST_F(Itens, PorFormaDePagamentoComSaldo)
{
    Dados d;
    d.formaPagamento(QStringLiteral("Boleto")).formaPagamento(QStringLiteral("Pix"));
    // For methods the balance is receivables minus payables, and the count beside it adds both
    // kinds. Boleto gives 0 - (100 + 50) = -150,00 over 2 entries, and Pix gives 100 - 40 = 60,00
    // over 2.
    d.pagar().pagamento("Boleto").estatus("Pendente").valor(100.0).gravar();
    d.pagar().pagamento("boleto").estatus("Concluído").valor(50.0).gravar();
    d.receber().pagamento("Pix").estatus("Pendente").valor(100.0).gravar();
    d.pagar().pagamento("Pix").estatus("Pendente").valor(40.0).gravar();
    // "Cheque" is not a registered method, so its 7.00 gets no row and stays out of the totals:
    // receipts remain 100,00 and the balance is -150 + 60 = -90,00.
    d.receber().pagamento("Cheque").valor(7.0).gravar();
    // Not used by the payment methods; it gives the centre statistic at the end of the test a row
    // to show.
    d.centro(TipoConta::Pagar, QStringLiteral("Escritório"));
    item("mnuestpagamento");
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Estatística de forma de pagamento"));
    EXPECT_EQ(LeitorLista(w->lstplanos).titulos(),
        (QStringList { "ID", "Forma de pagamento", "Despesas", "Receitas", "Saldo" }));
    EXPECT_EQ(tabela(w->lstplanos),
        (QStringList {
            "1 | Boleto | 2 (150,00) | 0 (0,00) | 2 (-150,00)", "2 | Pix | 1 (40,00) | 1 (100,00) | 2 (60,00)" }));
    EXPECT_EQ(w->LBLTOP->text(), QStringLiteral("TODOS OS DADOS"));
    EXPECT_EQ(
        w->lblgeral->text(), QStringLiteral("Saldo total: -90,00 - Total despesas: 190,00 - Total receita: 100,00"));

    // The same window is filled again, so w is still the one to read. No payable above names a
    // centre, so this row relies on the builder's default putting them under "Escritório": 100 +
    // 40 pending and 50 paid.
    item("mnuestplanopagar");
    EXPECT_EQ(LeitorLista(w->lstplanos).titulos(), (QStringList { "ID", "Nome", "Pendentes", "Pagas", "Total" }));
    EXPECT_EQ(tabela(w->lstplanos), (QStringList { "1 | Escritório | 2 (140,00) | 1 (50,00) | 3 (190,00)" }));
    EXPECT_EQ(w->LBLTOP->text(), QStringLiteral("TODOS OS PERÍODOS"));
}

// Sub-centres: every row of the registry, whatever its centre; the cost sub-centres carry the cost
// centres' caption.
TEST_F(Itens, SubcentrosDeTodosOsCentros)
{
    // Two sub-centres named "Luz" belong to different centres, and the only payable is for "Casa".
    // Both rows still show its 30,00, because the match goes by the sub-centre's name alone; the
    // totals line counts it once.
    Dados d;
    d.subcentro(TipoConta::Pagar, QStringLiteral("Casa"), QStringLiteral("Luz"));
    d.subcentro(TipoConta::Pagar, QStringLiteral("Loja"), QStringLiteral("Luz"));
    d.pagar().descricao("Casa").subcentro("luz").estatus("Pendente").valor(30.0).gravar();
    item("mnuretsubcentrocusto");
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Estatística de centro de custo"));
    EXPECT_EQ(tabela(w->lstplanos),
        (QStringList { "1 | Luz | 1 (30,00) | 0 (0,00) | 1 (30,00)", "2 | Luz | 1 (30,00) | 0 (0,00) | 1 (30,00)" }));
    EXPECT_EQ(
        w->lblgeral->text(), QStringLiteral("Total de despesas: 30,00 - Total pago: 0,00 - Total pendente: 30,00"));
}

// A centre of years of books: its cells, counts and sums grown past the columns' set widths, are
// read whole on screen at the window's opening size.
TEST_F(Itens, SomasGrandesCabemInteirasNasCelulas)
{
    Dados d;
    d.centro(TipoConta::Pagar, QStringLiteral("Aluguel"));
    d.pagar().descricao("Aluguel").estatus("Pendente").valor(891085757.0).gravar();
    d.pagar().descricao("Aluguel").estatus("Concluído").valor(1610791234.56).gravar();
    item("mnuestplanopagar");
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    // The cell texts are asserted first, so the width check below measures strings known to be in
    // the list.
    ASSERT_EQ(tabela(w->lstplanos),
        (QStringList { "1 | Aluguel | 1 (891.085.757,00) | 1 (1.610.791.234,56) | 2 (2.501.876.991,56)" }));
    // Columns count from zero, so 2, 3 and 4 are the pending, paid and total cells, after the ID
    // and the name.
    for (const auto &[coluna, texto] : { std::pair { 2, "1 (891.085.757,00)" }, std::pair { 3, "1 (1.610.791.234,56)" },
             std::pair { 4, "2 (2.501.876.991,56)" } })
        EXPECT_TRUE(cabeNaColuna(w->lstplanos, coluna, QString::fromUtf8(texto))) << texto;
}

// ---- the period statistics per centre -------------------------------------------------------

class PorPeriodo : public Itens
{
protected:
    // Registration and due dates are set apart on purpose, so a run that filters by the wrong date
    // gives other figures. "Juros" gets no entry and must still appear as a row of zeros.
    void SetUp() override
    {
        Itens::SetUp();
        Dados d;
        d.centro(TipoConta::Receber, QStringLiteral("Vendas")).centro(TipoConta::Receber, QStringLiteral("Aluguel"));
        d.centro(TipoConta::Receber, QStringLiteral("Juros"));
        // By registration date in January 2024: both ends counted, the leap day outside.
        d.receber()
            .descricao("Vendas")
            .data("2024/01/01")
            .vencimento("2024/03/01")
            .estatus("Pendente")
            .valor(100.0)
            .gravar();
        // In January by both dates, so it counts in both runs. The lower-case centre name must
        // still match "Vendas", and "Recebido" counts as received.
        d.receber()
            .descricao("vendas")
            .data("2024/01/31")
            .vencimento("2024/01/10")
            .estatus("Recebido")
            .valor(250.25)
            .gravar();
        // The reverse of the first entry: registered on 29 February and due on 15 January, so its
        // 7.00 counts by due date only.
        d.receber()
            .descricao("Vendas")
            .data("2024/02/29")
            .vencimento("2024/01/15")
            .estatus("Pendente")
            .valor(7.0)
            .gravar();
        // The lower-case status puts these 1000.00 in the received column, as in the customers'
        // statistic.
        d.receber()
            .descricao("Aluguel")
            .data("2024/01/15")
            .vencimento("2024/01/20")
            .estatus("pendente")
            .valor(1000.0)
            .gravar();
        // One day outside January on each side: registered the day before it starts and due the
        // day after it ends. Its 3.00 must show in neither run.
        d.receber()
            .descricao("Aluguel")
            .data("2023/12/31")
            .vencimento("2024/02/01")
            .estatus("Pendente")
            .valor(3.0)
            .gravar();
        // Registered within the period but under a centre that is not in the registry, so its 9.00
        // must not reach the rows or the totals.
        d.receber().descricao("Outro").data("2024/01/15").estatus("Pendente").valor(9.0).gravar();
    }

    // Opens the period dialog through its menu item and returns the loaded form, or null when
    // there is none. The pointer must be fetched again after a completed run, because that run
    // closes the dialog.
    visoes::frmconfgen *abrirPainel()
    {
        item("mnuestplanoreceberp");
        return forms::carregado<visoes::frmconfgen>();
    }
};

// The hand-computed table of January 2024, by registration and by due date.
TEST_F(PorPeriodo, CentrosDeLucroNoPeriodo)
{
    visoes::frmconfgen *g = abrirPainel();
    ASSERT_NE(g, nullptr);
    // One dialog serves several statistics, each with its own panel; the menu item must show the
    // profit centres' panel and hide the others.
    EXPECT_TRUE(g->piclucro->isVisible());
    EXPECT_FALSE(g->piccusto->isVisible());
    EXPECT_FALSE(g->picperiodo->isVisible());
    digitar(g->cbodata1lucro->editor(), QStringLiteral("01/01/2024"));
    digitar(g->cbodata2lucro->editor(), QStringLiteral("31/01/2024"));
    clicar(g->cmdconsultarlucro);
    // Lets the closing of the dialog finish before the check that it is no longer loaded.
    QApplication::processEvents();
    EXPECT_EQ(forms::carregado<visoes::frmconfgen>(), nullptr) << "a completed run closes the dialog";
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Estatística de centro de lucro"));
    EXPECT_EQ(tabela(w->lstplanos),
        (QStringList { "1 | Vendas | 1 (100,00) | 1 (250,25) | 2 (350,25)",
            "2 | Aluguel | 0 (0,00) | 1 (1.000,00) | 1 (1.000,00)", "3 | Juros | 0 (0,00) | 0 (0,00) | 0 (0,00)" }));
    EXPECT_EQ(w->LBLTOP->text(), QStringLiteral("PERÍODO DE 01/01/2024 A 31/01/2024"));
    // 100.00 pending plus 250.25 and 1000.00 received make 1.350,25.
    EXPECT_EQ(w->lblgeral->text(),
        QStringLiteral("Total de receita: 1.350,25 - Total recebido: 1.250,25 - Total pendente: 100,00"));

    // The first dialog is gone, so g is taken anew. The dates are typed again as well, and optvenc
    // makes the period apply to the due date.
    g = abrirPainel();
    clicar(g->optvenc);
    digitar(g->cbodata1lucro->editor(), QStringLiteral("01/01/2024"));
    digitar(g->cbodata2lucro->editor(), QStringLiteral("31/01/2024"));
    clicar(g->cmdconsultarlucro);
    QApplication::processEvents();
    // Read through the w of the first run, as the second run refills the same window. By due date
    // "Vendas" swaps the 100.00 for the 7.00, and 7.00 + 250.25 gives 257,25.
    EXPECT_EQ(tabela(w->lstplanos),
        (QStringList { "1 | Vendas | 1 (7,00) | 1 (250,25) | 2 (257,25)",
            "2 | Aluguel | 0 (0,00) | 1 (1.000,00) | 1 (1.000,00)", "3 | Juros | 0 (0,00) | 0 (0,00) | 0 (0,00)" }));
}

// Without both dates, or with the start after the end, the member's message; the dialog stays.
TEST_F(PorPeriodo, DatasFaltandoOuInvertidasSaoRecusadas)
{
    visoes::frmconfgen *g = abrirPainel();
    ASSERT_NE(g, nullptr);
    digitar(g->cbodata1lucro->editor(), QStringLiteral("01/01/2024"));
    clicar(g->cmdconsultarlucro);
    // The boxes are not cleared in this test, so the expected size grows by one with each refusal.
    // That also proves that a refusal raises exactly one box.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("As datas inicial e final devem ser informadas!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    // The end now lies a month before the start of 01/01/2024 that is still in the first field.
    digitar(g->cbodata2lucro->editor(), QStringLiteral("01/12/2023"));
    clicar(g->cmdconsultarlucro);
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    // Both dates are there: the message says what is wrong with them.
    EXPECT_EQ(respondedor.caixas[1].texto, QStringLiteral("A data inicial não pode ser posterior à data final!"));
    EXPECT_EQ(respondedor.caixas[1].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(itens(), nullptr);
    EXPECT_NE(forms::carregado<visoes::frmconfgen>(), nullptr);

    // February 2024 has 29 days, so this date does not exist. The box names the date as typed
    // instead of calling it missing or out of order.
    digitar(g->cbodata2lucro->editor(), QStringLiteral("31/02/2024"));
    clicar(g->cmdconsultarlucro);
    ASSERT_EQ(respondedor.caixas.size(), 3u);
    EXPECT_EQ(respondedor.caixas[2].texto,
        QStringLiteral("Data inválida: 31/02/2024! Informe uma data que exista, como dd/mm/aaaa."));
    EXPECT_EQ(itens(), nullptr);

    // The dialog is still loaded after the refusals, so another menu item only changes its visible
    // panel and g stays valid.
    item("mnuretsubcentrolucro2");
    EXPECT_TRUE(g->picsublucro->isVisible());
    EXPECT_FALSE(g->piclucro->isVisible());
    // The dates typed in the other panel do not carry over: this one has its own fields, still
    // empty, and its message is worded differently.
    clicar(g->cmdconsultarsublucro);
    ASSERT_EQ(respondedor.caixas.size(), 4u);
    EXPECT_EQ(respondedor.caixas[3].texto, QStringLiteral("A data inicial e final devem ser informadas!"));
    // Cancelling must unload the dialog, where the refusals above left it open.
    clicar(g->cmdcancelarsublucro);
    QApplication::processEvents();
    EXPECT_EQ(forms::carregado<visoes::frmconfgen>(), nullptr);
}

// ---- files and print ------------------------------------------------------------------------

class Saidas : public Itens
{
protected:
    // The name "Ana <b>" holds markup characters: the text file must keep them as they are and the
    // HTML must escape them.
    void SetUp() override
    {
        Itens::SetUp();
        Dados d;
        d.cliente(QStringLiteral("Ana <b>")).cliente(QStringLiteral("Bruno"));
        d.receber().contraparte("Ana <b>").estatus("Pendente").valor(1234.5).gravar();
        d.receber().contraparte("Bruno").estatus("Concluído").valor(10.0).gravar();
    }
};

TEST_F(Saidas, TextoComoOArquivoDourado)
{
    // The result is computed directly, with no window opened, so this test covers the statistic
    // and its text form alone.
    const auto r = ResultadoDeItens(ItemEstatistica::Cliente);
    ASSERT_TRUE(r);
    const QString txt = QString::fromUtf8(ConteudoItens(*r, saida::Formato::TXT));
    // Each column is as wide as its longest text plus two spaces, the last one included, hence the
    // trailing blanks. "Nome do cliente" has 15 characters, so "Ana <b>" is padded to 17. The date
    // and time are literal and match only while the test's clock stands at that moment.
    const QString esperado = QStringLiteral("Estatística de cliente\r\n"
                                            "TODOS OS DADOS\r\n")
        + QString(114, u'_')
        + QStringLiteral("\r\n"
                         "Quillon o seu gerenciador financeiro!\r\n"
                         "\r\n"
                         "ID  Nome do cliente  Receitas pendentes  Receitas pagas  Total de receitas  \r\n"
                         "**  ***************  ******************  **************  *****************  \r\n"
                         "1   Ana <b>          1 (1.234,50)        0 (0,00)        1 (1.234,50)       \r\n"
                         "2   Bruno            0 (0,00)            1 (10,00)       1 (10,00)          \r\n"
                         "\r\n"
                         "Total de receitas: 1.244,50 - Total recebido: 10,00 - Total pendente: 1.234,50\r\n"
                         "\r\n"
                         "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00\r\n"
                         "\r\n"
                         "Quillon\r\n"
                         "\r\n"
                         "Quillon o seu gerenciador financeiro!\r\n"
                         "\r\n");
    EXPECT_EQ(txt, esperado);
}

TEST_F(Saidas, HtmlComoOArquivoDourado)
{
    const auto r = ResultadoDeItens(ItemEstatistica::Cliente);
    ASSERT_TRUE(r);
    const QString html = QString::fromUtf8(ConteudoItens(*r, saida::Formato::HTML));
    // The word TABELA stands where the table goes: the frame of the page is compared exactly, the
    // table only for a few contents.
    const QString esperado
        = QStringLiteral("<html>\r\n<head>\r\n<meta charset='utf-8'>\r\n<title>ESTATÍSTICA DE CLIENTE</title>\r\n"
                         "<b><p><font face='Arial, sans-serif'><center>ESTATÍSTICA DE CLIENTE</b><hr>\r\n"
                         "Quillon o seu gerenciador financeiro!<br><br>\r\n"
                         "TODOS OS DADOS</center></font><br>\r\n"
                         "TABELA"
                         "<BR><p><font face='Arial, sans-serif'><center>\r\n"
                         "Total de receitas: 1.244,50 - Total recebido: 10,00 - Total pendente: 1.234,50<hr><br>\r\n"
                         "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00<br>\r\n"
                         "<br>\r\n"
                         "<b>Quillon</b><br>\r\n"
                         "<br>\r\n"
                         "Quillon o seu gerenciador financeiro!<br>\r\n"
                         "</center></font></p>\r\n");
    // Both tags must be found, and in this order, before their positions are used to cut the
    // string.
    const qsizetype a = html.indexOf(QStringLiteral("<table")), b = html.indexOf(QStringLiteral("</table>"));
    ASSERT_GE(a, 0);
    ASSERT_GT(b, a);
    // One past the line break that ends the table's last line, so the cut takes that break along.
    // This is why TABELA is followed directly by <BR> in the expected text.
    const qsizetype fim = html.indexOf(u'\n', b) + 1;
    // The replacement is made on a copy, because the table itself is still read from html below.
    QString semTabela = html;
    semTabela.replace(a, fim - a, QStringLiteral("TABELA"));
    EXPECT_EQ(semTabela, esperado);
    const QString t = html.mid(a, fim - a);
    EXPECT_TRUE(t.contains(QStringLiteral("Ana &lt;b&gt;"))) << "stored text escaped";
    EXPECT_TRUE(t.contains(QStringLiteral("1 (1.234,50)")));
}

// "Salvar em TXT" writes what ConteudoItens gives, then asks whether to open it.
TEST_F(Saidas, SalvarEmTxtPelaJanela)
{
    item("mnuestcli");
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    const QString caminho = pasta() + QStringLiteral("/est.txt");
    // The answers are queued before the click, as the dialogs come up while it is handled: first
    // the path for the file dialog, then "Nao" to the offer to open the file.
    respondedor.arquivos.push_back(caminho);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    clicar(w->cmdtxt);
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar estatísticas em txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as bytes, and the file is opened without text mode, so the CRLF line ends count
    // too.
    EXPECT_EQ(f.readAll(), ConteudoItens(w->resultado(), saida::Formato::TXT));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Visualizar"));
}

// A file that cannot be written (a folder stands where it goes) is told as an error, and nothing
// offers to open it.
TEST_F(Saidas, ArquivoQueNaoSeGravaEhErro)
{
    item("mnuestcli");
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    const QString caminho = pasta() + QStringLiteral("/est.txt");
    // Creates a folder with the very name of the file, so opening it for writing must fail.
    ASSERT_TRUE(QDir().mkpath(caminho));
    respondedor.arquivos.push_back(caminho);
    clicar(w->cmdtxt);
    // Exactly one box: an offer to open the file would have been a second one.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
}

// The printed heading is plural and in capitals, unlike the window's title. The page is checked by
// the text it contains, so its layout may change without breaking this test.
TEST_F(Saidas, ImprimeOTituloOFiltroEOsTotais)
{
    item("mnuestcli");
    frmestforncli *w = itens();
    ASSERT_NE(w, nullptr);
    clicar(w->cmdimprimir);
    const QString t = textoPdf(sistema::saidaPdf());
    EXPECT_TRUE(t.contains(QStringLiteral("ESTATÍSTICAS DE CLIENTES"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Filtrado por: TODOS OS DADOS")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("Total de receitas: 1.244,50 - Total recebido: 10,00 - Total pendente: 1.234,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("1 (1.234,50)")));
}

} // namespace
