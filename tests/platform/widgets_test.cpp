/*
 * Drives a date box and a report list through key presses, mouse events and direct calls, and
 * checks the texts, order, widths and signals that come out. Typed rows take a fixed path: the
 * columns are defined first, a LinhasTipadas is built from the model's types, its cells are filled
 * and fecharLinha ends the row. The batch then replaces the list's rows through definirDados, or
 * joins them when it was written through dadosParaAcrescentar and publicar is called. Sorting,
 * selection, colours and column widths are checked on top of those rows.
 */
#include "platform/datebox.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "support/lista.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <tuple>

using namespace plataforma;

TEST(CaixaData, VaziaValidaEImpossivel)
{
    CaixaData c;
    // An empty box counts as valid although its date is not, so a caller that needs a date has to
    // check vazia or data as well as valida.
    EXPECT_TRUE(c.vazia());
    EXPECT_TRUE(c.valida());
    EXPECT_FALSE(c.data().isValid());
    c.definirData(QDate(2026, 1, 31));
    EXPECT_EQ(c.texto(), QStringLiteral("31/01/2026"));
    EXPECT_EQ(c.data(), QDate(2026, 1, 31));
    // February has no 31st day. The text stays in the box, which is then neither empty nor valid.
    c.definirTexto(QStringLiteral("31/02/2026"));
    EXPECT_FALSE(c.vazia());
    EXPECT_FALSE(c.valida());
    c.definirTexto(QStringLiteral("2026/12/14")); // as stored
    EXPECT_EQ(c.texto(), QStringLiteral("14/12/2026"));
    c.limpar();
    EXPECT_TRUE(c.vazia());
}

// The first and last days a box reads as dates (its calendars show the same years), and year 0.
TEST(CaixaData, AnosDeUmAQuatroDigitos)
{
    // An invalid QDate marks digits that must be refused. Its isValid() therefore also serves as
    // the answer expected from valida(). QDate has no year 0, so 31/12/0000 can't be a date.
    const struct
    {
        const char *digitado;
        QDate lida;
    } casos[] = {
        { "01/01/0001", QDate(1, 1, 1) },
        { "31/12/9999", QDate(9999, 12, 31) },
        { "31/12/0000", QDate() },
    };
    CaixaData c;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado);
        // Typed keys go into whatever the line already holds, so the previous case is cleared
        // first.
        c.limpar();
        QTest::keyClicks(c.editor(), QString::fromLatin1(caso.digitado));
        EXPECT_EQ(c.data(), caso.lida);
        EXPECT_EQ(c.valida(), caso.lida.isValid());
    }
}

TEST(CaixaData, DigitadaSemBarrasEhCompletada)
{
    CaixaData c;
    c.show();
    c.editor()->setFocus();
    QTest::keyClicks(c.editor(), QStringLiteral("14122026"));
    // Typing neither presses Return nor moves the focus, so the signal that ends an edit is sent
    // by hand. The eight digits 14122026 must then read as 14/12/2026.
    Q_EMIT c.editor()->editingFinished();
    EXPECT_EQ(c.data(), QDate(2026, 12, 14));
    c.limpar();
    // Letters are dropped and the digit between them is kept: of a, b, 1 and x the line holds "1".
    QTest::keyClicks(c.editor(), QStringLiteral("ab1x"));
    EXPECT_EQ(c.texto(), QStringLiteral("1"));
}

// A date box deleted with the focus in its line (as in a dialog deleted with the focus left in it):
// ~QWidget takes the focus away and the line reports the edit finished, after the box's own
// destructor has run. Nothing of the box may answer then (it would complete the date typed without
// bars on what is left of it).
TEST(CaixaData, DestruidaComOFocoNaoRespondeMais)
{
    auto *c = new CaixaData;
    c->show();
    c->activateWindow();
    // A widget gets the application's focus only in an active window. Without this wait the
    // deletion could happen with the focus elsewhere, and the test would pass without proving
    // anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    c->editor()->setFocus();
    QTest::keyClicks(c->editor(), QStringLiteral("14122026"));
    ASSERT_EQ(QApplication::focusWidget(), c->editor());
    QStringList escritos;
    // The context object of the connection. It is declared after the list it writes to, so it is
    // destroyed first and the connection ends before the list does.
    QObject testemunha;
    // Connected after the typing, so the list records just the changes made to the line while the
    // box is being deleted.
    QObject::connect(c->editor(), &QLineEdit::textChanged, &testemunha, [&](const QString &t) { escritos << t; });
    delete c;
    EXPECT_EQ(escritos, QStringList());
}

// The focus sits in the box's line: a screen reader announces the line with the box's name, given
// to the box itself or by its label.
TEST(CaixaData, ALinhaLevaONomeDaCaixa)
{
    // The widgets below are children of this window on the stack, which deletes them when the test
    // ends.
    QWidget janela;
    auto *l = new QVBoxLayout(&janela);
    auto *nomeada = new CaixaData(&janela);
    nomeada->setAccessibleName(QStringLiteral("Data inicial"));
    auto *rotulo = new QLabel(QStringLiteral("&Vencimento:"), &janela);
    auto *rotulada = new CaixaData(&janela);
    // The buddy is the box, not its inner line, so the name has to be passed on to the line that
    // holds the focus. The & marks the shortcut key and is left out of the name read.
    rotulo->setBuddy(rotulada);
    l->addWidget(nomeada);
    l->addWidget(rotulo);
    l->addWidget(rotulada);
    janela.show();
    const auto nomeLido = [](QWidget *w) {
        // The query can return null, for which an empty name is given back. The comparison then
        // fails instead of the test crashing.
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(nomeLido(nomeada->editor()), QStringLiteral("Data inicial"));
    EXPECT_EQ(nomeLido(rotulada->editor()), QStringLiteral("Vencimento:"));
}

TEST(ListaRelatorio, ModeloConsistenteEmTodasAsOperacoes)
{
    ListaRelatorio l;
    // The tester follows the model's signals and aborts the run on an inconsistent one, so the
    // calls below are checked even where no expectation follows them.
    QAbstractItemModelTester tester(l.modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    l.adicionarColuna(QStringLiteral("Código"), 0);
    l.adicionarColuna(QStringLiteral("Valor"), 1200, Qt::AlignRight, QStringLiteral("1"));
    std::vector<LinhaLista> linhas;
    // Amounts fall as the index grows: row 0 holds R$ 1000,00 and row 999 holds R$ 1,00. Ascending
    // order by column 1 must therefore bring row 999 to the top, together with its dado.
    for (int i = 0; i < 1000; ++i)
        linhas.push_back(
            LinhaLista { { QString::number(i), QStringLiteral("R$ %1,00").arg(1000 - i) }, QColor(Qt::red), i });
    l.definirLinhas(std::move(linhas));
    EXPECT_EQ(l.numeroLinhas(), 1000);
    l.definirChaveOrdenacao(1);
    l.ordenar();
    EXPECT_EQ(l.texto(0, 0), QStringLiteral("999"));
    EXPECT_EQ(l.linha(0).dado.toInt(), 999);
    // One cell for two columns. The row lands at index 1000, after the thousand sorted ones.
    l.adicionarLinha({ QStringLiteral("x") });
    EXPECT_EQ(l.texto(1000, 1), QString()); // missing sub-items read empty
    l.definirCorLinha(3, QColor(Qt::blue));
    // Read from column 1 to show that a row's colour covers more than its first cell.
    EXPECT_EQ(l.modelo()->data(l.modelo()->index(3, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // From here the first cell gives no colour of its own, an invalid QVariant, even in row 3,
    // which was just coloured blue.
    l.definirCorPrimeiraCelula(false);
    EXPECT_FALSE(l.modelo()->data(l.modelo()->index(3, 0), Qt::ForegroundRole).isValid());
    l.limpar();
    EXPECT_EQ(l.numeroLinhas(), 0);
}

TEST(ListaRelatorio, LargurasEmTwipsEPosicoesDasColunas)
{
    ListaRelatorio l;
    for (const char *t : { "A", "B", "C" })
        l.adicionarColuna(QString::fromLatin1(t), 1440);
    l.definirLarguraColunaTwips(1, 2880);
    // Header sections are whole pixels, so a width in twips doesn't come back exactly. At 96 dpi
    // one pixel is 15 twips, which the tolerance of 20 covers.
    EXPECT_NEAR(l.larguraColunaTwips(1), 2880, 20);
    // Moving column 2 to the front pushes column 0 to position 1. Column indexes stay the same;
    // what changes is where they are shown.
    l.definirPosicaoColuna(2, 0);
    EXPECT_EQ(l.posicaoColuna(2), 0);
    EXPECT_EQ(l.posicaoColuna(0), 1);
    l.definirLarguraColunaTwips(7, 100); // out of range: ignored
    l.definirPosicaoColuna(0, 9);
    EXPECT_EQ(l.posicaoColuna(0), 1);
}

TEST(ListaRelatorio, DuploCliqueEBotaoDireito)
{
    ListaRelatorio l;
    l.adicionarColuna(QStringLiteral("A"), 1440);
    l.adicionarLinha({ QStringLiteral("um") });
    l.resize(300, 200);
    l.show();
    QSignalSpy duplo(&l, &ListaRelatorio::duploClique);
    QSignalSpy direito(&l, &ListaRelatorio::botaoDireitoSolto);
    // Taken after show(), once the row has a place on screen. The events go to the viewport
    // because that is where item views receive the mouse.
    const QPoint p = l.visualRect(l.modelo()->index(0, 0)).center();
    // Qt's item views accept a double click on the index pressed before it and treat any other as
    // a plain press, so this press comes first.
    QTest::mousePress(l.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseClick(l.viewport(), Qt::RightButton, {}, p);
    EXPECT_EQ(duplo.count(), 1);
    EXPECT_EQ(direito.count(), 1);
}

namespace {

// A list of typed rows as a window builds it: key, date, repeated name, amount with its currency,
// free text.
class ListaTipada : public ::testing::Test
{
protected:
    // Loads five rows picked for their edge cases: rows 1 and 4 share a date and a name differing
    // in case, row 3 has an unreadable date and no amount, and row 2 has a negative amount.
    void SetUp() override
    {
        lista.definirColunas(TabelaColunas()
                                 .chave(QStringLiteral("ID"), 600)
                                 .data(QStringLiteral("Data"), 1200)
                                 .repetido(QStringLiteral("Nome"), 2000)
                                 .dinheiro(QStringLiteral("Valor"), 1200, Qt::AlignRight)
                                 .texto(QStringLiteral("Obs"), 2000));
        struct L
        {
            qint64 id;
            const char *data, *nome;
            std::optional<qint64> centavos;
            const char *moeda, *obs;
        };
        const L ls[] = { { 1, "2026/12/01", "beta", 123456, "R$", "x" }, { 2, "2025/01/31", "Álvaro", -250, "USD", "" },
            { 3, "ontem", "alfa", std::nullopt, "R$", "ç" }, { 4, "2026/12/01", "BETA", 99999999, "R$", "y" },
            { 5, "2024/02/29", "Zé", 5, "€", "z" } };
        // Built from the model's column types, so definirColunas must have run before this.
        LinhasTipadas d(lista.modelo()->tipos());
        for (const L &l : ls) {
            d.chave(0, l.id);
            d.dataArmazenada(1, QByteArrayView(l.data));
            d.repetido(2, QByteArrayView(l.nome));
            // Cents times 100 give ten-thousandths: 123456 becomes 12345600, shown as R$ 1.234,56.
            // A missing amount is passed as nullopt, not as zero, and its cell stays empty.
            d.dinheiro(3, l.centavos ? std::optional(Dinheiro::deDezMilesimos(*l.centavos * 100)) : std::nullopt,
                QByteArrayView(l.moeda));
            d.texto(4, QByteArrayView(l.obs));
            // The row key is ten times the ID, so a test can tell the key of a row from the value
            // in its ID column.
            d.fecharLinha(l.id * 10);
        }
        lista.definirDados(std::move(d));
    }
    QStringList coluna(int c) const
    {
        QStringList r;
        for (int i = 0; i < lista.numeroLinhas(); ++i)
            r << lista.texto(i, c);
        return r;
    }
    // Returns the ID column after sorting, which identifies the rows because the IDs are unique. A
    // call starts from the order the previous one left, and that decides how ties come out.
    QStringList ordenarPor(int c, Qt::SortOrder o)
    {
        lista.definirChaveOrdenacao(c);
        lista.definirOrdem(o);
        lista.ordenar();
        return coluna(0);
    }
    ListaRelatorio lista;
    // Declared after the list, so it is created once the model exists and destroyed before it. It
    // also watches the loading in SetUp.
    QAbstractItemModelTester tester { lista.modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(ListaTipada, CelulasFormatadasDosValoresCrus)
{
    EXPECT_EQ(coluna(0), (QStringList { "1", "2", "3", "4", "5" }));
    // Stored dates are shown day first, while a text that is no date, such as "ontem", appears as
    // it was given.
    EXPECT_EQ(coluna(1), (QStringList { "01/12/2026", "31/01/2025", "ontem", "01/12/2026", "29/02/2024" }));
    EXPECT_EQ(coluna(3), (QStringList { "R$ 1.234,56", "USD -2,50", "", "R$ 999.999,99", "€ 0,05" }));
    EXPECT_EQ(coluna(4), (QStringList { "x", "", "ç", "y", "z" }));
    EXPECT_EQ(lista.chaveLinha(1), 20);
    // The tag follows the column's type: "1" for keys and amounts, "2" for dates and none for
    // repeated names.
    EXPECT_EQ(lista.tagColuna(0), QStringLiteral("1"));
    EXPECT_EQ(lista.tagColuna(1), QStringLiteral("2"));
    EXPECT_EQ(lista.tagColuna(2), QString());
    EXPECT_EQ(lista.tagColuna(3), QStringLiteral("1"));
    const QModelIndex valor = lista.modelo()->index(0, 3);
    // The value role gives the raw number behind the cell: ten-thousandths for an amount and the
    // Julian day for a date.
    EXPECT_EQ(lista.modelo()->data(valor, ModeloLista::PapelValor).toLongLong(), 12345600);
    EXPECT_EQ(lista.modelo()->data(lista.modelo()->index(0, 1), ModeloLista::PapelValor).toLongLong(),
        QDate(2026, 12, 1).toJulianDay());
}

TEST_F(ListaTipada, OrdenaPelosValoresCrus)
{
    // Amounts as numbers (the empty one as zero), dates as dates (the unreadable one as zero),
    // names by pt_BR collation without regard to case, ties in their previous order.
    EXPECT_EQ(ordenarPor(3, Qt::AscendingOrder), (QStringList { "2", "3", "5", "1", "4" }));
    // Exact reverse of the ascending order, as no two amounts are equal. It also leaves row 4
    // ahead of row 1 for the next sort.
    EXPECT_EQ(ordenarPor(3, Qt::DescendingOrder), (QStringList { "4", "1", "5", "3", "2" }));
    // Rows 1 and 4 have the same date. Row 4 comes first because the previous sort left it ahead.
    EXPECT_EQ(ordenarPor(1, Qt::AscendingOrder), (QStringList { "3", "5", "2", "4", "1" }));
    EXPECT_EQ(ordenarPor(0, Qt::AscendingOrder), (QStringList { "1", "2", "3", "4", "5" }));
    EXPECT_EQ(ordenarPor(2, Qt::AscendingOrder), (QStringList { "3", "2", "1", "4", "5" }));
    // Descending order doesn't mirror ties: beta (1) still precedes BETA (4), as in the ascending
    // order before it.
    EXPECT_EQ(ordenarPor(2, Qt::DescendingOrder), (QStringList { "5", "1", "4", "2", "3" }));
    // The empty text comes first, and ç goes before x as a Portuguese reader expects, although its
    // character code is higher than that of z.
    EXPECT_EQ(ordenarPor(4, Qt::AscendingOrder), (QStringList { "2", "3", "1", "4", "5" }));
}

TEST_F(ListaTipada, SelecaoSegueAsLinhasECargaALimpa)
{
    lista.selecionar(1); // id 2
    lista.selecionar(4); // id 5
    // The order becomes 4, 1, 5, 3, 2. The selected IDs 5 and 2 move to rows 2 and 4, so reading
    // the selection from the top gives keys 50 and 20.
    ordenarPor(3, Qt::DescendingOrder);
    QList<qint64> sel;
    for (int l : lista.linhasSelecionadas())
        sel << lista.chaveLinha(l);
    EXPECT_EQ(sel, (QList<qint64> { 50, 20 }));
    lista.definirCorLinha(0, QColor(Qt::red));
    EXPECT_EQ(lista.linhasSelecionadas().size(), 2) << "recolouring keeps the selection";
    EXPECT_EQ(lista.corLinha(0), QColor(Qt::red));
    // Even a load of no rows replaces the old ones, and the selection goes with them.
    lista.definirDados(LinhasTipadas(lista.modelo()->tipos()));
    EXPECT_TRUE(lista.linhasSelecionadas().isEmpty());
    EXPECT_EQ(lista.numeroLinhas(), 0);
}

TEST_F(ListaTipada, LinhasAcrescentadasEmBlocos)
{
    // A reference to rows held by the model. What is written here stays out of the list until
    // publicar.
    LinhasTipadas &d = lista.modelo()->dadosParaAcrescentar();
    for (int i = 0; i < 3; ++i) {
        d.chave(0, 100 + i);
        d.data(1, QDate(2026, 1, 1 + i));
        d.repetido(2, QStringLiteral("beta"));
        // No currency is given, so the cell reads "1,00" without a prefix.
        d.dinheiro(3, Dinheiro::deDezMilesimos(10000));
        d.texto(4, QStringLiteral("n"));
        d.fecharLinha(100 + i);
    }
    EXPECT_EQ(lista.numeroLinhas(), 5) << "not shown before publishing";
    lista.modelo()->publicar();
    EXPECT_EQ(lista.numeroLinhas(), 8);
    EXPECT_EQ(lista.texto(7, 1), QStringLiteral("03/01/2026"));
    EXPECT_EQ(lista.texto(7, 3), QStringLiteral("1,00"));
}

TEST_F(ListaTipada, MemoriaDaOrdemEscritaAntesNaoMudaLinhaNemOrdem)
{
    ModeloLista *m = lista.modelo();
    // Never below the rows listed, never past the rows read nor the room asked for.
    EXPECT_FALSE(m->tocarOrdem(40, 3));
    // The smaller argument sets the limit. With five rows listed, 3 gave nothing to do; 20 goes
    // further and returns true, and repeating it returns false. A request for 1000 then stops at
    // 40.
    EXPECT_TRUE(m->tocarOrdem(40, 20));
    EXPECT_FALSE(m->tocarOrdem(40, 20));
    EXPECT_TRUE(m->tocarOrdem(40, 1000)); // to 40
    EXPECT_FALSE(m->tocarOrdem(40, 1000));
    EXPECT_EQ(coluna(0), (QStringList { "1", "2", "3", "4", "5" }));
    // The rows read meanwhile are published and sorted as ever.
    LinhasTipadas &d = m->dadosParaAcrescentar();
    for (int i = 6; i <= 7; ++i) {
        d.chave(0, i);
        d.data(1, QDate(2026, 1, i));
        d.repetido(2, QStringLiteral("gama"));
        // Amounts of 600,00 and 700,00 fall between the 1.234,56 of row 1 and the 0,05 of row 5,
        // so descending order must place 7 and 6 there.
        d.dinheiro(3, Dinheiro::deDezMilesimos(i * 1'000'000));
        d.texto(4, QStringLiteral("n"));
        d.fecharLinha(i * 10);
    }
    m->publicar();
    EXPECT_EQ(coluna(0), (QStringList { "1", "2", "3", "4", "5", "6", "7" }));
    EXPECT_EQ(ordenarPor(3, Qt::DescendingOrder), (QStringList { "4", "1", "7", "6", "5", "3", "2" }));
    EXPECT_EQ(ordenarPor(0, Qt::AscendingOrder), (QStringList { "1", "2", "3", "4", "5", "6", "7" }));
}

namespace {

// Makes rows for a list whose columns are already set as one text followed by one amount. Amounts
// come in cents, and the rows are closed without a key.
LinhasTipadas linhasDeValores(const ListaRelatorio &l, const std::vector<std::pair<qint64, const char *>> &valores)
{
    LinhasTipadas d(l.modelo()->tipos());
    for (const auto &[centavos, moeda] : valores) {
        d.texto(0, QStringLiteral("x"));
        d.dinheiro(1, Dinheiro::deDezMilesimos(centavos * 100), QByteArrayView(moeda));
        d.fecharLinha();
    }
    return d;
}

} // namespace

TEST(ListaRelatorio, ColunaDeDinheiroNuncaCortaUmValor)
{
    struct Caso
    {
        const char *nome;
        double twips; // the width the window or the user sets
        std::vector<std::pair<qint64, const char *>> valores;
        const char *maisLargo; // the widest cell, as the list shows it
    };
    // In the last case the prefix comes from one row and the digits from another. The cells read
    // R$ 9.999.999,99 and Libras 0,01, yet the column must have room for the longest prefix beside
    // the longest number.
    const Caso casos[] = {
        { "large amount in reais", 1239, { { 1851842075, "R$" }, { 100, "R$" } }, "R$ 18.518.420,75" },
        { "negative amount", 1239, { { -99999999999, "USD" }, { 5, "R$" } }, "USD -999.999.999,99" },
        { "prefix of another row", 1239, { { 999999999, "R$" }, { 1, "Libras" } }, "Libras 9.999.999,99" },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ListaRelatorio l;
        l.definirColunas(TabelaColunas().texto(QStringLiteral("Doc"), 1000).dinheiro(QStringLiteral("Valor"), c.twips));
        l.definirDados(linhasDeValores(l, c.valores));
        // The upper bound: three more digits must not fit. Without it, a column of any excessive
        // width would pass.
        EXPECT_FALSE(teste::cabeNaColuna(&l, 1, QString::fromUtf8(c.maisLargo) + QStringLiteral("000")))
            << "the column is as wide as the widest value, not wider than it needs";
        EXPECT_TRUE(teste::cabeNaColuna(&l, 1, QString::fromUtf8(c.maisLargo)));
        // A width set afterwards (a stored layout) keeps the amounts whole too.
        l.definirLarguraColunaTwips(1, 600);
        EXPECT_TRUE(teste::cabeNaColuna(&l, 1, QString::fromUtf8(c.maisLargo)));
    }
}

// A summary's cells of counts and sums are text: a column marked as holding figures widens to the
// widest of them, like amounts; any other text column keeps its width and cuts a long text.
TEST(ListaRelatorio, ColunaDeFigurasEmTextoNuncaCortaUmaFigura)
{
    ListaRelatorio l;
    // inteira() marks the column added just before it, so Pendentes and Pagas hold figures and
    // Nome doesn't.
    l.definirColunas(TabelaColunas()
                         .texto(QStringLiteral("Nome"), 1000)
                         .texto(QStringLiteral("Pendentes"), 1200)
                         .inteira()
                         .texto(QStringLiteral("Pagas"), 1200)
                         .inteira());
    LinhasTipadas d(l.modelo()->tipos());
    for (const auto &[nome, pendentes, pagas] :
        { std::tuple { "Aluguel com um nome longo demais", "35680 (891.085.757,00)", "1 (2,00)" },
            std::tuple { "Água", "2 (10,00)", "3 (4,00)" } }) {
        d.texto(0, QString::fromUtf8(nome));
        d.texto(1, QString::fromUtf8(pendentes));
        d.texto(2, QString::fromUtf8(pagas));
        d.fecharLinha();
    }
    l.definirDados(std::move(d));
    EXPECT_TRUE(teste::cabeNaColuna(&l, 1, QStringLiteral("35680 (891.085.757,00)")));
    EXPECT_EQ(l.header()->sectionSize(2), fmt::twipsParaPixels(1200)) << "short figures keep the set width";
    EXPECT_EQ(l.header()->sectionSize(0), fmt::twipsParaPixels(1000)) << "a name is no figure";
    // A width set afterwards (a stored layout) keeps the figures whole too.
    l.definirLarguraColunaTwips(1, 600);
    EXPECT_TRUE(teste::cabeNaColuna(&l, 1, QStringLiteral("35680 (891.085.757,00)")));
}

// Thousands of rows of the same width and one wider among them, first or last, also appended later:
// the widest is the one that sets the column.
TEST(ListaRelatorio, FiguraMaisLargaEntreMuitasLinhas)
{
    const QString larga = QStringLiteral("1 (1.111.111.111,11)");
    for (const bool noFim : { false, true }) {
        SCOPED_TRACE(noFim ? "the wide one last" : "the wide one first");
        ListaRelatorio l;
        l.definirColunas(TabelaColunas().texto(QStringLiteral("Total"), 600).inteira());
        LinhasTipadas d(l.modelo()->tipos());
        for (int i = 0; i < 5000; ++i) {
            // The wide text goes to row 0 or row 4999, so a measurement that left out either end
            // of the rows would fail here.
            d.texto(0, i == (noFim ? 4999 : 0) ? larga : QStringLiteral("99 (999.999,99)"));
            d.fecharLinha();
        }
        l.definirDados(std::move(d));
        EXPECT_TRUE(teste::cabeNaColuna(&l, 0, larga));
        EXPECT_FALSE(teste::cabeNaColuna(&l, 0, larga + QStringLiteral("000"))) << "no wider than it needs";
        // Wider than anything loaded before, so publishing this single row has to widen the column
        // again.
        LinhasTipadas &mais = l.modelo()->dadosParaAcrescentar();
        mais.texto(0, QStringLiteral("12345 (99.999.999.999,99)"));
        mais.fecharLinha();
        l.modelo()->publicar();
        EXPECT_TRUE(teste::cabeNaColuna(&l, 0, QStringLiteral("12345 (99.999.999.999,99)")));
    }
}

TEST(ListaRelatorio, LarguraDoUsuarioValeQuandoCabeEColunaOcultaFicaOculta)
{
    ListaRelatorio l;
    l.definirColunas(TabelaColunas().texto(QStringLiteral("Doc"), 1000).dinheiro(QStringLiteral("Valor"), 1239));
    l.definirDados(linhasDeValores(l, { { 1851842075, "R$" } }));
    l.definirLarguraColunaTwips(1, 4000);
    EXPECT_EQ(l.header()->sectionSize(1), fmt::twipsParaPixels(4000)) << "wide enough: the user's width";
    l.definirLarguraColunaTwips(1, 0);
    EXPECT_EQ(l.header()->sectionSize(1), 0) << "a column hidden at width 0 stays hidden";
    // R$ 999.999.999,99 would widen a visible column of 1239 twips. Loading it shows that new data
    // doesn't bring back a hidden one.
    l.definirDados(linhasDeValores(l, { { 99999999999, "R$" } }));
    EXPECT_EQ(l.header()->sectionSize(1), 0);
}

TEST(ListaRelatorio, ValoresAcrescentadosOuOutraFonteAlarganAColuna)
{
    ListaRelatorio l;
    l.definirColunas(TabelaColunas().texto(QStringLiteral("Doc"), 1000).dinheiro(QStringLiteral("Valor"), 1239));
    l.definirDados(linhasDeValores(l, { { 100, "R$" } }));
    EXPECT_EQ(l.header()->sectionSize(1), fmt::twipsParaPixels(1239)) << "small amounts keep the set width";
    LinhasTipadas &d = l.modelo()->dadosParaAcrescentar();
    d.texto(0, QStringLiteral("y"));
    // The LL suffix makes the product 64-bit, as 185184207500 doesn't fit in 32 bits.
    d.dinheiro(1, Dinheiro::deDezMilesimos(1851842075LL * 100), QByteArrayView("R$"));
    d.fecharLinha();
    l.modelo()->publicar();
    EXPECT_TRUE(teste::cabeNaColuna(&l, 1, QStringLiteral("R$ 18.518.420,75")));
    QFont f = l.font();
    f.setPointSizeF(f.pointSizeF() * 2);
    // No rows are loaded after this, so the font change by itself must make the column wider.
    l.setFont(f);
    EXPECT_TRUE(teste::cabeNaColuna(&l, 1, QStringLiteral("R$ 18.518.420,75"))) << "a larger font";
}
