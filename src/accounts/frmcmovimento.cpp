/*
 * Shows the bank movements in a list, with boxes for order, period and type and buttons to add,
 * change and remove. Picks, arrows and removals go through CarregarMovimentoBancario, which runs
 * one load at a time and repeats it when another was asked for meanwhile. Each load, done by
 * carregar, takes the filter and period from the window, reads the rows in blocks, then sorts them
 * and writes the totals. The window may be closed while its rows load, so it is looked up again
 * for each load. Alterar hands the chosen row to frmcadmovimento, whose save asks for a reload
 * here.
 */
#include "accounts/frmcmovimento.h"

#include "accounts/frmcadmovimento.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/dialogs.h"
#include "platform/laco.h"
#include "platform/listview.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

using namespace plataforma;
using namespace nucleo;

namespace bancario {

namespace {

const QString TodosOsDados = QStringLiteral("Todos os dados");

// One sort choice: an item's text and the list column it sorts by.
struct Ordem
{
    // In lower case, because aplicarOrdem lowers the box's text before comparing: "Conta origem"
    // finds "conta origem".
    const char *texto;
    int coluna;
};
// Matched by text, not by position: an item of cboorgm reworded without its entry here would leave
// the rows unsorted.
const Ordem Ordens[] = { { "data de cadastro", MData }, { "tipo de movimento", MTipo }, { "conta origem", MOrigem },
    { "conta destino", MDestino }, { "valor", MValor }, { "estatus", MEstatus } };

QComboBox *escolha(QWidget *pai, const QString &nome, const QString &dica, const QStringList &itens)
{
    auto *c = new ListaSuspensa(pai);
    c->setObjectName(nome);
    c->setToolTip(dica);
    c->setEditable(true);
    // Text typed into the box is not added to its items, so their positions stay the ones periodo
    // counts on.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->addItems(itens);
    c->setCurrentIndex(0);
    // As wide as its longest item: the editable box's own hint left "Data de cadastro" cut.
    int largura = 0;
    for (const QString &t : itens)
        largura = std::max(largura, c->fontMetrics().horizontalAdvance(t));
    // Room for the widest text, the frame on both sides, the drop-down arrow (taken as wide as a
    // scroll bar) and 16 pixels to spare. With a text of 120, a frame of 2 and a bar of 17 that is
    // 120 + 4 + 17 + 16 = 157.
    c->setMinimumWidth(largura + c->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth) * 2
        + c->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
    return c;
}

// False when the load was interrupted (its window may be gone).
bool carregar(frmcmovimento *j, const std::function<void()> &mostrar)
{
    // An empty `mostrar` counts as already shown, so mostrarUmaVez then does nothing. Otherwise
    // the flag lets the read, its end and the failure path all ask for the window, and only the
    // first of them puts it up.
    bool mostrada = !mostrar;
    const auto mostrarUmaVez = [&] {
        if (!std::exchange(mostrada, true))
            mostrar();
    };
    ListaRelatorio *lista = j->lstmovimento;
    TotaisMovimento totais;
    // `totais` is filled during the read and used only once `fim` has ruled out a load that was
    // cut short or failed.
    const FimCarga fim = carregarRelatando([j] { return j; },
        [&] {
            qdb::Banco &banco = BancoAberto();
            lista->limpar();
            ModeloLista *modelo = lista->modelo();
            // The figure is asked for by table name alone, so it takes no account of the filter or
            // period: a load of one day's rows may end far below it.
            CargaEmBlocos carga(modelo, QStringLiteral("Carregando movimento bancário"),
                qint64(banco.linhasNoMaximo(QStringLiteral("movimento"))), j);
            // The rows go straight into the model's own storage, and the model publishes them only
            // after the read is over.
            LojaMovimentos(banco).ler(
                j->filtro(), j->periodo(), modelo->dadosParaAcrescentar(), totais,
                [&](int lidas) { carga.bloco(lidas); },
                carga.enquantoLe(j, mostrar ? std::function<void()>(mostrarUmaVez) : std::function<void()>()));
            // When the window wasn't shown during the read, it is shown here, before the rows are
            // published.
            mostrarUmaVez();
            modelo->publicar();
            carga.concluir();
        },
        // Never an empty list that passes for "no movements" without a word (the rows read let go by
        // the load's unwinding).
        [&] {
            // A failed load still brings the window up, with an empty list and the totals of no
            // rows.
            mostrarUmaVez();
            lista->limpar();
            j->lblpagarest->setText(textoTotaisMovimento({}));
        });
    // Called off, or let go for want of memory: the window may be gone.
    if (fim == FimCarga::Interrompida || fim == FimCarga::SemMemoria)
        return false;
    // The window is still there and already emptied, so there is nothing to sort or total. True
    // tells the caller that a waiting request for another load still stands.
    if (fim == FimCarga::Falhou)
        return true;
    j->aplicarOrdem();
    j->lblpagarest->setText(textoTotaisMovimento(totais));
    return true;
}

} // namespace

frmcmovimento::frmcmovimento()
{
    setObjectName(QStringLiteral("frmcmovimento"));
    montar();
}

// Builds the tab, the yellow bar of boxes and arrows, the list, the totals and the buttons. The
// signals are connected last, so filling the boxes here starts no load.
void frmcmovimento::montar()
{
    const QString titulo = QStringLiteral("Controle de Movimento Bancário");
    setWindowTitle(titulo);
    resize(1024, 640);

    XTab = new QTabWidget(this);
    XTab->setObjectName(QStringLiteral("XTab"));
    XTab->setAccessibleName(QStringLiteral("Abas"));
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("movimento"));
    XTab->addTab(aba, QStringLiteral("MOVIMENTO BANCÁRIO"));

    pictopbancario = new QWidget(aba);
    pictopbancario->setObjectName(QStringLiteral("pictopbancario"));
    pictopbancario->setAutoFillBackground(true);
    QPalette amarelo = pictopbancario->palette();
    amarelo.setColor(QPalette::Window, fmt::corVB(QStringLiteral("&HC0FFFF")));
    pictopbancario->setPalette(amarelo);

    cboorgm = escolha(pictopbancario, QStringLiteral("cboorgm"),
        QStringLiteral("Selecione o critério de organização dos dados"),
        { QStringLiteral("Data de cadastro"), QStringLiteral("Tipo de movimento"), QStringLiteral("Conta origem"),
            QStringLiteral("Conta destino"), QStringLiteral("Valor"), QStringLiteral("Estatus") });
    cbofiltrom = escolha(pictopbancario, QStringLiteral("cbofiltrom"),
        QStringLiteral("Selecione para filtrar os dados da forma desejada (baseado em data de cadastro)"),
        { TodosOsDados, QStringLiteral("Apenas do dia"), QStringLiteral("Ultimos 7 dias"),
            QStringLiteral("Ultimos 15 dias"), QStringLiteral("Apenas deste mês"),
            QStringLiteral("Apenas deste ano") });
    cbotipom = escolha(pictopbancario, QStringLiteral("cbotipom"),
        QStringLiteral("Selecione o tipo de dados que deseja visualizar"),
        { TodosOsDados, QStringLiteral("Retiradas"), QStringLiteral("Depósitos"), QStringLiteral("Transferências") });

    auto direcao = [&](const QString &nome, const QString &dica, QStyle::StandardPixmap icone) {
        auto *b = new QToolButton(pictopbancario);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setAccessibleName(dica);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIcon(style()->standardIcon(icone));
        return b;
    };
    optascm = direcao(
        QStringLiteral("optascm"), QStringLiteral("Visualizar os dados na ordem crescente"), QStyle::SP_ArrowUp);
    optdescm = direcao(
        QStringLiteral("optdescm"), QStringLiteral("Visualizar os dados na ordem decrescente"), QStyle::SP_ArrowDown);
    // Pressing one arrow releases the other. Neither is pressed at first, which aplicarOrdem takes
    // as descending.
    auto *grupo = new QButtonGroup(this);
    grupo->setExclusive(true);
    grupo->addButton(optascm);
    grupo->addButton(optdescm);

    auto *barra = new QHBoxLayout(pictopbancario);
    barra->setContentsMargins(6, 3, 6, 3);
    auto par = [&](const QString &nome, const QString &texto, QComboBox *c) {
        auto *r = new QLabel(texto, pictopbancario);
        r->setObjectName(nome);
        Rotular(r, c);
        barra->addWidget(r);
        barra->addWidget(c);
        barra->addSpacing(8);
    };
    par(QStringLiteral("Label1"), QStringLiteral(" Organizados por:"), cboorgm);
    barra->addWidget(optascm);
    barra->addWidget(optdescm);
    barra->addSpacing(12);
    par(QStringLiteral("Label2"), QStringLiteral(" Filtrar dados por:"), cbofiltrom);
    par(QStringLiteral("Label3"), QStringLiteral("Tipo de dados:"), cbotipom);
    barra->addStretch(1);

    lstmovimento = new ListaRelatorio(aba);
    lstmovimento->setObjectName(QStringLiteral("lstmovimento"));
    lstmovimento->setAccessibleName(titulo);
    // The order comes from the box and the arrows alone; a header click does nothing.
    lstmovimento->header()->setSectionsClickable(false);
    // "Remover" asks nothing here: the movement after one removed comes current, not chosen.
    lstmovimento->definirSubstitutaSelecionada(false);
    // The order of the columns has to agree with MData, MTipo and the other column constants, by
    // which aplicarOrdem sorts and cmdalterar_Click reads the cells.
    lstmovimento->definirColunas(TabelaColunas()
                                     .chave(QStringLiteral("ID"), 700)
                                     .data(QStringLiteral("Data"), 1340, Qt::AlignHCenter)
                                     .repetido(QStringLiteral("Tipo de movimento"), 2800)
                                     .repetido(QStringLiteral("Conta origem"), 3200)
                                     .repetido(QStringLiteral("Conta destino"), 3200)
                                     .dinheiro(QStringLiteral("Valor"), 1500, Qt::AlignRight)
                                     .repetido(QStringLiteral("Estatus"), 1300)
                                     .texto(QStringLiteral("Informações"), 3600));

    lblpagarest = new QLabel(aba);
    lblpagarest->setObjectName(QStringLiteral("lblpagarest"));
    lblpagarest->setText(textoTotaisMovimento({}));

    auto botao = [&](const QString &nome, const QString &texto) { return NovoBotao(aba, nome, texto); };
    cmdadicionar = botao(QStringLiteral("cmdadicionar"), QStringLiteral("Novo movimento"));
    cmdalterar = botao(QStringLiteral("cmdalterar"), QStringLiteral("Alterar"));
    cmdremover = botao(QStringLiteral("cmdremover"), QStringLiteral("Remover"));

    auto *la = new QVBoxLayout(aba);
    la->addWidget(pictopbancario);
    la->addWidget(lstmovimento, 1);
    la->addWidget(lblpagarest);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdadicionar);
    botoes->addWidget(cmdalterar);
    botoes->addWidget(cmdremover);
    botoes->addStretch(1);
    la->addLayout(botoes);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(XTab);

    // A pick rebuilds the list; typing into a box does not.
    for (QComboBox *c : { cboorgm, cbofiltrom, cbotipom })
        connect(c, &QComboBox::activated, this, [] { CarregarMovimentoBancario(); });
    // `clicked`, not `toggled`: changing arrows toggles both buttons and would ask for two loads.
    for (QToolButton *b : { optascm, optdescm })
        connect(b, &QToolButton::clicked, this, [] { CarregarMovimentoBancario(); });
    connect(cmdadicionar, &QPushButton::clicked, this, &frmcmovimento::cmdadicionar_Click);
    connect(cmdalterar, &QPushButton::clicked, this, &frmcmovimento::cmdalterar_Click);
    connect(cmdremover, &QPushButton::clicked, this, &frmcmovimento::cmdremover_Click);
    // The row number is ignored: a double click works on the selection, just as the button does.
    connect(lstmovimento, &ListaRelatorio::duploClique, this, [this](int) { cmdalterar_Click(); });
}

// The type goes to the store as the item's text, unlike the period, which goes by position;
// rewording an item changes what the filter receives.
FiltroMovimento frmcmovimento::filtro() const
{
    return { cbotipom->currentText() };
}

nucleo::Periodo frmcmovimento::periodo() const
{
    // In the order of the box's items.
    const QDate hoje = sistema::hoje();
    // Index 0, and -1 when no item is current, fall to the default, which sets no period. Today's
    // date is asked for on each call, so a window left open past midnight uses the new day at its
    // next load.
    switch (cbofiltrom->currentIndex()) {
    case 1:
        return nucleo::Periodo::dia(hoje);
    case 2:
        return nucleo::Periodo::ultimosDias(hoje, 7);
    case 3:
        return nucleo::Periodo::ultimosDias(hoje, 15);
    case 4:
        return nucleo::Periodo::mesDe(hoje);
    case 5:
        return nucleo::Periodo::ano(hoje.year());
    default:
        return nucleo::Periodo::todos();
    }
}

void frmcmovimento::aplicarOrdem()
{
    const QString texto = cboorgm->currentText().toLower();
    for (const Ordem &o : Ordens)
        if (texto == QString::fromUtf8(o.texto)) {
            // With neither arrow pressed this is descending: a window just opened, on "Data de
            // cadastro", lists the latest dates first.
            lstmovimento->modelo()->ordenar(o.coluna, optascm->isChecked() ? Qt::AscendingOrder : Qt::DescendingOrder);
            return;
        }
    // Any other text: the rows stay in the order they were recorded.
}

// Returns the movements' ids, not row numbers, as a row number stops meaning the same movement
// once the list is sorted or reloaded.
QList<qint64> frmcmovimento::idsSelecionados() const
{
    QList<qint64> r;
    for (int linha : lstmovimento->linhasSelecionadas())
        r << lstmovimento->chaveLinha(linha);
    return r;
}

void frmcmovimento::cmdadicionar_Click()
{
    NovoMovimento();
}

void frmcmovimento::cmdalterar_Click()
{
    const QList<int> sel = lstmovimento->linhasSelecionadas();
    if (sel.isEmpty())
        return;
    // The current row when it is among the selected ones, else the first selected.
    const int atual = lstmovimento->linhaAtual();
    // With rows 3 and 5 selected, a current row 5 gives 5, while a current row 8 gives the
    // selection's first entry.
    const int linha = sel.contains(atual) ? atual : sel.first();
    const ModeloLista *m = lstmovimento->modelo();
    const LinhasTipadas &d = m->dados();
    // Sorting makes the row on screen differ from its place in the stored data; reading the cells
    // by `linha` would open another movement.
    const int k = m->linhaArmazenada(linha);
    // The values are copied out of the model before the dialog is shown, so a later reload of the
    // list doesn't touch them.
    Movimento mov;
    mov.id = d.chaveLinha(k);
    mov.data = fmt::lerData(d.formatar(k, MData));
    mov.tipo = d.formatar(k, MTipo);
    mov.origem = d.formatar(k, MOrigem);
    mov.destino = d.formatar(k, MDestino);
    const qint64 valor = d.numero(k, MValor);
    // Amounts are kept in ten-thousandths, so 12.50 is 125000; the marker for an empty cell must
    // become 0 here, or it would be read as an amount.
    mov.valor = Dinheiro::deDezMilesimos(valor == LinhasTipadas::Vazio ? 0 : valor);
    mov.estatus = d.formatar(k, MEstatus);
    mov.info = d.formatar(k, MInfo);

    // A dialog already open is set up again on this movement.
    frmcadmovimento *dlgm = forms::mostrar<frmcadmovimento>();
    // Comes before editarMovimento, because loading the accounts clears both boxes and picks the
    // last account.
    relatarErro([&] { dlgm->carregardados(); });
    dlgm->editarMovimento(mov);
}

void frmcmovimento::cmdremover_Click()
{
    const QList<qint64> ids = idsSelecionados();
    if (ids.isEmpty())
        return;
    // All the ids go in one call. The reload below runs whether or not the removal failed, so the
    // list shows what the database holds.
    relatarErro([&] { LojaMovimentos(BancoAberto()).remover(ids); });
    CarregarMovimentoBancario();
}

// `mostrar`, when given, puts the window on screen and is run at most once, however many times the
// load repeats.
void CarregarMovimentoBancario(const std::function<void()> &mostrar)
{
    // A load asked for while one runs (a pick while the loading window paints) runs once after it.
    EmCurso guarda(QStringLiteral("movimento bancário"));
    if (!guarda) {
        // The rows will come from the load asked for below, but the caller's window needn't wait
        // for it.
        if (mostrar)
            mostrar();
        guarda.pedirDeNovo();
        return;
    }
    std::function<void()> abrir = mostrar;
    do {
        // Looked up afresh each round, as the previous load may have ended with the window closed.
        // The exchange below is reached only when there is a window: the first load takes `abrir`
        // and later ones get an empty function.
        frmcmovimento *j = forms::carregado<frmcmovimento>();
        // A window closed while it loaded is not loaded again, unless another was opened meanwhile.
        if (j && !carregar(j, std::exchange(abrir, {})) && !forms::carregado<frmcmovimento>())
            guarda.esquecerPedido();
    } while (guarda.outroPedido());
    // Still set only when no round found a window to load.
    if (abrir)
        abrir();
}

void AbrirMovimentoBancario()
{
    // Has to be asked before the form is fetched below, since afterwards a window is there in
    // either case.
    const bool novo = !forms::carregado<frmcmovimento>();
    frmcmovimento *j = forms::form<frmcmovimento>();
    const auto mostrar = [j] {
        j->showMaximized();
        forms::mostrar(j);
    };
    // Showing it again later does not reload. Opened now, it is put on screen while its rows are
    // read.
    if (novo)
        CarregarMovimentoBancario(mostrar);
    else
        mostrar();
}

} // namespace bancario
