/*
 * Reads and writes the users and the login-at-start switch over a connection that belongs to the
 * caller. The writes open a transaction before they check names or counts, so that the check and
 * the change belong together, and reach confirmar only on success. Expected refusals come back as
 * a Resultado; other database failures travel up as qdb::Erro.
 */
#include "admin/lojausuarios.h"

#include "core/usuarios.h"
#include "platform/texto.h"

using namespace plataforma;
using namespace nucleo;

namespace administracao {

std::vector<Usuario> LojaUsuarios::listar()
{
    std::vector<Usuario> r;
    auto c = m_banco.consulta(QStringLiteral("SELECT codigo, nome FROM login ORDER BY codigo"));
    while (c.proxima())
        r.push_back({ c.inteiro(0), c.texto(1) });
    return r;
}

std::optional<Usuario> LojaUsuarios::ler(qint64 codigo)
{
    auto c = m_banco.consulta(QStringLiteral("SELECT codigo, nome FROM login WHERE codigo = ?"), { codigo });
    if (!c.proxima())
        return std::nullopt;
    return Usuario { c.inteiro(0), c.texto(1) };
}

// Leaving out the row `codigo` lets a user keep the name it has, or change just its letter case,
// without clashing with itself.
bool LojaUsuarios::nomeDeOutro(const QString &nome, qint64 codigo)
{
    // The file's own uniqueness folds ASCII letters only: "ÁGUA" and "água" are one name too.
    return m_banco
               .escalar(QStringLiteral("SELECT count(*) FROM login WHERE codigo <> ? AND nome") + qdb::ComoPadrao,
                   { codigo, qdb::padraoLiteral(nome) })
               .toLongLong()
        > 0;
}

LojaUsuarios::Resultado LojaUsuarios::adicionar(const QString &nome, const QString &senha, qint64 *codigo)
{
    qdb::Transacao t(m_banco);
    // The new user has no codigo yet, so 0 is passed and the name is compared with those already
    // stored.
    if (nomeDeOutro(NomeLimpo(nome), 0))
        return Resultado::NomeExistente;
    try {
        const qint64 novo = GravarUsuario(m_banco, nome, senha);
        t.confirmar();
        // Handed out after the commit, so the caller does not get the key of a row that was not
        // kept.
        if (codigo)
            *codigo = novo;
    } catch (const qdb::Erro &e) {
        if (e.violouUnico())
            return Resultado::NomeExistente;
        throw;
    }
    return Resultado::Gravado;
}

LojaUsuarios::Resultado LojaUsuarios::alterar(qint64 codigo, const QString &nome, const QString &senha)
{
    const QString limpo = NomeLimpo(nome);
    if (limpo.isEmpty())
        throw qdb::Erro(QStringLiteral("o nome do usuário está vazio"));
    // Argon2id is slow by design; hashing here finishes that work before the transaction opens.
    const QString hash = GerarHashSenha(senha);
    qdb::Transacao t(m_banco);
    if (nomeDeOutro(limpo, codigo))
        return Resultado::NomeExistente;
    int alteradas = 0;
    try {
        alteradas = m_banco.executar(
            QStringLiteral("UPDATE login SET nome = ?, senha = ? WHERE codigo = ?"), { limpo, hash, codigo });
    } catch (const qdb::Erro &e) {
        // The table's own unique rule can still refuse a name that passed the check above; the
        // caller gets the same answer for both.
        if (e.violouUnico())
            return Resultado::NomeExistente;
        throw;
    }
    // No row had that codigo: the return comes before confirmar, as there is nothing to keep.
    if (alteradas == 0)
        return Resultado::NaoEncontrado;
    t.confirmar();
    return Resultado::Gravado;
}

LojaUsuarios::Resultado LojaUsuarios::remover(qint64 codigo)
{
    qdb::Transacao t(m_banco);
    // The count is tested first, so with a single user left even an unknown codigo gives
    // UltimoUsuario, not NaoEncontrado.
    if (ContarUsuarios(m_banco) < 2)
        return Resultado::UltimoUsuario;
    if (m_banco.executar(QStringLiteral("DELETE FROM login WHERE codigo = ?"), { codigo }) == 0)
        return Resultado::NaoEncontrado;
    t.confirmar();
    return Resultado::Gravado;
}

void LojaUsuarios::definirExigirLogin(bool exigir)
{
    const QString valor = exigir ? QStringLiteral("1") : QStringLiteral("0");
    qdb::Transacao t(m_banco);
    // A file whose row went missing gets it back: a switch that wrote nothing would look stored.
    if (m_banco.executar(QStringLiteral("UPDATE login_inicia SET exigirlogin = ? WHERE rowid = (SELECT rowid FROM "
                                        "login_inicia LIMIT 1)"),
            { valor })
        == 0)
        m_banco.executar(QStringLiteral("INSERT INTO login_inicia (exigirlogin) VALUES (?)"), { valor });
    t.confirmar();
}

} // namespace administracao
