#include "platform/datebox.h"

#include "platform/campos.h"
#include "platform/formats.h"
#include "platform/laco.h"
#include "platform/larguradata.h"
#include "platform/leitor.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace plataforma {

namespace {

// "14122026" → "14/12/2026": digits typed without the bars read as the box shows them once left.
QString comBarras(const QString &t)
{
    if (t.size() == 8 && !t.contains(u'/'))
        return t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4);
    return t;
}

} // namespace

QDate primeiraDataAceita()
{
    return QDate(1, 1, 1);
}

QDate ultimaDataAceita()
{
    return QDate(9999, 12, 31);
}

CaixaData::CaixaData(QWidget *parent)
    : QWidget(parent)
    , m_editor(new QLineEdit(this))
    , m_botao(new QToolButton(this))
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(m_editor, 1);
    l->addWidget(m_botao);
    m_botao->setText(QStringLiteral("▾"));
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->setAccessibleName(QStringLiteral("Calendário"));
    m_editor->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    m_editor->setMaxLength(10);
    m_editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(\d{0,2}/?\d{0,2}/?\d{0,4})")), m_editor));
    m_editor->installEventFilter(this);
    // A date typed at once replaces the one the box opens with: the bars and the length it has
    // would drop every digit.
    TomarPrimeiraTecla(m_editor);
    // The box is a stop of the tab order, so that a place given to it takes its line along; Tab
    // alone, so that a click on the calendar's button leaves the focus where it was. Set before
    // the proxy, which would take the policy over from its box.
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_editor);
    PrepararLeitorDeTela();
    connect(m_editor, &QLineEdit::textChanged, this, &CaixaData::alterada);
    connect(m_editor, &QLineEdit::editingFinished, this, &CaixaData::normalizar);
    connect(m_botao, &QToolButton::clicked, this, &CaixaData::abrirCalendario);
    ajustarLargura();
}

CaixaData::~CaixaData()
{
    // ~QWidget then takes the focus from the line (the box's focus proxy), which still reports the
    // edit finished: nothing of this box is left to hear it.
    disconnect(m_editor, nullptr, this, nullptr);
}

void CaixaData::ajustarLargura()
{
    // The line is never squeezed below a whole date (or its "dd/mm/aaaa" hint) in the widest
    // digits of its font: a window that shrinks to its minimum shows "16/12/2026", not "16/12/2…".
    const QFontMetrics fm(m_editor->font());
    const int texto = std::max(larguraDataInteira(fm), fm.horizontalAdvance(m_editor->placeholderText()));
    const QMargins m = m_editor->textMargins();
    QStyleOptionFrame opt;
    opt.initFrom(m_editor);
    opt.rect = QRect();
    opt.lineWidth = m_editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, m_editor);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    // 2 × 2: the line's own margin beside its text; one more for the cursor.
    const QSize conteudo(texto + 4 + 1 + m.left() + m.right(), fm.height());
    m_editor->setMinimumWidth(
        m_editor->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, conteudo, m_editor).width());
}

void CaixaData::changeEvent(QEvent *ev)
{
    QWidget::changeEvent(ev);
    if (ev->type() == QEvent::FontChange || ev->type() == QEvent::StyleChange)
        ajustarLargura();
}

QString CaixaData::texto() const
{
    // A save that does not take the focus away first (Enter, a shortcut, a screen reader's press)
    // reads the date as the box would show it.
    return comBarras(m_editor->text().trimmed());
}

void CaixaData::definirTexto(const QString &texto)
{
    const QDate d = fmt::lerData(texto);
    m_editor->setText(d.isValid() ? fmt::data(d) : texto.trimmed());
}

QDate CaixaData::data() const
{
    const QString t = texto();
    if (t.size() != 10)
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d >= primeiraDataAceita() && d <= ultimaDataAceita() ? d : QDate();
}

void CaixaData::definirData(const QDate &d)
{
    m_editor->setText(fmt::data(d));
}

bool CaixaData::vazia() const
{
    return texto().isEmpty();
}

bool CaixaData::valida() const
{
    return vazia() || data().isValid();
}

void CaixaData::limpar()
{
    m_editor->clear();
}

QColor CaixaData::corFundo() const
{
    return m_editor->palette().color(QPalette::Base);
}

void CaixaData::definirCorFundo(const QColor &c)
{
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Base, c);
    m_editor->setPalette(p);
}

void CaixaData::normalizar()
{
    const QString t = texto();
    if (t != m_editor->text().trimmed())
        m_editor->setText(t);
}

void CaixaData::abrirCalendario()
{
    QMenu menu(this);
    QCalendarWidget *cal = NovoCalendario(&menu, QStringLiteral("calendario"), QStringLiteral("Calendário"));
    cal->setSelectedDate(data().isValid() ? data() : QDate::currentDate());
    auto *acao = new QWidgetAction(&menu);
    acao->setDefaultWidget(cal);
    menu.addAction(acao);
    connect(cal, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate &d) {
        definirData(d);
        menu.close();
    });
    executar(menu, mapToGlobal(QPoint(0, height())));
}

QCalendarWidget *NovoCalendario(QWidget *pai, const QString &nome, const QString &acessivel)
{
    PrepararLeitorDeTela();
    auto *c = new QCalendarWidget(pai);
    c->setObjectName(nome);
    c->setAccessibleName(acessivel);
    // Its days hold the focus: they are what a screen reader announces.
    if (auto *dias = c->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")))
        dias->setAccessibleName(acessivel);
    c->setLocale(fmt::ptBR());
    c->setDateEditEnabled(false);
    // Its own range reaches back to 4714 BC: a year typed in its header went to years no box holds.
    c->setDateRange(primeiraDataAceita(), ultimaDataAceita());
    // A page turned from the header (its arrows, the month's menu, a year typed) keeps a day chosen
    // on the month shown, the one the window reads: the same day, or the month's last when shorter.
    QObject::connect(c, &QCalendarWidget::currentPageChanged, c, [c](int ano, int mes) {
        const QDate escolhido = c->selectedDate();
        if (escolhido.year() == ano && escolhido.month() == mes)
            return;
        const int dia = std::min(escolhido.isValid() ? escolhido.day() : 1, QDate(ano, mes, 1).daysInMonth());
        c->setSelectedDate(std::clamp(QDate(ano, mes, dia), c->minimumDate(), c->maximumDate()));
    });
    return c;
}

bool CaixaData::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == m_editor) {
        if (ev->type() == QEvent::FocusIn) {
            nomearEditor();
            Q_EMIT focoRecebido();
        } else if (ev->type() == QEvent::FocusOut)
            Q_EMIT focoPerdido();
    }
    return QWidget::eventFilter(obj, ev);
}

void CaixaData::showEvent(QShowEvent *ev)
{
    nomearEditor();
    QWidget::showEvent(ev);
}

void CaixaData::nomearEditor()
{
    // The focus sits in the line, so that is what a screen reader announces: it takes the name
    // given to the box, or the box's label.
    if (!m_editor->accessibleName().isEmpty() && !m_nomeEmprestado)
        return;
    QString nome = accessibleName();
    if (nome.isEmpty())
        if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(this))
            nome = i->text(QAccessible::Name);
    m_editor->setAccessibleName(nome);
    m_nomeEmprestado = true;
}

} // namespace plataforma
