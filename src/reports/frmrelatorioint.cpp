/*
 * Builds the integrated report window and turns what it holds into an HTML file or a printed job.
 * The constructor lays out the widgets and hands the progress bar to the exporter; the window then
 * starts empty until the definir methods and the list's model are filled. The texts of the three
 * statistics boxes are kept a second time as string lists, and HTML() and Imprimir() read those
 * lists, so text and box must change together through the setters. The entries and the first
 * column's title have one home, the list, which both outputs read.
 */
#include "reports/frmrelatorioint.h"

#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "output/tabela.h"
#include "platform/campos.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "reports/colunasrelatorio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace relatorios {

namespace {

// The label must exist before the box, since Rotular ties the two together here; montar() creates
// each label just ahead of its box for that reason.
QPlainTextEdit *novaCaixa(QWidget *pai, const char *nome, double pontos, QLabel *rotulo)
{
    auto *t = new QPlainTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(saida::familiaFonte(QStringLiteral("Arial")));
    f.setPointSizeF(pontos);
    t->setFont(f);
    Rotular(rotulo, t);
    return t;
}

QLabel *novoRotuloNegrito(QWidget *pai, const char *nome, const QString &texto)
{
    QLabel *l = NovoRotulo(pai, QString::fromLatin1(nome), texto);
    QFont f(saida::familiaFonte(QStringLiteral("MS Sans Serif")));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Shared by the labels on the statistics tab and the section headings of the HTML file. The print
// takes the last two from here and words its payables heading itself, so a change to the first
// does not reach the paper.
const QString TituloPagar = QStringLiteral("CONTAS A PAGAR - DESPESAS");
const QString TituloReceber = QStringLiteral("CONTAS A RECEBER - RECEITAS");
const QString TituloFinanceiro = QStringLiteral("DADOS FINANCEIROS");

} // namespace

// montar() has to run before the exporter gets the bar: until then barraprogresso is null.
frmrelatorioint::frmrelatorioint()
{
    setObjectName(QStringLiteral("frmrelatorioint"));
    montar();
    AplicarFundo(this);
    m_exportador.Progresbar(barraprogresso);
}

void frmrelatorioint::montar()
{
    // HTML() builds the file's heading from this caption, so changing it changes the export too.
    setWindowTitle(QStringLiteral("Relatório - Integrado (despesas e receitas)"));
    // Sizes are given in twips, 1440 to the inch: at 96 dpi, 15 twips make a pixel and the window
    // opens at 809 by 595.
    resize(fmt::twipsParaPixels(12135), fmt::twipsParaPixels(8925));

    cmdimprimir = NovoBotao(this, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Relatório"));
    cmdimprimir->setMinimumWidth(fmt::twipsParaPixels(3375));
    cmdhtml = NovoBotao(this, QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"));
    cmdhtml->setMinimumWidth(fmt::twipsParaPixels(3615));
    LBLTIPO = NovoRotulo(this, QStringLiteral("LBLTIPO"), QStringLiteral("RELATÓRIO INTEGRADO"));
    QFont ft = LBLTIPO->font();
    ft.setBold(true);
    ft.setPointSizeF(13.5);
    LBLTIPO->setFont(ft);
    LBLTIPO->setAlignment(Qt::AlignCenter);

    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    auto *dados = new QWidget(XTab1);
    lstrelatorio = new ListaRelatorio(dados);
    lstrelatorio->setObjectName(QStringLiteral("lstrelatorio"));
    lstrelatorio->definirColunas(colunasIntegrado().tabela());
    QFont fl(saida::familiaFonte(QStringLiteral("Arial")));
    fl.setPointSizeF(9.75);
    lstrelatorio->setFont(fl);
    lstrelatorio->setAccessibleName(QStringLiteral("Dados do relatório"));
    auto *ld = new QVBoxLayout(dados);
    ld->setContentsMargins(4, 4, 4, 4);
    ld->addWidget(lstrelatorio);
    XTab1->addTab(dados, QStringLiteral("DADOS DO RELATÓRIO"));

    auto *estatisticas = new QWidget(XTab1);
    Label2 = novoRotuloNegrito(estatisticas, "Label2", TituloPagar);
    txtpagar = novaCaixa(estatisticas, "txtpagar", 9.75, Label2);
    Label3 = novoRotuloNegrito(estatisticas, "Label3", TituloReceber);
    txtreceber = novaCaixa(estatisticas, "txtreceber", 9.75, Label3);
    Label5 = novoRotuloNegrito(estatisticas, "Label5", TituloFinanceiro);
    txtfinanceiro = novaCaixa(estatisticas, "txtfinanceiro", 9, Label5);
    auto *le = new QVBoxLayout(estatisticas);
    le->setContentsMargins(4, 4, 4, 4);
    le->addWidget(Label2);
    // The stretch numbers of the three boxes are shares of the free height: 2055 of 5805 in all
    // gives this one about 35%, the next 33% and the last 31%. The labels have no stretch and keep
    // their natural height.
    le->addWidget(txtpagar, 2055);
    le->addWidget(Label3);
    le->addWidget(txtreceber, 1935);
    le->addWidget(Label5);
    le->addWidget(txtfinanceiro, 1815);
    XTab1->addTab(estatisticas, QStringLiteral("ESTATÍSTICAS"));

    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setFixedHeight(fmt::twipsParaPixels(495));
    // A hidden widget takes no room in the layout, so the tabs reach down to the status bar while
    // no progress is shown.
    barraprogresso->hide();
    HadrelXpSB1 = new QStatusBar(this);
    HadrelXpSB1->setObjectName(QStringLiteral("HadrelXpSB1"));
    HadrelXpSB1->showMessage(QStringLiteral("  Relatório"));
    HadrelXpSB1->setSizeGripEnabled(false);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 8, 8, 0);
    auto *topo = new QHBoxLayout;
    topo->addWidget(cmdimprimir);
    topo->addWidget(cmdhtml);
    topo->addWidget(LBLTIPO, 1);
    raiz->addLayout(topo);
    raiz->addWidget(XTab1, 1);
    raiz->addWidget(barraprogresso);
    raiz->addWidget(HadrelXpSB1);

    connect(cmdhtml, &QPushButton::clicked, this, &frmrelatorioint::HTML);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmrelatorioint::Imprimir);
}

// Column 0 exists from montar() on. The title is written straight into the model, which is then
// told that this header changed.
void frmrelatorioint::definirTituloData(const QString &titulo)
{
    ModeloLista *m = lstrelatorio->modelo();
    m->colunas[0].titulo = titulo;
    m->cabecalhoMudou(0);
}

QString frmrelatorioint::tituloData() const
{
    return lstrelatorio->modelo()->colunas[0].titulo;
}

void frmrelatorioint::definirPagar(const QStringList &linhas)
{
    m_pagar = linhas;
    txtpagar->setPlainText(linhas.join(u'\n'));
}

void frmrelatorioint::definirReceber(const QStringList &linhas)
{
    m_receber = linhas;
    txtreceber->setPlainText(linhas.join(u'\n'));
}

void frmrelatorioint::definirFinanceiro(const QStringList &linhas)
{
    m_financeiro = linhas;
    txtfinanceiro->setPlainText(linhas.join(u'\n'));
}

// Goes through the setters with empty lists so that the kept lines and the boxes empty together.
// The first column's title stays as it was last set.
void frmrelatorioint::limpar()
{
    lstrelatorio->limpar();
    definirPagar({});
    definirReceber({});
    definirFinanceiro({});
}

void frmrelatorioint::HTML()
{
    saida::QuadroExportacao q;
    q.tituloDialogo = QStringLiteral("Salvar relatório integrado em html");
    q.filtro = QStringLiteral("Arquivos HTML(*.html)|*.html");
    // With the caption set in montar() this gives "RELATÓRIO - INTEGRADO (DESPESAS E RECEITAS) -
    // Despesas e Receitas".
    q.titulo = windowTitle().toUpper() + QStringLiteral(" - Despesas e Receitas");
    q.subtituloColado = true;
    q.slogan = QStringLiteral("Quillon  o seu gerenciador financeiro!");
    q.quebrasSlogan = 2;
    q.estatisticas = { { TituloPagar, m_pagar }, { TituloReceber, m_receber }, { TituloFinanceiro, m_financeiro } };
    // The foot is the program's own, whatever the report identity settings say.
    q.nomeFixo = saida::NomePadrao;
    q.sloganFixo = saida::DireitosReservados;
    q.siteFixo = QString();
    saida::Exportar(m_exportador, saida::Formato::HTML, q, lstrelatorio, this);
}

// Prints the entries first, three lines and a blank one for each, then the statistics and the
// footer. An empty list still prints the header and the statistics.
void frmrelatorioint::Imprimir()
{
    saida::ImpressaoLista trabalho(lstrelatorio);
    if (!trabalho.iniciar())
        return;
    saida::Impressora &p = trabalho.Printer();
    p.FontName(QStringLiteral("Arial"));
    // Cut to a whole number: a page height of 15840.5 puts the limit at 14840.
    const double limite = double(int(p.ScaleHeight() - 1000));
    trabalho.NumeroPagina = 0;
    const saida::TabelaLista t = saida::lerLista(*lstrelatorio);
    const qsizetype n = t.numeroLinhas();
    Carregando carregando;
    carregando.definirMaximo(n);
    trabalho.SubtituloImpressao = QStringLiteral("Despesas e Receitas");
    trabalho.TituloImpressao = QStringLiteral("RELATÓRIO INTEGRADO");
    const QString primeira = tituloData();
    trabalho.ImprimirCabecalhoIntegrado(primeira);
    for (qsizetype i = 0; i < n; ++i) {
        carregando.passo(i + 1);
        p.FontSize(9);
        const auto celula = [&](int c) { return t.celula(i, c).trimmed(); };
        using Celula = saida::Impressora::Celula;
        // Eight cells go on three lines: 0 to 3 on the first, 4 and 5 on the second, 6 and 7 on
        // the third. The number beside each text is its position across the page.
        const std::vector<Celula> linhas[] = {
            { { 0, celula(0) }, { 13, celula(1) }, { 68, celula(2) }, { 83, celula(3) } },
            { { 0, QStringLiteral("Valor: ") + celula(4) }, { 30, QStringLiteral("Estatus: ") + celula(5) } },
            { { 0, QStringLiteral("Conta: ") + celula(6) }, { 80, QStringLiteral("Tipo: ") + celula(7) } },
        };
        // Starts at one text height for the blank line printed after the entry. If each of the
        // three lines takes one text height, the entry needs four.
        double altura = p.TextHeight();
        for (const auto &linha : linhas)
            altura += p.AlturaColunas(linha);
        // An entry starts a new page at the page limit, or where its lines would reach the
        // page-number line.
        if (p.CurrentY >= limite || p.CurrentY + altura > p.ScaleHeight() - 450) {
            p.NewPage();
            trabalho.ImprimirCabecalhoIntegrado(primeira);
            // Set again after the header, so the entry prints in the size its height was measured
            // with.
            p.FontSize(9);
        }
        for (const auto &linha : linhas)
            p.PrintColunas(linha);
        p.Print();
    }
    // Without rows the index would be -1, hence the test.
    if (n > 0)
        lstrelatorio->selecionar(lstrelatorio->numeroLinhas() - 1);
    trabalho.VerificarQuebraPagina();
    // The statistics are longer than the room the page test leaves: a line that does not fit goes
    // on the next page instead of off this one.
    p.QuebraAutomatica = true;
    p.FontSize(9);
    p.FontBold(false);
    const QString regua(87, u'_');
    QStringList linhas { QStringLiteral("Estatísticas"), regua, QString(), QStringLiteral("CONTAS A PAGAR - DESPESA") };
    // With all three lists empty seven lines remain: the title, two rules, a blank line and the
    // three headings.
    linhas << m_pagar << TituloReceber << m_receber << TituloFinanceiro << m_financeiro << regua;
    for (const QString &l : std::as_const(linhas)) {
        p.Tab(0);
        p.Print(l);
    }
    trabalho.ImprimirRodape();
    trabalho.terminar();
}

frmrelatorioint *MostrarRelatorioIntegrado()
{
    return forms::mostrar<frmrelatorioint>();
}

} // namespace relatorios
