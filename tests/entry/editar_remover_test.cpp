/*
 * Drives the edit dialog for payables and receivables, and the removal of entries, against a real
 * database. A test inserts rows, then opens the dialog through EditarConta or calls RemoverContas,
 * acts on the widgets as a user would, and reads the tables back to see what was stored. Message
 * boxes are collected in respondedor.caixas, which keeps growing until a test clears it, so a
 * check on its size counts the boxes since the last clear. An answer other than the one the
 * responder gives by itself has to be queued in respondedor.respostas before the call that asks.
 */
#include "entrada.h"

#include "core/frmcarregando.h"
#include "entry/registros.h"

#include "platform/listview.h"
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>

using teste::Entrada;
using teste::escolher;

namespace {

// Opens the dialog by the same function the program calls and then looks it up among the loaded
// forms, so the tests hold the instance that EditarConta created.
class Editar : public Entrada
{
protected:
    // The null check is an EXPECT because the ASSERT macros need a function that returns void. A
    // dialog that did not open is recorded as a failure here, and the null pointer still goes back
    // to the caller.
    frmeditar *editar(TipoConta tipo, qint64 codigo)
    {
        EditarConta(tipo, codigo);
        auto *d = forms::carregado<frmeditar>();
        EXPECT_NE(d, nullptr);
        return d;
    }
};

TEST_F(Editar, AbreComOsDadosDaConta)
{
    // An extra row ahead of the edited one, so a dialog that loaded the first row instead of the
    // requested código would show Ana and 10,00.
    inserirPagar(QStringLiteral("Ana"), 10);
    const qint64 id = inserirPagar(QStringLiteral("Bruno"), 1234.5);
    frmeditar *d = editar(TipoConta::Pagar, id);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Editar despesa"));
    EXPECT_EQ(d->ldldescricao->text(), QStringLiteral("Centro de custo: "));
    EXPECT_EQ(d->lblttipo->text(), QStringLiteral("Nome do fornecedor(credor):"));
    EXPECT_EQ(d->cmdinserir->text(), QStringLiteral("Editar despesa"));
    EXPECT_EQ(d->codigo(), id);
    EXPECT_EQ(d->cboestatus->currentText(), QStringLiteral("Pendente"));
    EXPECT_EQ(d->cboempresa->currentText(), QStringLiteral("Matriz"));
    EXPECT_EQ(d->cbopagamento->currentText(), QStringLiteral("Cartão"));
    EXPECT_EQ(d->cbotipo->currentText(), QStringLiteral("Bruno"));
    // Dates are stored year first and shown day first: 2026/03/05 in the table appears as
    // 05/03/2026.
    EXPECT_EQ(d->txtdata->texto(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(d->txtdescricao->currentText(), QStringLiteral("Aluguel"));
    EXPECT_EQ(d->cbosubcentro->currentText(), QStringLiteral("Sede"));
    // The list holds only the sub-centres of the entry's own centre, Aluguel. Choosing Energia in
    // the saving test below brings a different list.
    EXPECT_EQ(itens(d->cbosubcentro), QStringList { "Sede" });
    EXPECT_EQ(d->txtdocumento->text(), QStringLiteral("12 "));
    // The stored number 1234.5 is shown with a thousands point and two decimals.
    EXPECT_EQ(d->txtvalor->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(d->txtvencimento->texto(), QStringLiteral("05/04/2026"));
    EXPECT_EQ(d->cbomoeda->currentText(), QStringLiteral("USD"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A código of 0 stands for no selected row. The call must end quietly, with neither a dialog nor a
// message, even though the table has an entry.
TEST_F(Editar, SemLinhaSelecionadaNadaAcontece)
{
    inserirPagar(QStringLiteral("Ana"), 10);
    EditarConta(TipoConta::Pagar, 0);
    EXPECT_EQ(forms::carregado<frmeditar>(), nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Editar, SalvarMudaSoAquelaLinha)
{
    const qint64 a = inserirPagar(QStringLiteral("Ana"), 10);
    const qint64 b = inserirPagar(QStringLiteral("Bruno"), 20);
    // Snapshot taken before the dialog opens, compared with the first row after the save to prove
    // that the update was limited to one código.
    const auto antes = linhas(TipoConta::Pagar);
    frmeditar *d = editar(TipoConta::Pagar, b);
    d->txtvalor->setText(QStringLiteral("2.500,75"));
    escolher(d->cboestatus, QStringLiteral("Concluído"));
    escolher(d->txtdescricao, QStringLiteral("Energia"));
    // QComboBox sends activated only for a choice made by the user, so it is emitted by hand to
    // run the dialog's reaction to a new centre, which refills the sub-centres.
    Q_EMIT d->txtdescricao->activated(d->txtdescricao->currentIndex());
    EXPECT_EQ(d->cbosubcentro->currentText(), QStringLiteral("Sede")) << "the sub-centre shown stays";
    EXPECT_EQ(itens(d->cbosubcentro), (QStringList { "Loja", "Escritório" }));
    d->cmdinserir->click();

    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(forms::carregado<frmeditar>(), nullptr) << "a save closes the dialog";
    const auto depois = linhas(TipoConta::Pagar);
    // An ASSERT, since the checks below index both rows and would read past the end of a shorter
    // list.
    ASSERT_EQ(depois.size(), 2);
    // Row a untouched.
    EXPECT_EQ(depois[0].contraparte, antes[0].contraparte);
    EXPECT_EQ(depois[0].valor, antes[0].valor);
    EXPECT_EQ(depois[0].estatus, QStringLiteral("Pendente"));
    // Row b rewritten, dates and notes kept in their stored form.
    EXPECT_DOUBLE_EQ(depois[1].valor.toDouble(), 2500.75);
    // The column must hold a number and not the typed text: "2.500,75" is parsed to 2500.75 before
    // it is written.
    EXPECT_EQ(depois[1].tipoValor, QStringLiteral("real"));
    EXPECT_EQ(depois[1].estatus, QStringLiteral("Concluído"));
    EXPECT_EQ(depois[1].descricao, QStringLiteral("Energia"));
    // Sede is not in the list offered for Energia, yet it is saved, because the text shown in the
    // box is what counts.
    EXPECT_EQ(depois[1].subcentro, QStringLiteral("Sede"));
    EXPECT_EQ(depois[1].data, QStringLiteral("2026/03/05"));
    EXPECT_EQ(depois[1].vencimento, QStringLiteral("2026/04/05"));
    EXPECT_EQ(depois[1].documento, QStringLiteral("12 ")) << "one trailing blank, not two";
    EXPECT_EQ(depois[1].informacoes, QStringLiteral("nota "));
    EXPECT_EQ(depois[1].empresa, QStringLiteral("Matriz"));
    EXPECT_EQ(depois[1].moeda, QStringLiteral("USD"));
    (void)a;
}

TEST_F(Editar, ReceitaSalvaEmReceber)
{
    // Written in plain SQL because inserirPagar fills the other table. The empty company, the
    // accented client name and the blank document are there to pass through load and save
    // unchanged.
    ConexaoBanco->executar(QStringLiteral("INSERT INTO receber (estatus, empresa, pagamento, cliente, data, descricao, "
                                          "subcentro, documento, informacoes, "
                                          "valor, vencimento, moeda) VALUES ('Pendente', '', 'Dinheiro', 'José Çá', "
                                          "'2026/01/02', 'Vendas', 'Balcão', ' ', "
                                          "' ', 99.9, '2026/02/02', 'R$')"));
    // Has to be read straight after the insert, since another insert on the same connection would
    // replace the last id.
    const qint64 id = ConexaoBanco->ultimoId();
    frmeditar *d = editar(TipoConta::Receber, id);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Editar receita"));
    EXPECT_EQ(d->lblttipo->text(), QStringLiteral("Nome do Cliente(devedor):"));
    EXPECT_EQ(d->ldldescricao->text(), QStringLiteral("Centro de lucro: "));
    EXPECT_EQ(d->txtvalor->text(), QStringLiteral("99,90"));
    EXPECT_EQ(d->cboempresa->currentText(), QString()) << "an entry without company stays without";
    d->txtvencimento->definirTexto(QStringLiteral("28/02/2026"));
    d->cmdinserir->click();
    const auto l = linhas(TipoConta::Receber);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].vencimento, QStringLiteral("2026/02/28"));
    EXPECT_EQ(l[0].empresa, QString());
    EXPECT_EQ(l[0].contraparte, QStringLiteral("José Çá"));
    // The save must follow the kind the dialog was opened with. A receivable written to the wrong
    // table would show up here.
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
}

// A registry refresh keeps the entry's own names; only a name added through the dialog's own "+"
// is selected.
TEST_F(Editar, AtualizacaoDosCadastrosMantemOsNomesDaConta)
{
    const qint64 id = inserirPagar(QStringLiteral("Bruno"), 10);
    // Changes the name on the entry alone and adds nothing to the empresa table, so the box has to
    // show a name taken from the row and not from the registry.
    ConexaoBanco->executar(QStringLiteral("UPDATE pagar SET empresa = 'Antiga' WHERE código = ?"), { id });
    frmeditar *d = editar(TipoConta::Pagar, id);
    ASSERT_EQ(d->cboempresa->currentText(), QStringLiteral("Antiga"));

    // These inserts go past the registry windows, so the open dialog learns of the new names only
    // through the AtualizarListasEntrada calls that follow.
    for (const char *sql :
        { "INSERT INTO empresa (descricao) VALUES ('Zeta')", "INSERT INTO fpagamento (pagamento) VALUES ('Pix')",
            "INSERT INTO pcontapagar (descricao) VALUES ('Viagens')",
            "INSERT INTO fornecedor (nome) VALUES ('Zacarias')" })
        ConexaoBanco->executar(QString::fromLatin1(sql));
    // The third argument names the record just added. The dialog's own "+" was not pressed here,
    // so Zeta may enter the list but must not replace Antiga.
    AtualizarListasEntrada(RegistroEntrada::Empresa, TipoConta::Pagar, QStringLiteral("Zeta"));
    AtualizarListasEntrada(RegistroEntrada::Pagamento, TipoConta::Pagar, QStringLiteral("Pix"));
    AtualizarListasEntrada(RegistroEntrada::Centro, TipoConta::Pagar);
    AtualizarListasEntrada(RegistroEntrada::Contraparte, TipoConta::Pagar, QStringLiteral("Zacarias"));
    // Lists of the other kind leave this dialog alone.
    AtualizarListasEntrada(RegistroEntrada::Centro, TipoConta::Receber);
    AtualizarListasEntrada(RegistroEntrada::Contraparte, TipoConta::Receber);

    EXPECT_EQ(d->cboempresa->currentText(), QStringLiteral("Antiga"));
    EXPECT_EQ(d->cbopagamento->currentText(), QStringLiteral("Cartão"));
    EXPECT_EQ(d->txtdescricao->currentText(), QStringLiteral("Aluguel"));
    EXPECT_EQ(d->cbotipo->currentText(), QStringLiteral("Bruno"));
    EXPECT_EQ(d->cbosubcentro->currentText(), QStringLiteral("Sede"));
    EXPECT_TRUE(itens(d->cboempresa).contains(QStringLiteral("Zeta"))) << "the list itself is refilled";
    EXPECT_TRUE(itens(d->txtdescricao).contains(QStringLiteral("Viagens")));
    // Vendas is a centre used by receivables. It would appear here if the refresh for Receber had
    // refilled this payable dialog.
    EXPECT_FALSE(itens(d->txtdescricao).contains(QStringLiteral("Vendas")));
    // The refill has to keep the entry's own name available without adding a second copy of it.
    EXPECT_EQ(itens(d->cbotipo).count(QStringLiteral("Bruno")), 1) << "nothing listed twice";

    // Saving after the refreshes shows that the kept names are also what gets written, not just
    // what the boxes display.
    d->cmdinserir->click();
    const auto l = linhas(TipoConta::Pagar);
    EXPECT_EQ(l[0].empresa, QStringLiteral("Antiga"));
    EXPECT_EQ(l[0].pagamento, QStringLiteral("Cartão"));
    EXPECT_EQ(l[0].descricao, QStringLiteral("Aluguel"));
    EXPECT_EQ(l[0].contraparte, QStringLiteral("Bruno"));
}

TEST_F(Editar, NomeNovoPeloProprioMaisESelecionado)
{
    int aberturas = 0;
    // Starts as the opposite kind, so the later check for Pagar passes only if the opener really
    // received it from the dialog.
    TipoConta tipoAberto = TipoConta::Receber;
    // Stands in for the registry window and just records the call. It captures locals by
    // reference, so it is valid only while this test runs.
    DefinirAbridorRegistro(RegistroEntrada::Empresa, [&](TipoConta t) {
        ++aberturas;
        tipoAberto = t;
    });
    const qint64 id = inserirPagar(QStringLiteral("Bruno"), 10);
    frmeditar *d = editar(TipoConta::Pagar, id);
    // A click on a disabled button does nothing, so the test stops here instead of failing later
    // on the opener count.
    ASSERT_TRUE(d->cmdincempresa->isEnabled());
    EXPECT_TRUE(d->cmdpagamento->isEnabled());
    d->cmdincempresa->click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(tipoAberto, TipoConta::Pagar);
    EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "steps back for the registry window";

    ConexaoBanco->executar(QStringLiteral("INSERT INTO empresa (descricao) VALUES ('Zeta')"));
    // The same call left the company alone in the previous test. Here the "+" was pressed first,
    // so the new name is selected.
    AtualizarListasEntrada(RegistroEntrada::Empresa, TipoConta::Pagar, QStringLiteral("Zeta"));
    EXPECT_EQ(d->cboempresa->currentText(), QStringLiteral("Zeta"));
    // A payment method added elsewhere is not picked for the entry.
    ConexaoBanco->executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES ('Pix')"));
    // The wait for a new name belongs to one registry: pressing "+" for the company gives no right
    // to change the payment method.
    AtualizarListasEntrada(RegistroEntrada::Pagamento, TipoConta::Pagar, QStringLiteral("Pix"));
    EXPECT_EQ(d->cbopagamento->currentText(), QStringLiteral("Cartão"));
}

TEST_F(Editar, FalhasDoSalvarDeixamODialogoAberto)
{
    const qint64 id = inserirPagar(QStringLiteral("Bruno"), 10);
    frmeditar *d = editar(TipoConta::Pagar, id);

    // A blank counterpart.
    d->cbotipo->setEditText(QString());
    // The blank name has to be caught before anything is written, so the row still says Bruno
    // afterwards.
    d->cmdinserir->click();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(
        respondedor.caixas[0].texto, QStringLiteral("Os seguintes dados estão em branco: \r\n\r\nForcenedor/cliente"));
    EXPECT_EQ(linhas(TipoConta::Pagar)[0].contraparte, QStringLiteral("Bruno"));

    // The entry removed meanwhile: reported, never shown as saved.
    respondedor.caixas.clear();
    // Puts a valid name back so that the next save gets past the blank check and reaches the
    // database, where the row is now gone.
    escolher(d->cbotipo, QStringLiteral("Ana"));
    ConexaoBanco->executar(QStringLiteral("DELETE FROM pagar"));
    d->cmdinserir->click();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(teste::ehErroCadastro(respondedor.caixas[0])) << respondedor.caixas[0].texto.toStdString();
    // The same instance must still be loaded, which leaves the user's input in place after the
    // error.
    EXPECT_EQ(forms::carregado<frmeditar>(), d);
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0) << "the save never adds a row";
}

TEST_F(Editar, CancelarNaoGravaNada)
{
    const qint64 id = inserirPagar(QStringLiteral("Bruno"), 10);
    frmeditar *d = editar(TipoConta::Pagar, id);
    // Changes a field first, so that a cancel that saved anyway would leave 99 in the table
    // instead of 10.
    d->txtvalor->setText(QStringLiteral("99,00"));
    d->cmdcancelar->click();
    EXPECT_EQ(forms::carregado<frmeditar>(), nullptr);
    EXPECT_DOUBLE_EQ(linhas(TipoConta::Pagar)[0].valor.toDouble(), 10.0);
}

TEST_F(Editar, CamposDoEditarDiferemDoAdicionar)
{
    const qint64 id = inserirPagar(QStringLiteral("Bruno"), 10);
    frmeditar *d = editar(TipoConta::Pagar, id);
    // One row per box, with whether a typed letter and the Delete key may change its text. Only
    // the currency and the counterpart accept typing, while Delete works in the six boxes listed.
    struct Caso
    {
        QComboBox *cbo;
        bool aceitaDigitar;
        bool apagaComDelete;
    };
    for (const Caso &c : { Caso { d->cbomoeda, true, true }, Caso { d->cbopagamento, false, true },
             Caso { d->txtdescricao, false, true }, Caso { d->cbosubcentro, false, true },
             Caso { d->cboestatus, false, true }, Caso { d->cbotipo, true, true } }) {
        const QString antes = c.cbo->currentText();
        // With the caret at the start there is a character to the right for Delete to remove. At
        // the end of the text the key would do nothing and the check would prove nothing.
        c.cbo->lineEdit()->setCursorPosition(0);
        QTest::keyClicks(c.cbo, QStringLiteral("x"));
        EXPECT_EQ(c.cbo->currentText() != antes, c.aceitaDigitar) << c.cbo->objectName().toStdString();
        // Restores the text, since a box that accepts typing now holds the x and the Delete check
        // compares with the original.
        c.cbo->setEditText(antes);
        c.cbo->lineEdit()->setCursorPosition(0);
        QTest::keyClick(c.cbo, Qt::Key_Delete);
        EXPECT_EQ(c.cbo->currentText() != antes, c.apagaComDelete) << c.cbo->objectName().toStdString();
    }
    // The date box takes only its own highlight and steps the dialog back from the top.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    // The event is sent straight to the inner editor, so the result does not depend on the test
    // window really having the focus.
    QApplication::sendEvent(d->txtdata->editor(), &entra);
    EXPECT_EQ(d->txtdata->corFundo(), BaseEntrada::CorRealce);
    EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags change, so the dialog has to be shown again after it drops
    // the stay-on-top flag.
    EXPECT_TRUE(d->isVisible());
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(d->txtdata->editor(), &sai);
    EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

class Remover : public Entrada
{
};

TEST_F(Remover, TresSelecionadasDeDezSaiSoElas)
{
    QList<qint64> ids;
    for (int i = 0; i < 10; ++i)
        ids << inserirPagar(QStringLiteral("F%1").arg(i), i + 1);
    // Picks rows that are not neighbours, so removing a range or the wrong positions would leave a
    // different set.
    const QList<qint64> escolhidos { ids[1], ids[4], ids[8] };
    // No answer is queued, and the responder's own reply lets the removal go ahead.
    EXPECT_TRUE(RemoverContas(TipoConta::Pagar, escolhidos));

    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Tem certeza que deseja remover os itens selecionado do banco de dados?"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Remover"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Pergunta);
    EXPECT_EQ(respondedor.caixas[0].botoes, dlg::Botoes::SimNao);
    QList<qint64> restantes;
    // Sorted by código so that the result can be compared with ids, which were collected in
    // insertion order.
    auto c = ConexaoBanco->consulta(QStringLiteral("SELECT código FROM pagar ORDER BY código"));
    while (c.proxima())
        restantes << c.inteiro(0);
    QList<qint64> esperados = ids;
    for (qint64 e : escolhidos)
        esperados.removeOne(e);
    EXPECT_EQ(restantes, esperados);
    // The progress window must be gone when the call returns, here after success and in the next
    // test after a failure.
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
}

TEST_F(Remover, NaoSemSelecaoEFalhaDeixamTudo)
{
    QList<qint64> ids;
    for (int i = 0; i < 4; ++i)
        ids << inserirPagar(QStringLiteral("F%1").arg(i), i + 1);
    // A receivable whose código may equal that of a payable, since each table numbers its own
    // rows.
    ConexaoBanco->executar(QStringLiteral("INSERT INTO receber (cliente, valor) VALUES ('C', 5)"));
    const qint64 receita = ConexaoBanco->ultimoId();

    // Nothing selected: no question at all.
    EXPECT_FALSE(RemoverContas(TipoConta::Pagar, {}));
    EXPECT_TRUE(respondedor.caixas.empty());

    // Answered No.
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    // The No has to be queued before this call, because the question is asked and answered inside
    // it.
    EXPECT_FALSE(RemoverContas(TipoConta::Pagar, { ids[0] }));
    EXPECT_EQ(contar(QStringLiteral("pagar")), 4);

    // The file refuses one of them: none goes.
    respondedor.caixas.clear();
    // Makes the database refuse the row of F2, which is ids[2]. It sits in the middle of the
    // request below, so the count of 4 shows that rows deleted before the refusal come back.
    ConexaoBanco->executar(QStringLiteral("CREATE TRIGGER guarda BEFORE DELETE ON pagar WHEN OLD.fornecedor = 'F2' "
                                          "BEGIN SELECT RAISE(ABORT, 'em uso'); END"));
    EXPECT_FALSE(RemoverContas(TipoConta::Pagar, { ids[0], ids[2], ids[3] }));
    EXPECT_EQ(contar(QStringLiteral("pagar")), 4);
    // Two boxes: the confirmation first, then the error, which carries the trigger's own text
    // after a fixed prefix.
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    EXPECT_EQ(respondedor.caixas[1].texto, QStringLiteral("Ocorreu o seguinte erro: em uso"));
    EXPECT_EQ(respondedor.caixas[1].icone, dlg::Icone::Critico);
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);

    // Receivables ask their own question and leave the payables alone, even with the same código.
    respondedor.caixas.clear();
    EXPECT_TRUE(RemoverContas(TipoConta::Receber, { receita }));
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Tem certeza que deseja remover todos os itens selecionados do banco de dados?"));
    EXPECT_EQ(contar(QStringLiteral("receber")), 0);
    // The payables still number 4, so the removal was limited to the table of the kind passed in.
    EXPECT_EQ(contar(QStringLiteral("pagar")), 4);
}

} // namespace
