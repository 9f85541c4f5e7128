/*
 * Builds a window with two panels of the same shape, one per TipoConta, and turns a year, a month
 * and a typed goal into a projection that can be read, saved or printed. The constructor makes
 * both panels and hides them, so abrir has to run next: it shows one, fills its lists and sets the
 * starting values. verificar checks the input, calculates through CalculoAparte and stores the
 * result twice, as plain text in the box and as HTML in txto. exportar and imprimir work from
 * those stored forms without calculating again. The date basis buttons stand above the panels and
 * serve both.
 */
#include "comparisons/frmprojecao.h"

#include "comparisons/escritos.h"
#include "comparisons/faixa.h"
#include "comparisons/projecao.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/periodo.h"
#include "output/escritor.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/caixavalor.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;
using namespace saida;

namespace comparacoes {

namespace {

// What differs between the two panels.
struct TextosPainel
{
    // These are Qt object names, except where a field is noted otherwise. The strings are UTF-8
    // and go through u8 before Qt sees them.
    const char *painel, *cboano, *cbomes, *txtvalor, *cmd, *txtresultado, *cmdhtml, *cmdtxt, *cmdimprimir;
    const char *legenda; // the window's caption
    const char *titulo; // the files' and the page's title
    const char *dialogoHtml, *dialogoTxt;
};

// Filled by position, so the order here and in Rec has to follow the order of the struct's fields.
// They are all const char pointers, and a swapped pair would still compile.
const TextosPainel Desp { "picdesp", "cboanodesp", "cbomesdesp", "txtvalordesp", "cmddesp", "txtresultadodesp",
    "cmdhtml", "cmdtxt", "cmdimprimir", "Projeções e Metas - Despesas", "Projeções e Metas de despesas",
    "Salvar projeções e metas de despesas em html", "Salvar projeções e metas de despesas em txt" };

const TextosPainel Rec { "picrec", "cboanorec", "cbomesrec", "txtvalorrec", "cmdrec", "txtresultadorec", "cmdhtmlrec",
    "cmdtxtrec", "cmdimprimirrec", "Projeções e Metas - Receitas", "Projeções e Metas de receitas",
    "Salvar projeções e metas de receitas em html", "Salvar projeções e metas de receitas em txt" };

// Any kind other than Pagar gets the receivables texts, the same split that painel makes, so texts
// and controls stay paired.
const TextosPainel &textos(TipoConta t)
{
    return t == TipoConta::Pagar ? Desp : Rec;
}

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

// Shared by the HTML file, the text file and the printed page, so the three outputs carry the same
// heading.
const QString CabecalhoResultado = QStringLiteral("Projeção e Meta");

void recusar(const QString &mensagem)
{
    dlg::MsgBox(mensagem, dlg::Icone::Exclamacao, dlg::Botoes::Ok, QStringLiteral("Erro"));
}

// The result box keeps its lines; the files take them with CR LF.
QString textoDaCaixa(const QPlainTextEdit *t)
{
    return t->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

frmprojecao::frmprojecao()
{
    setObjectName(QStringLiteral("frmprojecao"));
    setWindowTitle(QStringLiteral("Projeções e Metas"));
    setWindowFlag(Qt::Window);

    auto *raiz = new QVBoxLayout(this);

    // The strip is built once for the window, not per panel. A basis chosen while one panel is
    // shown therefore also holds for the other.
    const FaixaBaseadoEm faixa = montarFaixa(this, QStringLiteral("Picture1"), QStringLiteral("Projeções e metas"),
        QStringLiteral("Nesta área você poderá fazer projeções e traçar metas"), true);
    lbltitulo = faixa.lbltitulo;
    lblsubtitulo = faixa.lblsubtitulo;
    optdata = faixa.optdata;
    optvenc = faixa.optvenc;
    raiz->addWidget(faixa.faixa);

    // The two panels stand at the same place; a launcher shows one.
    desp = montar(TipoConta::Pagar);
    rec = montar(TipoConta::Receber);
    raiz->addWidget(desp.painel, 1);
    raiz->addWidget(rec.painel, 1);
    desp.painel->hide();
    rec.painel->hide();

    resize(560, 560);
}

PainelProjecao frmprojecao::montar(TipoConta t)
{
    // Builds one panel and returns its struct by value. The copy holds only pointers and an empty
    // txto; the widgets themselves belong to their Qt parents, so the local struct can go out of
    // scope.
    const TextosPainel &x = textos(t);
    PainelProjecao p;
    p.painel = new QWidget(this);
    p.painel->setObjectName(u8(x.painel));
    auto *l = new QVBoxLayout(p.painel);
    l->setContentsMargins(0, 0, 0, 0);

    p.quadro = new QGroupBox(QStringLiteral("Projeção / metas"), p.painel);
    p.quadro->setObjectName(t == TipoConta::Pagar ? QStringLiteral("Frame1") : QStringLiteral("Frame2"));
    auto *g = new QGridLayout(p.quadro);
    p.cboano = new ComboEscolha(p.quadro);
    p.cboano->setObjectName(u8(x.cboano));
    p.cbomes = new ComboEscolha(p.quadro);
    p.cbomes->setObjectName(u8(x.cbomes));
    p.txtvalor = new QLineEdit(QStringLiteral("R$ 00,00"), p.quadro);
    p.txtvalor->setObjectName(u8(x.txtvalor));
    p.txtvalor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The goal takes any text; VERIFICAR refuses what is not an amount.
    LimparTexto(p.txtvalor);
    // eventFilter recognises this box by comparing it with desp.txtvalor and rec.txtvalor. Those
    // are assigned only after montar returns, so events that arrive before then pass through
    // untouched.
    p.txtvalor->installEventFilter(this);
    p.cmdverificar = NovoBotao(p.quadro, u8(x.cmd), QStringLiteral("VERIFICAR"));
    const auto rotulo = [&](const char *nome, const QString &texto, QWidget *campo) {
        QLabel *r = NovoRotulo(p.quadro, u8(nome), texto);
        Rotular(r, campo);
        return r;
    };
    const bool pagar = t == TipoConta::Pagar;
    g->addWidget(rotulo(pagar ? "Label1" : "Label4", QStringLiteral("Selecione o ano:"), p.cboano), 0, 0);
    g->addWidget(p.cboano, 0, 1);
    g->addWidget(rotulo(pagar ? "Label2" : "Label5", QStringLiteral("Mês:"), p.cbomes), 0, 2);
    g->addWidget(p.cbomes, 0, 3);
    g->addWidget(rotulo(pagar ? "Label6" : "Label7", QStringLiteral("Valor da projeção:"), p.txtvalor), 1, 0);
    g->addWidget(p.txtvalor, 1, 1);
    // Starts in row 0 and spans two rows, standing beside both the lists and the goal.
    g->addWidget(p.cmdverificar, 0, 4, 2, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    l->addWidget(p.quadro);

    p.faixa = new QLabel(QStringLiteral("Projeção / Meta"), p.painel);
    p.faixa->setObjectName(pagar ? QStringLiteral("Label8") : QStringLiteral("Label9"));
    p.faixa->setStyleSheet(QStringLiteral("QLabel { background-color: #FFFFC0; padding: 2px; }"));
    l->addWidget(p.faixa);
    p.txtresultado = new QPlainTextEdit(p.painel);
    p.txtresultado->setObjectName(u8(x.txtresultado));
    p.txtresultado->setReadOnly(true);
    p.txtresultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Rotular(p.faixa, p.txtresultado);
    l->addWidget(p.txtresultado, 1);

    auto *botoes = new QHBoxLayout;
    p.cmdhtml = NovoBotao(p.painel, u8(x.cmdhtml), QStringLiteral("Salvar em HTML"));
    p.cmdtxt = NovoBotao(p.painel, u8(x.cmdtxt), QStringLiteral("Salvar em TXT"));
    p.cmdimprimir = NovoBotao(p.painel, u8(x.cmdimprimir), QStringLiteral("Imprimir Projeção"));
    botoes->addWidget(p.cmdhtml);
    botoes->addWidget(p.cmdtxt);
    botoes->addWidget(p.cmdimprimir);
    botoes->addStretch(1);
    l->addLayout(botoes);

    // The handlers capture the kind and not p, which is a local of this function. Each one finds
    // the live panel again through painel(t).
    connect(p.cmdverificar, &QPushButton::clicked, this, [this, t] { verificar(t); });
    connect(p.cmdhtml, &QPushButton::clicked, this, [this, t] { exportar(t, true); });
    connect(p.cmdtxt, &QPushButton::clicked, this, [this, t] { exportar(t, false); });
    connect(p.cmdimprimir, &QPushButton::clicked, this, [this, t] { imprimir(t); });
    return p;
}

bool frmprojecao::eventFilter(QObject *obj, QEvent *ev)
{
    auto *caixa = qobject_cast<QLineEdit *>(obj);
    // The null test matters: for an object that is not a line edit the cast gives null, which
    // would match a panel's txtvalor that is still null during construction.
    if (caixa && (caixa == desp.txtvalor || caixa == rec.txtvalor)) {
        if (ev->type() == QEvent::FocusIn)
            caixa->setText(CaixaValor::formatar(caixa->text()));
        else if (ev->type() == QEvent::FocusOut) {
            // The text is formatted first, and the tests below look at the formatted form. A
            // result such as ",50" is replaced by the formatted "00,00", not read as half a unit.
            QString s = CaixaValor::formatar(caixa->text());
            // Left empty, or a text that starts as a decimal part alone, is a goal of zero.
            if (s.isEmpty() || s.startsWith(u'.') || s.startsWith(u','))
                s = CaixaValor::formatar(QStringLiteral("00,00"));
            caixa->setText(s);
        }
    }
    // The focus event is passed on after the text is changed, so the line edit still does its own
    // focus handling.
    return Janela<QWidget>::eventFilter(obj, ev);
}

void frmprojecao::carregar(TipoConta t)
{
    PainelProjecao &p = painel(t);
    // Filled again, the lists are emptied first: each entry once, the month its place + 1.
    p.cboano->clear();
    p.cbomes->clear();
    // Both end years are included in the list.
    for (int ano = PrimeiroAnoListado; ano <= UltimoAnoListado; ++ano)
        p.cboano->addItem(QString::number(ano));
    p.cbomes->addItems(mesesDasListas());
}

void frmprojecao::abrir(TipoConta t)
{
    PainelProjecao &p = painel(t);
    painel(t == TipoConta::Pagar ? TipoConta::Receber : TipoConta::Pagar).painel->hide();
    p.painel->show();
    if (p.cboano->count() == 0)
        carregar(t);
    // Today's month and year are picked, so the month shown is the month the projection reads.
    const QDate hoje = sistema::hoje();
    // The month names count from 0 and QDate months from 1, so March, month 3, is entry 2.
    p.cbomes->definirTexto(mesesDasListas().value(hoje.month() - 1));
    p.cboano->definirTexto(QString::number(hoje.year()));
    p.txtvalor->setText(QStringLiteral("00,00"));
    setWindowTitle(u8(textos(t).legenda));
}

void frmprojecao::verificar(TipoConta t)
{
    PainelProjecao &p = painel(t);
    // The box and its HTML form are emptied together before any check. A refusal or a calculation
    // that does not finish then leaves both blank, and the files cannot carry figures from an
    // earlier month.
    p.txtresultado->clear();
    p.txto.clear();

    // The year and the month of the lists, never a text they do not list.
    const QString textoAno = p.cboano->texto();
    const QString textoMes = p.cbomes->texto();
    // A zero from either lookup counts as no choice. The period is then built from two null dates
    // and is left to the valido() test below, which gives one refusal for both lists.
    const int ano = anoListado(textoAno);
    const int mes = mesListado(textoMes);
    const Periodo periodo = ano && mes ? Periodo::mes(ano, mes) : Periodo::entre(QDate(), QDate());
    if (!periodo.valido()) {
        recusar(QStringLiteral("Escolha o ano e o mês da lista!"));
        return;
    }
    const QString textoMeta = p.txtvalor->text();
    if (textoMeta.trimmed().isEmpty()) {
        recusar(QStringLiteral("Digite o valor da projeção!"));
        p.txtvalor->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Tested before the amount is read, so a goal that is too large gets the message about the
    // maximum and not the one about text that is no number.
    if (CaixaValor::acimaDoMaximo(textoMeta)) {
        recusar(CaixaValor::mensagemMaximo());
        p.txtvalor->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::optional<Dinheiro> meta = CaixaValor::ler(textoMeta);
    if (!meta) {
        recusar(QStringLiteral("O valor da projeção digitado não é um número!"));
        p.txtvalor->setFocus(Qt::OtherFocusReason);
        return;
    }

    const BaseComparacao base = optdata->isChecked() ? BaseComparacao::Cadastro : BaseComparacao::Vencimento;
    // The connection is opened here, before the calculation starts, and a failure ends the check
    // with the result still empty.
    if (!relatarErro([] { AbrirConexao(); }))
        return;
    // Read off this thread; a failure is told, never shown as a month without entries.
    Projecao r;
    // The lambda fills r and reads base, periodo and meta by reference, so these locals must
    // outlive the calculation. The outcome is tested straight after the call, and r is used only
    // when it is Pronto.
    if (CalculoAparte::calcular(
            QStringLiteral("frmprojecao"), this, [&](qdb::Banco &b) { r = projetar(b, t, base, periodo, *meta); })
        != CalculoAparte::Fim::Pronto)
        return;
    // The month and year texts are those read at the start, so the result names the month that was
    // calculated even if the lists have changed since. Both forms come from the same r and agree
    // with each other.
    const TextoDuplo texto = textoProjecao(t, r, textoMes, textoAno);
    p.txtresultado->setPlainText(texto.texto);
    p.txto = texto.html;
}

void frmprojecao::exportar(TipoConta t, bool html)
{
    const TextosPainel &x = textos(t);
    const PainelProjecao &p = painel(t);
    const QString titulo = u8(x.titulo);
    if (html) {
        // The HTML file is written from txto and not from the box, whose text has no markup.
        // Before a successful VERIFICAR it is empty, and the file then holds just the header, the
        // heading and the footer.
        const QString markup = p.txto;
        ExportarEscrito(
            u8(x.dialogoHtml), QStringLiteral("Arquivos HTML (*.html)|*.html"), false,
            [&](Escritor &e) {
                cabecaHtml(e, titulo);
                blocoHtml(e, CabecalhoResultado, markup);
                rodapeHtml(e);
            },
            this);
        return;
    }
    // Copied before the save dialog is called, so the file gets the result as it stood when the
    // button was pressed.
    const QString texto = textoDaCaixa(p.txtresultado);
    ExportarEscrito(
        u8(x.dialogoTxt), QStringLiteral("Arquivos de Texto(*.txt)|*.txt"), false,
        [&](Escritor &e) {
            escreverLinha(e, titulo);
            e.linha();
            escreverLinha(e, Slogan);
            regra(e);
            e.linha();
            escreverLinha(e, CabecalhoResultado);
            escreverCaixa(e, texto);
            e.linha();
            regra(e);
            e.linha();
            rodapeTxt(e);
        },
        this);
}

void frmprojecao::imprimir(TipoConta t)
{
    const QString texto = textoDaCaixa(painel(t).txtresultado);
    imprimirPagina(
        u8(textos(t).titulo),
        [&](Impressora &p, const std::function<void()> &regua) {
            // Bold is meant for the heading alone and has to be switched off before the result is
            // printed, as the printer object keeps the setting between calls.
            p.FontBold(true);
            p.Print(CabecalhoResultado);
            p.FontBold(false);
            imprimirCaixa(p, texto);
            p.Print(QString());
            regua();
            p.Print(QString());
        },
        this);
}

void MetasDespesas()
{
    // The window is obtained first and abrir then picks the panel. Without that second step both
    // panels of a newly built window would stay hidden.
    forms::mostrar<frmprojecao>()->abrir(TipoConta::Pagar);
}

void MetasReceitas()
{
    forms::mostrar<frmprojecao>()->abrir(TipoConta::Receber);
}

} // namespace comparacoes
