/*
 * Compares payables with receivables for each registered payment form, over a period picked on one
 * of four tabs: everything or a date range, a day, a month, or a year. montar builds the tabs and
 * connects each button to a small handler that only works out a Periodo. The handlers pass it,
 * with their own list and total label, to relacao, which calculates and fills both. The date basis
 * chosen above the tabs applies to them all, and it is read when a button is pressed, so changing
 * it does not alter results already shown.
 */
#include "comparisons/frmrelacaodesluc.h"

#include "comparisons/lojagerencia.h"
#include "core/cadastros.h"
#include "core/conexao.h"
#include "core/frmcarregando.h"
#include "core/paineis.h"
#include "core/periodo.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace plataforma;
using namespace nucleo;

namespace comparacoes {

namespace {

// The years of the relation's year boxes.
constexpr int UltimoAnoRelacao = 2500;

// One row of a list: a payment form with its two sums and their difference. The amounts are
// optional, so a cell can stand without a value.
struct LinhaRelacao
{
    QString forma;
    std::optional<Dinheiro> despesas, lucros, saldo;
};

// Built on the first call and kept for later ones. The four lists take their headers from it and
// relacao takes its rows from it, so a column added here appears in both without further edits.
const ColunasDe<LinhaRelacao> &colunas()
{
    static const ColunasDe<LinhaRelacao> c = ColunasDe<LinhaRelacao>()
                                                 .texto(QStringLiteral("F. Pagamento"), 1940, &LinhaRelacao::forma)
                                                 .dinheiro(QStringLiteral("Despesas"), 1940, &LinhaRelacao::despesas)
                                                 .dinheiro(QStringLiteral("Lucros"), 1940, &LinhaRelacao::lucros)
                                                 .dinheiro(QStringLiteral("Saldo"), 1940, &LinhaRelacao::saldo);
    return c;
}

ListaRelatorio *novaLista(QWidget *pai, const QString &nome, const QString &acessivel)
{
    auto *l = new ListaRelatorio(pai);
    l->setObjectName(nome);
    l->setAccessibleName(acessivel);
    l->definirColunas(colunas().tabela());
    return l;
}

// The object name is set only when one is given; plain captions go without.
QLabel *novoRotulo(QWidget *pai, const QString &texto, const QString &nome = {})
{
    auto *l = new QLabel(texto, pai);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

QPushButton *novoVer(QWidget *pai, const QString &nome)
{
    auto *b = new QPushButton(QStringLiteral("Ver"), pai);
    b->setObjectName(nome);
    b->setAccessibleName(QStringLiteral("Ver"));
    return b;
}

// Fills the box with every year of the range, both ends included, and starts on the current year.
// The range has to stay the same as the one anoDaCaixa tests.
ComboEscolha *novoAno(QWidget *pai, const QString &nome)
{
    auto *c = NovaListaEscolha(pai, nome, QStringLiteral("Selecione o ano"));
    for (int ano = PrimeiroAnoListado; ano <= UltimoAnoRelacao; ++ano)
        c->addItem(QString::number(ano));
    c->definirTexto(QString::number(sistema::hoje().year()));
    return c;
}

// The year a year box names, 0 when none of its list.
int anoDaCaixa(const ComboEscolha *c)
{
    // ok starts false because toInt is skipped unless the trimmed text has four characters. So
    // "24" gives 0 for its length, "abcd" because it does not convert, and "2501" because it is
    // past the last year, while " 2500 " gives 2500. Callers read 0 as no year.
    bool ok = false;
    const QString t = c->texto().trimmed();
    const int ano = t.size() == 4 ? t.toInt(&ok) : 0;
    return ok && ano >= PrimeiroAnoListado && ano <= UltimoAnoRelacao ? ano : 0;
}

} // namespace

frmrelacaodesluc::frmrelacaodesluc()
{
    montar();
}

void frmrelacaodesluc::montar()
{
    setObjectName(QStringLiteral("frmrelacaodesluc"));
    setWindowTitle(QStringLiteral("Relação de lucros x despesas"));
    setWindowFlag(Qt::Window);
    auto *raiz = new QVBoxLayout(this);
    lbltitulo = novoRotulo(this, QStringLiteral("Relação receitas x despesas"), QStringLiteral("lbltitulo"));
    QFont ft = lbltitulo->font();
    ft.setBold(true);
    // The size is relative to the label's own font: 10 points become 14.
    ft.setPointSizeF(ft.pointSizeF() * 1.4);
    lbltitulo->setFont(ft);
    lblsubtitulo = novoRotulo(this,
        QStringLiteral("Nesta área você poderá ter uma relação personalizada entre receitas e despesas"),
        QStringLiteral("lblsubtitulo"));
    raiz->addWidget(lbltitulo);
    raiz->addWidget(lblsubtitulo);

    // Radio buttons with the same parent exclude each other, so this pair gets a widget of its
    // own. That keeps the choice of basis apart from the choices made inside the tabs.
    auto *base = new QWidget(this);
    base->setObjectName(QStringLiteral("Picture2"));
    auto *bl = new QHBoxLayout(base);
    bl->setContentsMargins(0, 0, 0, 0);
    optdata = new QRadioButton(QStringLiteral("Data de cadastro"), base);
    optdata->setObjectName(QStringLiteral("optdata"));
    optvenc = new QRadioButton(QStringLiteral("Data de vencimento"), base);
    optvenc->setObjectName(QStringLiteral("optvenc"));
    optdata->setChecked(true);
    bl->addWidget(novoRotulo(base, QStringLiteral("Baseado em:")));
    bl->addWidget(optdata);
    bl->addWidget(optvenc);
    bl->addStretch(1);
    raiz->addWidget(base);

    XTab1 = new QTabWidget(this);
    XTab1->setObjectName(QStringLiteral("XTab1"));
    raiz->addWidget(XTab1, 1);

    // "Relação Geral"
    {
        auto *w = new QWidget(XTab1);
        auto *l = new QVBoxLayout(w);
        auto *frame = new QGroupBox(w);
        frame->setObjectName(QStringLiteral("Frame1"));
        auto *fl = new QHBoxLayout(frame);
        optgeral = new QRadioButton(QStringLiteral("Relação geral"), frame);
        optgeral->setObjectName(QStringLiteral("optgeral"));
        optentredatas = new QRadioButton(QStringLiteral("Entre datas"), frame);
        optentredatas->setObjectName(QStringLiteral("optentredatas"));
        // One of the two is checked from the start, so relacaoGeral can test optgeral alone and
        // take the other case as a date range.
        optgeral->setChecked(true);
        cbodata1 = new CaixaData(frame);
        cbodata1->setObjectName(QStringLiteral("cbodata1"));
        cbodata1->setAccessibleName(QStringLiteral("Data inicial"));
        cbodata2 = new CaixaData(frame);
        cbodata2->setObjectName(QStringLiteral("cbodata2"));
        cbodata2->setAccessibleName(QStringLiteral("Data final"));
        cmdvergeral = novoVer(frame, QStringLiteral("cmdvergeral"));
        fl->addWidget(optgeral);
        fl->addWidget(optentredatas);
        fl->addWidget(cbodata1);
        fl->addWidget(cbodata2);
        fl->addWidget(cmdvergeral);
        fl->addStretch(1);
        l->addWidget(frame);
        l->addWidget(novoRotulo(w, QStringLiteral("Relação Geral / Personalizada")));
        lstgeral = novaLista(w, QStringLiteral("lstgeral"), QStringLiteral("Relação Geral / Personalizada"));
        l->addWidget(lstgeral, 1);
        lblgeral = novoRotulo(w, QString(), QStringLiteral("lblgeral"));
        l->addWidget(lblgeral);
        XTab1->addTab(w, QStringLiteral("Relação Geral"));
        connect(cmdvergeral, &QPushButton::clicked, this, &frmrelacaodesluc::relacaoGeral);
    }
    // "Por dia"
    {
        auto *w = new QWidget(XTab1);
        auto *l = new QGridLayout(w);
        l->addWidget(novoRotulo(w, QStringLiteral("Selecione o dia")), 0, 0);
        caldia = NovoCalendario(w, QStringLiteral("caldia"), QStringLiteral("Selecione o dia"));
        // Today is selected from the start, so the button has a day to work with before the user
        // touches the calendar.
        caldia->setSelectedDate(sistema::hoje());
        l->addWidget(caldia, 1, 0);
        cmdverdiario = novoVer(w, QStringLiteral("cmdverdiario"));
        l->addWidget(cmdverdiario, 2, 0);
        l->addWidget(novoRotulo(w, QStringLiteral("Relação diária")), 0, 1);
        lstdia = novaLista(w, QStringLiteral("lstdia"), QStringLiteral("Relação diária"));
        l->addWidget(lstdia, 1, 1, 2, 1);
        lbldia = novoRotulo(w, QString(), QStringLiteral("lbldia"));
        l->addWidget(lbldia, 3, 0, 1, 2);
        l->setColumnStretch(1, 1);
        XTab1->addTab(w, QStringLiteral("Por dia"));
        connect(cmdverdiario, &QPushButton::clicked, this, &frmrelacaodesluc::relacaoDiaria);
    }
    // "Por mês"
    {
        auto *w = new QWidget(XTab1);
        auto *l = new QGridLayout(w);
        auto *frame = new QGroupBox(w);
        frame->setObjectName(QStringLiteral("Frame2"));
        auto *fl = new QGridLayout(frame);
        fl->addWidget(novoRotulo(frame, QStringLiteral("Selecione o ano")), 0, 0, 1, 2);
        cboano3 = novoAno(frame, QStringLiteral("cboano3"));
        fl->addWidget(cboano3, 1, 0, 1, 2);
        fl->addWidget(novoRotulo(frame, QStringLiteral("Selecione o mês")), 2, 0, 1, 2);
        // The order matters: the position in this array becomes the index in optmes, and
        // relacaoMensal turns that index into the month number by adding 1.
        const char *const nomes[] = { "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
            "Setembro", "Outubro", "Novembro", "Dezembro" };
        auto *grupo = new QButtonGroup(frame);
        for (int i = 0; i < 12; ++i) {
            optmes[i] = new QRadioButton(QString::fromUtf8(nomes[i]), frame);
            optmes[i]->setObjectName(QStringLiteral("optmes_%1").arg(i));
            grupo->addButton(optmes[i], i);
            // Two months to a row, below the year box and the captions in rows 0 to 2. Janeiro (0)
            // lands in row 3, column 0, and Dezembro (11) in row 8, column 1, which leaves row 9
            // for the button.
            fl->addWidget(optmes[i], 3 + i / 2, i % 2);
        }
        // With one month checked in an exclusive group, the handler finds a month at any time.
        optmes[0]->setChecked(true);
        cmdvermensal = novoVer(frame, QStringLiteral("cmdvermensal"));
        fl->addWidget(cmdvermensal, 9, 0, 1, 2);
        l->addWidget(frame, 1, 0);
        l->addWidget(novoRotulo(w, QStringLiteral("Relação mensal")), 0, 1);
        lstmes = novaLista(w, QStringLiteral("lstmes"), QStringLiteral("Relação mensal"));
        l->addWidget(lstmes, 1, 1);
        lblmes = novoRotulo(w, QString(), QStringLiteral("lblmes"));
        l->addWidget(lblmes, 2, 0, 1, 2);
        l->setColumnStretch(1, 1);
        XTab1->addTab(w, QStringLiteral("Por mês"));
        connect(cmdvermensal, &QPushButton::clicked, this, &frmrelacaodesluc::relacaoMensal);
    }
    // "Por ano"
    {
        auto *w = new QWidget(XTab1);
        auto *l = new QGridLayout(w);
        l->addWidget(novoRotulo(w, QStringLiteral("Selecione o ano")), 0, 0);
        // Separate from the month tab's year box; choosing a year in one does not move the other.
        cboano4 = novoAno(w, QStringLiteral("cboano4"));
        l->addWidget(cboano4, 1, 0);
        cmdveranual = novoVer(w, QStringLiteral("cmdveranual"));
        l->addWidget(cmdveranual, 2, 0, Qt::AlignTop);
        l->addWidget(novoRotulo(w, QStringLiteral("Relação anual")), 0, 1);
        lstano = novaLista(w, QStringLiteral("lstano"), QStringLiteral("Relação anual"));
        l->addWidget(lstano, 1, 1, 2, 1);
        lblano = novoRotulo(w, QString(), QStringLiteral("lblano"));
        l->addWidget(lblano, 3, 0, 1, 2);
        l->setColumnStretch(1, 1);
        XTab1->addTab(w, QStringLiteral("Por ano"));
        connect(cmdveranual, &QPushButton::clicked, this, &frmrelacaodesluc::relacaoAnual);
    }
    resize(760, 560);
}

// The common path of the four tabs. The caller gives the list and the label that belong together;
// the other tabs keep what they show.
void frmrelacaodesluc::relacao(const Periodo &periodo, ListaRelatorio *lista, QLabel *total)
{
    PedidoRelacao p;
    p.periodo = periodo;
    p.base = optdata->isChecked() ? BaseComparacao::Cadastro : BaseComparacao::Vencimento;
    try {
        // Read before the calculation, since the names decide which rows are asked for. Their
        // order is also used again below to label the rows by index.
        const QStringList formas = NomesCadastro(Cadastro::Pagamento);
        if (formas.isEmpty()) {
            dlg::MsgBox(QStringLiteral("Não há nenhuma forma de pagamento cadastrada!"), dlg::Icone::Exclamacao,
                dlg::Botoes::Ok, QStringLiteral("Erro"));
            // Leaves before anything is cleared, so an earlier result stays in the list.
            return;
        }
        RelacaoFormas r;
        // Cleared before the calculation and not after it, so old figures do not stand beside the
        // new choice while it runs or after it is called off.
        lista->limpar();
        total->clear();
        // Read off this thread; a close of the window or of the loading window calls it off, and
        // the list stays empty.
        switch (CalculoAparte::calcular(
            QStringLiteral("frmrelacaodesluc"), lista, [&](qdb::Banco &b) { r = relacionar(b, formas, p); })) {
        case CalculoAparte::Fim::Pronto:
            break;
        // Both ends leave without reading r, which may not have been filled.
        case CalculoAparte::Fim::Falhou:
        case CalculoAparte::Fim::Interrompido:
            return;
        }
        std::vector<LinhaRelacao> linhas;
        linhas.reserve(r.saldo.linhas.size());
        // The row count comes from saldo, and the same index is used for formas, pagar and
        // receber, so relacionar has to return the three sets in the order and number of formas.
        // Only the concluido figures are taken; other states do not appear here.
        for (size_t i = 0; i < r.saldo.linhas.size(); ++i)
            linhas.push_back({ formas.value(int(i)), r.pagar.linhas[i].concluido.soma.dinheiro(),
                r.receber.linhas[i].concluido.soma.dinheiro(), r.saldo.linhas[i].concluido.saldo.dinheiro() });
        lista->definirDados(colunas().linhas(linhas));
        // The last row is selected: with 5 rows that is index 4. The test keeps an empty result
        // from asking for index -1.
        if (!linhas.empty())
            lista->selecionar(int(linhas.size()) - 1);
        // These totals come from the result's own totais and are not added up from the rows above.
        // They also cover concluido entries only, so they match the columns.
        total->setText(QStringLiteral("Total de despesas ") + fmt::valor(r.pagar.totais.concluido.soma)
            + QStringLiteral(" - Total de lucros ") + fmt::valor(r.receber.totais.concluido.soma)
            + QStringLiteral(" - Saldo total ") + fmt::valor(r.saldo.totais.concluido.saldo));
    } catch (const qdb::Erro &e) {
        // Told, never shown as a period without entries.
        lista->limpar();
        // Emptied again here because reading the payment forms can throw before the first clearing
        // is reached, which would leave an earlier result under the error message.
        total->clear();
        dlg::erro(e.descricao());
    }
}

void frmrelacaodesluc::relacaoGeral()
{
    if (optgeral->isChecked()) {
        relacao(Periodo::todos(), lstgeral, lblgeral);
        return;
    }
    // The date boxes are read only on this path, so what they hold does not matter while optgeral
    // is checked.
    const std::optional<Periodo> periodo = PeriodoDasCaixas(cbodata1, cbodata2);
    if (!periodo) {
        dlg::MsgBox(QStringLiteral("As data inicial e a data final devem ser preenchidas!"), dlg::Icone::Exclamacao,
            dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    relacao(*periodo, lstgeral, lblgeral);
}

void frmrelacaodesluc::relacaoDiaria()
{
    // Takes the day from the calendar's selection, not from the month page being browsed.
    relacao(Periodo::dia(caldia->selectedDate()), lstdia, lbldia);
}

void frmrelacaodesluc::relacaoMensal()
{
    // Turns the checked button into a month number from 1 to 12: with optmes[2] checked, Março,
    // mes is 3. The starting value 1 agrees with the button checked when the window is built.
    int mes = 1;
    for (int i = 0; i < 12; ++i)
        if (optmes[i]->isChecked())
            mes = i + 1;
    const int ano = anoDaCaixa(cboano3);
    // When the box names no listed year, the period is made of two null dates, so 0 is not passed
    // on as if it were a year.
    relacao(ano ? Periodo::mes(ano, mes) : Periodo::entre(QDate(), QDate()), lstmes, lblmes);
}

void frmrelacaodesluc::relacaoAnual()
{
    const int ano = anoDaCaixa(cboano4);
    // The same rule as for the month: a year of 0 becomes a period of two null dates.
    relacao(ano ? Periodo::ano(ano) : Periodo::entre(QDate(), QDate()), lstano, lblano);
}

} // namespace comparacoes
