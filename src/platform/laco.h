#pragma once
// Every nested event loop of the program is spun here, under one policy.
//
// Who spins one: a load or a computation that lets the user act while it reads (atenderEventos,
// rodar), the keyring's wait (rodar, without input), and every modal window: message, input and
// file boxes, the print dialogs, the calendar's pop-up (executar).
// Input: Entrada::DoUsuario takes the user's clicks and keys; Entrada::SemEntrada only paints, runs
// timers and takes calls queued from other threads, the user's input waiting for the loop's end. A
// modal window takes the input of its own window alone (Qt blocks the others').
// Closes: any window may close during a loop, the main one included. The code that spun the loop
// learns it when the loop returns (the windows' registry, LacoAninhado::adiada) and unwinds.
// Deletions: a deletion asked for during a loop (a window closed then, its controls) waits until the
// outermost loop has returned, and is then posted to the loop that called it: what spun the loop is
// never deleted under its own feet.
// Re-entry: work that spins a loop runs under an EmCurso of its name; started again from inside the
// loop, it does not start twice: the second start is refused, or asked of the first for once more.
// All of it on the window's thread only.
#include <QEventLoop>
#include <QString>

class QDialog;
class QMenu;
class QAction;
class QObject;
class QPoint;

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

enum class Entrada {
    DoUsuario, // clicks and keys are handled
    SemEntrada, // only painting, timers and queued calls
};

// The events waiting now, once: for a handler that lets the user act (or the screen paint) before
// it goes on.
void atenderEventos(Entrada entrada = Entrada::DoUsuario);
// `laco` until it is told to end; its exit code.
int rodar(QEventLoop &laco, Entrada entrada = Entrada::DoUsuario);
// A modal window, until it closes; its result.
int executar(QDialog &janela);
// A pop-up menu at `onde` (global), until it closes; the item chosen, if any.
QAction *executar(QMenu &menu, const QPoint &onde);

// One run at a time of a piece of work by its name. A second EmCurso of a name that runs already
// is not obtained: its owner refuses the start (bringing the running one forward) or asks the
// running one for a round more (pedirDeNovo), which that one takes with outroPedido().
class EmCurso
{
public:
    explicit EmCurso(const QString &nome);
    ~EmCurso();
    EmCurso(const EmCurso &) = delete;
    EmCurso &operator=(const EmCurso &) = delete;
    // Whether this one holds the name (no other run of it was in progress).
    explicit operator bool() const { return m_obtido; }
    static bool ocupado(const QString &nome);
    // Asks the run in progress of this name for one round more, after its current one.
    void pedirDeNovo();
    // Called off: the round asked for is not wanted any more.
    void esquecerPedido();
    // Whether a round more was asked for since the last call; the ask is taken.
    bool outroPedido();

private:
    QString m_nome;
    bool m_obtido = false;
};

} // namespace plataforma
