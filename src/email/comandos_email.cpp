#include "email/comandos_email.h"

#include "core/comandos.h"
#include "email/frmviaemail.h"
#include "email/smtp.h"

#include <QCoreApplication>

namespace correio {

void RegistrarEmail()
{
    nucleo::RegistrarComando(QStringLiteral("mnuretviaemail"), [] { AbrirRelatorioViaEmail(); });
    nucleo::RegistrarComando(QStringLiteral("mnuestviaemail"), [] { AbrirEstatisticasViaEmail(); });
    // A mail still going out when the program ends is cut short, not left running.
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { interromperEnvios(); });
}

} // namespace correio
