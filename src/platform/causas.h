#pragma once
// What a failed file or database operation means to the person at the keyboard: one Portuguese
// sentence saying what happened and what to do, with the system's or the engine's code at the end
// for support. Callers put their own context before it ("Não foi possível gravar o arquivo 'x'. ").
#include <QString>

namespace plataforma {

namespace causa {

// A failed file operation by its errno (ENOSPC, EACCES, ENOENT...); 0 when the system gave none.
QString doSistema(int erro);

// A SQLite result code (primary or extended). erroSistema is the errno the engine met
// (sqlite3_system_errno): it tells a full disk or a missing folder behind a generic I/O or open
// error. textoMotor, the engine's own words, is kept beside the code only where no sentence says
// more (a fault of the program, for support).
QString doBanco(int codigo, int erroSistema = 0, const QString &textoMotor = {});

} // namespace causa

} // namespace plataforma
