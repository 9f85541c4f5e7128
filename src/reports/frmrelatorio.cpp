/*
 * Builds the report window and turns what it shows into a file or a printed page. Six lists are
 * created once, hidden, and stacked in a single layout cell; mostrarLista brings one forward, and
 * the other methods find it again by asking which list is not hidden. The labels for type,
 * subtitle and totals are shared state: a report writes its texts there, and export and print read
 * them back. A caller therefore gets the window from MostrarRelatorio, picks a list, fills it and
 * the labels, and only then sizes the columns or sends the report out.
 */
#include "reports/frmrelatorio.h"

#include "core/funcoes.h"
#include "output/impressao.h"
#include "output/rlt_lista.h"
#include "platform/campos.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "reports/colunasrelatorio.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace relatorios {

namespace {

// The new list belongs to pai, which deletes it. Its font goes through saida::familiaFonte, so the
// family used may differ from the one asked for.
ListaRelatorio *novaLista(QWidget *pai, const char *nome, const TabelaColunas &colunas, const QString &fonte,
    double pontos, const QString &acessivel)
{
    auto *l = new ListaRelatorio(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->definirColunas(colunas);
    QFont f(saida::familiaFonte(fonte));
    f.setPointSizeF(pontos);
    l->setFont(f);
    l->setAccessibleName(acessivel);
    // Hidden explicitly, so that showing the window does not show this child too. Without it all
    // six lists would count as shown and the searches by isHidden() would stop at the first.
    l->hide();
    return l;
}

} // namespace

const QString frmrelatorio::Legenda = QStringLiteral("Relatório");

frmrelatorio::frmrelatorio()
{
    setObjectName(QStringLiteral("frmrelatorio"));
    // Must come before the Progresbar call below, because barraprogresso is created in here.
    montar();
    // Load: the background and this window's own export object, stepped by its bar.
    AplicarFundo(this);
    m_exportador.Progresbar(barraprogresso);
}

void frmrelatorio::montar()
{
    setWindowTitle(Legenda);
    // A twip is 1/1440 inch, so at 96 dpi 15000 by 10000 twips come to about 1000 by 667 pixels.
    resize(fmt::twipsParaPixels(15000), fmt::twipsParaPixels(10000));

    cmdimprimir = NovoBotao(this, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Relatório"));
    cmdtxt = NovoBotao(this, QStringLiteral("cmdtxt"), QStringLiteral("Salvar em TXT"));
    cmdhtml = NovoBotao(this, QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"));
    lbltipo = new QLabel(this);
    lbltipo->setObjectName(QStringLiteral("lbltipo"));
    QFont ft = lbltipo->font();
    ft.setBold(true);
    ft.setPointSizeF(13.5);
    lbltipo->setFont(ft);
    lbltipo->setAlignment(Qt::AlignCenter);
    // Stays hidden and outside the layouts: it only carries the report's subtitle to exportar and
    // Imprimir.
    lblsubtitulo = new QLabel(this);
    lblsubtitulo->setObjectName(QStringLiteral("lblsubtitulo"));
    lblsubtitulo->hide();

    lstpagar = novaLista(this, "lstpagar", colunasLancamentos(TipoConta::Pagar).tabela(), QStringLiteral("Arial"), 9,
        QStringLiteral("Contas a pagar"));
    lstreceber = novaLista(this, "lstreceber", colunasLancamentos(TipoConta::Receber).tabela(), QStringLiteral("Arial"),
        9, QStringLiteral("Contas a receber"));
    lstmovimento = novaLista(this, "lstmovimento", colunasMovimentos().tabela(), QStringLiteral("Tahoma"), 9.75,
        QStringLiteral("Movimento bancário"));
    lstclientes = novaLista(this, "lstclientes", colunasContatos(Registro::Clientes).tabela(), QStringLiteral("Arial"),
        8.25, QStringLiteral("Clientes"));
    lstfornecedores = novaLista(this, "lstfornecedores", colunasContatos(Registro::Fornecedores).tabela(),
        QStringLiteral("Arial"), 12, QStringLiteral("Fornecedores"));
    lstplanos = novaLista(this, "lstplanos", colunasPlanos(), QStringLiteral("MS Sans Serif"), 8.25,
        QStringLiteral("Formas de pagamento"));
    // Filled before the layout loop below, which places just the lists found here. A list left out
    // would also be missed by mostrarLista and listaVisivel.
    m_listas = { lstpagar, lstreceber, lstmovimento, lstclientes, lstfornecedores, lstplanos };

    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setFixedHeight(fmt::twipsParaPixels(495));
    barraprogresso->hide();
    // Starting text, in place until a report writes its own totals. Export and print take whatever
    // this label holds.
    lblgeral = new QLabel(QStringLiteral("Total de contas apagar: 0 cadastros   -   Total de despesas: R$ 00,00  -  "
                                         "Total pago: R$ 00,00   -  Total pendente: R$ 00,00 "),
        this);
    lblgeral->setObjectName(QStringLiteral("lblgeral"));
    lblgeral->setAlignment(Qt::AlignCenter);
    lblgeral->setFrameShape(QFrame::Box);
    // Without this the label would not paint the palette's Window colour set below. The text
    // colour is fixed along with it, so the contrast does not depend on the system theme.
    lblgeral->setAutoFillBackground(true);
    QPalette pg = lblgeral->palette();
    pg.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    pg.setColor(QPalette::WindowText, Qt::black);
    lblgeral->setPalette(pg);
    QFont fg = lblgeral->font();
    fg.setBold(true);
    fg.setPointSizeF(8.25);
    lblgeral->setFont(fg);
    lblgeral->setMinimumHeight(fmt::twipsParaPixels(495));
    lblgeral->setTextInteractionFlags(Qt::TextSelectableByMouse);
    HadrelXpSB1 = new QStatusBar(this);
    HadrelXpSB1->setObjectName(QStringLiteral("HadrelXpSB1"));
    HadrelXpSB1->showMessage(QStringLiteral("  Relatório"));
    HadrelXpSB1->setSizeGripEnabled(false);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 8, 8, 0);
    auto *topo = new QHBoxLayout;
    topo->addWidget(cmdimprimir);
    topo->addWidget(cmdtxt);
    topo->addWidget(cmdhtml);
    topo->addWidget(lbltipo, 1);
    raiz->addLayout(topo);
    // The lists share one place: the one a report shows is the one seen.
    auto *lugar = new QGridLayout;
    for (ListaRelatorio *l : m_listas)
        lugar->addWidget(l, 0, 0);
    raiz->addLayout(lugar, 1);
    // The bar, shown while an export writes, covers the totals.
    auto *pe = new QGridLayout;
    pe->addWidget(lblgeral, 0, 0);
    pe->addWidget(barraprogresso, 0, 0);
    raiz->addLayout(pe);
    raiz->addWidget(HadrelXpSB1);

    connect(cmdtxt, &QPushButton::clicked, this, &frmrelatorio::txt);
    connect(cmdhtml, &QPushButton::clicked, this, &frmrelatorio::HTML);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmrelatorio::Imprimir);
}

// Keeps at most one list unhidden, the rule the searches below rely on. The list is emptied here,
// so rows must be added after this call, and lista must not be null.
void frmrelatorio::mostrarLista(ListaRelatorio *lista)
{
    for (ListaRelatorio *l : m_listas) {
        if (l != lista)
            l->hide();
    }
    lista->limpar();
    lista->show();
}

ListaRelatorio *frmrelatorio::listaVisivel() const
{
    for (ListaRelatorio *l : m_listas) {
        // isHidden() rather than isVisible(): the latter is also false while the window itself is
        // not on screen, although a list has been chosen.
        if (!l->isHidden())
            return l;
    }
    return nullptr;
}

// Sizes columns 0 to ultimo, a zero-based index, to their contents.
void frmrelatorio::ajustarlistview(ListaRelatorio *lista, int ultimo)
{
    lista->setUpdatesEnabled(false);
    const int n = lista->numeroColunas();
    // An ultimo past the end is cut back: with 10 columns, 15 becomes 9. With no columns fim is -1
    // and the loop does not run.
    const int fim = std::min(ultimo, n - 1);
    for (int i = 0; i <= fim; ++i)
        lista->resizeColumnToContents(i);
    if (ultimo >= n - 1 && n > 0) {
        // The last column, sized with the others, reaches the list's right edge.
        int usado = 0;
        for (int i = 0; i < n - 1; ++i)
            usado += lista->columnWidth(i);
        const int resto = lista->viewport()->width() - usado;
        // Widens only. In a 900 pixel viewport with 700 used by the others, a last column of 120
        // grows to 200; if 820 were used, the 80 left would be too little and it keeps 120.
        if (resto > lista->columnWidth(n - 1))
            lista->setColumnWidth(n - 1, resto);
    }
    lista->setUpdatesEnabled(true);
}

// Sizes the one list shown, each with its own last column index, and does nothing when none of
// these five is shown.
void frmrelatorio::ajusteinicial()
{
    const struct
    {
        ListaRelatorio *lista;
        int ultimo;
    } ordem[]
        = { { lstpagar, 8 }, { lstreceber, 8 }, { lstmovimento, 7 }, { lstclientes, 15 }, { lstfornecedores, 15 } };
    for (const auto &o : ordem) {
        if (!o.lista->isHidden()) {
            ajustarlistview(o.lista, o.ultimo);
            return;
        }
    }
}

// ---- exports and print --------------------------------------------------------------------------

void frmrelatorio::txt()
{
    exportar(saida::Formato::TXT);
}

void frmrelatorio::HTML()
{
    exportar(saida::Formato::HTML);
}

// Gathers the window's current texts for either format; only the dialog texts and the slogan
// depend on it.
void frmrelatorio::exportar(saida::Formato formato)
{
    const bool texto = formato == saida::Formato::TXT;
    saida::QuadroExportacao q;
    q.tituloDialogo = texto ? QStringLiteral("Salvar relatório em txt") : QStringLiteral("Salvar relatório em html");
    q.filtro
        = texto ? QStringLiteral("Arquivos de Texto(*.txt)|*.txt") : QStringLiteral("Arquivos HTML(*.html)|*.html");
    // With the title "Relatório" and the type "Contas a pagar" this gives "RELATÓRIO - CONTAS A
    // PAGAR".
    q.titulo = windowTitle().toUpper() + QStringLiteral(" - ") + lbltipo->text().toUpper();
    q.subtitulo = lblsubtitulo->text();
    q.slogan = texto ? QStringLiteral("Quillon o seu gerenciador financeiro!")
                     : QStringLiteral("Quillon agilizando o seu negócio!");
    q.quebrasSlogan = 2;
    q.totais = lblgeral->text();
    const ListaRelatorio *lista
        = saida::primeiraVisivel({ lstpagar, lstreceber, lstclientes, lstfornecedores, lstmovimento });
    saida::Exportar(m_exportador, formato, q, lista, this);
}

void frmrelatorio::Imprimir()
{
    ListaRelatorio *lista = nullptr;
    for (ListaRelatorio *l : { lstpagar, lstreceber, lstmovimento, lstclientes, lstfornecedores }) {
        if (!l->isHidden()) {
            lista = l;
            break;
        }
    }
    // Nothing shown: nothing printed, nothing said.
    if (!lista)
        return;
    saida::rlt_impressao l;
    l.Grid(lista);
    l.PaginaDeLista();
    l.Relatorio.orientacao = lista == lstmovimento ? 1 : 2;
    l.Titulo = lbltipo->text().toUpper();
    l.lblfiltro->caption = lblsubtitulo->text();
    l.lblestatus->caption = lblgeral->text();
    l.lblsumario1->caption = saida::LerIdentidade().slogan;
    l.Executar();
}

frmrelatorio *MostrarRelatorio()
{
    // Asked before the window is fetched, since afterwards it would count as loaded. Only a newly
    // loaded window is maximized here, so a later report does not maximize it again.
    const bool novo = !forms::carregado<frmrelatorio>();
    frmrelatorio *j = forms::form<frmrelatorio>();
    if (novo)
        j->showMaximized();
    forms::mostrar(j);
    return j;
}

} // namespace relatorios
