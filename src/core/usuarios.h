#pragma once
// The program's own users (table login): Argon2id password hashes, exact names without regard
// to letter case; and the start-up switch (table login_inicia). Used by the login window, the
// lock screen, the users window and the main window.
#include "platform/db.h"

#include <QString>
#include <functional>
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
qint64 ContarUsuarios(plataforma::qdb::Banco &banco);
// Records a user with the password hashed and the name cleaned (NomeLimpo); returns its codigo.
// Throws qdb::Erro (a name already recorded gives violouUnico()); a name empty once cleaned is
// refused with one.
qint64 GravarUsuario(plataforma::qdb::Banco &banco, const QString &nome, const QString &senha);
// The codigo of the user whose name matches (exactly, any letter case) and whose password
// matches; nullopt when none does. Every lookup pays at least one Argon2id verify, against a
// stand-in hash when no name matches, so the time taken does not tell which names exist.
// Throws qdb::Erro when the query fails.
std::optional<qint64> ProcurarUsuario(plataforma::qdb::Banco &banco, const QString &nome, const QString &senha);

// The check of the login window and of the lock screen, in their order: no user recorded at all,
// a box left empty, one of the seven characters (refused before any query), a name and password
// that match no user, or a match.
enum class Acesso { SemUsuarios, CamposVazios, CaractereProibido, Recusado, Liberado };
// Throws qdb::Erro when a query fails: the caller lets nobody in.
Acesso ConferirAcesso(plataforma::qdb::Banco &banco, const QString &nome, const QString &senha);
// What both windows say.
extern const QString MsgNenhumUsuario;
extern const QString MsgDigiteUsuario;
extern const QString MsgUsuarioInvalido;

// Called with the hash each time a password is verified against one (tests count the verifies).
std::function<void(const QString &hash)> &observadorVerificacao();

// The start-up switch: the first row of login_inicia.
enum class InicioLogin {
    SemRegistro, // no row at all
    Livre, // "0": the program opens without a login
    Exigido, // "1": a login is asked for
    Outro, // any other text: a login is asked for, the menu item is not ticked
};
// Throws qdb::Erro when the table cannot be read.
InicioLogin LerInicioLogin(plataforma::qdb::Banco &banco);

} // namespace nucleo
