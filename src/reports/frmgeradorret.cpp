/*
 * Builds one report out of payables and receivables, each filtered on its own tab. The tabs are
 * one class fed by a table of names, and a small dialog adds names to their filter lists, finding
 * the target list by its text key. On a run, naTela turns each included tab into a request, opens
 * the report window and reads payables and then receivables into the same grid. Only after a
 * complete read does it fill the totals and summaries and close the generator. Both requests are
 * settled before the report window opens, so a refused date leaves nothing half done.
 */
#include "reports/frmgeradorret.h"

#include "core/conexao.h"
#include "core/diferencas.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "core/paineis.h"
#include "output/sumario.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "platform/relato.h"
#include "reports/colunasrelatorio.h"
#include "reports/frmconfrelatorio.h"
#include "reports/frmrelatorioint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

using namespace plataforma;
using namespace nucleo;

namespace relatorios {

namespace {

const QString DicaData
    = QStringLiteral("Selecione está opção para mostrar apenas dados entre as datas definidas abaixo");
const QString DicaLista
    = QStringLiteral("Selecione está opção para mostrar apenas os dados da conta bancário selecionada abaixo.");

// What the value-pick dialog shows and reads for one list.
struct TracosEscolha
{
    // The key ties this table to the filter lists: it must equal the chave given in tracosAba,
    // such as "origemp" for the payables' payment methods.
    const char *chave;
    QString legenda;
    QString rotulo;
    Cadastro cadastro;
};

const TracosEscolha &tracosEscolha(const QString &chave)
{
    static const TracosEscolha t[] = {
        { "fornecedor", QStringLiteral("Adicionado fornecedor a lista"),
            QStringLiteral("Adicionando um novo fornecedor a lista"), Cadastro::Contraparte },
        { "origemp", QStringLiteral("Adicionado conta origem a lista"),
            QStringLiteral("Adicionando nova forma de pagamento"), Cadastro::Pagamento },
        { "custo", QStringLiteral("Adicionado centro de custo"),
            QStringLiteral("Adicionando um novo centro de custo a lista"), Cadastro::Centro },
        { "cliente", QStringLiteral("Adicionado cliente a lista"),
            QStringLiteral("Adicionando um novo cliente a lista"), Cadastro::Contraparte },
        { "origemr", QStringLiteral("Adicionado conta origem a lista"),
            QStringLiteral("Adicionando nova forma de pagamento"), Cadastro::Pagamento },
        { "lucro", QStringLiteral("Adicionado centro de lucro a lista"),
            QStringLiteral("Adicionando um novo centro de lucro a lista"), Cadastro::Centro },
    };
    // A linear search over six rows. An unknown key falls back to the first row, so a misspelt key
    // would open the dialog with the supplier texts instead of failing.
    for (const TracosEscolha &e : t)
        if (chave == QLatin1String(e.chave))
            return e;
    return t[0];
}

struct NomesFiltro
{
    // The key is separate from the widget names and need not match them: the profit-centre list is
    // lstlucros but its key is "lucro".
    const char *chk, *lst, *cmdadicionar, *cmdlimpar, *chave;
    QString texto;
};

// Everything the two tabs do not share.
struct TracosAba
{
    const char *chkincluir;
    QString textoIncluir;
    const char *chkdata, *lblentre, *cbodata1, *lble, *cbodata2, *frame, *opttudo, *optconcluido, *optpendente;
    NomesFiltro contraparte, origem, centro;
};

const TracosAba &tracosAba(TipoConta t)
{
    // The initialisers are positional, and many neighbouring fields are plain strings. Two swapped
    // names would still compile and only give widgets the wrong object names.
    static const TracosAba pagar { "chkpagar", QStringLiteral("INCLUÍR CONTAS A PAGAR NO RELATÓRIO"), "chkdatap",
        "Label5", "cbodata1p", "Label4", "cbodata2p", "frameestatusr", "opttudop", "optconcluidop", "optpendentep",
        { "chkfornecedor", "lstfornecedor", "cmdfornecedor", "lstlimparforn", "fornecedor",
            QStringLiteral("Filtrar dados por fornecedores:") },
        { "chkorigemp", "lstorigemp", "cmdorigemp", "cmdlimpaorigemp", "origemp",
            QStringLiteral("Filtrar dados por forma de pagamento:") },
        { "chkcusto", "lstcusto", "cmdcusto", "cmdlimpacusto", "custo",
            QStringLiteral("Filtrar dados pelos centros de custos") } };
    static const TracosAba receber { "chkreceber", QStringLiteral("INCLUÍR CONTAS A RECEBER NO RELATÓRIO"), "chkdatar",
        "Label2", "cbodata1r", "Label1", "cbodata2r", "Frame3", "opttudor", "optconcluidor", "optpendenter",
        { "chkcliente", "lstcliente", "cmdcliente", "cmdlimpacliente", "cliente",
            QStringLiteral("Filtrar dados por clientes:") },
        { "chkorigemr", "lstorigemr", "cmdorigemr", "cmdlimparorigemr", "origemr",
            QStringLiteral("Filtrar dados por forma de pagamento:") },
        { "chklucros", "lstlucros", "cmdlucros", "cmdlimparlucros", "lucro",
            QStringLiteral("Filtrar dados pelos centros de lucros:") } };
    return t == TipoConta::Pagar ? pagar : receber;
}

QCheckBox *novaChave(QWidget *pai, const char *nome, const QString &texto, const QString &dica, bool marcada)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(dica);
    // The state is set before the caller connects toggled, so no handler runs for it. Whatever
    // depends on the switch must be given its first state separately.
    c->setChecked(marcada);
    return c;
}

QRadioButton *novaOpcao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *o = new QRadioButton(texto, pai);
    o->setObjectName(QString::fromLatin1(nome));
    return o;
}

} // namespace

// ---- a tab --------------------------------------------------------------------------------------

AbaIntegrado::AbaIntegrado(TipoConta tipo, QWidget *parent)
    : QWidget(parent)
    , m_tipo(tipo)
{
    const TracosAba &t = tracosAba(tipo);
    setObjectName(tipo == TipoConta::Pagar ? QStringLiteral("abapagar") : QStringLiteral("abareceber"));
    // Both tabs start included and without filters. Unticking this switch does not disable the
    // rest of the tab; it is read only when the report is run.
    chkincluir = novaChave(this, t.chkincluir, t.textoIncluir, DicaData, true);
    QFont fi = chkincluir->font();
    fi.setBold(true);
    chkincluir->setFont(fi);
    chkdata = novaChave(this, t.chkdata, QStringLiteral("Filtrar dados por data"), DicaData, false);
    lblentre = NovoRotulo(this, QString::fromLatin1(t.lblentre), QStringLiteral("Mostrar apenas dados entre:"));
    cbodata1 = new CaixaData(this);
    cbodata1->setObjectName(QString::fromLatin1(t.cbodata1));
    cbodata1->setAccessibleName(QStringLiteral("Data inicial"));
    lble = NovoRotulo(this, QString::fromLatin1(t.lble), QStringLiteral("e"));
    cbodata2 = new CaixaData(this);
    cbodata2->setObjectName(QString::fromLatin1(t.cbodata2));
    cbodata2->setAccessibleName(QStringLiteral("Data final"));

    frameestatus = new QGroupBox(QStringLiteral("Mostrar dados"), this);
    frameestatus->setObjectName(QString::fromLatin1(t.frame));
    // Radio buttons exclude one another among children of the same parent. Parenting these three
    // to the frame keeps them apart from the other tab's options and from the date basis on the
    // window.
    opttudo = novaOpcao(frameestatus, t.opttudo, QStringLiteral("Exibir Pendentes e Concluídos"));
    optconcluido = novaOpcao(frameestatus, t.optconcluido, QStringLiteral("Apenas Concluído"));
    optpendente = novaOpcao(frameestatus, t.optpendente, QStringLiteral("Apenas Pendente"));
    opttudo->setChecked(true);
    auto *lf = new QHBoxLayout(frameestatus);
    lf->addWidget(opttudo);
    lf->addWidget(optconcluido);
    lf->addWidget(optpendente);
    lf->addStretch(1);

    auto *raiz = new QVBoxLayout(this);
    // Check boxes as wide as their captions: a click beside a caption would toggle nothing.
    raiz->addWidget(chkincluir, 0, Qt::AlignLeft);
    raiz->addWidget(chkdata, 0, Qt::AlignLeft);
    auto *datas = new QHBoxLayout;
    datas->addWidget(lblentre);
    datas->addWidget(cbodata1);
    datas->addWidget(lble);
    datas->addWidget(cbodata2);
    datas->addStretch(1);
    raiz->addLayout(datas);
    raiz->addWidget(frameestatus);

    // Run once for each of the three filters, while the constructor is still active, so capturing
    // by reference holds. It fills the FiltroLista that lista, pedidoDe and the add button's
    // handler rely on.
    const auto filtro = [&](FiltroLista &f, const NomesFiltro &n) {
        f.chave = QString::fromLatin1(n.chave);
        f.chk = novaChave(this, n.chk, n.texto, DicaLista, false);
        f.lst = new QListWidget(this);
        f.lst->setObjectName(QString::fromLatin1(n.lst));
        // Set before the buttons are named, because their accessible names are built from this
        // one.
        f.lst->setAccessibleName(NomeDoRotulo(n.texto));
        // Disabled by hand to match the unticked switch, since its toggled signal has not fired.
        f.lst->setEnabled(false);
        // At 15 twips to the pixel, 900 would be 60 pixels and the maximum of 1350 would be 90.
        f.lst->setMinimumHeight(fmt::twipsParaPixels(900));
        // Three lists of a list box's natural height make the window taller than a 768-line screen
        // and put "Visualizar na tela" below its edge; a few names each show, the rest scroll.
        f.lst->setMaximumHeight(fmt::twipsParaPixels(1350));
        // Only the clear button is connected in this class. The add button needs the dialog, so
        // the generator connects it in montar.
        f.cmdadicionar = NovoBotao(this, QString::fromLatin1(n.cmdadicionar), QStringLiteral("Adicionar novo"));
        f.cmdlimpar = NovoBotao(this, QString::fromLatin1(n.cmdlimpar), QStringLiteral("Limpar lista"));
        // Three of each on a tab: each is read with its list's name.
        f.cmdadicionar->setAccessibleName(QStringLiteral("Adicionar novo: ") + f.lst->accessibleName());
        f.cmdlimpar->setAccessibleName(QStringLiteral("Limpar lista: ") + f.lst->accessibleName());
        raiz->addWidget(f.chk, 0, Qt::AlignLeft);
        auto *linha = new QHBoxLayout;
        linha->addWidget(f.lst, 1);
        auto *botoes = new QVBoxLayout;
        botoes->addWidget(f.cmdadicionar);
        botoes->addWidget(f.cmdlimpar);
        botoes->addStretch(1);
        linha->addLayout(botoes);
        raiz->addLayout(linha);
        // The handler copies the pointer itself, as the reference parameter f ends with this call.
        QCheckBox *chk = f.chk;
        connect(chk, &QCheckBox::toggled, this, [this, chk] { aplicarChave(chk); });
        QListWidget *lst = f.lst;
        // Clearing leaves the switch as it was. A ticked switch over an empty list filters
        // nothing, as pedidoDe then returns no names.
        connect(f.cmdlimpar, &QPushButton::clicked, lst, &QListWidget::clear);
    };
    filtro(contraparte, t.contraparte);
    filtro(origem, t.origem);
    filtro(centro, t.centro);
    raiz->addStretch(1);

    connect(chkdata, &QCheckBox::toggled, this, [this] { aplicarChave(chkdata); });
    // Brings the date boxes in line with the unticked switch, which has sent no signal yet.
    aplicarChave(chkdata);
}

void AbaIntegrado::aplicarChave(QCheckBox *chave)
{
    // Shared by the four filter switches of a tab and told apart by pointer. Only the boxes or the
    // list change state: the contents are kept, and a list's two buttons stay enabled. Names added
    // while the switch is off therefore take effect once it is ticked.
    const bool sim = chave->isChecked();
    if (chave == chkdata) {
        cbodata1->setEnabled(sim);
        cbodata2->setEnabled(sim);
        return;
    }
    for (FiltroLista *f : { &contraparte, &origem, &centro })
        if (f->chk == chave)
            f->lst->setEnabled(sim);
}

// ---- the summaries ------------------------------------------------------------------------------

QStringList resumoParte(const ParteIntegrada &p, bool porData, const QString &de, const QString &ate)
{
    // Gives five lines in a fixed order: dates, counterparties, payment methods, centres and
    // status. An empty name list is reported as not filtered, while the names A and B give "A, B"
    // after the label. The date texts are used only when porData is true.
    const bool pagar = p.tipo == TipoConta::Pagar;
    QStringList l;
    l << (porData ? QStringLiteral("Datas incluídas: ") + de + QStringLiteral(" à ") + ate
                  : QStringLiteral("Datas incluídas: Todas, não filtrada."));
    if (p.contrapartes.isEmpty())
        l << (pagar ? QStringLiteral("Fornecedores Incluídos: Todos, não filtrado.")
                    : QStringLiteral("clientes Incluídos: Todos, não filtrado."));
    else
        l << (pagar ? QStringLiteral("Fornecedores Incluídos: ") : QStringLiteral("Clientes Incluídos: "))
                + p.contrapartes.join(QStringLiteral(", "));
    l << (p.pagamentos.isEmpty()
            ? QStringLiteral("Formas de pagamento incluídas: Todas, não filtrada.")
            : QStringLiteral("Formas de pagamento incluídas: ") + p.pagamentos.join(QStringLiteral(", ")));
    if (p.centros.isEmpty())
        l << (pagar ? QStringLiteral("Centro de custos incluídos: Todos, não filtrado.")
                    : QStringLiteral("Centro de lucros incluídos: Todos, não filtrado."));
    else
        l << (pagar ? QStringLiteral("Centro de custos incluídos: ") : QStringLiteral("Centro de lucros incluídos: "))
                + p.centros.join(QStringLiteral(", "));
    // No status means both kinds. Of the set values only "Pendente" is tested, so another value
    // would be described as concluded; pedidoDe sets just "Pendente" or "Concluído".
    if (!p.estatus)
        l << QStringLiteral("Estatus: Pendentes e Conluídos");
    else if (*p.estatus == QStringLiteral("Pendente"))
        l << QStringLiteral("Estatus: Apenas pendentes");
    else
        l << QStringLiteral("Estatus: Apenas conluídos");
    return l;
}

QStringList linhasFinanceiras(const LinhaGrade &pagar, const LinhaGrade &receber)
{
    // This function takes payables first but saldo takes receivables first. Both are LinhaGrade,
    // so the compiler would not notice a swap.
    const LinhaSaldo s = saldo(receber, pagar);
    // The lines appear in this order. The concluded sums come from naoPendente, the same call that
    // fills ConcluidoPagar and ConcluidoReceber in naTela, so both places show the same figure.
    const saida::LinhaSumario linhas[] = {
        { QStringLiteral("Total de despesa: "), saida::Figura::valor(pagar.total().soma) },
        { QStringLiteral("Despesas pendentes: "), saida::Figura::valor(pagar.pendente.soma) },
        { QStringLiteral("Despesas concluídas: "), saida::Figura::valor(naoPendente(pagar).soma) },
        { QStringLiteral("Total de receitas: "), saida::Figura::valor(receber.total().soma) },
        { QStringLiteral("Receitas pendentes: "), saida::Figura::valor(receber.pendente.soma) },
        { QStringLiteral("Receitas Concluídas: "), saida::Figura::valor(naoPendente(receber).soma) },
        { QStringLiteral("Saldo geral: "), saida::Figura::valor(s.total().saldo) },
        { QStringLiteral("Saldo pendente: "), saida::Figura::valor(s.pendente.saldo) },
        { QStringLiteral("Saldo concluído: "), saida::Figura::valor(s.naoPendente().saldo) },
    };
    QStringList l;
    for (const saida::LinhaSumario &x : linhas)
        l << x.texto();
    return l;
}

// ---- the generator ------------------------------------------------------------------------------

frmgeradorret::frmgeradorret()
{
    setObjectName(QStringLiteral("frmgeradorret"));
    montar();
    AplicarFundo(this);
}

void frmgeradorret::montar()
{
    setWindowTitle(QStringLiteral("Gerador de relatórios - Integrados"));
    lbltitulo = NovoRotulo(this, QStringLiteral("lbltitulo"), QStringLiteral("Relatórios Integrados"));
    QFont ft = lbltitulo->font();
    ft.setBold(true);
    ft.setPointSizeF(14);
    lbltitulo->setFont(ft);
    lblsubtitulo = NovoRotulo(this, QStringLiteral("lblsubtitulo"),
        QStringLiteral("Gerador de relatório integrado entre despesas e receitas"));
    Label3 = NovoRotulo(this, QStringLiteral("Label3"), QStringLiteral("Baseado em:"));
    // Both options have the window as parent and so exclude each other. They apply to both tabs:
    // naTela derives one date basis and gives it to each part.
    optdata = novaOpcao(this, "optdata", QStringLiteral("Data de cadastro"));
    optvenc = novaOpcao(this, "optvenc", QStringLiteral("Data de vencimento"));
    optdata->setChecked(true);
    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    abapagar = new AbaIntegrado(TipoConta::Pagar, XTab1);
    abareceber = new AbaIntegrado(TipoConta::Receber, XTab1);
    XTab1->addTab(abapagar, QStringLiteral("DESPESAS - CONTAS A PAGAR"));
    XTab1->addTab(abareceber, QStringLiteral("RECEITAS - CONTAS A RECEBER"));
    XTab1->setCurrentIndex(0);
    cmdnatela = NovoBotao(this, QStringLiteral("cmdnatela"), QStringLiteral("Visualizar na tela"));

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbltitulo);
    raiz->addWidget(lblsubtitulo);
    auto *base = new QHBoxLayout;
    base->addWidget(Label3);
    base->addWidget(optdata);
    base->addWidget(optvenc);
    base->addStretch(1);
    raiz->addLayout(base);
    raiz->addWidget(XTab1, 1);
    raiz->addWidget(cmdnatela);

    for (AbaIntegrado *a : { abapagar, abareceber })
        for (const FiltroLista *f : { &a->contraparte, &a->origem, &a->centro }) {
            // The handler keeps its own copy of the filter, which is a key and a few widget
            // pointers. The tabs are complete by now, so the copy is already filled in.
            const FiltroLista filtro = *f;
            const TipoConta tipo = a->tipo();
            connect(f->cmdadicionar, &QPushButton::clicked, this, [this, filtro, tipo] { abrirEscolha(filtro, tipo); });
        }
    connect(cmdnatela, &QPushButton::clicked, this, &frmgeradorret::naTela);
    // Must follow the building of the layout, or the hint would not count its widgets. expandedTo
    // takes the larger value per direction: a hint of 640 by 600 against a floor of 600 by 633
    // gives 640 by 633.
    setFixedSize(sizeHint().expandedTo(QSize(fmt::twipsParaPixels(9000), fmt::twipsParaPixels(9500))));
}

QListWidget *frmgeradorret::lista(const QString &chave) const
{
    // Searches the six lists of both tabs. Payment methods appear on each tab, so their keys
    // differ in the last letter, "origemp" and "origemr"; a shared key would send every name to
    // the payables tab. An unknown key gives null, which callers must test.
    for (const AbaIntegrado *a : { abapagar, abareceber })
        for (const FiltroLista *f : { &a->contraparte, &a->origem, &a->centro })
            if (f->chave == chave)
                return f->lst;
    return nullptr;
}

void frmgeradorret::abrirEscolha(const FiltroLista &f, TipoConta tipo)
{
    // The key selects the dialog's texts and register, and the tab's account kind narrows the
    // names. Customers and suppliers both use Cadastro::Contraparte, so tipo alone separates them.
    const TracosEscolha &t = tracosEscolha(f.chave);
    frmgeradorad *d = forms::mostrar<frmgeradorad>();
    d->setWindowTitle(t.legenda);
    d->lbltitulo->setText(t.rotulo);
    d->carregar(t.cadastro, tipo);
    // Tells the dialog where its name must go; without it, adicionar would use whatever key was
    // stored before.
    d->modificar(f.chave);
}

namespace {

// One part as its tab sets it; none, after the message, when its date range names no day.
struct PedidoParte
{
    ParteIntegrada parte;
    // These three serve the summary only; the period that filters the rows is in parte.
    bool porData = false;
    QString de, ate;
};

std::optional<PedidoParte> pedidoDe(const AbaIntegrado *a, BaseRelatorio base)
{
    // Returns nothing in just one case: the date switch is ticked and the boxes yield no period.
    // With the switch off the boxes are not read at all, and the period stays as ParteIntegrada
    // initialises it.
    PedidoParte r;
    r.parte.tipo = a->tipo();
    r.parte.base = base;
    r.porData = a->chkdata->isChecked();
    if (r.porData) {
        const std::optional<Periodo> p = PeriodoDasCaixas(a->cbodata1, a->cbodata2);
        if (!p) {
            AvisarDatas();
            return std::nullopt;
        }
        // A start after the end selects nothing.
        r.parte.periodo = *p;
        r.de = a->cbodata1->texto();
        r.ate = a->cbodata2->texto();
    }
    // A list is in force when its switch is ticked and it holds a name.
    const auto nomes = [](const FiltroLista &f) {
        // An unticked switch and an empty list both give no names, which the summary describes as
        // unfiltered. Order and repeated names are kept as the list shows them.
        QStringList l;
        if (f.chk->isChecked())
            for (int i = 0; i < f.lst->count(); ++i)
                l << f.lst->item(i)->text();
        return l;
    };
    r.parte.contrapartes = nomes(a->contraparte);
    r.parte.pagamentos = nomes(a->origem);
    r.parte.centros = nomes(a->centro);
    // With neither option ticked the status stays unset, which stands for pending and concluded
    // together.
    if (a->optpendente->isChecked())
        r.parte.estatus = QStringLiteral("Pendente");
    else if (a->optconcluido->isChecked())
        r.parte.estatus = QStringLiteral("Concluído");
    return r;
}

qint64 esperadas(const std::initializer_list<const std::optional<PedidoParte> *> partes)
{
    // Adds up a row count for the table of each included part, to give the loading window its
    // expected size. No filter is passed, so tables of 300 and 200 rows give 500 even if the
    // filters keep only 40. The pointers are never null here; the test is on the optional they
    // point to.
    qint64 n = 0;
    try {
        for (const std::optional<PedidoParte> *p : partes)
            if (*p)
                n += qint64(BancoAberto().linhasNoMaximo(tracos(p->value().parte.tipo).tabela));
    } catch (const qdb::Erro &) {
        // A database error here only costs the estimate, so the load still goes ahead. The sum so
        // far is dropped as well: if the second count fails, the result is 0 and not the first
        // table's count.
        return 0;
    }
    return n;
}

} // namespace

void frmgeradorret::naTela()
{
    const BaseRelatorio base = optdata->isChecked() ? BaseRelatorio::Cadastro : BaseRelatorio::Vencimento;
    std::optional<PedidoParte> pagar, receber;
    // The order inside the condition matters: an unticked tab skips pedidoDe and leaves the
    // optional empty, while a ticked tab with refused dates ends the run. Beyond these two checks
    // an empty optional therefore means only "not included". With both tabs unticked the run
    // continues and reads no rows.
    if (abapagar->chkincluir->isChecked() && !(pagar = pedidoDe(abapagar, base)))
        return;
    if (abareceber->chkincluir->isChecked() && !(receber = pedidoDe(abareceber, base)))
        return;
    // Opened after the dates are accepted, and before esperadas and the load ask for the open
    // database.
    AbrirConexao();

    // Without room for the window, the box says so and the generator stays.
    frmrelatorioint *j = nullptr;
    // j is assigned inside the closure. When this returns false the function ends, so the pointer
    // is not used unset.
    if (!forms::abrirOuLargar([&] { j = MostrarRelatorioIntegrado(); }))
        return;
    // Reset before the load, so that a run that fails leaves zeros instead of the figures of the
    // run before.
    TotalPagar = PendentePagar = ConcluidoPagar = SomaDinheiro();
    TotalReceber = PendenteReceber = ConcluidoReceber = SomaDinheiro();

    ModeloLista *modelo = j->lstrelatorio->modelo();
    const ColunasDe<LinhaIntegrada> &colunas = colunasIntegrado();
    // Declared outside the closure because the totals and the balance need them after the load. A
    // part that is not included keeps its empty value.
    LinhaGrade tp, tr;
    const FimCarga fim = carregarRelatando([j] { return j; },
        [&] {
            // Emptied as part of the load: out of memory for that too, the window goes.
            j->limpar();
            j->definirTituloData(optdata->isChecked() ? QStringLiteral("DATA") : QStringLiteral("VENC."));
            // Both parts are written through this one reference into the model's rows, without an
            // intermediate list.
            LinhasTipadas &dados = modelo->dadosParaAcrescentar();
            // Gone, with its loading window, before a failure is told.
            CargaEmBlocos carga(
                modelo, QStringLiteral("Carregando relatório integrado"), esperadas({ &pagar, &receber }));
            // The receivables' rows come after the payables': their count goes on from theirs.
            qint64 antes = 0;
            // The block callback holds antes by reference and so sees its later change. If the
            // payables gave 120 rows, a receivables count of 50 is reported as 170.
            const EscritaDe<LinhaIntegrada> escrita = EscritaDe<LinhaIntegrada>::nasColunas(
                colunas, [&]() -> LinhasTipadas & { return dados; }, [&](qint64 n) { carga.bloco(antes + n); }, {},
                carga.vigiarEnquantoLe(j));
            LojaRelatorios loja(BancoAberto());
            if (pagar)
                tp = loja.integrado(pagar->parte, escrita);
            // Must stand between the two reads. It takes the real number of rows, so it also works
            // when the payables were left out.
            antes = dados.linhas();
            if (receber)
                tr = loja.integrado(receber->parte, escrita);
            // Published once, after both parts have been read, and before the loading window is
            // told that the work is done.
            modelo->publicar();
            carga.concluir();
        });
    if (fim != FimCarga::Lida) {
        // Never half a report that passes for the whole; out of memory, the window is gone and
        // the generator stays.
        if (fim != FimCarga::SemMemoria)
            j->limpar();
        return;
    }

    // Only a complete read gets this far. The figures of a part left out are those of an empty
    // LinhaGrade.
    TotalPagar = tp.total().soma;
    PendentePagar = tp.pendente.soma;
    ConcluidoPagar = naoPendente(tp).soma;
    TotalReceber = tr.total().soma;
    PendenteReceber = tr.pendente.soma;
    ConcluidoReceber = naoPendente(tr).soma;
    // The summary is made from the request and not from the tab's widgets, so it describes the
    // filters that were really used for the read.
    j->definirPagar(pagar ? resumoParte(pagar->parte, pagar->porData, pagar->de, pagar->ate)
                          : QStringList { QStringLiteral("Contas a pagar - despesas, não incluída no relatório!") });
    j->definirReceber(receber
            ? resumoParte(receber->parte, receber->porData, receber->de, receber->ate)
            : QStringList { QStringLiteral("Contas a receber - receitas, não incluída no relatório!") });
    j->definirFinanceiro(linhasFinanceiras(tp, tr));
    // Last, once the report window holds everything it needs from the generator.
    close();
}

// ---- the value-pick dialog ----------------------------------------------------------------------

frmgeradorad::frmgeradorad()
{
    // Built without names or a destination: abrirEscolha replaces the caption and the label, then
    // calls carregar and modificar for the list being filled.
    setObjectName(QStringLiteral("frmgeradorad"));
    setWindowTitle(QStringLiteral("Lista de"));
    lbltitulo = NovoRotulo(this, QStringLiteral("lbltitulo"), QStringLiteral("Lista de"));
    QFont f = lbltitulo->font();
    f.setBold(true);
    lbltitulo->setFont(f);
    cbolista = new ComboEscolha(this);
    cbolista->setObjectName(QStringLiteral("cbolista"));
    Rotular(lbltitulo, cbolista);
    cmdadicionar = NovoBotao(this, QStringLiteral("cmdadicionar"), QStringLiteral("Adicionar"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbltitulo);
    raiz->addWidget(cbolista);
    raiz->addWidget(cmdadicionar, 0, Qt::AlignRight);
    setMinimumWidth(fmt::twipsParaPixels(5000));
    connect(cmdadicionar, &QPushButton::clicked, this, &frmgeradorad::adicionar);
    AplicarFundo(this);
    JanelaNoTopo(QStringLiteral("ativo"), this);
}

void frmgeradorad::carregar(Cadastro cadastro, TipoConta tipo)
{
    AbrirConexao();
    // Emptied before the read, so that names of another register do not remain when the read
    // fails.
    cbolista->clear();
    QStringList nomes;
    // nomes lives outside the closure and stays empty if the read fails. The box is then left with
    // no entries and an empty text.
    relatarErro([&] { nomes = NomesCadastro(cadastro, tipo); });
    cbolista->addItems(nomes);
    // The first name is preselected, so the add button can be used at once.
    cbolista->definirTexto(nomes.isEmpty() ? QString() : nomes.first());
}

void frmgeradorad::modificar(const QString &chave)
{
    // A key is stored and not a pointer to the list, because the generator may be closed and
    // loaded again while the dialog is open. The list is looked up only when the button is
    // pressed.
    ListaDestino = chave;
}

void frmgeradorad::adicionar()
{
    // The generator closed by a run in the meantime is loaded again, hidden, and keeps the name.
    if (QListWidget *l = forms::form<frmgeradorret>()->lista(ListaDestino))
        l->addItem(cbolista->texto());
    // Closes whether or not the list was found, so each opening of the dialog adds at most one
    // name.
    close();
}

void AbrirGeradorIntegrado()
{
    forms::mostrar<frmgeradorret>();
}

} // namespace relatorios
