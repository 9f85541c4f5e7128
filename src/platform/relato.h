#pragma once
// One way for a window's action to report a database failure: the message box the user reads
// ("Ocorreu o seguinte erro: " + the description) and the action ends, never the program. A memory
// run out on the way (std::bad_alloc) is told the same way, with the system's sentence for it.
#include "platform/causas.h"
#include "platform/db.h"
#include "platform/dialogs.h"

#include <QString>
#include <cerrno>
#include <functional>
#include <initializer_list>
#include <new>
#include <optional>
#include <utility>

namespace plataforma {

// Runs acao; on a database error shows it with prefixo and returns false.
template <class F> bool relatarErro(F &&acao, const QString &prefixo = QStringLiteral("Ocorreu o seguinte erro: "))
{
    try {
        std::forward<F>(acao)();
        return true;
    } catch (const qdb::Erro &e) {
        dlg::erro(e.descricao(), prefixo);
        return false;
    } catch (const std::bad_alloc &) {
        // What the action held is given back by now: there is room for the box.
        dlg::erro(causa::doSistema(ENOMEM), prefixo);
        return false;
    }
}

// Runs every step, even after one failed, and shows the first database error once (a window's
// boxes filled from several registries: each box still gets its first item). False on a failure.
inline bool relatarPrimeiroErro(std::initializer_list<std::function<void()>> passos)
{
    std::optional<QString> falha;
    for (const std::function<void()> &passo : passos) {
        try {
            passo();
        } catch (const qdb::Erro &e) {
            if (!falha)
                falha = e.descricao();
        } catch (const std::bad_alloc &) {
            if (!falha)
                falha = causa::doSistema(ENOMEM);
        }
    }
    if (falha)
        dlg::erro(*falha);
    return !falha;
}

} // namespace plataforma
