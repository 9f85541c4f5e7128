#include "platform/combo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QWheelEvent>

namespace plataforma {

namespace {

// An item of a dropped list that is wider than the list wraps: between words where it can, between
// characters where one word alone is wider (a name typed without blanks).
class ItemInteiro : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The style's item around one line of text, measured once per font: a list of many thousand
        // names is laid out from its texts' widths alone. Asked of the style itself: the delegate's
        // own measure would take the item's text back, the first item laid out being any name.
        if (m_linha.isEmpty() || option.font != m_fonte) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            opt.text = QStringLiteral("X");
            opt.features &= ~QStyleOptionViewItem::WrapText;
            const QWidget *w = opt.widget;
            m_fonte = option.font;
            m_linha = (w ? w->style() : QApplication::style())->sizeFromContents(QStyle::CT_ItemViewItem, &opt, {}, w);
            m_linha.rwidth() -= QFontMetrics(m_fonte).horizontalAdvance(opt.text);
        }
        const QFontMetrics fm(m_fonte);
        const QString texto = index.data(Qt::DisplayRole).toString();
        QSize s(m_linha.width() + fm.horizontalAdvance(texto), m_linha.height());
        // The view hands the width it lays items out in (none when it asks for an item's own width).
        const int largura = option.rect.width();
        if (!(option.features & QStyleOptionViewItem::WrapText) || largura <= 0 || s.width() <= largura)
            return s;
        QTextLayout layout;
        const int linhas = dispor(texto, m_fonte, largura - m_linha.width(), layout);
        return { largura, s.height() + (linhas - 1) * fm.lineSpacing() };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString texto = opt.text;
        opt.text.clear();
        const QWidget *w = opt.widget;
        QStyle *estilo = w ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w); // background, selection, focus
        const QRect area
            = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(margem(opt), 0, -margem(opt), 0);
        QTextLayout layout;
        const int altura = dispor(texto, opt.font, area.width(), layout) * QFontMetrics(opt.font).lineSpacing();
        const QPalette::ColorGroup grupo = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (opt.state & QStyle::State_Active)                                ? QPalette::Normal
                                                                                : QPalette::Inactive;
        painter->save();
        painter->setPen(opt.palette.color(
            grupo, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->setClipRect(opt.rect);
        layout.draw(painter, QPointF(area.left(), area.top() + std::max(0, (area.height() - altura) / 2)));
        painter->restore();
    }

private:
    mutable QFont m_fonte;
    mutable QSize m_linha; // an item's size less its text's width

    static int margem(const QStyleOptionViewItem &opt)
    {
        // The room the style leaves each side of an item's text.
        const QWidget *w = opt.widget;
        return (w ? w->style() : QApplication::style())->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    }

    // Lays the text out in lines of that width; returns how many (one for an empty text).
    static int dispor(const QString &texto, const QFont &fonte, int largura, QTextLayout &layout)
    {
        layout.setText(texto);
        layout.setFont(fonte);
        QTextOption o;
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(o);
        const int espaco = QFontMetrics(fonte).lineSpacing();
        int linhas = 0;
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            linha.setLineWidth(std::max(1, largura));
            linha.setPosition(QPointF(0, double(linhas++) * espaco));
        }
        layout.endLayout();
        return std::max(1, linhas);
    }
};

} // namespace

ListaSuspensa::ListaSuspensa(QWidget *parent)
    : QComboBox(parent)
{
    setItemDelegate(new ItemInteiro(this));
    if (auto *v = qobject_cast<QListView *>(view()))
        v->setWordWrap(true);
    const auto mudou = [this] { m_maisLongo = -1; };
    QAbstractItemModel *m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, mudou);
    connect(m, &QAbstractItemModel::rowsRemoved, this, mudou);
    connect(m, &QAbstractItemModel::dataChanged, this, mudou);
    connect(m, &QAbstractItemModel::modelReset, this, mudou);
    connect(m, &QAbstractItemModel::layoutChanged, this, mudou);
}

void ListaSuspensa::changeEvent(QEvent *e)
{
    QComboBox::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        m_maisLongo = -1;
}

void ListaSuspensa::childEvent(QChildEvent *e)
{
    // The line of an editable box comes with setEditable; it is watched from its polish, which is
    // before it first shows. Whoever fills the box (with the box's own signals blocked or not), the
    // line's text changes.
    QComboBox::childEvent(e);
    if (e->type() != QEvent::ChildPolished)
        return;
    auto *l = qobject_cast<QLineEdit *>(e->child());
    if (!l || l != lineEdit() || l == m_linha)
        return;
    m_linha = l;
    connect(l, &QLineEdit::textChanged, this, &ListaSuspensa::mostrarComeco);
    connect(l, &QLineEdit::cursorPositionChanged, this, [this] { m_noComeco = false; });
    mostrarComeco();
}

void ListaSuspensa::mostrarComeco()
{
    // At rest, a name longer than the box shows from its start: a text set in a line puts its
    // cursor at the end, and the line scrolls there. A box being typed in keeps its cursor, and so
    // does the user's typing (modified) and the completion it brings (which selects what it adds),
    // which may come without the focus (an input method, an automation tool).
    QLineEdit *l = lineEdit();
    if (l && (l->isReadOnly() || (!hasFocus() && !l->isModified() && !l->hasSelectedText()))) {
        l->setCursorPosition(0);
        m_noComeco = true;
    }
}

void ListaSuspensa::irParaOFim()
{
    // Typing goes on after the name, as in any line, when the cursor is only where the box put it
    // to show the name's start.
    if (QLineEdit *l = lineEdit(); l && m_noComeco && !l->isReadOnly())
        l->end(false);
}

void ListaSuspensa::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    // A click places the cursor itself; Tab selects the whole text.
    if (e->reason() != Qt::MouseFocusReason && lineEdit() && !lineEdit()->hasSelectedText())
        irParaOFim();
}

void ListaSuspensa::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    mostrarComeco(); // left with a name picked or completed: at rest again
}

void ListaSuspensa::keyPressEvent(QKeyEvent *e)
{
    if (!e->text().isEmpty())
        irParaOFim();
    QComboBox::keyPressEvent(e);
}

int ListaSuspensa::larguraMaxima() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QFontMetrics fm = fontMetrics();
    const QSize texto(fm.horizontalAdvance(QLatin1Char('X')) * CaracteresNaCaixa, fm.height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, texto, this).width();
}

QSize ListaSuspensa::sizeHint() const
{
    QSize s = QComboBox::sizeHint();
    s.setWidth(std::min(s.width(), larguraMaxima()));
    return s;
}

QSize ListaSuspensa::minimumSizeHint() const
{
    QSize s = QComboBox::minimumSizeHint();
    s.setWidth(std::min(s.width(), larguraMaxima()));
    return s;
}

void ListaSuspensa::showPopup()
{
    QAbstractItemView *v = view();
    QWidget *caixa = v->parentWidget(); // the frame the list drops in
    const QMargins m = caixa->contentsMargins();
    int bordas = m.left() + m.right() + v->frameWidth() * 2;
    if (caixa->layout())
        bordas += caixa->layout()->contentsMargins().left() + caixa->layout()->contentsMargins().right();
    // The widest item, measured again only when the items change.
    if (m_maisLongo < 0)
        m_maisLongo = v->sizeHintForColumn(modelColumn());
    int largura = m_maisLongo;
    if (count() > maxVisibleItems())
        largura += v->verticalScrollBar()->sizeHint().width();
    const QScreen *tela = screen();
    if (tela)
        largura = std::min(largura, tela->availableGeometry().width() - bordas);
    v->setMinimumWidth(largura);
    // Items of one line each are laid out as one size (a list of many thousand names drops at once);
    // wrapped ones each at their own height.
    if (auto *lista = qobject_cast<QListView *>(v))
        lista->setUniformItemSizes(m_maisLongo <= std::max(largura, width() - bordas));
    // Laid out now at the width it drops with, so that the wrapped items' heights size the list.
    v->resize(std::max(largura, width() - bordas), v->height());
    QComboBox::showPopup();
}

ComboEscolha::ComboEscolha(QWidget *parent)
    : ListaSuspensa(parent)
{
    // Editable only so that a text outside the items can be shown; the line itself is read-only.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setReadOnly(true);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setAcceptDrops(false);
    lineEdit()->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus); // the wheel does not take the focus
    connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT escolhido(); });
}

void ComboEscolha::definirTexto(const QString &texto)
{
    const QSignalBlocker b(this);
    const int i = findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(i);
    if (i < 0)
        setEditText(texto);
}

void ComboEscolha::wheelEvent(QWheelEvent *e)
{
    // Scrolling a window over a box must not pick: only a focused box turns.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

bool ComboEscolha::eventFilter(QObject *o, QEvent *e)
{
    // A click on the text opens the list, as on a drop-down list. It opens on the release: opened
    // on the press, the same click's release would land outside the list and close it again.
    if (o == lineEdit()) {
        const QEvent::Type t = e->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != Qt::LeftButton)
                return QComboBox::eventFilter(o, e);
            if (t == QEvent::MouseButtonRelease && lineEdit()->rect().contains(m->position().toPoint()))
                showPopup();
            if (t == QEvent::MouseButtonPress)
                setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    return QComboBox::eventFilter(o, e);
}

} // namespace plataforma
