/*
 * Lists one year's payables or receivables a month at a time, under twelve tabs. Each way in, be
 * it an opener, the year button or a tab, ends in carregarMes(), which reads the month on another
 * thread into local rows and hands them to the list when the reading is done. Kind, year and tab
 * are the shared state: they can change while a reading runs, so carregarMes() compares them
 * afterwards and reads again if they differ. The two window classes only fix the date the months
 * go by, which also picks the column titles and the texts of files and pages.
 */
#include "views/frmpormes.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "output/exportacao.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"
#include "views/folhaperiodo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace visoes {

namespace {

// Builds the columns for one kind and one date. The date changes only the title "Sub-centro" or
// "Subcentro"; the kind gives the titles of the centre and of the other party. Imprimir() names
// these columns by position, so one added or moved here changes what it prints.
ColunasDe<ContaLida> colunas(TipoConta t, Base b)
{
    const TracosConta &tr = tracos(t);
    return ColunasDe<ContaLida>()
        .data(QStringLiteral("Data"), 1200, &ContaLida::data)
        .repetido(tr.nomeCentro, 2000, &ContaLida::centro)
        .repetido(b == Base::Cadastro ? QStringLiteral("Sub-centro") : QStringLiteral("Subcentro"), 1800,
            &ContaLida::subcentro)
        .repetido(QStringLiteral("Forma de pagamento"), 2000, &ContaLida::pagamento)
        .texto(QStringLiteral("Documento"), 1500, &ContaLida::documento)
        .repetido(tr.tituloContraparte, 2200, &ContaLida::contraparte)
        // The due date as stored.
        .texto(QStringLiteral("Venc."), 1200, &ContaLida::vencimento)
        .dinheiro(QStringLiteral("Valor"), 1300, &ContaLida::valor)
        .repetido(QStringLiteral("Estatus"), 1200, &ContaLida::estatus)
        .texto(QStringLiteral("Informações Adicionais"), 2800, &ContaLida::informacoes);
}

// The four tables are built on the first call and kept, so the references handed out stay valid.
// The first index is the kind, the second the date: receivables by due date are tabelas[1][1].
const ColunasDe<ContaLida> &colunasDe(TipoConta t, Base b)
{
    static const ColunasDe<ContaLida> tabelas[2][2] = {
        { colunas(TipoConta::Pagar, Base::Cadastro), colunas(TipoConta::Pagar, Base::Vencimento) },
        { colunas(TipoConta::Receber, Base::Cadastro), colunas(TipoConta::Receber, Base::Vencimento) },
    };
    // The same order as the initializer above: payables before receivables, registration before
    // due date.
    return tabelas[t == TipoConta::Pagar ? 0 : 1][b == Base::Cadastro ? 0 : 1];
}

// The texts of the files and the page, by date and kind.
struct TextosMes
{
    QString titulo; // H
    // The beginnings of the subtitle line. Each ends in "mês de ", with the space, because the
    // month's name, " do ano de " and the year are joined straight on.
    QString periodoTxt, periodoHtml, periodoImpresso;
};

// The initializers go by position: title, TXT, HTML, print. The texts look alike but are not: for
// receivables the TXT one has "Receitas" with a capital, and the printed one by registration has
// "cadastros". The printed ones start with four spaces.
TextosMes textosMes(Base b, TipoConta t)
{
    const bool cad = b == Base::Cadastro;
    if (t == TipoConta::Pagar)
        return { cad ? QStringLiteral("VISUALIZANDO DESPESAS POR MÊS DE CADASTRO")
                     : QStringLiteral("VISUALIZANDO DESPESAS POR MÊS DE VENCIMENTO"),
            cad ? QStringLiteral("Relatório de despesas com cadastro do mês de ")
                : QStringLiteral("Relatório de despesas com vencimentos do mês de "),
            cad ? QStringLiteral("Relatório de despesas com cadastro do mês de ")
                : QStringLiteral("Relatório de despesas com vencimentos do mês de "),
            cad ? QStringLiteral("    Relatório de despesas com cadastro do mês de ")
                : QStringLiteral("    Relatório de despesas com vencimentos do mês de ") };
    // Reached for receivables only, as payables have returned above.
    return { cad ? QStringLiteral("VISUALIZANDO RECEITAS POR MÊS DE CADASTRO")
                 : QStringLiteral("VISUALIZANDO RECEITAS POR MÊS DE VENCIMENTO"),
        cad ? QStringLiteral("Relatório de Receitas com cadastro do mês de ")
            : QStringLiteral("Relatório de Receitas com vencimentos do mês de "),
        cad ? QStringLiteral("Relatório de receitas com cadastro do mês de ")
            : QStringLiteral("Relatório de receitas com vencimentos do mês de "),
        cad ? QStringLiteral("    Relatório de receitas com cadastros do mês de ")
            : QStringLiteral("    Relatório de receitas com vencimentos do mês de ") };
}

// In calendar order, since a tab's index plus one is taken as the month's number. The names are
// UTF-8, for the sake of "Março".
const char *const NomesMeses[] = { "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
    "Setembro", "Outubro", "Novembro", "Dezembro" };

} // namespace

// Seen only until the first month is read, as carregarMes() clears the label before each reading.
const QString frmmeses::TotaisIniciais
    = QStringLiteral("Total de contas apagar: 0 cadastros   -   Total de despesas: R$ 00,00  -  Total pago: R$ 00,00   "
                     "-  Total pendente: R$ 00,00 ");

// Sets up either window; base decides its object name here and its caption and columns in
// montar(). montar() has to run before the exporter gets the bar, which it creates.
frmmeses::frmmeses(Base base)
    : m_base(base)
{
    setObjectName(base == Base::Cadastro ? QStringLiteral("frmpormes") : QStringLiteral("frmvenpormes"));
    montar();
    AplicarFundo(this);
    AnoSelecionado = sistema::hoje().year();
    m_exportador.Progresbar(barraprogresso);
}

void frmmeses::montar()
{
    const QString titulo
        = m_base == Base::Cadastro ? QStringLiteral("Contas separadas por mês") : QStringLiteral("Vencimentos por mês");
    setWindowTitle(titulo);
    resize(1000, 600);

    // The first tab added becomes the current one, and QTabBar signals that. The signal is
    // connected only at the end of montar(), so no month is read before the list and the labels
    // exist.
    meses = new QTabBar(this);
    meses->setObjectName(QStringLiteral("meses"));
    meses->setAccessibleName(QStringLiteral("Meses"));
    for (const char *m : NomesMeses)
        meses->addTab(QString::fromUtf8(m));
    meses->setExpanding(false);
    lstlista = new ListaRelatorio(this);
    lstlista->setObjectName(QStringLiteral("lstlista"));
    lstlista->setAccessibleName(titulo);
    // Columns of the payables, the kind m_tipo starts with; abrir() sets those of the kind asked
    // for.
    lstlista->definirColunas(colunasDe(TipoConta::Pagar, m_base).tabela());

    Label1 = new QLabel(QStringLiteral("Selecione o ano:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cboano = new ComboEscolha(this);
    cboano->setObjectName(QStringLiteral("cboano"));
    cboano->setAccessibleName(QStringLiteral("Selecione o ano"));
    // Both ends are included, so the first and the last listed year can be picked.
    for (int a = PrimeiroAnoListado; a <= UltimoAnoListado; ++a)
        cboano->addItem(QString::number(a));
    Label1->setBuddy(cboano);
    cmdverificar = new QPushButton(QStringLiteral("Verificar contas no ano selecionado"), this);
    cmdverificar->setObjectName(QStringLiteral("cmdverificar"));
    lblest = new QLabel(TotaisIniciais, this);
    lblest->setObjectName(QStringLiteral("lblest"));
    lblest->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbltipo = new QLabel(this);
    lbltipo->setObjectName(QStringLiteral("lbltipo"));
    lbltipo->hide();
    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso"));
    barraprogresso->hide();

    cmdtxt = NovoBotao(this, QStringLiteral("cmdtxt"), QStringLiteral("Salvar em TXT"));
    cmdhtml = NovoBotao(this, QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"));
    cmdimprimir = NovoBotao(this, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Resumo"));
    cmdsair = NovoBotao(this, QStringLiteral("cmdsair"), QStringLiteral("Sair"));

    auto *ano = new QHBoxLayout;
    ano->addWidget(Label1);
    ano->addWidget(cboano);
    ano->addWidget(cmdverificar);
    ano->addStretch(1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdtxt);
    botoes->addWidget(cmdhtml);
    botoes->addWidget(cmdimprimir);
    botoes->addStretch(1);
    botoes->addWidget(cmdsair);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(ano);
    raiz->addWidget(meses);
    raiz->addWidget(lstlista, 1);
    raiz->addWidget(lblest);
    raiz->addWidget(barraprogresso);
    raiz->addLayout(botoes);

    connect(meses, &QTabBar::currentChanged, this, [this](int i) {
        // QTabBar gives -1 when it has no current tab, which would otherwise ask for month 0.
        if (i >= 0)
            carregarMes(i + 1);
    });
    // Picking a year in the box does nothing by itself; the list changes when this button is
    // pressed.
    connect(cmdverificar, &QPushButton::clicked, this, &frmmeses::verificar);
    connect(cmdtxt, &QPushButton::clicked, this, &frmmeses::txt);
    connect(cmdhtml, &QPushButton::clicked, this, &frmmeses::HTML);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmmeses::Imprimir);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

// Tabs count from 0 and months from 1: index 0 is January, index 11 December.
int frmmeses::mesAtual() const
{
    return meses->currentIndex() + 1;
}

// Puts year, kind and columns in place before carregarinicio(), because the reading it starts
// takes them from the members.
void frmmeses::abrir(const QString &legenda, TipoConta tipo)
{
    const int ano = sistema::hoje().year();
    setWindowTitle(legenda + QString::number(ano));
    cboano->definirTexto(QString::number(ano));
    // The caption names the current year: so does the list.
    AnoSelecionado = ano;
    m_tipo = tipo;
    lbltipo->setText(tipo == TipoConta::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber"));
    lstlista->definirColunas(colunasDe(tipo, m_base).tabela());
    carregarinicio();
}

// Setting the tab that is already current sends no signal, so with January showing the month has
// to be read by a direct call. In the other case a direct call as well would ask for January
// twice.
void frmmeses::carregarinicio()
{
    if (meses->currentIndex() != 0)
        meses->setCurrentIndex(0); // lists January through the tab switch
    else
        carregarMes(1);
}

// Takes what to read from the members, reads without touching a widget, and fills the list only if
// the members still ask for the same month. The window goes on taking clicks meanwhile, so this
// method can be entered again before it has returned.
void frmmeses::carregarMes(int mes)
{
    static const QString chave = QStringLiteral("frmmeses");
    // A month picked while another is read is read once that one is in.
    if (CalculoAparte::emCurso(chave, this))
        return;
    const ColunasDe<ContaLida> &cols = colunasDe(m_tipo, m_base);
    lstlista->definirColunas(cols.tabela());
    // No row or label of another month stays under this month's tab while it is read.
    lstlista->limpar();
    lblest->clear();
    // A copy of what is asked for, which the thread works from and the check after the reading
    // compares with the members.
    SelecaoPeriodo s;
    s.tipo = m_tipo;
    s.base = m_base;
    s.periodo = Periodo::mes(AnoSelecionado, mes);
    s.arredondamento = Arredondamento::Centavos;
    // Rows and totals are written to these locals on the other thread; the list sees them only
    // after calcular() has returned Pronto.
    LinhasTipadas linhas(cols.tabela().tipos());
    LinhaGrade totais;
    // Read off this thread; a failure is told, never shown as a month without entries.
    if (CalculoAparte::calcular(chave, this,
            [&](qdb::Banco &b) {
                totais = LojaPeriodos(b).contas(
                    s, EscritaDe<ContaLida>::nasColunas(cols, [&]() -> LinhasTipadas & { return linhas; }));
            })
        != CalculoAparte::Fim::Pronto)
        return;
    // Another month, year, ledger or date picked meanwhile: that one is read now.
    if (meses->currentIndex() != mes - 1 || AnoSelecionado != s.periodo.de.year() || m_tipo != s.tipo
        || m_base != s.base) {
        // With March being read, mes is 3 and its tab 2. A click on May moves the tab to 4 and its
        // own call returns at once, as a reading is running. When March is in, 4 is not 2, so
        // March is dropped and month 5 is read. That call checks in the same way, so the last
        // choice is the one shown.
        carregarMes(meses->currentIndex() + 1);
        return;
    }
    // The rows are moved, not copied; linhas is not used after this.
    lstlista->definirDados(std::move(linhas));
    // Rows and totals come from one reading, so the label agrees with the list.
    lblest->setText(totaisMes(m_tipo, totais));
}

// Makes the box's year the listed one and gives the caption the matching text. The year must be
// stored before carregarinicio(), which reads by it.
void frmmeses::verificar()
{
    const int ano = anoListado(cboano->currentText());
    // Zero stands for a text that is no listed year; the year, the caption and the rows stay as
    // they were.
    if (ano == 0)
        return; // the box lists only years
    AnoSelecionado = ano;
    setWindowTitle(
        (m_tipo == TipoConta::Pagar ? QStringLiteral("Visualizando contas a pagar separadas por mês - ano de ")
                                    : QStringLiteral("Visualizando contas a receber separadas por mês - ano de "))
        + QString::number(ano));
    carregarinicio();
}

void frmmeses::txt()
{
    exportar(true);
}

void frmmeses::HTML()
{
    exportar(false);
}

// The title comes from the kind and the date, not from the caption, which the opener chose. The
// subtitle names the month of the current tab and the year listed.
void frmmeses::exportar(bool texto)
{
    const TextosMes t = textosMes(m_base, m_tipo);
    const QString periodo = fmt::nomeMes(mesAtual()) + QStringLiteral(" do ano de ") + QString::number(AnoSelecionado);
    saida::QuadroExportacao q;
    q.tituloDialogo = texto ? QStringLiteral("Salvar relatório em txt") : QStringLiteral("Salvar relatório em html");
    q.filtro
        = texto ? QStringLiteral("Arquivos de Texto(*.txt)|*.txt") : QStringLiteral("Arquivos HTML(*.html)|*.html");
    q.titulo = t.titulo;
    q.subtituloColado = true;
    q.subtitulo = (texto ? t.periodoTxt : t.periodoHtml) + periodo;
    q.slogan = texto ? QStringLiteral("Quillon o seu gerenciador financeiro!")
                     : QStringLiteral("Quillon agilizando o seu negócio!");
    q.quebrasSlogan = 2;
    // The totals as shown on screen, not added up again.
    q.totais = lblest->text();
    q.acrescentarExtensao = false;
    saida::Exportar(m_exportador, texto ? saida::Formato::TXT : saida::Formato::HTML, q, lstlista, this);
}

void frmmeses::Imprimir()
{
    const TextosMes t = textosMes(m_base, m_tipo);
    FolhaPeriodo f;
    f.titulo = t.titulo;
    f.subtitulo = t.periodoImpresso + fmt::nomeMes(mesAtual()) + QStringLiteral(" do ano de ")
        + QString::number(AnoSelecionado);
    f.despesas = m_tipo == TipoConta::Pagar;
    f.regua = 87;
    f.rotuloForma = QStringLiteral("Forma de pagamento: ");
    f.totais = lblest->text();
    // Positions in the table built by colunas(): date, centre, document, other party, due date,
    // value, then the payment form (3), status and further information. Column 2, the sub-centre,
    // is not among them.
    f.colunas = { 0, 1, 4, 5, 6, 7, 3, 8, 9 };
    ImprimirFolha(f, lstlista);
}

// A class of its own for each date, so that forms::mostrar, which goes by type, can tell the two
// windows apart.
frmpormes::frmpormes()
    : frmmeses(Base::Cadastro)
{
}

frmvenpormes::frmvenpormes()
    : frmmeses(Base::Vencimento)
{
}

void AbrirMeses(Base base, const QString &legenda, TipoConta tipo)
{
    // The casts give both branches one type, which the conditional operator needs: frmpormes and
    // frmvenpormes pointers do not convert to each other.
    frmmeses *j = base == Base::Cadastro ? static_cast<frmmeses *>(forms::mostrar<frmpormes>())
                                         : static_cast<frmmeses *>(forms::mostrar<frmvenpormes>());
    j->abrir(legenda, tipo);
}

} // namespace visoes
