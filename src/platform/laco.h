#pragma once
// Nested event loops (a load or a computation that takes the user's input while it runs). An event
// handled there may close a window, the program's main window included, whose deletion Qt then runs
// in the same nested loop, while the handlers that started the loop (a menu's mouse handler, say)
// are still on the stack. While a LacoAninhado lives, such deletions are held back, and asked for
// again once the outermost one is gone: what the loop was called from is deleted only after it has
// unwound.
#include <QEventLoop>

class QObject;

namespace plataforma {

class LacoAninhado
{
public:
    LacoAninhado();
    ~LacoAninhado();
    LacoAninhado(const LacoAninhado &) = delete;
    LacoAninhado &operator=(const LacoAninhado &) = delete;
    // Whether the deletion of `o` was held back by the loops running now.
    static bool adiada(const QObject *o);
};

// QCoreApplication::processEvents under a LacoAninhado: for a handler that lets the user act before
// it goes on.
void atenderEventos(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

} // namespace plataforma
