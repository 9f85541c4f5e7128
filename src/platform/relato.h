#pragma once
// One way for a window's action to report a database failure: the message box the user reads
// ("Ocorreu o seguinte erro: " + the description) and the action ends, never the program.
#include "platform/db.h"
#include "platform/dialogs.h"

#include <QString>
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
    }
}

} // namespace plataforma
