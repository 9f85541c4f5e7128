/*
 * Builds the two pop-up menus of the ledger, payables and receivables, from one table. The
 * constructor calls montar once per kind; montar walks Itens, reads the half that belongs to the
 * kind and turns each entry into a separator, a submenu or an action. An action gets its work from
 * a function in the table or, without one, from a registered main menu command. Those commands are
 * looked up while the menu is built, so they have to be registered before the form is created. The
 * row functions look for the ledger window only when clicked.
 */
#include "ledger/frmmenuspop.h"

#include "core/comandos.h"
#include "core/conexao.h"
#include "core/registros.h"
#include "entry/lancadores.h"
#include "ledger/frmcontas.h"
#include "ledger/frmcontrolebaixas.h"
#include "ledger/frmlocalizar.h"
#include "ledger/frmpersonalizar.h"

#include <QAction>
#include <QMenu>

using namespace plataforma;
using namespace nucleo;
using namespace lancamento;

namespace livro {

namespace {

using Acao = void (*)(TipoConta);

// Row operations of the ledger window the menu belongs to.
void alterar(TipoConta t)
{
    // Looked up at each click, because the menus are built once and do not follow the ledger
    // window; with none loaded the click does nothing.
    if (frmcontas *j = janelaContasCarregada(t))
        j->alterar();
}
void remover(TipoConta t)
{
    if (frmcontas *j = janelaContasCarregada(t))
        j->remover();
}
void recibo(TipoConta t)
{
    if (frmcontas *j = janelaContasCarregada(t))
        j->recibo();
}
void adicionar(TipoConta t)
{
    // Unlike the row operations above, this does not ask for a loaded ledger window.
    t == TipoConta::Pagar ? AdicionarDespesa() : AdicionarReceita();
}
void multiplos(TipoConta t)
{
    t == TipoConta::Pagar ? AdicionarMultiplasDespesas() : AdicionarMultiplasReceitas();
}
// The registry windows belong to other parts: opened through the items and openers they register.
void contatos(TipoConta t)
{
    ExecutarComando(t == TipoConta::Pagar ? QStringLiteral("mnufornecedores") : QStringLiteral("mnuclientes"));
}
void centros(TipoConta t)
{
    // The kind goes along because the same registry entry stands for cost centres in one menu and
    // profit centres in the other.
    AbrirRegistro(RegistroEntrada::Centro, t);
}
void formasPagamento(TipoConta t)
{
    AbrirRegistro(RegistroEntrada::Pagamento, t);
}

// The two trees mirror each other row by row. Depth 0 are the menu's own items; an entry followed
// by a deeper one is a submenu; "-" is a separator. An item that does what a main menu item does
// runs that item's registered command. An item without an action opens a window that is not part
// of the program yet: it is shown, disabled.
struct ItemPop
{
    // 0 or 1 only: montar keeps one parent menu for each of these two depths.
    int nivel;
    const char *nomePagar;
    const char *tituloPagar;
    const char *nomeReceber;
    const char *tituloReceber;
    // When set, this function is used and the main menu command is not. It receives the kind as
    // its argument, so both kinds can share one function.
    Acao acaoPagar;
    Acao acaoReceber;
    // A name given here alone serves both menus, as with "mnuconfigsoft"; left null, the item runs
    // no main menu command in the payables menu.
    const char *itemPrincipal = nullptr;
    const char *itemPrincipalReceber = nullptr; // the receivables' own, when it differs
};

// Compares the whole name, case included, and takes the first match. An unknown name gives an
// empty AcaoComando, which montar turns into a disabled item instead of an error.
AcaoComando comandoRegistrado(const char *item)
{
    for (const auto &[nome, acao] : ComandosRegistrados())
        if (nome == QLatin1String(item))
            return acao;
    return {};
}

// Order and depth carry the structure, so moving a line can change what its neighbour is:
// "mnuadicionais" is a submenu only because a depth 1 entry comes right after it. An entry that
// heads a submenu has its action and command ignored. A separator needs the title "-" in both
// halves, since each menu reads only its own. The command names in the last fields must match the
// registered ones letter for letter, or the item comes out disabled.
const ItemPop Itens[] = {
    { 0, "popadicionarpagar", "Adicionar", "popadicionarreceber", "Adicionar", adicionar, adicionar },
    { 0, "popmultiplos", "Adicionar multiplas contas", "popmultiplosreceber", "Adicionar multiplas contas", multiplos,
        multiplos },
    { 0, "popalterarpagar", "Alterar", "popalterarreceber", "Alterar", alterar, alterar },
    { 0, "popremoverpagar", "Remover", "popremoverreceber", "Remover", remover, remover },
    { 0, "mnpoprecebopagar", "Recibo", "popreciboreceber", "Recibo", recibo, recibo },
    { 0, "", "-", "", "-", nullptr, nullptr },
    { 0, "mnucadforn", "Cadastrar fornecedor", "mnucadcli", "Cadastrar cliente", contatos, contatos },
    { 0, "cadcentrocusto", "Cadastrar centro de custo", "cadcentrolucro", "Cadastrar centro de lucro", centros,
        centros },
    { 0, "cadpagamento", "Cadastrar forma de pagamento", "mnucadpagamento", "Cadastrar forma de pagamento",
        formasPagamento, formasPagamento },
    { 0, "", "-", "", "-", nullptr, nullptr },
    { 0, "mnuadicionais", "Recursos adicionais", "mnuadicionais2", "Recursos adicionais", nullptr, nullptr },
    { 1, "mnudespgen", "Gerenciamento de despesas", "mnugerenreceitas", "Gerenciamento de receitas", nullptr, nullptr,
        "mnugerendesp", "mnugerenlucros" },
    { 1, "mnudespmetas", "Projeções e Metas", "mnuprojecoesmetasr", "Projeções e Metas", nullptr, nullptr,
        "mnumetadesp", "mnumetalucros" },
    { 1, "mnudespcomparar", "Comparativos de meses e anos", "mnucomparativosr", "Comparativo de meses e anos", nullptr,
        nullptr, "mnucompdesp11", "mnucompdesp1" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnudespmescad", "Visualizar contas por mês", "mnuviscontasmesr", "Visualizar contas por mês", nullptr,
        nullptr, "mnudespmescad", "mnuviscontasmesr" },
    { 1, "mnudespmesvenc", "Visualizar vencimentos por mês", "mnuvisvencr", "Visualizar vencimentos por mês", nullptr,
        nullptr, "mnudespmesvenc", "mnuvisvencr" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "popvencpagar", "Vencimento do mês", "popvencmesreceber", "Vencimento do mês", nullptr, nullptr,
        "mnuvencpagar", "mnuvencreceber" },
    { 1, "poplocalizarpagar", "Localizar", "poplocalizarreceber", "Localizar", AbrirLocalizar, AbrirLocalizar },
    { 1, "popbaixapagar", "Efetuar Baixa", "popbaixareceber", "Efetuar Baixa", EfetuarBaixa, EfetuarBaixa },
    { 0, "", "-", "", "-", nullptr, nullptr },
    { 0, "popretpagar", "Relatório", "popretreceber", "Relatório", nullptr, nullptr },
    { 1, "mnupersonalizado", "Personalizado", "mnuretperlucros", "Personalizado", nullptr, nullptr, "mnuretpagar",
        "mnuretreceber" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnupagarretdia", "Do dia", "mnuretdialucros", "Do dia", nullptr, nullptr, "mnuretdiadesp",
        "mnuretdialucros" },
    { 1, "mnupagarretmes", "Do mês", "mnuretmeslucros", "Do mês", nullptr, nullptr, "mnuretmesdespesas",
        "mnuretmeslucros" },
    { 1, "mnupagarretano", "Do ano", "mnuretanuallucros", "Do ano", nullptr, nullptr, "mnuretanualdespesas",
        "mnuretanolucros" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnuretfornecedor", "Fornecedor", "mnuretcliente", "Cliente", nullptr, nullptr, "nuretforndesp",
        "mnuretclirec" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnuretcentrocusto", "Centro de custo", "mnuretcentrolucro", "Centro de lucro", nullptr, nullptr,
        "mnuretcentrocusto", "mnucentrolucro" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnuretpagamentodesp", "Formas de pagamento", "mnuretpagamentorec", "Formas de pagamento", nullptr, nullptr,
        "mnuretpagamentodesp", "mnuretpagamentorec" },
    { 0, "popgrapagar", "Gráfico", "popgraficoreceber", "Gráfico", nullptr, nullptr },
    { 1, "mnugraperdesp", "Personalizado", "mnugragerallucros", "Geral", nullptr, nullptr, "mnugrapagar",
        "mnugrareceber" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnugrapagardia", "Do dia", "mnugradialucros", "Do dia", nullptr, nullptr, "mnugradiadesp",
        "mnugralucrosdia" },
    { 1, "mnugrapagarmes", "Do mês", "mnugrameslucros", "Do mês", nullptr, nullptr, "mnugradespmes",
        "mnugralucrosmes" },
    { 1, "mnugrapagarano", "Do ano", "mnugraanolucros", "Do ano", nullptr, nullptr, "mnugraanualdesp",
        "mnugraabuallucros" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnugraforn", "Fornecedor", "mnugracli", "Cliente", nullptr, nullptr, "mnugraforn", "mnugracliente" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnugracentrocusto", "Centro de custo", "mnugracentrolucro", "Centro de lucro", nullptr, nullptr,
        "mnugracentrocusto", "mnugracentrolucro" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnugrapagamentodesp", "Formas de pagamento", "mnugrapagamentorec", "Formas de pagamento", nullptr, nullptr,
        "frmgrapagamento" },
    { 0, "popestpagar", "Estatística", "popestreceber", "Estatística", nullptr, nullptr },
    { 1, "mnuestgeraldesp", "Geral", "mnuestgerallucros", "Geral", nullptr, nullptr, "mnuestpagar", "mnuestreceber" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnuestdiadesp", "Do dia", "mnuestdialucros", "Do dia", nullptr, nullptr, "mnuestdiadesp", "mnuestdialucros" },
    { 1, "mnuestmesdesp", "Do mês", "mnuestmeslucros", "Do mês", nullptr, nullptr, "mnuestmesdesp", "mnuestmeslucros" },
    { 1, "mnuestanualdesp", "Do ano", "mnuestanuallucros", "Do ano", nullptr, nullptr, "mnuestanualdesp",
        "mnuestanuallucros" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnuestfornecedor", "Fornecedor", "mnucliente", "Cliente", nullptr, nullptr, "mnuestforn", "mnuestcli" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnuestcentrocusto", "Centro de custo", "mnestcentrolucro", "Centro de lucro", nullptr, nullptr,
        "mnuestplanopagar", "mnuestplanoreceber" },
    { 1, "", "-", "", "-", nullptr, nullptr },
    { 1, "mnuestpagamentodesp", "Formas de pagamento", "mnuestpagamentorec", "Formas de pagamento", nullptr, nullptr,
        "mnuestpagamento" },
    { 0, "", "-", "", "-", nullptr, nullptr },
    { 0, "mnumudarestdesp", "MUDAR STATUS DOS ITENS SELECIONADOS", "mnudarestrec",
        "MUDAR STATUS DOS ITENS SELECIONADOS", MudarStatusDosSelecionados, MudarStatusDosSelecionados },
    { 0, "", "-", "", "-", nullptr, nullptr },
    { 0, "mnuperdesp", "Personalizar", "mnuperlucros", "Personalizar", AbrirPersonalizar, AbrirPersonalizar },
    { 0, "", "-", "", "-", nullptr, nullptr },
    { 0, "popconfig1", "Configurações", "popconfig2", "Configurações", nullptr, nullptr, "mnuconfigsoft" },
};

} // namespace

frmmenuspop::frmmenuspop()
{
    setObjectName(QStringLiteral("frmmenuspop"));
    setWindowTitle(QStringLiteral("Menus"));
    poppagar = montar(TipoConta::Pagar);
    popreceber = montar(TipoConta::Receber);
    // Every item works on the database: the connection opens with the menus (a failure is told there).
    AbrirConexao();
}

QMenu *frmmenuspop::montar(TipoConta tipo)
{
    const bool pagar = tipo == TipoConta::Pagar;
    // A child of the form, which deletes it together with its submenus.
    auto *raiz = new QMenu(pagar ? QStringLiteral("contas a pagar") : QStringLiteral("Contas a receber"), this);
    raiz->setObjectName(pagar ? QStringLiteral("poppagar") : QStringLiteral("popreceber"));
    // pais[d] is the menu that takes entries of depth d. Slot 1 is null until the first submenu,
    // so the table must begin at depth 0, and a third depth would need a longer array.
    QMenu *pais[2] = { raiz, nullptr };
    const int n = int(std::size(Itens));
    for (int i = 0; i < n; ++i) {
        const ItemPop &it = Itens[i];
        const QString nome = QString::fromLatin1(pagar ? it.nomePagar : it.nomeReceber);
        const QString titulo = QString::fromUtf8(pagar ? it.tituloPagar : it.tituloReceber);
        QMenu *pai = pais[it.nivel];
        // Tested before the look ahead, so a separator never becomes a submenu, whatever follows
        // it.
        if (titulo == QStringLiteral("-")) {
            pai->addSeparator();
            continue;
        }
        // The next entry decides: "popretpagar" has depth 0 and "mnupersonalizado" after it has
        // depth 1, so the first becomes a submenu and takes slot 1, where the following reports
        // land. The next depth 0 head, "popgrapagar", then replaces it there. The i + 1 < n test
        // keeps the last entry from reading past the table.
        if (i + 1 < n && Itens[i + 1].nivel > it.nivel) {
            QMenu *sub = pai->addMenu(titulo);
            sub->setObjectName(nome);
            sub->menuAction()->setObjectName(nome);
            pais[it.nivel + 1] = sub;
            continue;
        }
        QAction *a = pai->addAction(titulo);
        a->setObjectName(nome);
        const Acao acao = pagar ? it.acaoPagar : it.acaoReceber;
        // Payables always take the first name; receivables take their own if there is one. For
        // "popconfig1" and "popconfig2" both menus run "mnuconfigsoft", while the "Personalizado"
        // report runs "mnuretpagar" in one and "mnuretreceber" in the other.
        const char *principal = pagar || !it.itemPrincipalReceber ? it.itemPrincipal : it.itemPrincipalReceber;
        // Copied into the item now, so a command registered later does not enable it. It is run
        // without an argument, so the kind is carried by the name alone.
        const AcaoComando comando = principal ? comandoRegistrado(principal) : AcaoComando();
        a->setEnabled(acao || comando);
        // What they open is let go whole when the memory runs out, as from the main menu.
        if (acao)
            connect(a, &QAction::triggered, this, [acao, tipo] { forms::abrirOuLargar([&] { acao(tipo); }); });
        else if (comando)
            connect(a, &QAction::triggered, this, [comando] { forms::abrirOuLargar(comando); });
    }
    return raiz;
}

// The form owns the menus, so the caller may pop up the returned one but must not delete it.
QMenu *MenuContas(TipoConta tipo)
{
    return forms::form<frmmenuspop>()->menu(tipo);
}

} // namespace livro
