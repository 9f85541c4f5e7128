#pragma once
// The program's own users (table login): Argon2id password hashes, exact names without regard
// to letter case. Used by the login window, the lock screen and the users window.
#include "core/camada.h"
#include "platform/db.h"

#include <QString>
#include <optional>

namespace nucleo {

// The seven characters a user name or password may not hold.
inline constexpr auto CaracteresProibidosLogin = "'*%=-#;";

// True when the text holds none of the seven characters.
bool TextoLoginPermitido(const QString &texto);

// An Argon2id hash string of the password (libsodium's own encoded form).
QString GerarHashSenha(const QString &senha);
// Whether the password matches the stored hash; any text that is not a hash never matches.
bool ConferirSenha(const QString &hash, const QString &senha);

// Number of users recorded; throws qdb::Erro when the table cannot be read.
qint64 ContarUsuarios(qdb::Banco &banco);
// Records a user with the password hashed; returns its codigo. Throws qdb::Erro (a name already
// recorded gives violouUnico()).
qint64 GravarUsuario(qdb::Banco &banco, const QString &nome, const QString &senha);
// The codigo of the user whose name matches (exactly, any letter case) and whose password
// matches; nullopt when none does. Throws qdb::Erro when the query fails.
std::optional<qint64> ProcurarUsuario(qdb::Banco &banco, const QString &nome, const QString &senha);

} // namespace nucleo
