#pragma once
// Options that store what they show, however they were chosen.
#include <functional>

class QAbstractButton;
class QObject;

namespace plataforma {

// Runs `escolhida` each time the option becomes the chosen one, however that happens (a click, an
// arrow key, a screen reader's toggle, which sends no click), and when the user clicks it while it
// is chosen already: a click on an option always counts as choosing it. A selection made from code
// with the option's signals blocked runs nothing.
void AoEscolher(QAbstractButton *opcao, QObject *contexto, std::function<void()> escolhida);

} // namespace plataforma
