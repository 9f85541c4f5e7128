// The frame of a list window, driven as a user drives a window composed on it: the toolbar's
// buttons by their keys, a header click that sorts and marks the column, a double click that
// edits, the pop-up menu on the right button, and the parts laid out top to bottom.
#include "apoio.h"
#include "support/gestos.h"
#include "support/leitorativo.h"
#include "support/lista.h"

#include "output/molduralista.h"

#include <QFile>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QToolBar>

using namespace plataforma;
using namespace saida;
using namespace teste;

namespace {

// Builds a list frame in a real window and works it by synthetic mouse and key events. The fixture
// describes the frame in a FormaLista whose callbacks append words to feito, so a test can tell
// which command ran, how often and in what order. It loads three rows, shows the window and waits
// until it is exposed, since the tests click at positions taken from the live layout. Each test
// then acts on the toolbar, header, rows or menu and checks feito, the selected key or the list's
// order. The last test builds a second, barer frame beside the fixture's.
struct Nome
{
    qint64 id;
    QString nome;
};

class Moldura : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        // The height matters to the layout test, which expects the list to get more than 200 of
        // these 400 pixels.
        janela.resize(500, 400);
        FormaLista f;
        // An entry with nothing in it becomes a separator, and an entry with a key but no callback
        // becomes a button that runs nothing here. These five entries read back as |, novo, |,
        // fechar, txt.
        f.barra = {
            {},
            { QStringLiteral("Novo"), QStringLiteral("novo"), QStringLiteral("Cadastrar"), QStyle::SP_FileIcon,
                [this] { feito << QStringLiteral("novo"); } },
            {},
            { QStringLiteral("Fechar"), QStringLiteral("fechar"), {}, QStyle::SP_DialogCloseButton, {} },
            { QStringLiteral("Salvar em TXT"), QStringLiteral("txt"), {}, QStyle::SP_DialogSaveButton,
                [this] {
                    // The request is put together at each press, so the subtitle is whatever the
                    // top label shows at that moment.
                    QuadroExportacao q;
                    q.tituloDialogo = QStringLiteral("Salvar nomes em txt");
                    q.filtro = QStringLiteral("Arquivos de Texto(*.txt)|*.txt");
                    q.titulo = QStringLiteral("NOMES");
                    q.subtitulo = moldura->topo->text();
                    moldura->exportar(Formato::TXT, q);
                } },
        };
        f.topo = QStringLiteral("Exibindo todos");
        // The frame calls this to make its list and passes the parent. It captures nothing because
        // colunas is static. The object name given here is the one the Tab test reads back as a
        // stop.
        f.lista = [](QWidget *pai) {
            auto *l = new ListaRelatorio(pai);
            l->setObjectName(QStringLiteral("lstnomes"));
            l->setSelectionMode(QAbstractItemView::SingleSelection);
            l->definirColunas(colunas.tabela());
            return l;
        };
        // The ascending mark is icon 3, and the header test finds icon 4 on a descending column.
        f.iconeCrescente = 3;
        // Captures this and not the moldura pointer, which is still null here and is set only when
        // the frame is built below. With no row selected it would record "editar nada", so an
        // unwanted call shows up in feito as well.
        f.editar = [this] {
            const std::optional<qint64> k = moldura->chaveSelecionada();
            feito << QStringLiteral("editar %1").arg(k ? QString::number(*k) : QStringLiteral("nada"));
        };
        // Each entry is an object name, a text and a callback. The one without text becomes a
        // separator that keeps its name, s1.
        f.menu = {
            { QStringLiteral("mnuum"), QStringLiteral("Um"), [this] { feito << QStringLiteral("um"); } },
            { QStringLiteral("s1"), {}, {} },
            { QStringLiteral("mnudois"), QStringLiteral("Dois"), [this] { feito << QStringLiteral("dois"); } },
        };
        moldura = new MolduraLista(&janela, std::move(f));
        const std::vector<Nome> nomes { { 7, QStringLiteral("Bia") }, { 3, QStringLiteral("Ana") },
            { 9, QStringLiteral("Caio") } };
        // The rows are deliberately in neither name order: Bia, Ana, Caio. Unsorted, row 0 has key
        // 7 and row 2 has key 9, which the selection tests count on.
        moldura->lista->definirDados(colunas.linhas(nomes));
        janela.show();
        // A fatal failure in SetUp keeps the test body from running, so no test clicks on a window
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }

    // Column 0 is the ID and column 1 the name, the one the header tests click. chaveLinha makes
    // the id the row's key, which chaveSelecionada gives back.
    static inline const ColunasDe<Nome> colunas = ColunasDe<Nome>()
                                                      .chave(QStringLiteral("ID"), 600, &Nome::id)
                                                      .texto(QStringLiteral("Nome"), 2000, &Nome::nome)
                                                      .chaveLinha(&Nome::id);
    QWidget janela;
    MolduraLista *moldura = nullptr;
    // Google Test makes a new fixture for each test, so this starts empty every time.
    QStringList feito;
};

TEST_F(Moldura, PartesDeCimaParaBaixoComOsNomesDaJanela)
{
    EXPECT_EQ(moldura->barra->objectName(), QStringLiteral("tbrbarra"));
    EXPECT_EQ(moldura->topo->objectName(), QStringLiteral("lbltopo"));
    EXPECT_EQ(moldura->topo->text(), QStringLiteral("Exibindo todos"));
    EXPECT_TRUE(moldura->topo->font().bold());
    EXPECT_EQ(moldura->lista->parentWidget(), &janela);
    EXPECT_EQ(moldura->progresso->objectName(), QStringLiteral("barraprogresso"));
    EXPECT_EQ(moldura->progresso->accessibleName(), QStringLiteral("Progresso"));
    EXPECT_FALSE(moldura->progresso->isVisible());
    EXPECT_EQ(moldura->filtro->objectName(), QStringLiteral("Picture1"));
    EXPECT_EQ(moldura->menu->objectName(), QStringLiteral("mnupopup"));
    // The progress bar is left out of the walk, as it is hidden until there is something to show.
    // Each part's top must lie strictly below the one before it.
    const QWidget *ordem[] = { moldura->barra, moldura->topo, moldura->lista, moldura->filtro };
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(ordem[i]->y(), ordem[i - 1]->y()) << ordem[i]->objectName().toStdString();
    EXPECT_GT(moldura->lista->height(), 200) << "the list takes the room left";
}

TEST_F(Moldura, BotoesDaBarraPorChaveESeparadores)
{
    QStringList chaves;
    for (QAction *a : moldura->barra->actions())
        chaves << (a->isSeparator() ? QStringLiteral("|") : a->data().toString());
    EXPECT_EQ(chaves, (QStringList { "|", "novo", "|", "fechar", "txt" }));
    EXPECT_EQ(moldura->botao(QStringLiteral("novo"))->toolTip(), QStringLiteral("Cadastrar"));
    // An unknown key gives null, so a caller can test for it.
    EXPECT_EQ(moldura->botao(QStringLiteral("outro")), nullptr);
    QTest::mouseClick(moldura->barra->widgetForAction(moldura->botao(QStringLiteral("novo"))), Qt::LeftButton);
    // A button without an action is left to the window.
    QTest::mouseClick(moldura->barra->widgetForAction(moldura->botao(QStringLiteral("fechar"))), Qt::LeftButton);
    // A single entry proves both halves: novo ran once and fechar added nothing.
    EXPECT_EQ(feito, QStringList { "novo" });
}

TEST_F(Moldura, CabecalhoOrdenaEMarcaAColuna)
{
    // The first click on the name column sorts it descending and the second turns it to ascending.
    // The mark follows: 4, then 3, while the unsorted column 0 stays at 0.
    clicarCabecalho(moldura->lista->header(), 1);
    EXPECT_EQ(LeitorLista(moldura->lista).coluna(1), (QStringList { "Caio", "Bia", "Ana" }));
    EXPECT_EQ(moldura->lista->iconeCabecalho(1), 4);
    clicarCabecalho(moldura->lista->header(), 1);
    EXPECT_EQ(LeitorLista(moldura->lista).coluna(1), (QStringList { "Ana", "Bia", "Caio" }));
    EXPECT_EQ(moldura->lista->iconeCabecalho(1), 3);
    EXPECT_EQ(moldura->lista->iconeCabecalho(0), 0);
}

TEST_F(Moldura, DuploCliqueEditaALinhaSelecionada)
{
    // Five pixels above the bottom of the viewport lies below the three short rows, so this double
    // click hits no row. It comes first, while nothing has been selected by a click.
    QTest::mouseDClick(
        moldura->lista->viewport(), Qt::LeftButton, {}, QPoint(5, moldura->lista->viewport()->height() - 5));
    // Row 2 is Caio, key 9, as the list has not been sorted.
    const QPoint p = moldura->lista->visualRect(moldura->lista->modelo()->index(2, 1)).center();
    QTest::mouseClick(moldura->lista->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(moldura->lista->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(feito, QStringList { "editar 9" }) << "the empty part of the list edits nothing";
}

TEST_F(Moldura, BotaoDireitoAbreOMenuDaJanela)
{
    QStringList itens;
    // Writes a separator as a bar and its name, and an item as its name and text, so one
    // comparison covers order, names and texts.
    for (QAction *a : moldura->menu->actions())
        itens << (a->isSeparator() ? QStringLiteral("|") + a->objectName() : a->objectName() + u' ' + a->text());
    EXPECT_EQ(itens, (QStringList { "mnuum Um", "|s1", "mnudois Dois" }));
    EXPECT_EQ(moldura->item(QStringLiteral("mnudois"))->text(), QStringLiteral("Dois"));
    EXPECT_EQ(moldura->item(QStringLiteral("mnutres")), nullptr);

    // Selects Bia, key 7, before the menu opens. The last check of the test then shows that
    // neither the right click nor the choice in the menu changed the row.
    clicarLinha(moldura->lista, 0);
    const QPoint p = moldura->lista->visualRect(moldura->lista->modelo()->index(0, 1)).center();
    QTest::mouseClick(moldura->lista->viewport(), Qt::RightButton, {}, p);
    ASSERT_TRUE(moldura->menu->isVisible());
    EXPECT_EQ(moldura->menu->activeAction(), nullptr) << "the mouse's menu opens on no item";
    QAction *dois = moldura->item(QStringLiteral("mnudois"));
    // actionGeometry is in the menu's own coordinates, as mouseClick expects, so no mapping is
    // needed.
    QTest::mouseClick(moldura->menu, Qt::LeftButton, {}, moldura->menu->actionGeometry(dois).center());
    EXPECT_EQ(feito, QStringList { "dois" });
    EXPECT_EQ(moldura->chaveSelecionada(), std::optional<qint64>(7));
}

// The same menu from the keyboard: the Menu key on the row selected opens it on its first item,
// told to a screen reader; the next item chosen with the arrows and Enter.
TEST_F(Moldura, TeclaDeMenuAbreOMenuDaJanela)
{
    clicarLinha(moldura->lista, 0);
    moldura->lista->setFocus(Qt::TabFocusReason);
    // Must exist before the Menu key is pressed, because the focus changes checked below are read
    // from it.
    const LeitorAtivo leitor;
    QTest::keyClick(moldura->lista, Qt::Key_Menu);
    ASSERT_TRUE(moldura->menu->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), moldura->menu);
    EXPECT_EQ(moldura->menu->activeAction(), moldura->item(QStringLiteral("mnuum")));
    ASSERT_FALSE(leitor.focos().isEmpty()) << "the reader is told nothing";
    EXPECT_EQ(leitor.focos().last().objeto, moldura->menu);
    // Part 0 is the first item, the same one that activeAction gives above.
    EXPECT_EQ(leitor.focos().last().parte, 0);
    // One press is enough: the arrow passes over the separator s1 between the two items. The
    // assertion after it stops the test before Enter could run the wrong one.
    QTest::keyClick(moldura->menu, Qt::Key_Down);
    ASSERT_EQ(moldura->menu->activeAction(), moldura->item(QStringLiteral("mnudois")));
    QTest::keyClick(moldura->menu, Qt::Key_Return);
    EXPECT_EQ(feito, QStringList { "dois" });
    EXPECT_EQ(moldura->chaveSelecionada(), std::optional<qint64>(7));
}

// A window whose toolbar holds what no menu does: Tab reaches each button, named by its key, and
// Space presses it; a click on one leaves the focus where it was.
TEST_F(Moldura, TabChegaAosBotoesDaBarra)
{
    // focusWidget gives null while no window of the application is active, and the loop below uses
    // its result directly.
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QWidget *novo = moldura->barra->widgetForAction(moldura->botao(QStringLiteral("novo")));
    ASSERT_NE(novo, nullptr);
    EXPECT_EQ(novo->objectName(), QStringLiteral("novo"));
    novo->setFocus(Qt::TabFocusReason);
    QStringList paradas;
    // Starting on novo, four steps close the circle: fechar, txt, the list, then novo again. The
    // separators, the label and the progress bar are therefore not stops.
    for (int i = 0; i < 4; ++i) {
        tab();
        paradas << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(paradas, (QStringList { "fechar", "txt", "lstnomes", "novo" }));
    QTest::keyClick(novo, Qt::Key_Space);
    EXPECT_EQ(feito, QStringList { "novo" });

    // The focus is put on the list first, so that the click on the button has a focus it could
    // take away.
    moldura->lista->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(novo, Qt::LeftButton);
    EXPECT_EQ(feito, (QStringList { "novo", "novo" }));
    EXPECT_EQ(QApplication::focusWidget(), moldura->lista);
}

TEST_F(Moldura, ExportaALinhaComoEstaNaOrdemMostrada)
{
    // Sorting descending gives Caio, Bia, Ana, which differs from the order loaded, Bia, Ana,
    // Caio. The file can only match if the export follows the order on screen.
    clicarCabecalho(moldura->lista->header(), 1);
    const QString arquivo = pasta() + QStringLiteral("/nomes.txt");
    // Both answers are queued before the click, since the export asks while the click is still
    // being handled: first for the file name, then a question that gets No.
    respondedor.arquivos.push_back(arquivo);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    QTest::mouseClick(moldura->barra->widgetForAction(moldura->botao(QStringLiteral("txt"))), Qt::LeftButton);
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar nomes em txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(t.startsWith(QStringLiteral("NOMES"))) << t.left(40).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Exibindo todos")));
    const qsizetype caio = t.indexOf(QStringLiteral("Caio")), bia = t.indexOf(QStringLiteral("Bia")),
                    ana = t.indexOf(QStringLiteral("Ana"));
    // indexOf gives -1 for a missing name, so the chain also fails if one is absent: caio must be
    // above 0 and each of the others larger than the one before.
    EXPECT_TRUE(caio > 0 && caio < bia && bia < ana) << t.toStdString();
    EXPECT_FALSE(moldura->progresso->isVisible()) << "the bar goes once the file is written";
    EXPECT_TRUE(shell.abertos.empty()) << "answered No";
}

// A frame with no pop-up items and no edit, as a report's list: the right button shows no empty
// menu and a double click does nothing.
TEST_F(Moldura, SemItensOBotaoDireitoNaoMostraMenu)
{
    // A window of its own, because the fixture's frame already has menu items, buttons and an edit
    // callback.
    QWidget outra;
    outra.resize(400, 300);
    FormaLista f;
    f.lista = [](QWidget *pai) {
        auto *l = new ListaRelatorio(pai);
        l->definirColunas(colunas.tabela());
        return l;
    };
    auto *m = new MolduraLista(&outra, std::move(f));
    m->lista->definirDados(colunas.linhas(std::vector<Nome> { { 1, QStringLiteral("Ana") } }));
    outra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra));
    const QPoint p = m->lista->visualRect(m->lista->modelo()->index(0, 1)).center();
    QTest::mouseDClick(m->lista->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseClick(m->lista->viewport(), Qt::RightButton, {}, p);
    // Asks the whole application, so a menu opened by any frame would be caught.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The clicks still select the row, even with no command to run on it.
    EXPECT_EQ(m->chaveSelecionada(), std::optional<qint64>(1));
    // Without entries the toolbar is still created, so barra can be used without a null check.
    EXPECT_TRUE(m->barra->actions().isEmpty());
}

} // namespace
