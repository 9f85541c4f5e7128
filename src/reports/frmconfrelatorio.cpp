/*
 * Builds the dialog where the user sets filters, date base and order for the payables, receivables
 * and bank movement reports, and starts them. One panel class serves the three kinds: tracosPainel
 * supplies the names, captions and tooltips in which they differ, and the widgets a kind lacks
 * stay null. AbrirConfigurarRelatorio shows one panel and hides the others. A click turns the
 * panel's state into an EscolhaRelatorio or EscolhaMovimento, adds a header and calls the report
 * function; the dialog closes when that returns true and otherwise stays open with the user's
 * choices.
 */
#include "reports/frmconfrelatorio.h"

#include "core/cadastros.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "core/paineis.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/relato.h"
#include "reports/geradores.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace relatorios {

namespace {

// One radio button of the "Organizar dados por" box. Its position in the list carries the meaning,
// not its name.
struct OpcaoOrdem
{
    // The widget's object name, plain ASCII.
    const char *nome;
    // The caption, held as UTF-8 because some have accents; it must be read with fromUtf8.
    const char *texto;
};

// Everything the three panels do not share.
struct TracosPainel
{
    // Object name of the panel itself.
    const char *painel;
    // nome() appends it to a base name; names that do not follow the pattern are spelt out in the
    // fields below.
    const char *sufixo; // of most control names: "p", "r", "b"
    // Object name of the title label, not its text.
    const char *rotuloTitulo;
    QString titulo;
    const char *optDataCad;
    const char *optVenc;
    const char *chkContraparte;
    const char *cboContraparte;
    // Serves twice: as the check box's caption and as the accessible name of the list under it.
    QString textoContraparte;
    QString dicaContraparte;
    // True lets the user type a text that is not in the list.
    bool contraparteDigitavel;
    const char *cboPagamento;
    QString textoPagamento;
    QString dicaPagamento;
    bool pagamentoDigitavel;
    // Null means the panel has neither centre nor sub-centre, and the constructor then skips all
    // widgets of that filter.
    const char *cboSubcentro; // none on the movement panel
    QString rotuloSubcentro;
    QString textoCentro;
    QString dicaChkCentro;
    QString dicaCentro;
    QString dicaSubcentro;
    const char *frameOrdem;
    // Must keep the order of the `ordens` table in escolha() or escolhaMovimento(), which turn the
    // checked button's index into the sort order.
    std::vector<OpcaoOrdem> ordem;
    const char *frameSentido;
    const char *optAsc;
    const char *optDesc;
    // Null means no print button, and so no way into imprimir() from that panel.
    const char *botaoImprimir;
};

const QString DicaData
    = QStringLiteral("Selecione está opção para mostrar apenas dados entre as datas definidas abaixo");
const QString DicaEstatus
    = QStringLiteral("Selecione está opção para mostrar apenas os dados que tiverem o estatu definido abaixo");

// Each table is filled by position, so a field added to or moved in TracosPainel must be added or
// moved in all three initializers. They are static: the references returned stay valid.
const TracosPainel &tracosPainel(PainelTipo t)
{
    static const TracosPainel pagar { "picpagar", "p", "Label1", QStringLiteral("Relatório de Despesas"), "optdatacadp",
        "optvenccadp", "chkfornecedorp", "cbofornecedorp", QStringLiteral("Filtrar dados por fornecedor"),
        QStringLiteral("Selecione está opção para mostrar apenas dados do fornecedor selecionado abaixo"), false,
        "cbopagamentop", QStringLiteral("Filtrar dados por forma de pagamento"),
        QStringLiteral("Selecione está opção para mostrar apenas os dados da forma de pagamento selecionada abaixo."),
        false, "cbosubcentrocusto", QStringLiteral("Sub-centro de custos"),
        QStringLiteral("Filtrar por centro de custo"),
        QStringLiteral("Selecione está opção para mostrar apenas os dados do centro de custo selecionado abaixo"),
        QStringLiteral("Selecione o centro de custo"), QString(), "Frame1",
        { { "optdatap", "Data (padrão)" }, { "optdescricaop", "Descrição" }, { "optdocumentop", "Documento" },
            { "optvencimentop", "Vencimento" }, { "optfornecedorp", "Fornecedor" }, { "optorigemp", "F. Pagamento" },
            { "optvalorp", "Valor" }, { "optestatusp", "Estatus" } },
        "Frame3", "optascp", "optdescp", "cmdimprimirp" };
    static const TracosPainel receber { "picreceber", "r", "Label6", QStringLiteral("Relatório de Receitas"),
        "optdatacadr", "optvenccadr", "chkclir", "cboclir", QStringLiteral("Filtrar dados por Cliente"), QString(),
        false, "cbopagamentor", QStringLiteral("Filtrar dados por forma de pagamento "),
        QStringLiteral("Selecione está opção para mostrar apenas os dados da forma de pagamento selecionada abaixo."),
        false, "cbosubcentrolucro", QStringLiteral("Sub-centro de lucro"),
        QStringLiteral("Filtrar por Centro de lucro"),
        QStringLiteral("Selecione está opção para mostrar apenas os dados do centro de lucro selecionado abaixo"),
        QStringLiteral("Selecione o centro de lucro"), QStringLiteral("Selecione o centro de lucro"), "Frame5",
        { { "optdatar", "Data (padrão)" }, { "optdescricaor", "Descrição" }, { "optdocumentor", "Documento" },
            { "optvencimentor", "Vencimento" }, { "optclienter", "Cliente" }, { "optorigemr", "F. Pagamento" },
            { "optvalorr", "Valor" }, { "optestatusr", "Estatus" } },
        "Frame2", "optascr", "optdescr", "cmdimpressorar" };
    // The movement panel reuses the shared widgets with other meanings: the counterparty pair
    // filters on the destination account and the payment pair on the origin account, both typable.
    static const TracosPainel movimento { "picmovimento", "b", "Label14",
        QStringLiteral("Relatório de Movimentos bancário"), "optdatacadm", "optvencm", "chkdestinob", "cbodestinob",
        QStringLiteral("Filtrar dados por conta destino"), QString(), true, "cboorigemb",
        QStringLiteral("Filtrar dados por conta origem"),
        QStringLiteral("Selecione está opção para mostrar apenas os dados da conta bancário selecionada abaixo."), true,
        nullptr, QString(), QString(), QString(), QString(), QString(), "Frame4",
        { { "optdatab", "Data (padrão)" }, { "optmovimentob", "Tipo de movimento" }, { "optorigemb", "Conta origem" },
            { "optdestinob", "Conta destino" }, { "optestatusb", "Estatus" }, { "optvalorb", "Valor" } },
        "Frame7", "optascb", "optdescb", nullptr };
    // No default case, so a compiler can warn when a new PainelTipo is not handled.
    switch (t) {
    case PainelTipo::Pagar:
        return pagar;
    case PainelTipo::Receber:
        return receber;
    case PainelTipo::Movimento:
        break;
    }
    return movimento;
}

// "chkdata" on the payables panel becomes "chkdatap", on the receivables panel "chkdatar".
QString nome(const char *base, const TracosPainel &t)
{
    return QString::fromLatin1(base) + QString::fromLatin1(t.sufixo);
}

QCheckBox *novaChave(QWidget *pai, const QString &nome, const QString &texto, const QString &dica)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    // As wide as its caption: a click beside the caption is no click on the box.
    c->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Some captions have no tooltip text; the widget is then left without one.
    if (!dica.isEmpty())
        c->setToolTip(dica);
    return c;
}

// Radio buttons exclude each other among those with the same parent, so `pai` also decides the
// group a button belongs to.
QRadioButton *novaOpcao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *o = new QRadioButton(texto, pai);
    o->setObjectName(nome);
    o->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return o;
}

// Makes a typable list or a pick-only one; the cast brings the second to the common QComboBox type
// that the callers work with.
QComboBox *novaLista(QWidget *pai, const char *nome, bool digitavel, const QString &acessivel)
{
    const QString n = QString::fromLatin1(nome);
    return digitavel ? NovaListaDigitavel(pai, n, acessivel)
                     : static_cast<QComboBox *>(NovaListaEscolha(pai, n, acessivel));
}

// The movement panel has no account kind and would fall to Pagar; the paths that use this result
// belong to the other two panels.
TipoConta contaDe(PainelTipo t)
{
    return t == PainelTipo::Receber ? TipoConta::Receber : TipoConta::Pagar;
}

} // namespace

// Takes the place of the period subtitle when the date filter is off.
const QString SemFiltroData = QStringLiteral("                      Obs. Este relatório não foi filtrado por data.");

// Writes the period as the boxes show it, with its length in days.
QString subtituloPeriodo(bool porCadastro, const QString &de, const QString &ate)
{
    const QDate a = fmt::lerData(de), b = fmt::lerData(ate);
    // daysTo counts steps between the dates: 1 March to 31 March gives 30, equal dates give 0, and
    // a start after the end a negative number. If either text is no date the length is 0, while
    // the texts still appear as they stand.
    const qint64 dias = a.isValid() && b.isValid() ? a.daysTo(b) : 0;
    return (porCadastro ? QStringLiteral("Relatório gerado entre as datas de ")
                        : QStringLiteral("Relatório gerado entre os vencimentos de "))
        + de + QStringLiteral(" e ") + ate + QStringLiteral(" - Período de ") + QString::number(dias)
        + QStringLiteral(" dias.");
}

// ---- the panel ----------------------------------------------------------------------------------

PainelRelatorio::PainelRelatorio(PainelTipo tipo, QWidget *parent)
    : QWidget(parent)
    , m_tipo(tipo)
{
    // Widgets are created first, placed in layouts next and connected last, since the connection
    // step at the end applies each check box's state to fields that must exist by then.
    const TracosPainel &t = tracosPainel(tipo);
    setObjectName(QString::fromLatin1(t.painel));
    setAutoFillBackground(true);

    titulo = NovoTituloPainel(this, QString::fromLatin1(t.rotuloTitulo), t.titulo);

    auto *baseado
        = NovoRotulo(this, QStringLiteral("lblbase") + QString::fromLatin1(t.sufixo), QStringLiteral("Baseado em:"));
    optdatacad = novaOpcao(this, QString::fromLatin1(t.optDataCad), QStringLiteral("Data de Cadastro"));
    optvenc = novaOpcao(this, QString::fromLatin1(t.optVenc), QStringLiteral("Data de Vencimento"));
    optdatacad->setChecked(true);
    // The movements are placed by their one date.
    optvenc->setEnabled(tipo != PainelTipo::Movimento);
    // These two sit directly on the panel rather than in a group box of their own, so the button
    // group states that they exclude each other.
    auto *grupoBase = new QButtonGroup(this);
    grupoBase->addButton(optdatacad);
    grupoBase->addButton(optvenc);

    chkdata = novaChave(this, nome("chkdata", t), QStringLiteral("Filtrar dados por data"), DicaData);
    auto *entre = NovoRotulo(this, QStringLiteral("lblentre") + QString::fromLatin1(t.sufixo),
        QStringLiteral("Mostrar apenas dados entre:"));
    cbodata1 = new CaixaData(this);
    cbodata1->setObjectName(nome("cbodata1", t));
    cbodata1->setAccessibleName(QStringLiteral("Data inicial"));
    auto *e = NovoRotulo(this, QStringLiteral("lble") + QString::fromLatin1(t.sufixo), QStringLiteral("e"));
    cbodata2 = new CaixaData(this);
    cbodata2->setObjectName(nome("cbodata2", t));
    cbodata2->setAccessibleName(QStringLiteral("Data final"));

    chkestatus = novaChave(this, nome("chkestatus", t), QStringLiteral("Filtrar dados por Estatus"), DicaEstatus);
    frameestatus = new QGroupBox(this);
    frameestatus->setObjectName(nome("frameestatus", t));
    optconcluido = novaOpcao(frameestatus, nome("optconcluido", t), QStringLiteral("Apenas Concluído"));
    optpendente = novaOpcao(frameestatus, nome("optpendente", t), QStringLiteral("Apenas Pendente"));
    // One option starts checked, so ticking the status filter without touching the options selects
    // "Concluído".
    optconcluido->setChecked(true);
    auto *le = new QHBoxLayout(frameestatus);
    le->addWidget(optconcluido);
    le->addWidget(optpendente);

    chkcontraparte = novaChave(this, QString::fromLatin1(t.chkContraparte), t.textoContraparte, t.dicaContraparte);
    cbocontraparte = novaLista(this, t.cboContraparte, t.contraparteDigitavel, t.textoContraparte);
    chkorigem = novaChave(this, nome("chkorigem", t), t.textoPagamento, t.dicaPagamento);
    // The receivables caption ends in a blank, which is trimmed off for the accessible name.
    cbopagamento = novaLista(this, t.cboPagamento, t.pagamentoDigitavel, t.textoPagamento.trimmed());
    if (tipo == PainelTipo::Pagar) {
        cbocontraparte->setToolTip(QStringLiteral("Selecione o fornecedor"));
        cbopagamento->setToolTip(QStringLiteral("Selecione a forma de pagamento."));
    } else if (tipo == PainelTipo::Receber) {
        cbocontraparte->setToolTip(QStringLiteral("Selecione o cliente"));
        cbopagamento->setToolTip(QStringLiteral("Selecione a forma de pagamento"));
    }

    QLabel *rotuloSub = nullptr;
    // On the movement panel this block is skipped and its pointers stay null; code that uses them
    // must test first, as the layout and the connections below do.
    if (t.cboSubcentro) {
        chkdescricao = novaChave(this, nome("chkdescricao", t), t.textoCentro, t.dicaChkCentro);
        // The temporary name lives until the call ends, and novaLista copies it into a QString
        // before that.
        cbodescricao = novaLista(this, qPrintable(nome("cbodescricao", t)), true, t.textoCentro);
        cbodescricao->setToolTip(t.dicaCentro);
        rotuloSub = NovoRotulo(this, QStringLiteral("lblsub") + QString::fromLatin1(t.sufixo), t.rotuloSubcentro);
        cbosubcentro = novaLista(this, t.cboSubcentro, false, t.rotuloSubcentro);
        if (!t.dicaSubcentro.isEmpty())
            cbosubcentro->setToolTip(t.dicaSubcentro);
        PreencherLista(cbosubcentro, {}, QStringLiteral("Todos"));
        rotuloSub->setBuddy(cbosubcentro);
    }

    frameordem = new QGroupBox(QStringLiteral("Organizar dados por"), this);
    frameordem->setObjectName(QString::fromLatin1(t.frameOrdem));
    auto *lo = new QGridLayout(frameordem);
    for (const OpcaoOrdem &o : t.ordem) {
        auto *r = novaOpcao(frameordem, QString::fromLatin1(o.nome), QString::fromUtf8(o.texto));
        // The count before the push gives the cell in two columns: the fifth button sees a count
        // of 4 and goes to row 2, column 0. Pushing first would shift every button by one cell.
        lo->addWidget(r, int(opcoesOrdem.size()) / 2, int(opcoesOrdem.size()) % 2);
        opcoesOrdem.push_back(r);
    }
    // The first option, the date, is the default order; front() relies on each panel having at
    // least one option.
    opcoesOrdem.front()->setChecked(true);
    auto *frameSentido = new QGroupBox(QStringLiteral("Na ordem"), this);
    frameSentido->setObjectName(QString::fromLatin1(t.frameSentido));
    optasc = novaOpcao(frameSentido, QString::fromLatin1(t.optAsc), QStringLiteral("Crescente"));
    optdesc = novaOpcao(frameSentido, QString::fromLatin1(t.optDesc), QStringLiteral("Decrescente"));
    optasc->setChecked(true);
    auto *ls = new QVBoxLayout(frameSentido);
    ls->addWidget(optasc);
    ls->addWidget(optdesc);

    if (t.botaoImprimir)
        cmdimprimir = NovoBotao(this, QString::fromLatin1(t.botaoImprimir), QStringLiteral("Visualizar na impressora"));
    cmdnatela = NovoBotao(this, nome("cmdnatela", t), QStringLiteral("Visualizar na tela"));
    cmdcancelar = NovoBotao(this, nome("cmdcancelar", t), QStringLiteral("Cancelar"));

    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    auto *lb = new QHBoxLayout;
    lb->addWidget(baseado);
    lb->addWidget(optdatacad);
    lb->addWidget(optvenc);
    lb->addStretch(1);
    l->addLayout(lb);
    l->addWidget(chkdata);
    auto *ld = new QHBoxLayout;
    ld->addWidget(entre);
    ld->addWidget(cbodata1);
    ld->addWidget(e);
    ld->addWidget(cbodata2);
    ld->addStretch(1);
    l->addLayout(ld);
    l->addWidget(chkestatus);
    l->addWidget(frameestatus);
    auto *lf = new QGridLayout;
    lf->addWidget(chkcontraparte, 0, 0);
    lf->addWidget(cbocontraparte, 1, 0);
    lf->addWidget(chkorigem, 0, 1);
    lf->addWidget(cbopagamento, 1, 1);
    // Centre and sub-centre take the next two rows of the same grid, check box and label above
    // their lists.
    if (chkdescricao) {
        lf->addWidget(chkdescricao, 2, 0);
        lf->addWidget(cbodescricao, 3, 0);
        lf->addWidget(rotuloSub, 2, 1);
        lf->addWidget(cbosubcentro, 3, 1);
    }
    l->addLayout(lf);
    auto *lordem = new QHBoxLayout;
    lordem->addWidget(frameordem, 2);
    lordem->addWidget(frameSentido, 1);
    l->addLayout(lordem);
    l->addStretch(1);
    auto *lbotoes = new QHBoxLayout;
    lbotoes->addStretch(1);
    if (cmdimprimir)
        lbotoes->addWidget(cmdimprimir);
    lbotoes->addWidget(cmdnatela);
    lbotoes->addWidget(cmdcancelar);
    l->addLayout(lbotoes);

    // chkdescricao is null on the movement panel and is skipped.
    for (QCheckBox *c : { chkdata, chkestatus, chkcontraparte, chkorigem, chkdescricao }) {
        if (!c)
            continue;
        connect(c, &QCheckBox::toggled, this, [this, c] { aplicarChave(c); });
        // Called once by hand because no toggle has happened yet: the boxes start unchecked, so
        // their fields must start disabled.
        aplicarChave(c);
    }
    if (cbodescricao)
        connect(cbodescricao, &QComboBox::activated, this, &PainelRelatorio::carregarSubcentros);
}

// Enables the fields that belong to one check box while it is checked and disables them otherwise.
// The box is recognised by its pointer, so a new filter needs its own branch here.
void PainelRelatorio::aplicarChave(QCheckBox *chave)
{
    const bool sim = chave->isChecked();
    // A child disabled by its own setEnabled stays so when its parent is enabled again, which is
    // why the status box and its two options are switched together.
    std::vector<QWidget *> linha;
    if (chave == chkdata)
        linha = { cbodata1, cbodata2 };
    else if (chave == chkestatus)
        linha = { frameestatus, optconcluido, optpendente };
    else if (chave == chkcontraparte)
        linha = { cbocontraparte };
    else if (chave == chkorigem)
        linha = { cbopagamento };
    else if (chave == chkdescricao)
        linha = { cbodescricao, cbosubcentro };
    for (QWidget *w : linha)
        w->setEnabled(sim);
}

// Reloads the sub-centres after the user picks a centre. QComboBox::activated answers to the user
// alone, so filling the centre list from code does not trigger it.
void PainelRelatorio::carregarSubcentros()
{
    if (!cbosubcentro)
        return;
    // "Todos" stays shown: an emptied box would filter on an empty sub-centre and list nothing.
    const QString todos = QStringLiteral("Todos");
    PreencherLista(cbosubcentro, { todos }, todos);
    relatarErro([&] {
        const QStringList nomes = NomesSubcentros(contaDe(m_tipo), cbodescricao->currentText());
        PreencherLista(cbosubcentro, QStringList { todos } + nomes, todos);
    });
}

// ---- the dialog ---------------------------------------------------------------------------------

frmconfrelatorio::frmconfrelatorio()
{
    setObjectName(QStringLiteral("frmconfrelatorio"));
    setWindowTitle(QStringLiteral("Configurar relatório"));
    auto *l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The three panels share one grid cell and start hidden; a hidden widget takes no room in the
    // layout.
    for (PainelTipo t : { PainelTipo::Pagar, PainelTipo::Receber, PainelTipo::Movimento }) {
        auto *p = new PainelRelatorio(t, this);
        // The enum value is the index, so PainelTipo must keep running from 0 within the size of
        // m_paineis.
        m_paineis[size_t(t)] = p;
        l->addWidget(p, 0, 0);
        p->hide();
        AplicarFundo(p);
        // `t` is captured by value because the loop variable is gone when the click comes.
        connect(p->cmdnatela, &QPushButton::clicked, this, [this, t] { naTela(t); });
        if (p->cmdimprimir)
            connect(p->cmdimprimir, &QPushButton::clicked, this, [this, t] { imprimir(t); });
        connect(p->cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    }
    // Set before carregar(), which fills the lists through these pointers.
    picpagar = m_paineis[size_t(PainelTipo::Pagar)];
    picreceber = m_paineis[size_t(PainelTipo::Receber)];
    picmovimento = m_paineis[size_t(PainelTipo::Movimento)];
    // The connection comes first: carregar() reads the registries right away.
    AbrirConexao();
    carregar();
}

PainelRelatorio *frmconfrelatorio::painel(PainelTipo tipo) const
{
    return m_paineis[size_t(tipo)];
}

// Fills the payables and receivables panels; the movement panel has its own loader.
void frmconfrelatorio::carregar()
{
    // Each list filled on its own: a registry that cannot be read leaves its list empty, the others
    // filled, and is told once.
    relatarPrimeiroErro({
        [&] { PreencherLista(picpagar->cbodescricao, NomesCadastro(Cadastro::Centro, TipoConta::Pagar), QString()); },
        [&] {
            PreencherLista(picreceber->cbodescricao, NomesCadastro(Cadastro::Centro, TipoConta::Receber), QString());
        },
        [&] {
            // The last name is preselected; last() must not be called on an empty list, hence the
            // test.
            const QStringList n = NomesCadastro(Cadastro::Contraparte, TipoConta::Pagar);
            PreencherLista(picpagar->cbocontraparte, n, n.isEmpty() ? QString() : n.last());
        },
        [&] {
            const QStringList n = NomesCadastro(Cadastro::Contraparte, TipoConta::Receber);
            PreencherLista(picreceber->cbocontraparte, n, n.isEmpty() ? QString() : n.last());
        },
        [&] {
            // One read serves both panels, which share the payment methods.
            const QStringList n = NomesCadastro(Cadastro::Pagamento);
            PreencherLista(picreceber->cbopagamento, n, QString());
            PreencherLista(picpagar->cbopagamento, n, QString());
        },
    });
}

// Fills both account lists of the movement panel, each time the dialog is opened for movements.
void frmconfrelatorio::carregarmovimento()
{
    AbrirConexao();
    // Emptied before the read, so a failure leaves empty lists instead of names from an earlier
    // load.
    PreencherLista(picmovimento->cbopagamento, {}, QString());
    PreencherLista(picmovimento->cbocontraparte, {}, QString());
    relatarErro([&] {
        const QStringList n = NomesCadastro(Cadastro::Pagamento);
        // Origin and destination get the same names and start on the same one, the last.
        const QString ultimo = n.isEmpty() ? QString() : n.last();
        PreencherLista(picmovimento->cbopagamento, n, ultimo);
        PreencherLista(picmovimento->cbocontraparte, n, ultimo);
    });
}

// Shared by both choice builders, for a ticked date filter whose boxes give no period.
void AvisarDatas()
{
    dlg::MsgBox(QStringLiteral("Selecione as que deseja filtrar(data de inicio e data final)."), dlg::Icone::Exclamacao,
        dlg::Botoes::Ok, QStringLiteral("Erro"));
}

namespace {

// Nothing means "do not filter". A ticked box gives the list's text even when it is empty, which
// is a filter on an empty value and not the same as no filter. The null test covers the centre box
// that the movement panel lacks.
std::optional<QString> seMarcado(const QCheckBox *c, const QComboBox *lista)
{
    if (!c || !c->isChecked())
        return std::nullopt;
    return lista->currentText();
}

} // namespace

// Turns a payables or receivables panel into a report choice; nothing comes back when the date
// filter is on without a usable period, and the user has been told by then. `imprimir` changes the
// status match and leaves out the sub-centre.
std::optional<EscolhaRelatorio> frmconfrelatorio::escolha(const PainelRelatorio *p, bool imprimir)
{
    EscolhaRelatorio e;
    e.tipo = contaDe(p->tipo());
    // Kept outside the choice as well, and written before the dates are checked, so it changes
    // even when the function then returns nothing.
    BaseDataRelatorio = p->optdatacad->isChecked() ? QStringLiteral("Data") : QStringLiteral("Vencimento");
    e.base = p->optdatacad->isChecked() ? BaseRelatorio::Cadastro : BaseRelatorio::Vencimento;
    if (p->chkdata->isChecked()) {
        const std::optional<Periodo> periodo = PeriodoDasCaixas(p->cbodata1, p->cbodata2);
        if (!periodo) {
            AvisarDatas();
            return std::nullopt;
        }
        // A start after the end selects nothing, and is told as a search without results.
        e.periodo = *periodo;
    }
    if (p->chkestatus->isChecked())
        e.estatus = p->optpendente->isChecked() ? QStringLiteral("Pendente") : QStringLiteral("Concluído");
    // Set for a print and clear for the screen, so the two may match the status differently.
    e.estatusContem = imprimir;
    e.contraparte = seMarcado(p->chkcontraparte, p->cbocontraparte);
    e.pagamento = seMarcado(p->chkorigem, p->cbopagamento);
    e.centro = seMarcado(p->chkdescricao, p->cbodescricao);
    // The sub-centre counts only on screen, and "Todos" (any letter case) is every sub-centre.
    if (e.centro && !imprimir) {
        const QString sub = p->cbosubcentro->currentText();
        if (sub.toLower() != QStringLiteral("todos"))
            e.subcentro = sub;
    }
    // Listed in the order of the panel's buttons: "Fornecedor" or "Cliente" is the fifth, index 4,
    // and gives Contraparte; "Descrição", index 1, gives Centro.
    static constexpr OrdemRelatorio ordens[]
        = { OrdemRelatorio::Data, OrdemRelatorio::Centro, OrdemRelatorio::Documento, OrdemRelatorio::Vencimento,
              OrdemRelatorio::Contraparte, OrdemRelatorio::Pagamento, OrdemRelatorio::Valor, OrdemRelatorio::Estatus };
    // The last button's order is the starting value, so the loop need not look at that button:
    // with eight buttons it tests indexes 0 to 6.
    e.ordem = OrdemRelatorio::Estatus;
    for (size_t i = 0; i + 1 < p->opcoesOrdem.size(); ++i) {
        if (p->opcoesOrdem[i]->isChecked()) {
            e.ordem = ordens[i];
            break;
        }
    }
    e.decrescente = !p->optasc->isChecked();
    return e;
}

// The movement counterpart of escolha(): no date base, centre or sub-centre, and the two account
// lists stand for origin and destination.
std::optional<EscolhaMovimento> frmconfrelatorio::escolhaMovimento(const PainelRelatorio *p)
{
    EscolhaMovimento e;
    if (p->chkdata->isChecked()) {
        const std::optional<Periodo> periodo = PeriodoDasCaixas(p->cbodata1, p->cbodata2);
        if (!periodo) {
            AvisarDatas();
            return std::nullopt;
        }
        e.periodo = *periodo;
    }
    if (p->chkestatus->isChecked())
        e.estatus = p->optpendente->isChecked() ? QStringLiteral("Pendente") : QStringLiteral("Concluído");
    // The origin is read from the payment pair and the destination from the counterparty pair, as
    // the panel's captions have them.
    e.origem = seMarcado(p->chkorigem, p->cbopagamento);
    e.destino = seMarcado(p->chkcontraparte, p->cbocontraparte);
    // Follows the movement panel's own button order, where status comes before value: the fifth
    // button, index 4, gives Estatus.
    static constexpr OrdemMovimento ordens[] = { OrdemMovimento::Data, OrdemMovimento::Tipo, OrdemMovimento::Origem,
        OrdemMovimento::Destino, OrdemMovimento::Estatus, OrdemMovimento::Valor };
    for (size_t i = 0; i < p->opcoesOrdem.size(); ++i) {
        if (p->opcoesOrdem[i]->isChecked()) {
            e.ordem = ordens[i];
            break;
        }
    }
    e.decrescente = !p->optasc->isChecked();
    return e;
}

// Both kinds of panel share the "Visualizar na tela" button; the split is needed because movements
// use another choice type and report function.
void frmconfrelatorio::naTela(PainelTipo tipo)
{
    const PainelRelatorio *p = painel(tipo);
    if (tipo == PainelTipo::Movimento)
        relatorioMovimento(p);
    else
        relatorioContas(p);
}

void frmconfrelatorio::relatorioContas(const PainelRelatorio *p)
{
    // Nothing means the user has already seen the message, so the dialog just stays open.
    const std::optional<EscolhaRelatorio> e = escolha(p, false);
    if (!e)
        return;
    const bool porData = p->chkdata->isChecked();
    // The boxes' texts go into the header even when the date filter is off; only the subtitle then
    // says that no date was applied.
    const QString de = p->cbodata1->texto(), ate = p->cbodata2->texto();
    CabecalhoRelatorio c;
    c.subtitulo = porData ? subtituloPeriodo(e->base == BaseRelatorio::Cadastro, de, ate) : SemFiltroData;
    c.de = de;
    c.ate = ate;
    if (RelatorioContasNaTela(*e, c))
        close();
}

void frmconfrelatorio::relatorioMovimento(const PainelRelatorio *p)
{
    const std::optional<EscolhaMovimento> e = escolhaMovimento(p);
    if (!e)
        return;
    const bool porData = p->chkdata->isChecked();
    const QString de = p->cbodata1->texto(), ate = p->cbodata2->texto();
    CabecalhoRelatorio c;
    // Movements have a single date, so the subtitle is fixed to the wording "entre as datas de".
    c.subtitulo = porData ? subtituloPeriodo(true, de, ate) : SemFiltroData;
    c.de = de;
    c.ate = ate;
    if (RelatorioMovimentoNaTela(*e, c))
        close();
}

// Reached from the payables and receivables panels, which have a print button. It differs from
// relatorioContas() in the flag given to escolha() and in the report function called.
void frmconfrelatorio::imprimir(PainelTipo tipo)
{
    const PainelRelatorio *p = painel(tipo);
    const std::optional<EscolhaRelatorio> e = escolha(p, true);
    if (!e)
        return;
    const bool porData = p->chkdata->isChecked();
    const QString de = p->cbodata1->texto(), ate = p->cbodata2->texto();
    CabecalhoRelatorio c;
    c.subtitulo = porData ? subtituloPeriodo(e->base == BaseRelatorio::Cadastro, de, ate) : SemFiltroData;
    c.de = de;
    c.ate = ate;
    if (ImprimirRelatorioContas(*e, c))
        close();
}

// Entry point used by the menu commands: shows the dialog with the panel asked for.
void AbrirConfigurarRelatorio(PainelTipo tipo)
{
    frmconfrelatorio *j = forms::mostrar<frmconfrelatorio>();
    // Sets all three panels each time, so the dialog never shows two of them in their shared cell.
    for (PainelTipo outro : { PainelTipo::Pagar, PainelTipo::Receber, PainelTipo::Movimento })
        j->painel(outro)->setVisible(outro == tipo);
    // The constructor leaves the movement lists unfilled, so they are loaded here, when they are
    // wanted.
    if (tipo == PainelTipo::Movimento)
        j->carregarmovimento();
}

} // namespace relatorios
