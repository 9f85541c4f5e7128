/*
 * Builds a window that compares two years on one tab and two months on the other, and writes out
 * what a tab shows. A click on COMPARAR turns the combo texts into two periods, refuses them if
 * either is not valid, rewrites the bands and passes both to compararLados, which reads one after
 * the other and fills the three boxes and their HTML twins. Files and page are made from those
 * texts through abaDe, without a new read. The tabs share the date basis and m_comparando, so one
 * window runs one comparison at a time. The bands get their first texts from predefinir, which the
 * launchers call once the window is shown.
 */
#include "comparisons/frmcompara.h"

#include "comparisons/escritos.h"
#include "comparisons/faixa.h"
#include "core/conexao.h"
#include "core/diferencas.h"
#include "core/frmcarregando.h"
#include "core/periodo.h"
#include "output/escritor.h"
#include "output/exportacao.h"
#include "output/impressao.h"
#include "platform/combo.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/sistema.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;
using namespace saida;

namespace comparacoes {

namespace {

// The accessible name is passed in because the visible labels beside the combos are not made their
// buddies; the year combos of the month tab have no label of their own at all.
ComboEscolha *novaCombo(QWidget *pai, const QString &nome, const QString &acessivel)
{
    auto *c = new ComboEscolha(pai);
    c->setObjectName(nome);
    c->setAccessibleName(acessivel);
    return c;
}

QLabel *novaFaixa(QWidget *pai, const QString &nome, const char *cor)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("QLabel { background-color: %1; padding: 2px; }").arg(QLatin1String(cor)));
    return l;
}

// The box is announced by its band's text ("Resumo do ano de: 2026"), which changes with each
// comparison: the band is its buddy, and no fixed name hides it.
QPlainTextEdit *novaCaixa(QWidget *pai, const QString &nome, QLabel *faixa)
{
    auto *t = new QPlainTextEdit(pai);
    t->setObjectName(nome);
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    faixa->setBuddy(t);
    return t;
}

// Two boxes whose bands read alike (both years the same, as the window opens) are told apart by
// their place; else each is read by its band.
void distinguirLados(const QLabel *f1, const QLabel *f2, QPlainTextEdit *t1, QPlainTextEdit *t2)
{
    // The names are copies of the band texts, so this has to run again after each change of a
    // band. With both bands at "Resumo do ano de 2026" the boxes become "Resumo do ano de 2026
    // (primeiro)" and "(segundo)"; with different texts the names are emptied and the buddy band
    // speaks for the box.
    const bool iguais = f1->text() == f2->text();
    t1->setAccessibleName(iguais ? f1->text() + QStringLiteral(" (primeiro)") : QString());
    t2->setAccessibleName(iguais ? f2->text() + QStringLiteral(" (segundo)") : QString());
}

QPushButton *novoBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAccessibleName(texto);
    return b;
}

// The texts of one tab for its files and its page.
struct Aba
{
    QString titulo; // "Comparação de despesas entre anos"
    QString dialogoTxt, dialogoHtml;
    // In the three arrays index 0 is the first period, 1 the second and 2 the comparison of both;
    // a heading and its two text forms share an index.
    QString h[3];
    QString b[3]; // the visible texts
    QString o[3]; // their HTML forms
};

// Writes the text file from top to foot: title, product line, then the three blocks, each a
// heading, a blank line and its lines. The blank lines are part of the layout, so a change here
// changes the saved files of both tabs.
void escreverTxt(Escritor &e, const Aba &a, Escala escala)
{
    escreverLinha(e, a.titulo);
    e.linha();
    escreverLinha(e, Slogan);
    regra(e);
    e.linha();
    escreverLinha(e, a.h[0]);
    e.linha();
    escreverCaixa(e, a.b[0]);
    // The tabs differ only here. For months the rule between the first and second block has a
    // blank line on either side; for years it follows the first text directly and the second
    // heading comes right under it.
    if (escala == Escala::Mes) {
        e.linha();
        regra(e);
        e.linha();
    } else
        regra(e);
    escreverLinha(e, a.h[1]);
    e.linha();
    escreverCaixa(e, a.b[1]);
    e.linha();
    regra(e);
    e.linha();
    escreverLinha(e, a.h[2]);
    e.linha();
    escreverCaixa(e, a.b[2]);
    e.linha();
    regra(e);
    e.linha();
    rodapeTxt(e);
}

// Takes the o texts where the text file takes b. They are empty until a comparison has filled
// them, and each block then has its heading and no body.
void escreverHtml(Escritor &e, const Aba &a)
{
    cabecaHtml(e, a.titulo);
    // The HTML form is the comparison's own markup, its names already escaped.
    for (int i = 0; i < 3; ++i)
        blocoHtml(e, a.h[i], a.o[i]);
    rodapeHtml(e);
}

} // namespace

// m_tipo has to be set before montar runs, since the object name and the window title are chosen
// from it.
frmcomparacao::frmcomparacao(TipoConta tipo)
    : m_tipo(tipo)
{
    montar();
}

frmcomparadesp::frmcomparadesp()
    : frmcomparacao(TipoConta::Pagar)
{
}

frmcompararec::frmcompararec()
    : frmcomparacao(TipoConta::Receber)
{
}

void frmcomparacao::montar()
{
    const bool pagar = m_tipo == TipoConta::Pagar;
    setObjectName(pagar ? QStringLiteral("frmcomparadesp") : QStringLiteral("frmcompararec"));
    setWindowTitle(pagar ? QStringLiteral("Comparação entre meses e anos - Despesas")
                         : QStringLiteral("Comparação entre meses e anos - Receitas"));
    setWindowFlag(Qt::Window);

    auto *raiz = new QVBoxLayout(this);

    const FaixaBaseadoEm faixa
        = montarFaixa(this, QStringLiteral("Picture2"), QStringLiteral("Comparativo entre meses e anos"),
            QStringLiteral("Nesta área você poderá realizar comparativos entre meses e despesas"), false);
    lbltitulo = faixa.lbltitulo;
    lblsubtitulo = faixa.lblsubtitulo;
    optdata = faixa.optdata;
    optvenc = faixa.optvenc;
    raiz->addWidget(faixa.faixa);

    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    raiz->addWidget(XTab1, 1);

    // Builds one tab and stores its widgets in the members of that tab. The local pointers let the
    // layout code serve both; the member assignments at the end are what the click handlers,
    // predefinir and abaDe rely on, so a widget added here needs its member in both branches.
    const auto aba = [&](bool anos) {
        auto *w = new QWidget(XTab1);
        auto *g = new QGridLayout(w);
        // The suffix completes the object names: "lbl" + "ano" + '1' gives "lblano1", and
        // "cmdhtml" + "mes" gives "cmdhtmlmes", the same as the member names.
        const QString s = anos ? QStringLiteral("ano") : QStringLiteral("mes");
        auto *escolha = new QHBoxLayout;
        auto *l1 = new QLabel(anos ? QStringLiteral("Comparar ano de: ") : QStringLiteral("Comparar mês de: "), w);
        l1->setObjectName(anos ? QStringLiteral("Label1") : QStringLiteral("Label7"));
        auto *l2 = new QLabel(anos ? QStringLiteral("Com o ano de:") : QStringLiteral("Com o mês de:"), w);
        l2->setObjectName(anos ? QStringLiteral("Label2") : QStringLiteral("Label6"));
        // m1 and m2 stay null on the year tab, and the null is what later keeps month combos out
        // of the filling and out of the row.
        ComboEscolha *a1, *a2, *m1 = nullptr, *m2 = nullptr;
        if (anos) {
            a1 = cboano1 = novaCombo(w, QStringLiteral("cboano1"), QStringLiteral("Comparar ano de:"));
            a2 = cboano2 = novaCombo(w, QStringLiteral("cboano2"), QStringLiteral("Com o ano de:"));
        } else {
            m1 = cbomes1 = novaCombo(w, QStringLiteral("cbomes1"), QStringLiteral("Comparar mês de:"));
            a1 = cboanomes1 = novaCombo(w, QStringLiteral("cboanomes1"), QStringLiteral("Ano do primeiro mês"));
            m2 = cbomes2 = novaCombo(w, QStringLiteral("cbomes2"), QStringLiteral("Com o mês de:"));
            a2 = cboanomes2 = novaCombo(w, QStringLiteral("cboanomes2"), QStringLiteral("Ano do segundo mês"));
        }
        // Both bounds are included, and the two year combos of a tab get the same entries in the
        // same order.
        for (int ano = PrimeiroAnoListado; ano <= UltimoAnoListado; ++ano) {
            a1->addItem(QString::number(ano));
            a2->addItem(QString::number(ano));
        }
        if (m1)
            for (ComboEscolha *m : { m1, m2 })
                m->addItems(mesesDasListas());
        QPushButton *comparar
            = novoBotao(w, anos ? QStringLiteral("cmdok") : QStringLiteral("cmdmes"), QStringLiteral("COMPARAR"));
        escolha->addWidget(l1);
        if (m1)
            escolha->addWidget(m1);
        escolha->addWidget(a1);
        escolha->addSpacing(12);
        escolha->addWidget(l2);
        if (m2)
            escolha->addWidget(m2);
        escolha->addWidget(a2);
        escolha->addSpacing(12);
        escolha->addWidget(comparar);
        escolha->addStretch(1);
        g->addLayout(escolha, 0, 0, 1, 2);

        QLabel *f1 = novaFaixa(w, QStringLiteral("lbl") + s + u'1', "#C0C0FF");
        QLabel *f2 = novaFaixa(w, QStringLiteral("lbl") + s + u'2', "#C0FFC0");
        QLabel *f3 = novaFaixa(w, anos ? QStringLiteral("lblresultado") : QStringLiteral("lblresultado2"), "#FFFFC0");
        QPlainTextEdit *t1 = novaCaixa(w, QStringLiteral("txt") + s + u'1', f1);
        QPlainTextEdit *t2 = novaCaixa(w, QStringLiteral("txt") + s + u'2', f2);
        QPlainTextEdit *t3 = novaCaixa(w, anos ? QStringLiteral("txtresultado") : QStringLiteral("txtresultado2"), f3);
        g->addWidget(f1, 1, 0);
        g->addWidget(f2, 1, 1);
        g->addWidget(t1, 2, 0);
        g->addWidget(t2, 2, 1);
        g->addWidget(f3, 3, 0, 1, 2);
        g->addWidget(t3, 4, 0, 1, 2);
        // The spare height is shared 2 to 3 between the row of the two summaries and the
        // comparison under them; the bands and button rows get none.
        g->setRowStretch(2, 2);
        g->setRowStretch(4, 3);

        auto *botoes = new QHBoxLayout;
        QPushButton *html = novoBotao(w, QStringLiteral("cmdhtml") + s, QStringLiteral("Salvar em HTML"));
        QPushButton *txt = novoBotao(w, QStringLiteral("cmdtxt") + s, QStringLiteral("Salvar em TXT"));
        QPushButton *imp = novoBotao(w, QStringLiteral("cmdimprimir") + s, QStringLiteral("Imprimir Comparação"));
        QPushButton *sair = novoBotao(w, QStringLiteral("cmdsair") + s, QStringLiteral("Sair"));
        botoes->addWidget(html);
        botoes->addWidget(txt);
        botoes->addWidget(imp);
        botoes->addStretch(1);
        botoes->addWidget(sair);
        g->addLayout(botoes, 5, 0, 1, 2);

        // The scale is captured by value, because the connected lambdas run long after this one
        // has returned and its locals are gone.
        const Escala e = anos ? Escala::Ano : Escala::Mes;
        connect(html, &QPushButton::clicked, this, [this, e] { exportar(e, true); });
        connect(txt, &QPushButton::clicked, this, [this, e] { exportar(e, false); });
        connect(imp, &QPushButton::clicked, this, [this, e] { imprimir(e); });
        connect(sair, &QPushButton::clicked, this, &QWidget::close);
        if (anos) {
            cmdok = comparar;
            lblano1 = f1;
            lblano2 = f2;
            lblresultado = f3;
            txtano1 = t1;
            txtano2 = t2;
            txtresultado = t3;
            cmdhtmlano = html;
            cmdtxtano = txt;
            cmdimprimirano = imp;
            cmdsairano = sair;
            connect(comparar, &QPushButton::clicked, this, &frmcomparacao::cmdok_Click);
        } else {
            cmdmes = comparar;
            lblmes1 = f1;
            lblmes2 = f2;
            lblresultado2 = f3;
            txtmes1 = t1;
            txtmes2 = t2;
            txtresultado2 = t3;
            cmdhtmlmes = html;
            cmdtxtmes = txt;
            cmdimprimirmes = imp;
            cmdsairmes = sair;
            connect(comparar, &QPushButton::clicked, this, &frmcomparacao::cmdmes_Click);
        }
        XTab1->addTab(w, anos ? QStringLiteral("Comparativo entre anos") : QStringLiteral("Comparativo entre meses"));
    };
    // The year tab is added first and so is the one in front when the window opens.
    aba(true);
    aba(false);
    resize(820, 640);
}

// One of the two options is checked from the start, so optdata alone decides. It is read at the
// click: changing the option later leaves the shown figures on the basis they were read with.
BaseComparacao frmcomparacao::base() const
{
    return optdata->isChecked() ? BaseComparacao::Cadastro : BaseComparacao::Vencimento;
}

// Sets the combos and the bands of both tabs to today, with the same period on either side. It
// reads no data and leaves the date basis as it stands.
void frmcomparacao::predefinir()
{
    const QDate hoje = sistema::hoje();
    const QString ano = QString::number(hoje.year());
    const QString mes = fmt::nomeMes(hoje.month());
    cboano1->definirTexto(ano);
    cboano2->definirTexto(ano);
    cbomes1->definirTexto(mes);
    cbomes2->definirTexto(mes);
    cboanomes1->definirTexto(ano);
    cboanomes2->definirTexto(ano);
    lblano1->setText(QStringLiteral("Resumo do ano de ") + ano);
    lblano2->setText(QStringLiteral("Resumo do ano de ") + ano);
    // Month and year joined by '/', the same form cmdmes_Click builds from its combos.
    const QString rotuloMes = mes + u'/' + ano;
    lblmes1->setText(QStringLiteral("Resumo do mês de ") + rotuloMes);
    lblmes2->setText(QStringLiteral("Resumo do mês de ") + rotuloMes);
    // Comes after the bands are written, since it compares and copies their texts; here they are
    // equal, so both pairs get the place added.
    distinguirLados(lblano1, lblano2, txtano1, txtano2);
    distinguirLados(lblmes1, lblmes2, txtmes1, txtmes2);
    lblresultado->setText(QStringLiteral("Comparação entre o ano de ") + ano + QStringLiteral(" e o ano de ") + ano);
    lblresultado2->setText(
        QStringLiteral("Comparação entre o mês de ") + rotuloMes + QStringLiteral(" e o mês de ") + rotuloMes);
}

namespace {

// One side of a comparison as the window reads it: the period, the name its texts give it and
// the lines of the loading window while it is read.
struct Lado
{
    // The click handlers fill these fields by position, so their order must not change without
    // changing both initialisers.
    Periodo periodo;
    // The name used in the comparison text: the year as chosen, or month and year joined by '/'.
    QString rotulo;
    QString titulo, texto;
};

} // namespace

// Both comparisons: each period read in turn under the loading window, its summary written as
// soon as it is read, then the comparison. A period that names no year or month of the lists is
// refused before anything is read; a failed read is told and leaves no figure behind.
static void compararLados(bool &ocupado, QPushButton *a, QPushButton *b, TipoConta tipo, BaseComparacao base,
    Escala escala, const Lado (&lados)[2], QPlainTextEdit *t1, QString &o1, QPlainTextEdit *t2, QString &o2,
    QPlainTextEdit *tr, QString &or_)
{
    // `ocupado` is the window's m_comparando by reference. The window can still receive events
    // while a period is read on another thread, so the flag refuses a second run even if it is not
    // started through the disabled buttons.
    if (ocupado)
        return;
    // From here on each way out goes through terminar; a new return without it would leave both
    // buttons disabled and further comparisons refused.
    ocupado = true;
    a->setEnabled(false);
    b->setEnabled(false);
    // The same index picks a side's period, figures, box and HTML string in the loop below.
    QPlainTextEdit *caixas[2] = { t1, t2 };
    QString *htmls[2] = { &o1, &o2 };
    // Empties the boxes and their HTML strings together. The text file and the page read the boxes
    // and the HTML file reads the strings, so clearing one set alone would let the outputs
    // disagree.
    const auto limpar = [&] {
        for (QPlainTextEdit *t : { t1, t2, tr })
            t->clear();
        o1.clear();
        o2.clear();
        or_.clear();
    };
    limpar();
    const auto terminar = [&] {
        a->setEnabled(true);
        b->setEnabled(true);
        ocupado = false;
    };
    // Opens the connection before any read, so a failure is told here and ends the run with the
    // boxes already empty.
    try {
        AbrirConexao();
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao());
        terminar();
        return;
    }
    // Kept outside the loop because the comparison needs the figures of both periods, while each
    // summary needs just its own.
    LinhaGrade figuras[2];
    for (int i = 0; i < 2; ++i) {
        // Read off this thread; a close of the window or of the loading window calls it off.
        const CalculoAparte::Fim fim = CalculoAparte::calcular(
            QStringLiteral("frmcomparacao.") + QString::number(int(tipo)), a,
            [&](qdb::Banco &banco) { figuras[i] = lerPeriodo(banco, tipo, base, lados[i].periodo); }, lados[i].titulo,
            lados[i].texto);
        // Covers a failed read as well as one called off. If the second period stops, the first
        // summary is already on the screen, which is why the boxes are emptied again.
        if (fim != CalculoAparte::Fim::Pronto) {
            // No side's summary stays without its pair and the comparison.
            limpar();
            terminar();
            return;
        }
        // One call gives both forms, the visible text and its markup, so the box and the HTML
        // string come from the same figures.
        const TextoDuplo r = resumo(tipo, figuras[i]);
        caixas[i]->setPlainText(r.texto);
        *htmls[i] = r.html;
    }
    // An error raised while the difference or the result is worked out takes the two finished
    // summaries away too, then is told.
    try {
        Comparacao c;
        c.primeiro = figuras[0];
        c.segundo = figuras[1];
        c.diferenca = diferenca(c.primeiro, c.segundo);
        const TextoDuplo r = resultado(tipo, escala, lados[0].rotulo, lados[1].rotulo, c);
        tr->setPlainText(r.texto);
        or_ = r.html;
    } catch (const qdb::Erro &e) {
        limpar();
        dlg::erro(e.descricao());
    }
    terminar();
}

// Validates first and changes the window after: a refused choice leaves bands, boxes and HTML
// strings of the last comparison untouched and still matching each other.
void frmcomparacao::cmdok_Click()
{
    // Checked here as well as in compararLados, because the bands are rewritten before that call;
    // without it a second click could put new years over the boxes of the running comparison.
    if (m_comparando)
        return;
    const QString y1 = cboano1->texto();
    const QString y2 = cboano2->texto();
    const Periodo a = Periodo::ano(anoListado(y1));
    const Periodo b = Periodo::ano(anoListado(y2));
    if (!a.valido() || !b.valido()) {
        dlg::MsgBox(QStringLiteral("Escolha os dois anos da lista!"), dlg::Icone::Exclamacao, dlg::Botoes::Ok,
            QStringLiteral("Erro"));
        return;
    }
    lblano1->setText(QStringLiteral("Resumo do ano de: ") + y1);
    lblano2->setText(QStringLiteral("Resumo do ano de: ") + y2);
    distinguirLados(lblano1, lblano2, txtano1, txtano2);
    lblresultado->setText(QStringLiteral("Comparação entre o ano de ") + y1 + QStringLiteral(" e o ano de ") + y2);
    const Lado lados[2] = {
        { a, y1, QStringLiteral("Carregando ano de ") + y1,
            QStringLiteral("Aguarde enquanto o software carrega todos os dados do ano de ") + y1 },
        { b, y2, QStringLiteral("Carregando ano de ") + y2,
            QStringLiteral("Aguarde enquanto o software carrega todos os dados do ano de ") + y2 },
    };
    // Both COMPARAR buttons are passed, whichever was clicked, as the tabs share one busy flag.
    // The date basis is read once here and holds for both years.
    compararLados(m_comparando, cmdok, cmdmes, m_tipo, base(), Escala::Ano, lados, txtano1, txtano1o, txtano2, txtano2o,
        txtresultado, txtresultadoo);
}

// Works as cmdok_Click does, with a month and a year for each side.
void frmcomparacao::cmdmes_Click()
{
    if (m_comparando)
        return;
    const QString l1 = cbomes1->texto() + u'/' + cboanomes1->texto();
    const QString l2 = cbomes2->texto() + u'/' + cboanomes2->texto();
    const int m1 = mesListado(cbomes1->texto());
    const int m2 = mesListado(cbomes2->texto());
    const int y1 = anoListado(cboanomes1->texto());
    const int y2 = anoListado(cboanomes2->texto());
    // A zero month or year means the text is not one of the list. Such a side gets a period with
    // null dates, so the one valido() test below refuses it along with other bad periods. Month 3
    // with year 0 takes this path, and Periodo::mes is not called with the zero.
    const Periodo a = m1 && y1 ? Periodo::mes(y1, m1) : Periodo::entre(QDate(), QDate());
    const Periodo b = m2 && y2 ? Periodo::mes(y2, m2) : Periodo::entre(QDate(), QDate());
    if (!a.valido() || !b.valido()) {
        dlg::MsgBox(QStringLiteral("Escolha os dois meses e seus anos da lista!"), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    lblmes1->setText(QStringLiteral("Resumo do mês de: ") + l1);
    lblmes2->setText(QStringLiteral("Resumo do mês de: ") + l2);
    distinguirLados(lblmes1, lblmes2, txtmes1, txtmes2);
    lblresultado2->setText(QStringLiteral("Comparação entre o mês de ") + l1 + QStringLiteral(" e o mês de ") + l2);
    // The label serves three texts of each side: the loading title, the loading message and the
    // name in the comparison.
    const Lado lados[2] = {
        { a, l1, QStringLiteral("Carregando mês de ") + l1,
            QStringLiteral("Aguarde enquanto o software carrega todos os dados do mês de ") + l1 },
        { b, l2, QStringLiteral("Carregando mês de ") + l2,
            QStringLiteral("Aguarde enquanto o software carrega todos os dados do mês de ") + l2 },
    };
    compararLados(m_comparando, cmdok, cmdmes, m_tipo, base(), Escala::Mes, lados, txtmes1, txtmes1o, txtmes2, txtmes2o,
        txtresultado2, txtresultado2o);
}

namespace {

// Gathers one tab into a value of its own: headings and texts are copied from the labels and boxes
// as they stand, so the outputs show the last comparison even if the combos were changed since.
Aba abaDe(const frmcomparacao &j, Escala escala)
{
    const QString palavra = tracos(j.tipo()).palavraPlural;
    const bool anos = escala == Escala::Ano;
    Aba a;
    a.titulo = QStringLiteral("Comparação de ") + palavra
        + (anos ? QStringLiteral(" entre anos") : QStringLiteral(" entre meses"));
    a.dialogoTxt = QStringLiteral("Salvar comparação de ") + palavra
        + (anos ? QStringLiteral(" entre anos em txt") : QStringLiteral(" entre meses em txt"));
    a.dialogoHtml = QStringLiteral("Salvar comparação de ") + palavra
        + (anos ? QStringLiteral(" por ano em html") : QStringLiteral(" por mês em html"));
    // The three arrays must list first side, second side and comparison in the same order, since
    // the loop pairs them by index.
    const QLabel *h[3]
        = { anos ? j.lblano1 : j.lblmes1, anos ? j.lblano2 : j.lblmes2, anos ? j.lblresultado : j.lblresultado2 };
    const QPlainTextEdit *b[3]
        = { anos ? j.txtano1 : j.txtmes1, anos ? j.txtano2 : j.txtmes2, anos ? j.txtresultado : j.txtresultado2 };
    const QString *o[3] = { anos ? &j.txtano1o : &j.txtmes1o, anos ? &j.txtano2o : &j.txtmes2o,
        anos ? &j.txtresultadoo : &j.txtresultado2o };
    for (int i = 0; i < 3; ++i) {
        a.h[i] = h[i]->text();
        // The box shows its lines; the files keep the CR LF the comparison wrote.
        a.b[i] = b[i]->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        a.o[i] = *o[i];
    }
    return a;
}

} // namespace

// The writers hold `a` by reference, so they have to be run before this method returns. The scale
// goes only to the text writer, whose layout depends on it.
void frmcomparacao::exportar(Escala escala, bool html)
{
    const Aba a = abaDe(*this, escala);
    if (html)
        ExportarEscrito(
            a.dialogoHtml, QStringLiteral("Arquivos HTML (*.html)|*.html"), false,
            [&](Escritor &e) { escreverHtml(e, a); }, this);
    else
        ExportarEscrito(
            a.dialogoTxt, QStringLiteral("Arquivos de Texto(*.txt)|*.txt"), false,
            [&](Escritor &e) { escreverTxt(e, a, escala); }, this);
}

// Prints the same three blocks as the files, from the visible texts. `this` is passed as the
// window printed, and the body lambda reads `a` by reference.
void frmcomparacao::imprimir(Escala escala)
{
    const Aba a = abaDe(*this, escala);
    imprimirPagina(
        a.titulo,
        [&](Impressora &p, const std::function<void()> &regua) {
            for (int i = 0; i < 3; ++i) {
                // Bold is switched on for the heading alone and off before the box text, or the
                // text and the next parts would print bold too.
                p.FontBold(true);
                p.Print(a.h[i]);
                p.FontBold(false);
                p.Print(QString());
                imprimirCaixa(p, a.b[i]);
                p.Print(QString());
                regua();
            }
        },
        this);
}

// predefinir runs at each launch, so years and months picked earlier give way to today's.
void CompararDespesas()
{
    forms::mostrar<frmcomparadesp>()->predefinir();
}

void CompararReceitas()
{
    forms::mostrar<frmcompararec>()->predefinir();
}

} // namespace comparacoes
