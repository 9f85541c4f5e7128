// The user's place in a ledger list through the reload an action on a row brings: the row acted on
// (once removed, the row that takes its place) stays current and selected wherever it now sorts,
// on screen, the focus in the list; input the user gives while the rows are read again wins.
#include "livro.h"

#include "support/fila.h"
#include "support/gestos.h"

#include "entry/frmeditar.h"
#include "ledger/frmcontrolebaixas.h"
#include "platform/leituraparalela.h"
#include "platform/sistema.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <atomic>
#include <functional>
#include <optional>
#include <tuple>

using namespace plataforma;
using namespace nucleo;
using namespace lancamento;
using namespace livro;
using namespace teste;

namespace {

// Runs a function on every event of the objects it is installed on, letting each go on.
class FiltroDeEventos : public QObject
{
public:
    explicit FiltroDeEventos(std::function<void(QObject *, QEvent *)> f)
        : m_f(std::move(f))
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        m_f(o, e);
        return false;
    }

private:
    std::function<void(QObject *, QEvent *)> m_f;
};

class LugarNaLista : public Livro
{
protected:
    virtual TipoConta tipo() const = 0;
    bool pagar() const { return tipo() == TipoConta::Pagar; }
    const char *item(const char *paraPagar, const char *paraReceber) const { return pagar() ? paraPagar : paraReceber; }

    // Pending "D1" to "D40", then concluded "C1" to "C10", registered day after day in that order:
    // sorted by status, the pending first, a row settled moves from the top rows to below the screen.
    void inserirLivro()
    {
        const QDate inicio(2026, 9, 1);
        for (int i = 1; i <= 50; ++i) {
            Conta c;
            const bool concluida = i > 40;
            c.documento = concluida ? QStringLiteral("C%1").arg(i - 40) : QStringLiteral("D%1").arg(i);
            c.estatus = concluida ? QStringLiteral("Concluído") : QStringLiteral("Pendente");
            c.data = inicio.addDays(i).toString(QStringLiteral("yyyy/MM/dd"));
            c.vencimento = QStringLiteral("2026/11/20");
            c.valor = 10.0 * i;
            inserir(tipo(), c);
        }
    }

    // The ledger opened, its list sorted by status with the pending first by a click on the header.
    frmcontas *abrirPorEstatus()
    {
        frmcontas *j = abrirLivro(tipo());
        EXPECT_TRUE(QTest::qWaitForWindowActive(j));
        clicarCabecalho(j->lista->header(), CEstatus);
        EXPECT_EQ(j->lista->texto(0, CEstatus), QStringLiteral("Pendente"));
        EXPECT_EQ(j->lista->texto(49, CEstatus), QStringLiteral("Concluído"));
        return j;
    }

    // The saved entry's document ends in a blank.
    static QString documento(const frmcontas *j, int linha) { return j->lista->texto(linha, CDocumento).trimmed(); }
    static QString documentoAtual(const frmcontas *j)
    {
        const int l = j->lista->linhaAtual();
        return l < 0 ? QStringLiteral("<nenhuma>") : documento(j, l);
    }
    static QStringList selecionadas(const frmcontas *j)
    {
        QStringList r;
        for (int l : j->lista->linhasSelecionadas())
            r << documento(j, l);
        return r;
    }
    // Whether the current cell is on screen, in a column shown.
    static bool atualNaTela(const frmcontas *j)
    {
        const QModelIndex i = j->lista->currentIndex();
        return i.isValid() && j->lista->header()->sectionSize(i.column()) > 0
            && j->lista->viewport()->rect().contains(j->lista->visualRect(i));
    }

    // The keyboard alone through an open menu: Down until the item named is active (Right into the
    // submenu that holds it), then Enter.
    // `antesDoEnter`: what the user does as Enter goes down.
    static bool escolherPeloTeclado(QMenu *menu, const QString &nome, const std::function<void()> &antesDoEnter)
    {
        for (int guarda = 0; menu && guarda <= 2 * menu->actions().size(); ++guarda) {
            QAction *a = menu->activeAction();
            if (a && a->objectName() == nome) {
                if (antesDoEnter)
                    antesDoEnter();
                QTest::keyClick(menu, Qt::Key_Return);
                return true;
            }
            if (a && a->menu() && a->menu()->findChild<QAction *>(nome)) {
                QTest::keyClick(menu, Qt::Key_Right);
                QMenu *sub = a->menu();
                return QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000)
                    && escolherPeloTeclado(sub, nome, antesDoEnter);
            }
            QTest::keyClick(menu, Qt::Key_Down);
        }
        return false;
    }
    // The list's menu opened by the Menu key at the current row, its item chosen by the keyboard.
    static bool menuPeloTeclado(const char *nome, const std::function<void()> &antesDoEnter = {})
    {
        teclaNaJanelaAtiva(Qt::Key_Menu);
        return escolherPeloTeclado(
            qobject_cast<QMenu *>(QApplication::activePopupWidget()), QString::fromLatin1(nome), antesDoEnter);
    }
};

enum class Gesto { BaixaPeloTeclado, BaixaPeloMouse, Alteracao, MudancaDeStatus, Remocao };

struct Acao
{
    const char *nome;
    Gesto gesto; // from the row "D5" current and selected, the focus in the list
    const char *atual; // the row current and selected after the reload
    QStringList selecionadas;
    const char *abaixo; // the row Down then goes to
    size_t perguntas = 1; // the boxes that ask (each answered "Sim")
};

const Acao Acoes[] = {
    { "BaixaPelaTeclaDeMenu", Gesto::BaixaPeloTeclado, "D5", { "D5" }, "C1" },
    { "BaixaPeloBotaoDireito", Gesto::BaixaPeloMouse, "D5", { "D5" }, "C1" },
    { "EstatusAlterado", Gesto::Alteracao, "D5", { "D5" }, "C1", 0 },
    { "StatusDeDuasMudado", Gesto::MudancaDeStatus, "D7", { "D5", "D7" }, "C1" },
    // The row that came after it takes its place.
    { "Removida", Gesto::Remocao, "D6", { "D6" }, "D7" },
};

class AcaoNaLinha : public LugarNaLista, public ::testing::WithParamInterface<std::tuple<TipoConta, int>>
{
protected:
    TipoConta tipo() const override { return std::get<0>(GetParam()); }
    const Acao &acao() const { return Acoes[std::get<1>(GetParam())]; }

    void fazer(frmcontas *j)
    {
        switch (acao().gesto) {
        case Gesto::BaixaPeloTeclado:
            respondedor.respostas.push_back(dlg::Resposta::Sim);
            ASSERT_TRUE(menuPeloTeclado(item("popbaixapagar", "popbaixareceber")));
            break;
        case Gesto::BaixaPeloMouse:
            respondedor.respostas.push_back(dlg::Resposta::Sim);
            ASSERT_TRUE(escolherNoMenu(j, j->lista->linhaAtual(), item("popbaixapagar", "popbaixareceber")));
            break;
        case Gesto::Alteracao: {
            const QRect r = j->lista->visualRect(j->lista->currentIndex());
            QTest::mouseClick(j->lista->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(j->lista->viewport(), Qt::LeftButton, {}, r.center());
            frmeditar *d = forms::carregado<frmeditar>();
            ASSERT_NE(d, nullptr);
            escolher(d->cboestatus, QStringLiteral("Concluído"));
            clicar(d->cmdinserir);
            QApplication::processEvents();
            ASSERT_EQ(forms::carregado<frmeditar>(), nullptr);
            break;
        }
        case Gesto::MudancaDeStatus: {
            clicarLinha(j, 6, Qt::ControlModifier); // "D7"
            ASSERT_TRUE(escolherNoMenu(j, 6, item("mnumudarestdesp", "mnudarestrec")));
            frmControleBaixas *w = pagar()
                ? static_cast<frmControleBaixas *>(forms::carregado<frmControleBaixasDespesas>())
                : forms::carregado<frmControleBaixasReceitas>();
            ASSERT_NE(w, nullptr);
            respondedor.respostas.push_back(dlg::Resposta::Sim);
            clicar(w->cmdConcluido);
            QApplication::processEvents();
            ASSERT_EQ(forms::carregado<frmControleBaixasDespesas>(), nullptr);
            ASSERT_EQ(forms::carregado<frmControleBaixasReceitas>(), nullptr);
            break;
        }
        case Gesto::Remocao:
            respondedor.respostas.push_back(dlg::Resposta::Sim);
            ASSERT_TRUE(menuPeloTeclado(item("popremoverpagar", "popremoverreceber")));
            break;
        }
    }
};

TEST_P(AcaoNaLinha, LinhaFicaAtualESelecionada)
{
    inserirLivro();
    frmcontas *j = abrirPorEstatus();
    // To "D5" from the first row, with the arrows.
    clicarLinha(j, 0);
    for (int i = 0; i < 4; ++i)
        teclaNaJanelaAtiva(Qt::Key_Down);
    ASSERT_EQ(documentoAtual(j), QStringLiteral("D5"));
    ASSERT_EQ(selecionadas(j), QStringList { "D5" });

    fazer(j);
    QApplication::processEvents();
    EXPECT_EQ(respondedor.caixas.size(), acao().perguntas) << "the question alone";
    EXPECT_EQ(documentoAtual(j), QString::fromLatin1(acao().atual));
    EXPECT_EQ(selecionadas(j), acao().selecionadas);
    EXPECT_TRUE(atualNaTela(j)) << "the row is not on screen";
    // The desktop gives the keyboard back to the ledger as the menu or the window over it closes.
    j->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j));
    EXPECT_EQ(QApplication::focusWidget(), j->lista);
    teclaNaJanelaAtiva(Qt::Key_Down);
    EXPECT_EQ(documentoAtual(j), QString::fromLatin1(acao().abaixo));
    EXPECT_EQ(selecionadas(j), QStringList { acao().abaixo });
}

INSTANTIATE_TEST_SUITE_P(Livros, AcaoNaLinha,
    ::testing::Combine(
        ::testing::Values(TipoConta::Pagar, TipoConta::Receber), ::testing::Range(0, int(std::size(Acoes)))),
    [](const auto &info) {
        return std::string(nomeTipo(std::get<0>(info.param))) + Acoes[std::get<1>(info.param)].nome;
    });

// The user clicks a row, presses a key or closes the window right after choosing the settle, and
// the desktop hands that over while the list is read again: the reload is long (the program's
// clock moved past a short load's time as its first piece is read), so it takes the user's input
// as soon as its first rows show. What the user did stands; the place the reload kept never comes
// back over it.
enum class Durante { Clique, Tecla, Fechar };

const char *nome(Durante d)
{
    return d == Durante::Clique ? "Clique" : d == Durante::Tecla ? "Tecla" : "Fechar";
}

class RecargaLonga : public LugarNaLista, public ::testing::WithParamInterface<std::tuple<TipoConta, Durante>>
{
protected:
    TipoConta tipo() const override { return std::get<0>(GetParam()); }
    Durante durante() const { return std::get<1>(GetParam()); }
};

TEST_P(RecargaLonga, EntradaDoUsuarioPrevalece)
{
    constexpr int Linhas = 30'000;
    Dados().numeradas(tracos(tipo()).tabela, QStringLiteral("documento, data, vencimento, valor, estatus"), Linhas,
        QStringLiteral("'Nota ' || printf('%05d', i), '2026/12/01', '2026/12/10', i, 'Pendente'"));
    frmcontas *j = abrirLivro(tipo());
    ASSERT_TRUE(QTest::qWaitForWindowActive(j));
    clicarLinha(j, 2);
    ASSERT_EQ(documentoAtual(j), QStringLiteral("Nota 00003"));

    // The first piece a reader takes (the window's thread reads one of its own) makes the read long.
    std::atomic<bool> longa { false };
    qdb::definirAntesDoPedaco([&](int) {
        if (!longa.exchange(true))
            sistema::avancarMonotonico(200);
    });
    struct SemGancho
    {
        ~SemGancho() { qdb::definirAntesDoPedaco({}); }
    } semGancho;
    QPointer<frmcontas> janela = j;
    // Where the input was handled: during the reload, over the rows shown.
    std::optional<bool> naCarga;
    bool armado = false; // the user's input from Enter on the menu item on
    // Compared, never reached through the window: the filter sees its controls' last events as they
    // are destroyed.
    ListaRelatorio *const lista = j->lista;
    const QObject *const objLista = lista;
    const QObject *const vista = lista->viewport();
    const QObject *const objJanela = j;
    FiltroDeEventos filtro([&](QObject *o, QEvent *e) {
        if (!armado || naCarga)
            return;
        if ((o == vista && e->type() == QEvent::MouseButtonPress) || (o == objLista && e->type() == QEvent::KeyPress)
            || (o == objJanela && e->type() == QEvent::Close))
            naCarga = lista->modelo()->emCarga() && lista->numeroLinhas() > 0;
    });
    for (QObject *o :
        { static_cast<QObject *>(j), static_cast<QObject *>(lista), static_cast<QObject *>(lista->viewport()) })
        o->installEventFilter(&filtro);
    const QPoint primeira = j->lista->visualRect(j->lista->model()->index(0, 1)).center();
    respondedor.respostas.push_back(dlg::Resposta::Sim);
    clicarLinha(j, 2);
    ASSERT_TRUE(menuPeloTeclado(item("popbaixapagar", "popbaixareceber"), [&] {
        armado = true;
        switch (durante()) {
        case Durante::Clique:
            enfileirarClique(j->lista->viewport(), primeira);
            break;
        case Durante::Tecla:
            enfileirarTecla(j, Qt::Key_Home, Qt::ControlModifier);
            break;
        case Durante::Fechar:
            enfileirarFechar(j);
            break;
        }
    }));
    QApplication::processEvents();
    ASSERT_TRUE(naCarga.has_value()) << "the input never came";
    EXPECT_TRUE(*naCarga) << "the input was not handled while the rows were read again";
    EXPECT_EQ(respondedor.caixas.size(), 1u) << "the question alone";
    if (durante() == Durante::Fechar) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(janela.isNull());
        EXPECT_EQ(janelaContasCarregada(tipo()), nullptr);
        return;
    }
    ASSERT_FALSE(janela.isNull());
    ASSERT_EQ(j->lista->numeroLinhas(), Linhas);
    // The first row, chosen by the click or by Ctrl+Home; the row settled is chosen no more.
    EXPECT_EQ(documentoAtual(j), QStringLiteral("Nota 00001"));
    EXPECT_EQ(selecionadas(j), QStringList { "Nota 00001" });
}

INSTANTIATE_TEST_SUITE_P(Livros, RecargaLonga,
    ::testing::Combine(::testing::Values(TipoConta::Pagar, TipoConta::Receber),
        ::testing::Values(Durante::Clique, Durante::Tecla, Durante::Fechar)),
    [](const auto &info) { return std::string(nomeTipo(std::get<0>(info.param))) + nome(std::get<1>(info.param)); });

} // namespace
