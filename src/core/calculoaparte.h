#pragma once
// Computations of figures read in another thread while the user's input is handled.
#include "core/carregando.h"
#include "platform/forms.h"

#include <QString>
#include <functional>

class QWidget;

namespace plataforma::qdb {
class Banco;
}

namespace nucleo {

// A computation of figures (grouped sums, totals) read on a connection of its own in another
// thread, while this thread handles its events, the user's clicks and keys included: other windows
// stay usable meanwhile. Past a short silence the loading window shows. Closing the window being
// filled, or the loading window, calls the read off at once; nothing of it reaches the screen. A
// computation asked for again while it runs (a second click on its button) does not start: its
// windows come forward.
class CalculoAparte
{
public:
    enum class Fim {
        Pronto, // `ler` ran to its end: the caller shows what it read
        Falhou, // a read failed and its error was shown: nothing may pass for "no data"
        Interrompido, // called off, or already running: the caller shows nothing of it
    };
    using Ler = std::function<void(plataforma::qdb::Banco &)>;
    // `chave` names the computation (one at a time per name); `janela`, the window being filled
    // when it is already open (null: it is shown afterwards). `ler` runs in another thread: it
    // reads only through the connection handed and writes only into the caller's values, never a
    // widget. A window closed meanwhile is deleted only once control is back in the event loop:
    // the caller may still tidy it on its way out. `titulo` and `texto`: the loading window's.
    // `enquanto` runs here once the read has started (what the caller would do after it anyway).
    static Fim calcular(const QString &chave, QWidget *janela, const Ler &ler, const QString &titulo = {},
        const QString &texto = {}, const std::function<void()> &enquanto = {});
    // calcular for the one window of type J, shown only with whole figures: true once they are in.
    // After a failed read a J left open closes: its figures are another run's. `enquanto` as for
    // calcular (JanelaEmPreparo::montar); `pedido`, the window that asked, when its close (not J's)
    // calls the read off.
    template <class J>
    static bool calcularJanela(
        const QString &chave, const Ler &ler, const std::function<void()> &enquanto = {}, QWidget *pedido = nullptr)
    {
        // A J open with the figures of the run before is being filled too, when another window asked.
        const MarcaDeCarga enchendo(pedido ? plataforma::forms::carregado<J>() : nullptr);
        const Fim fim = calcular(chave, pedido ? pedido : plataforma::forms::carregado<J>(), ler, {}, {}, enquanto);
        if (fim == Fim::Falhou)
            if (J *j = plataforma::forms::carregado<J>())
                j->close();
        return fim == Fim::Pronto;
    }
    // Whether the computation named runs already; if so its loading window and `janela` come
    // forward (a caller that would change its window before computing asks first).
    static bool emCurso(const QString &chave, QWidget *janela = nullptr);
    // Runs in the other thread just before each read (tests hold a read there).
    static void definirAntesDeLer(std::function<void()> gancho);
    // Runs in the other thread once a read is over and its end told to this one, last of all (tests
    // wait there for a read's end).
    static void definirDepoisDeLer(std::function<void()> gancho);
};

} // namespace nucleo
