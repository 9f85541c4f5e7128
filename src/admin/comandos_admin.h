#pragma once
#include "admin/camada.h"

namespace administracao {
// The main menu's items of the settings, the software information, the users and their login
// switch, the lock screen, the two "Exibir" switches, backup and restore.
void RegistrarAdministracao();

} // namespace administracao
