#pragma once
// Announces changes of the ledger tables, so that the windows listing them reload without the
// writer knowing which windows those are.
#include "core/camada.h"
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

Q_SIGNALS:
    void contasAlteradas(TipoConta tipo);
};

} // namespace nucleo
