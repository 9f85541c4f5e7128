#include "platform/combo.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

namespace plataforma {

ComboEscolha::ComboEscolha(QWidget *parent)
    : QComboBox(parent)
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
