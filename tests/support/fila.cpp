/*
 * Queues mouse, key and close events on the native window under a widget, through Qt's
 * asynchronous delivery, so a call returns before the program has handled the event. A widget
 * whose window has no native handle yet gets nothing, and no failure is reported.
 */
#include "support/fila.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace teste {

void enfileirarClique(QWidget *alvo, const QPoint &ponto)
{
    QWidget *janela = alvo->window();
    QWindow *w = janela->windowHandle();
    if (!w)
        return;
    const QPointF local = alvo->mapTo(janela, ponto);
    const QPointF global = w->mapToGlobal(local.toPoint());
    // With a double-click interval of 400 ms, the press comes 500 ms after the last recorded time,
    // too late to pair with an earlier click.
    QTest::lastMouseTimestamp += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    const auto instante = ulong(QTest::lastMouseTimestamp);
    using Fila = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<Fila>(
        w, instante, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Fila>(
        w, instante + 1, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    // Moves the shared clock on to the release's time, so a later click counts from there.
    ++QTest::lastMouseTimestamp;
}

void enfileirarTecla(QWidget *janela, Qt::Key tecla, Qt::KeyboardModifiers mod)
{
    QWindow *w = janela->window()->windowHandle();
    if (!w)
        return;
    using Fila = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Fila>(w, QEvent::KeyPress, tecla, mod);
    QWindowSystemInterface::handleKeyEvent<Fila>(w, QEvent::KeyRelease, tecla, mod);
}

void enfileirarFechar(QWidget *janela)
{
    if (QWindow *w = janela->window()->windowHandle())
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(w);
}

} // namespace teste
