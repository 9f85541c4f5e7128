#include "support/calculo.h"
#include "support/fixture.h"
#include "support/gestos.h"

#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "platform/db.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

using namespace plataforma;
using namespace nucleo;

class JanelaCarregando : public teste::Ambiente
{
};

TEST_F(JanelaCarregando, TextosPadraoEJanelaNoTopo)
{
    Carregando c;
    auto *j = forms::carregado<frmcarregando>();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Carregando"));
    EXPECT_EQ(j->lbltitulo->text(), QStringLiteral("Varrendo o banco de dados ..."));
    EXPECT_TRUE(j->lbltexto->text().startsWith(QStringLiteral("O software está vasculhando")));
    EXPECT_TRUE(j->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(JanelaCarregando, CadaVarreduraComecaComOsTextosPadrao)
{
    {
        Carregando c(QStringLiteral("Removendo dados ..."));
        EXPECT_EQ(forms::carregado<frmcarregando>()->lbltitulo->text(), QStringLiteral("Removendo dados ..."));
    }
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    Carregando c;
    EXPECT_EQ(forms::carregado<frmcarregando>()->lbltitulo->text(), QStringLiteral("Varrendo o banco de dados ..."));
}

TEST_F(JanelaCarregando, BarraCheiaNoFimEJanelaDescarregadaMesmoComErro)
{
    try {
        Carregando c;
        c.definirMaximo(250, 1);
        for (int i = 1; i <= 250; ++i)
            c.passo(i);
        auto *b = forms::carregado<frmcarregando>()->progressobarra;
        EXPECT_EQ(b->value(), 250);
        EXPECT_EQ(b->maximum(), 250);
        throw std::runtime_error("falha no meio");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
}

TEST_F(JanelaCarregando, VarreduraSemLinhasNaoFalha)
{
    Carregando c;
    c.definirMaximo(0, 1);
    c.passo(1);
    SUCCEED();
}

// A load into a list, block by block: `lidas` rows read `ms` milliseconds after its start, on the
// program's clock.
struct BlocoLido
{
    int ms;
    qint64 lidas;
    int mostradas; // the rows the list shows after the block (-1: either)
    bool janela; // whether the loading window is up
    double parte = -1; // the part of the table scanned, told before the block (-1: not told)
};
struct CasoCarga
{
    const char *nome;
    qint64 esperadas;
    std::vector<BlocoLido> blocos;
};

TEST_F(JanelaCarregando, SoUmaCargaLongaMostraLinhasNoMeioEAJanela)
{
    const CasoCarga casos[] = {
        // 100 of 100,000 rows in 60 ms: a minute to go. Its first rows at once; the loading
        // window past the short silence; gone with the load.
        { "longa", 100'000, { { 60, 100, 100, false }, { 170, 200, 200, true } } },
        // Nearly every row read: painted once, at the end; no loading window past the silence.
        { "curta", 1'000, { { 60, 990, 0, false }, { 170, 995, -1, false } } },
        // More rows than expected: at least as long as it has taken.
        { "mais linhas que o esperado", 10, { { 320, 50, 50, false } } },
        // No count known: the time alone tells, past the short-load time.
        { "sem contagem", 0, { { 60, 100, 0, false }, { 320, 200, 200, false } } },
        // A year of a long table: few of the rows expected, but most of the table scanned. Done
        // in about 0.4 s: its first rows early, no loading window.
        { "poucas de muitas, quase toda varrida", 100'000,
            { { 60, 100, 100, false, 0.15 }, { 170, 200, -1, false, 0.45 } } },
        // The same rows with a tenth scanned: seconds to go, so the loading window shows.
        { "poucas de muitas, pouco varrida", 100'000, { { 60, 100, 100, false, 0.05 }, { 170, 200, 200, true, 0.1 } } },
    };
    for (const CasoCarga &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ListaRelatorio lista;
        lista.definirColunas(TabelaColunas().chave(QStringLiteral("ID"), 600));
        ModeloLista *modelo = lista.modelo();
        {
            sistema::fixarMonotonico();
            CargaEmBlocos carga(modelo, QStringLiteral("Carregando contas a pagar"), caso.esperadas);
            int agora = 0;
            qint64 escritas = 0;
            for (const BlocoLido &b : caso.blocos) {
                for (; escritas < b.lidas; ++escritas) {
                    modelo->dadosParaAcrescentar().chave(0, escritas);
                    modelo->dadosParaAcrescentar().fecharLinha(escritas);
                }
                sistema::avancarMonotonico(b.ms - std::exchange(agora, b.ms));
                if (b.parte >= 0)
                    carga.parte(b.parte);
                carga.bloco(b.lidas);
                if (b.mostradas >= 0)
                    EXPECT_EQ(modelo->rowCount(), b.mostradas) << b.ms << " ms";
                EXPECT_EQ(forms::carregado<frmcarregando>() != nullptr, b.janela) << b.ms << " ms";
            }
        }
        EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
    }
}

// Counts the paints a widget gets.
class ContarPinturas : public QObject
{
public:
    int pinturas = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        pinturas += e->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(JanelaCarregando, SoUmaJanelaAindaForaDaTelaEhPintadaEnquantoOutrasLinhasLeem)
{
    ListaRelatorio lista;
    lista.definirColunas(TabelaColunas().chave(QStringLiteral("ID"), 600));
    ContarPinturas contar;
    lista.viewport()->installEventFilter(&contar);
    const int &pinturas = contar.pinturas;
    // Not shown: nothing to paint.
    EXPECT_FALSE(CargaEmBlocos::pintarEnquantoLe(&lista));
    // Shown, not on screen yet: painted while the rows are read.
    lista.show();
    const std::function<void()> esperar = CargaEmBlocos::pintarEnquantoLe(&lista);
    ASSERT_TRUE(esperar);
    // Until it is painted, by what the read runs alone.
    for (const QDeadlineTimer prazo(5000); pinturas == 0 && !prazo.hasExpired();)
        esperar();
    EXPECT_GE(pinturas, 1);
    // On screen: a reload leaves it as it is, so that its list never shows empty.
    EXPECT_FALSE(CargaEmBlocos::pintarEnquantoLe(&lista));
}

TEST_F(JanelaCarregando, JanelaAbertaDuranteALeituraApareceUmaSoVez)
{
    // Put on screen at the read's first wait, once however often it waits.
    ListaRelatorio lista;
    lista.definirColunas(TabelaColunas().chave(QStringLiteral("ID"), 600));
    int mostrada = 0;
    {
        CargaEmBlocos carga(lista.modelo(), QStringLiteral("Carregando contas a pagar"), 50'000);
        const std::function<void()> esperar = carga.enquantoLe(&lista, [&] {
            ++mostrada;
            lista.show();
        });
        ASSERT_TRUE(esperar);
        EXPECT_EQ(mostrada, 0) << "not before the read waits";
        carga.bloco(20'000);
        for (int i = 0; i < 5; ++i)
            esperar();
        EXPECT_EQ(mostrada, 1);
        EXPECT_TRUE(lista.isVisible());
    }
    // Without one to show, a window on screen gets nothing to run: a reload.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    ASSERT_TRUE(lista.testAttribute(Qt::WA_Mapped));
    CargaEmBlocos recarga(lista.modelo(), QStringLiteral("Carregando contas a pagar"), 50'000);
    EXPECT_FALSE(recarga.enquantoLe(&lista));
}

TEST_F(JanelaCarregando, ListaNaTelaVigiadaSemPintarEnquantoLe)
{
    // A window on screen filled again: its list is not painted while the rows are read (it would
    // show empty), but the read still stops once the list is gone.
    auto *outra = new ListaRelatorio;
    outra->definirColunas(TabelaColunas().chave(QStringLiteral("ID"), 600));
    outra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(outra));
    QApplication::processEvents();
    ContarPinturas contar;
    outra->viewport()->installEventFilter(&contar);
    CargaEmBlocos recarga(outra->modelo(), QStringLiteral("Carregando contas a pagar"), 50'000);
    const std::function<void()> esperar = recarga.vigiarEnquantoLe(outra);
    ASSERT_TRUE(esperar);
    outra->viewport()->update();
    for (int i = 0; i < 5; ++i)
        esperar();
    EXPECT_EQ(contar.pinturas, 0);
    // The paint was waiting: the event loop does it.
    QApplication::processEvents();
    EXPECT_GE(contar.pinturas, 1);
    contar.pinturas = 0;
    delete outra;
    EXPECT_THROW(esperar(), CargaInterrompida);
}

// A window with a list, unloaded on close as every window is.
class JanelaDaLista : public Janela<QWidget>
{
public:
    explicit JanelaDaLista()
    {
        lista = new ListaRelatorio(this);
        lista->definirColunas(TabelaColunas().chave(QStringLiteral("ID"), 600));
    }
    ListaRelatorio *lista;
};

// What stops a long load at its next hook, and what stays of the window being filled.
TEST_F(JanelaCarregando, CargaParaQuandoNaoPodeSeguir)
{
    using Motivo = CargaInterrompida::Motivo;
    struct Caso
    {
        const char *nome;
        std::function<void(JanelaDaLista *)> gesto; // done while the load reads
        Motivo motivo;
        bool janelaFica; // the window being filled still there once all events are handled
    };
    const Caso casos[] = {
        { "janela fechada", [](JanelaDaLista *j) { j->close(); }, Motivo::JanelaFechada, false },
        { "janela de carregamento fechada", [](JanelaDaLista *) { forms::carregado<frmcarregando>()->close(); },
            Motivo::CarregandoFechado, false },
        { "lista refeita", [](JanelaDaLista *j) { j->lista->limpar(); }, Motivo::ListaRefeita, true },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QPointer<JanelaDaLista> j = forms::mostrar<JanelaDaLista>();
        std::optional<Motivo> motivo;
        try {
            sistema::fixarMonotonico();
            CargaEmBlocos carga(j->lista->modelo(), QStringLiteral("Carregando contas a pagar"), 100'000, j);
            bool feito = false;
            // 100 of 100,000 rows every 40 ms: a long load.
            for (int lidas = 100; lidas <= 1'000; lidas += 100) {
                sistema::avancarMonotonico(40);
                carga.bloco(lidas);
                ASSERT_FALSE(j.isNull()) << "the window stays while its load runs";
                // The loading window is up past the short silence: the gesture comes then.
                if (forms::carregado<frmcarregando>() && !std::exchange(feito, true))
                    QTimer::singleShot(0, [&] { caso.gesto(j); });
            }
        } catch (const CargaInterrompida &e) {
            motivo = e.motivo;
            CargaEmBlocos::encerrar(e, j);
        }
        ASSERT_TRUE(motivo.has_value());
        EXPECT_EQ(*motivo, caso.motivo);
        EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!j.isNull(), caso.janelaFica);
        EXPECT_EQ(forms::carregado<JanelaDaLista>() != nullptr, caso.janelaFica);
        forms::descarregarTodos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A scan that can be left midway names its window: the input waiting is handled when the loading
// window is painted, and a close of that window or of the loading window meanwhile is told, the
// window still there until control is back in the event loop.
TEST_F(JanelaCarregando, VarreduraComSuaJanelaAtendeOUsuarioESabeDoFechamento)
{
    struct Caso
    {
        const char *nome;
        std::function<void(JanelaDaLista *)> gesto;
        bool segue;
    };
    const Caso casos[] = {
        { "nada", {}, true },
        { "janela fechada", [](JanelaDaLista *j) { j->close(); }, false },
        { "janela de carregamento fechada", [](JanelaDaLista *) { forms::carregado<frmcarregando>()->close(); },
            false },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QPointer<JanelaDaLista> j = forms::mostrar<JanelaDaLista>();
        QLineEdit outra;
        outra.show();
        bool segue = false;
        {
            Carregando c;
            QCoreApplication::postEvent(
                &outra, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
            if (caso.gesto)
                QTimer::singleShot(0, [&] { caso.gesto(j); });
            segue = c.definirMaximo(10, 0, j);
            EXPECT_FALSE(j.isNull()) << "deleted under the scan";
        }
        EXPECT_EQ(segue, caso.segue);
        EXPECT_EQ(outra.text(), QStringLiteral("a"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(j.isNull(), caso.nome == std::string("janela fechada"));
        forms::descarregarTodos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The forms registry: one instance per window, unloaded on demand.
class Janelinha : public Janela<QWidget>
{
public:
    bool recusar = false;
    int fechamentos = 0;

protected:
    void aoFechar(QCloseEvent *e) override
    {
        ++fechamentos;
        if (recusar)
            e->ignore();
    }
};
class Outra : public Janela<QWidget>
{
};

TEST_F(JanelaCarregando, RegistroDeJanelas)
{
    auto *a = forms::form<Janelinha>();
    EXPECT_EQ(forms::form<Janelinha>(), a);
    auto *o = forms::form<Outra>();
    EXPECT_EQ(forms::carregados(), (QList<QWidget *> { a, o }));

    a->recusar = true;
    EXPECT_FALSE(forms::descarregar<Janelinha>());
    EXPECT_EQ(forms::carregado<Janelinha>(), a);
    a->recusar = false;
    EXPECT_TRUE(forms::descarregar<Janelinha>());
    EXPECT_EQ(forms::carregado<Janelinha>(), nullptr);
    EXPECT_NE(forms::form<Janelinha>(), nullptr);

    // The close box unloads too.
    QPointer<Outra> p = o;
    o->show();
    o->close();
    EXPECT_EQ(forms::carregado<Outra>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());

    forms::descarregarTodos();
    EXPECT_TRUE(forms::carregados().isEmpty());
}

// A window's load run through carregarRelatando: its loading window closed by the user ends the load
// quietly and unloads the window; a database error is told after the window is emptied, and the
// window stays; a memory run out is told and then the window goes (never an empty list that passes
// for an empty book); a load that runs whole is read.
TEST_F(JanelaCarregando, CargaRelatadaEncerraSemErroOuConta)
{
    enum class Falha { CarregandoFechado, Banco, Memoria };
    struct Caso
    {
        const char *nome;
        Falha falha;
        FimCarga fim;
        bool janelaFica;
        bool esvaziada;
        const char *mensagem; // "" for none
    };
    const Caso casos[] = {
        { "janela de carregamento fechada", Falha::CarregandoFechado, FimCarga::Interrompida, false, false, "" },
        { "falha do banco", Falha::Banco, FimCarga::Falhou, true, true,
            "Ocorreu o seguinte erro: O arquivo está danificado." },
        { "memória esgotada", Falha::Memoria, FimCarga::SemMemoria, false, false,
            "Ocorreu o seguinte erro: Falta memória. Feche outros programas e tente de novo. (código do sistema 12)" },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        respondedor.caixas.clear();
        QPointer<JanelaDaLista> j = forms::mostrar<JanelaDaLista>();
        bool esvaziada = false;
        const FimCarga fim = carregarRelatando([&]() -> QWidget * { return j; },
            [&] {
                sistema::fixarMonotonico();
                CargaEmBlocos carga(j->lista->modelo(), QStringLiteral("Carregando contas a pagar"), 100'000);
                bool feito = false;
                // 100 of 100,000 rows every 40 ms: a long load.
                for (int lidas = 100; lidas <= 1'000; lidas += 100) {
                    sistema::avancarMonotonico(40);
                    carga.bloco(lidas);
                    if (lidas == 500 && caso.falha == Falha::Banco)
                        throw qdb::Erro(QStringLiteral("O arquivo está danificado."));
                    if (lidas == 500 && caso.falha == Falha::Memoria)
                        throw std::bad_alloc();
                    if (caso.falha == Falha::CarregandoFechado && forms::carregado<frmcarregando>()
                        && !std::exchange(feito, true))
                        QTimer::singleShot(0, [] { forms::carregado<frmcarregando>()->close(); });
                }
            },
            [&] { esvaziada = true; });
        EXPECT_EQ(fim, caso.fim);
        EXPECT_EQ(esvaziada, caso.esvaziada);
        EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!j.isNull(), caso.janelaFica);
        if (*caso.mensagem) {
            ASSERT_EQ(respondedor.caixas.size(), 1u);
            EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(caso.mensagem));
            EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
        } else {
            EXPECT_TRUE(respondedor.caixas.empty());
        }
        forms::descarregarTodos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(carregarRelatando([]() -> QWidget * { return nullptr; }, [] {}), FimCarga::Lida);
}

namespace {

// "Documento fiscal número 000042 série A": long enough that the texts' memory moves as rows come.
QString documento(int numero)
{
    return QStringLiteral("Documento fiscal número %1 série A").arg(numero, 6, 10, QLatin1Char('0'));
}

} // namespace

// A header click while a long load still appends rows with a long text: the rows shown are sorted
// at once and those read since join them in that order at the load's end; no other thread reads
// the rows while the load writes them (the text column's ranking, asked for by the click, waits
// for the load).
TEST_F(JanelaCarregando, CliqueNoCabecalhoDuranteACargaOrdenaTudo)
{
    constexpr int Linhas = 120'000, Bloco = 4'096;
    ListaRelatorio lista;
    lista.definirColunas(TabelaColunas().chave(QStringLiteral("ID"), 600).texto(QStringLiteral("Documento"), 4000));
    lista.resize(600, 400);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    QObject::connect(
        &lista, &ListaRelatorio::cabecalhoClicado, [&](int coluna) { OrdenarLista(false, 10, 11, &lista, coluna); });
    ModeloLista *modelo = lista.modelo();
    int cliques = 0, mostradasNoClique = -1;
    {
        sistema::fixarMonotonico();
        CargaEmBlocos carga(modelo, QStringLiteral("Carregando contas a pagar"), Linhas, &lista);
        for (int i = 0; i < Linhas; ++i) {
            LinhasTipadas &d = modelo->dadosParaAcrescentar();
            d.chave(0, i);
            // Written out of the documents' order: number i * 7919 mod Linhas, each once.
            d.texto(1, documento(int(qint64(i) * 7919 % Linhas)));
            d.fecharLinha(i);
            if ((i + 1) % Bloco != 0)
                continue;
            // The clicks come while the load handles the user's input: its first rows are shown
            // past 50 ms, and the input is handled every 30 ms.
            const int bloco = (i + 1) / Bloco;
            if (bloco == 3 || bloco == 15) {
                sistema::avancarMonotonico(bloco == 3 ? 60 : 35);
                QTimer::singleShot(0, [&] {
                    if (cliques++ == 0)
                        mostradasNoClique = modelo->rowCount();
                    teste::clicarCabecalho(lista.header(), 1);
                });
            } else if (bloco == 4 || bloco == 16) {
                // The ranking worker the click asked for would start now, before these rows.
                sistema::avancarMonotonico(35);
            }
            carga.bloco(i + 1);
        }
        // Every row read: shown, as each load ends.
        modelo->publicar();
    }
    ASSERT_EQ(cliques, 2);
    EXPECT_GT(mostradasNoClique, 0) << "the first click came before any row showed";
    EXPECT_LT(mostradasNoClique, Linhas) << "the first click came after the load";
    QCoreApplication::processEvents();
    ASSERT_EQ(lista.numeroLinhas(), Linhas);
    // Two clicks on the column: descending, then ascending.
    EXPECT_EQ(lista.texto(0, 1), QStringLiteral("Documento fiscal número 000000 série A"));
    EXPECT_EQ(lista.texto(1, 1), QStringLiteral("Documento fiscal número 000001 série A"));
    EXPECT_EQ(lista.texto(Linhas / 2, 1), QStringLiteral("Documento fiscal número 060000 série A"));
    EXPECT_EQ(lista.texto(Linhas - 1, 1), QStringLiteral("Documento fiscal número 119999 série A"));
    int foraDeOrdem = 0;
    for (int r = 0; r < Linhas; ++r)
        foraDeOrdem += lista.texto(r, 1) != documento(r);
    EXPECT_EQ(foraDeOrdem, 0);
    // The rows' first ranking, after the load: a third click on the column finds the list as it is
    // and turns it over.
    teste::clicarCabecalho(lista.header(), 1);
    EXPECT_EQ(lista.texto(0, 1), QStringLiteral("Documento fiscal número 119999 série A"));
    EXPECT_EQ(lista.texto(Linhas - 1, 1), QStringLiteral("Documento fiscal número 000000 série A"));
}

// A window (with its menu) closed by an event handled while a load or a computation started from
// that menu takes the user's input: its deletion waits until the menu's handler has returned, so
// that nothing of it is used after it is freed. The program's main window, its toolbar and their
// menus are such a window.
TEST_F(JanelaCarregando, JanelaFechadaNoLacoSoEhApagadaDepoisDoSeuMenu)
{
    criarBanco();
    struct Caso
    {
        const char *nome;
        std::function<void(QWidget *outra, std::function<void()> fechar)> longo;
    };
    const Caso casos[] = {
        { "carga",
            [](QWidget *outra, std::function<void()> fechar) {
                auto *lista = outra->findChild<ListaRelatorio *>();
                try {
                    sistema::fixarMonotonico();
                    CargaEmBlocos carga(lista->modelo(), QStringLiteral("Carregando contas a pagar"), 100'000, outra);
                    for (int lidas = 100; lidas <= 600; lidas += 100) {
                        sistema::avancarMonotonico(40);
                        if (lidas == 300)
                            QTimer::singleShot(0, fechar);
                        carga.bloco(lidas);
                    }
                } catch (const CargaInterrompida &) {
                    ADD_FAILURE() << "the load was called off";
                }
            } },
        { "cálculo",
            [](QWidget *outra, std::function<void()> fechar) {
                teste::ReterCalculo reter;
                reter.durante(fechar);
                EXPECT_EQ(CalculoAparte::calcular(QStringLiteral("teste"), outra, [](qdb::Banco &) {}),
                    CalculoAparte::Fim::Pronto);
            } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto *principal = new JanelaDaLista;
        principal->setAttribute(Qt::WA_DeleteOnClose);
        auto *menu = new QMenu(principal);
        QAction *item = menu->addAction(QStringLiteral("Estatísticas"));
        QPointer<JanelaDaLista> outra = forms::mostrar<JanelaDaLista>();
        QPointer<QWidget> p = principal;
        QPointer<QMenu> m = menu;
        bool vivaNaVolta = false;
        QObject::connect(item, &QAction::triggered, [&] {
            caso.longo(outra, [p] {
                if (p)
                    p->close();
            });
            // Back from the loop, still inside the menu's mouse handler.
            vivaNaVolta = !p.isNull() && !m.isNull();
        });
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
        menu->popup(principal->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        EXPECT_TRUE(vivaNaVolta);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull()) << "the closed window is deleted once its menu's handler is done";
        forms::descarregarTodos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A sorted read's rows appended as they come, their order given apart in pieces, with the user's
// input handled between pieces: the list shows the rows appended before the order first, then the
// rows in the order given, each once; a header click meanwhile sorts what shows, and the rest joins
// that sort at the load's end.
TEST_F(JanelaCarregando, LinhasNaOrdemDadaAParte)
{
    constexpr int Antes = 3, Linhas = 20'000, Peca = 4'096;
    for (const bool clique : { false, true }) {
        SCOPED_TRACE(clique ? "clique durante a carga" : "sem clique");
        ListaRelatorio lista;
        lista.definirColunas(TabelaColunas().chave(QStringLiteral("ID"), 600).texto(QStringLiteral("Documento"), 4000));
        lista.resize(600, 400);
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
        QObject::connect(&lista, &ListaRelatorio::cabecalhoClicado,
            [&](int coluna) { OrdenarLista(false, 10, 11, &lista, coluna); });
        ModeloLista *modelo = lista.modelo();
        {
            sistema::fixarMonotonico();
            CargaEmBlocos carga(modelo, QStringLiteral("Carregando contas a pagar"), Antes + Linhas, &lista);
            // Read ahead: the first three in the order, shown as they came.
            for (int i = 0; i < Antes; ++i) {
                modelo->dadosParaAcrescentar().chave(0, i);
                modelo->dadosParaAcrescentar().texto(1, documento(i));
                modelo->dadosParaAcrescentar().fecharLinha(i);
            }
            sistema::avancarMonotonico(60);
            carga.bloco(Antes);
            ASSERT_EQ(modelo->rowCount(), Antes);
            modelo->acrescentarNaOrdem({});
            // Then every row, stored as read (document i * 7919 mod Linhas), the first three again.
            std::vector<quint32> lugar(Linhas);
            for (int i = 0; i < Linhas; ++i) {
                const int n = int(qint64(i) * 7919 % Linhas);
                modelo->dadosParaAcrescentar().chave(0, n);
                modelo->dadosParaAcrescentar().texto(1, documento(n));
                modelo->dadosParaAcrescentar().fecharLinha(n);
                lugar[size_t(n)] = quint32(Antes + i);
            }
            EXPECT_EQ(modelo->rowCount(), Antes) << "rows shown before their order came";
            for (int de = Antes; de < Linhas; de += Peca) {
                const std::vector<quint32> peca(lugar.begin() + de, lugar.begin() + std::min(de + Peca, Linhas));
                modelo->acrescentarNaOrdem(peca);
                sistema::avancarMonotonico(35);
                if (clique && de == Antes + Peca)
                    QTimer::singleShot(0, [&] { teste::clicarCabecalho(lista.header(), 0); });
                carga.bloco(de + int(peca.size()));
            }
            modelo->publicar();
        }
        ASSERT_EQ(lista.numeroLinhas(), Linhas);
        // The click on "ID" sorts down: 19999 first.
        EXPECT_EQ(lista.texto(0, 1), clique ? documento(Linhas - 1) : documento(0));
        int foraDeOrdem = 0;
        for (int r = 0; r < Linhas; ++r)
            foraDeOrdem += lista.texto(r, 1) != documento(clique ? Linhas - 1 - r : r);
        EXPECT_EQ(foraDeOrdem, 0);
    }
}
