#pragma once
// Backup and restore of the database in use (local or on the network), never by a shell: a copy
// of the file's encrypted bytes made beside its target and checked (every page, the tables) before
// it takes the target's place; a restore checks its copy of the chosen file the same way before it
// replaces anything and keeps the previous file beside it until the new one is in place.

#include <QString>
#include <QStringList>

namespace administracao {

// The main menu's "Realizar Backup": a copy to a file the user picks.
void RealizarBackup();
// The main menu's "Restaurar Backup": the database in use replaced by a file the user picks.
void RestaurarBackup();
// The automatic backup at start or at exit, to "LocalBackup"; its message follows the result.
void BackupAutomatico();

// The steps themselves, without boxes; each throws qdb::Erro and leaves the database in use as
// it was when it fails.
// The open database copied to `destino` (0600; the default backup folder made 0700 when missing).
void CopiarBancoEmUso(const QString &destino);
// The database in use replaced by the copy at `arquivo`, which must open with the database key
// (a copy of the older format is converted), hold every table of the program and read back sound;
// the connection is open again afterwards.
void RestaurarDe(const QString &arquivo);
// At start: what a backup or restore killed midway left beside the database in use and the
// automatic backup (their temporary files, the previous file a restore kept) is removed.
void LimparRestosDeCopias();

// The tables every data file of the program holds.
QStringList TabelasDoPrograma();
// Where the previous file waits while a restore puts the new one in place.
QString ArquivoAnterior(const QString &banco);

} // namespace administracao
