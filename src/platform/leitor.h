#pragma once
// What a screen reader is told of the program's windows and of the boxes made of several parts.

namespace plataforma {

// Installs (once) the readings below; the windows and the date boxes call it as they are made.
//  - A window of the program (a widget with the property MarcaJanela set true) that Qt knows only
//    as a plain widget is read as a window, announced by its caption when it opens, not as an
//    unnamed "filler".
//  - A box that hands its focus to one of its parts (a date box to its line, a tab set to its tab
//    bar, a calendar to its days) is not itself reported as focused: a reader that looks for the
//    focused object finds the part that holds the focus, with the role of what it is.
//  - A tab bar is read by the tab that shows: a reader that keeps the names it was told hears of
//    the change as the user switches tabs.
//  - A widget with the property MarcaGrafico set true (a chart) is read as a chart, by its
//    accessible name, not as an unnamed "filler"; one without a name (a chart drawn without a
//    title) by its window's caption.
void PrepararLeitorDeTela();

inline constexpr char MarcaJanela[] = "quillon_janela";
inline constexpr char MarcaGrafico[] = "quillon_grafico";

} // namespace plataforma
