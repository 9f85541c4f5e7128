#pragma once
// The user's gestures that tests of many windows repeat: typing into a box and clicking a list's
// column header.
#include <QHeaderView>
#include <QString>
#include <QTest>
#include <QWidget>

namespace teste {

// Key presses for each character; a line break is the Enter key, letters outside ASCII come as the
// text of an unnamed key, as an input method gives them.
inline void teclar(QWidget *w, const QString &texto)
{
    for (QChar c : texto) {
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types into a box as the user does, in place of what it holds.
inline void digitar(QWidget *w, const QString &texto)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    else
        teclar(w, texto);
}

// Clicks the header of a column (logical number) in the middle.
inline void clicarCabecalho(const QHeaderView *h, int logica)
{
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
        QPoint(h->sectionViewportPosition(logica) + h->sectionSize(logica) / 2, h->height() / 2));
}

} // namespace teste
