// The register tab of the payment method window: its balances, its errors and the entry dialogs
// it feeds. What every registry of names does is in tests/centres/cadastros_test.cpp.
#include "apoio.h"

#include "entry/frmadicionar.h"
#include "entry/lancadores.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>

using namespace teste;

namespace {

// Each test records its payment methods, opens the window on them and works it by clicks and keys;
// the outcome is then read both from the table and from the list on screen.
class Formas : public Bancario
{
protected:
    // The names are written straight to the database before the window opens, so the first fill of
    // the list already has them, in the order given.
    frmpagamento *abrirCom(std::initializer_list<const char *> nomes)
    {
        Dados d;
        for (const char *n : nomes)
            d.formaPagamento(QString::fromUtf8(n));
        return abrirFormas();
    }

    // Registers a name as a user would, through the box and the button; nothing is checked here,
    // so a test can also use it for names that must be refused.
    static void cadastrar(frmpagamento *j, const QString &texto)
    {
        digitar(j->txtnome, texto);
        clicar(j->cmdcad);
    }

    // Column 0 is the name and column 1 its balance, so this gives the names in the order shown.
    static QStringList listados(frmpagamento *j) { return LeitorLista(j->lstpagamento).coluna(0); }

    // The row of the list showing `nome`, clicked.
    static void selecionar(frmpagamento *j, const QString &nome)
    {
        // indexOf compares exactly, letter case included: "água" and "Água" are found as two
        // different rows.
        const int i = int(listados(j).indexOf(nome));
        // A failed ASSERT leaves this helper alone; the calling test still goes on, with no new
        // row selected.
        ASSERT_GE(i, 0) << nome.toStdString();
        clicarLinha(j->lstpagamento, i, Qt::NoModifier, 0);
    }
};

// Blanks at both ends go and the one inside stays; the apostrophe must reach the table as typed.
TEST_F(Formas, CadastraSemBrancosNasPontasEEsvaziaACaixa)
{
    frmpagamento *j = abrirCom({ "Dinheiro" });
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Formas de pagamento"));
    EXPECT_EQ(j->XTab->tabText(0), QStringLiteral("Cadastrar / Alterar"));
    EXPECT_EQ(j->XTab->tabText(1), QStringLiteral("Resumo"));
    cadastrar(j, QStringLiteral("  Conta D'Ávila  "));
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(formasGravadas(), (QStringList { "Dinheiro", "Conta D'Ávila" }));
    // No entry is recorded in either ledger, so both balances are 0,00.
    EXPECT_EQ(LeitorLista(j->lstpagamento).todas(),
        (QList<QStringList> { { "Dinheiro", "0,00" }, { "Conta D'Ávila", "0,00" } }));
    EXPECT_EQ(j->txtnome->text(), QString());
}

// A failing database is an error, not a name that already exists.
TEST_F(Formas, FalhaDoBancoNaoEDuplicado)
{
    frmpagamento *j = abrirCom({ "Dinheiro" });
    // Dropped after the window has opened, so that registering is the step that fails, not the
    // opening.
    ConexaoBanco->executar(QStringLiteral("DROP TABLE fpagamento"));
    cadastrar(j, QStringLiteral("Pix"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // The start of the message alone is compared; what follows depends on the database's own
    // error.
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    // The name stays in the box after the failure, so the user need not type it again.
    EXPECT_EQ(j->txtnome->text(), QStringLiteral("Pix"));
}

TEST_F(Formas, NovaFormaApareceNoDialogoDeInclusaoAberto)
{
    Dados().formaPagamento("Dinheiro");
    // The dialog is open before the new method exists, so its list can show "Pix" only if
    // registering updates it.
    lancamento::AdicionarDespesa();
    auto *d = forms::carregado<lancamento::frmadicionar>();
    ASSERT_NE(d, nullptr);
    // The dialog's "+" opens this window.
    QTest::mouseClick(d->cmdpagamento, Qt::LeftButton);
    frmpagamento *j = forms::carregado<frmpagamento>();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    cadastrar(j, QStringLiteral("Pix"));
    QStringList itens;
    for (int i = 0; i < d->cbopagamento->count(); ++i)
        itens << d->cbopagamento->itemText(i);
    // The new name joins the list once and after the old one, as in the table.
    EXPECT_EQ(itens, (QStringList { "Dinheiro", "Pix" }));
    EXPECT_EQ(d->cbopagamento->currentText(), QStringLiteral("Pix")) << "added through the dialog's own +";
}

// Renames to a name with an apostrophe and back again, so the apostrophe is met first in the new
// name and then in the old one.
TEST_F(Formas, RenomearComApostrofo)
{
    frmpagamento *j = abrirCom({ "Dinheiro", "Banco" });
    // A concluded receipt of 10,00 under "Banco": its balance shows which entries a name still
    // gathers.
    Dados().receber().estatus("Concluído").pagamento("Banco").valor(10.0).gravar();
    selecionar(j, QStringLiteral("Banco"));
    // The answer is queued before the click, because the input box asks for it while the click is
    // being handled.
    respondedor.entradas.push_back(QStringLiteral("  Banco D'Ávila "));
    QTest::mouseClick(j->cmdeditar, Qt::LeftButton);
    ASSERT_EQ(respondedor.perguntas.size(), 1u);
    EXPECT_EQ(respondedor.perguntas[0], QStringLiteral("Digite o novo nome para está forma de pagamento"));
    EXPECT_TRUE(respondedor.caixas.empty());
    // The row is renamed in place: it keeps its position in rowid order, and the blanks around the
    // new name are gone.
    EXPECT_EQ(formasGravadas(), (QStringList { "Dinheiro", "Banco D'Ávila" }));
    // Ledger entries keep the old name, so the balance under the new one no longer counts them.
    EXPECT_EQ(LeitorLista(j->lstpagamento).todas(),
        (QList<QStringList> { { "Dinheiro", "0,00" }, { "Banco D'Ávila", "0,00" } }));
    EXPECT_EQ(
        ConexaoBanco->escalar(QStringLiteral("SELECT pagamento FROM receber")).toString(), QStringLiteral("Banco"));

    // And back, apostrophe in the old name.
    selecionar(j, QStringLiteral("Banco D'Ávila"));
    respondedor.entradas.push_back(QStringLiteral("Banco"));
    QTest::mouseClick(j->cmdeditar, Qt::LeftButton);
    EXPECT_EQ(formasGravadas(), (QStringList { "Dinheiro", "Banco" }));
    // The entry said "Banco" all along, so its 10,00 counts again as soon as the method has that
    // name back.
    EXPECT_EQ(
        LeitorLista(j->lstpagamento).todas(), (QList<QStringList> { { "Dinheiro", "0,00" }, { "Banco", "10,00" } }));
}

// In a LIKE pattern "_" stands for one character and "%" for any run of them: matched that way,
// "A_C" would rename "ABC" as well, and "%" all four names.
TEST_F(Formas, RenomearSoAquelaComCuringasNoNome)
{
    frmpagamento *j = abrirCom({ "A_C", "ABC", "%", "Caixa" });
    selecionar(j, QStringLiteral("A_C"));
    respondedor.entradas.push_back(QStringLiteral("Novo"));
    QTest::mouseClick(j->cmdeditar, Qt::LeftButton);
    EXPECT_EQ(formasGravadas(), (QStringList { "Novo", "ABC", "%", "Caixa" }));
    selecionar(j, QStringLiteral("%"));
    respondedor.entradas.push_back(QStringLiteral("Cem por cento"));
    QTest::mouseClick(j->cmdeditar, Qt::LeftButton);
    EXPECT_EQ(formasGravadas(), (QStringList { "Novo", "ABC", "Cem por cento", "Caixa" }));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// "%" as a name must not remove every payment method.
TEST_F(Formas, RemoverPorcentagemRemoveSoEla)
{
    frmpagamento *j = abrirCom({ "Dinheiro", "%", "_", "Cartão" });
    // An entry under the same name, to show that removing a method leaves the ledger alone.
    Dados().pagar().pagamento("%").valor(5.0).gravar();
    selecionar(j, QStringLiteral("%"));
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    QTest::mouseClick(j->cmdremover, Qt::LeftButton);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Tem certeza que deseja remover a forma de pagamento % do banco de dados?"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Remover"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Pergunta);
    // Matched as a pattern, "%" would have emptied the table; the other three rows are still
    // there, "_" among them.
    EXPECT_EQ(formasGravadas(), (QStringList { "Dinheiro", "_", "Cartão" }));
    EXPECT_EQ(listados(j), (QStringList { "Dinheiro", "_", "Cartão" }));
    // The entry that named it keeps the name.
    EXPECT_EQ(contar(QStringLiteral("pagar")), 1);

    selecionar(j, QStringLiteral("_"));
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    QTest::mouseClick(j->cmdremover, Qt::LeftButton);
    EXPECT_EQ(formasGravadas(), (QStringList { "Dinheiro", "Cartão" }));
}

// An older file may hold one name twice in other letters (its unique index folds only A–Z): the
// selected row alone is renamed or removed.
TEST_F(Formas, NomeRepetidoEmOutraCaixaDeArquivoAntigoMudaSoOSelecionado)
{
    frmpagamento *j = abrirCom({ "Água", "água", "Dinheiro" });
    // Takes the second of the two spellings, so a rename that folded case or stopped at the first
    // match would show up in the wrong row.
    selecionar(j, QStringLiteral("água"));
    respondedor.entradas.push_back(QStringLiteral("Conta Água"));
    QTest::mouseClick(j->cmdeditar, Qt::LeftButton);
    EXPECT_EQ(formasGravadas(), (QStringList { "Água", "Conta Água", "Dinheiro" }));

    // Now the other spelling is removed; "Conta Água", which contains it, must stay.
    selecionar(j, QStringLiteral("Água"));
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    QTest::mouseClick(j->cmdremover, Qt::LeftButton);
    EXPECT_EQ(formasGravadas(), (QStringList { "Conta Água", "Dinheiro" }));
    EXPECT_EQ(listados(j), (QStringList { "Conta Água", "Dinheiro" }));
}

// Return in the name box does what the button does, so a name can be registered from the keyboard
// alone.
TEST_F(Formas, EnterNaCaixaCadastra)
{
    frmpagamento *j = abrirCom({ "Dinheiro" });
    digitar(j->txtnome, QStringLiteral("Pix"));
    QTest::keyClick(j->txtnome, Qt::Key_Return);
    EXPECT_EQ(formasGravadas(), (QStringList { "Dinheiro", "Pix" }));
    EXPECT_EQ(listados(j), (QStringList { "Dinheiro", "Pix" }));
}

// Removed elsewhere while the window showed it: the rename says so and the list is read again.
TEST_F(Formas, RenomearFormaQueSumiuAvisaELeDeNovo)
{
    frmpagamento *j = abrirCom({ "Dinheiro", "Cartão" });
    selecionar(j, QStringLiteral("Cartão"));
    // Deleted behind the window's back: the list still shows the row, and it is still selected
    // when the rename is asked for.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM fpagamento WHERE pagamento = 'Cartão'"));
    respondedor.entradas.push_back(QStringLiteral("Crédito"));
    QTest::mouseClick(j->cmdeditar, Qt::LeftButton);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Ocorreu o seguinte erro: a forma de pagamento \"Cartão\" não existe mais no banco de dados."));
    EXPECT_EQ(formasGravadas(), QStringList { "Dinheiro" });
    // Reading the list again drops the row that no longer exists, so the user can't pick it a
    // second time.
    EXPECT_EQ(listados(j), QStringList { "Dinheiro" });
}

} // namespace

namespace {

// A name pasted from another program with a NUL in it is the same name without it.
TEST_F(Formas, NomeColadoComNulESemEleSaoUmSo)
{
    frmpagamento *j = abrirCom({});
    j->txtnome->setFocus();
    // Two control characters follow the name, NUL and 0x1F; neither may reach the table.
    QGuiApplication::clipboard()->setText(QStringLiteral("Banco") + QChar(0) + QChar(0x1f));
    QTest::keyClick(j->txtnome, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(j->cmdcad, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty());
    // QString compares by length too, so a control character left at the end would make this fail
    // although the name looks the same.
    EXPECT_EQ(formasGravadas(), QStringList { "Banco" });

    // Typed without the extra characters, the name must be refused as a duplicate of the pasted
    // one, which proves that both are stored alike.
    cadastrar(j, QStringLiteral("Banco"));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Já existe uma forma de pagamento com o nome cadastrado, por favor selecione outro nome!"));
    EXPECT_EQ(listados(j), QStringList { "Banco" });

    // Renamed through the input box, the same.
    respondedor.caixas.clear();
    selecionar(j, QStringLiteral("Banco"));
    // The input box is another way in for a name, so it must drop the NUL as well.
    respondedor.entradas.push_back(QStringLiteral("Caixa") + QChar(0));
    QTest::mouseClick(j->cmdeditar, Qt::LeftButton);
    EXPECT_EQ(formasGravadas(), QStringList { "Caixa" });
}

// A name longer than the field is cut to it, and the user is told, typed or renamed.
TEST_F(Formas, NomeLongoDemaisCortadoComAviso)
{
    frmpagamento *j = abrirCom({ "Dinheiro" });
    // 300 characters in all: the first 255 are "a" and the 45 beyond the limit "b", so a cut at
    // the wrong place or from the wrong end leaves a name that doesn't match.
    const QString longo = QString(255, u'a') + QString(45, u'b');
    const QString aviso = QStringLiteral("O texto digitado no campo Nova forma de pagamento passa de 255 caracteres, "
                                         "o máximo que ele aceita, e foi cortado.");
    cadastrar(j, longo);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, aviso);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Aviso"));
    // The warning doesn't stop the registration: the name is stored, cut to 255.
    EXPECT_EQ(formasGravadas(), (QStringList { "Dinheiro", QString(255, u'a') }));

    respondedor.caixas.clear();
    selecionar(j, QStringLiteral("Dinheiro"));
    respondedor.entradas.push_back(QString(300, u'c'));
    QTest::mouseClick(j->cmdeditar, Qt::LeftButton);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    // The input box has no label of its own, so the warning calls the field by the question the
    // box asked.
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("O texto digitado no campo Digite o novo nome para está forma de pagamento passa de 255 "
                       "caracteres, o máximo que ele aceita, e foi cortado."));
    // The 300 characters typed are cut to 255 here too, and the renamed row keeps its place before
    // the earlier one.
    EXPECT_EQ(formasGravadas(), (QStringList { QString(255, u'c'), QString(255, u'a') }));
}

} // namespace
