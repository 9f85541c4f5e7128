#pragma once
// The user's input as the desktop hands it over: put in the window system's queue, it reaches a
// widget only when the program next handles its input (a loop that holds back the user's input
// leaves it waiting there), never at once as QTest's clicks do.
#include <QPoint>
#include <qnamespace.h>

class QWidget;

namespace teste {

// A click of the left button at `ponto` of `alvo` (its window on screen). Its time on the window
// system's clock, which QTest's clicks share, comes more than the double-click interval after the
// click before: two clicks queued one after the other are two clicks, however close they arrive.
void enfileirarClique(QWidget *alvo, const QPoint &ponto);

// A key pressed and released in the window `janela` (on screen), for its control with the focus.
void enfileirarTecla(QWidget *janela, Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier);

// A close of the window `janela` (on screen) as its close box asks for it.
void enfileirarFechar(QWidget *janela);

} // namespace teste
