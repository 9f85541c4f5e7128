#pragma once
// In a process a test starts (support/processo.h): a VFS over the system's that stops the process at
// a chosen moment of the engine's file work. There it prints "parado" and waits for a line on its
// standard input, so the test kills the process right there or lets it go on.
#include <QByteArray>
#include <functional>

namespace teste {

struct EventoArquivo
{
    // Esperar: the engine pauses before it tries again a lock another connection holds (no file).
    enum Tipo { Abrir, Ler, Gravar, Apagar, Esperar };
    Tipo tipo;
    QByteArray nome; // the file's path as the engine names it
    int flags = 0; // Abrir: the engine's open flags
    int bytes = 0; // Ler, Gravar: how many
};

// Installs the VFS as the default for every connection opened from now on. `quando` is asked at
// each open, read, write, delete and pause, and the process stops at the first event it answers
// true for (once). A test that only watches the events (answering false) may run in any process.
void instalarParada(std::function<bool(const EventoArquivo &)> quando);

} // namespace teste
