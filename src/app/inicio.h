#pragma once
// The program's run, from its first line to its end: what main does.

namespace aplicacao {

// Starts the program and runs it to its end; its exit status. A start that cannot be had (no thread,
// no memory for Qt or for the first window) is told, on standard error when no box can be shown,
// and ends with status 1.
int executarPrograma(int argc, char **argv);

// The event loop to the program's end: its status, or 1 once what a handler threw reached it (told
// to the user; a memory run out never reaches std::terminate).
int rodarAteOFim();

} // namespace aplicacao
