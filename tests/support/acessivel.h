#pragma once
// What a screen reader reads of a control, and what it does to one: a press (the way a reader's user
// saves a dialog without moving the focus), a toggle, a value set.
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

// Toggles the control (a check box, an option) through its accessible action, as a screen reader
// does: no click, no key. False when the control offers no toggle.
inline bool alternarPeloLeitor(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    QAccessibleActionInterface *a = i ? i->actionInterface() : nullptr;
    if (!a || !a->actionNames().contains(QAccessibleActionInterface::toggleAction()))
        return false;
    a->doAction(QAccessibleActionInterface::toggleAction());
    return true;
}

// Sets the text of a box through its accessible interface, as a screen reader's or an automation
// tool's "set value" does: no key is typed, the box's own filter never sees it.
inline void definirPeloLeitor(QWidget *w, const QString &texto)
{
    if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w))
        i->setText(QAccessible::Value, texto);
}

} // namespace teste
