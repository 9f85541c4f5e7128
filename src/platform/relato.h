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

// Within a catch: what a failed action tells the user, the database's error or, for a memory run
// out (what the action held given back by now), the system's sentence for it. Anything else
// goes on up.
inline QString descricaoDaFalha()
{
    try {
        throw;
    } catch (const qdb::Erro &e) {
        return e.descricao();
    } catch (const std::bad_alloc &) {
        return causa::doSistema(ENOMEM);
    }
}

// Runs acao; on a database error shows it with prefixo and returns false.
template <class F> bool relatarErro(F &&acao, const QString &prefixo = QStringLiteral("Ocorreu o seguinte erro: "))
{
    try {
        std::forward<F>(acao)();
        return true;
    } catch (...) {
        dlg::erro(descricaoDaFalha(), prefixo);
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
        } catch (...) {
            const QString descricao = descricaoDaFalha();
            if (!falha)
                falha = descricao;
        }
    }
    if (falha)
        dlg::erro(*falha);
    return !falha;
}

} // namespace plataforma
