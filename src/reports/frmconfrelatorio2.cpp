/*
 * Sets up and runs a report on one chosen item over a period, for five kinds of item. A table row
 * per kind holds what differs, and opcoesPainel turns it into the options the base class receives
 * for its panel. AbrirRelatorioPorItem shows the window, leaves one panel visible and loads its
 * list. The panel's view button leads to visualizar, which reads the controls into a filter and a
 * heading and passes both to RelatorioPorItem. The table, the title array and the panel array all
 * follow the order of ItemRelatorio.
 */
#include "reports/frmconfrelatorio2.h"

#include "core/cadastros.h"
#include "core/conexao.h"
#include "core/funcoes.h"
#include "core/paineis.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "reports/frmconfrelatorio.h"
#include "reports/geradores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace plataforma;
using namespace nucleo;

namespace relatorios {

namespace {

// Everything the five panels do not share.
struct TracosItem
{
    // The char fields are widget names that opcoesPainel converts with fromLatin1, so they must
    // stay within Latin-1. Texts with accents are kept as QString.
    const char *painel;
    QString legenda; // the window's caption set by the opener
    QString titulo;
    QString pergunta;
    const char *sufixo; // cbodata1<s>, cbodata2<s>, optdata<s>, optvenc<s>
    const char *lista;
    const char *botao;
    const char *cancelar;
    QString semItem;
    // The register and the kind of account work as a pair: customers and suppliers are both
    // Contraparte and differ by Receber and Pagar, as do the two Centro rows. For payment methods
    // the run ignores this account kind and takes it from cbotipo.
    Cadastro cadastro;
    TipoConta conta;
};

const TracosItem &tracosItem(ItemRelatorio item)
{
    // The enumerator's value is the row index, with no check: CentroLucro is 3 and takes the
    // fourth row. A new or moved enumerator needs its row moved in step, here and in the titles of
    // visualizar.
    static const TracosItem tracos[] = {
        { "piccli", QStringLiteral("Relatório de clientes"), QStringLiteral("Relatório de Clientes"),
            QStringLiteral("Selecione o cliente:"), "cli", "cbocliente", "cdmcli", "sair6",
            QStringLiteral("O cliente deve ser selecionado!"), Cadastro::Contraparte, TipoConta::Receber },
        { "picforn", QStringLiteral("Relatório de fornecedores"), QStringLiteral("Relatório de Fornecedor"),
            QStringLiteral("Selecione o fornecedor:"), "forn", "cbofornecedor", "cmdfornecedor", "cmdsair4",
            QStringLiteral("O fornecedor deve ser selecionado!"), Cadastro::Contraparte, TipoConta::Pagar },
        { "piccentrocusto", QStringLiteral("Relatório de centro de custo"),
            QStringLiteral("Relatório de Centro de custo"), QStringLiteral("Selecione o centro de custo:"), "c",
            "cbocentrocusto", "cmdcentrocusto", "cmdcancela1",
            QStringLiteral("O centro de custo deve ser selecionado!"), Cadastro::Centro, TipoConta::Pagar },
        { "piccentrolucro", QStringLiteral("Relatório de centro de lucro"),
            QStringLiteral("Relatório de Centro de lucro"), QStringLiteral("Selecione o centro de lucro:"), "l",
            "cbocentrolucro", "cmdcentrolucro", "cmdcancela2",
            QStringLiteral("O centro de lucro deve ser selecionado!"), Cadastro::Centro, TipoConta::Receber },
        { "picpagamento", QStringLiteral("Relatório de formas de pagamento"),
            QStringLiteral("Relatório de Formas de pagamento"), QStringLiteral("Selecione a forma de pagamento:"), "p",
            "cbopagamento", "cmdpagamento", "cmdsair3", QStringLiteral("A forma de pagamento deve ser selecionada!"),
            Cadastro::Pagamento, TipoConta::Pagar },
    };
    return tracos[int(item)];
}

constexpr ItemRelatorio Itens[] = { ItemRelatorio::Cliente, ItemRelatorio::Fornecedor, ItemRelatorio::CentroCusto,
    ItemRelatorio::CentroLucro, ItemRelatorio::Pagamento };

// The payment-method panel's base date and kind of account, in place of the two options.
QLayout *baseDoPagamento(QWidget *painel, QLabel *baseado, QHBoxLayout *linha)
{
    // Both lists get the panel and fixed names because the PainelItemRelatorio constructor finds
    // them by name among the panel's direct children. Their entries matter too: visualizar
    // compares the chosen text with "data de cadastro" and "despesas", so rewording an entry here
    // means changing the comparison there.
    auto *cbobaseado = NovaListaEscolha(painel, QStringLiteral("cbobaseado"), QStringLiteral("Baseado em"));
    PreencherLista(cbobaseado, { QStringLiteral("Data de cadastro"), QStringLiteral("Data de vencimento") },
        QStringLiteral("Data de cadastro"));
    linha->addWidget(cbobaseado);
    auto *rotuloTipo = NovoRotulo(painel, QStringLiteral("lbltipo"), QStringLiteral("Tipo de conta:"));
    auto *cbotipo = NovaListaEscolha(painel, QStringLiteral("cbotipo"), QStringLiteral("Tipo de conta"));
    PreencherLista(cbotipo, { QStringLiteral("Despesas"), QStringLiteral("Receitas") }, QStringLiteral("Despesas"));
    rotuloTipo->setBuddy(cbotipo);
    baseado->setBuddy(cbobaseado);
    // The base-date list went into the row received from the caller; this second row is returned
    // without a parent, for the caller to place.
    auto *lt = new QHBoxLayout;
    lt->addWidget(rotuloTipo);
    lt->addWidget(cbotipo);
    lt->addStretch(1);
    return lt;
}

OpcoesPainelPorItem opcoesPainel(ItemRelatorio item)
{
    const TracosItem &t = tracosItem(item);
    // Designated initialisers must follow the order in which OpcoesPainelPorItem declares its
    // fields. A null outraBase marks the four panels that keep the two date options.
    return { .nome = QString::fromLatin1(t.painel),
        .titulo = t.titulo,
        .sufixo = QString::fromLatin1(t.sufixo),
        .sufixoOpcoes = QString::fromLatin1(t.sufixo),
        .dataCadastro = QStringLiteral("Data de Cadastro"),
        .dataVencimento = QStringLiteral("Data de Vencimento"),
        .outraBase = item == ItemRelatorio::Pagamento ? baseDoPagamento : nullptr,
        .pergunta = t.pergunta,
        .lista = QString::fromLatin1(t.lista),
        .botao = QString::fromLatin1(t.botao),
        .legendaBotao = QStringLiteral("Visualizar relatório na tela"),
        .cancelar = QString::fromLatin1(t.cancelar),
        .cadastro = t.cadastro,
        .conta = t.conta,
        .semData = QStringLiteral("As datas que deseja filtrar devem ser definidas!"),
        .semItem = t.semItem };
}

} // namespace

PainelItemRelatorio::PainelItemRelatorio(ItemRelatorio item, QWidget *parent)
    : PainelPorItem(opcoesPainel(item), parent)
    , m_item(item)
{
    // The base class is built first, so the two lists already exist here on the payment-method
    // panel. On the other four findChild returns null, and these pointers may be used only after
    // checking for ItemRelatorio::Pagamento.
    cbobaseado = findChild<ComboEscolha *>(QStringLiteral("cbobaseado"), Qt::FindDirectChildrenOnly);
    cbotipo = findChild<ComboEscolha *>(QStringLiteral("cbotipo"), Qt::FindDirectChildrenOnly);
}

frmconfrelatorio2::frmconfrelatorio2()
{
    setObjectName(QStringLiteral("frmconfrelatorio2"));
    setWindowTitle(QStringLiteral("Configurar relatório"));
    auto *l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // All five panels share the grid's single cell and start hidden, so they would overlap if two
    // were shown at once. The click handler copies item, because the loop variable is gone by the
    // time a button is pressed.
    for (ItemRelatorio item : Itens) {
        auto *p = new PainelItemRelatorio(item, this);
        m_paineis[size_t(item)] = p;
        l->addWidget(p, 0, 0);
        p->hide();
        AplicarFundo(p);
        connect(p->cmdvisualizar, &QPushButton::clicked, this, [this, item] { visualizar(item); });
        connect(p->cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    }
    // These are second names for the pointers in the array, not further panels; the header's
    // loaders go through them.
    piccli = m_paineis[size_t(ItemRelatorio::Cliente)];
    picforn = m_paineis[size_t(ItemRelatorio::Fornecedor)];
    piccentrocusto = m_paineis[size_t(ItemRelatorio::CentroCusto)];
    piccentrolucro = m_paineis[size_t(ItemRelatorio::CentroLucro)];
    picpagamento = m_paineis[size_t(ItemRelatorio::Pagamento)];
}

PainelItemRelatorio *frmconfrelatorio2::painel(ItemRelatorio item) const
{
    return m_paineis[size_t(item)];
}

void frmconfrelatorio2::visualizar(ItemRelatorio item)
{
    const PainelItemRelatorio *p = painel(item);
    const TracosItem &t = tracosItem(item);
    const std::optional<Periodo> periodo = p->periodoConferido();
    if (!periodo)
        return;
    const QString nome = p->lista->currentText();
    EscolhaRelatorio e;
    e.periodo = *periodo;
    bool porCadastro = true;
    // This branch must come first: the payment-method panel's account kind and base date come from
    // its lists, not from the table and the options. The comparison ignores case, and a text other
    // than "despesas" counts as Receber, just as one other than "data de cadastro" counts as the
    // due date.
    if (item == ItemRelatorio::Pagamento) {
        e.tipo
            = p->cbotipo->currentText().toLower() == QStringLiteral("despesas") ? TipoConta::Pagar : TipoConta::Receber;
        porCadastro = p->cbobaseado->currentText().toLower() == QStringLiteral("data de cadastro");
        e.pagamento = nome;
    } else {
        e.tipo = t.conta;
        porCadastro = p->optdata->isChecked();
        // Only customers, suppliers and the two kinds of centre get here, so what is not a centre
        // is a counterparty. Just one of the three name fields is filled per run.
        if (t.cadastro == Cadastro::Centro)
            e.centro = nome;
        else
            e.contraparte = nome;
    }
    e.base = porCadastro ? BaseRelatorio::Cadastro : BaseRelatorio::Vencimento;
    CabecalhoRelatorio c;
    c.de = p->cbodata1->texto();
    c.ate = p->cbodata2->texto();
    c.subtitulo = subtituloPeriodo(porCadastro, c.de, c.ate);
    c.legenda = t.legenda;
    // Indexed by the enumerator like tracosItem, so both must keep the same order.
    static const QString titulos[] = { QStringLiteral("CLIENTE - RECEITAS"), QStringLiteral("FORNECEDOR - DESPESAS"),
        QStringLiteral("CENTRO DE CUSTO"), QStringLiteral("CENTRO DE LUCRO"), QStringLiteral("FORMAS DE PAGAMENTO") };
    if (RelatorioPorItem(e, c, titulos[int(item)], item == ItemRelatorio::Pagamento))
        close();
}

void AbrirRelatorioPorItem(ItemRelatorio item, const QString &tipo)
{
    frmconfrelatorio2 *j = forms::mostrar<frmconfrelatorio2>();
    // The window may show only one panel, so the other four are hidden in the same pass that shows
    // the requested one.
    for (ItemRelatorio outro : Itens)
        j->painel(outro)->setVisible(outro == item);
    j->setWindowTitle(tracosItem(item).legenda);
    // An empty tipo leaves the kind list at its present choice.
    if (!tipo.isEmpty())
        j->picpagamento->cbotipo->definirTexto(tipo);
    j->painel(item)->carregar();
}

} // namespace relatorios
