// The bank movement dialog and the movement list window.
#include "apoio.h"
#include "support/acessivel.h"
#include "support/ocultacoes.h"

#include "platform/memoria.h"

#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using namespace plataforma;
using namespace nucleo;
using namespace bancario;
using namespace teste;

namespace {

// One stored movement, every column as text (valor with its SQLite type).
struct Gravado
{
    // tipoValor is what SQLite's typeof gives for the amount: "real" for 1234.5, "integer" for 30,
    // "text" if an amount were ever written as text.
    QString estatus, origem, destino, data, tipo, info, valor, tipoValor;
    bool operator==(const Gravado &) const = default;
};

// GoogleTest finds this by the type of its argument and uses it when a comparison fails, so the
// message shows the columns as text instead of raw bytes.
void PrintTo(const Gravado &g, std::ostream *os)
{
    *os << QStringList { g.estatus, g.origem, g.destino, g.data, g.tipo, g.info, g.valor, g.tipoValor }
               .join(QStringLiteral(" | "))
               .toStdString();
}

// The accounts a movement can name are the payment methods, so the set-up records three of them.
// Tests open the dialog with novo, press its button with salvar and compare the table through
// gravados.
class Movimentos : public Bancario
{
protected:
    void SetUp() override
    {
        // The base set-up creates the database file, so it has to run before anything is recorded
        // in it.
        Bancario::SetUp();
        Dados().formaPagamento("Banco A").formaPagamento("Caixa D'Ávila").formaPagamento("Poupança");
    }

    static QList<Gravado> gravados()
    {
        QList<Gravado> r;
        // Ordered by id: as long as nothing has been removed, the movement with id 4 is at index
        // 3, which the editing tests rely on.
        auto c = ConexaoBanco->consulta(QStringLiteral(
            "SELECT estatus, origem, destino, data, tipo, info, valor, typeof(valor) FROM movimento ORDER BY id"));
        while (c.proxima())
            r.push_back(
                { c.texto(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5), c.texto(6), c.texto(7) });
        return r;
    }

    // Opens the dialog the way the program does, then looks it up among the loaded windows; the
    // result is null if it didn't open.
    static frmcadmovimento *novo()
    {
        bancario::NovoMovimento();
        return forms::carregado<frmcadmovimento>();
    }

    // A save that succeeds closes the dialog, so the pointer passed in must not be used
    // afterwards; a refused one leaves it open and usable.
    static void salvar(frmcadmovimento *d) { QTest::mouseClick(d->cmdadicionar, Qt::LeftButton); }
};

// The defaults of a new movement: a pending deposit, dated today, on the last account of the list.
// The expected date is a constant, so this relies on the set-up holding today at 14/12/2026.
TEST_F(Movimentos, NovoMovimentoAbreComContasEData)
{
    frmcadmovimento *d = novo();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Adicionar Movimento Bancário"));
    EXPECT_EQ(d->cbomovimento->currentText(), QStringLiteral("Depósito"));
    EXPECT_EQ(d->cboestatus->currentText(), QStringLiteral("Pendente"));
    QStringList contas;
    for (int i = 0; i < d->cboorigem->count(); ++i)
        contas << d->cboorigem->itemText(i);
    EXPECT_EQ(contas, (QStringList { "Banco A", "Caixa D'Ávila", "Poupança" }));
    EXPECT_EQ(d->cboorigem->currentText(), QStringLiteral("Poupança"));
    EXPECT_EQ(d->txtdata->texto(), QStringLiteral("14/12/2026"));
    // A deposit has no second account, so the destination box and its label stay hidden until a
    // transfer is chosen.
    EXPECT_FALSE(d->cbodestino->isVisible());
    EXPECT_FALSE(d->lbldestino->isVisible());
    EXPECT_EQ(d->cmdadicionar->text(), QStringLiteral("&Adicionar"));

    // Opening again fills the lists once, not twice.
    bancario::NovoMovimento();
    // The same dialog is used again, not a second one, and its three accounts are not added to the
    // list once more.
    EXPECT_EQ(forms::carregado<frmcadmovimento>(), d);
    EXPECT_EQ(d->cboorigem->count(), 3);
}

// The decimal comma becomes a number: "1234,5" is stored as 1234.5, of type real. The notes lose
// their blanks at both ends and get a single one after them, so "  abc  " is stored as "abc ".
TEST_F(Movimentos, DepositoGravadoComoDigitado)
{
    frmcadmovimento *d = novo();
    escolher(d->cboorigem, QStringLiteral("Caixa D'Ávila"));
    escolher(d->cboestatus, QStringLiteral("Concluído"));
    digitar(d->txtvalor, QStringLiteral("1234,5"));
    digitar(d->txtinfo, QStringLiteral("  abc  "));
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(forms::carregado<frmcadmovimento>(), nullptr) << "a save closes the dialog";
    EXPECT_EQ(gravados(),
        (QList<Gravado> { { "Concluído", "Caixa D'Ávila", "-", "2026/12/14", "Depósito", "abc ", "1234.5", "real" } }));
}

// Choosing a transfer brings up the destination box, and its account is stored instead of "-". A
// whole amount is stored as an integer, and empty notes as the single blank added to them.
TEST_F(Movimentos, TransferenciaGravaDestino)
{
    frmcadmovimento *d = novo();
    escolher(d->cbomovimento, QStringLiteral("Transferência entre contas"));
    EXPECT_TRUE(d->cbodestino->isVisible());
    EXPECT_TRUE(d->lbldestino->isVisible());
    escolher(d->cboorigem, QStringLiteral("Banco A"));
    escolher(d->cbodestino, QStringLiteral("Poupança"));
    digitar(d->txtvalor, QStringLiteral("30"));
    salvar(d);
    EXPECT_EQ(gravados(),
        (QList<Gravado> {
            { "Pendente", "Banco A", "Poupança", "2026/12/14", "Transferência entre contas", " ", "30", "integer" } }));
}

// A transfer needs two different accounts. The refusal must write nothing and keep the dialog as
// it was, so that correcting the destination is enough to save.
TEST_F(Movimentos, TransferenciaParaAMesmaContaRecusada)
{
    frmcadmovimento *d = novo();
    escolher(d->cbomovimento, QStringLiteral("Transferência entre contas"));
    // Both lists start on the last account.
    digitar(d->txtvalor, QStringLiteral("30"));
    salvar(d);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("A conta origem e a conta destino devem ser diferentes!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_TRUE(gravados().isEmpty());
    ASSERT_EQ(forms::carregado<frmcadmovimento>(), d) << "the dialog stays open with what was typed";
    // The amount is counted in ten-thousandths: 30,00 is 30 × 10000 = 300000.
    EXPECT_EQ(d->txtvalor->valor(), Dinheiro::deDezMilesimos(300000));

    // With one account changed, the same dialog saves, and the refused try has left no row behind:
    // there is exactly one.
    escolher(d->cbodestino, QStringLiteral("Banco A"));
    salvar(d);
    EXPECT_EQ(gravados().size(), 1);
}

// The destination chosen for the transfer may still be in the hidden box; the type at the moment
// of saving decides what is stored, so a withdrawal gets "-".
TEST_F(Movimentos, DepositoGravaTracoMesmoComDestinoEscolhidoAntes)
{
    frmcadmovimento *d = novo();
    escolher(d->cbomovimento, QStringLiteral("Transferência entre contas"));
    escolher(d->cbodestino, QStringLiteral("Banco A"));
    escolher(d->cbomovimento, QStringLiteral("Retirada"));
    EXPECT_FALSE(d->cbodestino->isVisible());
    digitar(d->txtvalor, QStringLiteral("5"));
    salvar(d);
    ASSERT_EQ(gravados().size(), 1);
    EXPECT_EQ(gravados()[0].destino, QStringLiteral("-"));
    EXPECT_EQ(gravados()[0].tipo, QStringLiteral("Retirada"));
}

// Keys that match no item leave the lists on their current choice, so a movement can't name an
// account or a type that isn't in them.
TEST_F(Movimentos, ListasNaoAceitamDigitacao)
{
    frmcadmovimento *d = novo();
    digitar(d->cboorigem, QStringLiteral("xyz"));
    digitar(d->cbomovimento, QStringLiteral("abc"));
    EXPECT_EQ(d->cboorigem->currentText(), QStringLiteral("Poupança"));
    EXPECT_EQ(d->cbomovimento->currentText(), QStringLiteral("Depósito"));
}

// The box filters key by key: a, b and x are dropped, which leaves "12,345", and the third decimal
// is refused, which leaves "12,34".
TEST_F(Movimentos, ValorComLetrasOuTresCasasRecusadoPelaCaixa)
{
    frmcadmovimento *d = novo();
    digitar(d->txtvalor, QStringLiteral("1a2b,3x45"));
    EXPECT_EQ(d->txtvalor->text(), QStringLiteral("12,34"));
}

// Alt+A is the shortcut in the button's text "&Adicionar"; it must save from inside the amount
// box, and here the empty amount stops the save.
TEST_F(Movimentos, ValorVazioAvisaComAltA)
{
    frmcadmovimento *d = novo();
    d->txtvalor->setFocus();
    QTest::keyClick(d->txtvalor, Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("O campo valor deve preenchido!"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    // Still the same dialog: a refused save neither closes it nor opens another.
    EXPECT_EQ(forms::carregado<frmcadmovimento>(), d);
    EXPECT_TRUE(gravados().isEmpty());
}

// The amount is filled in so that the empty date is the one reason left to refuse the save.
TEST_F(Movimentos, DataVaziaAvisa)
{
    frmcadmovimento *d = novo();
    d->txtdata->limpar();
    digitar(d->txtvalor, QStringLiteral("5"));
    salvar(d);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("O campo data deve preenchido!"));
    EXPECT_TRUE(gravados().isEmpty());
}

// A failed write is reported and the dialog keeps what was typed.
TEST_F(Movimentos, FalhaAoGravarMantemODialogo)
{
    frmcadmovimento *d = novo();
    digitar(d->txtvalor, QStringLiteral("77"));
    digitar(d->txtinfo, QStringLiteral("nota"));
    // Dropped once the dialog is open and filled in, so the failure comes from the write itself.
    ConexaoBanco->executar(QStringLiteral("DROP TABLE movimento"));
    salvar(d);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(
        QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    ASSERT_EQ(forms::carregado<frmcadmovimento>(), d);
    EXPECT_TRUE(d->isVisible());
    // 77,00 in ten-thousandths is 770000: the amount survives the failure, as do the notes.
    EXPECT_EQ(d->txtvalor->valor(), Dinheiro::deDezMilesimos(770000));
    EXPECT_EQ(d->txtinfo->toPlainText(), QStringLiteral("nota"));
}

// Follows Enter through the dialog one field at a time, then the painting of the field that has
// the focus.
TEST_F(Movimentos, EnterPassaAoProximoCampoEORealcaOCampo)
{
    frmcadmovimento *d = novo();
    struct Passo
    {
        // One step of the walk: the field Enter is pressed in and the one that must have the focus
        // afterwards.
        QWidget *de;
        QWidget *para;
    };
    // The destination box is hidden for a deposit: Enter skips it.
    for (const Passo &p : { Passo { d->cbomovimento, d->cboorigem }, Passo { d->cboorigem, d->txtdata->editor() },
             Passo { d->txtdata->editor(), d->txtvalor }, Passo { d->txtvalor, d->txtinfo },
             Passo { d->cboestatus, d->cmdadicionar } }) {
        // Each step sets its own starting point, so one that fails doesn't throw the next ones
        // off. The result is read from the dialog's own focusWidget, which holds even while the
        // window isn't the active one.
        p.de->setFocus();
        QTest::keyClick(p.de, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), p.para) << p.de->objectName().toStdString() << " → "
                                            << (d->focusWidget() ? d->focusWidget()->objectName().toStdString() : "");
    }
    EXPECT_TRUE(gravados().isEmpty()) << "Enter never saves";
    // The notes take the line break, then the focus moves on.
    d->txtinfo->setFocus();
    // The key works twice in the notes: the line break is added to the text and the focus still
    // goes on to the status.
    QTest::keyClicks(d->txtinfo, QStringLiteral("linha"));
    QTest::keyClick(d->txtinfo, Qt::Key_Return);
    EXPECT_EQ(d->txtinfo->toPlainText(), QStringLiteral("linha\n"));
    EXPECT_EQ(d->focusWidget(), d->cboestatus);
    // The field that gains the focus is painted, the others go back to white (the offscreen
    // platform does not deliver focus changes of an inactive window: the event is sent here).
    QFocusEvent entrou(QEvent::FocusIn, Qt::TabFocusReason);
    // Two events in turn: the first paints the amount box, the second paints the status list and
    // must turn the amount box back to white.
    QApplication::sendEvent(d->txtvalor, &entrou);
    QApplication::sendEvent(d->cboestatus, &entrou);
    EXPECT_EQ(d->cboestatus->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(d->txtvalor->palette().color(QPalette::Base), QColor(Qt::white));
}

// An amount is typed first, so that there is something a wrong save could write.
TEST_F(Movimentos, CancelarFechaSemGravar)
{
    frmcadmovimento *d = novo();
    digitar(d->txtvalor, QStringLiteral("5"));
    QTest::mouseClick(d->cmdcancelar, Qt::LeftButton);
    EXPECT_EQ(forms::carregado<frmcadmovimento>(), nullptr);
    EXPECT_TRUE(gravados().isEmpty());
}

// ---- the list window -----------------------------------------------------------------------------

class ListaMovimentos : public Movimentos
{
protected:
    // Eight movements, recorded in this order on an empty table, so their ids are 1 to 8. Their
    // dates sit just inside and just outside each period the window offers, counted from
    // 14/12/2026.
    void SetUp() override
    {
        Movimentos::SetUp();
        // The defaults are a concluded movement on "Banco A" with no destination, so a line below
        // names just what makes it different.
        auto m = [](const char *data, const char *tipo, double valor, const char *estatus = "Concluído",
                     const char *origem = "Banco A", const char *destino = "-") {
            Dados()
                .movimento()
                .data(data)
                .tipo(tipo)
                .valor(valor)
                .estatus(estatus)
                .origem(origem)
                .destino(destino)
                .info("")
                .gravar();
        };
        m("2026/12/14", "Depósito", 100); // 1 today
        m("2026/12/07", "Retirada", 50, "Pendente"); // 2 seven days back
        m("2026/12/06", "Depósito", 30, "Concluído", "Poupança"); // 3 eight days back
        m("2026/11/29", "Transferência entre contas", 20, "Concluído", "Banco A", "Poupança"); // 4 fifteen back
        // The type is in capitals on purpose: filter and totals must still take it for a deposit.
        m("2026/11/28", "DEPÓSITO", 5); // 5 sixteen back
        m("2026/01/01", "Retirada", 10); // 6 this year
        m("2025/12/14", "Depósito", 1000); // 7 last year
        // A type that is none of the three known ones, to show where the totals put it.
        m("2026/12/01", "Outro", 7); // 8 this month
    }

    // Read by the column's title rather than its position; the order of the ids shows both which
    // rows are listed and how they are sorted.
    static QStringList ids(frmcmovimento *j) { return LeitorLista(j->lstmovimento).coluna(QStringLiteral("ID")); }
};

// The totals line when no movement is counted, which is also what a failed read leaves.
const QString ZeroTotais
    = QStringLiteral("Depósitos: 0,00 (0 cad.) - Retiradas: 0,00 (0 cad.) - Transferência: 0,00 (0 cad.)");

// Deposits are 100 + 30 + 5 + 1000 = 1.135,00, the one in capitals included; withdrawals 50 + 10 =
// 60,00. Transfers come to 20 + 7 = 27,00, because the movement of type "Outro" is counted with
// them.
TEST_F(ListaMovimentos, AbreComTodosOsDadosPorDataDecrescente)
{
    frmcmovimento *j = abrirMovimentos();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Controle de Movimento Bancário"));
    LeitorLista l(j->lstmovimento);
    EXPECT_EQ(l.titulos(),
        (QStringList {
            "ID", "Data", "Tipo de movimento", "Conta origem", "Conta destino", "Valor", "Estatus", "Informações" }));
    // Newest first, by date and not by id: id 8, of 01/12, comes between id 3 of 06/12 and id 4 of
    // 29/11.
    EXPECT_EQ(ids(j), (QStringList { "1", "2", "3", "8", "4", "5", "6", "7" }));
    EXPECT_EQ(l.linha(4),
        (QStringList {
            "4", "29/11/2026", "Transferência entre contas", "Banco A", "Poupança", "20,00", "Concluído", "" }));
    EXPECT_EQ(j->lblpagarest->text(),
        QStringLiteral("Depósitos: 1.135,00 (4 cad.) - Retiradas: 60,00 (2 cad.) - Transferência: 27,00 (2 cad.)"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// One choice of period and type, with the ids it must list, in order, and the totals line that
// must go with them.
struct CasoFiltro
{
    const char *periodo;
    const char *tipo;
    QStringList ids;
    const char *totais;
};

// Takes the eight movements from ListaMovimentos and one case at a time from GoogleTest, so each
// case runs on a fresh database.
class Filtros : public ListaMovimentos, public ::testing::WithParamInterface<CasoFiltro>
{
};

// The two lists are set one after the other, and the check comes after the second, so the two
// conditions must hold together.
TEST_P(Filtros, ListaETotaisDoFiltro)
{
    frmcmovimento *j = abrirMovimentos();
    escolher(j->cbofiltrom, QString::fromUtf8(GetParam().periodo));
    escolher(j->cbotipom, QString::fromUtf8(GetParam().tipo));
    EXPECT_EQ(ids(j), GetParam().ids);
    EXPECT_EQ(j->lblpagarest->text(), QString::fromUtf8(GetParam().totais));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// The first day of a period counts: seven days back from 14/12 is 07/12, so id 2 is in and id 3,
// of 06/12, is out; fifteen back is 29/11, with id 4 in and id 5 out. The totals cover just the
// rows listed. Type "Transferências" lists id 4 alone, although id 8, of type "Outro", is added to
// the transfers when every type is shown.
const CasoFiltro CasosFiltro[] = {
    { "Apenas do dia", "Todos os dados", { "1" },
        "Depósitos: 100,00 (1 cad.) - Retiradas: 0,00 (0 cad.) - Transferência: 0,00 (0 cad.)" },
    { "Ultimos 7 dias", "Todos os dados", { "1", "2" },
        "Depósitos: 100,00 (1 cad.) - Retiradas: 50,00 (1 cad.) - Transferência: 0,00 (0 cad.)" },
    { "Ultimos 15 dias", "Todos os dados", { "1", "2", "3", "8", "4" },
        "Depósitos: 130,00 (2 cad.) - Retiradas: 50,00 (1 cad.) - Transferência: 27,00 (2 cad.)" },
    { "Apenas deste mês", "Todos os dados", { "1", "2", "3", "8" },
        "Depósitos: 130,00 (2 cad.) - Retiradas: 50,00 (1 cad.) - Transferência: 7,00 (1 cad.)" },
    { "Apenas deste ano", "Todos os dados", { "1", "2", "3", "8", "4", "5", "6" },
        "Depósitos: 135,00 (3 cad.) - Retiradas: 60,00 (2 cad.) - Transferência: 27,00 (2 cad.)" },
    { "Todos os dados", "Retiradas", { "2", "6" },
        "Depósitos: 0,00 (0 cad.) - Retiradas: 60,00 (2 cad.) - Transferência: 0,00 (0 cad.)" },
    { "Todos os dados", "Depósitos", { "1", "3", "5", "7" },
        "Depósitos: 1.135,00 (4 cad.) - Retiradas: 0,00 (0 cad.) - Transferência: 0,00 (0 cad.)" },
    { "Todos os dados", "Transferências", { "4" },
        "Depósitos: 0,00 (0 cad.) - Retiradas: 0,00 (0 cad.) - Transferência: 20,00 (1 cad.)" },
    { "Apenas deste ano", "Depósitos", { "1", "3", "5" },
        "Depósitos: 135,00 (3 cad.) - Retiradas: 0,00 (0 cad.) - Transferência: 0,00 (0 cad.)" },
    { "Apenas do dia", "Retiradas", {},
        "Depósitos: 0,00 (0 cad.) - Retiradas: 0,00 (0 cad.) - Transferência: 0,00 (0 cad.)" },
};

// Each case is named after its period and type. GoogleTest refuses two tests of the same name, so
// a new case needs a pair not used yet.
INSTANTIATE_TEST_SUITE_P(Casos, Filtros, ::testing::ValuesIn(CasosFiltro),
    [](const ::testing::TestParamInfo<CasoFiltro> &i) { return nomeCaso(i.param.periodo, i.param.tipo); });

// Sorted as numbers: 5, 7, 10, 20, 30, 50, 100, 1000. As text, 10, 100 and 1000 would come before
// 20 and 5 after 30. The descending order is the exact reverse.
TEST_F(ListaMovimentos, OrdemPorValorCrescente)
{
    frmcmovimento *j = abrirMovimentos();
    QTest::mouseClick(j->optascm, Qt::LeftButton);
    escolher(j->cboorgm, QStringLiteral("Valor"));
    EXPECT_EQ(ids(j), (QStringList { "5", "8", "6", "4", "3", "2", "1", "7" }));
    QTest::mouseClick(j->optdescm, Qt::LeftButton);
    EXPECT_EQ(ids(j), (QStringList { "7", "1", "2", "3", "4", "6", "8", "5" }));
}

TEST_F(ListaMovimentos, RemoverSoAsLinhasSelecionadas)
{
    frmcmovimento *j = abrirMovimentos();
    // No row selected: nothing happens.
    QTest::mouseClick(j->cmdremover, Qt::LeftButton);
    // All eight are still stored: with no row selected the button must not fall back on the first
    // or the current one.
    EXPECT_EQ(contar(QStringLiteral("movimento")), 8);
    // Rows 2 and 4 of the list (ids 2 and 8), no question asked.
    clicarLinha(j->lstmovimento, 1);
    // Ctrl adds this row to the one already selected, leaving the row between them out.
    clicarLinha(j->lstmovimento, 3, Qt::ControlModifier);
    QTest::mouseClick(j->cmdremover, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(ids(j), (QStringList { "1", "3", "4", "5", "6", "7" }));
    EXPECT_EQ(contar(QStringLiteral("movimento")), 6);
    // Without id 2 the withdrawals go from 60 to 10, and without id 8 the transfers from 27 to 20;
    // the deposits stay as they were.
    EXPECT_EQ(j->lblpagarest->text(),
        QStringLiteral("Depósitos: 1.135,00 (4 cad.) - Retiradas: 10,00 (1 cad.) - Transferência: 20,00 (1 cad.)"));
}

// Opens a movement by double click, checks that each field comes back as stored, changes the
// amount alone and compares the whole table before and after.
TEST_F(ListaMovimentos, AlterarReescreveSoAquelaLinha)
{
    frmcmovimento *j = abrirMovimentos();
    // Taken before the edit, as the measure for the rows that must not change.
    const QList<Gravado> antes = gravados();
    // Double-click the transfer (id 4, fifth row).
    const QRect r = j->lstmovimento->visualRect(j->lstmovimento->model()->index(4, 1));
    // A press comes first because the view takes a double click as such just on the item last
    // pressed. Column 1 is used since the id in column 0 is hidden and has no area to click.
    QTest::mousePress(j->lstmovimento->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(j->lstmovimento->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    frmcadmovimento *d = forms::carregado<frmcadmovimento>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cmdadicionar->text(), QStringLiteral("&Editar"));
    // The label holds the id of the movement being edited, which ties the dialog to its row.
    EXPECT_EQ(d->lblid->text(), QStringLiteral("4"));
    EXPECT_EQ(d->cbomovimento->currentText(), QStringLiteral("Transferência entre contas"));
    EXPECT_EQ(d->cboorigem->currentText(), QStringLiteral("Banco A"));
    EXPECT_EQ(d->cbodestino->currentText(), QStringLiteral("Poupança"));
    EXPECT_TRUE(d->cbodestino->isVisible());
    EXPECT_EQ(d->txtvalor->text(), QStringLiteral("20,00"));
    EXPECT_EQ(d->txtdata->texto(), QStringLiteral("29/11/2026"));
    EXPECT_EQ(d->cboestatus->currentText(), QStringLiteral("Concluído"));
    d->txtvalor->setFocus();
    QApplication::processEvents();
    digitar(d->txtvalor, QStringLiteral("25"));
    salvar(d);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(forms::carregado<frmcadmovimento>(), nullptr);
    QList<Gravado> depois = gravados();
    ASSERT_EQ(depois.size(), 8);
    // Read back after the save: the amount is the integer 25, and the notes, empty before, are now
    // the single blank a save puts after them.
    EXPECT_EQ(depois[3],
        (Gravado {
            "Concluído", "Banco A", "Poupança", "2026/11/29", "Transferência entre contas", " ", "25", "integer" }));
    // The edited row is put back to its old value in the copy, so one comparison of the whole list
    // covers the other seven rows and their number.
    depois[3] = antes[3];
    EXPECT_EQ(depois, antes) << "the other rows are untouched";
    // The open list follows.
    EXPECT_EQ(j->lblpagarest->text(),
        QStringLiteral("Depósitos: 1.135,00 (4 cad.) - Retiradas: 60,00 (2 cad.) - Transferência: 32,00 (2 cad.)"));
}

// The list read again after an edit or a removal keeps the user's place: the movement edited stays
// current and selected where its new amount sorts it, on screen, and Down goes on from there; once
// removed, the movement after it comes current, not chosen, since "Remover" asks nothing: pressed
// again, it removes nothing.
TEST_F(ListaMovimentos, AlterarERemoverMantemOLugar)
{
    // Sorted by amount, so that the edit moves the row and keeping its place is more than keeping
    // its row number.
    frmcmovimento *j = abrirMovimentos();
    QTest::mouseClick(j->optascm, Qt::LeftButton);
    escolher(j->cboorgm, QStringLiteral("Valor"));
    ASSERT_EQ(ids(j), (QStringList { "5", "8", "6", "4", "3", "2", "1", "7" }));
    ListaRelatorio *l = j->lstmovimento;
    // The id of the current row, or a marker when there is none, so a failed check tells "no row"
    // apart from a wrong one.
    const auto atual = [l] { return l->linhaAtual() < 0 ? QStringLiteral("<nenhuma>") : l->texto(l->linhaAtual(), 0); };
    // The ids of the selected rows, gathered apart from the current one: the two must agree after
    // an edit and differ after a removal.
    const auto selecionados = [l] {
        QStringList r;
        for (int linha : l->linhasSelecionadas())
            r << l->texto(linha, 0);
        return r;
    };
    const QRect r = l->visualRect(l->model()->index(3, 1)); // id 4
    QTest::mousePress(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    frmcadmovimento *d = forms::carregado<frmcadmovimento>();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->lblid->text(), QStringLiteral("4"));
    // 75 lies between the 50 of id 2 and the 100 of id 1, so the movement goes from row 3 to row
    // 5.
    digitar(d->txtvalor, QStringLiteral("75"));
    salvar(d);
    ASSERT_EQ(forms::carregado<frmcadmovimento>(), nullptr);
    ASSERT_EQ(ids(j), (QStringList { "5", "8", "6", "3", "2", "4", "1", "7" }));
    EXPECT_EQ(atual(), QStringLiteral("4"));
    EXPECT_EQ(selecionados(), QStringList { "4" });
    // The list may have been scrolled or sorted anew; the current row has to be inside the visible
    // area.
    EXPECT_TRUE(l->viewport()->rect().contains(l->visualRect(l->currentIndex())));
    EXPECT_GT(l->header()->sectionSize(l->currentIndex().column()), 0) << "on the hidden key";
    // The dialog closed, the desktop gives the keyboard back to the list: it goes on from the row.
    j->activateWindow();
    // The keys below go to whatever has the focus in the active window, so the test can't go on
    // before the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(j));
    EXPECT_EQ(QApplication::focusWidget(), l);
    // Down from row 5 reaches id 1, in row 6; had the list lost its place, the key would start
    // from somewhere else.
    teclaNaJanelaAtiva(Qt::Key_Down);
    EXPECT_EQ(atual(), QStringLiteral("1"));
    // Back on id 4, and selecting it again, so that the removal below takes this movement and no
    // other.
    teclaNaJanelaAtiva(Qt::Key_Up);
    ASSERT_EQ(selecionados(), QStringList { "4" });

    QTest::mouseClick(j->cmdremover, Qt::LeftButton);
    ASSERT_EQ(ids(j), (QStringList { "5", "8", "6", "3", "2", "1", "7" }));
    // Id 1 came right after the removed row, so it is now current, but nothing is selected.
    EXPECT_EQ(atual(), QStringLiteral("1"));
    EXPECT_TRUE(selecionados().isEmpty());
    // A second press, as from a double click on the button by mistake, must leave the seven rows
    // alone.
    QTest::mouseClick(j->cmdremover, Qt::LeftButton);
    EXPECT_EQ(ids(j), (QStringList { "5", "8", "6", "3", "2", "1", "7" }));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Account names and notes stored longer than the boxes take come back whole when only the amount is
// edited: a box's limit holds for what is typed, never for what was read.
TEST_F(ListaMovimentos, AlterarOValorGuardaOsTextosLongosInteiros)
{
    // Six characters and 294 more make 300, above the 255 a typed account name may have.
    const QString origem = QStringLiteral("Conta ") + QString(294, u'o');
    const QString destino = QStringLiteral("Conta ") + QString(294, u'd');
    // Ends in one blank because a save trims the notes and adds one: a text of this form comes
    // back equal, so any difference is a loss.
    const QString notas = QString(70000, u'n') + u' ';
    Dados().formaPagamento(origem).formaPagamento(destino);
    // Written straight into the table, since the dialog's boxes would cut texts of this length as
    // they were typed.
    ConexaoBanco->executar(QStringLiteral("UPDATE movimento SET origem = ?, destino = ?, info = ? WHERE id = 4"),
        { origem, destino, notas });
    frmcmovimento *j = abrirMovimentos();
    // Id 4 is still in row 4: the update changed no date, and the list opens sorted by date.
    const QRect r = j->lstmovimento->visualRect(j->lstmovimento->model()->index(4, 1));
    QTest::mousePress(j->lstmovimento->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QTest::mouseDClick(j->lstmovimento->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    frmcadmovimento *d = forms::carregado<frmcadmovimento>();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->lblid->text(), QStringLiteral("4"));
    digitar(d->txtvalor, QStringLiteral("25"));
    salvar(d);
    // No box either: a warning that a text was cut would be wrong, as the user typed none of
    // these.
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas.front().texto.toStdString();
    auto c = ConexaoBanco->consulta(QStringLiteral("SELECT origem, destino, info, valor FROM movimento WHERE id = 4"));
    ASSERT_TRUE(c.proxima());
    // The three texts are compared whole, so losing even the last character is seen; the amount
    // shows that the save did take place.
    EXPECT_EQ(c.texto(0), origem);
    EXPECT_EQ(c.texto(1), destino);
    EXPECT_EQ(c.texto(2), notas);
    EXPECT_EQ(c.texto(3), QStringLiteral("25"));
}

// The list opens with no row selected, so the edit button has nothing to open and the dialog must
// not come up empty, as if for a new movement.
TEST_F(ListaMovimentos, AlterarSemLinhaSelecionadaNadaFaz)
{
    frmcmovimento *j = abrirMovimentos();
    QTest::mouseClick(j->cmdalterar, Qt::LeftButton);
    EXPECT_EQ(forms::carregado<frmcadmovimento>(), nullptr);
}

// Adds a movement through the list window's own button; the list must follow without being opened
// again.
TEST_F(ListaMovimentos, NovoMovimentoAtualizaALista)
{
    frmcmovimento *j = abrirMovimentos();
    QTest::mouseClick(j->cmdadicionar, Qt::LeftButton);
    frmcadmovimento *d = forms::carregado<frmcadmovimento>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cmdadicionar->text(), QStringLiteral("&Adicionar"));
    digitar(d->txtvalor, QStringLiteral("1"));
    salvar(d);
    EXPECT_EQ(LeitorLista(j->lstmovimento).linhas(), 9);
    // The new movement is a deposit of 1,00 by default, so 1.135,00 in 4 becomes 1.136,00 in 5.
    EXPECT_EQ(j->lblpagarest->text(),
        QStringLiteral("Depósitos: 1.136,00 (5 cad.) - Retiradas: 60,00 (2 cad.) - Transferência: 27,00 (2 cad.)"));
}

// A dialog open on a movement being edited never turns into "new" over that movement.
TEST_F(ListaMovimentos, NovoComEdicaoAbertaNaoReescreveAquelaLinha)
{
    frmcmovimento *j = abrirMovimentos();
    // The first row is id 1, the newest, with an amount of 100.
    clicarLinha(j->lstmovimento, 0);
    QTest::mouseClick(j->cmdalterar, Qt::LeftButton);
    ASSERT_NE(forms::carregado<frmcadmovimento>(), nullptr);
    QTest::mouseClick(j->cmdadicionar, Qt::LeftButton);
    // Looked up again after the second button: the dialog for the new movement need not be the one
    // that was open for the edit.
    frmcadmovimento *d = forms::carregado<frmcadmovimento>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cmdadicionar->text(), QStringLiteral("&Adicionar"));
    // No id in the label: the dialog is no longer tied to the movement that was being edited.
    EXPECT_EQ(d->lblid->text(), QString());
    digitar(d->txtvalor, QStringLiteral("3"));
    salvar(d);
    // A ninth row was added, and the next line shows that id 1 still has its 100: the 3 went to
    // the new movement.
    EXPECT_EQ(contar(QStringLiteral("movimento")), 9);
    EXPECT_EQ(gravados()[0].valor, QStringLiteral("100"));
}

TEST_F(ListaMovimentos, TotaisDoExemplo)
{
    // Starts from an empty table, so the totals come from the four movements below and none of the
    // fixture's.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM movimento"));
    for (int i = 0; i < 3; ++i)
        Dados().movimento().tipo("Depósito").valor("100,00").gravar();
    Dados().movimento().tipo("Retirada").valor("50,00").gravar();
    frmcmovimento *j = abrirMovimentos();
    EXPECT_EQ(j->lblpagarest->text(),
        QStringLiteral("Depósitos: 300,00 (3 cad.) - Retiradas: 50,00 (1 cad.) - Transferência: 0,00 (0 cad.)"));
}

// A long list closed while its rows are read (the window is on screen then): the read stops, the
// window goes, and the next open reads every movement.
TEST_F(ListaMovimentos, FechadaDuranteALeituraNaoDeixaNada)
{
    // 24,000 more deposits of 1,00 (more than one read takes alone), the other threads' connections open.
    ConexaoBanco->executar(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 24000) "
                       "INSERT INTO movimento (estatus, origem, destino, data, tipo, info, valor) "
                       "SELECT 'Concluído', 'Banco A', '-', '2026/06/01', 'Depósito', '', 1.0 FROM n"));
    ConexaoBanco->devolverLeitor(ConexaoBanco->leitorParalelo(true));
    QPointer<QWidget> fechada;
    // A timer of zero runs at the next turn of the event loop. The test itself runs none before
    // opening the window, so the close comes while the load is handling events.
    QTimer::singleShot(0, [&] {
        fechada = forms::carregado<frmcmovimento>();
        // An ASSERT here leaves the lambda alone; the checks after the opening call still run.
        ASSERT_TRUE(fechada && fechada->isVisible());
        fechada->close();
    });
    // The window was closed before its load ended, so the opening call has no loaded window to
    // give back.
    EXPECT_EQ(abrirMovimentos(), nullptr);
    ASSERT_FALSE(fechada.isNull()) << "closed during its load";
    EXPECT_FALSE(fechada->isVisible());
    // A window deleted later waits for the event loop; the test isn't running one, so the pending
    // deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechada.isNull());

    frmcmovimento *j = abrirMovimentos();
    ASSERT_NE(j, nullptr);
    // The fixture's 8 and the 24,000 added; fewer would mean that the read called off had left
    // something behind.
    EXPECT_EQ(j->lstmovimento->numeroLinhas(), 24'008);
    // Deposits: 1.135 + 24.000 × 1,00 = 25.135,00, in 4 + 24.000 = 24.004 movements.
    EXPECT_EQ(j->lblpagarest->text(),
        QStringLiteral("Depósitos: 25.135,00 (24004 cad.) - Retiradas: 60,00 (2 cad.) - "
                       "Transferência: 27,00 (2 cad.)"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A failing database is reported; the list does not pass for "no movements".
TEST_F(ListaMovimentos, FalhaDoBancoRelatada)
{
    frmcmovimento *j = abrirMovimentos();
    // Dropped after a good first load, so the list is full when the next read fails and has to be
    // emptied.
    ConexaoBanco->executar(QStringLiteral("DROP TABLE movimento"));
    escolher(j->cbotipom, QStringLiteral("Retiradas"));
    ASSERT_FALSE(respondedor.caixas.empty());
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    // The rows of the earlier read must not stay under the new filter, and the totals go back to
    // zero with them.
    EXPECT_EQ(j->lstmovimento->numeroLinhas(), 0);
    EXPECT_EQ(j->lblpagarest->text(), ZeroTotais);
}

// Out of memory as the list takes its rows in: the box says so, then the window closes (never a
// list that passes for "no movements"); with memory again the window opened anew lists its rows.
TEST_F(ListaMovimentos, SemMemoriaRelatadaEAJanelaFecha)
{
    // A QPointer turns null once the window is deleted, which is what the end of this part checks.
    QPointer<frmcmovimento> j = abrirMovimentos();
    ASSERT_NE(j, nullptr);
    respondedor.caixas.clear();
    // Arms a failure for the next check of spare memory; changing the filter below makes the list
    // read and reach it.
    falharFolga(1);
    escolher(j->cbotipom, QStringLiteral("Retiradas"));
    // Nothing left to count down: the failure was really met, so the checks below aren't passing
    // on a read that went well.
    EXPECT_EQ(folgasAteFalhar(), 0) << "the failure did not come";
    // Turned off before anything else, so the message box and the second window work with memory
    // again.
    falharFolga(0);
    conferirCaixaSemMemoria(respondedor);
    EXPECT_EQ(forms::carregado<frmcmovimento>(), nullptr) << "the window left open";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull()) << "the window not deleted";

    respondedor.caixas.clear();
    // Opened anew after the failure; picking a filter then takes the same path that failed before
    // and must list id 4.
    frmcmovimento *k = abrirMovimentos();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(respondedor.caixas.empty());
    escolher(k->cbotipom, QStringLiteral("Transferências"));
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(ids(k), QStringList { "4" });
}

// Opened on a table that can't be read: the window comes up all the same and says why, once.
TEST_F(ListaMovimentos, FalhaNaAberturaMostraAJanelaEAvisa)
{
    ConexaoBanco->executar(QStringLiteral("DROP TABLE movimento"));
    frmcmovimento *j = abrirMovimentos();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    // Exactly one box: the opening reads the table once as far as the user can tell, and its
    // failure is not told again.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(j->lstmovimento->numeroLinhas(), 0);
    // The window is up but empty, with the totals at zero, so the message is what tells a failure
    // from an empty table.
    EXPECT_EQ(j->lblpagarest->text(), ZeroTotais);
}

} // namespace

namespace {

// The scripted boxes, noting whether the dialog was kept on top while each showed.
class RespondedorNoTopo : public Respondedor
{
public:
    // Called while a message is up. The state is noted first and the base class then records the
    // box and gives the scripted answer; with no dialog loaded nothing is noted.
    dlg::Resposta mensagem(const dlg::Caixa &caixa) override
    {
        if (QWidget *d = forms::carregado<frmcadmovimento>())
            noTopo.push_back(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        return Respondedor::mensagem(caixa);
    }
    // One value for each message shown while the dialog was loaded, in order.
    std::vector<bool> noTopo;
};

bool noTopo(QWidget *w)
{
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Entering and leaving the date, and each message, switch the keep-on-top state in place: the
// window is never hidden nor made again, the focus stays where the user put it, and the amount
// typed is the amount saved.
TEST_F(Movimentos, DataEAvisosMudamSoOEstadoNoTopo)
{
    // Takes the place of the fixture's responder, so this test reads its boxes from here and not
    // from respondedor.
    RespondedorNoTopo boxes;
    dlg::instalar(&boxes);
    frmcadmovimento *d = novo();
    QApplication::processEvents();
    ASSERT_TRUE(d->isActiveWindow());
    EXPECT_TRUE(noTopo(d));
    // Kept to compare later: a window that was destroyed and made again would have another handle.
    QWindow *nativa = d->windowHandle();
    // Counts from here on how often the dialog is hidden; opening it is already over and doesn't
    // count.
    ContaOcultacoes janela(d);

    QTest::mouseClick(d->txtdata->editor(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(noTopo(d)) << "the date picker opens above the others";
    EXPECT_EQ(QApplication::focusWidget(), d->txtdata->editor());
    QTest::mouseClick(d->txtvalor, Qt::LeftButton);
    // Events are handled after each change of focus, so what the dialog puts off until then is
    // done before the state is read.
    QApplication::processEvents();
    EXPECT_TRUE(noTopo(d));
    EXPECT_EQ(QApplication::focusWidget(), d->txtvalor);
    // Typed straight after the focus came back: both digits must land in the box, with none lost
    // to the change of state.
    QTest::keyClicks(d->txtvalor, QStringLiteral("10"));
    EXPECT_EQ(d->txtvalor->text(), QStringLiteral("10"));

    // A refused save: the message shows with the dialog off the top, and it is back on top after.
    escolher(d->cbomovimento, QStringLiteral("Transferência entre contas"));
    // Both lists start on the same account, so Alt+A is refused and brings up the message whose
    // state is checked below.
    d->txtvalor->setFocus();
    QTest::keyClick(d->txtvalor, Qt::Key_A, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_EQ(boxes.caixas.size(), 1u);
    // One message, and the dialog was off the top while it showed, so the box could not be covered
    // by it.
    EXPECT_EQ(boxes.noTopo, std::vector<bool> { false });
    EXPECT_TRUE(noTopo(d));
    EXPECT_EQ(QApplication::focusWidget(), d->txtvalor) << "the focus stays in the dialog";

    EXPECT_EQ(janela.vezes, 0);
    EXPECT_EQ(d->windowHandle(), nativa) << "the same native window throughout";
    EXPECT_TRUE(d->isVisible());

    // With the destination changed the same dialog saves, which shows that it went through all
    // this with its amount kept.
    escolher(d->cbodestino, QStringLiteral("Banco A"));
    QTest::mouseClick(d->cmdadicionar, Qt::LeftButton);
    // The fixture's responder goes back in before this test's own one leaves scope.
    dlg::instalar(&respondedor);
    ASSERT_EQ(gravados().size(), 1);
    EXPECT_EQ(gravados()[0].valor, QStringLiteral("10"));
}

// Digits typed in the date and saved by a screen reader's press, the focus still in the date.
TEST_F(Movimentos, DataDigitadaSoComNumerosGravadaSemSairDaCaixa)
{
    // Eight digits without separators are read as day, month and year: 23122026 is stored as
    // 2026/12/23. The date must be understood at the save, since the focus hasn't left the box to
    // have it completed.
    frmcadmovimento *d = novo();
    digitar(d->txtvalor, QStringLiteral("5"));
    d->txtdata->editor()->setFocus();
    // The box already holds today's date; selecting it makes the digits replace it instead of
    // being mixed in.
    d->txtdata->editor()->selectAll();
    QTest::keyClicks(d->txtdata->editor(), QStringLiteral("23122026"));
    // Presses the button through the accessibility interface, without a mouse click that could
    // move the focus out of the date.
    ASSERT_TRUE(pressionarPeloLeitor(d->cmdadicionar));
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas[0].texto.toStdString();
    ASSERT_EQ(gravados().size(), 1);
    EXPECT_EQ(gravados()[0].data, QStringLiteral("2026/12/23"));
}

// The NUL and the character 7 are dropped from the pasted notes, while the tab, which is ordinary
// text there, is kept; the blank at the end is the one a save adds.
TEST_F(Movimentos, NotasSemCaracteresDeControle)
{
    frmcadmovimento *d = novo();
    digitar(d->txtvalor, QStringLiteral("5"));
    d->txtinfo->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("recibo") + QChar(0) + QStringLiteral("\t12") + QChar(7));
    QTest::keyClick(d->txtinfo, Qt::Key_V, Qt::ControlModifier);
    salvar(d);
    ASSERT_EQ(gravados().size(), 1);
    EXPECT_EQ(gravados()[0].info, QStringLiteral("recibo\t12 "));
}

// A screen reader names each pick list by its label, and reads what it shows as its value.
TEST_F(ListaMovimentos, ListasLidasPeloRotulo)
{
    frmcmovimento *j = abrirMovimentos();
    // A list with the label it must be announced by and the value it must be read with.
    struct Lida
    {
        QComboBox *lista;
        const char *nome;
        const char *valor;
    };
    for (const Lida &l : { Lida { j->cboorgm, "Organizados por", "Data de cadastro" },
             Lida { j->cbofiltrom, "Filtrar dados por", "Todos os dados" },
             Lida { j->cbotipom, "Tipo de dados", "Todos os dados" } }) {
        EXPECT_EQ(nomeLido(l.lista), QString::fromUtf8(l.nome));
        EXPECT_EQ(valorLido(l.lista), QString::fromUtf8(l.valor));
    }

    // The dialog has lists of its own, opened here from the list window so that both are covered
    // by one test.
    QTest::mouseClick(j->cmdadicionar, Qt::LeftButton);
    frmcadmovimento *d = forms::carregado<frmcadmovimento>();
    ASSERT_NE(d, nullptr);
    // The destination is hidden for a deposit, yet it must have its name and value ready for when
    // a transfer brings it up.
    for (const Lida &l :
        { Lida { d->cbomovimento, "Tipo de movimento", "Depósito" }, Lida { d->cboorigem, "Conta origem", "Poupança" },
            Lida { d->cbodestino, "Conta destino", "Poupança" }, Lida { d->cboestatus, "Estatus", "Pendente" } }) {
        EXPECT_EQ(nomeLido(l.lista), QString::fromUtf8(l.nome));
        EXPECT_EQ(valorLido(l.lista), QString::fromUtf8(l.valor));
    }
    // After another choice the name must still be the label and the value the new item; the two
    // must not be mixed up.
    escolher(d->cboestatus, QStringLiteral("Concluído"));
    EXPECT_EQ(nomeLido(d->cboestatus), QStringLiteral("Estatus"));
    EXPECT_EQ(valorLido(d->cboestatus), QStringLiteral("Concluído"));
}

} // namespace
