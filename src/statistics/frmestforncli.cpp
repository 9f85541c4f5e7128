/*
 * Shows one per-item statistic in a window and turns the same values into a text file, an HTML
 * file or a printed page. MostrarItens hands the result to mostrar, which resets the three lists,
 * stores the result and reveals the list it names. The exports then work from the stored result,
 * while printing reads the visible list and the two labels. Without a statistic on show, exporting
 * and printing return at once.
 */
#include "statistics/frmestforncli.h"

#include "core/funcoes.h"
#include "output/rlt_lista.h"
#include "platform/campos.h"
#include "platform/listview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace estatisticas {

namespace {

// The layout's titles of the three lists; the payment methods give lstplanos titles of their own.
TabelaColunas colunas(const QString &nome, const QString &pendentes, const QString &pagas, const QString &total)
{
    // These widths equal the ones the generators give their tables, so the columns keep their
    // places when mostrar swaps in the statistic's own definition.
    TabelaColunas t;
    t.chave(QStringLiteral("ID"), 500).texto(nome, 3340).texto(pendentes, 2140).texto(pagas, 1840).texto(total, 1941);
    return t;
}

// Titles for a list that has no statistic yet; mostrar replaces them as soon as the result brings
// a table. Planos leaves the switch for the final return, which also serves as the fallback.
TabelaColunas colunasDe(ListaItens l)
{
    switch (l) {
    case ListaItens::Clientes:
        return colunas(QStringLiteral("Nome do cliente"), QStringLiteral("Receitas pendentes"),
            QStringLiteral("Receitas pagas"), QStringLiteral("Total de receitas"));
    case ListaItens::Fornecedores:
        return colunas(QStringLiteral("Nome do Fornecedor"), QStringLiteral("Despesas pendentes"),
            QStringLiteral("Despesas pagas"), QStringLiteral("Total de despesas"));
    case ListaItens::Planos:
        break;
    }
    return colunas(
        QStringLiteral("Nome"), QStringLiteral("Pendentes"), QStringLiteral("Pagas"), QStringLiteral("Total"));
}

// Chosen by list and not by statistic, so centres and sub-centres share the last title.
QString tituloImpresso(ListaItens l)
{
    switch (l) {
    case ListaItens::Clientes:
        return QStringLiteral("ESTATÍSTICAS DE CLIENTES");
    case ListaItens::Fornecedores:
        return QStringLiteral("ESTATÍSTICAS DE FORNECEDORES");
    case ListaItens::Planos:
        break;
    }
    return QStringLiteral("ESTATÍSTICAS DE CENTRO DE LUCROS/CUSTOS");
}

// Both the window's exports and ConteudoItens take their frame from here, so a saved file and one
// made in memory carry the same texts. Only the dialog's title and its file filter depend on the
// format, and a format other than TXT gets the HTML pair.
saida::QuadroExportacao quadro(const ResultadoItens &r, saida::Formato formato)
{
    const bool texto = formato == saida::Formato::TXT;
    saida::QuadroExportacao q;
    q.tituloDialogo
        = texto ? QStringLiteral("Salvar estatísticas em txt") : QStringLiteral("Salvar estatísticas em html");
    q.filtro
        = texto ? QStringLiteral("Arquivos de texto (*.txt)|*.txt") : QStringLiteral("Arquivos HTML (*.html)|*.html");
    // The text file keeps the caption's case; the HTML page writes it in capitals.
    q.titulo = r.legenda;
    q.cabecalho = r.legenda;
    q.slogan = QStringLiteral("Quillon o seu gerenciador financeiro!");
    q.quebrasSlogan = 2;
    // The line over the list goes into the file too, which is how a reader of the file learns the
    // period covered.
    q.filtroResumo = r.topo;
    return q;
}

} // namespace

// Needs no window: the exporter is local to the call and is given no progress bar, unlike the
// window's own.
QByteArray ConteudoItens(const ResultadoItens &r, saida::Formato formato)
{
    saida::c_relatorios exportador;
    return saida::MontarSumario(exportador, formato, quadro(r, formato), r.sumario);
}

frmestforncli::frmestforncli()
{
    setObjectName(QStringLiteral("frmestforncli"));
    setWindowTitle(QStringLiteral("Estatísticas de clientes/fornecedoress"));
    AplicarFundo(this);

    LBLTOP = NovoRotulo(this, QStringLiteral("LBLTOP"), QStringLiteral("TODOS OS DADOS"));
    QFont f = LBLTOP->font();
    f.setBold(true);
    LBLTOP->setFont(f);
    // Each list starts hidden, because visivel takes a list that is not hidden as the sign that a
    // statistic is on show.
    auto lista = [this](const char *nome, const QString &acessivel, ListaItens l) {
        auto *x = new ListaRelatorio(this);
        x->setObjectName(QString::fromLatin1(nome));
        x->setAccessibleName(acessivel);
        x->definirColunas(colunasDe(l));
        x->hide();
        return x;
    };
    lstcliente = lista("lstcliente", QStringLiteral("Estatística de cliente"), ListaItens::Clientes);
    lstfornecedor = lista("lstfornecedor", QStringLiteral("Estatística de fornecedor"), ListaItens::Fornecedores);
    lstplanos = lista("lstplanos", QStringLiteral("Estatística"), ListaItens::Planos);
    lblgeral = NovoRotulo(this, QStringLiteral("lblgeral"), QString());
    lblgeral->setTextInteractionFlags(Qt::TextSelectableByMouse);
    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso"));
    barraprogresso->hide();
    // Handed over once, after the bar exists; html and txt both use this same exporter.
    m_exportador.Progresbar(barraprogresso);

    cmdimprimir = NovoBotao(this, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Estatísticas"));
    cmdtxt = NovoBotao(this, QStringLiteral("cmdtxt"), QStringLiteral("Salvar em TXT"));
    cmdhtml = NovoBotao(this, QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"));
    cmdsair = NovoBotao(this, QStringLiteral("cmdsair"), QStringLiteral("Sair"));
    connect(cmdimprimir, &QPushButton::clicked, this, &frmestforncli::imprimir);
    connect(cmdtxt, &QPushButton::clicked, this, &frmestforncli::txt);
    connect(cmdhtml, &QPushButton::clicked, this, &frmestforncli::html);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);

    auto *l = new QVBoxLayout(this);
    l->addWidget(LBLTOP);
    // The three lists sit one below another with equal stretch, but a hidden widget takes no room
    // in a Qt layout, so the one revealed fills the whole space.
    l->addWidget(lstcliente, 1);
    l->addWidget(lstfornecedor, 1);
    l->addWidget(lstplanos, 1);
    l->addWidget(lblgeral);
    l->addWidget(barraprogresso);
    auto *b = new QHBoxLayout;
    b->addWidget(cmdimprimir);
    b->addWidget(cmdtxt);
    b->addWidget(cmdhtml);
    b->addStretch(1);
    b->addWidget(cmdsair);
    l->addLayout(b);
    resize(720, 520);
}

ListaRelatorio *frmestforncli::listaDe(ListaItens l) const
{
    switch (l) {
    case ListaItens::Clientes:
        return lstcliente;
    case ListaItens::Fornecedores:
        return lstfornecedor;
    case ListaItens::Planos:
        break;
    }
    return lstplanos;
}

// Asks isHidden and not isVisible: a child of a window that is not on screen is never visible, yet
// it counts as hidden only if hidden itself. Null after limpar, when no list is revealed.
ListaRelatorio *frmestforncli::visivel() const
{
    for (ListaRelatorio *l : { lstcliente, lstfornecedor, lstplanos })
        if (!l->isHidden())
            return l;
    return nullptr;
}

void frmestforncli::limpar()
{
    for (ListaItens l : { ListaItens::Clientes, ListaItens::Fornecedores, ListaItens::Planos }) {
        ListaRelatorio *x = listaDe(l);
        x->limpar();
        // A payment method statistic leaves its own titles on lstplanos, such as "Forma de
        // pagamento" and "Saldo", so the default ones must be put back here.
        x->definirColunas(colunasDe(l));
        x->hide();
    }
    LBLTOP->setText(QStringLiteral("TODOS OS DADOS"));
    lblgeral->clear();
    // m_resultado keeps its old values; this flag alone tells the exports not to use them.
    m_temResultado = false;
}

// limpar has to come first, since it hides every list and lowers the flag that is raised just
// after it. Run later, it would undo the new statistic.
void frmestforncli::mostrar(ResultadoItens r)
{
    limpar();
    m_resultado = std::move(r);
    m_temResultado = true;
    setWindowTitle(m_resultado.legenda);
    ListaRelatorio *x = listaDe(m_resultado.lista);
    // A result without a table still reveals its list, empty under the default titles.
    if (m_resultado.sumario.tabela) {
        x->definirColunas(m_resultado.sumario.tabela->tabelaColunas());
        x->definirDados(m_resultado.sumario.tabela->linhasTipadas());
    }
    x->show();
    LBLTOP->setText(m_resultado.topo);
    lblgeral->setText(m_resultado.sumario.totais);
}

void frmestforncli::html()
{
    if (!m_temResultado)
        return;
    saida::ExportarSumario(
        m_exportador, saida::Formato::HTML, quadro(m_resultado, saida::Formato::HTML), m_resultado.sumario, this);
}

void frmestforncli::txt()
{
    if (!m_temResultado)
        return;
    saida::ExportarSumario(
        m_exportador, saida::Formato::TXT, quadro(m_resultado, saida::Formato::TXT), m_resultado.sumario, this);
}

void frmestforncli::imprimir()
{
    // The revealed list stands in for the flag that the exports test: mostrar reveals one when it
    // raises the flag, and limpar hides all when it lowers it.
    ListaRelatorio *lista = visivel();
    if (!lista)
        return;
    saida::rlt_ListView l;
    l.Grid(lista);
    l.Titulo = tituloImpresso(m_resultado.lista);
    l.lblfiltro->caption = QStringLiteral("Filtrado por: ") + LBLTOP->text();
    l.lblestatus->caption = lblgeral->text();
    l.PaginaDeLista();
    l.Executar();
}

// The window is filled before it is shown, so one that was closed does not open on the rows of an
// earlier statistic.
frmestforncli *MostrarItens(ResultadoItens r)
{
    frmestforncli *j = forms::form<frmestforncli>();
    j->mostrar(std::move(r));
    forms::mostrar(j);
    return j;
}

} // namespace estatisticas
