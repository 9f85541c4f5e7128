#pragma once
// What a screen reader reads of a control, and its press: the way a reader's user saves a dialog
// without moving the focus.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

namespace teste {

// The name a screen reader announces for the control.
inline QString nomeLido(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// The value a screen reader announces for the control.
inline QString valorLido(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Value) : QString();
}

// Presses the control through its accessible action, as a screen reader does: the focus stays
// where it was. A button's press is animated: this returns once it is released.
inline bool pressionarPeloLeitor(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    QAccessibleActionInterface *a = i ? i->actionInterface() : nullptr;
    if (!a || !a->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    a->doAction(QAccessibleActionInterface::pressAction());
    // The button's window may close and go away on that press.
    if (QPointer<QAbstractButton> b = qobject_cast<QAbstractButton *>(w))
        return QTest::qWaitFor([&b] { return !b || !b->isDown(); }, 2000);
    return true;
}

} // namespace teste
