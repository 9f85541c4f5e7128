// The entry dialogs and row operations seen through the ledger windows, as the user works.
#include "entrada.h"

#include "ledger/frmcontas.h"
#include "ledger/modcontas.h"

#include <QLabel>
#include <QPushButton>

using teste::Entrada;
using teste::escolher;

namespace {

// Opens the payables window and reads its grid, where column 6 holds the supplier; a change in the
// column order has to be followed in both helpers below.
class Livro : public Entrada
{
protected:
    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value; on
    // failure the caller receives null.
    frmcpagar *abrirPagar()
    {
        AbrirControleDespesas();
        auto *j = forms::carregado<frmcpagar>();
        EXPECT_NE(j, nullptr);
        return j;
    }
    // Sorted so that comparisons do not depend on the order in which the grid shows its rows.
    static QStringList fornecedores(frmcpagar *j)
    {
        QStringList r;
        for (int i = 0; i < j->lstpagar->numeroLinhas(); ++i)
            r << j->lstpagar->texto(i, 6);
        r.sort();
        return r;
    }
    // Returns the first row with that supplier, or -1 if there is none, so tests give each entry a
    // different name.
    static int linhaDe(frmcpagar *j, const QString &fornecedor)
    {
        for (int i = 0; i < j->lstpagar->numeroLinhas(); ++i)
            if (j->lstpagar->texto(i, 6) == fornecedor)
                return i;
        return -1;
    }
};

// The ledger window is already open when the entry is saved, so the new row and the totals must
// arrive without reopening it.
TEST_F(Livro, DespesaAdicionadaApareceNaListaComTotais)
{
    frmcpagar *j = abrirPagar();
    EXPECT_EQ(j->lstpagar->numeroLinhas(), 0);
    j->cmdadicionar->click();
    auto *d = forms::carregado<frmadicionar>();
    ASSERT_NE(d, nullptr);
    d->txtdata->definirTexto(QStringLiteral("14/12/2026"));
    d->txtdocumento->setText(QStringLiteral("NF 7"));
    escolher(d->cbopagamento, QStringLiteral("Dinheiro"));
    escolher(d->txtdescricao, QStringLiteral("Energia"));
    escolher(d->cbosubcentro, QStringLiteral("Loja"));
    escolher(d->cbotipo, QStringLiteral("D'Ávila Ltda"));
    escolher(d->cboempresa, QStringLiteral("Matriz"));
    escolher(d->cbomoeda, QStringLiteral("R$"));
    d->txtvalor->setText(QStringLiteral("1.234,56"));
    d->txtvencimento->definirTexto(QStringLiteral("10/01/2027"));
    d->cmdinserir->click();
    ASSERT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();

    // Read from the same window object as before, which shows that saving refreshed it.
    ASSERT_EQ(j->lstpagar->numeroLinhas(), 1);
    EXPECT_EQ(j->lstpagar->texto(0, 1), QStringLiteral("14/12/2026"));
    EXPECT_EQ(j->lstpagar->texto(0, 6), QStringLiteral("D'Ávila Ltda"));
    EXPECT_EQ(j->lstpagar->texto(0, 7), QStringLiteral("10/01/2027"));
    EXPECT_EQ(j->lstpagar->texto(0, 8), QStringLiteral("R$ 1.234,56"));
    EXPECT_EQ(j->lstpagar->texto(0, 9), QStringLiteral("Pendente"));
    EXPECT_EQ(j->lblpagarest->text(),
        QStringLiteral("1 cadastros  -  Total de despesas: 1.234,56  -  Total pago: 0,00  "
                       "-  Total pendente: 1.234,56"));
}

TEST_F(Livro, RemoverTresSelecionadasRemoveSoEssas)
{
    // Six entries with distinct suppliers F0 to F5 and amounts 1 to 6, so the survivors can be
    // told apart.
    for (int i = 0; i < 6; ++i)
        inserirPagar(QStringLiteral("F%1").arg(i), i + 1);
    frmcpagar *j = abrirPagar();
    ASSERT_EQ(j->lstpagar->numeroLinhas(), 6);

    // Nothing selected: neither remove nor edit asks or does anything.
    j->cmdremover->click();
    j->cmdalterar->click();
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(forms::carregado<frmeditar>(), nullptr);

    // Each call adds to the selection. First, middle and last entries are picked, which would
    // expose a removal that loses its place as rows disappear.
    for (const char *f : { "F0", "F3", "F5" })
        j->lstpagar->selecionar(linhaDe(j, QString::fromLatin1(f)));
    j->cmdremover->click();
    // One question covers all three rows, and the fixture's responder lets the removal go ahead.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].botoes, dlg::Botoes::SimNao);
    EXPECT_EQ(contar(QStringLiteral("pagar")), 3);
    EXPECT_EQ(fornecedores(j), (QStringList { QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F4") }));
}

// Selects the second entry on purpose, since an edit that took the first row by default would then
// be caught.
TEST_F(Livro, AlterarEditaALinhaSelecionadaESoEla)
{
    inserirPagar(QStringLiteral("Ana"), 10);
    const qint64 bruno = inserirPagar(QStringLiteral("Bruno"), 20);
    frmcpagar *j = abrirPagar();
    j->lstpagar->selecionar(linhaDe(j, QStringLiteral("Bruno")));
    j->cmdalterar->click();
    auto *d = forms::carregado<frmeditar>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->codigo(), bruno);
    // The shared selection variable has to agree with the code that the dialog holds.
    EXPECT_EQ(CodigoSelecionado, bruno);
    d->txtvalor->setText(QStringLiteral("99,90"));
    d->cmdinserir->click();
    EXPECT_DOUBLE_EQ(
        ConexaoBanco->escalar(QStringLiteral("SELECT valor FROM pagar WHERE código = ?"), { bruno }).toDouble(), 99.9);
    // The other entry keeps its 10, so the update was limited to the selected code.
    EXPECT_DOUBLE_EQ(
        ConexaoBanco->escalar(QStringLiteral("SELECT valor FROM pagar WHERE fornecedor = 'Ana'")).toDouble(), 10);
    // The row is looked up again because the refresh may have moved it; USD comes from
    // inserirPagar, as the dialog's currency was not touched.
    EXPECT_EQ(j->lstpagar->texto(linhaDe(j, QStringLiteral("Bruno")), 8), QStringLiteral("USD 99,90"));
}

} // namespace
