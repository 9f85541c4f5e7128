// The cost and profit centre registries: names kept apart by kind, the rows that keep a removed or
// renamed centre's name, the sub-centres of a centre, and the entry dialogs' centre lists. What
// every registry of names does is in cadastros_test.cpp.
#include "centros.h"

#include "entry/frmadicionar.h"
#include "entry/lancadores.h"

#include <QComboBox>

using namespace teste;

namespace {

// The cost names seeded here include the SQL LIKE wildcards % and _, so code that matched a name
// as a pattern would touch other rows: A% would also catch Aluguel, and % would catch every name.
// The tests act through the open window, then read back the stored tables, the lists on screen or
// both.
class Centros : public Registros
{
protected:
    void SetUp() override
    {
        // The base creates the database that the rows below are written to, so it has to run
        // first.
        Registros::SetUp();
        Dados d;
        for (const char *c : { "Aluguel", "Água", "%", "_", "A%" })
            d.centro(TipoConta::Pagar, c);
        d.centro(TipoConta::Receber, "Vendas");
        // The second sub-centre names its centre in capitals, yet both are expected under Aluguel,
        // so that match must ignore letter case. Tests that read the table by id rely on this
        // order of insertion.
        d.subcentro(TipoConta::Pagar, "Aluguel", "Sede").subcentro(TipoConta::Pagar, "ALUGUEL", "Loja");
        d.subcentro(TipoConta::Pagar, "%", "Por cento");
        d.pagar().descricao("%").gravar();
        d.pagar().descricao("Aluguel").gravar();
    }

    // A window that never shows is reported with EXPECT, since ASSERT returns without a value and
    // would not compile in a function that returns a pointer.
    frmcentro *abrir(TipoConta tipo)
    {
        frmcentro *j = AbrirCentros(tipo);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(j));
        return j;
    }

    static QString tabela(TipoConta tipo) { return tracos(tipo).tabelaCentro; }
};

// nomes is the whole list expected after the click, in the window's order, and is compared with
// both the table and the list box. caixaDepois is what the name box must hold by then.
struct CasoAdicionar
{
    TipoConta tipo;
    const char *digitado;
    const char *mensagem; // "" when the name is taken
    QStringList nomes;
    const char *caixaDepois;
};

// GoogleTest finds this overload through the argument's namespace and prints the typed name of a
// failing case instead of the struct's bytes.
void PrintTo(const CasoAdicionar &c, std::ostream *os)
{
    *os << c.digitado;
}

class AdicionarCentro : public Centros, public ::testing::WithParamInterface<CasoAdicionar>
{
};

TEST_P(AdicionarCentro, GuardaONomeAparadoOuRecusaComAMensagemDoRegistro)
{
    const CasoAdicionar &c = GetParam();
    frmcentro *j = abrir(c.tipo);
    digitar(j->txtnome, QString::fromUtf8(c.digitado));
    clicar(j->cmdcad);

    // An empty message starts with its terminating zero, which is false here, so such a case
    // expects no box. Both cases listed below take that branch.
    if (*c.mensagem) {
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    } else {
        EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    }
    EXPECT_EQ(nomes(tabela(c.tipo)), c.nomes);
    EXPECT_EQ(itens(j->lstcentro), c.nomes);
    EXPECT_EQ(j->txtnome->text(), QString::fromUtf8(c.caixaDepois));
}

// The seeded cost names in the Brazilian collation that nomes() applies: symbols first, and Água
// before Aluguel because the accent counts less than g against l.
const QStringList CustoInicial { "_", "%", "A%", "Água", "Aluguel" };

// The apostrophe in the first case would end an SQL string if the name were pasted into the
// statement; it must be stored as typed.
INSTANTIATE_TEST_SUITE_P(Casos, AdicionarCentro,
    ::testing::Values(
        CasoAdicionar { TipoConta::Pagar, "D'Ávila", "", { "_", "%", "A%", "Água", "Aluguel", "D'Ávila" }, "" },
        // The other kind's names do not count.
        CasoAdicionar { TipoConta::Receber, "Aluguel", "", { "Aluguel", "Vendas" }, "" }),
    [](const auto &info) {
        return nomeCaso(info.param.tipo == TipoConta::Pagar ? "custo" : "lucro", info.param.digitado);
    });

class RemoverCentro : public Centros, public ::testing::WithParamInterface<const char *>
{
};

// No answer is queued for the confirmation, so the test relies on the responder's default letting
// the removal go on. With % as the parameter, a delete by pattern would empty the table instead of
// leaving four names.
TEST_P(RemoverCentro, ApagaSoOCentroNomeado)
{
    const QString nome = QString::fromUtf8(GetParam());
    frmcentro *j = abrir(TipoConta::Pagar);
    escolher(j->lstcentro, nome);
    clicar(j->cmdremover);

    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Tem certeza que deseja remover o centro de custo ") + nome
            + QStringLiteral(" do banco de dados?"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Remover"));
    // Works on a copy, so the shared list stays whole for the next parameter.
    QStringList esperado = CustoInicial;
    esperado.removeOne(nome);
    EXPECT_EQ(nomes(QStringLiteral("pcontapagar")), esperado);
    EXPECT_EQ(itens(j->lstcentro), esperado);
    // Entries and sub-centres keep the name they hold.
    EXPECT_EQ(livro(QStringLiteral("pagar"), QStringLiteral("descricao")), (QStringList { "%", "Aluguel" }));
    EXPECT_EQ(coluna(QStringLiteral("SELECT centro FROM subcentro_pagar ORDER BY id")),
        (QStringList { "Aluguel", "ALUGUEL", "%" }));
}

INSTANTIATE_TEST_SUITE_P(Nomes, RemoverCentro, ::testing::Values("%", "_", "A%", "Água"),
    [](const auto &info) { return nomeCaso(info.param); });

TEST_F(Centros, RenomearMudaSoOCentro)
{
    frmcentro *j = abrir(TipoConta::Pagar);
    escolher(j->lstcentro, QStringLiteral("%"));
    // The new name is queued before the click because the prompt is answered while the click is
    // still being handled. Its outer blanks must be gone from the stored name, and the apostrophe
    // kept.
    respondedor.entradas.push_back(QStringLiteral(" Cem'porcento "));
    clicar(j->cmdeditar);

    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(nomes(QStringLiteral("pcontapagar")), (QStringList { "_", "A%", "Água", "Aluguel", "Cem'porcento" }));
    // Renaming a centre leaves the payable under its old name %, unlike renaming a company, which
    // carries its entries along.
    EXPECT_EQ(livro(QStringLiteral("pagar"), QStringLiteral("descricao")), (QStringList { "%", "Aluguel" }));
    EXPECT_EQ(coluna(QStringLiteral("SELECT centro FROM subcentro_pagar ORDER BY id")),
        (QStringList { "Aluguel", "ALUGUEL", "%" }));
}

TEST_F(Centros, SubcentrosDoCentroEscolhidoEmQualquerCaixa)
{
    frmcentro *j = abrir(TipoConta::Pagar);
    escolher(j->lstcentro, QStringLiteral("Aluguel"));
    // Sede was inserted before Loja but is listed after it, so the rows come by name and not by
    // id.
    EXPECT_EQ(LeitorLista(j->lstsubcentro).coluna(1), (QStringList { "Loja", "Sede" }));
    escolher(j->lstcentro, QStringLiteral("A%"));
    // A% has no sub-centres of its own; read as a pattern it would bring up those of Aluguel.
    EXPECT_EQ(LeitorLista(j->lstsubcentro).linhas(), 0);
    escolher(j->lstcentro, QStringLiteral("%"));
    EXPECT_EQ(LeitorLista(j->lstsubcentro).coluna(1), (QStringList { "Por cento" }));
}

TEST_F(Centros, RemoverSubcentroApagaSoOEscolhido)
{
    frmcentro *j = abrir(TipoConta::Pagar);
    escolher(j->lstcentro, QStringLiteral("Aluguel"));
    clicar(j->cmdremover2); // nothing selected: nothing asked
    EXPECT_TRUE(respondedor.caixas.empty());

    // Row 0 is Loja because the list is sorted by name, and column 1 holds the name.
    const QModelIndex loja = j->lstsubcentro->model()->index(0, 1);
    // An item view takes mouse events on its viewport, and visualRect gives coordinates of that
    // viewport, so the click has to be sent there.
    QTest::mouseClick(j->lstsubcentro->viewport(), Qt::LeftButton, {}, j->lstsubcentro->visualRect(loja).center());
    clicar(j->cmdremover2);

    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Tem certeza que deseja remover o sub-centro de custo Loja do banco de dados?"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT subcentro FROM subcentro_pagar ORDER BY id")),
        (QStringList { "Sede", "Por cento" }));
    EXPECT_EQ(LeitorLista(j->lstsubcentro).coluna(1), (QStringList { "Sede" }));
}

TEST_F(Centros, ListaDoDialogoRecebeOsCentrosAoFecharORegistro)
{
    AdicionarDespesa();
    auto *d = forms::carregado<frmadicionar>();
    ASSERT_TRUE(d);
    // Kept to prove that refreshing the list on close does not change the dialog's selection.
    const QString antes = d->txtdescricao->currentText();

    // Opened from the menu: the dialog keeps what it showed.
    frmcentro *j = abrir(TipoConta::Pagar);
    digitar(j->txtnome, QStringLiteral("Energia"));
    clicar(j->cmdcad);
    EXPECT_LT(d->txtdescricao->findText(QStringLiteral("Energia")), 0) << "refreshed only when the registry closes";
    j->close();
    EXPECT_GE(d->txtdescricao->findText(QStringLiteral("Energia")), 0);
    EXPECT_EQ(d->txtdescricao->currentText(), antes);

    // Opened from the dialog's own "+": the name added there is shown.
    ASSERT_TRUE(d->cmddescinc->isEnabled());
    // Same steps as above, but this time the registry knows the dialog that opened it, so closing
    // it must also select Luz there.
    clicar(d->cmddescinc);
    j = forms::carregado<frmcentrocusto>();
    ASSERT_TRUE(j);
    digitar(j->txtnome, QStringLiteral("Luz"));
    clicar(j->cmdcad);
    j->close();
    EXPECT_EQ(d->txtdescricao->currentText(), QStringLiteral("Luz"));
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
}

TEST_F(Centros, MaisDoDialogoDeReceitasAbreOsCentrosDeLucro)
{
    AdicionarReceita();
    auto *d = forms::carregado<frmadicionar>();
    ASSERT_TRUE(d);
    clicar(d->cmdsubcentro);
    // The first operand guards the second: isVisible() is called only once the window is known to
    // be loaded.
    EXPECT_TRUE(forms::carregado<frmcentrolucro>() && forms::carregado<frmcentrolucro>()->isVisible());
    EXPECT_FALSE(forms::carregado<frmcentrocusto>());
}

} // namespace
