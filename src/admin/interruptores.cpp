#include "admin/interruptores.h"
#include "admin/camada.h"

#include "core/chaves.h"
#include "core/comandos.h"
#include "core/funcoes.h"

#include <QAction>

namespace administracao {

namespace {
void marcarItem(const QString &item, bool marcado)
{
    if (QAction *a = ItemMenu(item))
        a->setChecked(marcado);
}
QString texto(bool ligado)
{
    return ligado ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

void DefinirIniciar(bool ligado)
{
    marcarItem(QStringLiteral("mnuiniciar"), ligado);
    // A folder that cannot be written leaves the session as it was, without a message.
    GravarInicioAutomatico(ligado);
    chaves::Iniciar().gravar(texto(ligado));
}

void DefinirAlertaVencimento(bool ligado)
{
    marcarItem(QStringLiteral("mnualertavenc"), ligado);
    chaves::AlertasVencimento().gravar(texto(ligado));
}

} // namespace administracao
