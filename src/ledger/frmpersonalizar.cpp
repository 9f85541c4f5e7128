/*
 * Builds and runs the personalisation window of one ledger kind, chosen by m_tipo, which picks the
 * captions, the INI file, the settings keys and some stored colour values. Static tables drive the
 * sort options and colour swatches: the same index reaches the widget, the value written for it
 * and the value recognised on load. The constructor builds both tabs first and then loads, because
 * carregar selects options in widgets that must already exist. Filters, sort and colours are
 * stored as they are chosen; the font boxes are stored when left or when the window closes. While
 * m_carregando is set, write failures are collected instead of shown. Closing makes a visible
 * ledger window of the same kind take the new choices.
 */
#include "ledger/frmpersonalizar.h"

#include "core/cadastros.h"
#include "core/funcoes.h"
#include "ledger/filtrocontas.h"
#include "ledger/frmcontas.h"
#include "ledger/modcontas.h"
#include "platform/campos.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/opcoes.h"
#include "platform/relato.h"
#include "platform/settings.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace livro {

namespace {

// INI section shared by the four colour keys of ChavesCor and the two font keys of chaveFonte.
const QString Aparencia = QStringLiteral("APARENCIA");

// The palette by option index: the swatch of the font group and of the row groups, and what the
// font group, the payables' pending and concluded groups, and the other row groups (the payables'
// overdue group, every row group of the receivables) write. The row groups have no option 0.
struct Cor
{
    // The two amostra columns only paint the swatch and are never stored. Font option 10, for
    // example, is painted from &H80FF but stored as &H80FF&.
    const char *amostraFonte;
    const char *amostraLinha;
    // A value in this column must also stand in ValoresFonte, and one in linhaA or linhaB in
    // ValoresLinha. Otherwise a choice would be stored and then not found again at the next load.
    const char *fonte;
    const char *linhaA;
    const char *linhaB;
    const char *nomeFonte;
    const char *nomeLinha;
};
// The position in this table is the option index used by opcoesCor, by the widget names and by the
// Reconhecido tables, so moving a row means renumbering those too. Row 0 has null row-group
// columns, which is why those groups start at 1.
const Cor Paleta[frmpersonalizar::NumeroCores] = {
    { "&HFFFFFF", nullptr, "&HFFFFFF", nullptr, nullptr, "Branco", nullptr },
    { "&HC0FFFF", "&HC0FFFF", "&HC0FFFF", "&HC0FFFF", "&HC0FFFF", "Amarelo claro", "Amarelo claro" },
    { "&HC0E0FF", "&HC0E0FF", "&HC0E0FF", "&HC0E0FF", "&HC0E0FF", "Laranja claro", "Laranja claro" },
    { "&HFFC0C0", "&HFFC0C0", "&HFFC0C0", "&HFFC0C0", "&HFFC0C0", "Azul claro", "Azul claro" },
    { "&HC0C0FF", "&HC0C0FF", "&HC0C0FF", "&HC0C0FF", "&HC0C0FF", "Vermelho claro", "Vermelho claro" },
    { "&HE0E0E0", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0", "Cinza claro", "Cinza claro" },
    { "&HC0FFC0", "&HC000", "&HC0FFC0", "&HC0FFC0", "&H0000C000&", "Verde claro", "Verde" },
    { "&HFF8080", "&HFF8080", "&HFF8080", "&HFF8080", "&HFF8080", "Azul médio", "Azul médio" },
    { "&HFFFFC0", "&HFFFFC0", "&HFFFFC0", "&HFFFFC0", "&HFFFFC0", "Ciano claro", "Ciano claro" },
    { "0", "0", "0", "vbblack", "vbblack", "Preto", "Preto" },
    { "&H80FF", "&H80FF", "&H80FF&", "&H80FF&", "&H80FF&", "Laranja", "Laranja" },
    { "&H800000", "&H800000", "&H800000", "&H800000", "&H800000", "Azul-marinho", "Azul-marinho" },
    { "&HFF", "&HFF", "&HFF&", "vbred", "vbred", "Vermelho", "Vermelho" },
    { "&HFF0000", "&HC00000", "&HC00000", "&HC00000", "&HC00000", "Azul", "Azul escuro" },
};

// Maps a stored text to an option. Several texts may lead to one option: vbblack, 0 and &H0& all
// select row option 9, which then writes its own form back.
struct Reconhecido
{
    const char *valor;
    int opcao;
};
// The stored values the load recognises, first match first.
const Reconhecido ValoresLinha[] = { { "&HC0FFFF", 1 }, { "&HC0E0FF", 2 }, { "&HFFC0C0", 3 }, { "&HC0C0FF", 4 },
    { "&HE0E0E0", 5 }, { "&HC0FFC0", 6 }, { "&H0000C000&", 6 }, { "&HFF8080", 7 }, { "&HFFFFC0", 8 }, { "vbblack", 9 },
    { "0", 9 }, { "&H0&", 9 }, { "&H80FF&", 10 }, { "&H800000", 11 }, { "vbred", 12 }, { "&HC00000", 13 } };
// The font group has its own list because its forms differ: it knows black only as 0 and red only
// as &HFF&, not as vbblack and vbred.
const Reconhecido ValoresFonte[] = { { "&HFFFFFF", 0 }, { "&HC0FFFF", 1 }, { "&HC0E0FF", 2 }, { "&HFFC0C0", 3 },
    { "&HC0C0FF", 4 }, { "&HE0E0E0", 5 }, { "&HC0FFC0", 6 }, { "&HFF8080", 7 }, { "&HFFFFC0", 8 }, { "0", 9 },
    { "&H80FF&", 10 }, { "&H800000", 11 }, { "&HFF&", 12 }, { "&HC00000", 13 } };

// Indexed by GrupoCor, like NomesCor below, so both must keep the enum's order: font, then the
// three row groups.
const char *const ChavesCor[frmpersonalizar::NumeroGrupos] = { "fontecor", "fundo1", "fundo2", "fundo3" };
const char *const NomesCor[frmpersonalizar::NumeroGrupos]
    = { "optcorfonte", "optcorfundo1", "optcorfundo2", "optcorfundo3" };

// One sort option. The title is what the user reads and the value is what the settings keep, and
// the two can differ: "Vencimento" is stored as "Data de vencimento".
struct OpcaoOrdemDef
{
    const char *nome;
    const char *tituloPagar;
    const char *tituloReceber;
    const char *valorPagar;
    const char *valorReceber;
};
// Rows follow the OpcaoOrdem enum, since ordemEscolhida indexes this table with it and the load
// uses the same index for the buttons.
const OpcaoOrdemDef OpcoesOrdem[frmpersonalizar::NumeroOpcoesOrdem] = {
    { "optdata", "Data (padrão)", "Data (padrão)", "Data de cadastro", "Data de cadastro" },
    { "optdescricao", "Centro de custo", "Centro de lucro", "Centro de custo", "Centro de lucro" },
    { "optdocumento", "Documento", "Documento", "Documento", "Documento" },
    { "optvalor", "Valor", "Valor", "Valor", "Valor" },
    { "optvencimento", "Vencimento", "Vencimento", "Data de vencimento", "Data de vencimento" },
    { "optestatus", "Estatus", "Estatus", "Estatus", "Estatus" },
    { "optfornecedor", "Fornecedor", "Cliente", "Fornecedor", "Cliente" },
    { "optpagamento", "Formas de Pagamento", "Formas de Pagamento", "Forma de pagamento", "Forma de pagamento" },
};

// Texts that differ between the two kinds. Those with accents are decoded as UTF-8 where they are
// used; objeto is plain ASCII and becomes the window's object name.
struct TextosPersonalizar
{
    const char *objeto;
    const char *janela;
    const char *rotuloFiltro;
    const char *rotuloContraparte;
    const char *rotuloCentro;
    const char *tituloCores;
};
// Returns a reference to one of two static tables, so callers may keep it for as long as they
// like.
const TextosPersonalizar &textosPersonalizar(TipoConta tipo)
{
    static const TextosPersonalizar pagar { "frmpersonalizarpagar", "Personalizar controle de despesa",
        "Filtrar dados por:", "Por fornecedor:", "Centro de custo:", " Configurar de cor por status" };
    static const TextosPersonalizar receber { "frmpersonalizarreceitas", "Personalizar controle de receitas",
        " Filtrar dados por:", "Por Cliente:", "Por Centro de lucro:", " Configurar cor por status" };
    return tipo == TipoConta::Pagar ? pagar : receber;
}

// A colour option: its colour fills it, and the whole swatch takes the click, not only its mark.
class Amostra : public QRadioButton
{
public:
    Amostra(const QColor &cor, QWidget *pai)
        : QRadioButton(pai)
        , m_cor(cor)
    {
    }

protected:
    bool hitButton(const QPoint &p) const override { return rect().contains(p); }
    void paintEvent(QPaintEvent *e) override
    {
        {
            // The inner block ends this painter before the base class paints: two painters may not
            // be active on one widget at the same time.
            QPainter p(this);
            p.fillRect(rect(), m_cor);
            p.setPen(palette().color(QPalette::Mid));
            // A one-pixel outline is drawn one pixel beyond the rectangle's width and height.
            // Shrinking by one keeps it inside: a 30 by 24 swatch gets a 29 by 23 rectangle,
            // covering columns 0 to 29 and rows 0 to 23.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        // Drawn after the fill, so that the radio mark stays visible on top of the colour.
        QRadioButton::paintEvent(e);
    }

private:
    QColor m_cor;
};

QLabel *titulo(QWidget *pai, const QString &nome, const QString &texto)
{
    // The label's own font is copied and only its weight changed, so family and size stay as
    // NovoRotulo left them.
    QLabel *l = NovoRotulo(pai, nome, texto);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A pick-only box of a tab, by its name.
ComboEscolha *caixaEscolha(QWidget *aba, const QString &nome)
{
    auto *c = new ComboEscolha(aba);
    c->setObjectName(nome);
    c->setMaxVisibleItems(20);
    return c;
}

// An option of a tab: named, one of `grupo`'s buttons (when given), and `escolhido` run on the
// window whenever the user chooses it, by a click, a key or a screen reader's toggle. The window's
// own selections block its signals.
void opcao(QRadioButton *o, const QString &nome, QButtonGroup *grupo, QObject *janela, std::function<void()> escolhido)
{
    o->setObjectName(nome);
    // Without a group, Qt keeps radio buttons exclusive among those of the same parent, which is
    // what the two direction options rely on.
    if (grupo)
        grupo->addButton(o);
    AoEscolher(o, janela, std::move(escolhido));
}

// Selects the option from code, without running what its choice runs.
void mostrarEscolhida(QRadioButton *o)
{
    // Only this button's signals are held back, and only until the function returns. The
    // previously selected option is still unchecked, because Qt handles exclusivity without
    // signals.
    const QSignalBlocker b(o);
    o->setChecked(true);
}

} // namespace

frmpersonalizar::frmpersonalizar(TipoConta tipo)
    : m_tipo(tipo)
{
    const TextosPersonalizar &tx = textosPersonalizar(tipo);
    setObjectName(QString::fromLatin1(tx.objeto));
    setWindowTitle(QString::fromUtf8(tx.janela));

    XTab = new QTabWidget(this);
    XTab->setObjectName(QStringLiteral("XTab"));
    XTab->setAccessibleName(QStringLiteral("Abas"));
    auto *organizacao = new QWidget;
    organizacao->setObjectName(QStringLiteral("organizacao"));
    auto *visual = new QWidget;
    visual->setObjectName(QStringLiteral("visual"));
    XTab->addTab(organizacao, QStringLiteral("Configurações de organização"));
    XTab->addTab(visual, QStringLiteral("Configurações Visuais"));
    montarOrganizacao(organizacao);
    montarVisual(visual);

    cmdsair = NovoBotao(this, QStringLiteral("cmdsair"), QStringLiteral("Sair e salvar configurações"));
    // The button stores nothing itself; the final saving and the refresh of the ledger are done in
    // aoFechar.
    connect(cmdsair, &QPushButton::clicked, this, &frmpersonalizar::close);

    auto *v = new QVBoxLayout(this);
    v->addWidget(XTab, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(cmdsair);
    v->addLayout(rodape);
    setFixedSize(760, 560);

    JanelaNoTopo(QStringLiteral("ativo"), this);
    AplicarFundo(this);
    // From here gravado collects failures instead of reporting them. The flag must be cleared
    // before the window is used, or later failures would go untold.
    m_carregando = true;
    carregar();
    m_carregando = false;
    RelatarEscrita(m_falhaCarga);
}

// This file also holds the ORDEM section, so a sort choice made by the user touches both the
// settings and this file.
QString frmpersonalizar::arquivoIni() const
{
    return ArquivoINI(tracos(m_tipo).arquivoIni);
}

// ---- the organisation tab -------------------------------------------------------------------------

void frmpersonalizar::montarOrganizacao(QWidget *aba)
{
    const TextosPersonalizar &tx = textosPersonalizar(m_tipo);
    const bool pagar = m_tipo == TipoConta::Pagar;
    auto *v = new QVBoxLayout(aba);

    v->addWidget(titulo(aba, QStringLiteral("Label7"), QStringLiteral("Filtrados por")));
    auto combo = [&](const QString &nome) {
        ComboEscolha *c = caixaEscolha(aba, nome);
        // The box is captured by value because the handler runs long after this function has
        // returned. filtroEscolhido needs it to decide whether the list has to be rebuilt.
        connect(c, &ComboEscolha::escolhido, this, [this, c] { filtroEscolhido(c); });
        return c;
    };
    cbofiltro = combo(QStringLiteral("cbofiltro"));
    cbofiltro->addItems(itensPeriodo());
    cbotipo = combo(QStringLiteral("cbotipo"));
    cbotipo->addItems(itensEstatus());
    cboContraparte = combo(pagar ? QStringLiteral("cbofornecedor") : QStringLiteral("cbocliente"));
    cbopagamento = combo(QStringLiteral("cbopagamento"));
    cbocentro = combo(QStringLiteral("cbocentro"));
    FormularioRotulado filtros(aba);
    filtros.linha(NovoRotulo(aba, QStringLiteral("Label10"), QString::fromUtf8(tx.rotuloFiltro)), cbofiltro);
    filtros.linha(NovoRotulo(aba, QStringLiteral("Label12"), QStringLiteral("Mostrar dados:")), cbotipo);
    filtros.linha(NovoRotulo(aba, QStringLiteral("Label11"), QString::fromUtf8(tx.rotuloContraparte)), cboContraparte);
    filtros.linha(NovoRotulo(aba, QStringLiteral("Label8"), QStringLiteral("Por forma de pagamento:")), cbopagamento);
    filtros.linha(NovoRotulo(aba, QStringLiteral("Label13"), QString::fromUtf8(tx.rotuloCentro)), cbocentro);
    filtros.grade()->setColumnStretch(1, 1);
    v->addLayout(filtros.grade());

    v->addWidget(titulo(aba, QStringLiteral("Label6"), QStringLiteral("Organizador por")));
    Frame1 = new QGroupBox(aba);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(QStringLiteral("Organizador por"));
    auto *grade = new QGridLayout(Frame1);
    auto *grupoOrdem = new QButtonGroup(this);
    for (int i = 0; i < NumeroOpcoesOrdem; ++i) {
        const OpcaoOrdemDef &d = OpcoesOrdem[i];
        auto *o = new QRadioButton(QString::fromUtf8(pagar ? d.tituloPagar : d.tituloReceber), Frame1);
        opcao(o, QString::fromLatin1(d.nome), grupoOrdem, this, [this, i] { ordemEscolhida(OpcaoOrdem(i), true); });
        // Read with its group's name: "Centro de custo" is a filter's label as well.
        o->setAccessibleName(Frame1->accessibleName() + QStringLiteral(": ") + o->text());
        // Four options to a row: index 5, optestatus, goes to row 1, column 1.
        grade->addWidget(o, i / 4, i % 4);
        opcoesOrdem[size_t(i)] = o;
    }
    v->addWidget(Frame1);

    v->addWidget(titulo(aba, QStringLiteral("Label9"), QStringLiteral("Ordem dos dados")));
    // The two direction options get a parent of their own, which makes them exclusive with each
    // other and independent of the sort options in Frame1.
    auto *direcao = new QWidget(aba);
    direcao->setObjectName(QStringLiteral("Frame4"));
    auto *h = new QHBoxLayout(direcao);
    optasc = new QRadioButton(QStringLiteral("Ordem Crescente"), direcao);
    opcao(optasc, QStringLiteral("optasc"), nullptr, this, [this] { direcaoEscolhida(true, true); });
    optdesc = new QRadioButton(QStringLiteral("Ordem Decrescente"), direcao);
    opcao(optdesc, QStringLiteral("optdesc"), nullptr, this, [this] { direcaoEscolhida(false, true); });
    h->addWidget(optasc);
    h->addWidget(optdesc);
    h->addStretch(1);
    v->addWidget(direcao);
    v->addStretch(1);

    // As the window opens: the default column and direction, nothing written.
    mostrarEscolhida(opcoesOrdem[OptData]);
    // The load builds on these two defaults: it touches the direction only when the stored one is
    // not ASC, and it writes nothing for a sort option that is already checked.
    mostrarEscolhida(optasc);
}

// The registry comes as an int and is cast back to Cadastro here. The first item is added before
// the names are read, so it is already in the box if that reading fails.
void frmpersonalizar::preencher(ComboEscolha *caixa, const QString &primeiro, int cadastro)
{
    caixa->clear();
    caixa->addItem(primeiro);
    caixa->addItems(NomesCadastro(Cadastro(cadastro), m_tipo));
}

void frmpersonalizar::carregarContraparte()
{
    preencher(cboContraparte, textosContas(m_tipo).todosContraparte, int(Cadastro::Contraparte));
}

void frmpersonalizar::pagamento()
{
    preencher(cbopagamento, TodasAsFormas, int(Cadastro::Pagamento));
}

void frmpersonalizar::carregarCentros()
{
    preencher(cbocentro, textosContas(m_tipo).todosCentro, int(Cadastro::Centro));
}

void frmpersonalizar::carregardados()
{
    // The boxes are passed by position, centre before payment form, which is not their order on
    // screen. SalvarDados must list them in the same order, or filters would be swapped between
    // boxes.
    MostrarFiltrosGuardados(m_tipo, { cbofiltro, cbotipo, cboContraparte, cbocentro, cbopagamento });
}

// Stores all five filters together, whichever box was changed.
void frmpersonalizar::SalvarDados()
{
    gravado(GuardarFiltros(m_tipo, { cbofiltro, cbotipo, cboContraparte, cbocentro, cbopagamento }));
}

bool frmpersonalizar::gravado(const Escrita &e)
{
    // The load writes several choices back: a file that cannot be written is told once.
    if (m_carregando) {
        // The caller gets the result of this write alone, not of the whole collection, so it can
        // still stop after its own failure.
        m_falhaCarga += e;
        return e.feita();
    }
    return RelatarEscrita(e);
}

void frmpersonalizar::filtroEscolhido(ComboEscolha *caixa)
{
    // Stored before any rebuild, because CarregarContas is told only the kind and not the filters.
    // A new cbotipo choice, for example, is just stored for payables, but also rebuilds the list
    // for receivables.
    SalvarDados();
    // The payables list is rebuilt for a period or a centre, the receivables list for any filter;
    // the ledger window takes the new filters when this window closes.
    const bool refazer = m_tipo == TipoConta::Receber || caixa == cbofiltro || caixa == cbocentro;
    if (refazer && janelaContasCarregada(m_tipo))
        CarregarContas(m_tipo);
}

void frmpersonalizar::ordemEscolhida(OpcaoOrdem opcao, bool doUsuario)
{
    const OpcaoOrdemDef &d = OpcoesOrdem[opcao];
    const TextosContas &tx = textosContas(m_tipo);
    // When the column cannot be stored the function stops, leaving the last header sort in force
    // rather than resetting it for a choice that was not kept.
    if (!gravado(cfg::gravar(cfg::Configuracoes, tx.chaveOrganizar,
            QString::fromUtf8(m_tipo == TipoConta::Pagar ? d.valorPagar : d.valorReceber))))
        return;
    // A sort the user picks here replaces the last header sort, so that the list shows it.
    if (doUsuario)
        gravado(GravarINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("0"), arquivoIni()));
}

void frmpersonalizar::direcaoEscolhida(bool crescente, bool doUsuario)
{
    if (!gravado(cfg::gravar(cfg::Configuracoes, textosContas(m_tipo).chaveOrdem,
            crescente ? QStringLiteral("ASC") : QStringLiteral("DESC"))))
        return;
    // The load passes false here, so merely opening the window does not discard a header sort.
    if (doUsuario)
        gravado(GravarINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("0"), arquivoIni()));
}

// ---- the visual tab --------------------------------------------------------------------------------

void frmpersonalizar::montarVisual(QWidget *aba)
{
    const TextosPersonalizar &tx = textosPersonalizar(m_tipo);
    auto *v = new QVBoxLayout(aba);
    v->addWidget(titulo(aba, QStringLiteral("Label1"), QStringLiteral(" Configurar fonte")));

    cboftamanho = caixaEscolha(aba, QStringLiteral("cboftamanho"));
    cboftamanho->addItems({ QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
        QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("8"),
        QStringLiteral("9") });
    cboffonte = caixaEscolha(aba, QStringLiteral("cboffonte"));
    // These two boxes have no handler for a choice; eventFilter stores them when they lose the
    // focus, and aoFechar catches what is left.
    for (ComboEscolha *c : { cboftamanho, cboffonte })
        c->installEventFilter(this);
    FormularioRotulado fonte(aba);
    fonte.par(0, NovoRotulo(aba, QStringLiteral("Label2"), QStringLiteral("Tamanho da fonte:")), cboftamanho);
    fonte.par(1, NovoRotulo(aba, QStringLiteral("Label3"), QStringLiteral("Nome da fonte:")), cboffonte);
    fonte.grade()->setColumnStretch(3, 1);
    v->addLayout(fonte.grade());

    auto grupoCores = [&](GrupoCor g, QGroupBox *caixa) {
        auto *h = new QHBoxLayout(caixa);
        h->setSpacing(4);
        // One button group per frame, so that choosing a colour for one status leaves the other
        // frames' choices alone.
        auto *botoes = new QButtonGroup(this);
        // Row groups skip index 0, so their opcoesCor entry 0 stays null and selecionarCor has to
        // test for it.
        for (int i = g == CorFonte ? 0 : 1; i < NumeroCores; ++i) {
            const Cor &c = Paleta[i];
            auto *o
                = new Amostra(fmt::corVB(QString::fromLatin1(g == CorFonte ? c.amostraFonte : c.amostraLinha)), caixa);
            opcao(o, QStringLiteral("%1(%2)").arg(QString::fromLatin1(NomesCor[g])).arg(i), botoes, this,
                [this, g, i] { corEscolhida(g, i); });
            // A swatch has no caption: it is read by its colour's name, after its group's (four
            // groups offer the same colours).
            const QString cor = QString::fromUtf8(g == CorFonte ? c.nomeFonte : c.nomeLinha);
            o->setToolTip(cor);
            o->setAccessibleName(caixa->accessibleName() + QStringLiteral(": ") + cor);
            o->setFixedSize(30, 24);
            h->addWidget(o);
            opcoesCor[size_t(g)][size_t(i)] = o;
        }
        h->addStretch(1);
    };
    v->addWidget(NovoRotulo(aba, QStringLiteral("Label4"), QStringLiteral("Cor da fonte:")));
    auto *frame3 = new QGroupBox(aba);
    frame3->setObjectName(QStringLiteral("Frame3"));
    frame3->setAccessibleName(QStringLiteral("Cor da fonte"));
    // The frame's accessible name must be set before this call, because grupoCores copies it into
    // the name of each swatch.
    grupoCores(CorFonte, frame3);
    v->addWidget(frame3);

    v->addWidget(titulo(aba, QStringLiteral("Label5"), QString::fromUtf8(tx.tituloCores)));
    const std::pair<const char *, const char *> frames[3] = { { "Framecor1", "CONTA PENDENTE" },
        { "Framecor2", "COR PENDENTE E ATRASADA" }, { "Frame2", "COR CONCLUÍDO" } };
    for (int k = 0; k < 3; ++k) {
        auto *f = new QGroupBox(QString::fromUtf8(frames[k].second), aba);
        f->setObjectName(QString::fromLatin1(frames[k].first));
        f->setAccessibleName(f->title());
        // The frames array has to follow the order of the row groups: k = 1 gives Fundo2, which is
        // stored under fundo2.
        grupoCores(GrupoCor(Fundo1 + k), f);
        v->addWidget(f);
    }
    v->addStretch(1);
}

// Gives an empty string for an index outside the palette and for option 0 of a row group.
QString frmpersonalizar::valorCor(GrupoCor grupo, int indice) const
{
    if (indice < 0 || indice >= NumeroCores)
        return {};
    const Cor &c = Paleta[indice];
    if (grupo == CorFonte)
        return QString::fromLatin1(c.fonte);
    // The column matters for option 6: the payables' pending and concluded groups write &HC0FFC0,
    // while their overdue group and the receivables' groups write &H0000C000&. Both forms lead
    // back to option 6 on load.
    const bool linhaA = m_tipo == TipoConta::Pagar && (grupo == Fundo1 || grupo == Fundo3);
    const char *v = linhaA ? c.linhaA : c.linhaB;
    return v ? QString::fromLatin1(v) : QString();
}

// Finds the option for a stored text, not for a colour: an equal colour written in a form missing
// from the table gives -1. The stored text vbBlack gives -1 for Fundo1 but 9 for Fundo2 and
// Fundo3.
int frmpersonalizar::opcaoDaCor(GrupoCor grupo, const QString &valor) const
{
    if (grupo == CorFonte) {
        for (const Reconhecido &r : ValoresFonte)
            if (valor == QLatin1String(r.valor))
                return r.opcao;
        return -1;
    }
    // The pending group compares exactly; the other two without regard to case.
    const Qt::CaseSensitivity caixa = grupo == Fundo1 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const Reconhecido &r : ValoresLinha)
        if (valor.compare(QLatin1String(r.valor), caixa) == 0)
            return r.opcao;
    return -1;
}

// Reached both from a click on a swatch and from selecionarCor during the load.
void frmpersonalizar::corEscolhida(GrupoCor grupo, int indice)
{
    gravado(GravarINI(Aparencia, QString::fromLatin1(ChavesCor[grupo]), valorCor(grupo, indice), arquivoIni()));
}

void frmpersonalizar::selecionarCor(GrupoCor grupo, int indice)
{
    // An index of -1, meaning an unrecognised value, selects nothing and leaves the stored text as
    // it is.
    QRadioButton *o = indice >= 0 ? opcoesCor[size_t(grupo)][size_t(indice)] : nullptr;
    if (!o || o->isChecked())
        return;
    mostrarEscolhida(o);
    // Called directly because mostrarEscolhida silenced the button. This is what rewrites an older
    // form: &H0& read from fundo2 selects option 9 and is stored again as vbblack.
    corEscolhida(grupo, indice);
}

void frmpersonalizar::pegarfontes()
{
    cboffonte->clear();
    cboffonte->addItems(QFontDatabase::families());
}

// Any box other than cboffonte is taken to be the size box, here and in fontePadrao.
QString frmpersonalizar::chaveFonte(ComboEscolha *caixa) const
{
    return caixa == cboffonte ? QStringLiteral("fonte") : QStringLiteral("fontetamanho");
}

// The load and the closing check must share these defaults. With no stored size the box is given
// 9, and closing compares it with 9 again, so an untouched box counts as unchanged.
QString frmpersonalizar::fontePadrao(ComboEscolha *caixa) const
{
    return caixa == cboffonte ? QStringLiteral("Arial") : QStringLiteral("9");
}

// Only writes; telling the user is left to the caller, which lets aoFechar join both boxes into
// one report.
Escrita frmpersonalizar::gravarFonte(ComboEscolha *caixa)
{
    return GravarINI(Aparencia, chaveFonte(caixa), caixa->texto(), arquivoIni());
}

bool frmpersonalizar::eventFilter(QObject *obj, QEvent *ev)
{
    // A font box stores its text when the user leaves it (not when its list opens).
    if ((obj == cboffonte || obj == cboftamanho) && ev->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(ev)->reason();
        // Switching to another window is not counted as leaving the box either; a text still
        // unsaved then is picked up by aoFechar.
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
            gravado(gravarFonte(static_cast<ComboEscolha *>(obj)));
    }
    // The event is passed on in every case, since the box still has to handle its own loss of
    // focus.
    return Janela<QWidget>::eventFilter(obj, ev);
}

// ---- load and close ----------------------------------------------------------------------------------

void frmpersonalizar::carregar()
{
    const QString ini = arquivoIni();
    // Row colours, then the font, then the sort: a recognised value selects its option and is
    // written back in the form that option writes.
    for (GrupoCor g : { Fundo1, Fundo2, Fundo3 })
        selecionarCor(
            g, opcaoDaCor(g, LerINI(Aparencia, QString::fromLatin1(ChavesCor[g]), QStringLiteral("vbBlack"), ini)));
    // The families must be listed before the stored font is shown, because pegarfontes clears the
    // box.
    pegarfontes();
    for (ComboEscolha *c : { cboftamanho, cboffonte })
        c->definirTexto(LerINI(Aparencia, chaveFonte(c), fontePadrao(c), ini));
    // With no stored font colour the default 0 selects option 9, black.
    selecionarCor(
        CorFonte, opcaoDaCor(CorFonte, LerINI(Aparencia, QStringLiteral("fontecor"), QStringLiteral("0"), ini)));

    const TextosContas &tx = textosContas(m_tipo);
    // Anything other than ASC, in whatever case, counts as descending and is stored again as DESC.
    if (cfg::ler(cfg::Configuracoes, tx.chaveOrdem, QStringLiteral("ASC")).toLower() != QStringLiteral("asc")) {
        mostrarEscolhida(optdesc);
        direcaoEscolhida(false, false);
    }
    const QString organizar
        = cfg::ler(cfg::Configuracoes, tx.chaveOrganizar, QStringLiteral("Data de cadastro")).toLower();
    const bool pagar = m_tipo == TipoConta::Pagar;
    for (int i = 0; i < NumeroOpcoesOrdem; ++i) {
        const OpcaoOrdemDef &d = OpcoesOrdem[i];
        // Both sides are lowered, so the case of the stored text does not matter. If no option
        // matches, the default date option stays selected and the stored text is not changed.
        if (organizar == QString::fromUtf8(pagar ? d.valorPagar : d.valorReceber).toLower()) {
            // The date option is already checked when the window is built, so loading "Data de
            // cadastro" writes nothing; another column is selected and stored again in the table's
            // spelling.
            if (!opcoesOrdem[size_t(i)]->isChecked()) {
                mostrarEscolhida(opcoesOrdem[size_t(i)]);
                ordemEscolhida(OpcaoOrdem(i), false);
            }
            break;
        }
    }

    // The pick lists: a registry that cannot be read is told once; its box keeps its first item.
    relatarPrimeiroErro({ [this] { carregarContraparte(); }, [this] { carregarCentros(); }, [this] { pagamento(); } });
    // Must follow the filling of the lists: preencher clears its box and would wipe a filter shown
    // earlier.
    carregardados();
}

void frmpersonalizar::aoFechar(QCloseEvent *)
{
    // A font still in its box is stored before the ledger window takes it, however the window is
    // closed (from another window, with the focus elsewhere): what the boxes show is what is kept.
    const QString ini = arquivoIni();
    Escrita e;
    // Only a box that differs from the stored value is written, so a font already saved on leaving
    // its box is not written twice.
    for (ComboEscolha *c : { cboffonte, cboftamanho })
        if (c->texto() != LerINI(Aparencia, chaveFonte(c), fontePadrao(c), ini))
            e += gravarFonte(c);
    gravado(e);
    // Without a visible ledger window of this kind there is nothing to refresh; the choices are
    // already stored.
    frmcontas *j = janelaContasCarregada(m_tipo);
    if (!j || !j->isVisible())
        return;
    j->carregardados();
    j->CarregarConfigSoft();
    j->ordernar();
    // Stays last: the window first takes the stored choices, and its list is rebuilt after that.
    CarregarContas(m_tipo);
}

// The base constructor has already created the box when cbofornecedor is set, so this is a second
// pointer to the same widget and not another box.
frmpersonalizarpagar::frmpersonalizarpagar()
    : frmpersonalizar(TipoConta::Pagar)
    , cbofornecedor(cboContraparte)
{
}

// As for payables, cbocliente points at the counterparty box that the base class built and filled.
frmpersonalizarreceitas::frmpersonalizarreceitas()
    : frmpersonalizar(TipoConta::Receber)
    , cbocliente(cboContraparte)
{
}

// The kind becomes a class here, since forms::mostrar is given only a type. Each kind therefore
// needs its own subclass with a constructor that takes no arguments.
void AbrirPersonalizar(TipoConta tipo)
{
    if (tipo == TipoConta::Pagar)
        forms::mostrar<frmpersonalizarpagar>();
    else
        forms::mostrar<frmpersonalizarreceitas>();
}

} // namespace livro
