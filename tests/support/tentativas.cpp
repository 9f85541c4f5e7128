#include "support/tentativas.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace teste {

bool proximoTique(QPushButton *botao)
{
    const QObject *espera = botao->findChild<QObject *>(QStringLiteral("espera"), Qt::FindDirectChildrenOnly);
    QTimer *relogio = espera ? espera->findChild<QTimer *>() : nullptr;
    if (!relogio || !relogio->isActive())
        return false;
    // Connected after the wait's own check: told once that check has run.
    QSignalSpy tique(relogio, &QTimer::timeout);
    return tique.wait(10000);
}

} // namespace teste
