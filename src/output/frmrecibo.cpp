/*
 * Fills in and prints a payment receipt. rlt_recibocomum lays out one detail section and keeps
 * pointers to the fields that change; frmrecibo collects the texts and, on printing, copies them
 * into a fresh report. AbrirRecibo shows the form and, given an account code, fills it from the
 * stored account. Scale, margins, captions and image must all be set before Config, which trims
 * the layout to the paper and runs the report.
 */
#include "output/frmrecibo.h"

#include "core/lancamentos.h"
#include "core/logotipo.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/caixavalor.h"
#include "platform/campos.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace saida {

// Stands for the user's own side of the receipt when AbrirRecibo fills the form, to be typed over
// before printing.
const QString SeuNome = QStringLiteral("Seu nome e ou empresa");

namespace {

// Background of the box that has the focus; CorNormal is given back to the others by eventFilter.
const QColor CorRealce = fmt::corVB(QStringLiteral("&HC0FFFF"));
const QColor CorNormal = fmt::corVB(QStringLiteral("&HFFFFFF"));

// The name decides the kind: without one the item is a fixed label, with one a field. Positions
// and sizes are in twips, 1440 to the inch, as the arithmetic in Config shows.
CampoRelatorio campo(const QString &nome, const QString &texto, double left, double top, double width, double height,
    double tamanho = 9, bool negrito = false)
{
    CampoRelatorio c;
    c.nome = nome;
    c.tipo = nome.isEmpty() ? TipoCampo::Rotulo : TipoCampo::Campo;
    c.caption = texto;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.tamanho = tamanho;
    c.negrito = negrito;
    return c;
}

// Horizontal only: both ends share the same height, and the right end is kept in x2 rather than as
// a width.
CampoRelatorio linha(const QString &nome, double x1, double x2, double y)
{
    CampoRelatorio c;
    c.nome = nome;
    c.tipo = TipoCampo::Linha;
    c.left = x1;
    c.x2 = x2;
    c.top = c.y2 = y;
    return c;
}

} // namespace

QImage LogotipoPrincipal()
{
    return LogotipoQuillon(192).toImage();
}

// ---- the layout ---------------------------------------------------------------------------------

rlt_recibocomum::rlt_recibocomum()
{
    // The pointers kept here and below are used after more fields have been added, so the section
    // must store its fields without moving them.
    Det = &Relatorio.adicionarSecao(TipoSecao::Detalhe, QStringLiteral("Det"), 13815, 6810);
    CampoRelatorio img;
    img.nome = QStringLiteral("imgtopo");
    img.tipo = TipoCampo::Imagem;
    img.width = 8775;
    img.height = 1095;
    imgtopo = &Det->adicionar(img);
    CampoRelatorio titulo
        = campo(QStringLiteral("titulorecibo"), QStringLiteral("Recibo"), 0, 1080, 8760, 435, 18, true);
    titulo.alignment = 2;
    titulorecibo = &Det->adicionar(titulo);
    Det->adicionar(campo({}, QStringLiteral("Valor do recibo:"), 120, 1800, 1560, 240));
    valor = &Det->adicionar(campo(QStringLiteral("valor"), {}, 1680, 1680, 1800, 360, 12, true));
    Det->adicionar(campo({}, QStringLiteral("Pagamento para:"), 120, 2280, 1800, 240));
    para = &Det->adicionar(campo(QStringLiteral("para"), {}, 960, 2520, 7800, 240));
    Det->adicionar(campo({}, QStringLiteral("Recibo de:"), 120, 2880, 1080, 240));
    de = &Det->adicionar(campo(QStringLiteral("de"), {}, 960, 3120, 7800, 240));
    Det->adicionar(campo({}, QStringLiteral("Referente a:"), 120, 3600, 1320, 240));
    referente = &Det->adicionar(campo(QStringLiteral("referente"), {}, 960, 3840, 7800, 240));
    Det->adicionar(campo({}, QStringLiteral("Data do pagamento:"), 120, 4440, 1920, 240));
    data = &Det->adicionar(campo(QStringLiteral("data"), {}, 2160, 4440, 1560, 240));
    // The identity lines start at 120 and are 11880 wide, so they end at 12000 like Line1 below;
    // Config cuts both back to the paper.
    linha1 = &Det->adicionar(campo(QStringLiteral("linha1"), {}, 120, 5760, 11880, 240));
    linha2 = &Det->adicionar(campo(QStringLiteral("linha2"), {}, 120, 6120, 11880, 240));
    linha3 = &Det->adicionar(campo(QStringLiteral("linha3"), {}, 120, 6480, 11880, 240));
    Det->adicionar(linha(QStringLiteral("Line2"), 4560, 8880, 5160));
    // Created without a name to get the label kind, then named, with the kind set again so that
    // the name does not make it a field. It sits just under Line2, the rule to sign on.
    CampoRelatorio assinatura = campo({}, QStringLiteral("Assinatura"), 4560, 5280, 4335, 255);
    assinatura.nome = QStringLiteral("Label1");
    assinatura.tipo = TipoCampo::Rotulo;
    assinatura.alignment = 2;
    Det->adicionar(assinatura);
    Det->adicionar(linha(QStringLiteral("Line1"), 120, 12000, 5640));
}

void rlt_recibocomum::Config()
{
    // Nothing runs past the printable width: the identity lines and the rule end there, leaving on
    // the right (where no margin is set) as much paper as on the left.
    const double unidade = Relatorio.escala == 1 ? 1440.0 / 25.4 : 1440.0 / 2.54;
    // The margin is converted to twips first: a scale of 1 counts in millimetres, about 56.7 twips
    // each, and other scales in centimetres, about 567. With the scale of 6 that imprimir sets, a
    // left margin of 2 takes about 1134 from the width.
    const double largura
        = Relatorio.LarguraUtil() - (Relatorio.MargemDireita > 0 ? 0.0 : Relatorio.MargemEsquerda * unidade);
    // With a width of 9600, Line1 is cut from 12000 to 9600 and linha1 from 11880 to 9480, while
    // Line2, ending at 8880, stays. The lower bound of zero keeps a field that starts past the
    // edge from getting a negative width.
    for (CampoRelatorio &c : Det->campos) {
        if (c.tipo == TipoCampo::Linha)
            c.x2 = std::min(c.x2, largura);
        else if (c.left + c.width > largura)
            c.width = std::max(0.0, largura - c.left);
    }
    // The captions are already filled in, so a single record prints the detail section once.
    Relatorio.NumeroRegistros = 1;
    Relatorio.Executar();
}

// ---- the window ---------------------------------------------------------------------------------

frmrecibo::frmrecibo()
{
    setObjectName(QStringLiteral("frmrecibo"));
    setWindowTitle(QStringLiteral("Recibo"));
    auto caixa = [this](const QString &nome) {
        auto *t = new QLineEdit(this);
        t->setObjectName(nome);
        LimparTexto(t);
        return t;
    };
    txtpagamento = caixa(QStringLiteral("txtpagamento"));
    txtrecibo = caixa(QStringLiteral("txtrecibo"));
    txtreferente = caixa(QStringLiteral("txtreferente"));
    txtvalor = new CaixaValor(this);
    txtvalor->setObjectName(QStringLiteral("txtvalor"));
    txtvalor->setToolTip(QStringLiteral("Digite o valor"));
    txtdata = new CaixaData(this);
    txtdata->setObjectName(QStringLiteral("txtdata"));
    cmdimprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmdimprimir->setObjectName(QStringLiteral("cmdimprimir"));
    cmdimprimir->setAccessibleName(QStringLiteral("Imprimir"));

    auto *pilha = new QVBoxLayout(this);
    // The same order as in proximo, and as the order of creation that gives Qt its default Tab
    // order; change all of them together.
    const std::pair<const char *, QWidget *> campos[] = { { "Pagamento para:", txtpagamento },
        { "Recibo de:", txtrecibo }, { "Referênte a:", txtreferente }, { "Valor:", txtvalor }, { "Data", txtdata } };
    for (const auto &[texto, w] : campos) {
        auto *r = new QLabel(QString::fromUtf8(texto), this);
        Rotular(r, w);
        pilha->addWidget(r);
        pilha->addWidget(w);
    }
    pilha->addSpacing(8);
    pilha->addWidget(cmdimprimir);
    resize(420, 330);

    // Installed last, because eventFilter uses all the boxes. For the date the filter goes on the
    // inner editor, which is what receives the focus and the keys.
    for (QLineEdit *t :
        { txtpagamento, txtrecibo, txtreferente, static_cast<QLineEdit *>(txtvalor), txtdata->editor() })
        t->installEventFilter(this);
    // The value box announces Enter by its own signal, so eventFilter leaves that key alone there.
    connect(txtvalor, &CaixaValor::enterPressionado, this, [this] { proximo(txtvalor); });
    connect(cmdimprimir, &QPushButton::clicked, this, &frmrecibo::imprimir);
}

void frmrecibo::proximo(QWidget *campo)
{
    QWidget *ordem[] = { txtpagamento, txtrecibo, txtreferente, txtvalor, txtdata, cmdimprimir };
    // Stops one short of the end, as the button has no successor; a widget outside the list does
    // nothing. From txtvalor, at index 3, the focus goes to txtdata, at 4. The Tab reason makes a
    // line edit select its text.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        if (ordem[i] == campo) {
            ordem[i + 1]->setFocus(Qt::TabFocusReason);
            return;
        }
}

bool frmrecibo::eventFilter(QObject *obj, QEvent *ev)
{
    // Events of the date's inner editor are mapped to the date box itself, the widget that proximo
    // and the painting know.
    QWidget *campo = obj == txtdata->editor() ? static_cast<QWidget *>(txtdata) : qobject_cast<QWidget *>(obj);
    QWidget *textos[] = { txtpagamento, txtrecibo, txtreferente, txtvalor, txtdata };
    switch (ev->type()) {
    case QEvent::FocusIn:
        // The other boxes clear every highlight before taking their own; the value box only paints
        // itself and relies on the box left behind having cleared its colour on FocusOut.
        if (campo != txtvalor)
            for (QWidget *w : textos)
                PintarCampo(w, CorNormal);
        PintarCampo(campo, CorRealce);
        break;
    case QEvent::FocusOut:
        if (campo == txtvalor)
            PintarCampo(campo, CorNormal);
        else
            for (QWidget *w : textos)
                PintarCampo(w, CorNormal);
        break;
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        if (campo != txtvalor && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            proximo(campo);
            // The key is consumed here, so Enter moves the focus and does nothing else.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return Janela<QWidget>::eventFilter(obj, ev);
}

void frmrecibo::imprimir()
{
    rlt_recibocomum r;
    r.Relatorio.escala = 6;
    r.MargemEsquerda(2);
    r.MargemSuperior(2);
    r.MargemInferior(2);
    r.para->caption = txtpagamento->text();
    r.de->caption = txtrecibo->text();
    r.referente->caption = txtreferente->text();
    // A text that does not read as an amount is printed as typed instead of stopping the receipt.
    const std::optional<Dinheiro> v = CaixaValor::ler(txtvalor->text());
    r.valor->caption = v ? fmt::valor(*v) : txtvalor->text();
    const IdentidadeRelatorio id = LerIdentidade();
    r.linha1->caption = id.nome;
    r.linha2->caption = id.slogan;
    r.linha3->caption = id.site;
    // Any type other than "0" asks for the user's image file. If its path is empty or it does not
    // load, the error is shown and nothing is printed; the built-in logo does not take its place.
    if (cfg::ler(cfg::Configuracoes, QStringLiteral("TipoImagem"), QStringLiteral("0")) != QStringLiteral("0")) {
        const QString caminho = cfg::ler(cfg::Configuracoes, QStringLiteral("Imagem"));
        QImage img;
        if (caminho.isEmpty() || !img.load(caminho)) {
            ErroImpressao();
            return;
        }
        r.imgtopo->imagem = img;
    } else {
        r.imgtopo->imagem = LogotipoPrincipal();
    }
    r.data->caption = txtdata->texto();
    r.Relatorio.Visualizar = true;
    r.Config();
}

// ---- the opener ---------------------------------------------------------------------------------

void AbrirRecibo(TipoConta tipo, std::optional<qint64> codigo)
{
    frmrecibo *j = forms::form<frmrecibo>();
    j->show();
    j->raise();
    j->setWindowTitle(tipo == TipoConta::Pagar ? QStringLiteral("Recibo de contas a pagar")
                                               : QStringLiteral("Recibo de contas a receber"));
    // Without a code the window is only shown and its boxes are left as they are.
    if (!codigo)
        return;
    std::optional<ContaGravada> c;
    // A failed read is told and a missing account is passed over; in both cases the window stays
    // open for typing by hand.
    try {
        c = Lancamentos().ler(tipo, *codigo);
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
        return;
    }
    if (!c)
        return;
    // The two sides swap with the kind of account: for one to pay, the counterpart receives and
    // the user's own name goes in "Recibo de"; for one to receive, the reverse.
    const bool pagar = tipo == TipoConta::Pagar;
    j->txtpagamento->setText(pagar ? c->contraparte : SeuNome);
    j->txtrecibo->setText(pagar ? SeuNome : c->contraparte);
    j->txtreferente->setText(c->descricao);
    // The receipt takes today's date, not one from the account. An account without a value leaves
    // the value box untouched.
    j->txtdata->definirData(sistema::hoje());
    if (c->valor)
        j->txtvalor->setText(fmt::valor(*c->valor));
}

} // namespace saida
