/*
 * Runs a window that lists a day's, a month's or a year's payables or receivables and saves or
 * prints them. AbrirMovimento() shows the window and passes kind and span to abrir(), which takes
 * the titles from one row of a table and has listar() read the entries. listar() writes the rows
 * straight into the list's model, then sorts them and fills the totals label. ConsultaAtual keeps
 * the view's text, by which mudarBase() finds the same row again to list it on the other date.
 * Export and print take their title and totals from what the window shows.
 */
#include "views/frmmovimento.h"

#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/funcoes.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "platform/relato.h"
#include "platform/settings.h"
#include "platform/sistema.h"
#include "views/folhaperiodo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace visoes {

namespace {

// The two column tables are built on the first call and kept for the life of the program, so the
// reference returned stays valid while listar() writes a long load through it.
const ColunasDe<ContaLida> &colunasDe(TipoConta t)
{
    static const ColunasDe<ContaLida> pagar
        = ColunasDaConta(TipoConta::Pagar, QStringLiteral("Forma de pagamento"), MoedaNoValor::Sim);
    static const ColunasDe<ContaLida> receber
        = ColunasDaConta(TipoConta::Receber, QStringLiteral("Forma de pagamento"), MoedaNoValor::Sim);
    return t == TipoConta::Pagar ? pagar : receber;
}

// One row of the view table: tipo and escopo are the key visao() searches by, the rest is text.
// Every consulta must differ, because mudarBase() finds the view again by that text alone.
struct Visao
{
    TipoConta tipo;
    Escopo escopo;
    const char *consulta; // ConsultaAtual
    const char *titulo;
    const char *subtitulo;
};

// The texts hold accents as UTF-8 and are read with fromUtf8 where they are used; fromLatin1 would
// garble "mês".
const Visao Visoes[] = {
    { TipoConta::Pagar, Escopo::Dia, "pagar - dia", "Movimento do dia de contas a pagar",
        "Você está visualizando todo movimento do dia de contas a pagar (despesas)" },
    { TipoConta::Pagar, Escopo::Mes, "pagar - mes", "Movimento do mês de contas a pagar",
        "Você está visualizando todo movimento do mês de contas a pagar (despesas)" },
    { TipoConta::Pagar, Escopo::Ano, "pagar - ano", "Movimento do ano de contas a pagar",
        "Você está visualizando todo movimento do ano de contas a pagar (despesas)" },
    { TipoConta::Receber, Escopo::Dia, "receber - dia", "Movimento do dia de contas a receber",
        "Você está visualizando todo movimento do dia de contas a receber (receitas)" },
    { TipoConta::Receber, Escopo::Mes, "receber - mes", "Movimento do mês de contas a receber",
        "Você está visualizando todo movimento do mês de contas a receber (receitas)" },
    { TipoConta::Receber, Escopo::Ano, "receber - ano", "Movimento do ano de contas a receber",
        "Você está visualizando todo movimento do ano de contas a receber (receitas)" },
};

// The table has a row for both kinds with each of the three spans. A pair without a row would get
// the first one, the payables of the day, so a new span needs its rows here as well as its case in
// periodoDe().
const Visao &visao(TipoConta t, Escopo e)
{
    for (const Visao &v : Visoes)
        if (v.tipo == t && v.escopo == e)
            return v;
    return Visoes[0];
}

// With today at 17 May 2024, Dia gives that one day, Mes the month of May 2024 and Ano the year
// 2024. Ano leaves the switch for the return at the end, so every path returns a period.
Periodo periodoDe(Escopo e, const QDate &hoje)
{
    switch (e) {
    case Escopo::Dia:
        return Periodo::dia(hoje);
    case Escopo::Mes:
        return Periodo::mesDe(hoje);
    case Escopo::Ano:
        break;
    }
    return Periodo::ano(hoje.year());
}

const QString TextoCarregando = QStringLiteral("Por favor aguarde enquanto o software carrega os dados, este processo "
                                               "pode demorar dependendo do tamanho do banco de dados.");

} // namespace

frmmovimento::frmmovimento()
{
    setObjectName(QStringLiteral("frmmovimento"));
    // Must come before the exporter is given its bar: barraprogresso is null until montar()
    // creates it.
    montar();
    AplicarFundo(this);
    m_exportador.Progresbar(barraprogresso);
}

void frmmovimento::montar()
{
    setWindowTitle(QStringLiteral("Movimento"));
    resize(1000, 600);

    lbltitulo = new QLabel(QStringLiteral("Movimento"), this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    QFont ft = lbltitulo->font();
    ft.setFamily(saida::familiaFonte(QStringLiteral("Arial Black")));
    ft.setBold(true);
    ft.setPointSizeF(14);
    lbltitulo->setFont(ft);
    lblsubtitulo2 = new QLabel(this);
    lblsubtitulo2->setObjectName(QStringLiteral("lblsubtitulo2"));
    lblsubtitulo2->setWordWrap(true);

    lstpagarreceber = new ListaRelatorio(this);
    lstpagarreceber->setObjectName(QStringLiteral("lstpagarreceber"));
    lstpagarreceber->setAccessibleName(QStringLiteral("Movimento"));
    // The payables' columns stand in until listar() sets those of the kind asked for.
    lstpagarreceber->definirColunas(colunasDe(TipoConta::Pagar).tabela());

    Label1 = new QLabel(QStringLiteral("Baseado em:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    optdata = new QRadioButton(QStringLiteral("Data de cadastro"), this);
    optdata->setObjectName(QStringLiteral("optdata"));
    optvenc = new QRadioButton(QStringLiteral("Data vencimento"), this);
    optvenc->setObjectName(QStringLiteral("optvenc"));
    // Checked before the options are connected further down, so this first choice starts no
    // listing.
    optdata->setChecked(true);

    lblpagarest = new QLabel(this);
    lblpagarest->setObjectName(QStringLiteral("lblpagarest"));
    lblpagarest->setTextInteractionFlags(Qt::TextSelectableByMouse);
    barraprogresso = new QProgressBar(this);
    barraprogresso->setObjectName(QStringLiteral("barraprogresso"));
    barraprogresso->setAccessibleName(QStringLiteral("Progresso"));
    barraprogresso->hide();

    cmdimprimir = NovoBotao(this, QStringLiteral("cmdimprimir"), QStringLiteral("Imprimir Relatório"));
    cmdtxt = NovoBotao(this, QStringLiteral("cmdtxt"), QStringLiteral("Salvar em TXT"));
    cmdhtml = NovoBotao(this, QStringLiteral("cmdhtml"), QStringLiteral("Salvar em HTML"));
    cmdsair = NovoBotao(this, QStringLiteral("cmdsair"), QStringLiteral("Sair"));

    auto *base = new QHBoxLayout;
    base->addWidget(Label1);
    base->addWidget(optdata);
    base->addWidget(optvenc);
    base->addStretch(1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdimprimir);
    botoes->addWidget(cmdtxt);
    botoes->addWidget(cmdhtml);
    botoes->addStretch(1);
    botoes->addWidget(cmdsair);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbltitulo);
    raiz->addWidget(lblsubtitulo2);
    // The stretch of 1 gives the list the height left over; the labels and buttons keep their own.
    raiz->addWidget(lstpagarreceber, 1);
    raiz->addLayout(base);
    raiz->addWidget(lblpagarest);
    raiz->addWidget(barraprogresso);
    raiz->addLayout(botoes);

    // On the option's change, however made (a click, a key, a screen reader's toggle).
    for (QRadioButton *o : { optdata, optvenc })
        connect(o, &QRadioButton::toggled, this, [this](bool marcada) {
            // Moving from one option to the other sends two signals, one for the option cleared
            // and one for the option set. Acting only on the one set lists the view once.
            if (marcada)
                mudarBase();
        });
    connect(cmdtxt, &QPushButton::clicked, this, &frmmovimento::txt);
    connect(cmdhtml, &QPushButton::clicked, this, &frmmovimento::HTML);
    connect(cmdimprimir, &QPushButton::clicked, this, &frmmovimento::Imprimir);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
}

// The two options share a parent, so Qt keeps them exclusive, and one test is enough to tell the
// basis.
Base frmmovimento::base() const
{
    return optdata->isChecked() ? Base::Cadastro : Base::Vencimento;
}

void frmmovimento::abrir(TipoConta tipo, Escopo escopo)
{
    const Visao &v = visao(tipo, escopo);
    setWindowTitle(QString::fromUtf8(v.titulo));
    lstpagarreceber->show();
    lbltitulo->setText(QString::fromUtf8(v.titulo));
    lblsubtitulo2->setText(QString::fromUtf8(v.subtitulo));
    // The view's text is stored only after listar() says the window is still there; after a false,
    // even this assignment could write to a window already destroyed.
    if (listar(tipo, escopo))
        ConsultaAtual = QString::fromUtf8(v.consulta);
}

// Reads the entries into the model, then sorts and totals them. What follows the reading depends
// on how it ended, so the ending is tested before any member is used again.
bool frmmovimento::listar(TipoConta tipo, Escopo escopo)
{
    const ColunasDe<ContaLida> &cols = colunasDe(tipo);
    // The titles follow the kind at every fill, rows or none.
    lstpagarreceber->definirColunas(cols.tabela());
    // Kept for Imprimir(), which has to know later whether the rows are expenses or income.
    m_tipo = tipo;
    SelecaoPeriodo s;
    s.tipo = tipo;
    s.base = base();
    // The date is asked for at each listing, so a window left open past midnight lists the new day
    // when the basis is changed.
    s.periodo = periodoDe(escopo, sistema::hoje());
    s.arredondamento = Arredondamento::Centavos;
    LinhaGrade totais;
    const FimCarga fim = carregarRelatando([this] { return this; },
        [&] {
            qdb::Banco &banco = BancoAberto();
            ModeloLista *modelo = lstpagarreceber->modelo();
            // The most rows the kind's table can have is the measure for the progress, since the
            // number that falls in the period is not known before the reading.
            CargaEmBlocos carga(modelo,
                tipo == TipoConta::Pagar ? QStringLiteral("Carregando contas a pagar")
                                         : QStringLiteral("Carregando contas a receber"),
                qint64(banco.linhasNoMaximo(tracos(tipo).tabela)), this);
            // A reference to the model's own rows: the reading appends to them directly, and no
            // second copy of a long period is built.
            LinhasTipadas &dados = modelo->dadosParaAcrescentar();
            // Told often, so that a long load's first screen shows as soon as it is due; while a long
            // period's rows are sorted, its first rows (read meanwhile) and the user's input.
            totais = LojaPeriodos(banco).contas(s,
                EscritaDe<ContaLida>::nasColunas(
                    cols, [&]() -> LinhasTipadas & { return dados; }, [&](qint64 n) { carga.bloco(n); },
                    [&](double p) { carga.parte(p); }, {},
                    [modelo](std::span<const quint32> ordem) { modelo->acrescentarNaOrdem(ordem); }));
            modelo->publicar();
            carga.concluir();
        },
        // A failed read is told, never shown as a period without entries (the rows read let go by
        // the load's unwinding).
        [&] {
            // Rows and totals are emptied together, so no totals stay above an empty list.
            lstpagarreceber->limpar();
            lblpagarest->clear();
        });
    // Called off, or let go for want of memory: the window may be gone, nothing of it is touched.
    if (fim == FimCarga::Interrompida || fim == FimCarga::SemMemoria)
        return false;
    // True although nothing was listed: the window still stands, and abrir() records the view. A
    // change of basis then finds it and tries the reading again.
    if (fim == FimCarga::Falhou)
        return true;
    // Listed by registration date, whatever the basis, in the stored direction.
    const bool desc = cfg::ler(QStringLiteral("Configurações"), QStringLiteral("Ordem"), QStringLiteral("ASC"))
                          .trimmed()
                          .compare(QStringLiteral("DESC"), Qt::CaseInsensitive)
        == 0;
    // Key and direction are set before the sort that uses them. The stored direction is trimmed
    // and compared without regard to case, so " desc " sorts descending; any other text, or no
    // setting at all, sorts ascending.
    lstpagarreceber->definirChaveOrdenacao(0);
    lstpagarreceber->definirOrdem(desc ? Qt::DescendingOrder : Qt::AscendingOrder);
    lstpagarreceber->ordenar();
    lblpagarest->setText(totaisMovimento(tipo, totais));
    return true;
}

// Compares ConsultaAtual with each row's text. With "pagar - mes" it lists the payables of the
// month again; while it is still empty no row matches and nothing is read.
void frmmovimento::mudarBase()
{
    for (const Visao &v : Visoes)
        if (ConsultaAtual == QString::fromUtf8(v.consulta)) {
            // The result can be ignored, as no member is touched after the call and ConsultaAtual
            // already names this view.
            listar(v.tipo, v.escopo);
            return;
        }
}

void frmmovimento::txt()
{
    exportar(true);
}

void frmmovimento::HTML()
{
    exportar(false);
}

// Both formats share this path; texto changes only the dialog's title, the filter, the slogan and
// the format.
void frmmovimento::exportar(bool texto)
{
    saida::QuadroExportacao q;
    q.tituloDialogo = texto ? QStringLiteral("Salvar relatório em txt") : QStringLiteral("Salvar relatório em html");
    q.filtro = texto ? QStringLiteral("Arquivo de texto(*.txt)|*.txt") : QStringLiteral("Arquivos HTML(*.html)|*.html");
    q.titulo = windowTitle().toUpper();
    q.subtituloColado = true;
    q.slogan = texto ? QStringLiteral("Quillon o seu gerenciador financeiro!")
                     : QStringLiteral("Quillon organizando a sua vida financeira!");
    q.quebrasSlogan = 2;
    // The label's text as shown, so the file carries the same totals as the screen without a
    // second reading.
    q.totais = lblpagarest->text();
    q.estatisticasTxt = true;
    q.acrescentarExtensao = false;
    saida::Exportar(m_exportador, texto ? saida::Formato::TXT : saida::Formato::HTML, q, lstpagarreceber, this);
}

void frmmovimento::Imprimir()
{
    FolhaPeriodo f;
    f.titulo = windowTitle();
    f.subtitulo = lblsubtitulo2->text();
    // Before the first listing m_tipo is empty, and the sheet is then headed as one of expenses.
    f.despesas = m_tipo.value_or(TipoConta::Pagar) == TipoConta::Pagar;
    f.regua = 132;
    f.rotuloForma = QStringLiteral("Conta origem: ");
    f.totais = lblpagarest->text();
    // Positions in the list's column table, in the order of the sheet: the list's column 2 is
    // moved behind column 6. A change to the order in ColunasDaConta has to be followed here.
    f.colunas = { 0, 1, 3, 4, 5, 6, 2, 7, 8 };
    ImprimirFolha(f, lstpagarreceber);
}

// The window is shown first and filled after, so the user has it on screen while a long period
// loads.
void AbrirMovimento(TipoConta tipo, Escopo escopo)
{
    forms::mostrar<frmmovimento>()->abrir(tipo, escopo);
}

} // namespace visoes
