/*
 * Builds and runs the ledger window, one class for payables and receivables, with the kind fixed
 * at construction. montar creates the widgets, abrir fills the filter boxes and starts the reading
 * of rows, and a choice in a box stores the filters and reloads. Filters and preferred sort live
 * in the settings; column layout, last clicked sort, colours and font live in the kind's INI file.
 * The summary tab is computed when it is entered and kept in m_resumo, which the labels, both
 * exports and the printout share.
 */
#include "ledger/frmcontas.h"

#include "entry/lancadores.h"
#include "output/frmrecibo.h"

#include "core/cadastros.h"
#include "core/colunasini.h"
#include "core/comandos.h"
#include "core/conexao.h"
#include "core/cores.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "ledger/frmmenuspop.h"
#include "ledger/frmpersonalizar.h"
#include "ledger/lojacontas.h"
#include "ledger/lojaresumo.h"
#include "ledger/modcontas.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/ini.h"
#include "platform/listview.h"
#include "platform/relato.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <algorithm>

using namespace plataforma;
using namespace nucleo;
using namespace saida;
using namespace lancamento;

namespace livro {

// ---- the window --------------------------------------------------------------------------------

namespace {

const QString Aparencia = QStringLiteral("APARENCIA");
const QString Ordem = QStringLiteral("ORDEM");
const QString Tamanho = QStringLiteral("TAMANHO");
const QString Posicao = QStringLiteral("POSICAO");
constexpr int NumeroColunas = 11;

// One list column as it stands before the user changes it. larguraPadrao is text with a decimal
// comma, because it also serves as the default when the INI file is read (see colunasIni).
struct DefColuna
{
    const char *titulo;
    const char *chaveLargura;
    const char *larguraPadrao;
    Qt::Alignment alinhamento;
};

// Column 7 takes the kind's title and width key; the kinds (and so the sort tags) are the store's.
const DefColuna Colunas[NumeroColunas] = {
    { "ID", "id", "0", Qt::AlignLeft },
    { "Data", "data", "1340,2206", Qt::AlignHCenter },
    { "Centro de custo", "centro", "2890,2049", Qt::AlignLeft },
    { "Sub-centro", "subcentro", "2890,2049", Qt::AlignLeft },
    { "Forma de pagamento", "pagamento", "2890,2049", Qt::AlignLeft },
    { "Documento", "documento", "1839,6852", Qt::AlignLeft },
    { "", "", "2340,2837", Qt::AlignLeft },
    { "Venc.", "vencimento", "1340,2206", Qt::AlignHCenter },
    { "Valor", "valor", "1239,3072", Qt::AlignLeft },
    { "Estatus", "estatus", "1340,2206", Qt::AlignLeft },
    { "Informações Adicionais", "adicional", "2940,0948", Qt::AlignLeft },
};
// Colunas and the store's column types are read with the same index, so a column added on one side
// alone must stop the build.
static_assert(NumeroColunas == NumeroColunasContas);

// Index 6 is column 7, whose key is blank in Colunas: payables give "fornecedor" and receivables
// "cliente".
QString chaveLargura(TipoConta tipo, int i)
{
    return i == 6 ? textosContas(tipo).larguraContraparte : QString::fromUtf8(Colunas[i].chaveLargura);
}

// Empty text, other text and numbers beyond the range of int all give nullopt, which leaves the
// default to the caller.
std::optional<int> lerInteiro(const QString &texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

int px(double twips)
{
    return fmt::twipsParaPixels(twips);
}

// Strips the blanks and final colon that a label has for layout: " Fornecedor:" becomes
// "Fornecedor".
QString nomeAcessivel(const QString &rotulo)
{
    QString n = rotulo.trimmed();
    if (n.endsWith(u':'))
        n.chop(1);
    return n;
}

} // namespace

// montar has to come first, since the sort and the column layout act on the list it creates. No
// rows are read here; that starts in abrir.
frmcontas::frmcontas(TipoConta tipo)
    : m_tipo(tipo)
{
    montar();
    // Load: the first tab, the preferred sort, the column layout.
    XTab->setCurrentIndex(0);
    ordernar();
    CarregarColuna();
}

QString frmcontas::arquivoIni() const
{
    return ArquivoINI(tracos(m_tipo).arquivoIni);
}

// Creates every widget of both tabs, connects them and lays them out once. The tab order matters:
// abaMudou takes index 1 for the summary.
void frmcontas::montar()
{
    const TextosContas &tx = textosContas(m_tipo);
    const bool pagar = m_tipo == TipoConta::Pagar;
    setWindowTitle(tx.tituloJanela);
    resize(1024, 640);

    XTab = new QTabWidget(this);
    XTab->setObjectName(QStringLiteral("XTab"));
    XTab->setAccessibleName(QStringLiteral("Abas"));
    picBg = new QWidget;
    picBg->setObjectName(QStringLiteral("picBg"));
    XTab->addTab(picBg, QStringLiteral("EXIBIR DADOS"));
    auto *resumo = new QWidget;
    resumo->setObjectName(QStringLiteral("resumo"));
    XTab->addTab(resumo, QStringLiteral("RESUMO"));

    // Makes one filter box. All seven report to the same slot, which reads the state of the boxes
    // afresh, so none needs a handler of its own.
    auto combo = [&](const QString &nome, const QString &rotuloTexto, const QString &dica) {
        auto *c = new ComboEscolha(picBg);
        c->setObjectName(nome);
        c->setMaxVisibleItems(20);
        c->setToolTip(dica);
        c->setAccessibleName(nomeAcessivel(rotuloTexto));
        connect(c, &ComboEscolha::escolhido, this, &frmcontas::filtroEscolhido);
        return c;
    };
    const QString dicaFiltro = QStringLiteral("Selecione para filtrar os dados da forma desejada");
    cboempresas = combo(QStringLiteral("cboempresas"), QStringLiteral("Filtrar dados pela empresa:"), dicaFiltro);
    cbofiltro = combo(QStringLiteral("cbofiltro"), QStringLiteral("Filtrar dados por:"), dicaFiltro);
    cbotipo = combo(QStringLiteral("cbotipo"), QStringLiteral("Estatus:"),
        QStringLiteral("Selecione o tipo de estatus que deseja visualizar"));
    cboContraparte = combo(tx.nomeContraparte, tx.rotuloContraparte, tx.dicaContraparte);
    cbocentro = combo(QStringLiteral("cbocentro"), tx.rotuloCentro, tx.dicaCentro);
    cbobase = combo(QStringLiteral("cbobase"), QStringLiteral(" Baseado em:"),
        QStringLiteral("Selecione o tipo de base que deseja usar (data de cadastro ou data de vencimento)"));
    cbopagamento = combo(QStringLiteral("cbopagamento"), QStringLiteral("Forma de pagamento:"),
        QStringLiteral("Selecione a forma de pagamento que deseja visualizar"));
    // Layout texts until the fillers and the stored filters run.
    cbofiltro->addItems(itensPeriodo());
    cbofiltro->definirTexto(TodosOsDados);
    cbotipo->addItems(itensEstatus());
    cbotipo->definirTexto(PendentesEConcluidos);
    cbobase->addItems(itensBase());
    cbobase->definirTexto(DataCad);
    cboempresas->definirTexto(TodosOsDados);
    cboContraparte->definirTexto(tx.todosContraparte);
    cbocentro->definirTexto(tx.todosCentro);
    cbopagamento->definirTexto(TodasAsFormas);

    // Makes an empty filter bar; par relies on its layout being a QHBoxLayout.
    auto barra = [&](const QString &nome) {
        auto *b = new QWidget(picBg);
        b->setObjectName(nome);
        auto *l = new QHBoxLayout(b);
        l->setContentsMargins(4, 1, 4, 1);
        l->setSpacing(6);
        return b;
    };
    // Puts a label and its box side by side on a bar. The box was created as a child of the page
    // and moves to the bar here; esticar is its share of the spare width.
    auto par = [&](QWidget *b, const QString &nomeRotulo, const QString &texto, ComboEscolha *c, int esticar) {
        auto *l = static_cast<QHBoxLayout *>(b->layout());
        QLabel *r = NovoRotulo(b, nomeRotulo, texto);
        r->setBuddy(c);
        c->setParent(b);
        l->addWidget(r);
        l->addWidget(c, esticar);
    };
    picTopEmpresa = barra(QStringLiteral("picTopEmpresa"));
    par(picTopEmpresa, QStringLiteral("Label9"), QStringLiteral("Filtrar dados pela empresa:"), cboempresas, 0);
    cboempresas->setMinimumWidth(320);
    static_cast<QHBoxLayout *>(picTopEmpresa->layout())->addStretch(1);
    pictop1 = barra(QStringLiteral("pictop1"));
    pictop2 = barra(QStringLiteral("pictop2"));
    // The kinds arrange the same boxes differently: payables put the status before the
    // counterpart, receivables after it, and the second bars differ as well.
    if (pagar) {
        par(pictop1, QStringLiteral("Label1"), QStringLiteral("Filtrar dados por:"), cbofiltro, 1);
        par(pictop1, QStringLiteral("Label2"), QStringLiteral("Estatus:"), cbotipo, 1);
        par(pictop1, QStringLiteral("Label5"), tx.rotuloContraparte, cboContraparte, 1);
        par(pictop2, QStringLiteral("Label6"), tx.rotuloCentro, cbocentro, 1);
        par(pictop2, QStringLiteral("Label3"), QStringLiteral(" Baseado em:"), cbobase, 1);
        par(pictop2, QStringLiteral("Label4"), QStringLiteral("Forma de pagamento:"), cbopagamento, 1);
    } else {
        par(pictop1, QStringLiteral("Label1"), QStringLiteral("Filtrar dados por:"), cbofiltro, 1);
        par(pictop1, QStringLiteral("Label5"), tx.rotuloContraparte, cboContraparte, 1);
        par(pictop1, QStringLiteral("Label2"), QStringLiteral("Estatus:"), cbotipo, 1);
        par(pictop2, QStringLiteral("Label4"), QStringLiteral("Forma de pagamento:"), cbopagamento, 1);
        par(pictop2, QStringLiteral("Label6"), tx.rotuloCentro, cbocentro, 1);
        par(pictop2, QStringLiteral("Label3"), QStringLiteral(" Baseado em:"), cbobase, 1);
    }

    lista = new ListaRelatorio(picBg);
    lista->setObjectName(tx.nomeLista);
    lista->setAccessibleName(tx.tituloJanela);
    TabelaColunas colunas;
    // Must supply a type for each of the NumeroColunas columns, as the loop reads it by index.
    const std::vector<TipoColuna> tipos = tiposColunasContas();
    for (int i = 0; i < NumeroColunas; ++i) {
        const DefColuna &d = Colunas[i];
        const QString titulo = i == CContraparte ? tx.tituloContraparte : QString::fromUtf8(d.titulo);
        // The width is dereferenced unchecked, so each default in Colunas has to be a number
        // lerLargura can read.
        colunas.coluna(tipos[size_t(i)], titulo, *lerLargura(QString::fromLatin1(d.larguraPadrao)), d.alinhamento);
    }
    lista->definirColunas(colunas);
    connect(lista, &ListaRelatorio::cabecalhoClicado, this, &frmcontas::cabecalhoClicado);
    // The row passed by the signal is ignored; alterar finds the entry through codigoAtual, as the
    // button does.
    connect(lista, &ListaRelatorio::duploClique, this, [this](int) { alterar(); });
    connect(lista, &ListaRelatorio::menuPedido, this, &frmcontas::menuContexto);
    // The menu is asked for through a function and not built now, so MenuContas runs at the time
    // the list wants it.
    lista->definirMenu([this] { return MenuContas(m_tipo); });

    lblTotais = new QLabel(picBg);
    lblTotais->setObjectName(tx.nomeTotais);

    cmdadicionar = NovoBotao(picBg, QStringLiteral("cmdadicionar"), tx.botaoAdicionar);
    cmdmultiplos = NovoBotao(picBg, QStringLiteral("cmdmultiplos"), tx.botaoMultiplos);
    cmdalterar = NovoBotao(picBg, QStringLiteral("cmdalterar"), QStringLiteral("Alterar"));
    cmdrecibo = NovoBotao(picBg, QStringLiteral("cmdrecibo"), QStringLiteral("Recibo"));
    cmdremover = NovoBotao(picBg, QStringLiteral("cmdremover"), QStringLiteral("Remover"));
    cmdconfigsoft = NovoBotao(picBg, QStringLiteral("cmdconfigsoft"), QStringLiteral("Personalizar software"));

    cmdimprimir = NovoBotao(resumo, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Resumo"));
    cmdtxt = NovoBotao(resumo, QStringLiteral("cmdtxt"), QStringLiteral("Salvar em TXT"));
    cmdhtml = NovoBotao(resumo, QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"));
    // Buttons stay disabled until their slots are connected. montarResumo enables the three of the
    // summary tab, and the loop further down enables the rest.
    for (QPushButton *b :
        { cmdadicionar, cmdmultiplos, cmdalterar, cmdrecibo, cmdremover, cmdconfigsoft, cmdimprimir, cmdtxt, cmdhtml })
        b->setEnabled(false);
    montarResumo(resumo);

    // The launchers are free functions; passing the window as context ends the connection with it.
    connect(cmdadicionar, &QPushButton::clicked, this, pagar ? AdicionarDespesa : AdicionarReceita);
    connect(cmdmultiplos, &QPushButton::clicked, this, pagar ? AdicionarMultiplasDespesas : AdicionarMultiplasReceitas);
    connect(cmdalterar, &QPushButton::clicked, this, &frmcontas::alterar);
    connect(cmdremover, &QPushButton::clicked, this, &frmcontas::remover);
    connect(cmdrecibo, &QPushButton::clicked, this, &frmcontas::recibo);
    connect(cmdconfigsoft, &QPushButton::clicked, this, [this] { AbrirPersonalizar(m_tipo); });
    for (QPushButton *b : { cmdadicionar, cmdmultiplos, cmdalterar, cmdremover, cmdrecibo, cmdconfigsoft })
        b->setEnabled(true);

    // Connected after both tabs exist, so that adding them does not run abaMudou.
    connect(XTab, &QTabWidget::currentChanged, this, &frmcontas::abaMudou);
    carregartela();
}

// The list is not touched here: after a removal RemoverContas announces the change, and the reload
// follows from that. A refusal or failure needs no handling either, as it leaves the rows in
// place.
void frmcontas::remover()
{
    RemoverContas(m_tipo, codigosSelecionados());
}

// Without a selected row nothing happens. The code is also left in CodigoSelecionado before the
// dialog opens.
void frmcontas::alterar()
{
    const auto codigo = codigoAtual();
    if (!codigo)
        return;
    CodigoSelecionado = *codigo;
    EditarConta(m_tipo, *codigo);
}

void frmcontas::recibo()
{
    const auto codigo = codigoAtual();
    if (!codigo)
        return;
    CodigoSelecionado = *codigo;
    AbrirRecibo(m_tipo, *codigo);
}

// The base constructor has run montar by the time these members are initialised, so the shared
// widgets already exist and can be taken under the names used for payables.
frmcpagar::frmcpagar()
    : frmcontas(TipoConta::Pagar)
    , lstpagar(lista)
    , lblpagarest(lblTotais)
    , cbofornecedor(cboContraparte)
{
    setObjectName(QStringLiteral("frmcpagar"));
}

// Same arrangement as frmcpagar: the members name widgets that the base has built.
frmcreceber::frmcreceber()
    : frmcontas(TipoConta::Receber)
    , lstreceber(lista)
    , lbreceberest(lblTotais)
    , cbocliente(cboContraparte)
{
    setObjectName(QStringLiteral("frmcreceber"));
}

frmcontas *janelaContas(TipoConta tipo)
{
    if (tipo == TipoConta::Pagar)
        return forms::form<frmcpagar>();
    return forms::form<frmcreceber>();
}

frmcontas *janelaContasCarregada(TipoConta tipo)
{
    if (tipo == TipoConta::Pagar)
        return forms::carregado<frmcpagar>();
    return forms::carregado<frmcreceber>();
}

void AbrirControleDespesas()
{
    forms::form<frmcpagar>()->abrir();
}

void AbrirControleReceitas()
{
    forms::form<frmcreceber>()->abrir();
}

// Shows the window and starts the reading of its rows. A visible window is refreshed at once and
// then reloaded; a hidden one hands the showing to CarregarContas as a callback. A call during a
// running load starts no other, and shows nothing if the window is hidden.
void frmcontas::abrir()
{
    // Opened again while its rows are read: brought to the front, not read a second time.
    if (ContasEmCarga(this)) {
        if (isVisible())
            forms::mostrar(this);
        return;
    }
    // The order counts: the boxes are cleared and filled first, and carregardados then puts the
    // stored filter texts in, so those are the last texts the boxes receive.
    const auto mostrar = [this] {
        forms::mostrar(this);
        // A failing database is reported once; every box still holds its first item.
        relatarPrimeiroErro({ [this] { preencherCaixa(Caixa::Contraparte); }, [this] { preencherCaixa(Caixa::Centro); },
            [this] { preencherCaixa(Caixa::Empresa); }, [this] { preencherCaixa(Caixa::Pagamento); } });
        carregardados();
        CarregarConfigSoft();
    };
    if (isVisible()) {
        mostrar();
        CarregarContas(m_tipo);
        return;
    }
    // Opened now: the rows are read while it is put on screen.
    CarregarContas(m_tipo, mostrar);
}

// ---- filter boxes -------------------------------------------------------------------------------

void frmcontas::preencher(ComboEscolha *caixa, const QString &primeiro, Cadastro cadastro, bool definirTexto)
{
    // The catch-all goes in before the registry is read. If NomesCadastro throws, the box is still
    // usable with that one item.
    caixa->clear();
    caixa->addItem(primeiro);
    // True for the company box alone: the company has no settings key, so carregardados would not
    // give that box a text.
    if (definirTexto)
        caixa->definirTexto(primeiro);
    caixa->addItems(NomesCadastro(cadastro, m_tipo));
}

// Lets database errors through. abrir gathers those of four boxes into one report, while
// preencherRelatando reports for a single box.
void frmcontas::preencherCaixa(Caixa qual)
{
    const TextosContas &tx = textosContas(m_tipo);
    switch (qual) {
    case Caixa::Contraparte:
        preencher(cboContraparte, tx.todosContraparte, Cadastro::Contraparte, false);
        break;
    case Caixa::Centro:
        preencher(cbocentro, tx.todosCentro, Cadastro::Centro, false);
        break;
    case Caixa::Empresa:
        preencher(cboempresas, TodasAsEmpresas, Cadastro::Empresa, true);
        break;
    case Caixa::Pagamento:
        preencher(cbopagamento, TodasAsFormas, Cadastro::Pagamento, false);
        break;
    }
}

// The form for refreshing one box on its own, used by the four methods below: an error is reported
// here and does not reach their callers.
void frmcontas::preencherRelatando(Caixa qual)
{
    relatarErro([&] { preencherCaixa(qual); });
}

void frmcontas::carregarContraparte()
{
    preencherRelatando(Caixa::Contraparte);
}

void frmcontas::carregarCentros()
{
    preencherRelatando(Caixa::Centro);
}

void frmcontas::carregarEmpresas()
{
    preencherRelatando(Caixa::Empresa);
}

void frmcontas::pagamento()
{
    preencherRelatando(Caixa::Pagamento);
}

// Reads the stored filter, with the kind's catch-all texts as defaults for missing keys. The
// company is not stored, so f.empresa keeps its initial "Todas as empresas".
FiltroContas FiltroGuardado(TipoConta tipo)
{
    const TextosContas &tx = textosContas(tipo);
    const QString &s = cfg::Configuracoes;
    FiltroContas f;
    f.periodo = cfg::ler(s, tx.chaveFiltro, TodosOsDados);
    f.estatus = cfg::ler(s, tx.chaveMostrar, PendentesEConcluidos);
    f.base = cfg::ler(s, tx.chaveBase, DataCad);
    f.pagamento = cfg::ler(s, tx.chavePagamento, TodasAsFormas);
    f.contraparte = cfg::ler(s, tx.chaveContraparte, tx.todosContraparte);
    f.centro = cfg::ler(s, tx.chaveCentro, tx.todosCentro);
    return f;
}

// Sets the five boxes that CaixasFiltro holds. The date base is not among them, which is why the
// whole filter is returned: the caller can take base from it.
FiltroContas MostrarFiltrosGuardados(TipoConta tipo, const CaixasFiltro &c)
{
    FiltroContas f = FiltroGuardado(tipo);
    c.periodo->definirTexto(f.periodo);
    c.estatus->definirTexto(f.estatus);
    c.contraparte->definirTexto(f.contraparte);
    c.centro->definirTexto(f.centro);
    c.pagamento->definirTexto(f.pagamento);
    return f;
}

// Writes the five texts in one call and returns the outcome unreported, so a caller can add writes
// of its own before telling the user.
Escrita GuardarFiltros(TipoConta tipo, const CaixasFiltro &c)
{
    const TextosContas &tx = textosContas(tipo);
    return cfg::gravar(cfg::Configuracoes,
        { { tx.chaveFiltro, c.periodo->texto() }, { tx.chaveMostrar, c.estatus->texto() },
            { tx.chavePagamento, c.pagamento->texto() }, { tx.chaveContraparte, c.contraparte->texto() },
            { tx.chaveCentro, c.centro->texto() } });
}

void frmcontas::SalvarDados()
{
    Escrita e = GuardarFiltros(m_tipo, { cbofiltro, cbotipo, cboContraparte, cbocentro, cbopagamento });
    // The base follows only when the first write succeeded, so e holds the first failure and the
    // user sees one message at most.
    if (e)
        e = cfg::gravar(cfg::Configuracoes, textosContas(m_tipo).chaveBase, cbobase->texto());
    RelatarEscrita(e);
}

void frmcontas::carregardados()
{
    // The call inside sets the other five boxes; what it returns supplies the sixth text.
    cbobase->definirTexto(
        MostrarFiltrosGuardados(m_tipo, { cbofiltro, cbotipo, cboContraparte, cbocentro, cbopagamento }).base);
}

// What the boxes show at this moment, the company included, unlike FiltroGuardado, which knows
// only the stored texts.
FiltroContas frmcontas::filtro() const
{
    FiltroContas f;
    f.periodo = cbofiltro->texto();
    f.estatus = cbotipo->texto();
    f.base = cbobase->texto();
    f.pagamento = cbopagamento->texto();
    f.contraparte = cboContraparte->texto();
    f.centro = cbocentro->texto();
    f.empresa = cboempresas->texto();
    return f;
}

// Runs for any of the seven boxes. A company choice stores nothing new of its own but still needs
// the reload.
void frmcontas::filtroEscolhido()
{
    SalvarDados();
    CarregarContas(m_tipo);
}

// ---- layout ------------------------------------------------------------------------------------

void frmcontas::resizeEvent(QResizeEvent *e)
{
    Janela<QWidget>::resizeEvent(e);
    carregartela();
}

void frmcontas::carregartela()
{
    // A resize can only be laid out once montar has created the tab widget.
    if (!XTab)
        return;
    // Sizes in twips of the window's inner area, positions measured from the top of the tab strip.
    const double W = fmt::pixelsParaTwips(width());
    const double H = fmt::pixelsParaTwips(height());
    XTab->setGeometry(0, 0, width(), height());
    // The page starts under the tab bar.
    const int topoPagina = XTab->tabBar()->sizeHint().height() + 1;
    // Places a control given in twips from the top of the tab strip. Its parent is the page, which
    // begins lower, so the page's start is taken off in pixels. Were a pixel 15 twips and the page
    // to start at 25, a topo of 1500 would be 100 pixels and the control would sit at 75.
    auto colocar = [&](QWidget *w, double esquerda, double topo, double largura, double altura) {
        if (largura < 0 || altura < 0)
            return; // too small a window: the control keeps its size
        w->setGeometry(px(esquerda), px(topo) - topoPagina, px(largura), px(altura));
    };
    const double largura = W - 30;
    colocar(picTopEmpresa, 0, 360, largura, 410);
    colocar(pictop1, 0, 720, largura, 410);
    colocar(pictop2, 0, 1080, largura, 425);
    // Totals and buttons hang from the bottom edge. With H at 9600 the totals line starts at 8280,
    // and the list gets min(7035, 6765) = 6765 twips, so it runs from 1500 to 8265 and ends 15
    // above that line.
    const double topoTotais = H - 1320;
    const double alturaTotais = 255;
    // The list ends where the totals line begins, so the line never covers its last rows.
    colocar(lista, 0, 1500, largura, std::min(H - 2565, topoTotais - 1500 - 15));
    colocar(lblTotais, 0, topoTotais, largura, alturaTotais);
    const double topoBotoes = H - 1000;
    QPushButton *ordem[6] = { cmdadicionar, cmdmultiplos, cmdalterar, cmdremover, cmdrecibo, cmdconfigsoft };
    // Payables show the receipt button before the remove button. Positions and widths belong to
    // the slots, so the swapped buttons also take each other's width.
    if (m_tipo == TipoConta::Pagar)
        std::swap(ordem[3], ordem[4]);
    const double esquerdas[6] = { 0, 1920, 4200, 5520, 6960, 8280 };
    const double larguras[6] = { 1935, 2295, 1335, 1455, 1335, 3735 };
    for (int i = 0; i < 6; ++i)
        colocar(ordem[i], esquerdas[i], topoBotoes, larguras[i], 375);
    lista->viewport()->update();
}

// The figures are computed anew at each entry to the summary tab; going back to the list costs
// nothing.
void frmcontas::abaMudou(int indice)
{
    if (indice == 1)
        CarregarResumo();
}

// ---- summary tab -----------------------------------------------------------------------------------

namespace {

// Label and amount names in the order of a block's six lines. Together with a suffix from
// SufixosBlocos they give the object names: "lbltotal" and "dia" make "lbltotaldia".
const char *const NomesValores[6]
    = { "lbltotal", "lblvalortotal", "lbltotalpen", "lblvalortotalpen", "lbltotalcon", "lblvalortotalcon" };
const char *const SufixosBlocos[NumeroBlocos] = { "", "dia", "mes", "ano" };
// Heading backgrounds of the blocks all, day, month and year.
const char *const CoresBlocos[NumeroBlocos] = { "&HC0FFFF", "&HC0E0FF", "&HC0FFC0", "&HFFC0C0" };

// Twips inside the tab.
constexpr double LarguraRotulo = 5775;
constexpr double AlturaRotulo = 255;
// Left edges of the two block columns; posicionarResumo picks one with b / 2.
constexpr double EsquerdaColunas[2] = { 120, 6000 };
constexpr double DistanciaBlocos = 3000; // upper heading to lower heading
constexpr double PrimeiroValor = 480; // heading to its first value
constexpr double PassoValor = 360;

} // namespace

void frmcontas::montarResumo(QWidget *aba)
{
    QFont fonte(saida::familiaFonte(QStringLiteral("MS Sans Serif")));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSizeF(8.25);
    QFont negrito = fonte;
    negrito.setBold(true);
    // Without a grid the summary carries captions but no figures read from the database. The
    // headings need only the captions, and the value labels start empty.
    m_resumo = sumarioResumo(periodosResumo(sistema::hoje()), nullptr);
    // Pointers to the members, so that the loop can fill them. The order total, day, month, year
    // must match SufixosBlocos, CoresBlocos and the blocks of m_resumo.
    QLabel **titulos[NumeroBlocos] = { &lblresumototal, &lbldia, &lblmes, &lblano };
    const QString nomesTitulos[NumeroBlocos] = { QStringLiteral("lblresumototal"), QStringLiteral("lbldia"),
        QStringLiteral("lblmes"), QStringLiteral("lblano") };
    for (int b = 0; b < NumeroBlocos; ++b) {
        QLabel *t = NovoRotulo(aba, nomesTitulos[b], m_resumo.blocos[size_t(b)].legenda);
        t->setFont(negrito);
        // A child label does not paint its own background by default; without this the heading
        // colour would not show.
        t->setAutoFillBackground(true);
        QPalette p = t->palette();
        p.setColor(QPalette::Window, fmt::corVB(QString::fromLatin1(CoresBlocos[b])));
        // The text colour is fixed along with the background, or a theme with light text could
        // make the heading hard to read.
        p.setColor(QPalette::WindowText, Qt::black);
        t->setPalette(p);
        *titulos[b] = t;
        for (int v = 0; v < 6; ++v) {
            QLabel *l = NovoRotulo(
                aba, QString::fromLatin1(NomesValores[v]) + QString::fromLatin1(SufixosBlocos[b]), QString());
            l->setFont(fonte);
            valoresResumo[size_t(b)][size_t(v)] = l;
        }
    }
    Shape1 = new QFrame(aba);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::NoFrame);
    Shape1->setAutoFillBackground(true);
    QPalette p = Shape1->palette();
    // With no frame shape, the bar is nothing but its background, painted in the palette's Mid
    // colour.
    p.setColor(QPalette::Window, p.color(QPalette::Mid));
    Shape1->setPalette(p);

    connect(cmdtxt, &QPushButton::clicked, this, &frmcontas::salvarResumoTxt);
    connect(cmdhtml, &QPushButton::clicked, this, &frmcontas::salvarResumoHtml);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmcontas::imprimirResumo);
    for (QPushButton *b : { cmdimprimir, cmdtxt, cmdhtml })
        b->setEnabled(true);
    // Last, because it measures and moves the labels, the bar and the buttons created before.
    posicionarResumo();
}

// Works out each position from the block number, which assumes the order total, day, month, year.
// For the year block, b = 3: b / 2 = 1 gives the left edge 6000 and b % 2 = 1 adds 3000 to the
// top. Its third value, v = 2, then lies at topo + 3000 + 480 + 720 = topo + 4200.
void frmcontas::posicionarResumo()
{
    const double topo = textosResumo(m_tipo).topoBlocos;
    // One line of the font, should the system font be larger than the layout's line.
    const int altura = std::max(px(AlturaRotulo), lbldia->fontMetrics().height() + 2);
    for (int b = 0; b < NumeroBlocos; ++b) {
        // All and day in the left column, month and year in the right; all and month above.
        const double esquerda = EsquerdaColunas[b / 2];
        const double topoBloco = topo + (b % 2) * DistanciaBlocos;
        QLabel *titulo = b == BlocoTotal ? lblresumototal : b == BlocoDia ? lbldia : b == BlocoMes ? lblmes : lblano;
        titulo->setGeometry(px(esquerda), px(topoBloco), px(LarguraRotulo), altura);
        for (int v = 0; v < 6; ++v)
            valoresResumo[size_t(b)][size_t(v)]->setGeometry(
                px(esquerda), px(topoBloco + PrimeiroValor + v * PassoValor), px(LarguraRotulo), altura);
    }
    // The bar lies below both rows of blocks, at topo + 6000, and spans the two columns: 6000 +
    // 5775 - 120 = 11655 twips.
    const double topoBarra = topo + 2 * DistanciaBlocos;
    Shape1->setGeometry(
        px(EsquerdaColunas[0]), px(topoBarra), px(EsquerdaColunas[1] + LarguraRotulo - EsquerdaColunas[0]), px(135));
    const double topoBotoes = topoBarra + 135 + 240;
    cmdimprimir->setGeometry(px(120), px(topoBotoes), px(2295), px(375));
    cmdtxt->setGeometry(px(2520), px(topoBotoes), px(2295), px(375));
    cmdhtml->setGeometry(px(4920), px(topoBotoes), px(2295), px(375));
}

// Computes the figures through CalculoAparte and shows them. Success and failure both end in
// mostrarResumo and the signal; an interrupted run leaves summary and labels as they were and
// emits nothing.
void frmcontas::CarregarResumo()
{
    // One list of periods serves both the query and the captions, so the two agree even if the day
    // changes while the figures are computed.
    const std::vector<nucleo::Periodo> periodos = periodosResumo(sistema::hoje());
    const TipoConta tipo = m_tipo;
    nucleo::Grade g;
    // The kind is part of the calculation's name, which keeps the payables summary apart from the
    // receivables one. The grid is used only after the result Pronto.
    switch (CalculoAparte::calcular(QStringLiteral("frmcontas.resumo.") + QString::number(int(tipo)), this,
        [&](qdb::Banco &b) { g = LojaResumo(b, tipo).ler(periodos); })) {
    case CalculoAparte::Fim::Pronto:
        m_resumo = sumarioResumo(periodos, &g);
        break;
    case CalculoAparte::Fim::Falhou:
        // No figure of an earlier run stays beside the failure.
        m_resumo = sumarioResumo(periodos, nullptr);
        break;
    case CalculoAparte::Fim::Interrompido:
        return;
    }
    mostrarResumo();
    // Emitted after the labels are set, so a receiver finds them up to date; after a failure they
    // hold the summary without figures.
    Q_EMIT resumoAtivado();
}

// Copies m_resumo into the labels. Exports and printing take the same object, so they carry the
// figures on screen.
void frmcontas::mostrarResumo()
{
    QLabel *titulos[NumeroBlocos] = { lblresumototal, lbldia, lblmes, lblano };
    for (int b = 0; b < NumeroBlocos; ++b) {
        const saida::BlocoSumario &bloco = m_resumo.blocos[size_t(b)];
        titulos[b]->setText(bloco.legenda);
        for (int v = 0; v < 6; ++v)
            valoresResumo[size_t(b)][size_t(v)]->setText(bloco.linhas[size_t(v)].texto());
    }
}

namespace {

// The frame of the summary's three outputs.
saida::QuadroExportacao quadroResumo(TipoConta tipo, saida::Formato formato)
{
    // Only the dialog title and the file filter depend on the format. The printout therefore uses
    // the TXT frame and shares the remaining settings.
    saida::QuadroExportacao q;
    q.layout = saida::Layout::Resumo;
    q.somenteRotulos = true;
    const bool txt = formato == saida::Formato::TXT;
    q.tituloDialogo = txt ? QStringLiteral("Salvar resumo em txt") : QStringLiteral("Salvar resumo em html");
    q.filtro
        = txt ? QStringLiteral("Arquivos de texto (*.txt)|*.txt") : QStringLiteral("Arquivos HTML (*.html)|*.html");
    q.acrescentarExtensao = false;
    q.titulo = textosResumo(tipo).titulo;
    q.cabecalho = q.titulo;
    q.slogan = QStringLiteral("Quillon o seu gerenciador financeiro!");
    q.linhasAposTituloGrupo = 1;
    q.linhasAposGrupo = 2;
    return q;
}

} // namespace

// Writes m_resumo as last computed; the database is not read again for an export.
void frmcontas::salvarResumoTxt()
{
    saida::c_relatorios exportador;
    saida::ExportarSumario(exportador, saida::Formato::TXT, quadroResumo(m_tipo, saida::Formato::TXT), m_resumo, this);
}

void frmcontas::salvarResumoHtml()
{
    saida::c_relatorios exportador;
    saida::ExportarSumario(
        exportador, saida::Formato::HTML, quadroResumo(m_tipo, saida::Formato::HTML), m_resumo, this);
}

void frmcontas::imprimirResumo()
{
    saida::ImprimirSumario(quadroResumo(m_tipo, saida::Formato::TXT), m_resumo, this);
}

// ---- sort ---------------------------------------------------------------------------------------

void frmcontas::ordernar()
{
    // Applies the sort chosen in the personalisation. A stored direction other than "asc", in
    // whatever case, counts as descending.
    const TextosContas &tx = textosContas(m_tipo);
    const QString ordem = cfg::ler(cfg::Configuracoes, tx.chaveOrdem, QStringLiteral("ASC"));
    lista->definirOrdem(ordem.toLower() == QStringLiteral("asc") ? Qt::AscendingOrder : Qt::DescendingOrder);
    const QString nome = cfg::ler(cfg::Configuracoes, tx.chaveOrganizar, QStringLiteral("Data de cadastro")).toLower();
    // The names are lower case, hence the lowered setting, and their columns are 1-based while the
    // list's sort key is 0-based: "data de vencimento" is 8 and sets key 7. An unknown name leaves
    // the key as it is.
    for (const auto &[n, coluna] : tx.nomesOrdem)
        if (n == nome) {
            lista->definirChaveOrdenacao(coluna - 1);
            break;
        }
    aplicarOrdemAtual();
}

void frmcontas::aplicarOrdemAtual()
{
    // Dates sort as dates and amounts as numbers, whatever sets the order.
    const int chave = lista->chaveOrdenacao();
    // The header works with 1-based columns, so the key goes up by one again.
    AtualizarIconesCabecalho(false, 10, 11, lista, chave + 1);
    lista->definirOrdenada(false);
    lista->ordenar();
}

// The sort must come before the saving: OrdenarLista settles the new direction and SalvarOrdem
// reads it back from the list. The row colours are then applied to the new order.
void frmcontas::cabecalhoClicado(int coluna)
{
    OrdenarLista(false, 10, 11, lista, coluna);
    SalvarOrdem(QString::number(coluna));
    carregarCor();
}

// Stores the 1-based column and the direction, "0" for ascending and "1" for descending, as
// CarregarOrdem expects them.
void frmcontas::SalvarOrdem(const QString &id)
{
    // Both keys in one write: each write syncs the file to disk.
    RelatarEscrita(ini::gravar(arquivoIni(), Ordem,
        { { QStringLiteral("id"), id },
            { QStringLiteral("tipo"),
                lista->ordem() == Qt::AscendingOrder ? QStringLiteral("0") : QStringLiteral("1") } }));
}

// Restores the last clicked sort. Missing or unreadable values count as 0, and a column of 0 or
// beyond the list's last falls to the preferred sort. With id 8 and tipo 1 stored, the list is set
// to ascending and OrdenarLista turns it to descending on the due date.
void frmcontas::CarregarOrdem()
{
    const QString ini = arquivoIni();
    const int id = lerInteiro(LerINI(Ordem, QStringLiteral("id"), QStringLiteral("0"), ini)).value_or(0);
    const int tipo = lerInteiro(LerINI(Ordem, QStringLiteral("tipo"), QStringLiteral("0"), ini)).value_or(0);
    if (id >= 1 && id <= lista->numeroColunas()) {
        // OrdenarLista reverses the direction: start from the opposite of the stored one.
        lista->definirOrdem(tipo == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
        OrdenarLista(false, 10, 11, lista, id);
    } else {
        // No header clicked yet: the preferred column and direction of the personalisation stay.
        aplicarOrdemAtual();
    }
    carregarCor();
}

// Run after a sort by cabecalhoClicado and CarregarOrdem; the status and due-date columns are
// handed over by index.
void frmcontas::carregarCor()
{
    aplicarCoresLinhas(lista, arquivoIni(), CEstatus, CVencimento);
}

// ---- columns and font -----------------------------------------------------------------------------

ColunasIni frmcontas::colunasIni() const
{
    // The kind is copied so that the width-key function does not hold on to the window. Loading
    // and saving both use this description and so agree on file, sections and keys.
    const TipoConta tipo = m_tipo;
    return { arquivoIni(), Tamanho, Posicao, [tipo](int i) { return chaveLargura(tipo, i); },
        [](int i) { return QString::fromLatin1(Colunas[i].larguraPadrao); } };
}

void frmcontas::CarregarColuna()
{
    CarregarColunasIni(lista, colunasIni());
}

void frmcontas::SalvarColuna()
{
    RelatarEscrita(SalvarColunasIni(lista, colunasIni()));
}

void frmcontas::CarregarConfigSoft()
{
    // A value that cannot be read takes its default (size 9, black), never what the list showed before.
    const QString ini = arquivoIni();
    QFont fonte = lista->font();
    bool ok = false;
    // A decimal comma is accepted: "8,25" is read as 8.25.
    const double tamanho = LerINI(Aparencia, QStringLiteral("fontetamanho"), QStringLiteral("9"), ini)
                               .trimmed()
                               .replace(u',', u'.')
                               .toDouble(&ok);
    // Zero, negative and very large sizes fall back to 9 as unreadable text does; Qt accepts only
    // positive point sizes.
    fonte.setPointSizeF(ok && tamanho > 0 && tamanho < 200 ? tamanho : 9);
    const QString nome = LerINI(Aparencia, QStringLiteral("fonte"), QStringLiteral("Arial"), ini).trimmed();
    const QString baixo = nome.toLower();
    // These two common names, and an empty one, stand for the system's general font; any other
    // name is used as typed.
    if (baixo == QStringLiteral("arial") || baixo == QStringLiteral("ms sans serif") || nome.isEmpty())
        fonte.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    else
        fonte.setFamily(nome);
    fonte.setStyleHint(QFont::SansSerif);
    lista->setFont(fonte);
    const std::optional<QColor> cor
        = converterCorLinha(LerINI(Aparencia, QStringLiteral("fontecor"), QStringLiteral("0"), ini));
    QPalette p = lista->palette();
    // The colour goes into the list's own palette, so the rest of the window keeps its text
    // colour.
    p.setColor(QPalette::Text, cor.value_or(QColor(Qt::black)));
    lista->setPalette(p);
}

// ---- selection -----------------------------------------------------------------------------------

QList<qint64> frmcontas::codigosSelecionados() const
{
    QList<qint64> r;
    for (int l : lista->linhasSelecionadas())
        r << lista->chaveLinha(l);
    return r;
}

// Picks the entry for actions on a single row: the current row if it is selected, else the first
// of the selected ones. The current row alone is not enough, since it can keep the focus after
// being deselected; nullopt means that no row is selected.
std::optional<qint64> frmcontas::codigoAtual() const
{
    const int atual = lista->linhaAtual();
    if (atual >= 0 && lista->selecionada(atual))
        return lista->chaveLinha(atual);
    const QList<int> sel = lista->linhasSelecionadas();
    if (sel.isEmpty())
        return std::nullopt;
    return lista->chaveLinha(sel.first());
}

// ---- unload ----------------------------------------------------------------------------------------

void frmcontas::aoFechar(QCloseEvent *)
{
    // Keeps the column layout for the next opening. The event is left alone, so a failed write is
    // reported but does not hold the window open.
    SalvarColuna();
}

} // namespace livro
