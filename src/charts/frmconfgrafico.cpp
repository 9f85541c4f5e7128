/*
 * Lets the user set filters for a custom chart of payables or receivables and then draws it. One
 * window holds two panels of the same class, one per ledger, whose differences come from a table
 * of names and texts. A panel only gathers choices and turns them into a FiltroPersonalizado; the
 * window fills the lists, runs the query and passes the result to the chart window. The chart
 * window is not opened until the query has finished and found at least one entry.
 */
#include "charts/frmconfgrafico.h"

#include "charts/frmgrafico.h"
#include "core/cadastros.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "core/paineis.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/relato.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace graficos {

namespace {

// What the two panels do not share: their names and a few texts.
struct TracosPainel
{
    // nome() appends this to a shared base name, so "optdata" becomes "optdatap" in one panel and
    // "optdatar" in the other.
    const char *sufixo; // "p" / "r"
    // This and the other const char fields are whole object names, spelled out because they do not
    // follow the base-plus-suffix pattern.
    const char *painel;
    const char *titulo;
    QString textoTitulo;
    const char *baseado;
    const char *entre;
    const char *e;
    const char *chkContraparte;
    QString textoChkContraparte;
    QString dicaContraparte;
    const char *cboContraparte;
    QString nomeContraparte;
    QString textoContraparte; // the list's own text before its names are read
    QString dicaCentro;
    QString legenda;
    // Handed unchanged to frmgrafico::iniciar(); the payables leave it without a value.
    std::optional<QString> tituloGrafico;
};

// Both rows are filled by position. Many neighbouring fields have the same type, so a value out of
// place would still compile and put a name or text on the wrong control.
const TracosPainel &tracosPainel(TipoConta t)
{
    static const TracosPainel pagar { "p", "picpagar", "Label1", QStringLiteral("Gráfico de Despesas"), "Label7",
        "Label2", "Label3", "chkfornecedorp", QStringLiteral("Filtrar dados por fornecedor"),
        QStringLiteral("Selecione está opção para mostrar apenas dados do fornecedor selecionado abaixo"),
        "cbofornecedorp", QStringLiteral("Fornecedor"), QStringLiteral("Selecione o fornecedor"),
        QStringLiteral("Selecione está opção para mostrar apenas os dados do centro de custo/lucro selecionado abaixo"),
        QStringLiteral("Gráfico de despesas (personalizado)"), std::nullopt };
    static const TracosPainel receber { "r", "picreceber", "Label6", QStringLiteral("Gráfico de Receitas"), "Label24",
        "Label5", "Label4", "chkclir", QStringLiteral("Filtrar dados por Cliente"), QString(), "cboclir",
        QStringLiteral("Cliente"), QString(),
        QStringLiteral(
            "Selecione está opção para mostrar apenas os dados do centro de custo/lucro selecionado abaixo."),
        QStringLiteral("Gráfico de receitas(personalizado)"), QStringLiteral("GRÁFICO DE RECEITAS") };
    return t == TipoConta::Pagar ? pagar : receber;
}

const QString TextoPagamento = QStringLiteral("Selecione a forma de pagamento");
const QString TextoCentro = QStringLiteral("Selecione o centro de custo/lucro");

QString nome(const TracosPainel &t, const char *base)
{
    return QString::fromLatin1(base) + QString::fromLatin1(t.sufixo);
}

} // namespace

// Works in four steps: create the controls, lay them out, connect the check boxes, then call each
// handler once. The last step must follow the creation of all the controls, because the handlers
// use them.
PainelPersonalizado::PainelPersonalizado(TipoConta tipo, QWidget *parent)
    : QWidget(parent)
    , m_tipo(tipo)
{
    const TracosPainel &t = tracosPainel(tipo);
    setObjectName(QString::fromLatin1(t.painel));
    setAutoFillBackground(true);

    titulo = NovoTituloPainel(this, QString::fromLatin1(t.titulo), t.textoTitulo);
    titulo->setAlignment(Qt::AlignCenter);
    auto *regua = new QFrame(this);
    regua->setFrameShape(QFrame::HLine);

    auto *baseado = NovoRotulo(this, QString::fromLatin1(t.baseado), QStringLiteral("Baseado em:"));
    optdata = new QRadioButton(QStringLiteral("Data de cadastro"), this);
    optdata->setObjectName(nome(t, "optdata"));
    optvenc = new QRadioButton(QStringLiteral("Data de vencimento"), this);
    optvenc->setObjectName(nome(t, "optvenc"));
    // One of the two is chosen from the start, so filtro() has a date basis even when the user
    // touches nothing.
    optdata->setChecked(true);
    auto *base = new QButtonGroup(this);
    base->addButton(optdata);
    base->addButton(optvenc);

    auto caixa = [this](const QString &nomeCaixa, const char *texto, const QString &dica) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(nomeCaixa);
        c->setToolTip(dica);
        return c;
    };
    chkdata = caixa(nome(t, "chkdata"), "Filtrar dados por data",
        QStringLiteral("Selecione está opção para mostrar apenas dados entre as datas definidas abaixo"));
    auto *entre = NovoRotulo(this, QString::fromLatin1(t.entre), QStringLiteral("Mostrar apenas dados entre:"));
    cbodata1 = new CaixaData(this);
    cbodata1->setObjectName(nome(t, "cbodata1"));
    cbodata1->setAccessibleName(QStringLiteral("Data inicial"));
    auto *e = NovoRotulo(this, QString::fromLatin1(t.e), QStringLiteral("e"));
    cbodata2 = new CaixaData(this);
    cbodata2->setObjectName(nome(t, "cbodata2"));
    cbodata2->setAccessibleName(QStringLiteral("Data final"));

    chkestatus = caixa(nome(t, "chkestatus"), "Filtrar dados por Estatus",
        QStringLiteral("Selecione está opção para mostrar apenas os dados que tiverem o estatu definido abaixo"));
    frameestatus = new QGroupBox(this);
    frameestatus->setObjectName(nome(t, "frameestatus"));
    frameestatus->setAccessibleName(QStringLiteral("Estatus"));
    // Qt makes radio buttons with the same parent exclude one another. With the frame as parent,
    // these two form their own group, and choosing a status does not disturb the date basis above.
    optpendente = new QRadioButton(QStringLiteral("Apenas Pendente"), frameestatus);
    optpendente->setObjectName(nome(t, "optpendente"));
    optconcluido = new QRadioButton(QStringLiteral("Apenas Concluído"), frameestatus);
    optconcluido->setObjectName(nome(t, "optconcluido"));
    auto *le = new QHBoxLayout(frameestatus);
    le->setContentsMargins(6, 2, 6, 2);
    le->addWidget(optpendente);
    le->addWidget(optconcluido);
    le->addStretch(1);

    chkcontraparte = caixa(QString::fromLatin1(t.chkContraparte), "", t.dicaContraparte);
    // This caption depends on the ledger and is held as a QString, so it is set here and not
    // through the literal that caixa() takes.
    chkcontraparte->setText(t.textoChkContraparte);
    cbocontraparte = NovaListaEscolha(this, QString::fromLatin1(t.cboContraparte), t.nomeContraparte);
    chkorigem = caixa(nome(t, "chkorigem"), "Filtrar dados por forma de pagamento",
        QStringLiteral("Selecione está opção para mostrar apenas os dados da forma de pagamento selecionada abaixo"));
    cbopagamento = NovaListaEscolha(this, nome(t, "cbopagamento"), QStringLiteral("Forma de pagamento"));
    chkdescricao = caixa(nome(t, "chkdescricao"), "Filtrar dados por centro de custo/lucro", t.dicaCentro);
    // Made by a different helper from the two lists above. filtro() takes whatever text the box
    // shows, without looking it up among the registered centres.
    cbodescricao = NovaListaDigitavel(this, nome(t, "cbodescricao"), QStringLiteral("Centro de custo/lucro"));

    cmdnatela = NovoBotao(this, nome(t, "cmdnatela"), QStringLiteral("Visualizar gráfico na tela"));
    cmdcancelar = NovoBotao(this, nome(t, "cmdcancelar"), QStringLiteral("Cancelar"));

    auto *l = new QVBoxLayout(this);
    l->setSpacing(4);
    l->addWidget(titulo);
    l->addWidget(regua);
    auto *lb = new QHBoxLayout;
    lb->addWidget(baseado);
    lb->addWidget(optdata);
    lb->addWidget(optvenc);
    lb->addStretch(1);
    l->addLayout(lb);
    l->addSpacing(4);
    // Each check box as wide as its text: a click beside the text ticks nothing.
    l->addWidget(chkdata, 0, Qt::AlignLeft);
    auto *ld = new QHBoxLayout;
    ld->addWidget(entre);
    ld->addWidget(cbodata1);
    ld->addWidget(e);
    ld->addWidget(cbodata2);
    ld->addStretch(1);
    l->addLayout(ld);
    l->addSpacing(4);
    l->addWidget(chkestatus, 0, Qt::AlignLeft);
    l->addWidget(frameestatus);
    l->addSpacing(4);
    // Each filter's check box is paired with the list it controls, and the order of the pairs is
    // their order from top to bottom.
    const std::pair<QWidget *, QWidget *> filtros[]
        = { { chkcontraparte, cbocontraparte }, { chkorigem, cbopagamento }, { chkdescricao, cbodescricao } };
    for (auto [chk, lista] : filtros) {
        l->addWidget(chk, 0, Qt::AlignLeft);
        l->addWidget(lista);
        l->addSpacing(4);
    }
    l->addStretch(1);
    auto *lbotoes = new QHBoxLayout;
    lbotoes->addStretch(1);
    lbotoes->addWidget(cmdnatela);
    lbotoes->addWidget(cmdcancelar);
    l->addLayout(lbotoes);

    // toggled also fires when code changes a check box, unlike clicked, so the controls stay in
    // step with the ticks in both cases.
    connect(chkdata, &QCheckBox::toggled, this, &PainelPersonalizado::chkdata_Click);
    connect(chkestatus, &QCheckBox::toggled, this, &PainelPersonalizado::chkestatus_Click);
    connect(chkcontraparte, &QCheckBox::toggled, this, &PainelPersonalizado::chkcontraparte_Click);
    connect(chkorigem, &QCheckBox::toggled, this, &PainelPersonalizado::chkorigem_Click);
    connect(chkdescricao, &QCheckBox::toggled, this, &PainelPersonalizado::chkdescricao_Click);
    // As laid out: every filter off, its controls disabled.
    chkdata_Click();
    chkestatus_Click();
    chkcontraparte_Click();
    chkorigem_Click();
    chkdescricao_Click();
}

// Disabling the boxes does not clear their dates, so they are there again when the filter is
// ticked once more. filtro() therefore looks at the check box and not at the dates to decide
// whether the filter applies.
void PainelPersonalizado::chkdata_Click()
{
    cbodata1->setEnabled(chkdata->isChecked());
    cbodata2->setEnabled(chkdata->isChecked());
}

void PainelPersonalizado::chkestatus_Click()
{
    // A Qt child disabled by its own call stays disabled when its parent is enabled again. Since
    // the buttons are switched one by one here, all three lines must stay together, or ticking the
    // box could leave the choices greyed out.
    frameestatus->setEnabled(chkestatus->isChecked());
    optpendente->setEnabled(chkestatus->isChecked());
    optconcluido->setEnabled(chkestatus->isChecked());
}

void PainelPersonalizado::chkcontraparte_Click()
{
    cbocontraparte->setEnabled(chkcontraparte->isChecked());
}

void PainelPersonalizado::chkorigem_Click()
{
    cbopagamento->setEnabled(chkorigem->isChecked());
}

void PainelPersonalizado::chkdescricao_Click()
{
    cbodescricao->setEnabled(chkdescricao->isChecked());
}

// Turns the ticks into a filter. A field whose box is off keeps the default of
// FiltroPersonalizado; with only chkestatus ticked, for instance, just the date basis and the
// status are set. No value is returned in one case alone: the date filter is on but the boxes give
// no period.
std::optional<FiltroPersonalizado> PainelPersonalizado::filtro() const
{
    FiltroPersonalizado f;
    f.base = optdata->isChecked() ? BaseData::Cadastro : BaseData::Vencimento;
    if (chkdata->isChecked()) {
        f.periodo = PeriodoDasCaixas(cbodata1, cbodata2);
        // Stops here so that a wanted but incomplete period is not taken for "no date filter",
        // which would chart every date; construir() tells the user.
        if (!f.periodo)
            return std::nullopt;
    }
    if (chkestatus->isChecked())
        f.estatus = optpendente->isChecked() ? QStringLiteral("Pendente") : QStringLiteral("Concluído");
    if (chkcontraparte->isChecked())
        f.contraparte = cbocontraparte->currentText();
    if (chkorigem->isChecked())
        f.pagamento = cbopagamento->currentText();
    if (chkdescricao->isChecked())
        f.centro = cbodescricao->currentText();
    return f;
}

// Both panels are created at once in the same grid cell and start hidden, so nothing shows until
// mostrarPainel() picks one.
frmconfgrafico::frmconfgrafico()
{
    setObjectName(QStringLiteral("frmconfgrafico"));
    setWindowTitle(QStringLiteral("Configurar gráfico"));
    picpagar = new PainelPersonalizado(TipoConta::Pagar, this);
    picreceber = new PainelPersonalizado(TipoConta::Receber, this);
    auto *l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    for (PainelPersonalizado *p : { picpagar, picreceber }) {
        l->addWidget(p, 0, 0);
        p->hide();
        AplicarFundo(p);
        // The pointer p is captured by value, so each button keeps its own panel after the loop
        // has moved on.
        connect(p->cmdnatela, &QPushButton::clicked, this, [this, p] { construir(p->tipo()); });
        connect(p->cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    }
    const QSize desenho(fmt::twipsParaPixels(7080), fmt::twipsParaPixels(6885));
    // expandedTo() takes the larger value in each direction, so the fixed size fits both panels
    // and switching between them does not resize the window. At 96 dots per inch the design size
    // of 7080 by 6885 twips is 472 by 459 pixels (1440 twips to the inch); a panel asking for 500
    // by 440 would make it 500 by 459.
    setFixedSize(desenho.expandedTo(picpagar->sizeHint()).expandedTo(picreceber->sizeHint()));
    // Called after the panels exist and the size is fixed, so long names in the lists cannot widen
    // the window.
    carregarListas();
}

// The work is split into four steps so that one unreadable registry does not keep the other lists
// empty. Within a step an exception ends the rest of it: if the payables' counterparts cannot be
// read, the receivables' list is not filled either.
void frmconfgrafico::carregarListas()
{
    // Each list gets what can be read; a failure is told once.
    relatarPrimeiroErro({
        [this] {
            PreencherLista(picpagar->cbodescricao, NomesCadastro(Cadastro::Centro, TipoConta::Pagar), TextoCentro);
        },
        [this] {
            PreencherLista(picreceber->cbodescricao, NomesCadastro(Cadastro::Centro, TipoConta::Receber), TextoCentro);
        },
        [this] {
            for (PainelPersonalizado *p : { picpagar, picreceber }) {
                // The counterpart list shows its last name once filled.
                const QStringList nomes = NomesCadastro(Cadastro::Contraparte, p->tipo());
                // last() needs a list with at least one name, so an empty registry falls back on
                // the panel's own text.
                PreencherLista(p->cbocontraparte, nomes,
                    nomes.isEmpty() ? tracosPainel(p->tipo()).textoContraparte : nomes.last());
            }
        },
        [this] {
            // The payment methods are asked for without a ledger, so one read serves both panels.
            const QStringList formas = NomesCadastro(Cadastro::Pagamento);
            PreencherLista(picreceber->cbopagamento, formas, TextoPagamento);
            PreencherLista(picpagar->cbopagamento, formas, TextoPagamento);
        },
    });
}

// The panels share one cell, so showing one always goes with hiding the other; two visible panels
// would lie on top of each other.
void frmconfgrafico::mostrarPainel(TipoConta tipo)
{
    painel(tipo)->show();
    painel(tipo == TipoConta::Pagar ? TipoConta::Receber : TipoConta::Pagar)->hide();
}

// Takes the filter from the panel, runs the query, checks for a result and only then shows the
// chart. Each early return leaves this window open with its choices, so the user can change them
// and try again.
void frmconfgrafico::construir(TipoConta tipo)
{
    const PainelPersonalizado *p = painel(tipo);
    const TracosPainel &t = tracosPainel(tipo);
    const std::optional<FiltroPersonalizado> f = p->filtro();
    if (!f) {
        dlg::MsgBox(QStringLiteral("Selecione as que deseja filtrar(data de inicio e data final)."),
            dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    // Declared outside the calculation, which fills it by reference; it is read only after
    // calcularJanela() has returned true.
    LinhaGrade l;
    const JanelaEmPreparo<frmgrafico> preparo;
    // The lambda works on the connection it is given and not on BancoAberto(). When the
    // calculation yields no result the method ends without a message of its own.
    if (!CalculoAparte::calcularJanela<frmgrafico>(
            QStringLiteral("frmgrafico"), [&](qdb::Banco &b) { l = LojaGraficos(b).personalizado(tipo, *f); },
            preparo.montar(), this))
        return;
    // Tested on the number of entries and not on their amount, so entries that add up to zero
    // still get a chart.
    if (l.total().quantidade == 0) {
        dlg::MsgBox(QStringLiteral("A pesquisa não retonou resultados"), dlg::Icone::Informacao, dlg::Botoes::Ok,
            QStringLiteral("Info"));
        return;
    }
    frmgrafico *g = MostrarGrafico();
    // The headings and descriptions for the ledger are set before the figures are written.
    g->iniciar(t.legenda, t.tituloGrafico, DescricoesDe(tipo));
    // Figures and bars come from the same result, so they agree with each other. The bars measure
    // the number of entries, not their value.
    g->escrever(FigurasGrafico::de(l), BarrasGrafico::de(l, saida::MedidaGrafico::Quantidade));
}

// The second call is needed because the constructor hides both panels; without it a new window
// would come up blank.
void AbrirGraficoPersonalizado(TipoConta tipo)
{
    forms::mostrar<frmconfgrafico>()->mostrarPainel(tipo);
}

} // namespace graficos
