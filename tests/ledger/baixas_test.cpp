// Settling one entry from the list's menu, and the settlement control windows that give the
// selected entries one status at once: which rows change, all or nothing, the list rebuilt.
#include "livro.h"

#include "app/frmlogin.h"
#include "app/frmprincipal.h"
#include "core/frmcarregando.h"
#include "ledger/frmcontrolebaixas.h"
#include "ledger/frmlocalizar.h"
#include "platform/settings.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace aplicacao;
using namespace teste;

namespace {

// One entry's status and due date as the file holds them. lida() fills it straight from the
// database, so a test can tell what was written from what a list shows.
struct Gravada
{
    // The stored status, or "<removida>" when the table no longer has the row.
    QString estatus;
    // The stored text, year first as in "2026/11/20"; the lists show the same day as "20/11/2026".
    // Empty when the row is gone.
    QString vencimento;
};

// Runs each TEST_P once for payables and once for receivables. The helpers turn the parameter into
// the table, window and menu item of that kind, so one test body serves both ledgers.
class Baixas : public Livro, public ::testing::WithParamInterface<TipoConta>
{
protected:
    TipoConta tipo() const { return GetParam(); }
    bool pagar() const { return tipo() == TipoConta::Pagar; }

    // Pending entries due last month, documents "D1", "D2", ... in the order given.
    std::vector<qint64> inserirPendentes(int n)
    {
        // Codes in order of insertion: r[0] is the code of "D1", r[1] that of "D2". Tests find
        // rows by these codes rather than by position.
        std::vector<qint64> r;
        for (int i = 1; i <= n; ++i) {
            // No status is set here; the tests count on such an entry reading back as "Pendente".
            Conta c;
            c.documento = QStringLiteral("D%1").arg(i);
            // The day is padded to two digits, so i = 3 gives "2026/11/03". The dates rise with i,
            // as the codes do. An n above 30 would make a day that November lacks.
            c.data = QStringLiteral("2026/11/%1").arg(i, 2, 10, QLatin1Char('0'));
            c.vencimento = QStringLiteral("2026/11/20");
            c.valor = 10.0 * i;
            r.push_back(inserir(tipo(), c));
        }
        return r;
    }

    // Reads the row afresh from the file at each call, so it can be used before and after an
    // action without touching the window under test.
    Gravada lida(qint64 codigo) const
    {
        // The table's name is put into the text because an SQL parameter can stand for a value but
        // not for a table; the code itself is bound.
        auto c = ConexaoBanco->consulta(
            QStringLiteral("SELECT estatus, vencimento FROM %1 WHERE código = ?").arg(tracos(tipo()).tabela),
            { codigo });
        // A removed row gives a marker instead of a failure, so a comparison with a real status
        // fails with a readable text.
        if (!c.proxima())
            return { QStringLiteral("<removida>"), {} };
        return { c.texto(0), c.texto(1) };
    }

    // The loaded settlement window of the current kind, or null when there is none; the tests use
    // null to tell that it closed or did not open. Ask again after an action that may close the
    // window rather than keep the old pointer.
    frmControleBaixas *controle() const
    {
        if (pagar())
            return forms::carregado<frmControleBaixasDespesas>();
        return forms::carregado<frmControleBaixasReceitas>();
    }
    // Object names of the menu actions. The two status names below are not formed alike, so
    // neither can be derived from the other.
    const char *itemBaixa() const { return pagar() ? "popbaixapagar" : "popbaixareceber"; }
    const char *itemStatus() const { return pagar() ? "mnumudarestdesp" : "mnudarestrec"; }

    // Rows clicked in turn with Ctrl, so that all are selected and the last is the current one.
    void selecionar(frmcontas *j, const std::vector<int> &linhas)
    {
        // Ctrl+click toggles a row, so one left selected from before would be switched off by its
        // click; the selection has to start empty.
        j->lista->limparSelecao();
        for (int l : linhas)
            clicarLinha(j, l, Qt::ControlModifier);
    }
};

// ---- "Efetuar Baixa" ----

TEST_P(Baixas, BaixaSoDaLinhaSobOBotaoDireito)
{
    // Three rows are selected but one is to be settled, which shows that this command goes by the
    // current row while the status windows go by the whole selection.
    const std::vector<qint64> c = inserirPendentes(3);
    frmcontas *j = abrirLivro(tipo());
    selecionar(j, { 0, 1, 2 });
    ASSERT_EQ(j->codigosSelecionados().size(), 3);
    const int meio = linhaDoCodigo(j, c[1]);
    // The answer is queued before the menu is used, because the question comes up while the menu
    // item is being handled.
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    // The right button over a selected row keeps the selection and makes it the current row.
    ASSERT_TRUE(escolherNoMenu(j, meio, itemBaixa()));

    // Checked with ASSERT because the next lines index the first box.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        pagar() ? QStringLiteral("Deseja efetuar uma baixa para está despesa?")
                : QStringLiteral("Deseja efetuar uma baixa para está receita?"));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Efetuar baixa"));
    EXPECT_EQ(lida(c[1]).estatus, QStringLiteral("Concluído"));
    // The test's today is 2026/12/14. Settling a receivable moves its due date there from
    // 2026/11/20; a payable still reads 2026/11/20.
    EXPECT_EQ(lida(c[1]).vencimento, pagar() ? QStringLiteral("2026/11/20") : QStringLiteral("2026/12/14"))
        << "a receivable is due (and paid) today; a payable keeps its due date";
    // The other two were selected as well, so both status and date are checked for a change that
    // spread to them.
    for (qint64 outro : { c[0], c[2] }) {
        EXPECT_EQ(lida(outro).estatus, QStringLiteral("Pendente"));
        EXPECT_EQ(lida(outro).vencimento, QStringLiteral("2026/11/20"));
    }
    // The list is rebuilt from the file.
    const int linha = linhaDoCodigo(j, c[1]);
    // The row is looked up again, since the rebuilt list may place it elsewhere, and must exist
    // before its cells are read.
    ASSERT_GE(linha, 0);
    EXPECT_EQ(LeitorLista(j->lista).celula(linha, QStringLiteral("Estatus")), QStringLiteral("Concluído"));
    EXPECT_EQ(LeitorLista(j->lista).celula(linha, QStringLiteral("Venc.")),
        pagar() ? QStringLiteral("20/11/2026") : QStringLiteral("14/12/2026"));
}

// Down through the open menu to the item, Right into the submenu that holds it; the menu that
// shows it active, or null.
QMenu *irAoItem(QMenu *menu, const QString &nome)
{
    // Down wraps from the last item to the first, so two rounds reach whatever the arrows can
    // reach, and the bound ends the search when the item is not there. The second round also
    // matters in a submenu: opening it with Right can make its first item active already, and the
    // first Down then leaves that item behind.
    for (int guarda = 0; guarda < 2 * menu->actions().size(); ++guarda) {
        QTest::keyClick(menu, Qt::Key_Down);
        QAction *a = menu->activeAction();
        if (!a)
            continue;
        if (a->objectName() == nome)
            return menu;
        // findChild looks through all descendants, so a submenu is entered even when the item lies
        // deeper still; the recursive call then goes down level by level.
        if (a->menu() && a->menu()->findChild<QAction *>(nome)) {
            QTest::keyClick(menu, Qt::Key_Right);
            // A submenu that did not open ends the search with null, since further keys would go
            // to a menu the user cannot see.
            return a->menu()->isVisible() ? irAoItem(a->menu(), nome) : nullptr;
        }
    }
    return nullptr;
}

// The keyboard alone: the row chosen with the arrows, the list's menu opened by the Menu key (then
// by Shift+F10) on that row, its item reached with the arrows and pressed with Enter.
TEST_P(Baixas, BaixaPeloTecladoComATeclaDeMenu)
{
    // The first entry is the control: the two rounds settle c[1] and c[2], and c[0] must still be
    // pending at the end.
    const std::vector<qint64> c = inserirPendentes(3);
    frmcontas *j = abrirLivro(tipo());
    // Keyboard focus and popups depend on an active window, so the keys wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(j));
    for (const auto &[tecla, modificador] :
        { std::pair { Qt::Key_Menu, Qt::NoModifier }, std::pair { Qt::Key_F10, Qt::ShiftModifier } }) {
        const qint64 alvo = tecla == Qt::Key_Menu ? c[1] : c[2];
        j->lista->setFocus(Qt::TabFocusReason);
        // To the first row, then down to the entry's.
        QTest::keyClick(j->lista, Qt::Key_Home, Qt::ControlModifier);
        // Ctrl+Home moves the current row without selecting it. Down and then Up come back to the
        // first row by plain moves, which do select. From there a target in row 2 takes two more
        // Downs.
        QTest::keyClick(j->lista, Qt::Key_Down);
        QTest::keyClick(j->lista, Qt::Key_Up);
        for (int i = 0; i < linhaDoCodigo(j, alvo); ++i)
            QTest::keyClick(j->lista, Qt::Key_Down);
        // Exactly one row may be selected, and it must be the target; otherwise the menu would act
        // on another entry.
        ASSERT_EQ(j->lista->linhasSelecionadas(), QList<int> { linhaDoCodigo(j, alvo) });
        // Taken in the viewport's coordinates before the menu opens; the menu's global position is
        // mapped to the same coordinates below.
        const QRect linha = j->lista->visualRect(j->lista->model()->index(linhaDoCodigo(j, alvo), 0));

        QTest::keyClick(j->lista, tecla, modificador);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        const QPoint canto = j->lista->viewport()->mapFromGlobal(menu->pos());
        // bottom() is the row's last pixel, so one more lets the menu hang right under it. For a
        // row with top 20 and height 18, bottom is 37 and the accepted range is 20 to 38.
        EXPECT_TRUE(canto.y() >= linha.top() && canto.y() <= linha.bottom() + 1) << "the menu opens at the row";
        menu = irAoItem(menu, QString::fromLatin1(itemBaixa()));
        ASSERT_NE(menu, nullptr) << "the arrows never reach the item";
        respondedor.respostas.push_back(dlg::Resposta::Sim);
        // menu is now the one that holds the item, which may be a submenu, so Enter goes there and
        // not to the menu first opened.
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(lida(alvo).estatus, QStringLiteral("Concluído"));
    }
    EXPECT_EQ(lida(c[0]).estatus, QStringLiteral("Pendente"));
    // One question for each of the two rounds.
    EXPECT_EQ(respondedor.caixas.size(), 2u);
}

// The question is asked once, and "Não" leaves the row under the menu as pending as its neighbour.
TEST_P(Baixas, RespostaNaoNadaMuda)
{
    const std::vector<qint64> c = inserirPendentes(2);
    frmcontas *j = abrirLivro(tipo());
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    ASSERT_TRUE(escolherNoMenu(j, 0, itemBaixa()));
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    for (qint64 k : c)
        EXPECT_EQ(lida(k).estatus, QStringLiteral("Pendente"));
}

// The right button over the list's empty part, under the rows: nothing selected.
QMenu *menuNoVazio(frmcontas *j)
{
    // Five pixels above the viewport's bottom edge. This needs a list short enough to leave that
    // part empty; with enough rows the click would land on one.
    QTest::mouseClick(j->lista->viewport(), Qt::RightButton, {}, QPoint(5, j->lista->viewport()->height() - 5));
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// No answer is queued here, because neither command may ask anything without a selected row. The
// two differ otherwise: settling does nothing, while the status command still opens its window.
TEST_P(Baixas, SemLinhaSelecionadaNadaPergunta)
{
    inserirPendentes(2);
    frmcontas *j = abrirLivro(tipo());
    QMenu *m = menuNoVazio(j);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(j->codigosSelecionados().isEmpty());
    ASSERT_TRUE(clicarItem(m, QString::fromLatin1(itemBaixa())));
    EXPECT_TRUE(respondedor.caixas.empty());

    m = menuNoVazio(j);
    ASSERT_TRUE(clicarItem(m, QString::fromLatin1(itemStatus())));
    ASSERT_NE(controle(), nullptr) << "with rows listed the window opens, empty";
    EXPECT_EQ(controle()->lista->numeroLinhas(), 0);
    // Both buttons are pressed on the empty window; it must neither ask nor close.
    QTest::mouseClick(controle()->cmdConcluido, Qt::LeftButton);
    QTest::mouseClick(controle()->cmdPendente, Qt::LeftButton);
    EXPECT_TRUE(respondedor.caixas.empty()) << "an empty window asks nothing";
    EXPECT_NE(controle(), nullptr);
}

// With no entries at all the status command opens no window, unlike the case above, where rows are
// listed but none is selected.
TEST_P(Baixas, ListaVaziaNaoAbreNada)
{
    frmcontas *j = abrirLivro(tipo());
    QMenu *m = menuNoVazio(j);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(clicarItem(m, QString::fromLatin1(itemStatus())));
    EXPECT_EQ(controle(), nullptr);
    m = menuNoVazio(j);
    ASSERT_TRUE(clicarItem(m, QString::fromLatin1(itemBaixa())));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A row another window removed since the list was filled: asked, nothing written, list rebuilt.
TEST_P(Baixas, LinhaRemovidaEnquantoIsso)
{
    const std::vector<qint64> c = inserirPendentes(2);
    frmcontas *j = abrirLivro(tipo());
    clicarLinha(j, linhaDoCodigo(j, c[0]));
    // Deleted directly in the table, so the open list still shows the row and the menu can be used
    // on it.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM %1 WHERE código = ?").arg(tracos(tipo()).tabela), { c[0] });
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    ASSERT_TRUE(escolherNoMenu(j, linhaDoCodigo(j, c[0]), itemBaixa()));
    ASSERT_EQ(respondedor.caixas.size(), 1u) << "the question only";
    EXPECT_EQ(lida(c[1]).estatus, QStringLiteral("Pendente"));
    // The stale row disappears because the list is read again even though the update found nothing
    // to change.
    EXPECT_EQ(codigos(j), std::set<qint64> { c[1] });
}

// The settlement date of a receivable is a date wherever it is listed: the ledger (filtered by
// due date), the main window's seven days, the find window, the settlement window.
class DataDaBaixa : public Livro
{
};

// Settles one receivable and then follows its new due date through each window that lists it. The
// stored form is "2026/12/14" and the shown form "14/12/2026"; a list that failed to read the
// first as a date would not show the second.
TEST_F(DataDaBaixa, LidaComoDataEmTodaLista)
{
    Conta r;
    // A month before the test's today, so the filter on today's due date can find the entry only
    // through the date that settling wrote.
    r.vencimento = QStringLiteral("2026/11/14");
    r.documento = QStringLiteral("Mensalidade");
    const qint64 codigo = inserir(TipoConta::Receber, r);
    frmcontas *j = abrirLivro(TipoConta::Receber);
    clicarLinha(j, 0);
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    ASSERT_TRUE(escolherNoMenu(j, 0, "popbaixareceber"));
    // Reads the column itself first, so that a wrong stored value is not mistaken for a display
    // fault later.
    EXPECT_EQ(
        ConexaoBanco->escalar(QStringLiteral("SELECT vencimento FROM receber WHERE código = ?"), { codigo }).toString(),
        QStringLiteral("2026/12/14"));

    // The ledger, filtered by today's due date.
    FiltroContas hoje;
    // "Apenas do dia" with the base "Vencimento" keeps the entries due today, here the one just
    // settled.
    hoje.periodo = QStringLiteral("Apenas do dia");
    hoje.base = QStringLiteral("Vencimento");
    carregar(TipoConta::Receber, hoje);
    EXPECT_EQ(codigos(j), std::set<qint64> { codigo });
    EXPECT_EQ(LeitorLista(j->lista).coluna(QStringLiteral("Venc.")), QStringList { QStringLiteral("14/12/2026") });
    // Beside its text the cell carries a number, the date's Julian day, here 2461389.
    EXPECT_EQ(j->lista->modelo()->dados().numero(0, CVencimento), QDate(2026, 12, 14).toJulianDay());

    // The settlement window's copy.
    clicarLinha(j, 0);
    ASSERT_TRUE(escolherNoMenu(j, 0, "mnudarestrec"));
    auto *c = forms::carregado<frmControleBaixasReceitas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(LeitorLista(c->lista).coluna(QStringLiteral("Venc.")), QStringList { QStringLiteral("14/12/2026") });

    // The find window, searching the due date as stored.
    AbrirLocalizar(TipoConta::Receber);
    auto *f = forms::carregado<frmlocalizar>();
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->receber.opcoes[5], Qt::LeftButton); // "Vencimento"
    // The search takes the date year first, as it is stored, though the result is shown day first.
    QTest::keyClicks(f->txtlocalizarr, QStringLiteral("2026/12/14"));
    QTest::mouseClick(f->cmdlocalizarr, Qt::LeftButton);
    EXPECT_EQ(LeitorLista(f->lstreceber).coluna(QStringLiteral("Venc.")), QStringList { QStringLiteral("14/12/2026") });

    // The main window's receivables of the next seven days.
    cfg::gravar(QStringLiteral("configuracoes\\exibicao"), QStringLiteral("AlertasVencimento"), QStringLiteral("0"));
    // Both hooks are replaced with empty functions so that opening and closing the main window
    // here neither ends the test program nor starts a backup. They are put back at the end of the
    // test.
    frmlogin::aoTerminar() = [](int) {};
    frmprincipal::backupAutomatico() = [](bool) {};
    frmlogin::abrir();
    auto *p = forms::carregado<frmprincipal>();
    ASSERT_NE(p, nullptr);
    // Due today, the entry falls within the seven days this list covers.
    EXPECT_TRUE(LeitorLista(p->lstreceber).coluna(QStringLiteral("Venc.")).contains(QStringLiteral("14/12/2026")));
    EXPECT_TRUE(respondedor.caixas.size() == 1u) << "only the settlement's question";
    // The windows go while the empty hooks are still in place; restoring first could let a closing
    // window reach QCoreApplication::exit.
    forms::descarregarTodos();
    frmlogin::aoTerminar() = [](int codigo) { QCoreApplication::exit(codigo); };
    frmprincipal::backupAutomatico() = nullptr;
}

// ---- the settlement control windows ----

TEST_P(Baixas, JanelaListaAsSelecionadasEmOrdem)
{
    // Four entries in a new file get the codes 1 to 4, so rows 0, 2 and 3 stand for the codes 1, 3
    // and 4 expected below.
    const std::vector<qint64> c = inserirPendentes(4);
    frmcontas *j = abrirLivro(tipo());
    // Selected out of order: the window lists them in the ledger's order.
    selecionar(j, { 3, 0, 2 });
    ASSERT_TRUE(escolherNoMenu(j, 3, itemStatus()));
    frmControleBaixas *w = controle();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(respondedor.caixas.empty());
    QStringList ids;
    for (int i = 0; i < w->ListIds->count(); ++i)
        ids << w->ListIds->item(i)->text();
    // ListIds holds the codes the window will act on, so its order and content are checked apart
    // from the visible list.
    EXPECT_EQ(ids, (QStringList { QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4") }));
    const LeitorLista livro(j->lista), copia(w->lista);
    ASSERT_EQ(copia.linhas(), 3);
    // These two headings depend on the kind of ledger, so they are compared with that kind's own
    // names.
    EXPECT_EQ(copia.titulos().at(2), tracos(tipo()).nomeCentro);
    EXPECT_EQ(copia.titulos().at(6), tracos(tipo()).tituloContraparte);
    const int linhas[] = { 0, 2, 3 };
    for (int k = 0; k < 3; ++k) {
        // The same eleven cells, the código shown in the first.
        EXPECT_EQ(copia.linha(k).mid(1), livro.linha(linhas[k]).mid(1));
        EXPECT_EQ(copia.celula(k, QStringLiteral("ID")), QString::number(j->lista->chaveLinha(linhas[k])));
    }
    EXPECT_EQ(CodigoSelecionado, j->lista->chaveLinha(3)) << "the last row copied";
    EXPECT_EQ(j->codigosSelecionados().size(), 3) << "the ledger keeps its selection";

    // A second fill replaces the first.
    selecionar(j, { 1 });
    // The window is still loaded from the first choice, and w is expected to be that same window
    // filled again.
    ASSERT_TRUE(escolherNoMenu(j, 1, itemStatus()));
    EXPECT_EQ(LeitorLista(w->lista).coluna(QStringLiteral("ID")), QStringList { QString::number(c[1]) });
}

// One press of a status button: the status all rows start with, the button, and the status the
// listed rows must end with. The texts are UTF-8 literals, hence fromUtf8 where they are used.
struct CasoStatus
{
    const char *nome;
    const char *inicial;
    bool concluido; // the button pressed
    const char *final;
};

// Two of four entries are listed, so each case checks both the rows that must change and those
// that must not. The third case sets a status the rows already have, which must still ask, finish
// and close.
TEST_P(Baixas, BotoesMudamExatamenteAsListadas)
{
    const CasoStatus casos[] = {
        { "Concluir", "Pendente", true, "Concluído" },
        { "Estornar", "Concluído", false, "Pendente" },
        { "ConcluirJaConcluidas", "Concluído", true, "Concluído" },
    };
    for (const CasoStatus &k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases share one database, so each starts from an empty table. The codes come from
        // the new insertions and are not assumed to start again at 1.
        ConexaoBanco->executar(QStringLiteral("DELETE FROM %1").arg(tracos(tipo()).tabela));
        const std::vector<qint64> c = inserirPendentes(4);
        // Sets the starting status on all four rows before the ledger is read, so list and file
        // agree.
        ConexaoBanco->executar(
            QStringLiteral("UPDATE %1 SET estatus = ?").arg(tracos(tipo()).tabela), { QString::fromUtf8(k.inicial) });
        frmcontas *j = abrirLivro(tipo());
        selecionar(j, { linhaDoCodigo(j, c[1]), linhaDoCodigo(j, c[3]) });
        ASSERT_TRUE(escolherNoMenu(j, linhaDoCodigo(j, c[3]), itemStatus()));
        frmControleBaixas *w = controle();
        ASSERT_NE(w, nullptr);
        // Boxes pile up over the cases; clearing them makes the count below that of this press
        // alone.
        respondedor.caixas.clear();
        respondedor.respostas.push_back(dlg::Resposta::Sim);
        QTest::mouseClick(k.concluido ? w->cmdConcluido : w->cmdPendente, Qt::LeftButton);
        // Lets pending window work finish before the test looks for closed windows. From here on w
        // may be gone, so controle() is asked instead.
        QApplication::processEvents();

        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto,
            QStringLiteral("Tem certeza que deseja alterar o estatus de todos os itens dessa lista para ")
                + QString::fromUtf8(k.final) + u'?');
        EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Alterar Status"));
        EXPECT_EQ(lida(c[1]).estatus, QString::fromUtf8(k.final));
        EXPECT_EQ(lida(c[3]).estatus, QString::fromUtf8(k.final));
        EXPECT_EQ(lida(c[0]).estatus, QString::fromUtf8(k.inicial));
        EXPECT_EQ(lida(c[2]).estatus, QString::fromUtf8(k.inicial));
        for (qint64 x : c)
            EXPECT_EQ(lida(x).vencimento, QStringLiteral("2026/11/20")) << "only the status changes";
        EXPECT_EQ(controle(), nullptr) << "the window closes";
        // The loading window shown during the change must be gone as well.
        EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
        // The ledger list shows the new statuses, and its totals follow them.
        EXPECT_EQ(LeitorLista(j->lista).celula(linhaDoCodigo(j, c[3]), QStringLiteral("Estatus")),
            QString::fromUtf8(k.final));
        EXPECT_EQ(LeitorLista(j->lista).celula(linhaDoCodigo(j, c[0]), QStringLiteral("Estatus")),
            QString::fromUtf8(k.inicial));
    }
}

// "Não" cancels the change but not the work: the window stays visible with both rows, ready for
// another press.
TEST_P(Baixas, RespostaNaoMantemAJanela)
{
    const std::vector<qint64> c = inserirPendentes(2);
    frmcontas *j = abrirLivro(tipo());
    selecionar(j, { 0, 1 });
    ASSERT_TRUE(escolherNoMenu(j, 1, itemStatus()));
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    QTest::mouseClick(controle()->cmdConcluido, Qt::LeftButton);
    ASSERT_NE(controle(), nullptr);
    EXPECT_TRUE(controle()->isVisible());
    EXPECT_EQ(controle()->lista->numeroLinhas(), 2);
    for (qint64 k : c)
        EXPECT_EQ(lida(k).estatus, QStringLiteral("Pendente"));
}

// A write refused on one of the rows: none of them changes, the failure is told once, the
// loading window goes and the window stays with its rows.
TEST_P(Baixas, FalhaNumaLinhaNaoMudaNenhuma)
{
    // The refused row is the middle one, so an earlier row may already be updated when the failure
    // comes. RAISE(ABORT) undoes just the statement that hit it; taking back the earlier update
    // needs a transaction around all of them.
    const std::vector<qint64> c = inserirPendentes(3);
    ConexaoBanco->executar(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON %1 WHEN OLD.código = %2 "
                                          "BEGIN SELECT RAISE(ABORT, 'linha travada'); END")
                               .arg(tracos(tipo()).tabela)
                               .arg(c[1]));
    frmcontas *j = abrirLivro(tipo());
    selecionar(j, { 0, 1, 2 });
    ASSERT_TRUE(escolherNoMenu(j, 2, itemStatus()));
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    QTest::mouseClick(controle()->cmdConcluido, Qt::LeftButton);

    // First the question, then the error; a message per row would raise the count.
    ASSERT_EQ(respondedor.caixas.size(), 2u);
    // The end of the message is the trigger's own text, which shows that the database's reason
    // reaches the user.
    EXPECT_EQ(respondedor.caixas[1].texto, QStringLiteral("Ocorreu o seguinte erro: linha travada"));
    EXPECT_EQ(respondedor.caixas[1].icone, dlg::Icone::Critico);
    for (qint64 k : c)
        EXPECT_EQ(lida(k).estatus, QStringLiteral("Pendente")) << k;
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    ASSERT_NE(controle(), nullptr);
    EXPECT_EQ(controle()->lista->numeroLinhas(), 3);
}

// Another connection holding the file's write lock: the same, all or nothing.
TEST_P(Baixas, ArquivoTravadoNaoMudaNenhuma)
{
    const std::vector<qint64> c = inserirPendentes(2);
    frmcontas *j = abrirLivro(tipo());
    selecionar(j, { 0, 1 });
    ASSERT_TRUE(escolherNoMenu(j, 1, itemStatus()));
    // The program's connection waits a moment for the lock, not seconds.
    qdb::definirEspera(50);
    // The connection is opened again so that it takes the 50 ms wait just set.
    FecharConexao();
    AbrirConexao();
    auto outra = qdb::Banco::abrir(caminhoBanco(), chaveBanco());
    // BEGIN IMMEDIATE takes the write lock at once, without changing any data, so the program's
    // update finds the file locked.
    outra->executar(QStringLiteral("BEGIN IMMEDIATE"));
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    QTest::mouseClick(controle()->cmdConcluido, Qt::LeftButton);
    // The lock is released before the checks, and the usual wait is restored for the connections
    // opened later.
    outra->executar(QStringLiteral("ROLLBACK"));
    outra.reset();
    qdb::definirEspera(qdb::EsperaPadrao);

    ASSERT_EQ(respondedor.caixas.size(), 2u);
    // Just the start is compared, because the rest is the database's own wording.
    EXPECT_TRUE(respondedor.caixas[1].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    for (qint64 k : c)
        EXPECT_EQ(lida(k).estatus, QStringLiteral("Pendente"));
    EXPECT_NE(controle(), nullptr);
}

// An entry removed meanwhile is passed over; the others change and nothing is said.
TEST_P(Baixas, LinhaRemovidaEPassadaAdiante)
{
    const std::vector<qint64> c = inserirPendentes(3);
    frmcontas *j = abrirLivro(tipo());
    selecionar(j, { 0, 1, 2 });
    ASSERT_TRUE(escolherNoMenu(j, 2, itemStatus()));
    // The row is deleted after the window was filled, so its code is still among those to change.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM %1 WHERE código = ?").arg(tracos(tipo()).tabela), { c[0] });
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    QTest::mouseClick(controle()->cmdConcluido, Qt::LeftButton);
    // Only the question: an update that matches no row is no error, unlike the refused write
    // above, and does not hold back the others.
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(lida(c[1]).estatus, QStringLiteral("Concluído"));
    EXPECT_EQ(lida(c[2]).estatus, QStringLiteral("Concluído"));
    EXPECT_EQ(codigos(j), (std::set<qint64> { c[1], c[2] }));
}

// Gives every Baixas test a payable and a receivable run. The name function must return a
// different name for each kind, in letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Livros, Baixas, ::testing::Values(TipoConta::Pagar, TipoConta::Receber),
    [](const auto &info) { return std::string(nomeTipo(info.param)); });

} // namespace
