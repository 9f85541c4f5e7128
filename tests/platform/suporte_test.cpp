// The test support itself: case names and the list reader.
#include "support/lista.h"
#include "support/nomes.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

using teste::Simbolos;

// Accents are dropped, and a run of other characters becomes one underscore, with none left at the
// ends: the colon and space after "pago" give a single one. The percent sign is spelled out even
// in this default mode.
TEST(NomeTeste, SoLetrasDigitosESublinhados)
{
    EXPECT_EQ(teste::nomeTeste(QStringLiteral("Concluído")), "Concluido");
    EXPECT_EQ(teste::nomeTeste(QStringLiteral("José Çá D'Ávila")), "Jose_Ca_D_Avila");
    EXPECT_EQ(teste::nomeTeste(QStringLiteral("  Total pago: 1,00 ")), "Total_pago_1_00");
    EXPECT_EQ(teste::nomeTeste(QStringLiteral("%Concluído%")), "pct_Concluido_pct");
    EXPECT_EQ(teste::nomeTeste(QString()), "vazio");
    // Text with nothing usable in it is named like empty text; only a null pointer gets a name of
    // its own.
    EXPECT_EQ(teste::nomeTeste(QStringLiteral("—")), "vazio");
    EXPECT_EQ(teste::nomeTeste(static_cast<const char *>(nullptr)), "nulo");
}

// By the default rule 1234.56 and 1234,56 would both come out as 1234_56, and GoogleTest refuses
// two cases of the same name in a suite.
TEST(NomeTeste, SimbolosPorExtensoSeparamTextosParecidos)
{
    EXPECT_EQ(teste::nomeTeste("1.234,56", Simbolos::PorExtenso), "1_ponto_234_virgula_56");
    EXPECT_EQ(teste::nomeTeste("1234.56", Simbolos::PorExtenso), "1234_ponto_56");
    EXPECT_EQ(teste::nomeTeste("1234,56", Simbolos::PorExtenso), "1234_virgula_56");
    EXPECT_EQ(teste::nomeTeste("-10", Simbolos::PorExtenso), "menos_10");
    EXPECT_EQ(teste::nomeTeste("R$ 10", Simbolos::PorExtenso), "R_cifrao_10");
    EXPECT_EQ(teste::nomeTeste(u"a\\_c", Simbolos::PorExtenso), "a_contrabarra_sublinhado_c");
    // A symbol with no word of its own is written as its code point in hex.
    EXPECT_EQ(teste::nomeTeste(u"€5", Simbolos::PorExtenso), "u20ac_5");
}

TEST(NomeTeste, PartesDeUmCaso)
{
    // In a number the minus sign joins its digits, menos3, while the text "-10" above gives
    // menos_10.
    EXPECT_EQ(teste::nomeCaso("Pagar", QStringLiteral("Data Cad."), true, -3, 12), "Pagar_Data_Cad_sim_menos3_12");
    // An empty list still adds a part, so its case differs from one with no list.
    EXPECT_EQ(teste::nomeCaso("linhas", QStringList {}), "linhas_nenhum");
    EXPECT_EQ(teste::nomeCaso("linhas", QStringList { "0", "1" }), "linhas_0_1");
    EXPECT_EQ(teste::nomeCaso(std::string("a_b"), "x"), "a_b_x");
}

namespace {

// Three rows of two columns: name and amount.
QStandardItemModel *modelo(QObject *dono)
{
    auto *m = new QStandardItemModel(0, 2, dono);
    m->setHorizontalHeaderLabels({ QStringLiteral("Nome"), QStringLiteral("Valor") });
    // The names are out of order on purpose of the sort: by name, Ana moves from row 1 to row 0.
    for (auto [nome, valor] : { std::pair { "Bruno", "20,00" }, { "Ana", "3,50" }, { "Carla", "100,00" } })
        m->appendRow({ new QStandardItem(QString::fromUtf8(nome)), new QStandardItem(QString::fromUtf8(valor)) });
    return m;
}

} // namespace

TEST(LeitorLista, LinhasNaOrdemDaVistaEColunasNaOrdemDoCabecalho)
{
    QTableView v;
    auto *proxy = new QSortFilterProxyModel(&v);
    proxy->setSourceModel(modelo(&v));
    v.setModel(proxy);
    // Enabling sorting sorts at once by the header's indicator, so the column and the ascending
    // order are set before it.
    v.sortByColumn(0, Qt::AscendingOrder);
    v.setSortingEnabled(true);
    v.horizontalHeader()->moveSection(1, 0); // the user drags "Valor" to the front

    const teste::LeitorLista l(&v);
    EXPECT_EQ(l.titulos(), (QStringList { "Valor", "Nome" }));
    EXPECT_EQ(l.linhas(), 3);
    EXPECT_EQ(l.linha(0), (QStringList { "3,50", "Ana" }));
    EXPECT_EQ(l.coluna(QStringLiteral("Nome")), (QStringList { "Ana", "Bruno", "Carla" }));
    // A column given by number is the model's, not the place on screen: 1 is still "Valor" though
    // it now stands first.
    EXPECT_EQ(l.coluna(1), (QStringList { "3,50", "20,00", "100,00" }));
    EXPECT_EQ(l.celula(2, QStringLiteral("Valor")), QStringLiteral("100,00"));
    EXPECT_EQ(l.todas(), (QList<QStringList> { { "3,50", "Ana" }, { "20,00", "Bruno" }, { "100,00", "Carla" } }));
}

TEST(LeitorLista, ColunasELinhasEscondidasNaoAparecem)
{
    QTreeView v;
    // The model comes before the hiding, as the header has no section 1 to hide until then.
    v.setModel(modelo(&v));
    v.setRootIsDecorated(false);
    v.header()->setSectionHidden(1, true);
    // Row 1 is Ana, since nothing sorts this view; Bruno and Carla remain.
    v.setRowHidden(1, QModelIndex(), true);

    const teste::LeitorLista l(&v);
    EXPECT_EQ(l.titulos(), QStringList { "Nome" });
    EXPECT_EQ(l.todas(), (QList<QStringList> { { "Bruno" }, { "Carla" } }));
    // A hidden column is still read by its title.
    EXPECT_EQ(l.coluna(QStringLiteral("Valor")), (QStringList { "20,00", "100,00" }));
    // An unknown title gives -1, unlike a hidden column, which is still found.
    EXPECT_EQ(l.indiceColuna(QStringLiteral("Sem coluna")), -1);
}
