/*
 * Lets the user choose a base date and a period, then opens a summary or runs a statistic with
 * them. The panels are all built once by the constructor and start hidden; a mostrar function
 * brings one forward, and its Consultar button leads to the handler for that panel. The handlers
 * check the two date boxes through PeriodoPedido() and leave the dialog open when the dates are
 * refused. The pair of radio buttons at the top serves all panels, and is read only when a button
 * is pressed.
 */
#include "views/frmconfgen.h"

#include "core/conexao.h"
#include "core/funcoes.h"
#include "core/paineis.h"
#include "platform/campos.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/relato.h"
#include "views/frmgenrecdesp.h"
#include "views/lojaperiodos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace visoes {

namespace {

// Passed to PeriodoPedido() by each handler, so the panels share one wording for missing dates.
const QString SemDatas = QStringLiteral("As datas inicial e final devem ser informadas!");

// Year first, with leading zeros: 5 March 2024 gives "2024/03/05". Only the title written by
// geral() uses it; the titles of the ten largest take the text of the boxes.
QString aaaammdd(const CaixaData *c)
{
    return c->data().toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

// montar() comes before AplicarFundo(), which therefore gets the dialog with its child widgets in
// place.
frmconfgen::frmconfgen()
{
    setObjectName(QStringLiteral("frmconfgen"));
    setWindowFlag(Qt::Dialog);
    montar();
    AplicarFundo(this);
}

// Each widget gets a parent, so Qt deletes it with the dialog and the members are plain pointers
// that own nothing.
void frmconfgen::montar()
{
    setWindowTitle(QStringLiteral("Selecione a data"));

    Frame4 = new QGroupBox(QStringLiteral("Baeado em"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    optvenc = new QRadioButton(QStringLiteral("Data de vencimento"), Frame4);
    optvenc->setObjectName(QStringLiteral("optvenc"));
    optdata = new QRadioButton(QStringLiteral("Data cad."), Frame4);
    optdata->setObjectName(QStringLiteral("optdata"));
    // Radio buttons under one parent exclude each other, and one is checked from the start. That
    // is why the handlers test optdata alone and take the due date whenever it is off.
    optdata->setChecked(true);
    auto *lf = new QHBoxLayout(Frame4);
    lf->addWidget(optvenc);
    lf->addWidget(optdata);

    auto data = [](QWidget *pai, const char *nome) {
        auto *d = new CaixaData(pai);
        d->setObjectName(QString::fromLatin1(nome));
        return d;
    };

    picperiodo = new QWidget(this);
    picperiodo->setObjectName(QStringLiteral("picperiodo"));
    cbodata1 = data(picperiodo, "cbodata1");
    cbodata2 = data(picperiodo, "cbodata2");
    cmdconsultar = NovoBotao(picperiodo, QStringLiteral("cmdconsultar"), QStringLiteral("Consultar"));
    cmdcancelar = NovoBotao(picperiodo, QStringLiteral("cmdcancelar"), QStringLiteral("Cancelar"));
    // Not a caption but the place where mostrarPeriodo() leaves the kind of summary for
    // consultar(). It is in no layout, and the explicit hide() keeps it out of sight when its
    // panel is shown.
    lbltipo = new QLabel(picperiodo);
    lbltipo->setObjectName(QStringLiteral("lbltipo"));
    lbltipo->hide();
    {
        // The grid is added to the panel's layout, which owns it from then on, so it outlasts the
        // local helper that fills in its rows.
        auto *l = new QVBoxLayout(picperiodo);
        FormularioRotulado f(picperiodo);
        l->addLayout(f.grade());
        f.linha(QStringLiteral("Seleciona a data inicial"), cbodata1);
        f.linha(QStringLiteral("Seleciona a data final"), cbodata2);
        auto *b = new QHBoxLayout;
        b->addWidget(cmdconsultar);
        b->addWidget(cmdcancelar);
        l->addLayout(b);
    }

    picpg = new QWidget(this);
    picpg->setObjectName(QStringLiteral("picpg"));
    cbopagamento = new ComboEscolha(picpg);
    cbopagamento->setObjectName(QStringLiteral("cbopagamento"));
    cbodatapg1 = data(picpg, "cbodatapg1");
    cbodatapg2 = data(picpg, "cbodatapg2");
    cmdconsultarpg = NovoBotao(picpg, QStringLiteral("cmdconsultarpg"), QStringLiteral("Consultar"));
    cmdcancpg = NovoBotao(picpg, QStringLiteral("cmdcancpg"), QStringLiteral("Cancelar"));
    {
        auto *l = new QVBoxLayout(picpg);
        FormularioRotulado f(picpg);
        l->addLayout(f.grade());
        f.linha(QStringLiteral("Seleciona a forma de pagamento"), cbopagamento);
        f.linha(QStringLiteral("Seleciona a data inicial"), cbodatapg1);
        f.linha(QStringLiteral("Seleciona a data final"), cbodatapg2);
        auto *b = new QHBoxLayout;
        b->addWidget(cmdconsultarpg);
        b->addWidget(cmdcancpg);
        l->addLayout(b);
    }
    // The statistics panels hide themselves in montarEstatistica(), so after building, no panel is
    // on view until a mostrar function chooses one.
    picperiodo->hide();
    picpg->hide();

    // The same p is reused for the four panels. This does no harm to the buttons already
    // connected, since each handler holds its own copy; the members only give the widgets their
    // individual names.
    PainelDatas p = montarEstatistica(QStringLiteral("custo"), PainelEstatistica::CentroCusto);
    piccusto = p.painel;
    cbodata1custo = p.de;
    cbodata2custo = p.ate;
    cmdconsultarcusto = p.consultar;
    cmdcancelarcusto = p.cancelar;
    p = montarEstatistica(QStringLiteral("lucro"), PainelEstatistica::CentroLucro);
    piclucro = p.painel;
    cbodata1lucro = p.de;
    cbodata2lucro = p.ate;
    cmdconsultarlucro = p.consultar;
    cmdcancelarlucro = p.cancelar;
    p = montarEstatistica(QStringLiteral("subcusto"), PainelEstatistica::SubcentroCusto);
    picsubcusto = p.painel;
    cbodata1subcusto = p.de;
    cbodata2subcusto = p.ate;
    cmdconsultarsubcusto = p.consultar;
    cmdcancelarsubcusto = p.cancelar;
    p = montarEstatistica(QStringLiteral("sublucro"), PainelEstatistica::SubcentroLucro);
    picsublucro = p.painel;
    cbodata1sublucro = p.de;
    cbodata2sublucro = p.ate;
    cmdconsultarsublucro = p.consultar;
    cmdcancelarsublucro = p.cancelar;

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame4);
    raiz->addWidget(picperiodo);
    raiz->addWidget(picpg);
    // All six panels stand in the same column. A hidden widget takes no room in a Qt layout, so
    // the visible one moves up under the frame and the stretch takes what is left.
    for (QWidget *w : { piccusto, piclucro, picsubcusto, picsublucro })
        raiz->addWidget(w);
    raiz->addStretch(1);

    // Only the two summary panels are connected here; the statistics buttons are connected where
    // they are built, because their handler needs to know the panel.
    connect(cmdconsultar, &QPushButton::clicked, this, &frmconfgen::consultar);
    connect(cmdconsultarpg, &QPushButton::clicked, this, &frmconfgen::dezMaioresPorPagamento);
    connect(cmdcancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdcancpg, &QPushButton::clicked, this, &QWidget::close);
}

// Builds one statistics panel, hidden and already connected, and returns its widgets. The suffix
// completes the object names: "custo" gives piccusto, cbodata1custo and cmdconsultarcusto.
// TemConsultaPainel() is asked only at this moment, so the statistics have to be in place before
// the dialog is created for the button to be enabled.
frmconfgen::PainelDatas frmconfgen::montarEstatistica(const QString &sufixo, PainelEstatistica painel)
{
    PainelDatas p;
    p.painel = new QWidget(this);
    p.painel->setObjectName(QStringLiteral("pic") + sufixo);
    p.de = new CaixaData(p.painel);
    p.de->setObjectName(QStringLiteral("cbodata1") + sufixo);
    p.ate = new CaixaData(p.painel);
    p.ate->setObjectName(QStringLiteral("cbodata2") + sufixo);
    p.consultar = NovoBotao(p.painel, QStringLiteral("cmdconsultar") + sufixo, QStringLiteral("Consultar"));
    p.cancelar = NovoBotao(p.painel, QStringLiteral("cmdcancelar") + sufixo, QStringLiteral("Cancelar"));
    auto *l = new QVBoxLayout(p.painel);
    FormularioRotulado f(p.painel);
    l->addLayout(f.grade());
    f.linha(QStringLiteral("Seleciona a data inicial"), p.de);
    f.linha(QStringLiteral("Seleciona a data final"), p.ate);
    auto *b = new QHBoxLayout;
    b->addWidget(p.consultar);
    b->addWidget(p.cancelar);
    l->addLayout(b);
    p.painel->hide();
    // The statistics run the button; without them it does nothing and stays disabled.
    p.consultar->setEnabled(TemConsultaPainel());
    // p is copied because it is a local of this function; a reference would dangle by the time the
    // button is clicked.
    connect(p.consultar, &QPushButton::clicked, this, [this, painel, p] { consultarEstatistica(painel, p); });
    connect(p.cancelar, &QPushButton::clicked, this, &QWidget::close);
    return p;
}

// If either box is empty, even with a date in the other, the period stays unset and the request
// still goes to ConsultarPainel().
void frmconfgen::consultarEstatistica(PainelEstatistica painel, const PainelDatas &p)
{
    ConsultaPainel c;
    c.painel = painel;
    // An empty box is told by the statistic, in its own words; a date the calendar lacks and a
    // start after the end are refused here.
    if (!p.de->vazia() && !p.ate->vazia()) {
        c.periodo = PeriodoPedido(p.de, p.ate, SemDatas);
        if (!c.periodo)
            return;
    }
    // The statistics take the base date as a column name, where the summaries take a Base value.
    c.colunaData = optdata->isChecked() ? QStringLiteral("data") : QStringLiteral("vencimento");
    // Closes only when the statistic reports success; otherwise the dialog stays with its dates,
    // ready for another try.
    if (ConsultarPainel(c))
        close();
}

// The last case leaves the switch for the final return, so each path gives a panel; a value
// outside the listed cases would get picsublucro as well.
QWidget *frmconfgen::painelDe(PainelEstatistica painel) const
{
    switch (painel) {
    case PainelEstatistica::CentroCusto:
        return piccusto;
    case PainelEstatistica::CentroLucro:
        return piclucro;
    case PainelEstatistica::SubcentroCusto:
        return picsubcusto;
    case PainelEstatistica::SubcentroLucro:
        break;
    }
    return picsublucro;
}

// The other panels are hidden before the wanted one is shown, and the dialog is then fitted to it.
// A further panel must be added to this list, or it would stay visible beside the others.
void frmconfgen::mostrarSo(QWidget *painel)
{
    // One panel on the spot at a time.
    for (QWidget *w : { picperiodo, picpg, piccusto, piclucro, picsubcusto, picsublucro })
        if (w != painel)
            w->hide();
    painel->show();
    adjustSize();
}

// Sets the kind on each call, so a choice left from an earlier opening can't decide the next
// summary.
void frmconfgen::mostrarPeriodo(const QString &tipo)
{
    lbltipo->setText(tipo);
    mostrarSo(picperiodo);
}

// The list is read with the panel already chosen, and the size is fitted a second time because the
// filled box may need more width.
void frmconfgen::mostrarPagamento()
{
    mostrarSo(picpg);
    pagamento();
    adjustSize();
}

void frmconfgen::mostrarEstatistica(PainelEstatistica painel)
{
    mostrarSo(painelDe(painel));
}

// The box is emptied before the read, so a failure leaves it empty instead of showing methods from
// an earlier read.
void frmconfgen::pagamento()
{
    cbopagamento->clear();
    QStringList formas;
    if (!relatarErro([&] { formas = LojaPeriodos(BancoAberto()).formasPagamento(); }))
        return;
    cbopagamento->addItems(formas);
    if (!formas.isEmpty())
        cbopagamento->setCurrentIndex(0);
}

void frmconfgen::consultar()
{
    // An empty box, a date the calendar lacks or a start after the end: refused, the dialog stays.
    const std::optional<Periodo> p = PeriodoPedido(cbodata1, cbodata2, SemDatas);
    if (!p)
        return;
    // The comparison ignores letter case, and whatever isn't "10mais" falls to the full summary.
    if (lbltipo->text().toLower() == QStringLiteral("10mais"))
        periodo10(*p);
    else
        geral(*p);
    close();
}

// Passes no limit to MostrarResumo(), so the entries of the whole period are asked for. The title
// reads the boxes again, which is sound because consultar() has already had them accepted.
void frmconfgen::geral(const Periodo &p)
{
    SelecaoPeriodo s;
    s.base = optdata->isChecked() ? Base::Cadastro : Base::Vencimento;
    s.periodo = p;
    MostrarResumo(QStringLiteral("Gerenciamento de despesas e receitas - Entre ") + aaaammdd(cbodata1)
            + QStringLiteral(" e ") + aaaammdd(cbodata2),
        s);
}

// Same selection as geral(), but limited to ten per ledger.
void frmconfgen::periodo10(const Periodo &p)
{
    SelecaoPeriodo s;
    s.base = optdata->isChecked() ? Base::Cadastro : Base::Vencimento;
    s.periodo = p;
    MostrarResumo(QStringLiteral("10 maiores despesas e receitas - Entre ") + cbodata1->texto() + QStringLiteral(" e ")
            + cbodata2->texto(),
        s, 10);
}

void frmconfgen::dezMaioresPorPagamento()
{
    // Empty or impossible dates name no period: refused, never read as all time.
    const std::optional<Periodo> p = PeriodoPedido(cbodatapg1, cbodatapg2, SemDatas);
    if (!p)
        return;
    SelecaoPeriodo s;
    s.base = optdata->isChecked() ? Base::Cadastro : Base::Vencimento;
    s.periodo = *p;
    // The method's text does double duty: it narrows the selection here and ends the title below.
    s.pagamento = cbopagamento->currentText();
    MostrarResumo(QStringLiteral("10 maiores despesas e receitas - Entre ") + cbodatapg1->texto()
            + QStringLiteral(" e ") + cbodatapg2->texto() + QStringLiteral(" da forma de pagamento: ")
            + cbopagamento->currentText(),
        s, 10);
    close();
}

} // namespace visoes
