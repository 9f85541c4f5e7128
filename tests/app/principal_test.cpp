/*
 * Tests the main window and the due-date alert: which entries they list, the totals, colours and
 * sort order they show, and what happens at start, on return from another window and at exit. Most
 * tests store entries, settings and ini values first, because the main window reads its lists as
 * it is made, and then read cells by column number and labels by text. Saved order, login tick and
 * picture are read again when the window is activated, by Ativar or by a real change of focus. The
 * clock stands at 14/12/2026, and diaBanco(n) gives the stored date n days from it. Mails, backups
 * and the end of the program are recorded in envios, backups and terminou.
 */
#include "apoio.h"

#include "core/funcoes.h"

#include "ledger/frmcontas.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <limits>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace aplicacao;
using namespace teste;

namespace {

// Base of the suites about the main window, which abrir makes directly rather than through the
// login window.
class Principal : public Inicio
{
protected:
    // The lists are already filled when form returns; show only puts the window on screen. The
    // first activation comes later, when events are processed, so a test that depends on it must
    // call processEvents or Ativar.
    frmprincipal *abrir()
    {
        frmprincipal *p = forms::form<frmprincipal>();
        p->show();
        return p;
    }
};

// ---- the overview lists ----

TEST_F(Principal, ListasMostramDeHojeASeteDiasAFrente)
{
    // Each amount is a different power of ten, so a total tells which rows went into it: 110,00 is
    // 10 for today plus 100 for the seventh day, without yesterday's 1 or the eighth day's 1000.
    for (const QString &t : { QStringLiteral("pagar"), QStringLiteral("receber") }) {
        inserirConta(t, diaBanco(-1), 1);
        inserirConta(t, diaBanco(0), 10);
        inserirConta(t, diaBanco(7), 100);
        inserirConta(t, diaBanco(8), 1000);
        inserirConta(t, QStringLiteral("21/12/2026"), 10000); // not the stored form: never listed
    }
    // Powers of two serve the same end: 2 + 4 gives the 6,00 expected, while yesterday's 1 and the
    // eighth day's 8 stay out.
    inserirMovimento(diaBanco(-1), 1);
    inserirMovimento(diaBanco(0), 2);
    inserirMovimento(diaBanco(7), 4);
    inserirMovimento(diaBanco(8), 8);
    frmprincipal *p = abrir();
    // In both lists column 6 is the due date and column 7 the amount.
    for (ListaRelatorio *l : { p->lstpagar, p->lstreceber }) {
        EXPECT_EQ(coluna(l, 6), (QStringList { QStringLiteral("14/12/2026"), QStringLiteral("21/12/2026") }))
            << l->objectName().toStdString();
        EXPECT_EQ(coluna(l, 7), (QStringList { QStringLiteral("R$ 10,00"), QStringLiteral("R$ 100,00") }));
    }
    EXPECT_EQ(coluna(p->lstmovimento, 0), (QStringList { QStringLiteral("14/12/2026"), QStringLiteral("21/12/2026") }));
    EXPECT_EQ(coluna(p->lstmovimento, 4), (QStringList { QStringLiteral("2,00"), QStringLiteral("4,00") }));
    EXPECT_EQ(p->lblmovimento->text(),
        QStringLiteral("Total de movimentos: 6,00  -  Total concluído: 0,00  -  Total pendente: 6,00"));
    // After the load the line under the tabs speaks of the tab shown.
    EXPECT_EQ(p->lblestatus->text(),
        QStringLiteral("Total de despesas: 110,00  -  Total pago: 0,00  -  Total pendente: 110,00"));
}

// A large file's week is read in other threads while the window is already on screen; its lists
// are whole once it is loaded, and the first activation (which applies the saved order) waits for
// the load, so it sorts the rows, not an empty list.
struct CasoCarga
{
    // Also serves as the name of the test, so it must be unique and made of letters, digits or
    // underscores.
    const char *nome;
    bool grande; // a row key past the size at which the week is read in parts
    bool naTelaAoCarregar;
};

// GoogleTest finds this function through the type's namespace and prints the case by name in a
// failure, not as raw bytes.
void PrintTo(const CasoCarga &c, std::ostream *os)
{
    *os << c.nome;
}

class CargaDaSemana : public Principal, public ::testing::WithParamInterface<CasoCarga>
{
};

TEST_P(CargaDaSemana, ListasInteirasEOrdemSalvaDepoisDaCarga)
{
    // By due date the amounts come out as 100, 20 and 3,50, the exact reverse of the ascending
    // order saved below, so it is plain whether the sort has run.
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 100);
    inserirConta(QStringLiteral("pagar"), diaBanco(2), 20);
    inserirConta(QStringLiteral("pagar"), diaBanco(2), 3.5);
    // The due date of this row lies past the week, so it raises the largest row key without
    // entering the list or the total, which stays at 123,50 in both cases.
    if (GetParam().grande)
        ConexaoBanco->executar(QStringLiteral("INSERT INTO pagar (rowid, vencimento, valor, estatus) "
                                              "VALUES (600000, '2027/02/01', 1, 'Pendente')"));
    // The ledger window left its list sorted by amount, ascending.
    const QString ini = ArquivoINI(QStringLiteral("pagar.ini"));
    GravarINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("9"), ini);
    GravarINI(QStringLiteral("ORDEM"), QStringLiteral("tipo"), QStringLiteral("0"), ini);

    // Made without show, so being visible at this point can come from the load alone, which puts
    // the window on screen in the large case.
    frmprincipal *p = forms::form<frmprincipal>();
    EXPECT_EQ(p->isVisible(), GetParam().naTelaAoCarregar);
    EXPECT_FALSE(p->carregando());
    // Still in due-date order: the saved order belongs to the first activation and not to the
    // load.
    EXPECT_EQ(coluna(p->lstpagar, 7), (QStringList { "R$ 100,00", "R$ 20,00", "R$ 3,50" }));
    EXPECT_EQ(p->lblestatus->text(),
        QStringLiteral("Total de despesas: 123,50  -  Total pago: 0,00  -  Total pendente: 123,50"));
    p->show();
    QApplication::processEvents(); // the first activation
    EXPECT_EQ(coluna(p->lstpagar, 7), (QStringList { "R$ 3,50", "R$ 20,00", "R$ 100,00" }));
}

// The two rows take the two ways of reading the week and must end with the same list and the same
// total.
INSTANTIATE_TEST_SUITE_P(Arquivo, CargaDaSemana,
    ::testing::Values(CasoCarga { "pequeno", false, false }, CasoCarga { "grande", true, true }),
    [](const auto &i) { return std::string(i.param.nome); });

// An amount that does not read shows a blank cell, as the ledger shows it, never "R$ 0,00"; the
// totals line says it was left out.
// The right button or the Menu key on the toolbars opens nothing: no menu of Qt's to hide them.
TEST_F(Principal, BarrasSemMenuDeOcultar)
{
    frmprincipal *p = abrir();
    for (QToolBar *b : { p->tbrbarra, p->tbrbarra2 }) {
        // A point near the right end of the bar, at half its height.
        const QPoint ponto(b->width() - 3, b->height() / 2);
        for (const auto motivo : { QContextMenuEvent::Keyboard, QContextMenuEvent::Mouse }) {
            QContextMenuEvent e(motivo, ponto, b->mapToGlobal(ponto));
            // A context menu event that the bar ignores is passed on to its parents, so a menu
            // opened by the main window would be caught as well.
            QApplication::sendEvent(b, &e);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << b->objectName().toStdString();
            // Closes a menu that did open, so that it does not hold the keyboard and mouse during
            // the rounds that follow.
            if (QWidget *m = QApplication::activePopupWidget())
                m->close();
        }
        EXPECT_TRUE(b->isVisible());
    }
}

// Amounts of 1e15 and infinity count as unreadable. Their rows stay listed with a blank amount,
// their values stay out of all three totals, and the line ends by saying how many were left out.
TEST_F(Principal, ValorIlegivelFicaEmBrancoEATotalDiz)
{
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 100, QStringLiteral("Concluído"));
    inserirConta(QStringLiteral("pagar"), diaBanco(2), 1e15, QStringLiteral("Concluído"));
    inserirConta(QStringLiteral("pagar"), diaBanco(3), std::numeric_limits<double>::infinity());
    inserirMovimento(diaBanco(0), 1e15);
    inserirMovimento(diaBanco(1), 2);
    frmprincipal *p = abrir();
    EXPECT_EQ(coluna(p->lstpagar, 7), (QStringList { QStringLiteral("R$ 100,00"), QString(), QString() }));
    // The two unreadable entries leave 100,00 as the whole total, even though one of them is
    // marked as paid.
    EXPECT_EQ(p->lblestatus->text(),
        QStringLiteral("Total de despesas: 100,00  -  Total pago: 100,00  -  Total pendente: 0,00 - 2 valores "
                       "ilegíveis"));
    EXPECT_EQ(coluna(p->lstmovimento, 4), (QStringList { QString(), QStringLiteral("2,00") }));
    // A single amount left out takes the singular wording, against the plural for two above.
    EXPECT_EQ(p->lblmovimento->text(),
        QStringLiteral("Total de movimentos: 2,00  -  Total concluído: 0,00  -  Total pendente: 2,00 - 1 valor "
                       "ilegível"));
}

// Pins the whole row, cell by cell. The entry's code is not among the cells, which is why column
// numbers here differ from those saved by the ledger.
TEST_F(Principal, LinhaTemAsCelulasDaListaSemOCodigo)
{
    inserirConta(QStringLiteral("receber"), diaBanco(2), 1234.5, QStringLiteral("Pendente"), QStringLiteral("USD"),
        QStringLiteral("Cliente X"));
    frmprincipal *p = abrir();
    ASSERT_EQ(p->lstreceber->numeroLinhas(), 1);
    QStringList linha;
    for (int c = 0; c < p->lstreceber->numeroColunas(); ++c)
        linha << p->lstreceber->texto(0, c);
    EXPECT_EQ(linha,
        (QStringList { "01/12/2026", "Aluguel", "Sala", "Dinheiro", "D1", "Cliente X", "16/12/2026", "USD 1.234,50",
            "Pendente", "nota" }));
    // The two lists have the same layout; the heading of this column follows the kind of entry.
    EXPECT_EQ(p->lstreceber->coluna(5).titulo, QStringLiteral("Cliente"));
    EXPECT_EQ(p->lstpagar->coluna(5).titulo, QStringLiteral("Fornecedor"));
    EXPECT_EQ(p->lstreceber->coluna(1).titulo, QStringLiteral("Centro de custo"));
}

// A table and the line of totals expected once its list has been loaded.
struct CasoTotais
{
    const char *tabela;
    const char *esperado;
};

class Totais : public Principal, public ::testing::WithParamInterface<CasoTotais>
{
};

// The pending total takes the entries whose status is exactly "Pendente"; the other entries count
// as paid.
TEST_P(Totais, RotuloSomaPorEstatusExato)
{
    const QString t = QString::fromLatin1(GetParam().tabela);
    // The pending amounts add up to 1000,009, shown as 1.000,01. The other two give 250,10 + 5 =
    // 255,10, and the whole 1255,109 is shown as 1.255,11.
    inserirConta(t, diaBanco(1), 1000.005, QStringLiteral("Pendente"));
    inserirConta(t, diaBanco(2), 0.004, QStringLiteral("Pendente"));
    inserirConta(t, diaBanco(3), 250.10, QStringLiteral("Concluído"));
    inserirConta(t, diaBanco(4), 5, QStringLiteral("pendente")); // not exactly "Pendente"
    frmprincipal *p = abrir();
    // Both loaders write to the same label, so the one called last decides what it speaks of,
    // whichever tab is in front.
    if (t == QStringLiteral("pagar"))
        p->CarregarDesp();
    else
        p->CarregarRec();
    EXPECT_EQ(p->lblestatus->text(), QString::fromUtf8(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(Tabela, Totais,
    ::testing::Values(
        CasoTotais { "pagar", "Total de despesas: 1.255,11  -  Total pago: 255,10  -  Total pendente: 1.000,01" },
        CasoTotais {
            "receber", "Total de receitas: 1.255,11  -  Total recebido: 255,10  -  Total pendente: 1.000,01" }),
    [](const auto &info) { return teste::nomeTeste(info.param.tabela); });

// With nothing due the line still shows all three totals as zeros instead of staying blank.
TEST_F(Principal, SemVencimentosRotuloMostraZeros)
{
    frmprincipal *p = abrir();
    p->CarregarDesp();
    EXPECT_EQ(p->lstpagar->numeroLinhas(), 0);
    EXPECT_EQ(
        p->lblestatus->text(), QStringLiteral("Total de despesas: 0,00  -  Total pago: 0,00  -  Total pendente: 0,00"));
}

// A failed reload must not leave the rows and totals of the last good one on screen.
TEST_F(Principal, FalhaDoBancoEhRelatadaComATotalZerada)
{
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 7);
    frmprincipal *p = abrir();
    // Confirms that a row was listed before the failure; without that, the empty list below would
    // prove nothing.
    ASSERT_EQ(p->lstpagar->numeroLinhas(), 1);
    respondedor.caixas.clear();
    // With the table renamed the query fails while the connection goes on working.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE pagar RENAME TO pagar_antigo"));
    p->CarregarDesp();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(p->lstpagar->numeroLinhas(), 0);
    EXPECT_EQ(
        p->lblestatus->text(), QStringLiteral("Total de despesas: 0,00  -  Total pago: 0,00  -  Total pendente: 0,00"));
}

// A table that cannot be read when the main window loads: its list is empty, the line under it
// shows that list's zero totals (never what another list left there), and the failure is reported.
struct CasoFalhaCarga
{
    // Used as it stands for the test's name.
    const char *caso;
    const char *tabela;
    int aba; // the tab clicked after the load
    const char *rotulo; // the totals line read
    const char *esperado;
    bool despesasLongas = false; // the week then read in parts, the window on screen meanwhile
};

// Has a failure print the case's own name.
void PrintTo(const CasoFalhaCarga &c, std::ostream *os)
{
    *os << c.caso;
}

class FalhaNaCarga : public Principal, public ::testing::WithParamInterface<CasoFalhaCarga>
{
};

// Renames one table before the window is made, so the failure comes during the load, and then
// reads the line of totals that belongs to that table.
TEST_P(FalhaNaCarga, LinhaDeTotaisZeradaEErroRelatado)
{
    // Three different amounts, none of them zero: a total left behind by another list would show
    // as 3, 5 or 9.
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 3);
    inserirConta(QStringLiteral("receber"), diaBanco(1), 5);
    inserirMovimento(diaBanco(1), 9);
    if (GetParam().despesasLongas)
        ConexaoBanco->executar(QStringLiteral("INSERT INTO pagar (rowid, vencimento, valor, estatus) "
                                              "VALUES (600000, '2027/02/01', 1, 'Pendente')"));
    const QString tabela = QString::fromLatin1(GetParam().tabela);
    // QString::arg puts the table's name in both places where %1 stands.
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE %1 RENAME TO %1_antigo").arg(tabela));
    frmprincipal *p = abrir();
    // Tab 0 is in front from the start. Another tab is clicked on the tab bar, as a user would,
    // and the switch loads its list again.
    if (GetParam().aba != 0) {
        QTabBar *abas = p->XTab->tabBar();
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(GetParam().aba).center());
        ASSERT_EQ(p->XTab->currentIndex(), GetParam().aba);
    }
    auto *rotulo = p->findChild<QLabel *>(QString::fromLatin1(GetParam().rotulo));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QString::fromUtf8(GetParam().esperado));
    ASSERT_FALSE(respondedor.caixas.empty());
    // The number of boxes is left open, since both the load and a change of tab may report the
    // same broken table; each box has to be an error.
    for (const auto &c : respondedor.caixas) {
        EXPECT_TRUE(c.texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: "))) << c.texto.toStdString();
        EXPECT_EQ(c.icone, dlg::Icone::Critico);
    }
}

// The third case repeats the second with the expenses read in parts, and the last one reads the
// label under the movements.
INSTANTIATE_TEST_SUITE_P(Tabela, FalhaNaCarga,
    ::testing::Values(CasoFalhaCarga { "DespesasNaoMostramReceitas", "pagar", 0, "lblestatus",
                          "Total de despesas: 0,00  -  Total pago: 0,00  -  Total pendente: 0,00" },
        CasoFalhaCarga { "ReceitasAoTrocarDeAba", "receber", 1, "lblestatus",
            "Total de receitas: 0,00  -  Total recebido: 0,00  -  Total pendente: 0,00" },
        CasoFalhaCarga { "ReceitasComDespesasLongas", "receber", 1, "lblestatus",
            "Total de receitas: 0,00  -  Total recebido: 0,00  -  Total pendente: 0,00", true },
        CasoFalhaCarga { "Movimentos", "movimento", 0, "lblmovimento",
            "Total de movimentos: 0,00  -  Total concluído: 0,00  -  Total pendente: 0,00" }),
    [](const auto &info) { return std::string(info.param.caso); });

// The colour of a row follows its status through pagar.ini: fundo1 for pending entries and fundo3
// for paid ones.
TEST_F(Principal, CoresDasLinhasPeloIni)
{
    const QString ini = ArquivoINI(QStringLiteral("pagar.ini"));
    // The number is hexadecimal with blue in the highest byte, as Visual Basic writes colours:
    // &HC00000 is blue C0 with no green or red. Read as RGB it would give red instead.
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo1"), QStringLiteral("&HC00000"), ini);
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo3"), QStringLiteral("VBRED"), ini);
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 1, QStringLiteral("Pendente"));
    // Written in capitals on purpose: the choice of colour ignores case, accented letter included,
    // while the totals compare the status exactly.
    inserirConta(QStringLiteral("pagar"), diaBanco(2), 2, QStringLiteral("CONCLUÍDO"));
    inserirConta(QStringLiteral("receber"), diaBanco(1), 1, QStringLiteral("Concluído"));
    frmprincipal *p = abrir();
    ASSERT_EQ(p->lstpagar->numeroLinhas(), 2);
    EXPECT_EQ(p->lstpagar->linha(0).cor, QColor(0, 0, 0xC0));
    EXPECT_EQ(p->lstpagar->linha(1).cor, QColor(255, 0, 0));
    // No receber.ini: black.
    EXPECT_EQ(p->lstreceber->linha(0).cor, QColor(0, 0, 0));
}

// One saved order and the amounts it must give; an empty id or tipo leaves that key out of the ini
// file.
struct CasoOrdem
{
    // Counts the ledger's columns from 1 with the code first. This list has no code and counts
    // from 0, so 9 means column 7 here, and 8 means column 6.
    const char *id;
    const char *tipo;
    QStringList valores; // "Valor" column after the saved order
};

class OrdemSalva : public Principal, public ::testing::WithParamInterface<CasoOrdem>
{
};

// Applies the saved order twice, which must give the same list both times and keep the selection
// on the same entry.
TEST_P(OrdemSalva, AtivacaoAplicaAOrdemDosRazoes)
{
    // Sorted as text, "R$ 100,00" would come before "R$ 20,00"; sorted as amounts, 20 comes first.
    // Due dates and amounts give different orders, so each sort can be told from the other.
    inserirConta(QStringLiteral("pagar"), diaBanco(3), 20);
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 100);
    inserirConta(QStringLiteral("pagar"), diaBanco(2), 3.5);
    inserirConta(QStringLiteral("pagar"), diaBanco(4), 1000000);
    const QString ini = ArquivoINI(QStringLiteral("pagar.ini"));
    if (*GetParam().id)
        GravarINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QString::fromLatin1(GetParam().id), ini);
    if (*GetParam().tipo)
        GravarINI(QStringLiteral("ORDEM"), QStringLiteral("tipo"), QString::fromLatin1(GetParam().tipo), ini);
    frmprincipal *p = abrir();
    // The row is looked up by its amount, because its position changes with every sort.
    p->lstpagar->selecionar(int(coluna(p->lstpagar, 7).indexOf(QStringLiteral("R$ 3,50"))));
    for (int vez = 0; vez < 2; ++vez) { // the same order however often it runs
        p->Ativar();
        EXPECT_EQ(coluna(p->lstpagar, 7), GetParam().valores) << "vez " << vez;
    }
    // Re-sorting keeps the selected row.
    ASSERT_EQ(p->lstpagar->linhasSelecionadas().size(), 1);
    EXPECT_EQ(p->lstpagar->texto(p->lstpagar->linhasSelecionadas()[0], 7), QStringLiteral("R$ 3,50"));
}

const QStringList Crescente { "R$ 3,50", "R$ 20,00", "R$ 100,00", "R$ 1.000.000,00" };
const QStringList Decrescente { "R$ 1.000.000,00", "R$ 100,00", "R$ 20,00", "R$ 3,50" };
// Due in 3, 1, 2 and 4 days; with no saved order the list keeps the order the query gave.
const QStringList PorVencimento { "R$ 100,00", "R$ 3,50", "R$ 20,00", "R$ 1.000.000,00" };
// Due in 4, 3, 2 and 1 days.
const QStringList PorVencimentoDecrescente { "R$ 1.000.000,00", "R$ 20,00", "R$ 3,50", "R$ 100,00" };

// A tipo of "1" gives descending order; "0", "2" and a missing value all give ascending. Without
// an id, or with id 1, which is the code this list does not show, the order of the query stays
// even when tipo asks for descending.
INSTANTIATE_TEST_SUITE_P(Tabela, OrdemSalva,
    ::testing::Values(CasoOrdem { "9", "0", Crescente }, CasoOrdem { "9", "1", Decrescente },
        CasoOrdem { "9", "2", Crescente }, CasoOrdem { "9", "", Crescente },
        CasoOrdem { "8", "1", PorVencimentoDecrescente }, CasoOrdem { "8", "0", PorVencimento },
        CasoOrdem { "", "", PorVencimento }, CasoOrdem { "1", "1", PorVencimento }),
    [](const auto &info) { return teste::nomeCaso("id", info.param.id, "tipo", info.param.tipo); });

// ---- the life cycle ----

TEST_F(Principal, CarregamentoEscreveBoasVindasComADataLonga)
{
    frmprincipal *p = abrir();
    // The fixed clock makes the long date a constant that can be compared whole.
    EXPECT_EQ(
        p->textoStatus(), QStringLiteral("Seja bem vindo ao software   -   segunda-feira, 14 de dezembro de 2026"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Quillon"));
    EXPECT_EQ(p->XTab->currentIndex(), 0);
    EXPECT_EQ(p->XTab->count(), 3);
    EXPECT_EQ(p->XTab->tabText(0), QStringLiteral("Despesas pendentes para os próximos 7 dias"));
    EXPECT_EQ(p->XTab->tabText(1), QStringLiteral("Receitas pendentes para os próximos 7 dias"));
}

// The rows are added after the load, so they can appear through a reload alone; each switch of tab
// must load its own list and leave the others as they were.
TEST_F(Principal, TrocaDeAbaRecarregaDespesasOuReceitas)
{
    frmprincipal *p = abrir();
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 1);
    inserirConta(QStringLiteral("receber"), diaBanco(1), 2);
    inserirMovimento(diaBanco(1), 3);
    // Any list still empty after this was not reloaded. Going to tab 2 fills the receipts, and the
    // expenses wait until their own tab is chosen.
    p->XTab->setCurrentIndex(2);
    EXPECT_EQ(p->lstreceber->numeroLinhas(), 1);
    EXPECT_EQ(p->lstmovimento->numeroLinhas(), 0) << "the movement list is built at the load only";
    EXPECT_EQ(p->lstpagar->numeroLinhas(), 0);
    EXPECT_TRUE(p->lblestatus->text().startsWith(QStringLiteral("Total de receitas: 2,00")));
    p->XTab->setCurrentIndex(0);
    EXPECT_EQ(p->lstpagar->numeroLinhas(), 1);
    EXPECT_TRUE(p->lblestatus->text().startsWith(QStringLiteral("Total de despesas: 1,00")));
}

// F10 reaches the menu bar wherever the focus is in the window, as Alt does: the first menu opens
// and the arrows go along the bar; Escape gives the focus back.
TEST_F(Principal, F10AbreOPrimeiroMenu)
{
    frmprincipal *p = abrir();
    // The window must be active before any key is sent, or there would be no focus widget to
    // receive it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    p->lstreceber->setFocus(Qt::TabFocusReason);
    p->XTab->setCurrentWidget(p->lstreceber);
    // The key goes to whatever has the focus, not to the menu bar, since the point is that the bar
    // is reached from anywhere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("mnuprincipal"));
    EXPECT_EQ(p->menuBar()->activeAction(), p->acao(QStringLiteral("mnuprincipal")));
    // An open menu holds the keyboard, so the arrow is sent to the menu.
    QTest::keyClick(menu, Qt::Key_Right);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_NE(QApplication::activePopupWidget(), menu) << "Right goes on to the next menu";
    // The first Escape closes the open menu and the second leaves the menu bar, which is still
    // being worked by keyboard.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // With a modifier it is another key.
    p->lstreceber->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p->lstreceber, Qt::Key_F10, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The tick of the login item follows the database on each activation, so a change made elsewhere
// shows without opening the window again.
TEST_F(Principal, AtivacaoRelerOInterruptorDeLogin)
{
    exigirLogin(QStringLiteral("1"));
    frmprincipal *p = abrir();
    QAction *m = p->acao(QStringLiteral("mnulogininiciar"));
    EXPECT_TRUE(m->isChecked());
    exigirLogin(QStringLiteral("0"));
    p->Ativar();
    EXPECT_FALSE(m->isChecked());
    // A failing read leaves the tick as it was.
    exigirLogin(QStringLiteral("1"));
    // Brings the tick back before the read is made to fail; otherwise keeping it and clearing it
    // would look alike.
    p->Ativar();
    ConexaoBanco->executar(QStringLiteral("DELETE FROM login_inicia"));
    p->Ativar();
    EXPECT_TRUE(m->isChecked());
}

// The activation steps depend on which window had the focus before. The login tick is the probe:
// it changes only if they ran.
TEST_F(Principal, SoJanelasDoProgramaAtivamAPrincipal)
{
    exigirLogin(QStringLiteral("1"));
    frmprincipal *p = abrir();
    // Uses up the first activation while the setting is still "1". If it came later, it would read
    // the new value and clear the tick on its own.
    QApplication::processEvents(); // the first activation
    QAction *m = p->acao(QStringLiteral("mnulogininiciar"));
    ASSERT_TRUE(m->isChecked());
    exigirLogin(QStringLiteral("0"));
    auto *outra = forms::form<frmalerta>();
    outra->show();
    // The focus signal carries QWindow pointers, and a widget has one only after it has been shown
    // or created natively.
    ASSERT_NE(outra->windowHandle(), nullptr);
    // Back from another program: no activation.
    Q_EMIT qApp->focusWindowChanged(nullptr);
    // The signals are sent by hand. Going through a null window is what Qt reports when the focus
    // leaves the program and comes back.
    Q_EMIT qApp->focusWindowChanged(p->windowHandle());
    EXPECT_TRUE(m->isChecked());
    // Back from one of the program's windows: the activation steps run.
    Q_EMIT qApp->focusWindowChanged(outra->windowHandle());
    Q_EMIT qApp->focusWindowChanged(p->windowHandle());
    EXPECT_FALSE(m->isChecked());
}

// The main window's activation when another of the program's windows closes.
class RetornoAPrincipal : public Principal
{
protected:
    // Gives a main window that is active and has a known state: login item ticked and list in
    // due-date order. A later change in either then points to a new activation.
    frmprincipal *abrirAtiva()
    {
        exigirLogin(QStringLiteral("1"));
        inserirConta(QStringLiteral("pagar"), diaBanco(3), 20);
        inserirConta(QStringLiteral("pagar"), diaBanco(1), 100);
        inserirConta(QStringLiteral("pagar"), diaBanco(2), 3.5);
        frmprincipal *p = abrir();
        // The activation is waited for here, so that it is over before a test changes the
        // settings.
        p->activateWindow();
        QApplication::processEvents(); // the first activation
        // No saved order yet: by due date, as the query gives them.
        EXPECT_EQ(coluna(p->lstpagar, 7), (QStringList { "R$ 100,00", "R$ 3,50", "R$ 20,00" }));
        EXPECT_TRUE(p->acao(QStringLiteral("mnulogininiciar"))->isChecked());
        return p;
    }
    // What a ledger window and the settings save while they are open.
    void mudarConfiguracoes()
    {
        // Changes three things the activation reads, each seen in its own place: the order of the
        // expenses, the login tick and the logo.
        const QString ini = ArquivoINI(QStringLiteral("pagar.ini"));
        GravarINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("9"), ini);
        GravarINI(QStringLiteral("ORDEM"), QStringLiteral("tipo"), QStringLiteral("0"), ini);
        exigirLogin(QStringLiteral("0"));
        cfg::gravar(cfg::Configuracoes, QStringLiteral("TipoImagem"), QStringLiteral("1"));
    }
    // Leaves the ledger window as the active one; events are processed so that the main window has
    // lost the focus before the test goes on.
    static frmcontas *abrirLivro(TipoConta tipo)
    {
        frmcontas *j = janelaContas(tipo);
        j->abrir();
        j->activateWindow();
        QApplication::processEvents();
        return j;
    }
};

// The three settings are changed while the ledger is open, and closing it is all that makes the
// main window take them up.
TEST_F(RetornoAPrincipal, FecharOutraJanelaAplicaOQueElaSalvou)
{
    frmprincipal *p = abrirAtiva();
    frmcontas *livro = abrirLivro(TipoConta::Pagar);
    mudarConfiguracoes();
    livro->close();
    // Closing the window only sets the change of focus going; the main window is activated as
    // events are processed.
    QApplication::processEvents();
    EXPECT_EQ(coluna(p->lstpagar, 7), (QStringList { "R$ 3,50", "R$ 20,00", "R$ 100,00" }));
    EXPECT_FALSE(p->acao(QStringLiteral("mnulogininiciar"))->isChecked());
    EXPECT_FALSE(p->lbl1->isVisible());
}

TEST_F(RetornoAPrincipal, FecharJanelaAoFundoNaoMexeNaPrincipal)
{
    // The user works in the receivables window and closes the payables one behind it: the main
    // window is not the one returned to, so nothing of it changes yet.
    frmprincipal *p = abrirAtiva();
    frmcontas *pagar = abrirLivro(TipoConta::Pagar);
    frmcontas *receber = abrirLivro(TipoConta::Receber);
    // The test depends on this: if the receivables window were not the active one, closing the
    // other could lead back to the main window.
    ASSERT_EQ(QApplication::activeWindow(), receber);
    mudarConfiguracoes();
    pagar->close();
    QApplication::processEvents();
    EXPECT_TRUE(p->acao(QStringLiteral("mnulogininiciar"))->isChecked());
    EXPECT_TRUE(p->lbl1->isVisible());
    // Closing the last one returns to the main window, which applies everything.
    receber->close();
    QApplication::processEvents();
    EXPECT_FALSE(p->acao(QStringLiteral("mnulogininiciar"))->isChecked());
    EXPECT_EQ(coluna(p->lstpagar, 7), (QStringList { "R$ 3,50", "R$ 20,00", "R$ 100,00" }));
}

// A window that refuses to close for as long as recusar is set, which gives a close request with
// no return to the main window.
class JanelaTeimosa : public Janela<QWidget>
{
public:
    bool recusar = true;

protected:
    // Ignoring the close event makes Qt keep the window open.
    void aoFechar(QCloseEvent *e) override
    {
        if (recusar)
            e->ignore();
    }
};

// A close request alone must not count as a return to the main window: the window has to be really
// gone.
TEST_F(RetornoAPrincipal, JanelaQueRecusaFecharNaoAtiva)
{
    frmprincipal *p = abrirAtiva();
    auto *outra = forms::form<JanelaTeimosa>();
    outra->show();
    outra->activateWindow();
    QApplication::processEvents();
    mudarConfiguracoes();
    outra->close();
    QApplication::processEvents();
    EXPECT_TRUE(outra->isVisible());
    EXPECT_TRUE(p->acao(QStringLiteral("mnulogininiciar"))->isChecked());
    EXPECT_TRUE(p->lbl1->isVisible());
    // Lifts the refusal, so that the window can be closed once the test is over.
    outra->recusar = false;
}

// ---- what screen readers read ----

QString nomeAcessivel(QWidget *w)
{
    // The result is null when the widget has nothing to offer a screen reader; the empty string
    // then fails the comparison instead of crashing.
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// The name read out has to be the text on screen, also after the text changes.
TEST_F(Principal, LeitorDeTelaLeOsTextosMostrados)
{
    inserirConta(QStringLiteral("receber"), diaBanco(1), 2);
    frmprincipal *p = abrir();
    auto *status = p->statusBar()->findChild<QLabel *>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(nomeAcessivel(status),
        QStringLiteral("Seja bem vindo ao software   -   segunda-feira, 14 de dezembro de 2026"));
    EXPECT_EQ(nomeAcessivel(p->lblmovimento),
        QStringLiteral("Total de movimentos: 0,00  -  Total concluído: 0,00  -  Total pendente: 0,00"));
    QTabBar *abas = p->XTab->tabBar();
    // The change of tab rewrites the label. A name set once when the window was made would still
    // speak of the expenses.
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    EXPECT_EQ(nomeAcessivel(p->lblestatus),
        QStringLiteral("Total de receitas: 2,00  -  Total recebido: 0,00  -  Total pendente: 2,00"));
    // No number of days is stored, so the alert takes 3, and the period runs from the 14th to the
    // 17th.
    p->VerificarVencimentos();
    frmalerta *a = forms::carregado<frmalerta>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(nomeAcessivel(a->lblperiodo),
        QStringLiteral("Mostrando vencimentos no período de 3 dia(s) de 14/12/2026 à  17/12/2026"));
}

// TipoImagem chooses between the logo and a picture of the user's, and is read again at each
// activation.
TEST_F(Principal, ImagemPropriaEscondeOLogotipo)
{
    frmprincipal *p = abrir();
    p->Ativar();
    EXPECT_TRUE(p->lbl1->isVisible());
    cfg::gravar(cfg::Configuracoes, QStringLiteral("TipoImagem"), QStringLiteral("1"));
    // The file does not exist: the logo stays hidden because the user chose a picture, and the
    // picture's own place is hidden too, as there is nothing to show.
    cfg::gravar(cfg::Configuracoes, QStringLiteral("Imagem"), pasta() + QStringLiteral("/nao-existe.jpg"));
    p->Ativar();
    EXPECT_FALSE(p->lbl1->isVisible());
    EXPECT_FALSE(p->img1->isVisible());
    EXPECT_FALSE(p->lbl2->isVisible());
    cfg::gravar(cfg::Configuracoes, QStringLiteral("TipoImagem"), QStringLiteral("0"));
    p->Ativar();
    EXPECT_TRUE(p->lbl2->isVisible());
}

// The tabs fill the width and stay clear of the totals line below them at a normal size; a window
// that is too low must not give them a zero or a greater height.
TEST_F(Principal, LayoutAcompanhaOTamanhoDaJanela)
{
    frmprincipal *p = abrir();
    p->resize(1200, 800);
    QApplication::processEvents();
    // Taken from the central widget, because that is the area the lists are laid out in.
    const int largura = p->centralWidget()->width();
    EXPECT_EQ(p->XTab->width(), largura);
    EXPECT_GT(p->XTab->height(), 300);
    EXPECT_LE(p->XTab->geometry().bottom(), p->lblestatus->geometry().top());
    EXPECT_LE(p->lblmovimento->geometry().bottom(), p->centralWidget()->height());
    // Kept from before the window shrinks, as the limit for the height afterwards.
    const int alturaAntes = p->XTab->height();
    p->resize(300, 120); // too low: the height is left alone, the width still follows
    QApplication::processEvents();
    EXPECT_EQ(p->XTab->width(), p->centralWidget()->width());
    EXPECT_GT(p->XTab->height(), 0);
    EXPECT_LE(p->XTab->height(), alturaAntes);
}

// The two stored settings and the ticks they must give at the load.
struct CasoMenusIniciais
{
    const char *alertas;
    const char *iniciar;
    bool marcaAlerta;
    bool marcaIniciar;
};

class MarcasIniciais : public Principal, public ::testing::WithParamInterface<CasoMenusIniciais>
{
};

TEST_P(MarcasIniciais, MenusMarcadosPelasConfiguracoes)
{
    cfg::gravar(QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"),
        QString::fromLatin1(GetParam().alertas));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("Iniciar"), QString::fromLatin1(GetParam().iniciar));
    frmprincipal *p = abrir();
    EXPECT_EQ(p->acao(QStringLiteral("mnualertavenc"))->isChecked(), GetParam().marcaAlerta);
    EXPECT_EQ(p->acao(QStringLiteral("mnuiniciar"))->isChecked(), GetParam().marcaIniciar);
}

// "0" leaves an item unticked; the other values tried tick it, a "2" and a text that is no number
// included.
INSTANTIATE_TEST_SUITE_P(Tabela, MarcasIniciais,
    ::testing::Values(CasoMenusIniciais { "0", "0", false, false }, CasoMenusIniciais { "1", "1", true, true },
        CasoMenusIniciais { "2", "x", true, true }),
    [](const auto &info) { return teste::nomeCaso("alertas", info.param.alertas, "iniciar", info.param.iniciar); });

// The alert decision of the load: (AlertasVencimento, AlertasMail) → what runs.
struct CasoAlerta
{
    const char *vencimento;
    const char *mail;
    bool marca;
    bool janelaVisivel; // the alert window is left shown
    int envios;
};

// Runs the decision about the alert window and the mail once for each pair of settings.
class DecisaoAlerta : public Principal, public ::testing::WithParamInterface<CasoAlerta>
{
};

TEST_P(DecisaoAlerta, CarregamentoDecideAlertaEEmail)
{
    // Due tomorrow, so the alert has something to show; without an entry in its period the window
    // would stay away whatever the settings say.
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 5);
    cfg::gravar(QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"),
        QString::fromLatin1(GetParam().vencimento));
    // The group of this setting is written with accents, unlike the one above, and the two must be
    // kept exactly as they are.
    cfg::gravar(
        QStringLiteral("Configurações\\exibicao"), QStringLiteral("AlertasMail"), QString::fromLatin1(GetParam().mail));
    frmprincipal *p = abrir();
    EXPECT_EQ(p->acao(QStringLiteral("mnualertavenc"))->isChecked(), GetParam().marca);
    frmalerta *a = forms::carregado<frmalerta>();
    // The pointer is tested first because the window may not be loaded at all.
    EXPECT_EQ(a != nullptr && a->isVisible(), GetParam().janelaVisivel);
    if (!GetParam().janelaVisivel)
        EXPECT_EQ(a, nullptr) << "a hidden alert window is unloaded";
    // Counts the mails asked for: one when due, and not one for each entry.
    EXPECT_EQ(envios, GetParam().envios);
}

// With "1" the window is shown, and the mail follows its own setting. With "0" the mail can still
// go without a window. With "2" the menu item is ticked, but neither the window nor the mail
// comes.
INSTANTIATE_TEST_SUITE_P(Tabela, DecisaoAlerta,
    ::testing::Values(CasoAlerta { "1", "0", true, true, 0 }, CasoAlerta { "1", "1", true, true, 1 },
        CasoAlerta { "0", "1", false, false, 1 }, CasoAlerta { "0", "0", false, false, 0 },
        CasoAlerta { "2", "0", true, false, 0 }, CasoAlerta { "2", "1", true, false, 0 }),
    [](const auto &info) { return teste::nomeCaso("vencimento", info.param.vencimento, "mail", info.param.mail); });

// The two stored backup settings and the backups expected over a whole run of the program.
struct CasoBackup
{
    const char *x;
    const char *id;
    std::vector<bool> esperado; // false = at start, true = at exit
};

class BackupAutomatico : public Principal, public ::testing::WithParamInterface<CasoBackup>
{
};

TEST_P(BackupAutomatico, NoInicioOuNaSaidaUmaVez)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QString::fromLatin1(GetParam().x));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupID"), QString::fromLatin1(GetParam().id));
    // Goes through the login window, as a real start does, and not through abrir.
    frmlogin::abrir();
    frmprincipal *p = forms::carregado<frmprincipal>();
    ASSERT_NE(p, nullptr);
    p->close();
    // Comparing the whole list checks both the moment and the number: { true } means one backup at
    // exit and none at the start.
    EXPECT_EQ(backups, GetParam().esperado);
    EXPECT_TRUE(forms::carregados().isEmpty()) << "closing the main window unloads every window";
    EXPECT_EQ(terminou, 1);
}

// A backup needs BackupX to be "1"; "0" and "2" both give none. BackupID then chooses the moment,
// "0" for the start and "1" for the exit.
INSTANTIATE_TEST_SUITE_P(Tabela, BackupAutomatico,
    ::testing::Values(CasoBackup { "1", "0", { false } }, CasoBackup { "1", "1", { true } },
        CasoBackup { "0", "1", {} }, CasoBackup { "0", "0", {} }, CasoBackup { "2", "1", {} }),
    [](const auto &info) { return teste::nomeCaso("x", info.param.x, "id", info.param.id); });

// Leaving by the menu both unloads the windows and closes the main one, yet the closing steps must
// run a single time.
TEST_F(Principal, SairDescarregaTudoEExecutaOFechamentoUmaVez)
{
    // BackupID is not stored here, and the backup then falls at the exit.
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    frmlogin::abrir();
    frmprincipal *p = forms::carregado<frmprincipal>();
    ASSERT_NE(p, nullptr);
    p->acao(QStringLiteral("mnusair"))->trigger();
    EXPECT_EQ(backups, std::vector<bool> { true });
    EXPECT_TRUE(forms::carregados().isEmpty());
    EXPECT_EQ(terminou, 1);
}

// ---- the due-date alert ----

struct CasoDias
{
    // Not storing the setting differs from storing an empty text: the first gives 3 days, the
    // second 0.
    const char *valor; // nullptr: not stored
    int dias;
};

class DiasDoAlerta : public Principal, public ::testing::WithParamInterface<CasoDias>
{
};

// Puts entries on both sides of the last day, for payables and receivables, and checks the rows,
// the label, and what a second check does.
TEST_P(DiasDoAlerta, ListaDeHojeAteNDias)
{
    if (GetParam().valor)
        cfg::gravar(cfg::Configuracoes, QStringLiteral("AlertasDias"), QString::fromUtf8(GetParam().valor));
    const int n = GetParam().dias;
    // The number at the start of the text counts, so "5 dias" gives 5 and "abc" gives 0. The
    // result is kept between 0 and 3650: "-5" becomes 0 and the very long number becomes 3650.
    EXPECT_EQ(DiasAlerta(), n);
    inserirConta(QStringLiteral("pagar"), diaBanco(-1), 1);
    // Marked as paid and listed all the same: the alert goes by date and not by status.
    inserirConta(QStringLiteral("pagar"), diaBanco(0), 2, QStringLiteral("Concluído"));
    inserirConta(QStringLiteral("pagar"), diaBanco(n), 3);
    inserirConta(QStringLiteral("pagar"), diaBanco(n + 1), 4);
    inserirConta(QStringLiteral("receber"), diaBanco(n), 5);
    inserirConta(QStringLiteral("receber"), diaBanco(n + 1), 6);
    frmprincipal *p = abrir();
    p->VerificarVencimentos();
    frmalerta *a = forms::carregado<frmalerta>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    QStringList pagar = coluna(a->lstpagar, 6);
    // The order of the rows is not the point here, so both sides are compared sorted.
    pagar.sort();
    EXPECT_EQ(pagar, (n == 0 ? QStringList { "R$ 2,00", "R$ 3,00" } : QStringList { "R$ 2,00", "R$ 3,00" }));
    EXPECT_EQ(coluna(a->lstreceber, 6), QStringList { "R$ 5,00" });
    // The label repeats the setting as stored, whatever number it gives.
    const QString guardado = GetParam().valor ? QString::fromUtf8(GetParam().valor) : QStringLiteral("3");
    // The text comes from the setting and the dates from the number used. With "-5" the label says
    // -5 days, while both dates are 14/12/2026.
    EXPECT_EQ(a->lblperiodo->text(),
        QStringLiteral("Mostrando vencimentos no período de ") + guardado + QStringLiteral(" dia(s) de 14/12/2026 à  ")
            + instantePadrao().date().addDays(n).toString(QStringLiteral("dd/MM/yyyy")));
    // A second check does not list the rows twice, and follows a changed number of days.
    p->VerificarVencimentos();
    // A single row shows that the list was emptied before it was filled again.
    EXPECT_EQ(forms::carregado<frmalerta>()->lstreceber->numeroLinhas(), 1);
    if (n >= 3650)
        return; // already the widest span
    // One more day brings in the entry of day n + 1, so the receivables go from one row to two.
    cfg::gravar(cfg::Configuracoes, QStringLiteral("AlertasDias"), QString::number(n + 1));
    p->VerificarVencimentos();
    EXPECT_EQ(forms::carregado<frmalerta>()->lstreceber->numeroLinhas(), 2);
    EXPECT_TRUE(
        forms::carregado<frmalerta>()->lblperiodo->text().contains(QString::number(n + 1) + QStringLiteral(" dia(s)")));
}

INSTANTIATE_TEST_SUITE_P(Tabela, DiasDoAlerta,
    ::testing::Values(CasoDias { nullptr, 3 }, CasoDias { "10", 10 }, CasoDias { "1", 1 }, CasoDias { "0", 0 },
        CasoDias { "abc", 0 }, CasoDias { "", 0 }, CasoDias { "5 dias", 5 }, CasoDias { "120", 120 },
        CasoDias { "-5", 0 }, CasoDias { "99999999999999", 3650 }),
    [](const auto &info) {
        return info.param.valor ? teste::nomeTeste(info.param.valor, teste::Simbolos::PorExtenso)
                                : std::string("nao_gravado");
    });

// At start the alert takes its rows from the ledgers' read of the week: the same rows as a check of
// its own, stored texts that only begin with a date included, whether its days lie within the week
// or past it.
class AlertaDoInicio : public Principal, public ::testing::WithParamInterface<int>
{
};

// Compares the alert left by the load with the one a separate check gives; both have to hold the
// same rows.
TEST_P(AlertaDoInicio, MesmasLinhasDeUmaVerificacao)
{
    const int n = GetParam();
    cfg::gravar(cfg::Configuracoes, QStringLiteral("AlertasDias"), QString::number(n));
    // Has the load itself open the alert.
    cfg::gravar(QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("1"));
    for (const QString &t : { QStringLiteral("pagar"), QStringLiteral("receber") }) {
        inserirConta(t, diaBanco(-1), 1);
        inserirConta(t, diaBanco(0), 2);
        inserirConta(t, diaBanco(n), 3);
        inserirConta(t, diaBanco(n) + QStringLiteral("x"), 4); // after the last day's text
        inserirConta(t, diaBanco(n + 1), 5);
        inserirConta(t, diaBanco(0) + QStringLiteral("x"), 6); // before the next day's
    }
    // Stored dates compare as text: "2026/12/14x" comes after "2026/12/14" but before
    // "2026/12/15". The row of 6 is therefore listed when the period goes past today, and left out
    // when today is its last day.
    const QStringList esperadas = n == 0
        ? QStringList { QStringLiteral("R$ 2,00"), QStringLiteral("R$ 3,00") }
        : QStringList { QStringLiteral("R$ 2,00"), QStringLiteral("R$ 3,00"), QStringLiteral("R$ 6,00") };
    frmprincipal *p = abrir();
    // The first pass reads the alert as the load left it, the second after the check at the end of
    // the loop.
    for (int vez = 0; vez < 2; ++vez) {
        // Asked for again in each pass instead of being kept, in case a check replaces the window.
        frmalerta *a = forms::carregado<frmalerta>();
        ASSERT_NE(a, nullptr) << vez;
        for (ListaRelatorio *l : { a->lstpagar, a->lstreceber }) {
            QStringList valores = coluna(l, 6);
            valores.sort();
            EXPECT_EQ(valores, esperadas) << "dias " << n << ", vez " << vez;
        }
        p->VerificarVencimentos(); // read anew
    }
}

// Today alone, a few days, the last day of the week read at the load, and one day past it.
INSTANTIATE_TEST_SUITE_P(Tabela, AlertaDoInicio, ::testing::Values(0, 3, 7, 8));

// The alert the program opens on its own at start, over the main window, takes the keyboard with
// its first list focused; Escape closes it, and leaves the main window alone once that has the
// keyboard again.
TEST_F(Inicio, AlertaDoInicioTomaOTeclado)
{
    const auto [p, a] = iniciarComAlerta();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isVisible());
    // The windowing system hands over activation in its own time, so it is waited for rather than
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([a] { return QApplication::activeWindow() == a; }));
    EXPECT_EQ(QApplication::focusWidget(), a->lstpagar);

    // Sent to whichever window is active and not to the alert by name, so it reaches the alert
    // only if the alert really has the keyboard.
    teclaNaJanelaAtiva(Qt::Key_Escape);
    // Asks the register of loaded windows and leaves the old pointer alone, since the window may
    // be deleted by then.
    EXPECT_TRUE(QTest::qWaitFor([] { return forms::carregado<frmalerta>() == nullptr; }));
    // The keyboard the alert had comes back, on a desktop without a window manager too.
    ASSERT_TRUE(QTest::qWaitFor([p] { return QApplication::activeWindow() == p; }));
    // The main window is known to be active by now, so this Escape does reach it, and it has to
    // stay open.
    teclaNaJanelaAtiva(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(forms::carregado<frmprincipal>(), p);
    EXPECT_EQ(terminou, 0);
}

TEST_F(Principal, AlertaSemVencimentosNaoAparece)
{
    // One day past the default of 3, so there is nothing to show and the alert is not left loaded.
    inserirConta(QStringLiteral("pagar"), diaBanco(4), 1);
    frmprincipal *p = abrir();
    p->VerificarVencimentos();
    EXPECT_EQ(forms::carregado<frmalerta>(), nullptr);
}

// One list with entries is enough for the alert to appear; the other stays in place, empty.
TEST_F(Principal, AlertaSoDeReceitasDeixaAbaDePagarVazia)
{
    inserirConta(QStringLiteral("receber"), diaBanco(2), 1, QStringLiteral("Concluído"));
    // A decimal colour with red in the lowest byte: 255 is pure red.
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo3"), QStringLiteral("255"),
        ArquivoINI(QStringLiteral("receber.ini")));
    frmprincipal *p = abrir();
    p->VerificarVencimentos();
    frmalerta *a = forms::carregado<frmalerta>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->lstpagar->numeroLinhas(), 0);
    ASSERT_EQ(a->lstreceber->numeroLinhas(), 1);
    EXPECT_EQ(a->lstreceber->linha(0).cor, QColor(255, 0, 0));
    // One column fewer than in the main window's lists, so from here on the same field may have
    // another number: the client is column 4 here and 5 there.
    EXPECT_EQ(a->lstreceber->numeroColunas(), 9);
    EXPECT_EQ(a->lstreceber->coluna(4).titulo, QStringLiteral("Cliente"));
    EXPECT_TRUE(a->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Principal, AlertaOrdenaValorComoNumero)
{
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 20);
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 100);
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 3);
    // The ledger's column 9 is the amount, which is column 6 in the alert. No direction is stored,
    // and the sort is then ascending.
    GravarINI(
        QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("9"), ArquivoINI(QStringLiteral("pagar.ini")));
    frmprincipal *p = abrir();
    p->VerificarVencimentos();
    frmalerta *a = forms::carregado<frmalerta>();
    ASSERT_NE(a, nullptr);
    // As text "R$ 100,00" would come first and "R$ 3,00" last.
    EXPECT_EQ(coluna(a->lstpagar, 6), (QStringList { "R$ 3,00", "R$ 20,00", "R$ 100,00" }));
}

// Entries registered on `data` (stored text), due tomorrow, for the sorts by date and by amount.
class OrdemTipada : public Principal
{
protected:
    // Takes the date as stored text, so a test can also store one that does not read as a date.
    // Every entry is due tomorrow, which puts them all in the week and in the alert, with no due
    // date to tell them apart.
    static void inserir(const char *data, double valor, const char *moeda = "R$")
    {
        // Nothing is stored until gravar at the end of the chain.
        Dados()
            .conta(TipoConta::Pagar)
            .estatus("Pendente")
            .empresa("Empresa")
            .pagamento("Dinheiro")
            .contraparte("Fulano")
            .data(QVariant(QString::fromUtf8(data)))
            .descricao("Aluguel")
            .subcentro("Sala")
            .documento("D1")
            .informacoes("nota")
            .valor(valor)
            .vencimento(QVariant(diaBanco(1)))
            .moeda(QString::fromUtf8(moeda))
            .gravar();
    }
    // The base set-up has to run before anything can be stored. The four rows give different
    // orders by date, by amount and by entry, so a sort on the wrong column shows.
    void SetUp() override
    {
        Principal::SetUp();
        inserir("2026/11/10", 9.99);
        inserir("2025/12/20", 1000);
        inserir("ontem", 0.5);
        inserir("2026/01/05", 100, "USD");
    }
    // Writes the file only; the order takes effect when the main window is next activated or the
    // alert next filled.
    static void ordemSalva(const char *id, const char *tipo)
    {
        const QString ini = ArquivoINI(QStringLiteral("pagar.ini"));
        GravarINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QString::fromLatin1(id), ini);
        GravarINI(QStringLiteral("ORDEM"), QStringLiteral("tipo"), QString::fromLatin1(tipo), ini);
    }
};

TEST_F(OrdemTipada, PrincipalOrdenaDatasComoDatasEValoresComoQuantias)
{
    // "Data" ascending: by day across years; a date that does not read keeps its text and goes first.
    ordemSalva("2", "0");
    frmprincipal *p = abrir();
    p->Ativar();
    // Sorted by the text shown, "05/01/2026" would come before "20/12/2025"; the earlier year has
    // to come first.
    EXPECT_EQ(coluna(p->lstpagar, 0), (QStringList { "ontem", "20/12/2025", "05/01/2026", "10/11/2026" }));
    // "Valor" descending: by amount, whatever the currency before it.
    ordemSalva("9", "1");
    p->Ativar();
    // The number alone counts, with no conversion: USD 100,00 falls between 1.000,00 and 9,99.
    EXPECT_EQ(coluna(p->lstpagar, 7), (QStringList { "R$ 1.000,00", "USD 100,00", "R$ 9,99", "R$ 0,50" }));
    // The total likewise adds the plain numbers: 9,99 + 1000 + 0,50 + 100 = 1.110,49.
    EXPECT_EQ(p->lblestatus->text(),
        QStringLiteral("Total de despesas: 1.110,49  -  Total pago: 0,00  -  Total pendente: 1.110,49"));
}

// The order of this list comes from the ledgers' saved setting, so a click on a heading must leave
// it alone.
TEST_F(OrdemTipada, CliqueNoCabecalhoDaPrincipalNaoReordena)
{
    frmprincipal *p = abrir();
    const QStringList antes = coluna(p->lstpagar, 7);
    QHeaderView *h = p->lstpagar->header();
    // Aims at the middle of the amount heading, since a click near its edge would take hold of the
    // border for resizing.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(7) + h->sectionSize(7) / 2, h->height() / 2));
    EXPECT_EQ(coluna(p->lstpagar, 7), antes);
    // All due on the same day, so they stand in the order they were stored.
    EXPECT_EQ(antes, (QStringList { "R$ 9,99", "R$ 1.000,00", "R$ 0,50", "USD 100,00" }));
}

// The same saved order read by the alert, this time descending, so the date that does not read
// goes last.
TEST_F(OrdemTipada, AlertaOrdenaDatasComoDatas)
{
    ordemSalva("2", "1");
    frmprincipal *p = abrir();
    p->VerificarVencimentos();
    frmalerta *a = forms::carregado<frmalerta>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(coluna(a->lstpagar, 0), (QStringList { "10/11/2026", "05/01/2026", "20/12/2025", "ontem" }));
    EXPECT_EQ(coluna(a->lstpagar, 6), (QStringList { "R$ 9,99", "USD 100,00", "R$ 1.000,00", "R$ 0,50" }));
}

// The payables can still be read and have a row to show, but the alert must not stay open with
// half its content: the error is reported once and the window is unloaded.
TEST_F(Principal, AlertaComFalhaDoBancoRelataEDescarrega)
{
    frmprincipal *p = abrir();
    respondedor.caixas.clear();
    ConexaoBanco->executar(QStringLiteral("ALTER TABLE receber RENAME TO receber_antigo"));
    inserirConta(QStringLiteral("pagar"), diaBanco(1), 1);
    p->VerificarVencimentos();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(forms::carregado<frmalerta>(), nullptr);
}

} // namespace
