#pragma once
// The users window's reads and writes of table login (users addressed by codigo, passwords kept as
// Argon2id hashes and never read back) and of the start-up switch in login_inicia.
#include "platform/db.h"

#include <QString>
#include <optional>
#include <vector>

namespace administracao {

struct Usuario
{
    qint64 codigo = 0;
    QString nome;
};

class LojaUsuarios
{
public:
    explicit LojaUsuarios(plataforma::qdb::Banco &banco)
        : m_banco(banco)
    {
    }

    // Every user, in the order they were recorded.
    std::vector<Usuario> listar();
    // The user's codigo and name; nullopt when no row has that codigo.
    std::optional<Usuario> ler(qint64 codigo);

    enum class Resultado {
        Gravado,
        NomeExistente, // another user has the name, in any letter case
        NaoEncontrado, // no row has that codigo
        UltimoUsuario, // the removal would leave the program without users
    };
    // Names are stored cleaned (NomeLimpo: one line, no blanks around it), and compared so; a name
    // empty once cleaned throws qdb::Erro.
    // Records a user with the password hashed; `codigo` receives the new row's key.
    Resultado adicionar(const QString &nome, const QString &senha, qint64 *codigo = nullptr);
    // Writes the name and a new password hash into the user's row.
    Resultado alterar(qint64 codigo, const QString &nome, const QString &senha);
    // Removes the user unless no other one would be left; one transaction.
    Resultado remover(qint64 codigo);

    // The start-up switch: "1" asks for a login at start, "0" does not. Written into the first row;
    // into a new one when the table has none.
    void definirExigirLogin(bool exigir);

private:
    bool nomeDeOutro(const QString &nome, qint64 codigo);
    plataforma::qdb::Banco &m_banco;
};

} // namespace administracao
