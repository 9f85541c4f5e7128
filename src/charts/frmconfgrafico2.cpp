/*
 * Turns one chosen item and a period into a chart. A static table holds what differs between the
 * five panels; it feeds the panels' construction, the messages and the chart's captions. The
 * opener shows one panel and fills its list, and the panel's button runs visualizar, which checks
 * the period and then takes one of two routes: one ledger row for an item, or both ledgers side by
 * side for a payment method. Each route copies its inputs, reads the store, stops with a message
 * when no entry is found, and otherwise fills the chart window before closing this one.
 */
#include "charts/frmconfgrafico2.h"

#include "charts/frmgrafico.h"
#include "core/cadastros.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "platform/dialogs.h"
#include "platform/relato.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

using namespace plataforma;
using namespace nucleo;

namespace graficos {

namespace {

// Everything the five panels do not share.
struct TracosItem
{
    const char *painel;
    QString legenda; // the dialog's caption set by the opener
    QString titulo; // the heading
    QString pergunta; // the prompt over the list
    const char *sufixoData; // cbodata1<s>, cbodata2<s>
    // Kept apart from sufixoData because the payment row differs: its dates end in "p" and its
    // options in "pg". In the other rows the two are equal.
    const char *sufixoOpcao; // optdata<s>, optvenc<s>
    const char *lista;
    // True for the profit centre and payment rows. The chart routes take the list's current text,
    // so what is typed there goes to the read as it stands.
    bool digitavel;
    const char *botao;
    const char *cancelar;
    QString semData;
    QString semItem;
    QString legendaGrafico; // the chart window's caption before the name
    // Closes the bracket opened in legendaGrafico: "Gráfico de receitas (por centro de lucro - " +
    // "Vendas" + ")". The payment row opens none, so its part is empty and graficoFormaPagamento
    // does not append it.
    QString fimLegenda; // and after it
    QString tituloGrafico; // the chart's title before the name
    // Does not tell the rows apart by itself: both centre rows name Centro, and customers and
    // suppliers both name Contraparte. opcoesPainel therefore passes the ledger along with it.
    Cadastro cadastro;
};

// Picks the row by the enumerator's number, with no range check, so the rows must stand in the
// order of ItemGrafico's values. The table is static, which lets callers hold the returned
// reference for as long as they like.
const TracosItem &tracosItem(ItemGrafico item)
{
    static const QString semDatas = QStringLiteral("As datas que deseja filtrar devem ser definidas!");
    static const TracosItem tracos[] = {
        { "piccentrocusto", QStringLiteral("Gráfico de centro de custo"), QStringLiteral("Gráfico de Centro de custo"),
            QStringLiteral("Selecione o centro de custo:"), "c", "c", "cbocentrocusto", false, "cmdcentrocusto",
            "cmdcancela1", QStringLiteral("As datas que deseja busca devem ser definidas!"),
            QStringLiteral("O centro de custo deve ser selecionado!"),
            QStringLiteral("Gráfico de despesas (por centro de custo - "), QStringLiteral(")"),
            QStringLiteral("Centro de custo - "), Cadastro::Centro },
        { "piccentrolucro", QStringLiteral("Gráfico de centro de lucro"), QStringLiteral("Gráfico de Centro de lucro"),
            QStringLiteral("Selecione o centro de lucro:"), "l", "l", "cbocentrolucro", true, "cmdcentrolucro",
            "cmdcancela2", semDatas, QStringLiteral("O centro de lucro deve ser selecionado!"),
            QStringLiteral("Gráfico de receitas (por centro de lucro - "), QStringLiteral(")"),
            QStringLiteral("Centro de lucro - "), Cadastro::Centro },
        { "piccli", QStringLiteral("Gráfico de clientes"), QStringLiteral("Gráfico de Clientes"),
            QStringLiteral("Selecione o cliente:"), "cli", "cli", "cbocliente", false, "cmdcli", "sair6", semDatas,
            QStringLiteral("O cliente deve ser selecionado!"), QStringLiteral("Gráfico de receitas (por cliente - "),
            QStringLiteral(")"), QStringLiteral("Cliente - "), Cadastro::Contraparte },
        { "picforn", QStringLiteral("Gráfico de fornecedores"), QStringLiteral("Gráfico de Fornecedor"),
            QStringLiteral("Selecione o fornecedor:"), "forn", "forn", "cbofornecedor", false, "cmdfornecedor",
            "cmdsair4", semDatas, QStringLiteral("O fornecedor deve ser selecionado!"),
            QStringLiteral("Gráfico de despesas (por fornecedor - "), QStringLiteral(")"),
            QStringLiteral("Fornecedor - "), Cadastro::Contraparte },
        { "picpagamento", QStringLiteral("Gráfico de formas de pagamento"),
            QStringLiteral("Gráfico de Formas de pagamento"), QStringLiteral("Selecione a forma de pagamento:"), "p",
            "pg", "cbopagamento", true, "cmdpagamento", "cmdsair3", semDatas,
            QStringLiteral("A forma de pagamento deve ser selecionada!"), QStringLiteral("Formas de pagamento - "),
            QString(), QStringLiteral("Formas de pagamento - "), Cadastro::Pagamento },
    };
    return tracos[int(item)];
}

// The captions of the payment-method chart, lbl1 to lbl6: payables and receivables side by side.
const DescricoesGrafico DescricoesPagamento { QStringLiteral("Total de despesas e receitas: "),
    QStringLiteral("Valor total de despesas e receitas"), QStringLiteral("Valor total de receitas: "),
    QStringLiteral("Total de receitas cadastradas: "), QStringLiteral("Valor total de despesas: "),
    QStringLiteral("Total de despesas cadastradas: ") };

// Drives both the building of the panels and the choice of the visible one. A new kind needs an
// entry here, a row in tracosItem and a larger m_paineis, since its number indexes all of them.
constexpr ItemGrafico Itens[] = { ItemGrafico::CentroCusto, ItemGrafico::CentroLucro, ItemGrafico::Cliente,
    ItemGrafico::Fornecedor, ItemGrafico::Pagamento };

// Translates a table row into the options of the shared panel class, adding the texts that are
// equal for all five and the ledger, which is derived from the item. The designated initialisers
// must keep the order in which the members are declared.
OpcoesPainelPorItem opcoesPainel(ItemGrafico item)
{
    const TracosItem &t = tracosItem(item);
    return { .nome = QString::fromLatin1(t.painel),
        .titulo = t.titulo,
        .sufixo = QString::fromLatin1(t.sufixoData),
        .sufixoOpcoes = QString::fromLatin1(t.sufixoOpcao),
        .dataCadastro = QStringLiteral("Data de cadastro"),
        .dataVencimento = QStringLiteral("Data de vencimento"),
        .pergunta = t.pergunta,
        .lista = QString::fromLatin1(t.lista),
        .digitavel = t.digitavel,
        .botao = QString::fromLatin1(t.botao),
        .legendaBotao = QStringLiteral("Visualizar gráfico na tela"),
        .cancelar = QString::fromLatin1(t.cancelar),
        .cadastro = t.cadastro,
        .conta = LojaGraficos::ledgerDe(item),
        .semData = t.semData,
        .semItem = t.semItem };
}

} // namespace

// The base is built before m_item is set, so the options are made from the parameter and not from
// the member.
PainelItem::PainelItem(ItemGrafico item, QWidget *parent)
    : PainelPorItem(opcoesPainel(item), parent)
    , m_item(item)
{
}

frmconfgrafico2::frmconfgrafico2()
{
    setObjectName(QStringLiteral("frmconfgrafico2"));
    // Stands only until AbrirGraficoPorItem puts the item's own caption in its place.
    setWindowTitle(QStringLiteral("Form1"));
    auto *l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    QSize tamanho(fmt::twipsParaPixels(6000), fmt::twipsParaPixels(3600));
    for (ItemGrafico item : Itens) {
        auto *p = new PainelItem(item, this);
        m_paineis[size_t(item)] = p;
        // All panels share one grid cell, so at most one may be visible at a time. Each is hidden
        // explicitly, which keeps it hidden when the window itself is shown.
        l->addWidget(p, 0, 0);
        p->hide();
        AplicarFundo(p);
        // Grows to the largest panel in each direction, so the fixed size set after the loop fits
        // whichever one is shown.
        tamanho = tamanho.expandedTo(p->sizeHint());
        // The item is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(p->cmdvisualizar, &QPushButton::clicked, this, [this, item] { visualizar(item); });
        connect(p->cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    }
    // The named members are second pointers to the panels in the array; the window owns the panels
    // as their parent. The loaders in the header dereference these, so each must be set here.
    piccentrocusto = m_paineis[size_t(ItemGrafico::CentroCusto)];
    piccentrolucro = m_paineis[size_t(ItemGrafico::CentroLucro)];
    piccli = m_paineis[size_t(ItemGrafico::Cliente)];
    picforn = m_paineis[size_t(ItemGrafico::Fornecedor)];
    picpagamento = m_paineis[size_t(ItemGrafico::Pagamento)];
    setFixedSize(tamanho);
}

PainelItem *frmconfgrafico2::painel(ItemGrafico item) const
{
    return m_paineis[size_t(item)];
}

void frmconfgrafico2::visualizar(ItemGrafico item)
{
    const PainelItem *p = painel(item);
    const std::optional<Periodo> periodo = p->periodoConferido();
    if (!periodo)
        return;
    // A payment method is used by payables and receivables alike, so its chart needs two ledger
    // rows; the other kinds belong to one ledger.
    if (item == ItemGrafico::Pagamento)
        graficoFormaPagamento(p, *periodo);
    else
        graficoItem(p, *periodo);
}

namespace {

void semResultados()
{
    dlg::MsgBox(QStringLiteral("A pesquisa não retornou resultados!"), dlg::Icone::Informacao, dlg::Botoes::Ok,
        QStringLiteral("Info"));
}

} // namespace

void frmconfgrafico2::graficoItem(const PainelItem *p, const Periodo &periodo)
{
    const TracosItem &t = tracosItem(p->item());
    // The name as the list shows it: only its case is not told apart.
    const QString nome = p->lista->currentText();
    // With optdata unticked the due date is what places an entry in the period.
    const BaseData base = p->optdata->isChecked() ? BaseData::Cadastro : BaseData::Vencimento;
    const ItemGrafico item = p->item();
    LinhaGrade l;
    // Closing this window calls the read off: nothing of it is touched afterwards.
    const JanelaEmPreparo<frmgrafico> preparo;
    // The lambda writes to l and reads the copied inputs by reference, so they are all taken from
    // the panel beforehand. On false the method leaves at once, without using the panel or a
    // member.
    if (!CalculoAparte::calcularJanela<frmgrafico>(
            QStringLiteral("frmgrafico"), [&](qdb::Banco &b) { l = LojaGraficos(b).doItem(item, nome, base, periodo); },
            preparo.montar(), this))
        return;
    // Tests the count and not the sum: entries that add up to zero still get their chart.
    if (l.total().quantidade == 0) {
        semResultados();
        return;
    }
    frmgrafico *g = MostrarGrafico();
    // Must precede escrever, which keeps the title it finds in the chart and would otherwise be
    // wiped by the reset done here.
    g->iniciar(
        t.legendaGrafico + nome + t.fimLegenda, t.tituloGrafico + nome, DescricoesDe(LojaGraficos::ledgerDe(item)));
    g->escrever(FigurasGrafico::de(l), BarrasGrafico::de(l, saida::MedidaGrafico::Soma));
    close();
}

void frmconfgrafico2::graficoFormaPagamento(const PainelItem *p, const Periodo &periodo)
{
    const TracosItem &t = tracosItem(p->item());
    const QString nome = p->lista->currentText();
    const BaseData base = p->optdata->isChecked() ? BaseData::Cadastro : BaseData::Vencimento;
    // Receives one row per ledger from a single read, so both sides cover the same name, date base
    // and period.
    ParLedgers par;
    const JanelaEmPreparo<frmgrafico> preparo;
    if (!CalculoAparte::calcularJanela<frmgrafico>(
            QStringLiteral("frmgrafico"),
            [&](qdb::Banco &b) { par = LojaGraficos(b).daFormaPagamento(nome, base, periodo); }, preparo.montar(),
            this))
        return;
    const Celula pagar = par.pagar.total(), receber = par.receber.total();
    // Adds count and sum together: payables of 3 entries worth 300 and receivables of 2 worth 500
    // give 5 entries worth 800.
    Celula total = pagar;
    total += receber;
    if (total.quantidade == 0) {
        semResultados();
        return;
    }
    FigurasGrafico f;
    f.cadastros = total.quantidade;
    f.total = total.soma;
    // The pending and completed slots are reused for the two ledgers: payables go to the pending
    // pair, receivables to the completed pair. DescricoesPagamento is worded to match, with
    // receitas on lbl3 and lbl4 and despesas on lbl5 and lbl6; swapping one side alone would
    // mislabel the amounts.
    f.qtdPendente = pagar.quantidade;
    f.pendente = pagar.soma;
    f.concluido = receber.soma;
    f.qtdConcluido = receber.quantidade;
    BarrasGrafico b;
    // Total, payables, receivables: the same positions as the labels set below. Label 0 keeps its
    // default, as the first bar is still the total.
    b.valores = { saida::ValorGrafico::valor(total.soma), saida::ValorGrafico::valor(pagar.soma),
        saida::ValorGrafico::valor(receber.soma) };
    b.rotulos[1] = QStringLiteral("Despesas");
    b.rotulos[2] = QStringLiteral("Receitas");
    frmgrafico *g = MostrarGrafico();
    g->iniciar(t.legendaGrafico + nome, t.tituloGrafico + nome, DescricoesPagamento);
    g->escrever(f, b);
    close();
}

void AbrirGraficoPorItem(ItemGrafico item)
{
    frmconfgrafico2 *j = forms::mostrar<frmconfgrafico2>();
    // Sets the visibility of every panel, not just the wanted one, so the result does not depend
    // on which was showing before.
    for (ItemGrafico outro : Itens)
        j->painel(outro)->setVisible(outro == item);
    j->setWindowTitle(tracosItem(item).legenda);
    j->painel(item)->carregar();
}

} // namespace graficos
