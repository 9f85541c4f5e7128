// The sub-centre dialog: opened by a centre registry on its selected centre, it stores one
// sub-centre; a save that fails keeps the dialog open with what was typed.
#include "centros.h"

#include "support/acessivel.h"

#include "entry/frmadicionar.h"
#include "entry/lancadores.h"

#include <QComboBox>

using namespace plataforma;
using namespace nucleo;
using namespace centros;
using namespace teste;

namespace {

// Works the dialog with clicks and typing, then judges it by the boxes that came up, by whether
// the form is still loaded and by the rows in the two sub-centre tables. Tests reach the dialog
// through abrirDe, which goes by way of the centre window, and read the rows back with subcentros,
// straight from the database. The boxes in respondedor add up over a test, so a count of one after
// two saves means that one save was silent.
class Subcentros : public Registros
{
protected:
    void SetUp() override
    {
        Registros::SetUp();
        // Two centres of one kind and one of the other let a test tell the selected centre from
        // its neighbour and one table from the other.
        Dados()
            .centro(TipoConta::Pagar, "Aluguel")
            .centro(TipoConta::Pagar, "Energia")
            .centro(TipoConta::Receber, "Vendas");
    }

    // An empty centro leaves the list as the window opened it, for the case with nothing selected.
    // The checks are EXPECT because GoogleTest's ASSERT macros work only in functions that return
    // void.
    frmsubcentro *abrirDe(TipoConta tipo, const QString &centro)
    {
        frmcentro *j = AbrirCentros(tipo);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(j));
        if (!centro.isEmpty())
            escolher(j->lstcentro, centro);
        clicar(j->cmdsubcentro);
        frmsubcentro *d = forms::carregado<frmsubcentro>();
        EXPECT_TRUE(d && d->isVisible());
        return d;
    }

    static QList<QStringList> subcentros(const QString &tabela)
    {
        QList<QStringList> r;
        // A table name can't be bound as a parameter, so it goes in through arg; the callers pass
        // literals. Ordering by id keeps the rows in a fixed order for the list comparisons.
        auto c = ConexaoBanco->consulta(QStringLiteral("SELECT centro, subcentro FROM %1 ORDER BY id").arg(tabela));
        while (c.proxima())
            r.push_back({ c.texto(0), c.texto(1) });
        return r;
    }
};

TEST_F(Subcentros, AbertoPelosCentrosDeCustoGuardaNoCentroEscolhido)
{
    frmsubcentro *d = abrirDe(TipoConta::Pagar, QStringLiteral("Energia"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adicionar sub-centro de custo"));
    EXPECT_EQ(d->cbocentro->currentText(), QStringLiteral("Energia"));
    // The outer blanks must go and the apostrophe must survive the SQL: "  D'Ávila  " is stored as
    // "D'Ávila".
    digitar(d->txtsubcentro, QStringLiteral("  D'Ávila  "));
    clicar(d->cmdok);

    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(subcentros(QStringLiteral("subcentro_pagar")), (QList<QStringList> { { "Energia", "D'Ávila" } }));
    EXPECT_FALSE(forms::carregado<frmsubcentro>());
}

// A name given through the accessibility interface (no filter of the box): stored on one line,
// without control characters or blanks around it; one that is nothing but those is no name.
TEST_F(Subcentros, NomePeloLeitorDeTelaGuardadoLimpo)
{
    frmsubcentro *d = abrirDe(TipoConta::Pagar, QStringLiteral("Energia"));
    // A tab and a right-to-left override leave nothing once cleaned, so the save is refused as if
    // the box were empty.
    definirPeloLeitor(d->txtsubcentro, QStringLiteral("\t") + QChar(0x202E));
    clicar(d->cmdok);
    EXPECT_EQ(ultimaCaixa().texto, QStringLiteral("O centro e o sub-centro devem ser definidos!"));
    // The line break turns into one space, the escape character vanishes and the outer blanks are
    // cut, which leaves "Luz Sede".
    definirPeloLeitor(d->txtsubcentro, QStringLiteral(" Luz\r\nSede") + QChar(0x1B) + QStringLiteral(" "));
    clicar(d->cmdok);
    EXPECT_EQ(subcentros(QStringLiteral("subcentro_pagar")), (QList<QStringList> { { "Energia", "Luz Sede" } }));
}

TEST_F(Subcentros, AbertoPelosCentrosDeLucroGuardaNosDeLucro)
{
    frmsubcentro *d = abrirDe(TipoConta::Receber, QStringLiteral("Vendas"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adicionar sub-centro de lucro"));
    EXPECT_EQ(d->Label1->text(), QStringLiteral("Selecione o centro de custo"));
    digitar(d->txtsubcentro, QStringLiteral("Balcão"));
    clicar(d->cmdok);
    EXPECT_EQ(subcentros(QStringLiteral("subcentro_receber")), (QList<QStringList> { { "Vendas", "Balcão" } }));
    EXPECT_TRUE(subcentros(QStringLiteral("subcentro_pagar")).isEmpty());
}

TEST_F(Subcentros, SemCentroOuSemNomePedeOsDoisEFicaAberto)
{
    frmsubcentro *d = abrirDe(TipoConta::Pagar, QString());
    EXPECT_EQ(d->cbocentro->currentText(), QString());
    digitar(d->txtsubcentro, QStringLiteral("Loja"));
    clicar(d->cmdok);
    digitar(d->cbocentro, QStringLiteral("Al")); // typing picks nothing
    EXPECT_EQ(d->cbocentro->currentText(), QString());

    // One box only: it comes from the save, and typing in the combo adds none. The assert also
    // guards the index used below.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("O centro e o sub-centro devem ser definidos!"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->txtsubcentro->text(), QStringLiteral("Loja"));
    EXPECT_TRUE(subcentros(QStringLiteral("subcentro_pagar")).isEmpty());
}

TEST_F(Subcentros, GravacaoQueFalhaMantemODialogoComOQueFoiDigitado)
{
    // The trigger lives in the database and aborts inserts into this table, so the dialog meets a
    // real SQLite error, whose text must end up in the box.
    ConexaoBanco->executar(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON subcentro_pagar "
                                          "BEGIN SELECT RAISE(ABORT, 'arquivo somente leitura'); END"));
    frmsubcentro *d = abrirDe(TipoConta::Pagar, QStringLiteral("Aluguel"));
    digitar(d->txtsubcentro, QStringLiteral("Sede"));
    clicar(d->cmdok);

    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Ocorreu o seguinte erro: arquivo somente leitura"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    // The very same instance must still be loaded, not a new one with the text copied over; d is
    // used again below.
    ASSERT_EQ(forms::carregado<frmsubcentro>(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->cbocentro->currentText(), QStringLiteral("Aluguel"));
    EXPECT_EQ(d->txtsubcentro->text(), QStringLiteral("Sede"));

    // Once the file takes it, the same dialog saves and closes without a word.
    ConexaoBanco->executar(QStringLiteral("DROP TRIGGER recusa"));
    clicar(d->cmdok);
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_FALSE(forms::carregado<frmsubcentro>());
    EXPECT_EQ(subcentros(QStringLiteral("subcentro_pagar")), (QList<QStringList> { { "Aluguel", "Sede" } }));
}

TEST_F(Subcentros, LancamentoAbertoDoMesmoTipoRecebeOsSubcentrosNovosERemovidos)
{
    lancamento::AdicionarDespesa();
    auto *a = forms::carregado<lancamento::frmadicionar>();
    ASSERT_TRUE(a && a->isVisible());
    // The rest depends on this: the entry stands on Energia, the centre whose sub-centres are
    // changed below.
    ASSERT_EQ(a->txtdescricao->currentText(), QStringLiteral("Energia"));
    auto itens = [a] {
        QStringList r;
        for (int i = 0; i < a->cbosubcentro->count(); ++i)
            r << a->cbosubcentro->itemText(i);
        return r;
    };
    ASSERT_TRUE(itens().isEmpty());

    frmsubcentro *d = abrirDe(TipoConta::Pagar, QStringLiteral("Energia"));
    digitar(d->txtsubcentro, QStringLiteral("Loja"));
    clicar(d->cmdok);
    EXPECT_EQ(itens(), QStringList { "Loja" });
    EXPECT_EQ(a->cbosubcentro->currentText(), QString()) << "the text shown stays";

    d = abrirDe(TipoConta::Receber, QStringLiteral("Vendas"));
    digitar(d->txtsubcentro, QStringLiteral("Balcão"));
    clicar(d->cmdok);
    EXPECT_EQ(itens(), QStringList { "Loja" }) << "a sub-centre of the other kind is not listed";

    frmcentro *j = AbrirCentros(TipoConta::Pagar);
    escolher(j->lstcentro, QStringLiteral("Energia"));
    // Loja is the only sub-centre of Energia, hence row 0. An item view takes mouse events on its
    // viewport, so the click goes there, at the middle of the cell.
    const QModelIndex loja = j->lstsubcentro->model()->index(0, 1);
    QTest::mouseClick(j->lstsubcentro->viewport(), Qt::LeftButton, {}, j->lstsubcentro->visualRect(loja).center());
    clicar(j->cmdremover2);
    EXPECT_TRUE(itens().isEmpty());
    // The two saves above must have raised no box for this count to hold.
    EXPECT_EQ(respondedor.caixas.size(), 1u) << "only the removal's question";
}

TEST_F(Subcentros, CancelarNaoGravaNada)
{
    frmsubcentro *d = abrirDe(TipoConta::Pagar, QStringLiteral("Aluguel"));
    digitar(d->txtsubcentro, QStringLiteral("Sede"));
    clicar(d->cmdcancelar);
    EXPECT_FALSE(forms::carregado<frmsubcentro>());
    EXPECT_TRUE(subcentros(QStringLiteral("subcentro_pagar")).isEmpty());
}

} // namespace
