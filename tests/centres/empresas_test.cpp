// The company registry: the rename reaches the company and every payable and receivable of it,
// and no other row, in one transaction; the entry dialogs' company lists. What every registry of
// names does is in cadastros_test.cpp.
#include "centros.h"

#include "entry/frmadicionar.h"
#include "entry/lancadores.h"

#include <QComboBox>

using namespace teste;

namespace {

// Companies are tied to entries by name, so the seed holds names that are easy to confuse: Matriz
// is the start of Matriz Sul, % is a LIKE wildcard, and D'Ávila has both a quote and an accented
// capital.
class Empresas : public Registros
{
protected:
    void SetUp() override
    {
        Registros::SetUp();
        Dados d;
        d.empresa("Matriz").empresa("Matriz Sul").empresa("%").empresa("Filial").empresa("D'Ávila");
        // MATRIZ belongs to the company Matriz although written otherwise. The expected lists
        // below follow this order of insertion, position by position.
        for (const char *e : { "Matriz", "MATRIZ", "Matriz Sul", "%", "Filial", "D'Ávila" })
            d.pagar().empresa(e).gravar();
        // d'ávila differs from the registered name in an accented letter too. SQLite's built-in
        // NOCASE folds only ASCII letters, so it would not match this row.
        for (const char *e : { "matriz", "Filial", "%", "d'ávila" })
            d.receber().empresa(e).gravar();
    }

    frmempresa *abrir()
    {
        frmempresa *j = AbrirEmpresas();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(j));
        return j;
    }
};

// novo is the text as typed, blanks included. The three lists are the complete columns expected
// afterwards, so a row changed by mistake shows up as well as one left out.
struct CasoRenomear
{
    const char *antigo;
    const char *novo;
    QStringList empresas;
    QStringList pagar;
    QStringList receber;
};

void PrintTo(const CasoRenomear &c, std::ostream *os)
{
    *os << c.antigo << " -> " << c.novo;
}

class RenomearEmpresa : public Empresas, public ::testing::WithParamInterface<CasoRenomear>
{
};

// The new name waits in the responder before the click, and exactly one prompt must consume it.
// The window's list is compared with the same names as the table, so a rename that is stored but
// not shown fails too.
TEST_P(RenomearEmpresa, MudaAEmpresaESeusLancamentosENadaMais)
{
    const CasoRenomear &c = GetParam();
    frmempresa *j = abrir();
    escolher(j->lstempresa, QString::fromUtf8(c.antigo));
    respondedor.entradas.push_back(QString::fromUtf8(c.novo));
    clicar(j->cmdeditar);

    ASSERT_EQ(respondedor.perguntas.size(), 1u);
    EXPECT_EQ(respondedor.perguntas[0], QStringLiteral("Digite o novo nome para este empresa"));
    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(nomes(QStringLiteral("empresa")), c.empresas);
    EXPECT_EQ(livro(QStringLiteral("pagar"), QStringLiteral("empresa")), c.pagar);
    EXPECT_EQ(livro(QStringLiteral("receber"), QStringLiteral("empresa")), c.receber);
    EXPECT_EQ(itens(j->lstempresa), c.empresas);
}

// In the first case the blanks around Sede are dropped, payables 1 and 2 (Matriz and MATRIZ) and
// receivable 1 (matriz) become Sede, and Matriz Sul stays as it is.
INSTANTIATE_TEST_SUITE_P(Casos, RenomearEmpresa,
    ::testing::Values(
        CasoRenomear { "Matriz", "  Sede  ", { "%", "D'Ávila", "Filial", "Matriz Sul", "Sede" },
            { "Sede", "Sede", "Matriz Sul", "%", "Filial", "D'Ávila" }, { "Sede", "Filial", "%", "d'ávila" } },
        CasoRenomear { "%", "Cem por cento", { "Cem por cento", "D'Ávila", "Filial", "Matriz", "Matriz Sul" },
            { "Matriz", "MATRIZ", "Matriz Sul", "Cem por cento", "Filial", "D'Ávila" },
            { "matriz", "Filial", "Cem por cento", "d'ávila" } },
        CasoRenomear { "Matriz Sul", "Sul", { "%", "D'Ávila", "Filial", "Matriz", "Sul" },
            { "Matriz", "MATRIZ", "Sul", "%", "Filial", "D'Ávila" }, { "matriz", "Filial", "%", "d'ávila" } },
        CasoRenomear { "D'Ávila", "O'Neil", { "%", "Filial", "Matriz", "Matriz Sul", "O'Neil" },
            { "Matriz", "MATRIZ", "Matriz Sul", "%", "Filial", "O'Neil" }, { "matriz", "Filial", "%", "O'Neil" } },
        // Only the letter case changes: the same company, its entries written alike.
        CasoRenomear { "Matriz", "MATRIZ", { "%", "D'Ávila", "Filial", "MATRIZ", "Matriz Sul" },
            { "MATRIZ", "MATRIZ", "Matriz Sul", "%", "Filial", "D'Ávila" }, { "MATRIZ", "Filial", "%", "d'ávila" } }),
    [](const auto &info) { return nomeCaso(info.param.antigo, "para", info.param.novo); });

TEST_F(Empresas, RenomearQueFalhaNoMeioNaoMudaNada)
{
    // The trigger fires for each receivable about to be updated, and the row matriz makes sure
    // there is one. ABORT undoes only the statement that failed, so changes made earlier in the
    // rename go back only if the whole transaction is rolled back.
    ConexaoBanco->executar(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON receber "
                                          "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    frmempresa *j = abrir();
    escolher(j->lstempresa, QStringLiteral("Matriz"));
    respondedor.entradas.push_back(QStringLiteral("Sede"));
    clicar(j->cmdeditar);

    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // The text raised by the trigger must reach the user behind the fixed opening words.
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Ocorreu o seguinte erro: disco cheio"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_EQ(nomes(QStringLiteral("empresa")), (QStringList { "%", "D'Ávila", "Filial", "Matriz", "Matriz Sul" }));
    EXPECT_EQ(livro(QStringLiteral("pagar"), QStringLiteral("empresa")),
        (QStringList { "Matriz", "MATRIZ", "Matriz Sul", "%", "Filial", "D'Ávila" }));
    EXPECT_EQ(livro(QStringLiteral("receber"), QStringLiteral("empresa")),
        (QStringList { "matriz", "Filial", "%", "d'ávila" }));
}

// As a pattern, % would remove all five companies; only the one with that name may go. The payable
// that names it keeps the name, though the company no longer exists.
TEST_F(Empresas, RemoverApagaSoAEmpresaNomeadaEGuardaOsLancamentos)
{
    frmempresa *j = abrir();
    escolher(j->lstempresa, QStringLiteral("%"));
    clicar(j->cmdremover);

    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(
        respondedor.caixas[0].texto, QStringLiteral("Tem certeza que deseja remover a empresa % do banco de dados?"));
    EXPECT_EQ(respondedor.caixas[0].botoes, dlg::Botoes::SimNao);
    EXPECT_EQ(nomes(QStringLiteral("empresa")), (QStringList { "D'Ávila", "Filial", "Matriz", "Matriz Sul" }));
    EXPECT_EQ(itens(j->lstempresa), (QStringList { "D'Ávila", "Filial", "Matriz", "Matriz Sul" }));
    EXPECT_EQ(livro(QStringLiteral("pagar"), QStringLiteral("empresa")),
        (QStringList { "Matriz", "MATRIZ", "Matriz Sul", "%", "Filial", "D'Ávila" }));
}

TEST_F(Empresas, AdicionarPeloMaisDoDialogoMostraANovaEmpresaNele)
{
    AdicionarDespesa();
    auto *d = forms::carregado<frmadicionar>();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->cmdincempresa->isEnabled());
    clicar(d->cmdincempresa);
    frmempresa *j = forms::carregado<frmempresa>();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->isVisible());

    // The blanks around the name must not be stored: the list box and the dialog are both searched
    // for the trimmed text.
    digitar(j->txtnome, QStringLiteral("  Açaí Ltda "));
    clicar(j->cmdcad);

    EXPECT_TRUE(respondedor.caixas.empty()) << ultimaCaixa().texto.toStdString();
    EXPECT_EQ(j->txtnome->text(), QString());
    EXPECT_TRUE(itens(j->lstempresa).contains(QStringLiteral("Açaí Ltda")));
    // The registry is still open here, so the dialog gets a new company as soon as it is added.
    // The centre lists, in contrast, are refreshed when their registry closes.
    EXPECT_GE(d->cboempresa->findText(QStringLiteral("Açaí Ltda")), 0);
    EXPECT_EQ(d->cboempresa->currentText(), QStringLiteral("Açaí Ltda"));
}

} // namespace
