/*
 * Connects the agenda's menu item names to the functions that open their windows. Registering
 * opens nothing: each lambda runs when its command is called. The three listing items share
 * MostrarListagem and differ in the Listagem value they pass, and the names must match those the
 * menu uses.
 */
#include "agenda/comandos_agenda.h"

#include "agenda/frmcalendario.h"
#include "agenda/frmcompromisso.h"
#include "agenda/frmjurosdesconto.h"
#include "agenda/frmjurosparcelado.h"
#include "agenda/frmordemserv.h"
#include "agenda/frmretcompromisso.h"
#include "core/comandos.h"

namespace agenda {

void RegistrarAgenda()
{
    nucleo::RegistrarComando(QStringLiteral("mnucomp"), [] { AbrirListaCompromissos(); });
    nucleo::RegistrarComando(QStringLiteral("mnucompgeral"), [] { MostrarListagem(Listagem::Geral); });
    nucleo::RegistrarComando(QStringLiteral("mnucompdomes"), [] { MostrarListagem(Listagem::DoMes); });
    nucleo::RegistrarComando(QStringLiteral("mnucompdia"), [] { MostrarListagem(Listagem::DoDia); });
    nucleo::RegistrarComando(QStringLiteral("mnuordemserv"), [] { AbrirOrdemServico(); });
    nucleo::RegistrarComando(QStringLiteral("mnujurosdesc"), [] { AbrirJurosDesconto(); });
    nucleo::RegistrarComando(QStringLiteral("mnujurosparcelas"), [] { AbrirJurosParcelado(); });
    nucleo::RegistrarComando(QStringLiteral("mnucal"), [] { AbrirCalendario(); });
}

} // namespace agenda
