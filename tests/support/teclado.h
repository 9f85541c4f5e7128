#pragma once
// Typing as the user types, any letter: QTest's own typing knows ASCII alone.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace teste {

// Each character of the text pressed and released on the widget.
inline void digitar(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

} // namespace teste
