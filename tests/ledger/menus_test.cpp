// The right-button menus of the two ledger lists: every item in its place with its caption, the
// items whose window the program does not have yet shown disabled, and each enabled item opening
// its window (with its panel and caption) or asking its question, chosen as the user does.
#include "livro.h"

#include "core/conexao.h"
#include "ledger/frmmenuspop.h"
#include "support/leitorativo.h"

#include <QAccessible>
#include <QWidget>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

// The kind decides three things: the word descrever prints for the entry, whether itensAtivos
// turns it into a test of its own, and which checks FazOQueATabelaDiz makes once the item is
// chosen. descreverMenu reports a disabled action as Inativo, so an item that the table gives as
// Janela but that the menu shows disabled makes the two lists differ.
enum class Efeito {
    Separador,
    Submenu,
    Inativo, // present, disabled: its window comes with a later part of the program
    Janela, // shows a window: `alvo` its objectName, `painel` a child shown in it, `titulo` its caption
    Pergunta, // asks: `alvo` the question, `titulo` the box's title
    Aviso, // shows its message (`aviso`) and no window
};

// What an entry leaves out stays an empty string and never a null pointer, so the tests may read
// the first character to learn whether there is a panel or a message to check.
struct Item
{
    // The action's objectName. The walk of the menu compares it, escolherNoMenu finds the item by
    // it, and the item's own test takes its name from it. As gtest wants the names within a suite
    // to differ, no two active items may share one, even across the two menus.
    const char *nome;
    // Compared with the action's text() character by character, so an ampersand marking a shortcut
    // letter would have to be written here too. It is read as UTF-8, since captions have accents.
    const char *legenda;
    Efeito efeito;
    const char *alvo = "";
    // Empty when the window has no panel to check. The first three letters matter as well: they
    // pick out the sibling widgets that must be hidden.
    const char *painel = "";
    const char *titulo = "";
    // For a Janela, leaving this empty is itself a check: the window must then open without any
    // box.
    const char *aviso = ""; // the message a window opens with (a chart of a period without entries)
};

using E = Efeito;
// The dash is what descreverMenu writes for a separator, which has no name to compare.
constexpr Item Sep { "", "-", E::Separador };

// Both menus in display order, side by side: at each place the payables' item, then the
// receivables' one.
struct Linha
{
    // 0 for an entry of the menu itself, 1 for one inside the nearest Submenu row above it. The
    // level only sets the indent of the compared line, so a row moved out of its submenu shows up
    // as a difference.
    int nivel;
    Item pagar;
    Item receber;
};
// The order of the rows is part of what is tested: descreverMenu lists a submenu's entries right
// after the submenu itself, so its level 1 rows must follow it directly, before the next level 0
// row. Separators count as rows too. A new row needs both sides filled in, and each active side
// becomes a further test without other changes.
const Linha Linhas[] = {
    { 0, { "popadicionarpagar", "Adicionar", E::Janela, "frmadicionar", "", "Adicionar despesas" },
        { "popadicionarreceber", "Adicionar", E::Janela, "frmadicionar", "", "Adicionar receitas" } },
    { 0,
        { "popmultiplos", "Adicionar multiplas contas", E::Janela, "frmmultiplos", "", "Adicionar multiplas despesas" },
        { "popmultiplosreceber", "Adicionar multiplas contas", E::Janela, "frmmultiplos", "",
            "Adicionar multiplas receitas" } },
    { 0, { "popalterarpagar", "Alterar", E::Janela, "frmeditar", "", "Editar despesa" },
        { "popalterarreceber", "Alterar", E::Janela, "frmeditar", "", "Editar receita" } },
    { 0,
        { "popremoverpagar", "Remover", E::Pergunta,
            "Tem certeza que deseja remover os itens selecionado do banco de dados?", "", "Remover" },
        { "popremoverreceber", "Remover", E::Pergunta,
            "Tem certeza que deseja remover todos os itens selecionados do banco de dados?", "", "Remover" } },
    { 0, { "mnpoprecebopagar", "Recibo", E::Janela, "frmrecibo", "", "Recibo de contas a pagar" },
        { "popreciboreceber", "Recibo", E::Janela, "frmrecibo", "", "Recibo de contas a receber" } },
    { 0, Sep, Sep },
    { 0, { "mnucadforn", "Cadastrar fornecedor", E::Janela, "frmfornecedor", "", "LISTA DE FORNECEDORES" },
        { "mnucadcli", "Cadastrar cliente", E::Janela, "frmcliente", "", "LISTA DE CLIENTES" } },
    { 0, { "cadcentrocusto", "Cadastrar centro de custo", E::Janela, "frmcentrocusto", "", "Centro de custo" },
        { "cadcentrolucro", "Cadastrar centro de lucro", E::Janela, "frmcentrolucro", "", "Centro de lucro" } },
    { 0, { "cadpagamento", "Cadastrar forma de pagamento", E::Janela, "frmpagamento", "", "Formas de pagamento" },
        { "mnucadpagamento", "Cadastrar forma de pagamento", E::Janela, "frmpagamento", "", "Formas de pagamento" } },
    { 0, Sep, Sep },
    { 0, { "mnuadicionais", "Recursos adicionais", E::Submenu },
        { "mnuadicionais2", "Recursos adicionais", E::Submenu } },
    { 1,
        { "mnudespgen", "Gerenciamento de despesas", E::Janela, "frmgerenciamento", "picdespesas",
            "Gerenciamento de despesas" },
        { "mnugerenreceitas", "Gerenciamento de receitas", E::Janela, "frmgerenciamento", "piclucros",
            "Gerenciamento de receitas" } },
    { 1, { "mnudespmetas", "Projeções e Metas", E::Janela, "frmprojecao", "picdesp", "Projeções e Metas - Despesas" },
        { "mnuprojecoesmetasr", "Projeções e Metas", E::Janela, "frmprojecao", "picrec",
            "Projeções e Metas - Receitas" } },
    { 1,
        { "mnudespcomparar", "Comparativos de meses e anos", E::Janela, "frmcomparadesp", "",
            "Comparação entre meses e anos - Despesas" },
        { "mnucomparativosr", "Comparativo de meses e anos", E::Janela, "frmcompararec", "",
            "Comparação entre meses e anos - Receitas" } },
    { 1, Sep, Sep },
    { 1,
        { "mnudespmescad", "Visualizar contas por mês", E::Janela, "frmpormes", "",
            "Visualizando contas a pagar separadas por mês - ano de 2026" },
        { "mnuviscontasmesr", "Visualizar contas por mês", E::Janela, "frmpormes", "",
            "Visualizando contas a receber separadas por mês - ano de 2026" } },
    { 1,
        { "mnudespmesvenc", "Visualizar vencimentos por mês", E::Janela, "frmvenpormes", "",
            "Visualizando vencimentos de contas a pagar separadas por mês - ano de 2026" },
        { "mnuvisvencr", "Visualizar vencimentos por mês", E::Janela, "frmvenpormes", "",
            "Visualizando contas a receber separadas por mês - ano de 2026" } },
    { 1, Sep, Sep },
    { 1,
        { "popvencpagar", "Vencimento do mês", E::Janela, "frmvencimento", "",
            "Vencimento do mês e do dia - Contas a pagar" },
        { "popvencmesreceber", "Vencimento do mês", E::Janela, "frmvencimento", "",
            "Vencimento do mês e do dia - Contas a receber" } },
    { 1, { "poplocalizarpagar", "Localizar", E::Janela, "frmlocalizar", "framepagar", "Localizar Contas a pagar" },
        { "poplocalizarreceber", "Localizar", E::Janela, "frmlocalizar", "framereceber",
            "Localizar Contas a receber" } },
    { 1,
        { "popbaixapagar", "Efetuar Baixa", E::Pergunta, "Deseja efetuar uma baixa para está despesa?", "",
            "Efetuar baixa" },
        { "popbaixareceber", "Efetuar Baixa", E::Pergunta, "Deseja efetuar uma baixa para está receita?", "",
            "Efetuar baixa" } },
    { 0, Sep, Sep },
    { 0, { "popretpagar", "Relatório", E::Submenu }, { "popretreceber", "Relatório", E::Submenu } },
    { 1, { "mnupersonalizado", "Personalizado", E::Janela, "frmconfrelatorio", "picpagar", "Configurar relatório" },
        { "mnuretperlucros", "Personalizado", E::Janela, "frmconfrelatorio", "picreceber", "Configurar relatório" } },
    { 1, Sep, Sep },
    // The entry of the list is of this month: today's report has nothing to show.
    { 1, { "mnupagarretdia", "Do dia", E::Aviso, "", "", "", "Não há dados cadastrados com a data de hoje!" },
        { "mnuretdialucros", "Do dia", E::Aviso, "", "", "", "Não há dados cadastrados com a data de hoje!" } },
    { 1,
        { "mnupagarretmes", "Do mês", E::Janela, "frmrelatorio", "lstpagar",
            "Relatório de movimento mensal (despesas)" },
        { "mnuretmeslucros", "Do mês", E::Janela, "frmrelatorio", "lstreceber",
            "Relatório de movimento mensal (lucros)" } },
    { 1,
        { "mnupagarretano", "Do ano", E::Janela, "frmrelatorio", "lstpagar",
            "Relatório de movimento anual (despesas)" },
        { "mnuretanuallucros", "Do ano", E::Janela, "frmrelatorio", "lstreceber",
            "Relatório de movimento anual (lucros)" } },
    { 1, Sep, Sep },
    { 1, { "mnuretfornecedor", "Fornecedor", E::Janela, "frmconfrelatorio2", "picforn", "Relatório de fornecedores" },
        { "mnuretcliente", "Cliente", E::Janela, "frmconfrelatorio2", "piccli", "Relatório de clientes" } },
    { 1, Sep, Sep },
    { 1,
        { "mnuretcentrocusto", "Centro de custo", E::Janela, "frmconfrelatorio2", "piccentrocusto",
            "Relatório de centro de custo" },
        { "mnuretcentrolucro", "Centro de lucro", E::Janela, "frmconfrelatorio2", "piccentrolucro",
            "Relatório de centro de lucro" } },
    { 1, Sep, Sep },
    { 1,
        { "mnuretpagamentodesp", "Formas de pagamento", E::Janela, "frmconfrelatorio2", "picpagamento",
            "Relatório de formas de pagamento" },
        { "mnuretpagamentorec", "Formas de pagamento", E::Janela, "frmconfrelatorio2", "picpagamento",
            "Relatório de formas de pagamento" } },
    { 0, { "popgrapagar", "Gráfico", E::Submenu }, { "popgraficoreceber", "Gráfico", E::Submenu } },
    { 1, { "mnugraperdesp", "Personalizado", E::Janela, "frmconfgrafico", "picpagar", "Configurar gráfico" },
        { "mnugragerallucros", "Geral", E::Janela, "frmconfgrafico", "picreceber", "Configurar gráfico" } },
    { 1, Sep, Sep },
    { 1,
        { "mnugrapagardia", "Do dia", E::Janela, "frmgrafico", "", "Gráfico de movimento do dia (despesas)",
            "Não há dados cadastrados com a data de hoje!" },
        { "mnugradialucros", "Do dia", E::Janela, "frmgrafico", "", "Gráfico de movimento do dia (lucros)",
            "Não há dados cadastrados com a data de hoje!" } },
    { 1, { "mnugrapagarmes", "Do mês", E::Janela, "frmgrafico", "", "Gráfico de movimento do mês (despesas)" },
        { "mnugrameslucros", "Do mês", E::Janela, "frmgrafico", "", "Gráfico de movimento do mês (lucros)" } },
    { 1, { "mnugrapagarano", "Do ano", E::Janela, "frmgrafico", "", "Gráfico de movimento anual (despesas)" },
        { "mnugraanolucros", "Do ano", E::Janela, "frmgrafico", "", "Gráfico de movimento anual (lucros)" } },
    { 1, Sep, Sep },
    { 1, { "mnugraforn", "Fornecedor", E::Janela, "frmconfgrafico2", "picforn", "Gráfico de fornecedores" },
        { "mnugracli", "Cliente", E::Janela, "frmconfgrafico2", "piccli", "Gráfico de clientes" } },
    { 1, Sep, Sep },
    { 1,
        { "mnugracentrocusto", "Centro de custo", E::Janela, "frmconfgrafico2", "piccentrocusto",
            "Gráfico de centro de custo" },
        { "mnugracentrolucro", "Centro de lucro", E::Janela, "frmconfgrafico2", "piccentrolucro",
            "Gráfico de centro de lucro" } },
    { 1, Sep, Sep },
    { 1,
        { "mnugrapagamentodesp", "Formas de pagamento", E::Janela, "frmconfgrafico2", "picpagamento",
            "Gráfico de formas de pagamento" },
        { "mnugrapagamentorec", "Formas de pagamento", E::Janela, "frmconfgrafico2", "picpagamento",
            "Gráfico de formas de pagamento" } },
    { 0, { "popestpagar", "Estatística", E::Submenu }, { "popestreceber", "Estatística", E::Submenu } },
    { 1, { "mnuestgeraldesp", "Geral", E::Janela, "frmestatisticas", "", "Estatistica de contas a pagar" },
        { "mnuestgerallucros", "Geral", E::Janela, "frmestatisticas", "", "Estatistica de contas a receber" } },
    { 1, Sep, Sep },
    { 1,
        { "mnuestdiadesp", "Do dia", E::Janela, "frmestatisticas", "", "Estatistica de movimento do dia(despesas)",
            "Não há dados cadastrados com a data de hoje!" },
        { "mnuestdialucros", "Do dia", E::Janela, "frmestatisticas", "", "Estatistica de movimento do dia(lucros)",
            "Não há dados cadastrados com a data de hoje!" } },
    { 1, { "mnuestmesdesp", "Do mês", E::Janela, "frmestatisticas", "", "Estatistica de movimento do mês(despesas)" },
        { "mnuestmeslucros", "Do mês", E::Janela, "frmestatisticas", "", "Estatistica de movimento do mês(lucros)" } },
    { 1, { "mnuestanualdesp", "Do ano", E::Janela, "frmestatisticas", "", "Estatistica de movimento anual(despesas)" },
        { "mnuestanuallucros", "Do ano", E::Janela, "frmestatisticas", "", "Estatistica de movimento anual(lucros)" } },
    { 1, Sep, Sep },
    { 1, { "mnuestfornecedor", "Fornecedor", E::Janela, "frmestforncli", "lstfornecedor", "Estatística de fornecedor" },
        { "mnucliente", "Cliente", E::Janela, "frmestforncli", "lstcliente", "Estatística de cliente" } },
    { 1, Sep, Sep },
    { 1,
        { "mnuestcentrocusto", "Centro de custo", E::Aviso, "", "", "",
            "Não há nenhum centro de custo, cadastrado no banco de dados! para cadastrar um plano de conta clique no "
            "menu principal e depois em Plano de conta." },
        { "mnestcentrolucro", "Centro de lucro", E::Aviso, "", "", "",
            "Não há nenhum centro de lucro, cadastrado no banco de dados! para cadastrar um plano de conta clique no "
            "menu principal e depois em Plano de conta." } },
    { 1, Sep, Sep },
    { 1,
        { "mnuestpagamentodesp", "Formas de pagamento", E::Aviso, "", "", "",
            "Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de pagamento "
            "clique no menu principal e depois em Formas de pagamento." },
        { "mnuestpagamentorec", "Formas de pagamento", E::Aviso, "", "", "",
            "Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de pagamento "
            "clique no menu principal e depois em Formas de pagamento." } },
    { 0, Sep, Sep },
    { 0,
        { "mnumudarestdesp", "MUDAR STATUS DOS ITENS SELECIONADOS", E::Janela, "frmControleBaixasDespesas", "",
            "Controle de Baixas/Estorno de Despesas" },
        { "mnudarestrec", "MUDAR STATUS DOS ITENS SELECIONADOS", E::Janela, "frmControleBaixasReceitas", "",
            "Controle de Baixas/Estornos Receitas" } },
    { 0, Sep, Sep },
    { 0, { "mnuperdesp", "Personalizar", E::Janela, "frmpersonalizarpagar", "", "Personalizar controle de despesa" },
        { "mnuperlucros", "Personalizar", E::Janela, "frmpersonalizarreceitas", "",
            "Personalizar controle de receitas" } },
    { 0, Sep, Sep },
    { 0, { "popconfig1", "Configurações", E::Janela, "frmconfigsoft", "", "Configurações do software" },
        { "popconfig2", "Configurações", E::Janela, "frmconfigsoft", "", "Configurações do software" } },
};

// One side of a table row together with the menu it belongs to; this is the parameter of
// ItemDoMenu. Copying it is cheap and leaves nothing dangling, as its pointers lead to string
// literals.
struct ItemMenu
{
    // The objectName of the whole menu, "poppagar" or "popreceber"; tipoDoMenu gets the kind of
    // account from it.
    const char *menu;
    int nivel;
    Item item;
};

// The table as the entries of each menu, the payables' first.
std::vector<ItemMenu> itensDosMenus()
{
    // The table is gone through once for each menu, so the entries of one menu stay together and
    // in display order. Separators and submenus are kept, because the comparison of the whole menu
    // needs them; itensAtivos drops them afterwards. The menu names are compared as text, not as
    // pointers, since equal literals need not share an address.
    std::vector<ItemMenu> r;
    for (const char *menu : { "poppagar", "popreceber" })
        for (const Linha &l : Linhas)
            r.push_back({ menu, l.nivel, QLatin1String(menu) == QLatin1String("poppagar") ? l.pagar : l.receber });
    return r;
}

// Any name other than "poppagar" counts as the receivables, so a third menu would need a case of
// its own here.
TipoConta tipoDoMenu(const char *menu)
{
    return QLatin1String(menu) == QLatin1String("poppagar") ? TipoConta::Pagar : TipoConta::Receber;
}

// One line per entry, as the table and the menu give it.
QString descrever(int nivel, const QString &nome, const QString &legenda, Efeito e)
{
    // Janela, Pergunta and Aviso all come out as "ativo": a menu shows that an item can be chosen,
    // not what choosing it will do. That part is left to FazOQueATabelaDiz.
    const char *estado = e == Efeito::Separador ? "separador"
        : e == Efeito::Submenu                  ? "submenu"
        : e == Efeito::Inativo                  ? "inativo"
                                                : "ativo";
    // Two spaces for each level, none at level 0. The item popvencpagar at level 1 gives two
    // spaces and then: popvencpagar "Vencimento do mês" ativo. A separator has an empty name, so
    // at level 1 its line starts with three spaces, the third being the one before the quote.
    return QString(nivel * 2, u' ') + nome + QStringLiteral(" \"") + legenda + QStringLiteral("\" ")
        + QString::fromLatin1(estado);
}

// Walks the menu depth first and appends to the list without clearing it, so the recursive calls
// add their lines in the place where the submenu stands. The caller passes an empty list and level
// 0.
void descreverMenu(const QMenu *m, int nivel, QStringList &r)
{
    // A separator is told apart first, then a submenu, and only what is left is judged by being
    // enabled. The order matters: a submenu's action is normally enabled too and would otherwise
    // be listed as a plain active item, with its contents never visited.
    for (QAction *a : m->actions()) {
        if (a->isSeparator())
            r << descrever(nivel, QString(), QStringLiteral("-"), Efeito::Separador);
        else if (a->menu()) {
            // The submenu's own line goes in before its entries, the same order as the rows of the
            // table.
            r << descrever(nivel, a->objectName(), a->text(), Efeito::Submenu);
            descreverMenu(a->menu(), nivel + 1, r);
        } else
            r << descrever(nivel, a->objectName(), a->text(), a->isEnabled() ? Efeito::Janela : Efeito::Inativo);
    }
}

// Taken before and after an item is chosen, the difference of the two sets is the windows that the
// choice opened. Menus are left out because an open popup is a top-level widget as well and would
// be counted as a window; forms that are loaded but hidden do not count either.
QSet<QWidget *> janelasVisiveis()
{
    QSet<QWidget *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu *>(w))
            r.insert(w);
    return r;
}

// The fixture of all the tests below, each of which starts from a ledger holding a single entry at
// row 0.
class MenusDaLista : public Livro
{
protected:
    // One entry of the kind, with the names the windows opened from the menu list.
    frmcontas *abrirComUmaConta(TipoConta tipo)
    {
        // The data goes in before the window opens, so that the list has its row from the start.
        // The table's messages depend on this state: an entry dated today, a cost centre or a
        // payment form added here would contradict the rows that expect a message about their
        // absence.
        Dados().contraparte(tipo, QStringLiteral("Papelaria Central"));
        inserir(tipo, Conta {});
        return abrirLivro(tipo);
    }
};

// Both menus are turned into lists of lines and compared whole, so an item that is missing, extra,
// misplaced, renamed or wrongly disabled fails the one comparison, which prints both lists.
TEST_F(MenusDaLista, OsDoisMenusComoATabela)
{
    for (const char *menu : { "poppagar", "popreceber" }) {
        SCOPED_TRACE(menu);
        frmcontas *j = abrirComUmaConta(tipoDoMenu(menu));
        QMenu *m = menuSobre(j, 0);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->objectName(), QString::fromLatin1(menu));
        // The menu is read while it is still open and closed before the comparison, so a
        // difference found there leaves no popup behind for the second menu.
        QStringList visto;
        descreverMenu(m, 0, visto);
        m->close();
        QStringList esperado;
        // The table holds both menus, so only this one's entries are taken. The three active kinds
        // are put down as one, because the walk of the menu can only tell enabled from disabled.
        for (const ItemMenu &i : itensDosMenus())
            if (QLatin1String(i.menu) == QLatin1String(menu))
                esperado << descrever(i.nivel, QString::fromLatin1(i.item.nome), QString::fromUtf8(i.item.legenda),
                    i.item.efeito == Efeito::Pergunta || i.item.efeito == Efeito::Aviso ? Efeito::Janela
                                                                                        : i.item.efeito);
        EXPECT_EQ(visto, esperado);
    }
}

// The menus are loaded once, with the connection, by the first right-button release over a list.
TEST_F(MenusDaLista, PrimeiroMenuCarregaUmaVezEAbreAConexao)
{
    frmcontas *j = abrirComUmaConta(TipoConta::Pagar);
    // Opening the ledger alone must not load the form that holds the menus; the check after the
    // left click then shows that a plain click does not load it either.
    EXPECT_EQ(forms::carregado<frmmenuspop>(), nullptr);
    // visualRect answers in the viewport's coordinates, which is why the click below goes to the
    // viewport and not to the list itself.
    const QPoint sobre = j->lista->visualRect(j->lista->model()->index(0, 1)).center();
    QTest::mouseClick(j->lista->viewport(), Qt::LeftButton, {}, sobre);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the left button opens no menu";
    EXPECT_EQ(forms::carregado<frmmenuspop>(), nullptr);

    // Filling and opening the ledger has used the connection. It is closed here so that finding it
    // open after the menu appears can only be the work of loading the menus.
    FecharConexao();
    QMenu *m = menuSobre(j, 0);
    ASSERT_NE(m, nullptr);
    // Kept so that the second half can compare addresses: the same form must serve the
    // receivables' menu.
    frmmenuspop *menus = forms::carregado<frmmenuspop>();
    ASSERT_NE(menus, nullptr);
    // The form only holds the menus, so loading it must not put a window on the screen.
    EXPECT_FALSE(menus->isVisible());
    EXPECT_TRUE(ConexaoBanco) << "loading the menus opened the connection";
    m->close();

    frmcontas *r = abrirComUmaConta(TipoConta::Receber);
    // Closed once more after the receivables' entry has been written, this time to show the
    // opposite: the form is already loaded, so the menu must come up with the connection left
    // closed.
    FecharConexao();
    m = menuSobre(r, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->objectName(), QStringLiteral("popreceber"));
    EXPECT_EQ(forms::carregado<frmmenuspop>(), menus) << "not loaded again";
    EXPECT_FALSE(ConexaoBanco) << "a later menu opens nothing";
    m->close();
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Opened by the keyboard (the Menu key, Shift+F10) at the row, the menu opens on "Adicionar",
// active and told to a screen reader as the menu bar's menus are; Enter chooses it. The right
// button opens it on no item.
TEST_F(MenusDaLista, PeloTecladoAbreEmAdicionarEEnterOEscolhe)
{
    // Each menu is opened twice by the keyboard, once by each shortcut, and then once by the
    // mouse, all over the same window.
    for (const char *menu : { "poppagar", "popreceber" }) {
        const TipoConta tipo = tipoDoMenu(menu);
        frmcontas *j = abrirComUmaConta(tipo);
        // Keyboard focus belongs to the active window only, and a window manager may activate a
        // new window late, so the test waits before it sends keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(j));
        for (const auto &[tecla, modificador] :
            { std::pair { Qt::Key_Menu, Qt::NoModifier }, std::pair { Qt::Key_F10, Qt::ShiftModifier } }) {
            SCOPED_TRACE(std::string(menu) + (tecla == Qt::Key_Menu ? " Menu" : " Shift+F10"));
            // Set again on each turn, since the turn before ended with another window open and
            // focused.
            j->lista->setFocus(Qt::TabFocusReason);
            // Made afresh just before the key press, so that the focus changes read below belong
            // to this opening of the menu.
            const LeitorAtivo leitor;
            QTest::keyClick(j->lista, tecla, modificador);
            // The cast gives null both when no popup is open and when the popup is not a menu, so
            // the check below covers either case.
            auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(m, nullptr) << "no menu opened";
            ASSERT_NE(m->activeAction(), nullptr) << "it opens on no item";
            EXPECT_EQ(m->activeAction()->text(), QStringLiteral("Adicionar"));
            ASSERT_FALSE(leitor.focos().isEmpty()) << "the reader is told nothing";
            // The last focus told must be the menu's part 0, its first item. That is the same item
            // child(0) returns below, where its state and name are checked as a screen reader
            // would ask for them.
            EXPECT_EQ(leitor.focos().last().objeto, m);
            EXPECT_EQ(leitor.focos().last().parte, 0);
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(m)->child(0);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->state().focused);
            EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("Adicionar"));

            // Taken with the menu still open, which does no harm because janelasVisiveis passes
            // over menus.
            const QSet<QWidget *> antes = janelasVisiveis();
            QTest::keyClick(m, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            const QSet<QWidget *> novas = janelasVisiveis() - antes;
            ASSERT_EQ(novas.size(), 1) << "Enter chose nothing";
            QWidget *adicionar = *novas.begin();
            EXPECT_EQ(adicionar->objectName(), QStringLiteral("frmadicionar"));
            // The caption tells which ledger the window was opened for; its objectName is the same
            // for both.
            EXPECT_EQ(adicionar->windowTitle(),
                tipo == TipoConta::Pagar ? QStringLiteral("Adicionar despesas") : QStringLiteral("Adicionar receitas"));
            // The window has to be gone before the next shortcut is tried: if it were still
            // visible it would already be in the set taken before, and the difference would come
            // out empty.
            forms::descarregar(adicionar);
            QApplication::processEvents();
        }
        QMenu *m = menuSobre(j, 0);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->activeAction(), nullptr) << "the mouse's menu opens on no item";
        m->close();
    }
}

// Gives each active item a test of its own, with a fresh ledger, so a window or box left by one
// item cannot affect the next.
class ItemDoMenu : public MenusDaLista, public ::testing::WithParamInterface<ItemMenu>
{
};

// Opens the ledger, selects its one entry, chooses the item from the menu, and then checks
// according to the kind: a Pergunta or an Aviso returns early, and what follows them is for a
// Janela alone.
TEST_P(ItemDoMenu, FazOQueATabelaDiz)
{
    const ItemMenu &m = GetParam();
    const Item &i = m.item;
    const TipoConta tipo = tipoDoMenu(m.menu);
    frmcontas *j = abrirComUmaConta(tipo);
    // Items such as "Alterar" and "Remover" act on the selected entry, so the row is selected
    // first.
    clicarLinha(j, 0);
    // Queued before the item is chosen, because the question is asked and answered while the
    // choice is still being handled. Answering No lets the question be checked without removing or
    // settling the entry.
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    // Taken after the ledger has opened, so that the ledger itself is not counted among the new
    // windows.
    const QSet<QWidget *> antes = janelasVisiveis();
    ASSERT_TRUE(escolherNoMenu(j, 0, i.nome));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closed";

    if (i.efeito == Efeito::Pergunta) {
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(i.alvo));
        EXPECT_EQ(respondedor.caixas[0].titulo, QString::fromUtf8(i.titulo));
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Pergunta);
        EXPECT_EQ(respondedor.caixas[0].botoes, dlg::Botoes::SimNao);
        // One check serves both questions: had "Remover" gone ahead the column would be empty, and
        // had "Efetuar Baixa" gone ahead the entry would no longer be "Pendente".
        EXPECT_EQ(LeitorLista(j->lista).coluna(QStringLiteral("Estatus")), QStringList { QStringLiteral("Pendente") })
            << "No changes nothing";
        return;
    }
    // The message stands in place of the window: nothing new may be visible, and exactly one box
    // must have come up.
    if (i.efeito == Efeito::Aviso) {
        EXPECT_TRUE((janelasVisiveis() - antes).isEmpty());
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(i.aviso));
        return;
    }
    const QSet<QWidget *> novas = janelasVisiveis() - antes;
    // Exactly one, so a second window opened by mistake fails as surely as none, and taking the
    // first element of the set below is sound.
    ASSERT_EQ(novas.size(), 1);
    QWidget *w = *novas.begin();
    EXPECT_EQ(w->objectName(), QString::fromLatin1(i.alvo));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(i.titulo));
    // Several items share a window and differ only in the panel shown: frmgerenciamento has
    // picdespesas for the payables and piclucros for the receivables. With picdespesas expected,
    // the siblings whose names start with "pic" must be hidden; with framepagar the prefix is
    // "fra", and with lstpagar it is "lst".
    if (*i.painel) {
        QWidget *painel = w->findChild<QWidget *>(QString::fromLatin1(i.painel));
        ASSERT_NE(painel, nullptr);
        // isVisible is true only if the panel's ancestors are shown too, so this also covers a
        // panel inside a hidden container.
        EXPECT_TRUE(painel->isVisible());
        // The window's other panels (its children named as panels are: "pic…", "frame…") stay hidden.
        for (QObject *o : painel->parent()->children())
            if (auto *irmao = qobject_cast<QWidget *>(o);
                irmao && irmao != painel && irmao->objectName().startsWith(painel->objectName().left(3)))
                EXPECT_FALSE(irmao->isVisible())
                    << "only the panel of the menu's item: " << irmao->objectName().toStdString();
    }
    // Some windows open and also show a message, such as the chart "Do dia", which finds no entry
    // dated today. For the others any box is a failure, which catches an unexpected error message
    // even when the right window appears.
    if (*i.aviso) {
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(i.aviso));
    } else
        EXPECT_TRUE(respondedor.caixas.empty());
}

// Keeps the entries that do something when chosen. Separators and submenus cannot be chosen, and
// an Inativo item is covered by the comparison of the whole menu.
std::vector<ItemMenu> itensAtivos()
{
    std::vector<ItemMenu> r;
    for (const ItemMenu &i : itensDosMenus())
        if (i.item.efeito == Efeito::Janela || i.item.efeito == Efeito::Pergunta || i.item.efeito == Efeito::Aviso)
            r.push_back(i);
    return r;
}

// Each test is named after its item, not after its position, so adding or moving rows in the table
// leaves the names of the others unchanged and a single item can be picked with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Tabela, ItemDoMenu, ::testing::ValuesIn(itensAtivos()),
    [](const auto &info) { return teste::nomeTeste(info.param.item.nome); });

} // namespace
