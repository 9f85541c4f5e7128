#pragma once
// Options that store what they show, however they were chosen.
#include <functional>

class QAbstractButton;
class QObject;
class QWidget;

namespace plataforma {

// Runs `escolhida` each time the option becomes the chosen one, however that happens (a click, an
// arrow key, a screen reader's toggle, which sends no click), and when the user clicks it while it
// is chosen already: a click on an option always counts as choosing it. A selection made from code
// with the option's signals blocked runs nothing.
void AoEscolher(QAbstractButton *opcao, QObject *contexto, std::function<void()> escolhida);

// Each group of options of the window (an exclusive button group, or the auto-exclusive options of
// one parent) is one stop of the Tab order: its chosen option, or where none is chosen the one the
// focus is on or was last on, else the first in the Tab order; Tab chooses none. The arrows move
// and choose the option they move to, chosen or not before (Qt's groups choose only from a chosen
// one). Qt keeps the stop on the option last focused, which a choice made from code (signals
// blocked) leaves behind: the windows set it again before each Tab.
// A parent's own options beside a frame of options inside it are given a group of their own.
void UmaParadaPorGrupo(QWidget *janela);

} // namespace plataforma
