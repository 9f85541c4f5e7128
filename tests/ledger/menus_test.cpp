// The right-button menus of the two ledger lists: every item in its place with its caption, the
// items whose window the program does not have yet shown disabled, and each enabled item opening
// its window (with its panel and caption) or asking its question, chosen as the user does.
#include "livro.h"

#include "core/conexao.h"
#include "ledger/frmmenuspop.h"

#include <QWidget>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

enum class Efeito {
    Separador,
    Submenu,
    Inativo, // present, disabled: its window comes with a later part of the program
    Janela, // shows a window: `alvo` its objectName, `painel` a child shown in it, `titulo` its caption
    Pergunta, // asks: `alvo` the question, `titulo` the box's title
};

struct ItemMenu
{
    const char *menu;
    int nivel;
    const char *item;
    const char *legenda;
    Efeito efeito;
    const char *alvo = "";
    const char *painel = "";
    const char *titulo = "";
};

using E = Efeito;

// Both menus in display order.
const ItemMenu Itens[] = {
    { "poppagar", 0, "popadicionarpagar", "Adicionar", E::Janela, "frmadicionar", "", "Adicionar despesas" },
    { "poppagar", 0, "popmultiplos", "Adicionar multiplas contas", E::Janela, "frmmultiplos", "",
        "Adicionar multiplas despesas" },
    { "poppagar", 0, "popalterarpagar", "Alterar", E::Janela, "frmeditar", "", "Editar despesa" },
    { "poppagar", 0, "popremoverpagar", "Remover", E::Pergunta,
        "Tem certeza que deseja remover os itens selecionado do banco de dados?", "", "Remover" },
    { "poppagar", 0, "mnpoprecebopagar", "Recibo", E::Janela, "frmrecibo", "", "Recibo de contas a pagar" },
    { "poppagar", 0, "", "-", E::Separador },
    { "poppagar", 0, "mnucadforn", "Cadastrar fornecedor", E::Janela, "frmfornecedor", "", "LISTA DE FORNECEDORES" },
    { "poppagar", 0, "cadcentrocusto", "Cadastrar centro de custo", E::Janela, "frmcentrocusto", "",
        "Centro de custo" },
    { "poppagar", 0, "cadpagamento", "Cadastrar forma de pagamento", E::Janela, "frmpagamento", "",
        "Formas de pagamento" },
    { "poppagar", 0, "", "-", E::Separador },
    { "poppagar", 0, "mnuadicionais", "Recursos adicionais", E::Submenu },
    { "poppagar", 1, "mnudespgen", "Gerenciamento de despesas", E::Inativo },
    { "poppagar", 1, "mnudespmetas", "Projeções e Metas", E::Inativo },
    { "poppagar", 1, "mnudespcomparar", "Comparativos de meses e anos", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnudespmescad", "Visualizar contas por mês", E::Inativo },
    { "poppagar", 1, "mnudespmesvenc", "Visualizar vencimentos por mês", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "popvencpagar", "Vencimento do mês", E::Inativo },
    { "poppagar", 1, "poplocalizarpagar", "Localizar", E::Janela, "frmlocalizar", "framepagar",
        "Localizar Contas a pagar" },
    { "poppagar", 1, "popbaixapagar", "Efetuar Baixa", E::Pergunta, "Deseja efetuar uma baixa para está despesa?", "",
        "Efetuar baixa" },
    { "poppagar", 0, "", "-", E::Separador },
    { "poppagar", 0, "popretpagar", "Relatório", E::Submenu },
    { "poppagar", 1, "mnupersonalizado", "Personalizado", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnupagarretdia", "Do dia", E::Inativo },
    { "poppagar", 1, "mnupagarretmes", "Do mês", E::Inativo },
    { "poppagar", 1, "mnupagarretano", "Do ano", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnuretfornecedor", "Fornecedor", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnuretcentrocusto", "Centro de custo", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnuretpagamentodesp", "Formas de pagamento", E::Inativo },
    { "poppagar", 0, "popgrapagar", "Gráfico", E::Submenu },
    { "poppagar", 1, "mnugraperdesp", "Personalizado", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnugrapagardia", "Do dia", E::Inativo },
    { "poppagar", 1, "mnugrapagarmes", "Do mês", E::Inativo },
    { "poppagar", 1, "mnugrapagarano", "Do ano", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnugraforn", "Fornecedor", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnugracentrocusto", "Centro de custo", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnugrapagamentodesp", "Formas de pagamento", E::Inativo },
    { "poppagar", 0, "popestpagar", "Estatística", E::Submenu },
    { "poppagar", 1, "mnuestgeraldesp", "Geral", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnuestdiadesp", "Do dia", E::Inativo },
    { "poppagar", 1, "mnuestmesdesp", "Do mês", E::Inativo },
    { "poppagar", 1, "mnuestanualdesp", "Do ano", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnuestfornecedor", "Fornecedor", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnuestcentrocusto", "Centro de custo", E::Inativo },
    { "poppagar", 1, "", "-", E::Separador },
    { "poppagar", 1, "mnuestpagamentodesp", "Formas de pagamento", E::Inativo },
    { "poppagar", 0, "", "-", E::Separador },
    { "poppagar", 0, "mnumudarestdesp", "MUDAR STATUS DOS ITENS SELECIONADOS", E::Janela, "frmControleBaixasDespesas",
        "", "Controle de Baixas/Estorno de Despesas" },
    { "poppagar", 0, "", "-", E::Separador },
    { "poppagar", 0, "mnuperdesp", "Personalizar", E::Janela, "frmpersonalizarpagar", "",
        "Personalizar controle de despesa" },
    { "poppagar", 0, "", "-", E::Separador },
    { "poppagar", 0, "popconfig1", "Configurações", E::Janela, "frmconfigsoft", "", "Configurações do software" },

    { "popreceber", 0, "popadicionarreceber", "Adicionar", E::Janela, "frmadicionar", "", "Adicionar receitas" },
    { "popreceber", 0, "popmultiplosreceber", "Adicionar multiplas contas", E::Janela, "frmmultiplos", "",
        "Adicionar multiplas receitas" },
    { "popreceber", 0, "popalterarreceber", "Alterar", E::Janela, "frmeditar", "", "Editar receita" },
    { "popreceber", 0, "popremoverreceber", "Remover", E::Pergunta,
        "Tem certeza que deseja remover todos os itens selecionados do banco de dados?", "", "Remover" },
    { "popreceber", 0, "popreciboreceber", "Recibo", E::Janela, "frmrecibo", "", "Recibo de contas a receber" },
    { "popreceber", 0, "", "-", E::Separador },
    { "popreceber", 0, "mnucadcli", "Cadastrar cliente", E::Janela, "frmcliente", "", "LISTA DE CLIENTES" },
    { "popreceber", 0, "cadcentrolucro", "Cadastrar centro de lucro", E::Janela, "frmcentrolucro", "",
        "Centro de lucro" },
    { "popreceber", 0, "mnucadpagamento", "Cadastrar forma de pagamento", E::Janela, "frmpagamento", "",
        "Formas de pagamento" },
    { "popreceber", 0, "", "-", E::Separador },
    { "popreceber", 0, "mnuadicionais2", "Recursos adicionais", E::Submenu },
    { "popreceber", 1, "mnugerenreceitas", "Gerenciamento de receitas", E::Inativo },
    { "popreceber", 1, "mnuprojecoesmetasr", "Projeções e Metas", E::Inativo },
    { "popreceber", 1, "mnucomparativosr", "Comparativo de meses e anos", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnuviscontasmesr", "Visualizar contas por mês", E::Inativo },
    { "popreceber", 1, "mnuvisvencr", "Visualizar vencimentos por mês", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "popvencmesreceber", "Vencimento do mês", E::Inativo },
    { "popreceber", 1, "poplocalizarreceber", "Localizar", E::Janela, "frmlocalizar", "framereceber",
        "Localizar Contas a receber" },
    { "popreceber", 1, "popbaixareceber", "Efetuar Baixa", E::Pergunta, "Deseja efetuar uma baixa para está receita?",
        "", "Efetuar baixa" },
    { "popreceber", 0, "", "-", E::Separador },
    { "popreceber", 0, "popretreceber", "Relatório", E::Submenu },
    { "popreceber", 1, "mnuretperlucros", "Personalizado", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnuretdialucros", "Do dia", E::Inativo },
    { "popreceber", 1, "mnuretmeslucros", "Do mês", E::Inativo },
    { "popreceber", 1, "mnuretanuallucros", "Do ano", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnuretcliente", "Cliente", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnuretcentrolucro", "Centro de lucro", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnuretpagamentorec", "Formas de pagamento", E::Inativo },
    { "popreceber", 0, "popgraficoreceber", "Gráfico", E::Submenu },
    { "popreceber", 1, "mnugragerallucros", "Geral", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnugradialucros", "Do dia", E::Inativo },
    { "popreceber", 1, "mnugrameslucros", "Do mês", E::Inativo },
    { "popreceber", 1, "mnugraanolucros", "Do ano", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnugracli", "Cliente", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnugracentrolucro", "Centro de lucro", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnugrapagamentorec", "Formas de pagamento", E::Inativo },
    { "popreceber", 0, "popestreceber", "Estatística", E::Submenu },
    { "popreceber", 1, "mnuestgerallucros", "Geral", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnuestdialucros", "Do dia", E::Inativo },
    { "popreceber", 1, "mnuestmeslucros", "Do mês", E::Inativo },
    { "popreceber", 1, "mnuestanuallucros", "Do ano", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnucliente", "Cliente", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnestcentrolucro", "Centro de lucro", E::Inativo },
    { "popreceber", 1, "", "-", E::Separador },
    { "popreceber", 1, "mnuestpagamentorec", "Formas de pagamento", E::Inativo },
    { "popreceber", 0, "", "-", E::Separador },
    { "popreceber", 0, "mnudarestrec", "MUDAR STATUS DOS ITENS SELECIONADOS", E::Janela, "frmControleBaixasReceitas",
        "", "Controle de Baixas/Estornos Receitas" },
    { "popreceber", 0, "", "-", E::Separador },
    { "popreceber", 0, "mnuperlucros", "Personalizar", E::Janela, "frmpersonalizarreceitas", "",
        "Personalizar controle de receitas" },
    { "popreceber", 0, "", "-", E::Separador },
    { "popreceber", 0, "popconfig2", "Configurações", E::Janela, "frmconfigsoft", "", "Configurações do software" },
};

TipoConta tipoDoMenu(const char *menu)
{
    return QLatin1String(menu) == QLatin1String("poppagar") ? TipoConta::Pagar : TipoConta::Receber;
}

// One line per entry, as the table and the menu give it.
QString descrever(int nivel, const QString &nome, const QString &legenda, Efeito e)
{
    const char *estado = e == Efeito::Separador ? "separador"
        : e == Efeito::Submenu                  ? "submenu"
        : e == Efeito::Inativo                  ? "inativo"
                                                : "ativo";
    return QString(nivel * 2, u' ') + nome + QStringLiteral(" \"") + legenda + QStringLiteral("\" ")
        + QString::fromLatin1(estado);
}

void descreverMenu(const QMenu *m, int nivel, QStringList &r)
{
    for (QAction *a : m->actions()) {
        if (a->isSeparator())
            r << descrever(nivel, QString(), QStringLiteral("-"), Efeito::Separador);
        else if (a->menu()) {
            r << descrever(nivel, a->objectName(), a->text(), Efeito::Submenu);
            descreverMenu(a->menu(), nivel + 1, r);
        } else
            r << descrever(nivel, a->objectName(), a->text(), a->isEnabled() ? Efeito::Janela : Efeito::Inativo);
    }
}

QSet<QWidget *> janelasVisiveis()
{
    QSet<QWidget *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu *>(w))
            r.insert(w);
    return r;
}

class MenusDaLista : public Livro
{
protected:
    // One entry of the kind, with the names the windows opened from the menu list.
    frmcontas *abrirComUmaConta(TipoConta tipo)
    {
        Dados().contraparte(tipo, QStringLiteral("Papelaria Central"));
        inserir(tipo, Conta {});
        return abrirLivro(tipo);
    }
};

TEST_F(MenusDaLista, OsDoisMenusComoATabela)
{
    for (const char *menu : { "poppagar", "popreceber" }) {
        SCOPED_TRACE(menu);
        frmcontas *j = abrirComUmaConta(tipoDoMenu(menu));
        QMenu *m = menuSobre(j, 0);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->objectName(), QString::fromLatin1(menu));
        QStringList visto;
        descreverMenu(m, 0, visto);
        m->close();
        QStringList esperado;
        for (const ItemMenu &i : Itens)
            if (QLatin1String(i.menu) == QLatin1String(menu))
                esperado << descrever(i.nivel, QString::fromLatin1(i.item), QString::fromUtf8(i.legenda),
                    i.efeito == Efeito::Pergunta ? Efeito::Janela : i.efeito);
        EXPECT_EQ(visto, esperado);
    }
}

// The menus are loaded once, with the connection, by the first right-button release over a list.
TEST_F(MenusDaLista, PrimeiroMenuCarregaUmaVezEAbreAConexao)
{
    frmcontas *j = abrirComUmaConta(TipoConta::Pagar);
    EXPECT_EQ(forms::carregado<frmmenuspop>(), nullptr);
    const QPoint sobre = j->lista->visualRect(j->lista->model()->index(0, 1)).center();
    QTest::mouseClick(j->lista->viewport(), Qt::LeftButton, {}, sobre);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the left button opens no menu";
    EXPECT_EQ(forms::carregado<frmmenuspop>(), nullptr);

    FecharConexao();
    QMenu *m = menuSobre(j, 0);
    ASSERT_NE(m, nullptr);
    frmmenuspop *menus = forms::carregado<frmmenuspop>();
    ASSERT_NE(menus, nullptr);
    EXPECT_FALSE(menus->isVisible());
    EXPECT_TRUE(ConexaoBanco) << "loading the menus opened the connection";
    m->close();

    frmcontas *r = abrirComUmaConta(TipoConta::Receber);
    FecharConexao();
    m = menuSobre(r, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->objectName(), QStringLiteral("popreceber"));
    EXPECT_EQ(forms::carregado<frmmenuspop>(), menus) << "not loaded again";
    EXPECT_FALSE(ConexaoBanco) << "a later menu opens nothing";
    m->close();
    EXPECT_TRUE(respondedor.caixas.empty());
}

class ItemDoMenu : public MenusDaLista, public ::testing::WithParamInterface<ItemMenu>
{
};

TEST_P(ItemDoMenu, FazOQueATabelaDiz)
{
    const ItemMenu &i = GetParam();
    const TipoConta tipo = tipoDoMenu(i.menu);
    frmcontas *j = abrirComUmaConta(tipo);
    clicarLinha(j, 0);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    const QSet<QWidget *> antes = janelasVisiveis();
    ASSERT_TRUE(escolherNoMenu(j, 0, i.item));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closed";

    if (i.efeito == Efeito::Pergunta) {
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(i.alvo));
        EXPECT_EQ(respondedor.caixas[0].titulo, QString::fromUtf8(i.titulo));
        EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Pergunta);
        EXPECT_EQ(respondedor.caixas[0].botoes, dlg::Botoes::SimNao);
        EXPECT_EQ(LeitorLista(j->lista).coluna(QStringLiteral("Estatus")), QStringList { QStringLiteral("Pendente") })
            << "No changes nothing";
        return;
    }
    const QSet<QWidget *> novas = janelasVisiveis() - antes;
    ASSERT_EQ(novas.size(), 1);
    QWidget *w = *novas.begin();
    EXPECT_EQ(w->objectName(), QString::fromLatin1(i.alvo));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(i.titulo));
    if (*i.painel) {
        const QString outro = tipo == TipoConta::Pagar ? QStringLiteral("framereceber") : QStringLiteral("framepagar");
        ASSERT_NE(w->findChild<QWidget *>(QString::fromLatin1(i.painel)), nullptr);
        EXPECT_TRUE(w->findChild<QWidget *>(QString::fromLatin1(i.painel))->isVisible());
        EXPECT_FALSE(w->findChild<QWidget *>(outro)->isVisible()) << "only the panel of the menu's kind";
    }
    EXPECT_TRUE(respondedor.caixas.empty());
}

std::vector<ItemMenu> itensAtivos()
{
    std::vector<ItemMenu> r;
    for (const ItemMenu &i : Itens)
        if (i.efeito == Efeito::Janela || i.efeito == Efeito::Pergunta)
            r.push_back(i);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Tabela, ItemDoMenu, ::testing::ValuesIn(itensAtivos()),
    [](const auto &info) { return teste::nomeTeste(info.param.item); });

} // namespace
