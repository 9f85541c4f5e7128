#include "views/comandos_visoes.h"

#include "core/comandos.h"
#include "views/frmmovimento.h"

using namespace nucleo;

namespace visoes {

void RegistrarVisoes()
{
    RegistrarComando(QStringLiteral("mnudiapagar"), [] { AbrirMovimento(TipoConta::Pagar, Escopo::Dia); });
    RegistrarComando(QStringLiteral("mnudiareceber"), [] { AbrirMovimento(TipoConta::Receber, Escopo::Dia); });
    RegistrarComando(QStringLiteral("mnumespagar"), [] { AbrirMovimento(TipoConta::Pagar, Escopo::Mes); });
    RegistrarComando(QStringLiteral("mnumesreceber"), [] { AbrirMovimento(TipoConta::Receber, Escopo::Mes); });
    RegistrarComando(QStringLiteral("mnuanualpagar"), [] { AbrirMovimento(TipoConta::Pagar, Escopo::Ano); });
    RegistrarComando(QStringLiteral("mnuanualreceber"), [] { AbrirMovimento(TipoConta::Receber, Escopo::Ano); });
}

} // namespace visoes
