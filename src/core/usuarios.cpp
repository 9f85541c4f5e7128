#include "core/usuarios.h"
#include "platform/db.h"
#include "platform/texto.h"

#include <mutex>
#include <sodium.h>

using namespace plataforma;

namespace nucleo {

namespace {

void iniciarSodium()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
    });
}

bool verificar(const QString &hash, const QString &senha)
{
    const QByteArray h = hash.toLatin1();
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    if (observadorVerificacao())
        observadorVerificacao()(hash);
    const QByteArray s = senha.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

// A hash of a random password made with the same cost as the stored ones: what an unknown name
// is verified against. Made on the first lookup, whatever its outcome, so both outcomes pay it.
const QString &hashSubstituto()
{
    static const QString h = [] {
        iniciarSodium();
        unsigned char aleatorio[24];
        randombytes_buf(aleatorio, sizeof aleatorio);
        return GerarHashSenha(
            QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(aleatorio), sizeof aleatorio).toBase64()));
    }();
    return h;
}

bool verificavel(const QString &hash)
{
    return !hash.isEmpty() && hash.size() < int(crypto_pwhash_STRBYTES) && hash.startsWith(u'$');
}

} // namespace

std::function<void(const QString &hash)> &observadorVerificacao()
{
    static std::function<void(const QString &)> f;
    return f;
}

bool TextoLoginPermitido(const QString &texto)
{
    for (const char c : std::string_view(CaracteresProibidosLogin))
        if (texto.contains(QChar::fromLatin1(c)))
            return false;
    return true;
}

QString GerarHashSenha(const QString &senha)
{
    iniciarSodium();
    const QByteArray s = senha.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, s.constData(), static_cast<unsigned long long>(s.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("Memória insuficiente para gerar o hash da senha.");
    return QString::fromLatin1(hash);
}

bool ConferirSenha(const QString &hash, const QString &senha)
{
    iniciarSodium();
    return verificar(hash, senha);
}

qint64 ContarUsuarios(qdb::Banco &banco)
{
    return banco.escalar(QStringLiteral("SELECT COUNT(*) FROM login")).toLongLong();
}

qint64 GravarUsuario(qdb::Banco &banco, const QString &nome, const QString &senha)
{
    const QString limpo = NomeLimpo(nome);
    if (limpo.isEmpty())
        throw qdb::Erro(QStringLiteral("o nome do usuário está vazio"));
    const QString hash = GerarHashSenha(senha);
    banco.executar(QStringLiteral("INSERT INTO login (nome, senha) VALUES (?, ?)"), { limpo, hash });
    return banco.ultimoId();
}

std::optional<qint64> ProcurarUsuario(qdb::Banco &banco, const QString &nome, const QString &senha)
{
    iniciarSodium();
    const QString &substituto = hashSubstituto();
    // Names that differ only in letter case outside ASCII may both be stored: try each. A name is
    // stored cleaned ("Admin " as "Admin"), yet one stored before as typed still matches.
    const QString limpo = NomeLimpo(nome);
    auto c
        = banco.consulta(QStringLiteral("SELECT codigo, senha FROM login WHERE nome%1 OR nome%1").arg(qdb::ComoPadrao),
            { qdb::padraoLiteral(nome), qdb::padraoLiteral(limpo) });
    bool verificou = false;
    while (c.proxima()) {
        const QString hash = c.texto(1);
        verificou = true;
        // A stored text that is no hash never matches, but costs the same as one that is.
        if (!verificavel(hash)) {
            verificar(substituto, senha);
            continue;
        }
        if (verificar(hash, senha))
            return c.inteiro(0);
    }
    if (!verificou)
        verificar(substituto, senha); // an unknown name takes as long as a wrong password
    return std::nullopt;
}

const QString MsgNenhumUsuario
    = QStringLiteral("Não há nenhum usuário cadastrado, o software será iniciado para adicionar um usuário clique no "
                     "menu principal, gerenciador de login e depois em configurar usuários.");
const QString MsgDigiteUsuario = QStringLiteral("Digite o nome de usuário e ou a senha!");
const QString MsgUsuarioInvalido
    = QStringLiteral("Usuário e ou senha inválido, por favor verifique os dados digitados!");

Acesso ConferirAcesso(qdb::Banco &banco, const QString &nome, const QString &senha)
{
    if (ContarUsuarios(banco) == 0)
        return Acesso::SemUsuarios;
    if (nome.isEmpty() || senha.isEmpty())
        return Acesso::CamposVazios;
    if (!TextoLoginPermitido(nome) || !TextoLoginPermitido(senha))
        return Acesso::CaractereProibido;
    return ProcurarUsuario(banco, nome, senha) ? Acesso::Liberado : Acesso::Recusado;
}

InicioLogin LerInicioLogin(qdb::Banco &banco)
{
    auto c = banco.consulta(QStringLiteral("SELECT exigirlogin FROM login_inicia"));
    if (!c.proxima())
        return InicioLogin::SemRegistro;
    const QString v = c.texto(0);
    if (v == QStringLiteral("0"))
        return InicioLogin::Livre;
    if (v == QStringLiteral("1"))
        return InicioLogin::Exigido;
    return InicioLogin::Outro;
}

} // namespace nucleo
