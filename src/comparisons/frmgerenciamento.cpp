/*
 * Builds a window with one panel for payables and one for receivables, and runs the filtered
 * consult of the panel in view. Both panels come from the same montar, fed by a table of texts and
 * object names, and mostrarPainel shows one while hiding the other. A consult copies the panel's
 * choices into a PedidoConsulta, reads rows and totals through CalculoAparte, then fills the list
 * and the total line. The two panels share the sort order and the key of the running consult, so
 * neither is independent of the other in those.
 */
#include "comparisons/frmgerenciamento.h"

#include "comparisons/lojagerencia.h"
#include "core/cadastros.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/paineis.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace comparacoes {

namespace {

// What differs between the two panels.
struct TextosPainel
{
    // The tables below fill these fields by position and all of them are plain pointers, so the
    // compiler would not notice two swapped entries. A new field needs its text at the same place
    // in both tables.
    const char *painel, *titulo, *tituloNome;
    const char *optcontraparte, *legContraparte, *dicaContraparte, *cbocontraparte, *textoContraparte;
    const char *optestatus, *frameestatus, *optconcluido, *optpendente;
    const char *optorigem, *legOrigem, *dicaOrigem, *cbocentro, *textoCentro;
    const char *opttodas, *legTodas;
    const char *frameordem, *optasc, *optdesc;
    const char *framebase, *optdata, *optvenc;
    const char *optperiodo, *dicaPeriodo;
    const char *rotuloPeriodo, *cbodata1, *rotuloE, *cbodata2;
    // The last three end in a space, because consultar appends the chosen name or status to them.
    const char *cmd, *legCmd, *lista, *colunaCentro, *total;
    // The empty results.
    const char *semTodas, *semContraparte, *semEstatus, *semCentro;
};

const TextosPainel Despesas { "picdespesas", "Label1", "Gerenciamento de despesas", "optfornecedordesp",
    "Filtrar dados por fornecedor", "Marque está opção se deseja filtrar dados por fornecedor", "cbofornecedordesp",
    "Selecione o fornecedor", "optestatusdesp", "frameestatusr", "optconcluidodesp", "optpendentedesp", "optorigemdesp",
    "Filtrar dados por Centro de custo", "Marque está opção se deseja filtrar dados por centro de custo",
    "cbopagamentodesp", "Selecione o centro de custo", "opttodasdesp", "Mostrar todas as despesas cadastradas",
    "Frame2", "optascr", "optdescr", "Frame4", "optdatap", "optvencp", "optdatadesp",
    "Marque está opção se deseja filtrar dados por data", "Label2", "cbodata1p", "Label3", "cbodata2p",
    "cmdconsultardesp", "Consultar despesas", "lstdespesas", "Centro de custo", "lbltotaldesp",
    "Não há nenhuma conta cadastrada em contas a pagar!", "Não há nenhum despesa cadastrada com o fornecedor ",
    "Não há nenhuma despesa cadastrada com o estatus ", "Não há nenhum despesa cadastrada no centro de custo " };

const TextosPainel Lucros { "piclucros", "Label10", "Gerenciamento de receitas", "optclienteslucros",
    "Filtrar dados por clientes", "Marque está opção se deseja filtrar dados por cliente", "cboclienteslucros",
    "Selecione o cliente", "optestatuslucros", "Frame3", "optconcluidolucros", "optpendenteslucros", "optorigemlucros",
    "Filtrar dados por Centro de lucro", "Marque está opção se deseja filtrar dados por centro de lucro",
    "cbopagamentolucros", "Selecione o centro de lucro", "opttodoslucros", "Mostrar todas as receitas cadastradas",
    "Frame1", "optasclucros", "optdesclucros", "Frame5", "optdatar", "optvencr", "optdatalucros",
    "Marque está opção se deseja filtrar dados por datas", "Label11", "cbodata1r", "Label12", "cbodata2r",
    "cmdconsultarlucros", "Consultar lucros", "lstlucros", "Centro de lucro", "lbltotallucro",
    "Não há nenhuma receita cadastrada em contas a receber!", "Não há nenhuma receita cadastrada com o cliente ",
    "Não há nenhuma receita cadastrada com o estatus ", "Não há nenhum despesa cadastrada no centro de lucro " };

const TextosPainel &textos(TipoConta t)
{
    return t == TipoConta::Pagar ? Despesas : Lucros;
}

// The table texts hold accented letters as UTF-8 bytes, so they are decoded as such before Qt
// shows them.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

QRadioButton *opcao(QWidget *pai, const char *nome, const char *texto, bool negrito, const char *dica = nullptr)
{
    auto *o = new QRadioButton(u8(texto), pai);
    o->setObjectName(u8(nome));
    if (negrito) {
        QFont f = o->font();
        f.setBold(true);
        o->setFont(f);
    }
    if (dica)
        o->setToolTip(u8(dica));
    return o;
}

// Puts two options into a frame and checks the first one. Passing the pair in the other order
// would change the panel's default: completed, ascending and registration date are the first ones
// here.
QGroupBox *quadro(QWidget *pai, const char *nome, const QString &titulo, QRadioButton *a, QRadioButton *b)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(u8(nome));
    // A titled frame is bold, and its children would inherit that. Setting the weight on the
    // options explicitly, even to not bold, keeps them plain once they are moved into the frame.
    if (!titulo.isEmpty()) {
        QFont f = g->font();
        f.setBold(true);
        g->setFont(f);
        for (QRadioButton *o : { a, b }) {
            QFont fo = o->font();
            fo.setBold(false);
            o->setFont(fo);
        }
    }
    auto *l = new QHBoxLayout(g);
    // Qt makes radio buttons under one parent exclusive among themselves, so the move into the
    // frame is what lets its pair be chosen apart from the filters and the other frames.
    a->setParent(g);
    b->setParent(g);
    l->addWidget(a);
    l->addWidget(b);
    a->setChecked(true);
    return g;
}

// The definition serves both sides of a consult: the list takes its headings from it and the rows
// are written through it, so columns and data cannot fall out of step. The two kinds differ only
// in the heading of the middle column.
const ColunasDe<LinhaConsulta> &colunas(TipoConta t)
{
    static const auto fazer = [](TipoConta k) {
        return ColunasDe<LinhaConsulta>()
            .data(QStringLiteral("Data"), 1240, &LinhaConsulta::dataArmazenada)
            .repetido(u8(textos(k).colunaCentro), 2840, &LinhaConsulta::centro)
            .dinheiro(QStringLiteral("Valor"), 1740, &LinhaConsulta::valor, &LinhaConsulta::moeda);
    };
    // Built on first use and kept until the program ends, so the reference returned stays valid
    // for the caller.
    static const ColunasDe<LinhaConsulta> pagar = fazer(TipoConta::Pagar);
    static const ColunasDe<LinhaConsulta> receber = fazer(TipoConta::Receber);
    return t == TipoConta::Pagar ? pagar : receber;
}

// Called with an empty SomaDinheiro where no figure may be shown, so the line keeps its usual
// form.
QString totalDe(const SomaDinheiro &s)
{
    return QStringLiteral("Valor total ") + fmt::valor(s);
}

} // namespace

// Both panels have to be built before carregarListas, which fills the combos of each. They start
// hidden, and nothing is seen in the window until mostrarPainel is called.
frmgerenciamento::frmgerenciamento()
{
    setObjectName(QStringLiteral("frmgerenciamento"));
    setWindowTitle(QStringLiteral("Gerenciamento"));
    setWindowFlag(Qt::Window);
    auto *l = new QVBoxLayout(this);
    despesas = montar(TipoConta::Pagar);
    lucros = montar(TipoConta::Receber);
    l->addWidget(despesas.painel);
    l->addWidget(lucros.painel);
    despesas.painel->hide();
    lucros.painel->hide();
    carregarListas();
}

// Returns a set of pointers to widgets owned by the window through the panel. The constructor
// stores it, and painel() is how the other methods reach it.
PainelGerencia frmgerenciamento::montar(TipoConta t)
{
    const TextosPainel &x = textos(t);
    PainelGerencia p;
    p.painel = new QWidget(this);
    p.painel->setObjectName(u8(x.painel));
    auto *raiz = new QVBoxLayout(p.painel);
    raiz->setContentsMargins(0, 0, 0, 0);
    p.titulo = new QLabel(u8(x.tituloNome), p.painel);
    p.titulo->setObjectName(u8(x.titulo));
    p.titulo->setStyleSheet(QStringLiteral("QLabel { background-color: #FFFFC0; padding: 4px; }"));
    QFont ft = p.titulo->font();
    ft.setPointSize(12);
    p.titulo->setFont(ft);
    raiz->addWidget(p.titulo);

    auto *corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);
    auto *filtros = new QVBoxLayout;
    corpo->addLayout(filtros);

    p.optcontraparte = opcao(p.painel, x.optcontraparte, x.legContraparte, true, x.dicaContraparte);
    // The list is named by what it asks for, its option by what it switches on.
    p.cbocontraparte = NovaListaEscolha(p.painel, u8(x.cbocontraparte), u8(x.textoContraparte));
    p.optestatus = opcao(p.painel, x.optestatus, "Filtrar dados por estatus", true,
        "Marque está opção se deseja filtrar dados por estatus");
    p.optconcluido = opcao(p.painel, x.optconcluido, "Apenas Concluído", false);
    p.optpendente = opcao(p.painel, x.optpendente, "Apenas Pendente", false);
    QGroupBox *fEstatus = quadro(p.painel, x.frameestatus, QString(), p.optconcluido, p.optpendente);
    p.optorigem = opcao(p.painel, x.optorigem, x.legOrigem, true, x.dicaOrigem);
    p.cbocentro = NovaListaEscolha(p.painel, u8(x.cbocentro), u8(x.textoCentro));
    p.opttodas = opcao(p.painel, x.opttodas, x.legTodas, true);
    p.optasc = opcao(p.painel, x.optasc, "Crescente", false);
    p.optdesc = opcao(p.painel, x.optdesc, "Decrescente", false);
    QGroupBox *fOrdem = quadro(p.painel, x.frameordem, QStringLiteral("Na ordem"), p.optasc, p.optdesc);
    p.optdata = opcao(p.painel, x.optdata, "Data cad.", false);
    p.optvenc = opcao(p.painel, x.optvenc, "Data de vencimento", false);
    QGroupBox *fBase = quadro(p.painel, x.framebase, QStringLiteral("Baeado em"), p.optdata, p.optvenc);
    p.optperiodo = opcao(p.painel, x.optperiodo, "Filtrar dados por data", true, x.dicaPeriodo);
    auto *rotulo = new QLabel(QStringLiteral("Mostrar apenas dados entre:"), p.painel);
    rotulo->setObjectName(u8(x.rotuloPeriodo));
    p.cbodata1 = new CaixaData(p.painel);
    p.cbodata1->setObjectName(u8(x.cbodata1));
    p.cbodata1->setAccessibleName(QStringLiteral("Data inicial"));
    auto *e = new QLabel(QStringLiteral("e"), p.painel);
    e->setObjectName(u8(x.rotuloE));
    p.cbodata2 = new CaixaData(p.painel);
    p.cbodata2->setObjectName(u8(x.cbodata2));
    p.cbodata2->setAccessibleName(QStringLiteral("Data final"));
    // Both boxes start at today, so a consult by date without further choice covers that one day.
    const QDate hoje = sistema::hoje();
    p.cbodata1->definirData(hoje);
    p.cbodata2->definirData(hoje);
    p.cmdconsultar = new QPushButton(u8(x.legCmd), p.painel);
    p.cmdconsultar->setObjectName(u8(x.cmd));
    p.cmdconsultar->setAccessibleName(u8(x.legCmd));

    // The five filters form one group; the frames keep their own.
    auto *grupo = new QButtonGroup(p.painel);
    for (QRadioButton *o : { p.optcontraparte, p.optestatus, p.optorigem, p.opttodas, p.optperiodo })
        grupo->addButton(o);
    // One filter is checked from the start and the group is exclusive, so consultar can test them
    // in turn and take the last as the remaining case.
    p.opttodas->setChecked(true);

    filtros->addWidget(p.optcontraparte);
    filtros->addWidget(p.cbocontraparte);
    filtros->addWidget(p.optestatus);
    filtros->addWidget(fEstatus);
    filtros->addWidget(p.optorigem);
    filtros->addWidget(p.cbocentro);
    filtros->addWidget(p.opttodas);
    filtros->addWidget(fOrdem);
    filtros->addWidget(fBase);
    filtros->addWidget(p.optperiodo);
    filtros->addWidget(rotulo);
    auto *datas = new QHBoxLayout;
    datas->addWidget(p.cbodata1);
    datas->addWidget(e);
    datas->addWidget(p.cbodata2);
    filtros->addLayout(datas);
    filtros->addWidget(p.cmdconsultar);
    filtros->addStretch(1);

    auto *direita = new QVBoxLayout;
    corpo->addLayout(direita, 1);
    p.lista = new ListaRelatorio(p.painel);
    p.lista->setObjectName(u8(x.lista));
    p.lista->setAccessibleName(u8(x.tituloNome));
    p.lista->definirColunas(colunas(t).tabela());
    p.lista->setMinimumSize(fmt::twipsParaPixels(5535), fmt::twipsParaPixels(6135));
    direita->addWidget(p.lista, 1);
    p.lbltotal = new QLabel(QStringLiteral("Valor Total: R$ 0,00"), p.painel);
    p.lbltotal->setObjectName(u8(x.total));
    QFont fb = p.lbltotal->font();
    fb.setBold(true);
    p.lbltotal->setFont(fb);
    p.lbltotal->setStyleSheet(QStringLiteral("QLabel { background-color: #FFFFC0; padding: 2px; }"));
    direita->addWidget(p.lbltotal);

    // One order for both panels: the last choice on either, however made.
    connect(p.optasc, &QRadioButton::toggled, this, [this](bool marcada) {
        // toggled also fires for the option being switched off; only the one switched on may set
        // the order. The connections are made after quadro has checked the first option, so
        // building a panel does not change m_decrescente.
        if (marcada)
            m_decrescente = false;
    });
    connect(p.optdesc, &QRadioButton::toggled, this, [this](bool marcada) {
        if (marcada)
            m_decrescente = true;
    });
    connect(p.cmdconsultar, &QPushButton::clicked, this, [this, t] { consultar(t); });
    return p;
}

// An error that arrives here ends the loop: lists filled before it keep their names, the ones
// after it stay as montar made them, and the window still opens.
void frmgerenciamento::carregarListas()
{
    // Each list is filled once per opening and shows the last name loaded; a registry that
    // cannot be read leaves its list empty, told once.
    try {
        AbrirConexao();
        for (TipoConta t : { TipoConta::Pagar, TipoConta::Receber }) {
            PainelGerencia &p = painel(t);
            const QStringList centros = NomesCadastro(Cadastro::Centro, t);
            // An empty registry shows the prompt of the table instead of a name, which also avoids
            // last() on an empty list.
            PreencherLista(p.cbocentro, centros, centros.isEmpty() ? u8(textos(t).textoCentro) : centros.last());
            const QStringList nomes = NomesCadastro(Cadastro::Contraparte, t);
            PreencherLista(p.cbocontraparte, nomes, nomes.isEmpty() ? u8(textos(t).textoContraparte) : nomes.last());
        }
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
    }
}

// Only the panels and the title change; filters, rows and total of the hidden panel are kept for
// when it is shown again.
void frmgerenciamento::mostrarPainel(TipoConta t)
{
    // The other panel goes first: shown beside it for a moment, both would count in the window's
    // minimum, and the window would grow to twice its height and stay so.
    painel(t == TipoConta::Pagar ? TipoConta::Receber : TipoConta::Pagar).painel->hide();
    painel(t).painel->show();
    setWindowTitle(u8(textos(t).tituloNome));
}

// Runs in a fixed order: refuse if one is running, empty the list, collect the request and the
// message for an empty result, read, then show.
void frmgerenciamento::consultar(TipoConta t)
{
    // One key for both panels, so a running consult of payables also holds back one of
    // receivables.
    static const QString chave = QStringLiteral("frmgerenciamento");
    // One consult at a time: the one running comes forward.
    if (CalculoAparte::emCurso(chave, this))
        return;
    const TextosPainel &x = textos(t);
    PainelGerencia &p = painel(t);
    p.lista->limpar();
    // The choices are copied out of the widgets here, on the window's thread, because the read
    // runs on another one and must work from this copy alone.
    PedidoConsulta c;
    c.tipo = t;
    c.base = p.optdata->isChecked() ? BaseComparacao::Cadastro : BaseComparacao::Vencimento;
    c.decrescente = m_decrescente;
    // Built along with the filter, so the message names the choice the read was made with even if
    // the user changes the panel meanwhile.
    QString vazio;
    if (p.opttodas->isChecked()) {
        c.filtro = FiltroConsulta::Todas;
        vazio = u8(x.semTodas);
    } else if (p.optcontraparte->isChecked()) {
        c.filtro = FiltroConsulta::Contraparte;
        c.nome = p.cbocontraparte->texto();
        vazio = u8(x.semContraparte) + c.nome;
    } else if (p.optestatus->isChecked()) {
        c.filtro = FiltroConsulta::Estatus;
        c.estatus = p.optconcluido->isChecked() ? QStringLiteral("Concluído") : QStringLiteral("Pendente");
        vazio = u8(x.semEstatus) + c.estatus;
    } else if (p.optorigem->isChecked()) {
        c.filtro = FiltroConsulta::Centro;
        c.nome = p.cbocentro->texto();
        vazio = u8(x.semCentro) + c.nome;
    } else {
        c.filtro = FiltroConsulta::Periodo;
        // Without a usable pair of dates there is no period, and the consult stops before any
        // read. The list was already emptied above, so the total is set to match it.
        const std::optional<Periodo> periodo = PeriodoDasCaixas(p.cbodata1, p.cbodata2);
        if (!periodo) {
            // No figure stays beside the emptied list.
            p.lbltotal->setText(totalDe(SomaDinheiro()));
            dlg::MsgBox(QStringLiteral("As datas devem ser preenchidas!"), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
                QStringLiteral("info"));
            return;
        }
        c.periodo = *periodo;
        vazio = QStringLiteral("Não há nenhum despesa cadastrada entre a data ") + p.cbodata1->texto()
            + QStringLiteral(" e ") + p.cbodata2->texto();
    }
    // No total of an earlier consult stays beside the emptied list while this one reads.
    p.lbltotal->clear();
    const ColunasDe<LinhaConsulta> &cols = colunas(t);
    // The row buffer takes its cell types from the same columns the list shows. The reader fills
    // this local and never the list, so a read that fails halfway shows no partial rows.
    LinhasTipadas linhas(cols.tabela().tipos());
    LinhaGrade totais;
    switch (CalculoAparte::calcular(chave, this, [&](qdb::Banco &b) {
        totais = comparacoes::consultar(
            b, c, EscritaDe<LinhaConsulta>::nasColunas(cols, [&]() -> LinhasTipadas & { return linhas; }));
    })) {
    case CalculoAparte::Fim::Pronto:
        break;
    case CalculoAparte::Fim::Falhou:
        // Told, never shown as a consult without entries.
        p.lbltotal->setText(totalDe(SomaDinheiro()));
        return;
    // Called off: the list and the total line stay empty as they were left before the read, and no
    // message follows.
    case CalculoAparte::Fim::Interrompido:
        return;
    }
    // Counted before the rows are moved into the list, since the buffer's content must not be
    // relied on after the move.
    const bool nenhuma = linhas.linhas() == 0;
    p.lista->definirDados(std::move(linhas));
    p.lbltotal->setText(totalDe(totais.total().soma));
    // Comes last, so the empty list and its total are already in place when the message opens.
    if (nenhuma)
        dlg::MsgBox(vazio, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Gerenciamento"));
}

// Both launchers ask for the same window type and differ only in the panel they bring up.
void GerenciarDespesas()
{
    forms::mostrar<frmgerenciamento>()->mostrarPainel(TipoConta::Pagar);
}

void GerenciarReceitas()
{
    forms::mostrar<frmgerenciamento>()->mostrarPainel(TipoConta::Receber);
}

} // namespace comparacoes
