/*
 * Drives the dialog for a single entry as a user would and checks what reaches the database, along
 * with its links to the installment dialog. A test prepares the registries through ConexaoBanco,
 * opens the dialog with one of the launchers, fills the boxes and clicks cmdinserir; it then reads
 * the stored rows with linhas or contar and the messages from respondedor.caixas. Lists are loaded
 * on opening, so registry changes come before the launcher or are followed by
 * AtualizarListasEntrada. Recorded messages pile up, so a test that provokes a second one clears
 * them first.
 */
#include "entrada.h"
#include "support/acessivel.h"

#include "core/frmcarregando.h"
#include "entry/registros.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>

using namespace plataforma;
using namespace nucleo;
using namespace lancamento;

using teste::digitar;
using teste::Entrada;
using teste::escolher;
using teste::nomeLido;

namespace {

// Delivers the focus event straight to the widget, so its handlers run even where the test window
// is never made active. The real focus doesn't move, so tests that check where it went send keys
// instead.
void foco(QWidget *w, QEvent::Type tipo, Qt::FocusReason razao = Qt::TabFocusReason)
{
    QFocusEvent e(tipo, razao);
    QApplication::sendEvent(w, &e);
}

// The date box reports its own colour; for the other widgets the palette's Base is what the focus
// handlers change.
QColor fundo(QWidget *w)
{
    if (auto *d = qobject_cast<CaixaData *>(w))
        return d->corFundo();
    return w->palette().color(QPalette::Base);
}

// Reads the flag asked for, not the actual stacking, which is up to the window manager.
bool noTopo(QWidget *w)
{
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

class Adicionar : public Entrada
{
protected:
    // Returns the loaded dialog, which is the one already open if there is one. EXPECT is used
    // because ASSERT can't be in a function that returns a value, so the caller still has to check
    // for null.
    frmadicionar *abrirDespesa()
    {
        AdicionarDespesa();
        auto *d = forms::carregado<frmadicionar>();
        EXPECT_NE(d, nullptr);
        return d;
    }

    // A complete payable ready to insert.
    static void preencher(frmadicionar *d)
    {
        d->txtdata->definirTexto(QStringLiteral("14/12/2026"));
        // The blanks around the number are deliberate: the test of the stored row checks what
        // becomes of them.
        d->txtdocumento->setText(QStringLiteral("  12  "));
        escolher(d->cbopagamento, QStringLiteral("Dinheiro"));
        // The centre goes before the sub-centre, since picking a centre reloads the sub-centres
        // and empties that box.
        escolher(d->txtdescricao, QStringLiteral("Energia"));
        escolher(d->cbosubcentro, QStringLiteral("Loja"));
        escolher(d->cbotipo, QStringLiteral("D'Ávila Ltda"));
        escolher(d->cboempresa, QStringLiteral("Matriz"));
        escolher(d->cbomoeda, QStringLiteral("€"));
        d->txtvalor->setText(QStringLiteral("1.234,56"));
        d->txtvencimento->definirTexto(QStringLiteral("10/01/2027"));
        d->txtinfo->setPlainText(QString());
    }
};

// Checks the captions, lists and initial choices for a payable, then switches the open dialog to
// receivables and checks them again.
TEST_F(Adicionar, LancadoresPreparamODialogoParaCadaTipo)
{
    frmadicionar *d = abrirDespesa();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adicionar despesas"));
    EXPECT_EQ(d->ldldescricao->text(), QStringLiteral("Centro de custo: "));
    EXPECT_EQ(d->lblttipo->text(), QStringLiteral("Nome do fornecedor(credor):"));
    EXPECT_EQ(d->cmdinserir->text(), QStringLiteral("Inserir despesa"));
    EXPECT_EQ(d->txtdata->texto(), QStringLiteral("14/12/2026")) << "today on load";
    // Suppliers by name; each list shows its last name; the sub-centres are the shown centre's.
    EXPECT_EQ(itens(d->cbotipo), (QStringList { "Ana", "Bruno", "D'Ávila Ltda" }));
    EXPECT_EQ(d->cbotipo->currentText(), QStringLiteral("D'Ávila Ltda"));
    EXPECT_EQ(d->txtdescricao->currentText(), QStringLiteral("Energia"));
    EXPECT_EQ(itens(d->cbosubcentro), (QStringList { "Escritório", "Loja" }));
    // Unlike the other lists, the sub-centre starts with nothing chosen although it has two names.
    EXPECT_EQ(d->cbosubcentro->currentText(), QString());
    EXPECT_EQ(d->cbopagamento->currentText(), QStringLiteral("Cartão"));
    EXPECT_EQ(d->cboempresa->currentText(), QStringLiteral("Filial"));
    EXPECT_EQ(itens(d->cbomoeda), (QStringList { "R$", "EUR", "USD", "$", "€", "¥", "£" }));
    EXPECT_EQ(d->cbomoeda->currentText(), QStringLiteral("R$"));
    EXPECT_EQ(d->cboestatus->currentText(), QStringLiteral("Pendente"));
    EXPECT_TRUE(noTopo(d));
    // The payment method registry opens from its "+".
    EXPECT_TRUE(d->cmdpagamento->isEnabled());

    // Opening for receivables while it is open switches the same dialog over.
    d->txtdocumento->setText(QStringLiteral("77"));
    // The launcher finds the dialog loaded and changes its kind in place, so the pointer stays the
    // same and the document number typed before survives, while the lists are replaced.
    AdicionarReceita();
    EXPECT_EQ(forms::carregado<frmadicionar>(), d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adicionar receitas"));
    EXPECT_EQ(d->ldldescricao->text(), QStringLiteral("Centro de lucro: "));
    EXPECT_EQ(d->lblttipo->text(), QStringLiteral("Nome do Cliente(devedor):"));
    EXPECT_EQ(d->cmdinserir->text(), QStringLiteral("Inserir receita"));
    EXPECT_EQ(itens(d->cbotipo), QStringList { "José Çá" });
    EXPECT_EQ(itens(d->txtdescricao), QStringList { "Vendas" });
    EXPECT_EQ(itens(d->cbosubcentro), QStringList { "Balcão" });
    EXPECT_EQ(d->txtdocumento->text(), QStringLiteral("77")) << "typed fields stay";
}

// The names are added before the dialog opens, because that is when it reads them.
TEST_F(Adicionar, NomesEmOrdemAlfabeticaComAcentosEMinusculas)
{
    for (const char *f : { "Zeca", "Álvaro", "bruno", "Érica" })
        ConexaoBanco->executar(QStringLiteral("INSERT INTO fornecedor (nome) VALUES (?)"), { QString::fromUtf8(f) });
    for (const char *s : { "Óleo", "loja 2", "Água" })
        ConexaoBanco->executar(QStringLiteral("INSERT INTO subcentro_pagar (centro, subcentro) VALUES ('Energia', ?)"),
            { QString::fromUtf8(s) });
    frmadicionar *d = abrirDespesa();
    ASSERT_TRUE(d);
    // Accented and lower-case names among their letters, not after Z.
    EXPECT_EQ(itens(d->cbotipo), (QStringList { "Álvaro", "Ana", "Bruno", "bruno", "D'Ávila Ltda", "Érica", "Zeca" }));
    // The initial choice is the last name in the sorted list, so it is Zeca and not Érica, which
    // was inserted last.
    EXPECT_EQ(d->cbotipo->currentText(), QStringLiteral("Zeca"));
    EXPECT_EQ(itens(d->cbosubcentro), (QStringList { "Água", "Escritório", "Loja", "loja 2", "Óleo" }));

    // The installment dialog lists them in the database's order.
    AdicionarMultiplasDespesas();
    auto *m = forms::carregado<frmmultiplos>();
    ASSERT_TRUE(m);
    // Here the names stand in the order they were inserted: the three of the fixture first, then
    // the four added above.
    EXPECT_EQ(itens(m->cbotipo), (QStringList { "Bruno", "Ana", "D'Ávila Ltda", "Zeca", "Álvaro", "bruno", "Érica" }));
}

// Follows each box of a complete payable to its cell, including the changes of format made on the
// way.
TEST_F(Adicionar, DespesaGravadaComAsCelulasCertas)
{
    frmadicionar *d = abrirDespesa();
    preencher(d);
    d->cmdinserir->click();

    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
    const auto l = linhas(TipoConta::Pagar);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].estatus, QStringLiteral("Pendente"));
    EXPECT_EQ(l[0].empresa, QStringLiteral("Matriz"));
    EXPECT_EQ(l[0].pagamento, QStringLiteral("Dinheiro"));
    EXPECT_EQ(l[0].contraparte, QStringLiteral("D'Ávila Ltda"));
    // Dates are stored year first: 14/12/2026 becomes 2026/12/14, which makes their text order the
    // same as their order in time.
    EXPECT_EQ(l[0].data, QStringLiteral("2026/12/14"));
    EXPECT_EQ(l[0].descricao, QStringLiteral("Energia"));
    EXPECT_EQ(l[0].subcentro, QStringLiteral("Loja"));
    // The text is stored without its outer blanks and with one blank after it: "  12  " becomes
    // "12 ", and the empty notes become " ".
    EXPECT_EQ(l[0].documento, QStringLiteral("12 "));
    EXPECT_EQ(l[0].informacoes, QStringLiteral(" "));
    // The kind of value is "real" even with the euro chosen; the currency symbol has a cell of its
    // own.
    EXPECT_EQ(l[0].tipoValor, QStringLiteral("real"));
    // Points group the thousands and the comma marks the decimals, so "1.234,56" is stored as
    // 1234.56.
    EXPECT_DOUBLE_EQ(l[0].valor.toDouble(), 1234.56);
    EXPECT_EQ(l[0].vencimento, QStringLiteral("2027/01/10"));
    EXPECT_EQ(l[0].moeda, QStringLiteral("€"));
    EXPECT_EQ(contar(QStringLiteral("receber")), 0);
    EXPECT_EQ(forms::carregado<frmadicionar>(), nullptr) << "without continue mode the dialog closes";
}

// The due date typed as digits and the entry inserted by a screen reader's press, the focus still
// in the date.
TEST_F(Adicionar, VencimentoDigitadoSoComNumerosGravadoSemSairDaCaixa)
{
    frmadicionar *d = abrirDespesa();
    preencher(d);
    QLineEdit *vencimento = d->txtvencimento->editor();
    vencimento->setFocus();
    // Selects the date that preencher left there, so the eight digits replace it instead of being
    // added to it.
    vencimento->selectAll();
    QTest::keyClicks(vencimento, QStringLiteral("23122026"));
    // A press through the accessibility interface doesn't move the focus, so the date box gets no
    // focus-out to complete its text. The insert itself has to read 23122026 as 23/12/2026.
    ASSERT_TRUE(teste::pressionarPeloLeitor(d->cmdinserir));
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas[0].texto.toStdString();
    const auto l = linhas(TipoConta::Pagar);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].vencimento, QStringLiteral("2026/12/23"));
}

TEST_F(Adicionar, ReceitaVaiParaReceber)
{
    // Only value, due date, sub-centre and status are set; counterpart and centre keep the choice
    // made on opening, the last and here only name of each list.
    AdicionarReceita();
    auto *d = forms::carregado<frmadicionar>();
    d->txtvalor->setText(QStringLiteral("1.000.000.000,00"));
    d->txtvencimento->definirTexto(QStringLiteral("01/02/2027"));
    escolher(d->cbosubcentro, QStringLiteral("Balcão"));
    escolher(d->cboestatus, QStringLiteral("Concluído"));
    d->cmdinserir->click();
    const auto l = linhas(TipoConta::Receber);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].contraparte, QStringLiteral("José Çá"));
    EXPECT_EQ(l[0].descricao, QStringLiteral("Vendas"));
    EXPECT_EQ(l[0].subcentro, QStringLiteral("Balcão"));
    EXPECT_EQ(l[0].estatus, QStringLiteral("Concluído"));
    EXPECT_DOUBLE_EQ(l[0].valor.toDouble(), 1e9);
    // The other table is checked as well, so an entry stored under both kinds would not go
    // unnoticed.
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
}

TEST_F(Adicionar, CamposEmBrancoListadosNaOrdem)
{
    // Empty registries: nothing is picked, so every required field is blank.
    for (const char *t : { "fpagamento", "pcontapagar", "fornecedor" })
        ConexaoBanco->executar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    // Opened after the registries were emptied, so the payment, centre and counterpart boxes have
    // nothing to show.
    frmadicionar *d = abrirDespesa();
    // The date is filled with today on opening, so it must be cleared to be reported as blank.
    d->txtdata->limpar();
    d->cmdinserir->click();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const dlg::Caixa &c = respondedor.caixas[0];
    // The whole text is compared, so both the names and their order count. The sub-centre is blank
    // too but not listed: it is optional.
    EXPECT_EQ(c.texto,
        QStringLiteral("Os seguintes dados estão em branco: \r\n\r\nDescrição\r\nForcenedor/cliente\r\n"
                       "Valor\r\nData\r\nVencimento\r\nPagamento"));
    EXPECT_EQ(c.titulo, QStringLiteral("Erro"));
    EXPECT_EQ(c.icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
    EXPECT_TRUE(d->isVisible());
    // The dialog's stay-on-top flag has to be set again once the message is closed.
    EXPECT_TRUE(noTopo(d)) << "the dialog is back on top after the box";

    // Blanks only count as blank; the value keeps its own text otherwise.
    respondedor.caixas.clear();
    preencher(d);
    // Three blanks in a box that takes free typing; with all other fields filled, only the
    // counterpart may be reported.
    d->cbotipo->setEditText(QStringLiteral("   "));
    d->cmdinserir->click();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(
        respondedor.caixas[0].texto, QStringLiteral("Os seguintes dados estão em branco: \r\n\r\nForcenedor/cliente"));
}

// Fields that are filled but can't be read must give the registration error, store nothing and
// leave the dialog open for correction.
TEST_F(Adicionar, EntradaInvalidaNaoGravaNada)
{
    struct Caso
    {
        const char *vencimento;
        const char *valor;
    };
    // Two rows have an impossible due date (31 February, and day and month 99) with a good value;
    // the other two have a good date with a value of two commas or of letters. Each row so has one
    // fault only.
    for (const Caso &caso : { Caso { "31/02/2026", "10,00" }, Caso { "99/99/9999", "10,00" },
             Caso { "10/01/2027", "1,2,3" }, Caso { "10/01/2027", "abc" } }) {
        respondedor.caixas.clear();
        // The dialog of the row before is still open, so from the second round on the launcher
        // returns to it and preencher overwrites the bad text.
        frmadicionar *d = abrirDespesa();
        preencher(d);
        d->txtvencimento->definirTexto(QString::fromLatin1(caso.vencimento));
        d->txtvalor->setText(QString::fromLatin1(caso.valor));
        d->cmdinserir->click();
        ASSERT_EQ(respondedor.caixas.size(), 1u) << caso.vencimento << " " << caso.valor;
        EXPECT_TRUE(teste::ehErroCadastro(respondedor.caixas[0])) << respondedor.caixas[0].texto.toStdString();
        EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
        EXPECT_TRUE(d->isVisible());
        // The flag must stay false, since it is what says that something was stored while the
        // dialog was open.
        EXPECT_FALSE(d->ContaInserida);
    }
}

// With continue mode on, the dialog confirms the entry and stays open. What changes from one bill
// to the next is emptied, and what tends to repeat is kept.
TEST_F(Adicionar, ModoContinuarLimpaSoOsCamposDaProximaConta)
{
    frmadicionar *d = abrirDespesa();
    preencher(d);
    d->chkcontinuar->setChecked(true);
    d->txtinfo->setPlainText(QStringLiteral("obs"));
    d->cmdinserir->click();

    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("Despesa cadastrada com sucesso!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Cadastrada"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Informacao);
    EXPECT_EQ(contar(QStringLiteral("pagar")), 1);
    // Same pointer as before: the dialog was kept, not closed and opened again.
    ASSERT_EQ(forms::carregado<frmadicionar>(), d);
    EXPECT_TRUE(d->ContaInserida);
    // Emptied for the next entry...
    EXPECT_TRUE(d->txtvencimento->vazia());
    EXPECT_EQ(d->txtinfo->toPlainText(), QString());
    EXPECT_EQ(d->txtvalor->text(), QString());
    EXPECT_EQ(d->txtdocumento->text(), QString());
    EXPECT_EQ(d->cbotipo->currentText(), QString());
    // ...the rest kept.
    EXPECT_EQ(d->txtdata->texto(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(d->cbopagamento->currentText(), QStringLiteral("Dinheiro"));
    EXPECT_EQ(d->txtdescricao->currentText(), QStringLiteral("Energia"));
    EXPECT_EQ(d->cbosubcentro->currentText(), QStringLiteral("Loja"));
    EXPECT_EQ(d->cbomoeda->currentText(), QStringLiteral("€"));
    EXPECT_EQ(d->cboempresa->currentText(), QStringLiteral("Matriz"));
    EXPECT_TRUE(d->chkcontinuar->isChecked());

    // The next insert needs a due date, a value and a counterpart again.
    respondedor.caixas.clear();
    // Exactly the emptied required fields are reported. The document was emptied too but is
    // missing from the message, because it is optional.
    d->cmdinserir->click();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Os seguintes dados estão em branco: \r\n\r\nForcenedor/cliente\r\nValor\r\nVencimento"));

    // Cancelling closes the dialog without undoing the entry already stored.
    d->cmdcancelar->click();
    EXPECT_EQ(forms::carregado<frmadicionar>(), nullptr);
    EXPECT_EQ(contar(QStringLiteral("pagar")), 1);
}

// Names with quotes, accents and wildcard characters must work both when lists are looked up and
// when the entry is stored.
TEST_F(Adicionar, NomesComApostrofoEAcentos)
{
    ConexaoBanco->executar(
        QStringLiteral("INSERT INTO pcontapagar (descricao) VALUES (?)"), { QStringLiteral("Manutenção d'Água") });
    // The centre is in capitals here and in mixed case in its own registry, so the lookup has to
    // ignore case for accented letters as well.
    ConexaoBanco->executar(QStringLiteral("INSERT INTO subcentro_pagar (centro, subcentro) VALUES (?, ?)"),
        { QStringLiteral("MANUTENÇÃO D'ÁGUA"), QStringLiteral("Bomba") });
    // A "%" in a centre is an ordinary character: it must not list every sub-centre.
    ConexaoBanco->executar(QStringLiteral("INSERT INTO pcontapagar (descricao) VALUES ('%')"));
    frmadicionar *d = abrirDespesa();
    // "%" was inserted last, so it is the centre shown on opening and its sub-centres are looked
    // up at once. Used as a pattern it would match those of every centre.
    EXPECT_EQ(d->txtdescricao->currentText(), QStringLiteral("%"));
    EXPECT_TRUE(itens(d->cbosubcentro).isEmpty());

    escolher(d->txtdescricao, QStringLiteral("Manutenção d'Água"));
    EXPECT_EQ(itens(d->cbosubcentro), QStringList { "Bomba" }) << "the centre matches in any letter case";
    EXPECT_EQ(d->cbosubcentro->currentText(), QString()) << "picking a centre empties the sub-centre";

    // preencher picks Energia, so the centre is chosen again after it; that also empties the
    // sub-centre it had set.
    preencher(d);
    escolher(d->txtdescricao, QStringLiteral("Manutenção d'Água"));
    d->cbotipo->setEditText(QStringLiteral("O'Brien & Cia \"Ç\""));
    // Quotes and SQL words have to arrive in the cell as plain text. Only the outer blanks change:
    // both are removed and one is added at the end.
    d->txtinfo->setPlainText(QStringLiteral("  pago em 'espécie'; DROP TABLE pagar  "));
    d->cmdinserir->click();
    const auto l = linhas(TipoConta::Pagar);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].descricao, QStringLiteral("Manutenção d'Água"));
    EXPECT_EQ(l[0].contraparte, QStringLiteral("O'Brien & Cia \"Ç\""));
    EXPECT_EQ(l[0].informacoes, QStringLiteral("pago em 'espécie'; DROP TABLE pagar "));
    // The three are the fixture's own suppliers; the typed name is stored in the entry alone.
    EXPECT_EQ(contar(QStringLiteral("fornecedor")), 3) << "a typed counterpart creates no supplier";
}

// Walks through the dialog's keyboard and focus behaviour: colours, staying on top, Enter as a
// step forward, and which lists accept typing.
TEST_F(Adicionar, CamposRealcamEnterAvancaEListasSoAceitamEscolha)
{
    frmadicionar *d = abrirDespesa();

    // Focus colours.
    for (QWidget *w : { static_cast<QWidget *>(d->txtdocumento), static_cast<QWidget *>(d->cbotipo),
             static_cast<QWidget *>(d->txtvalor), static_cast<QWidget *>(d->txtinfo) }) {
        foco(w, QEvent::FocusIn);
        EXPECT_EQ(fundo(w), BaseEntrada::CorRealce) << w->objectName().toStdString();
        foco(w, QEvent::FocusOut);
        EXPECT_EQ(fundo(w), BaseEntrada::CorNormal) << w->objectName().toStdString();
    }
    foco(d->cboempresa, QEvent::FocusIn);
    EXPECT_NE(fundo(d->cboempresa), BaseEntrada::CorRealce) << "the company box has no handlers";

    // Date boxes: highlighted, and the dialog leaves the top while one has the focus.
    foco(d->txtvencimento->editor(), QEvent::FocusIn);
    EXPECT_EQ(fundo(d->txtvencimento), BaseEntrada::CorRealce);
    EXPECT_FALSE(noTopo(d));
    foco(d->txtvencimento->editor(), QEvent::FocusOut);
    EXPECT_EQ(fundo(d->txtvencimento), BaseEntrada::CorNormal);
    EXPECT_TRUE(noTopo(d));
    // Leaving for another window is not leaving the field.
    foco(d->txtdata->editor(), QEvent::FocusIn);
    // With ActiveWindowFocusReason the user has only switched windows, so the dialog stays off the
    // top until a real departure from the field.
    foco(d->txtdata->editor(), QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(noTopo(d));
    foco(d->txtdata->editor(), QEvent::FocusOut);
    EXPECT_TRUE(noTopo(d));

    // Enter moves along the tab order.
    struct Passo
    {
        QWidget *de;
        QWidget *para;
    };
    // A selection of steps, not the whole chain. A date box is represented by its editor, both as
    // the start and as the goal.
    for (const Passo &p : { Passo { d->txtdata->editor(), d->txtdocumento }, Passo { d->txtdocumento, d->cbopagamento },
             Passo { d->cbopagamento, d->txtdescricao }, Passo { d->cbotipo, d->cbomoeda },
             Passo { d->txtvalor, d->txtvencimento->editor() }, Passo { d->cboestatus, d->cmdinserir } }) {
        QTest::keyClick(p.de, Qt::Key_Return);
        // The dialog's focusWidget is the child that last asked for the focus, so it can be
        // compared even when the window is not active.
        EXPECT_EQ(d->focusWidget(), p.para) << p.de->objectName().toStdString() << " → "
                                            << (d->focusWidget() ? d->focusWidget()->objectName().toStdString() : "");
    }
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0) << "Enter never presses the insert button";
    d->txtinfo->setPlainText(QStringLiteral("linha"));
    // The cursor goes to the end so that the line break lands after the word and the expected text
    // is "linha" plus one break.
    d->txtinfo->moveCursor(QTextCursor::End);
    QTest::keyClick(d->txtinfo, Qt::Key_Return);
    EXPECT_EQ(d->txtinfo->toPlainText(), QStringLiteral("linha\n")) << "the notes take the line break, then move on";
    EXPECT_EQ(d->focusWidget(), d->cboestatus);

    // Pick-only lists discard typing; Delete only in some of them.
    struct Lista
    {
        QComboBox *cbo;
        bool apagaComDelete;
    };
    for (const Lista &l : { Lista { d->cbopagamento, false }, Lista { d->txtdescricao, false },
             Lista { d->cbomoeda, true }, Lista { d->cboestatus, true } }) {
        // The list must still show this text after the typing and Backspace; Delete is then judged
        // against the same text.
        const QString antes = l.cbo->currentText();
        // At position 0 there is a character to the right of the cursor, so Delete has something
        // to remove where the list allows it.
        l.cbo->lineEdit()->setCursorPosition(0);
        QTest::keyClicks(l.cbo, QStringLiteral("xy"));
        QTest::keyClick(l.cbo, Qt::Key_Backspace);
        EXPECT_EQ(l.cbo->currentText(), antes) << l.cbo->objectName().toStdString();
        QTest::keyClick(l.cbo, Qt::Key_Delete);
        // One check for both kinds of list: the text must have changed exactly where
        // apagaComDelete is true.
        EXPECT_EQ(l.cbo->currentText() != antes, l.apagaComDelete) << l.cbo->objectName().toStdString();
    }
    // The counterpart and the company take typing.
    for (QComboBox *c : { d->cbotipo, d->cboempresa }) {
        // Emptied first, so the result is just what was typed.
        c->setEditText(QString());
        digitar(c, QStringLiteral("Zé"));
        EXPECT_EQ(c->currentText(), QStringLiteral("Zé")) << c->objectName().toStdString();
    }
}

// Escape on a fully filled dialog closes it as a cancellation, with no message and nothing stored.
TEST_F(Adicionar, FecharSemGravarNaoGravaNada)
{
    frmadicionar *d = abrirDespesa();
    preencher(d);
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_EQ(forms::carregado<frmadicionar>(), nullptr);
    EXPECT_EQ(contar(QStringLiteral("pagar")), 0);
}

TEST_F(Adicionar, FalhaDoBancoAoCarregarListasEAvisadaUmaVez)
{
    // The table is dropped before opening, so loading the counterparts fails while the other lists
    // still load.
    ConexaoBanco->executar(QStringLiteral("DROP TABLE fornecedor"));
    frmadicionar *d = abrirDespesa();
    // One message only, and the dialog opens all the same, with the list that failed left empty.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(itens(d->cbotipo).isEmpty());
}

// A change in a registry refreshes the lists of the open dialogs, and must not undo what the user
// has already picked in them.
TEST_F(Adicionar, AtualizacaoDosCadastrosMantemAEscolhaDoUsuario)
{
    frmadicionar *d = abrirDespesa();
    AdicionarMultiplasDespesas();
    frmmultiplos *m = forms::carregado<frmmultiplos>();
    escolher(d->cbopagamento, QStringLiteral("Dinheiro"));
    escolher(d->cbotipo, QStringLiteral("Ana"));
    escolher(m->cbotipo, QStringLiteral("Bruno"));
    escolher(m->cbopagamento, QStringLiteral("Dinheiro"));
    ConexaoBanco->executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES ('Pix')"));
    ConexaoBanco->executar(QStringLiteral("INSERT INTO fornecedor (nome) VALUES ('Carla')"));

    // The name passed along is the new one. The user's pick of Dinheiro and Ana wins over it, and
    // the new names only join the lists.
    AtualizarListasEntrada(RegistroEntrada::Pagamento, TipoConta::Pagar, QStringLiteral("Pix"));
    AtualizarListasEntrada(RegistroEntrada::Contraparte, TipoConta::Pagar, QStringLiteral("Carla"));
    EXPECT_EQ(d->cbopagamento->currentText(), QStringLiteral("Dinheiro"));
    // Payment methods keep the order of insertion, so Pix comes last, while the suppliers below
    // are sorted and Carla goes between Bruno and D'Ávila.
    EXPECT_EQ(itens(d->cbopagamento), (QStringList { "Dinheiro", "Cartão", "Pix" }));
    EXPECT_EQ(d->cbotipo->currentText(), QStringLiteral("Ana"));
    EXPECT_EQ(itens(d->cbotipo), (QStringList { "Ana", "Bruno", "Carla", "D'Ávila Ltda" }));
    EXPECT_EQ(m->cbotipo->currentText(), QStringLiteral("Bruno"));
    EXPECT_TRUE(itens(m->cbotipo).contains(QStringLiteral("Carla"))) << "the installment dialog's counterparts too";
    EXPECT_FALSE(itens(m->cbopagamento).contains(QStringLiteral("Pix"))) << "but not its payment methods";

    // A pick-only box whose name left the registry falls back to the last name listed.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM fpagamento WHERE pagamento = 'Dinheiro'"));
    // No new name is passed this time. Dinheiro is gone from the table, so the list is Cartão, Pix
    // and the box shows Pix.
    AtualizarListasEntrada(RegistroEntrada::Pagamento, TipoConta::Pagar);
    EXPECT_EQ(d->cbopagamento->currentText(), QStringLiteral("Pix"));
    // A name typed into the counterpart box is not thrown away.
    d->cbotipo->setEditText(QStringLiteral("Novo Fornecedor"));
    AtualizarListasEntrada(RegistroEntrada::Contraparte, TipoConta::Pagar);
    EXPECT_EQ(d->cbotipo->currentText(), QStringLiteral("Novo Fornecedor"));
}

TEST_F(Adicionar, MaisAbreORegistroDoTipoESelecionaONomeNovo)
{
    // Takes the place of the registry windows: the openers registered below only note which
    // registry was asked for, and for which kind of account.
    std::vector<std::pair<RegistroEntrada, TipoConta>> abertos;
    for (auto r : { RegistroEntrada::Centro, RegistroEntrada::Contraparte })
        DefinirAbridorRegistro(r, [&abertos, r](TipoConta t) { abertos.emplace_back(r, t); });
    AdicionarReceita();
    frmadicionar *d = forms::carregado<frmadicionar>();
    ASSERT_TRUE(d->cmdsubcentro->isEnabled());
    // Sub-centres have no registry entry of their own here; their "+" asks for the centres, as the
    // first noted pair shows.
    d->cmdsubcentro->click();
    d->cmdforncliinc->click();
    ASSERT_EQ(abertos.size(), 2u);
    EXPECT_EQ(abertos[0], std::pair(RegistroEntrada::Centro, TipoConta::Receber))
        << "the sub-centre + opens the centres";
    EXPECT_EQ(abertos[1], std::pair(RegistroEntrada::Contraparte, TipoConta::Receber));
    // The dialog gives up its place on top when a registry is opened from it.
    EXPECT_FALSE(noTopo(d));

    ConexaoBanco->executar(QStringLiteral("INSERT INTO pcontareceber (descricao) VALUES ('Serviços')"));
    ConexaoBanco->executar(QStringLiteral("INSERT INTO pcontareceber (descricao) VALUES ('Aulas')"));
    // The name is passed in lower case and must still find "Serviços". Aulas was inserted after it
    // and Vendas comes later in the alphabet, so falling back to the last name of the list would
    // not give the expected result either way.
    AtualizarListasEntrada(RegistroEntrada::Centro, TipoConta::Receber, QStringLiteral("serviços"));
    EXPECT_EQ(d->txtdescricao->currentText(), QStringLiteral("Serviços"));
}

} // namespace

namespace {

// Screen readers announce each field by the label beside it, also after the kind changes it.
TEST_F(Adicionar, CamposTemONomeDoRotuloAoLado)
{
    // Opened for payables and then switched, so names set once on opening would still be the
    // supplier's and fail below.
    AdicionarDespesa();
    AdicionarReceita();
    frmadicionar *d = forms::carregado<frmadicionar>();
    ASSERT_NE(d, nullptr);
    struct Caso
    {
        QWidget *campo;
        const char *nome;
    };
    // The spoken name is the label without its colon and trailing blank: "Centro de lucro: " is
    // read as "Centro de lucro". The "+" buttons put "Cadastrar novo: " before the name of their
    // field, and the date is checked on the box and on its inner editor, since the editor is what
    // takes the focus.
    for (const Caso &c : { Caso { d->txtdata, "Data de cadastro" }, Caso { d->txtdata->editor(), "Data de cadastro" },
             Caso { d->txtdocumento, "Número do documento" }, Caso { d->cbopagamento, "Forma de pagamento" },
             Caso { d->txtdescricao, "Centro de lucro" }, Caso { d->cbotipo, "Nome do Cliente(devedor)" },
             Caso { d->cmddescinc, "Cadastrar novo: Centro de lucro" },
             Caso { d->cmdforncliinc, "Cadastrar novo: Nome do Cliente(devedor)" }, Caso { d->txtvalor, "Valor" },
             Caso { d->txtinfo, "Informações adicionais" }, Caso { d->cboestatus, "Estatus" },
             Caso { d->cmdinserir, "Inserir receita" } })
        EXPECT_EQ(nomeLido(c.campo), QString::fromUtf8(c.nome)) << c.nome;
    // The buddy link is what ties the label to its field, and it has to survive the change of
    // caption.
    EXPECT_EQ(d->lblttipo->buddy(), d->cbotipo);

    AdicionarMultiplasReceitas();
    frmmultiplos *m = forms::carregado<frmmultiplos>();
    ASSERT_NE(m, nullptr);
    // In the installment dialog the accessible name is read from the widget directly, including
    // the centre's, which follows the kind of account.
    EXPECT_EQ(m->txtvalor->accessibleName(), QStringLiteral("Valor das parcelas"));
    EXPECT_EQ(m->txtnparcelas->accessibleName(), QStringLiteral("Quantidade de parcelas"));
    EXPECT_EQ(m->txtdocumento->accessibleName(), QStringLiteral("Documento"));
    EXPECT_EQ(m->txtdescricao->accessibleName(), QStringLiteral("Centro de lucro"));
}

} // namespace
