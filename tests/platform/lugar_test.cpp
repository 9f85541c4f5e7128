// A list read again keeps the user's place: the rows chosen, found by their keys wherever the new
// rows put them, the current one on a cell shown and on screen; the row after a current one gone
// takes its place. Rows without keys, or other columns, keep nothing.
#include "platform/forms.h"
#include "platform/listview.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace plataforma;

namespace {

class JanelaRelida : public Janela<QWidget>
{
public:
    JanelaRelida()
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto *l = new QVBoxLayout(this);
        l->addWidget(lista);
        lista->definirColunas(colunas());
        resize(400, 300);
    }
    static TabelaColunas colunas()
    {
        return TabelaColunas().chave(QStringLiteral("ID"), 0).texto(QStringLiteral("Nome"), 2000);
    }
    // The rows read again, as a window's loader does: the list emptied, then filled. A row "N7" has
    // the key 7; with `semChave`, no row has one.
    void recarregar(const std::vector<int> &numeros, bool semChave = false)
    {
        lista->limpar();
        std::vector<LinhaLista> linhas;
        for (int n : numeros)
            linhas.push_back({ { QString::number(n), QStringLiteral("N%1").arg(n) }, {},
                semChave ? QVariant() : QVariant(qint64(n)) });
        lista->definirLinhas(linhas);
    }
    QString atual() const
    {
        const int l = lista->linhaAtual();
        return l < 0 ? QStringLiteral("<nenhuma>") : lista->texto(l, 1);
    }
    QStringList selecionadas() const
    {
        QStringList r;
        for (int l : lista->linhasSelecionadas())
            r << lista->texto(l, 1);
        return r;
    }
    ListaRelatorio *lista = new ListaRelatorio(this);
};

std::vector<int> numerosDe(int de, int ate)
{
    std::vector<int> r;
    for (int n = de; n <= ate; ++n)
        r.push_back(n);
    return r;
}

struct CasoReleitura
{
    const char *nome;
    std::vector<int> antes;
    std::vector<int> escolhidas; // rows clicked in turn with Ctrl (the last current)
    std::vector<int> depois;
    const char *atual;
    QStringList selecionadas;
};

class Releitura : public ::testing::TestWithParam<CasoReleitura>
{
};

TEST_P(Releitura, LugarPelasChaves)
{
    const CasoReleitura &c = GetParam();
    JanelaRelida j;
    j.recarregar(c.antes);
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    for (int linha : c.escolhidas) {
        const QModelIndex i = j.lista->model()->index(linha, 1);
        j.lista->scrollTo(i);
        QTest::mouseClick(j.lista->viewport(), Qt::LeftButton, Qt::ControlModifier, j.lista->visualRect(i).center());
    }
    j.recarregar(c.depois);
    QApplication::processEvents();
    EXPECT_EQ(j.atual(), QString::fromLatin1(c.atual));
    EXPECT_EQ(j.selecionadas(), c.selecionadas);
    const QModelIndex atual = j.lista->currentIndex();
    if (atual.isValid()) {
        EXPECT_GT(j.lista->header()->sectionSize(atual.column()), 0) << "on the hidden key's column";
        EXPECT_TRUE(j.lista->viewport()->rect().contains(j.lista->visualRect(atual))) << "not on screen";
    }
    EXPECT_EQ(QApplication::focusWidget(), j.lista);
}

const CasoReleitura CasosReleitura[] = {
    { "MovidaParaOFim", numerosDe(1, 200), { 2 },
        [] {
            std::vector<int> r = numerosDe(1, 200);
            std::rotate(r.begin(), r.begin() + 3, r.end()); // N3 last
            return r;
        }(),
        "N3", { "N3" } },
    { "VariasEscolhidas", numerosDe(1, 10), { 1, 4, 3 }, { 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 }, "N4",
        { "N5", "N4", "N2" } },
    { "RemovidaAProximaNoLugar", numerosDe(1, 10), { 3 }, { 1, 2, 3, 5, 6, 7, 8, 9, 10 }, "N5", { "N5" } },
    { "RemovidasAsEscolhidas", numerosDe(1, 10), { 3, 4, 5 }, { 1, 2, 3, 7, 8, 9, 10 }, "N7", { "N7" } },
    { "RemovidaAUltimaAAnteriorNoLugar", numerosDe(1, 10), { 9 }, numerosDe(1, 9), "N9", { "N9" } },
    // The row the window made current at its opening, chosen by no one, stays so.
    { "NadaEscolhido", numerosDe(1, 10), {}, { 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 }, "N1", {} },
    { "TodasRemovidas", numerosDe(1, 3), { 0, 1, 2 }, numerosDe(4, 6), "<nenhuma>", {} },
};

INSTANTIATE_TEST_SUITE_P(Lista, Releitura, ::testing::ValuesIn(CasosReleitura),
    [](const auto &info) { return std::string(info.param.nome); });

// Rows without keys keep no place, nor does a list given other columns.
TEST(RecargaSemLugar, SemChaveOuOutrasColunas)
{
    JanelaRelida j;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    for (const bool colunasNovas : { false, true }) {
        SCOPED_TRACE(colunasNovas ? "other columns" : "no keys");
        j.recarregar(numerosDe(1, 5), !colunasNovas);
        QTest::mouseClick(
            j.lista->viewport(), Qt::LeftButton, {}, j.lista->visualRect(j.lista->model()->index(2, 1)).center());
        ASSERT_EQ(j.selecionadas(), QStringList { "N3" });
        if (colunasNovas)
            j.lista->definirColunas(JanelaRelida::colunas());
        j.recarregar(numerosDe(1, 5), !colunasNovas);
        EXPECT_EQ(j.atual(), QStringLiteral("<nenhuma>"));
        EXPECT_TRUE(j.selecionadas().isEmpty());
    }
}

// A key or a click of the user while the list is empty between its reads is the place from then
// on: the rows read next keep it, not the one before.
TEST(RecargaSemLugar, EntradaDoUsuarioEntreAsLeituras)
{
    JanelaRelida j;
    j.recarregar(numerosDe(1, 5));
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    QTest::mouseClick(
        j.lista->viewport(), Qt::LeftButton, {}, j.lista->visualRect(j.lista->model()->index(3, 1)).center());
    ASSERT_EQ(j.selecionadas(), QStringList { "N4" });
    j.lista->limpar();
    QTest::keyClick(j.lista, Qt::Key_Down);
    std::vector<LinhaLista> linhas;
    for (int n = 1; n <= 5; ++n)
        linhas.push_back({ { QString::number(n), QStringLiteral("N%1").arg(n) }, {}, QVariant(qint64(n)) });
    j.lista->definirLinhas(linhas);
    EXPECT_TRUE(j.selecionadas().isEmpty());
    // And the next read, with nothing chosen meanwhile, keeps what the user then chose.
    QTest::keyClick(j.lista, Qt::Key_Down);
    ASSERT_EQ(j.selecionadas(), QStringList { "N1" });
    j.recarregar({ 5, 4, 3, 2, 1 });
    EXPECT_EQ(j.atual(), QStringLiteral("N1"));
    EXPECT_EQ(j.selecionadas(), QStringList { "N1" });
}

} // namespace
