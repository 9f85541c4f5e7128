/*
 * Applies the two start-up switches: each setter writes the setting first and marks the menu item
 * from the outcome afterwards. When a write fails, the mark is taken from the value read back, and
 * the caller gets the failed result to report.
 */
#include "admin/interruptores.h"

#include "core/chaves.h"
#include "core/comandos.h"
#include "core/funcoes.h"

#include <QAction>

using namespace plataforma;
using namespace nucleo;

namespace administracao {

namespace {
void marcarItem(const QString &item, bool marcado)
{
    // The item may be missing; the setting is then still written and just the mark is skipped.
    if (QAction *a = ItemMenu(item))
        a->setChecked(marcado);
}
QString texto(bool ligado)
{
    return ligado ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

bool IniciarLigado()
{
    return chaves::Iniciar().ler() == QStringLiteral("1");
}

bool AlertaVencimentoLigado()
{
    return chaves::AlertasVencimento().ler() == QStringLiteral("1");
}

Escrita DefinirIniciar(bool ligado)
{
    // Must be read before the writes below, because it is the state the entry is put back to if
    // the key cannot be saved.
    const bool antes = IniciarLigado();
    Escrita e = GravarInicioAutomatico(ligado);
    if (e) {
        e = chaves::Iniciar().gravar(texto(ligado));
        // The entry follows the key: with the key unchanged, the entry goes back as it was.
        if (!e)
            static_cast<void>(GravarInicioAutomatico(antes));
    }
    marcarItem(QStringLiteral("mnuiniciar"), e ? ligado : IniciarLigado());
    return e;
}

Escrita DefinirAlertaVencimento(bool ligado)
{
    const Escrita e = chaves::AlertasVencimento().gravar(texto(ligado));
    marcarItem(QStringLiteral("mnualertavenc"), e ? ligado : AlertaVencimentoLigado());
    return e;
}

} // namespace administracao
