#pragma once
// The desktop the desktop tests run on (tests/desktop/areadetrabalho): an X server with or
// without a window manager. Keys go through the X server as the user's do, and the window that
// gets them is the one the desktop gave the keyboard.
#include <QString>

class QWidget;

namespace teste::area {

// The run's desktop: "openbox", or "nenhum" where no window manager runs.
QString gerenciador();

// Pressed and released on the keyboard: the X server hands it to the window with the keyboard.
// `tecla` is an X key symbol (XK_Escape, XK_a …).
void tecla(unsigned long tecla, bool shift = false);
void digitar(const QString &texto); // letters and digits

// Waits until the desktop has done everything asked of it so far: every shown window of the
// program on screen, the program's queued calls run, its requests carried out by the X server and
// then by the window manager, and the keyboard the desktop gave known to the program, twice in a
// row unchanged. Returns the program's window that has the keyboard, for the X server; null when
// none has it.
QWidget *assentar();

} // namespace teste::area
