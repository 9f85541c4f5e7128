#pragma once
// Announces changes of the ledger tables and of the registries of names, so that the windows
// listing them reload without the writer knowing which windows those are.
#include "core/registros.h"
#include "core/tipoconta.h"

#include <QObject>

namespace nucleo {

class Avisos : public QObject
{
    Q_OBJECT
public:
    static Avisos &instancia();
    // Rows of the kind's table were added, changed or removed.
    void contasMudaram(TipoConta tipo) { Q_EMIT contasAlteradas(tipo); }
    // Names of a registry were added, renamed or removed; centres, sub-centres and counterparts
    // are those of the kind. `adicionado` is the name just added, if any.
    void cadastroMudou(RegistroEntrada registro, TipoConta tipo, const QString &adicionado = {})
    {
        Q_EMIT cadastroAlterado(registro, tipo, adicionado);
    }

Q_SIGNALS:
    void contasAlteradas(TipoConta tipo);
    void cadastroAlterado(RegistroEntrada registro, TipoConta tipo, const QString &adicionado);
};

} // namespace nucleo
