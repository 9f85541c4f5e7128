#pragma once
// The program's own start, run by a copy of the test program in place of its tests (for the tests
// of what the start does where it cannot go on: they read its exit status and what it printed).
#include "support/processo.h"

#include <QString>
#include <memory>

namespace teste {

// In the copy started by iniciarPrograma: true when it is to run the program, not the tests.
bool rodaOPrograma();
// Runs the program's start and run to its end, with the test switches its environment names, and
// returns its exit status. Each box is printed ("caixa: " and its text) and answered Ok.
int rodarPrograma(int argc, char **argv);

// The program started in a copy of this test program, in a home of its own (settings and data
// folders empty: a first start). Switches: QUILLON_TESTE_FOLGA=n, the n-th ask for room to spare
// refused (see plataforma::falharFolga); QUILLON_TESTE_SEM_FIOS=1, every start of the pool's
// threads refused. Standard output and error merged.
std::unique_ptr<QProcess> iniciarPrograma(const QString &casa, const Variaveis &variaveis = {});

} // namespace teste
