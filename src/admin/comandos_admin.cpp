/*
 * Connects the administration items of the main menu to the functions that do their work, and
 * keeps three hooks that other code fills in. Each hook is one function-local static handed out by
 * reference, so the code that assigns it and the code that calls it share the same object. The two
 * ticked items read their tick when the command runs and report the outcome of the write.
 */
#include "admin/comandos_admin.h"

#include "admin/copias.h"
#include "admin/frmconfigsoft.h"
#include "admin/frmestsoftware.h"
#include "admin/frmgerenciarlogin.h"
#include "admin/frmloginsoft.h"
#include "admin/ganchos.h"
#include "admin/interruptores.h"
#include "core/comandos.h"

#include <QAction>

using namespace plataforma;
using namespace nucleo;

namespace administracao {

// Starts empty, as do the two hooks below: calling an empty std::function throws, so test it
// first.
std::function<void()> &encerrarPrograma()
{
    static std::function<void()> f;
    return f;
}

std::function<void()> &recarregarPrograma()
{
    static std::function<void()> f;
    return f;
}

std::function<void()> &abrirConfiguracaoEmail()
{
    static std::function<void()> f;
    return f;
}

namespace {
// A ticked item's click has already moved its tick: what it shows now is the user's choice.
bool marcado(const QString &item)
{
    // A null item counts as unticked.
    const QAction *a = ItemMenu(item);
    return a && a->isChecked();
}
} // namespace

void RegistrarAdministracao()
{
    RegistrarComando(QStringLiteral("mnuconfigsoft"), [] { AbrirConfiguracoes(); });
    RegistrarComando(QStringLiteral("mnuestsoftware"), [] { AbrirEstatisticasSoftware(); });
    RegistrarComando(QStringLiteral("mnuconflogin"), [] { AbrirGerenciadorLogin(); });
    RegistrarComando(QStringLiteral("mnulogininiciar"), [] { AlternarLoginInicio(); });
    RegistrarComando(QStringLiteral("mnubloquearsoft"), [] { BloquearSoftware(); });
    RegistrarComando(QStringLiteral("mnualertavenc"),
        [] { RelatarEscrita(DefinirAlertaVencimento(marcado(QStringLiteral("mnualertavenc")))); });
    RegistrarComando(
        QStringLiteral("mnuiniciar"), [] { RelatarEscrita(DefinirIniciar(marcado(QStringLiteral("mnuiniciar")))); });
    RegistrarComando(QStringLiteral("mnurealizarbackup"), [] { RealizarBackup(); });
    RegistrarComando(QStringLiteral("mnurestaurarbackup"), [] { RestaurarBackup(); });
}

} // namespace administracao
