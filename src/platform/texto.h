#pragma once
// Text as the stores keep it. A one-line field holds what a person can see and type on one line:
// a paste from another program, or a text set through the accessibility interface (which skips
// the boxes' own filter), may bring tabs, line breaks, control characters and the invisible
// bidirectional controls that reorder what is shown ("\u202E" makes "gpj.exe" read "exe.jpg").
#include <QString>

namespace plataforma {

// One line: each run of tabs and line breaks becomes one blank; the other control characters and
// the bidirectional controls are dropped. Blanks the user typed stay.
QString TextoDeUmaLinha(const QString &texto);
// A name as it is stored: one line, without blanks around it ("Admin " is "Admin").
QString NomeLimpo(const QString &texto);

} // namespace plataforma
