#include "apoio.h"
#include "itens.h"

#include "entry/frmadicionar.h"
#include "entry/frmmultiplos.h"
#include "ledger/frmcontas.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace plataforma;
using namespace lancamento;
using namespace livro;
using namespace aplicacao;
using namespace teste;

namespace {

// Base of the suites here, table-driven ones included, so that abrir and caminho are written once.
class Menus : public Inicio
{
protected:
    // Started as the program starts: the login window opens the main window.
    frmprincipal *abrir()
    {
        // The returned pointer is not needed: with no login asked, this call goes straight on to
        // the main window.
        frmlogin::abrir();
        // A lookup among the windows already loaded, not a request to make one: it gives nullptr
        // if the login window did not go on.
        return forms::carregado<frmprincipal>();
    }
    // The names of the menus holding the item, outermost first.
    static QStringList caminho(QAction *a)
    {
        // Climbs the QObject parents and prepends each menu met, so the outermost ends up first;
        // parents that are not menus, such as the window, are passed over. For mnu10maiscomp the
        // result is mnuvisaoampla, mnugendesprec, mnugen10mas1.
        QStringList r;
        for (QObject *o = a->parent(); o; o = o->parent())
            if (auto *m = qobject_cast<QMenu *>(o))
                r.prepend(m->objectName());
        // Items created by addAction belong to their menu; submenus' actions belong to the submenu.
        if (auto *m = a->menu(); m && !r.isEmpty() && r.last() == m->objectName())
            r.removeLast();
        // Empty for an action that lies in no menu, as for the top entries of the bar.
        return r;
    }
};

// Every toolbar key and the menu item with the same role.
const std::pair<const char *, const char *> Teclas[] = {
    { "despesa", "mnudespesas" },
    { "receita", "mnureceita" },
    { "movimento", "mnumov2" },
    { "pagamento", "mnupagamento" },
    { "centrocusto", "mnucentrocusto" },
    { "centrolucro", "mnuretcentrolucro" },
    { "config", "mnuconfigsoft" },
    { "clientes", "mnuclientes" },
    { "fornecedores", "mnufornecedores" },
    { "retpagar", "mnuretpagar" },
    { "retreceber", "mnuretreceber" },
    { "retclientes", "mnuretcliente" },
    { "retfornecedores", "mnuretfornecedor" },
    { "grapagar", "mnugrapagar" },
    { "grareceber", "mnugrareceber" },
    { "estpagar", "mnuestpagar" },
    { "estreceber", "mnuestreceber" },
    { "manual", "mnumanual" },
    { "sobre", "mnumanual" },
    { "sair", "mnusair" },
};

// Triggers each key with a spy on every named action, so a key that also sets off a second item
// fails just as one that sets off none.
TEST_F(Menus, CadaTeclaDaBarraExecutaOItemDoMenu)
{
    frmprincipal *p = abrir();
    // Keeps the table complete: the loop visits the rows of Teclas alone, so a key added to the
    // toolbars without a row would go untested if the sizes were not compared.
    EXPECT_EQ(p->chavesBotoes().size(), qsizetype(std::size(Teclas)));
    for (const auto &[tecla, item] : Teclas) {
        const QString chave = QString::fromLatin1(tecla);
        QAction *botao = p->botao(chave);
        QAction *alvo = p->acao(QString::fromLatin1(item));
        // ASSERT and not EXPECT, because both pointers are used further down and a null one would
        // end the whole run.
        ASSERT_NE(botao, nullptr) << tecla;
        ASSERT_NE(alvo, nullptr) << item;
        EXPECT_EQ(frmprincipal::itemDoBotao(chave), QString::fromLatin1(item));
        if (chave == QStringLiteral("sair"))
            continue; // below: it ends everything
        // QAction::trigger does nothing on a disabled action, so the item is enabled first; the
        // button must follow without being touched itself.
        alvo->setEnabled(true);
        EXPECT_TRUE(botao->isEnabled()) << tecla << ": the button follows its menu item";
        // Count every menu item that fires.
        std::vector<std::unique_ptr<QSignalSpy>> espioes;
        // The spies are made in the order of nomesAcoes, which lets the counting loop name an
        // action by the index of its spy. They are held by pointer because a QSignalSpy is a
        // QObject and can be neither copied nor moved into the vector.
        for (const QString &nome : p->nomesAcoes())
            espioes.push_back(std::make_unique<QSignalSpy>(p->acao(nome), &QAction::triggered));
        botao->trigger();
        // One firing for the item of the row and none for the others. The key "sobre" expects
        // mnumanual, the same item as "manual", since two keys may share one.
        for (size_t i = 0; i < espioes.size(); ++i) {
            const QString nome = p->nomesAcoes()[qsizetype(i)];
            EXPECT_EQ(espioes[i]->count(), nome == QString::fromLatin1(item) ? 1 : 0)
                << "key " << tecla << ", item " << nome.toStdString();
        }
    }
    // Kept for last because it unloads every window, those opened by the earlier keys included; p
    // must not be used after it.
    p->botao(QStringLiteral("sair"))->trigger();
    EXPECT_EQ(terminou, 1);
    EXPECT_TRUE(forms::carregados().isEmpty());
}

// A disabled item greys its button out, and the click handler refuses the key even when it is
// called past the button.
TEST_F(Menus, BotaoDeItemDesativadoNaoFazNada)
{
    frmprincipal *p = abrir();
    QAction *alvo = p->acao(QStringLiteral("mnuestpagar"));
    // As an item no part of the program serves yet.
    alvo->setEnabled(false);
    EXPECT_FALSE(p->botao(QStringLiteral("estpagar"))->isEnabled());
    QSignalSpy espiao(alvo, &QAction::triggered);
    // The handler is called directly, since a disabled button would not pass a click on and the
    // handler's own check would not be reached.
    p->tbrbarra_ButtonClick(QStringLiteral("estpagar"));
    // A key that no button has, then a null one: both must be let pass without a crash and without
    // setting off the item.
    p->tbrbarra_ButtonClick(QStringLiteral("sem-tecla"));
    p->tbrbarra_ButtonClick(QString());
    EXPECT_EQ(espiao.count(), 0);
    alvo->setEnabled(true);
    EXPECT_TRUE(p->botao(QStringLiteral("estpagar"))->isEnabled());
}

// The "Clientes" and "Fornecedores" buttons, clicked on the toolbar, open their lists filled.
TEST_F(Menus, BotoesDeContatosAbremSuasListas)
{
    // The contacts are stored before the lists open, so they are there to be read. The apostrophe
    // and the accented letter of the second name must come through the database and the list
    // unchanged.
    Dados().cliente(FichaContato { .nome = QStringLiteral("Cliente Um") });
    Dados().fornecedor(FichaContato { .nome = QStringLiteral("D'Ávila Ferragens") });
    frmprincipal *p = abrir();
    const struct
    {
        // Titles, headings and names hold accents and are read as UTF-8; keys and object names are
        // plain ASCII and go through fromLatin1.
        const char *chave, *janela, *titulo, *coluna, *nome;
    } casos[] = { { "clientes", "frmcliente", "LISTA DE CLIENTES", "Nome do cliente", "Cliente Um" },
        { "fornecedores", "frmfornecedor", "LISTA DE FORNECEDORES", "Nome do fornecedor", "D'Ávila Ferragens" } };
    for (const auto &c : casos) {
        QAction *b = p->botao(QString::fromLatin1(c.chave));
        ASSERT_NE(b, nullptr) << c.chave;
        ASSERT_TRUE(b->isEnabled()) << c.chave;
        // The click goes to the widget the bar made for the action, not to trigger, so the
        // toolbar's own mouse handling is tested. Both keys sit on tbrbarra; on a bar without the
        // action the widget would be null.
        QWidget *w = p->tbrbarra->widgetForAction(b);
        ASSERT_NE(w, nullptr) << c.chave;
        QTest::mouseClick(w, Qt::LeftButton);
        // Found by object name among the loaded windows, so one loop serves two different window
        // types.
        QWidget *janela = nullptr;
        for (QWidget *j : forms::carregados())
            if (j->objectName() == QLatin1String(c.janela))
                janela = j;
        ASSERT_NE(janela, nullptr) << c.janela;
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo));
        auto *lista = janela->findChild<ListaRelatorio *>(QStringLiteral("lstcontato"));
        ASSERT_NE(lista, nullptr);
        // The column is found by its heading and compared with a list of one name, which also
        // shows that no other row is there.
        EXPECT_EQ(LeitorLista(lista).coluna(QString::fromUtf8(c.coluna)), QStringList { QString::fromUtf8(c.nome) });
    }
}

// Giving an item a handler through ligarItem is enough to enable it and the button tied to it.
TEST_F(Menus, LigarItemAtivaItemEBotao)
{
    frmprincipal *p = abrir();
    int cliques = 0;
    p->ligarItem(QStringLiteral("mnudespesas"), [&] { ++cliques; });
    EXPECT_TRUE(p->acao(QStringLiteral("mnudespesas"))->isEnabled());
    EXPECT_TRUE(p->botao(QStringLiteral("despesa"))->isEnabled());
    p->acao(QStringLiteral("mnudespesas"))->trigger();
    p->botao(QStringLiteral("despesa"))->trigger();
    // One call from the item and one from the button passing the click to it. Three would mean
    // that the button ran the handler on its own as well.
    EXPECT_EQ(cliques, 2);
    p->ligarItem(QStringLiteral("nao-existe"), [&] { ++cliques; }); // ignored
    EXPECT_EQ(cliques, 2);
}

// Compares each bar as one list of "text|hint" strings, so a wrong order, a missing button and an
// extra one all fail.
TEST_F(Menus, BarrasNaOrdemComTitulosEDicas)
{
    frmprincipal *p = abrir();
    QStringList barra2;
    for (QAction *a : p->tbrbarra2->actions())
        barra2 << a->text() + u'|' + a->toolTip();
    EXPECT_EQ(barra2,
        (QStringList { "DESPESAS|Cadastro e controle de despesas", "RECEITAS|Cadastro e controle de receitas",
            "Bancário|Bancário", "Formas de Pagamento|Controle de formas de pagamento",
            "Centro de custo|Controle de centro de custos - despesas",
            "Centro de lucro|Controle de centro de lucros - receitas", "Configurações|Configurações do software" }));
    // This bar also holds drop-down buttons, written with their entries in brackets, each as
    // "text=name". The name is needed because "Contas a pagar" stands in three of the drop-downs
    // and would not tell them apart.
    QStringList barra;
    for (QAction *a : p->tbrbarra->actions()) {
        // A plain button has no menu and is read from its action instead; for a drop-down the text
        // and the hint come from the tool button itself.
        if (auto *tb = qobject_cast<QToolButton *>(p->tbrbarra->widgetForAction(a)); tb && tb->menu()) {
            QStringList entradas;
            for (QAction *e : tb->menu()->actions())
                entradas << e->text() + u'=' + e->objectName();
            barra << tb->text() + u'|' + tb->toolTip() + u'[' + entradas.join(u',') + u']';
        } else {
            barra << a->text() + u'|' + a->toolTip();
        }
    }
    EXPECT_EQ(barra,
        (QStringList { "Clientes|Cadastro e controle de clientes", "Fornecedores|Cadastro e controle de fornecedores",
            "Relatório|Relatórios de despesas e receitas[Contas a pagar=retpagar,Contas a "
            "receber=retreceber,Clientes=retclientes,Fornecedores=retfornecedores]",
            "Gráficos|Gráficos de despesas e receitas[Contas a pagar=grapagar,Contas a "
            "receber=grareceber]",
            "Estatisticas|Estatísticas de despesas e receitas[Contas a pagar=estpagar,Contas a "
            "receber=estreceber]",
            "Manual|Manual do software", "Sobre|Mais informações sobre o software", "Sair|Finalizar o software" }));
}

// Compares name and title of the top entries together, so a retitled menu and a moved one both
// show up.
TEST_F(Menus, BarraDeMenusNaOrdem)
{
    frmprincipal *p = abrir();
    QStringList topo;
    for (QAction *a : p->menuBar()->actions())
        topo << a->objectName() + u'=' + a->text();
    EXPECT_EQ(topo,
        (QStringList { "mnuprincipal=..:: Menu Principal", "mnuexibir=Exibir", "mnuvisaoampla=Visão geral",
            "mnulocalizar=Localizar", "mnurelatorios=Relatórios", "mnugraficos=Gráficos",
            "mnuestatisticas=Estatísticas", "mnuviaemail=Via e-mail", "mnuferramentas=Ferramentas",
            "mnusobre=Sobre" }));
}

// One menu item, the title it shows, and the names of the menus around it as caminho gives them,
// outermost first.
struct CasoLugar
{
    const char *item;
    const char *titulo;
    QStringList menus;
};

// Takes abrir and caminho from Menus and the row under test from GetParam.
class Lugares : public Menus, public ::testing::WithParamInterface<CasoLugar>
{
};

// Checks an item's name, title and place together. Titles repeat, as "Receitas" does in three
// rows, so the path tells which item was found.
TEST_P(Lugares, ItemComNomeTituloELugar)
{
    frmprincipal *p = abrir();
    QAction *a = p->acao(QString::fromLatin1(GetParam().item));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), QString::fromLatin1(GetParam().item));
    EXPECT_EQ(a->text(), QString::fromUtf8(GetParam().titulo));
    EXPECT_EQ(caminho(a), GetParam().menus);
    // The rows expect items without a shortcut; giving one of them a key combination means
    // changing this line too.
    EXPECT_TRUE(a->shortcut().isEmpty());
}

// Names and titles are compared to the letter, down to the space at the end of "Geral ". The item
// also becomes the test's name, and GoogleTest wants those unique, so an item can have one row
// here.
INSTANTIATE_TEST_SUITE_P(Tabela, Lugares,
    ::testing::Values(
        CasoLugar { "mnulogininiciar", "Exibir menu de login ao inicar", { "mnuprincipal", "mnugenlogin" } },
        CasoLugar { "mnunovasdesp", "Cadastrar despesa parcelada", { "mnuprincipal", "mnudespesas1" } },
        CasoLugar { "mnunovomov", "Cadastrar novo movimento", { "mnuprincipal", "mnumov1" } },
        CasoLugar { "mnusair", "Sair", { "mnuprincipal" } },
        CasoLugar { "mupersonalizardesp", "Personalizar despesas", { "mnuexibir" } },
        CasoLugar { "mnu10maiscomp", "Geral ", { "mnuvisaoampla", "mnugendesprec", "mnugen10mas1" } },
        CasoLugar { "mnuvisvencreceber", "Receitas", { "mnuvisaoampla", "mnuvisvenc" } },
        CasoLugar { "mnulocreceber", "Receitas", { "mnulocalizar" } },
        CasoLugar { "nuretforndesp", "Fornecedores - despesas", { "mnurelatorios" } },
        CasoLugar { "mnucompdia", "Do dia", { "mnurelatorios", "mnucompromisso" } },
        CasoLugar { "frmgrapagamento", "Formas de pagamento", { "mnugraficos" } },
        CasoLugar { "mnugraabuallucros", "Receitas", { "mnugraficos", "spmov3" } },
        CasoLugar { "mnuretsubcentrolucro2", "Por período", { "mnuestatisticas", "mnusubcentrolucroest1" } },
        CasoLugar { "mnuestviaemail", "Estatísticas via e-mail", { "mnuviaemail" } },
        CasoLugar { "mnurestaurarbackup", "Restaurar Backup", { "mnuferramentas", "mnubackup" } },
        CasoLugar { "mnucorvexa", "Visite nosso site", { "mnusobre" } }),
    [](const auto &info) { return teste::nomeTeste(info.param.item); });

// Walks every named action once to check unique names, the enabled state and the number of items.
TEST_F(Menus, SoOsItensProntosFicamAtivos)
{
    frmprincipal *p = abrir();
    QSet<QString> nomes;
    int itens = 0;
    for (const QString &nome : p->nomesAcoes()) {
        QAction *a = p->acao(nome);
        EXPECT_FALSE(nomes.contains(nome)) << "repeated name " << nome.toStdString();
        nomes.insert(nome);
        // An action that opens a submenu has its name checked for repeats, but it does no work of
        // its own and is left out of the count and the enabled check.
        if (a->menu())
            continue;
        ++itens;
        // Enabled exactly when the table of menu effects says what the item does.
        EXPECT_EQ(a->isEnabled(), efeitoDoItem(nome) != nullptr)
            << nome.toStdString()
            << (a->isEnabled() ? ": enabled without an entry in EfeitosItens (itens.h)"
                               : ": in EfeitosItens (itens.h) but not enabled");
        EXPECT_TRUE(a->isVisible()) << nome.toStdString();
    }
    // The number of items that are not submenus. Adding or removing an item means changing it,
    // which keeps an item from vanishing unnoticed.
    EXPECT_EQ(itens, 123);
    // These three show a setting as a tick, so they must be able to carry one.
    for (const char *n : { "mnulogininiciar", "mnualertavenc", "mnuiniciar" })
        EXPECT_TRUE(p->acao(QString::fromLatin1(n))->isCheckable()) << n;
    EXPECT_EQ(p->acao(QStringLiteral("nao-existe")), nullptr);
}

// A menu item and the section of the manual it leads to; an empty section stands for no section.
struct CasoPagina
{
    const char *item;
    const char *secao;
};

class Paginas : public Menus, public ::testing::WithParamInterface<CasoPagina>
{
};

// Follows the item to the address handed to the shell, then opens the file behind it to see that
// the section is really there.
TEST_P(Paginas, AbremOManualInstalado)
{
    frmprincipal *p = abrir();
    p->acao(QString::fromLatin1(GetParam().item))->trigger();
    ASSERT_EQ(shell.abertos.size(), 1u);
    const QUrl url = shell.abertos[0];
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.fragment(), QString::fromLatin1(GetParam().secao));
    // The local path leaves the section out, so the file and the fragment are compared apart.
    EXPECT_EQ(url.toLocalFile(), sistema::arquivoDados(QStringLiteral("manual.html")));
    QFile f(url.toLocalFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("charset=\"utf-8\"")));
    // A browser opens a page even when the section asked for is missing, so the id is looked for
    // in the text itself. With no section named there is no id to look for.
    if (*GetParam().secao)
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(QString::fromLatin1(GetParam().secao))));
}

// Where no browser is set up, the item says so and names the manual's file instead of doing nothing.
TEST_P(Paginas, SemNavegadorDizOndeEstaOManual)
{
    shell.abre = false;
    frmprincipal *p = abrir();
    p->acao(QString::fromLatin1(GetParam().item))->trigger();
    ASSERT_EQ(shell.abertos.size(), 1u);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Não foi possível abrir o manual: nenhum navegador está configurado neste computador. Abra o "
                       "arquivo ")
            + pasta() + QStringLiteral("/dados/manual.html em um navegador."));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Manual"));
    // The message sends the user to this file, so it has to exist.
    EXPECT_TRUE(QFile::exists(sistema::arquivoDados(QStringLiteral("manual.html"))));
}

// Both tests of Paginas take these rows: each item is tried with a browser and without one.
INSTANTIATE_TEST_SUITE_P(Tabela, Paginas,
    ::testing::Values(CasoPagina { "mnusoftware", "software" }, CasoPagina { "mnumanual", "manual" },
        CasoPagina { "mnucontato", "contato" }, CasoPagina { "mnusuporte", "suporte" },
        CasoPagina { "mnucorvexa", "" }),
    [](const auto &info) { return teste::nomeTeste(info.param.item); });

struct CasoPrograma
{
    const char *item;
    const char *instalado; // nullptr: none
    const char *mensagem; // start of the message when none is found
};

class Programas : public Menus, public ::testing::WithParamInterface<CasoPrograma>
{
};

// The item looks for a program among those the shell says are installed. It starts the one found,
// or shows a box when there is none.
TEST_P(Programas, IniciaOProgramaDaAreaDeTrabalhoOuAvisa)
{
    if (GetParam().instalado)
        shell.instalados << QString::fromLatin1(GetParam().instalado);
    frmprincipal *p = abrir();
    // Drops any box shown while the window opened, so the count below belongs to the click.
    respondedor.caixas.clear();
    p->acao(QString::fromLatin1(GetParam().item))->trigger();
    if (GetParam().instalado) {
        ASSERT_EQ(shell.iniciados.size(), 1u);
        // Each start is recorded as a list with the full path of the program first; a single
        // element means that it was started without arguments.
        EXPECT_EQ(shell.iniciados[0],
            QStringList { QStringLiteral("/usr/bin/") + QString::fromLatin1(GetParam().instalado) });
        EXPECT_TRUE(respondedor.caixas.empty());
    } else {
        EXPECT_TRUE(shell.iniciados.empty());
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QString::fromUtf8(GetParam().mensagem)));
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    }
}

// Each item has two rows with different programs, so more than one name must be recognised, and
// one row with nothing installed.
INSTANTIATE_TEST_SUITE_P(Tabela, Programas,
    ::testing::Values(CasoPrograma { "mnucalc", "kcalc", "" }, CasoPrograma { "mnucalc", "xcalc", "" },
        CasoPrograma { "mnucalc", nullptr, "Nenhuma calculadora" }, CasoPrograma { "mnunotepad", "gedit", "" },
        CasoPrograma { "mnunotepad", "mousepad", "" },
        CasoPrograma { "mnunotepad", nullptr, "Nenhum editor de texto" }),
    [](const auto &info) {
        // A null pointer cannot be made part of a test name, so the row without a program gets a
        // word of its own.
        return teste::nomeCaso(info.param.item, info.param.instalado ? info.param.instalado : "nenhum");
    });

} // namespace

// The ledger windows and the entry dialogs open from their menu items and toolbar keys.
TEST_F(Menus, LivrosEDialogosAbremPeloMenuEPelaBarra)
{
    // Mixes the two ways in: the first window is opened by a toolbar key, the others by their menu
    // items.
    frmprincipal *p = abrir();
    p->tbrbarra_ButtonClick(QStringLiteral("despesa"));
    ASSERT_NE(forms::carregado<frmcpagar>(), nullptr);
    EXPECT_TRUE(forms::carregado<frmcpagar>()->isVisible());
    p->acao(QStringLiteral("mnureceita"))->trigger();
    ASSERT_NE(forms::carregado<frmcreceber>(), nullptr);
    EXPECT_TRUE(forms::carregado<frmcreceber>()->isVisible());
    p->acao(QStringLiteral("mnunovadesp"))->trigger();
    ASSERT_NE(forms::carregado<frmadicionar>(), nullptr);
    // The title shows that the dialog came up for expenses.
    EXPECT_EQ(forms::carregado<frmadicionar>()->windowTitle(), QStringLiteral("Adicionar despesas"));
    p->acao(QStringLiteral("mnunovasreceitas"))->trigger();
    ASSERT_NE(forms::carregado<frmmultiplos>(), nullptr);
}
