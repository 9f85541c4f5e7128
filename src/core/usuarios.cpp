#include "platform/db.h"
#include "core/camada.h"
#include "core/usuarios.h"

#include <mutex>
#include <sodium.h>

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

} // namespace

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
    const QByteArray h = hash.toLatin1();
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray s = senha.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

qint64 ContarUsuarios(qdb::Banco &banco)
{
    return banco.escalar(QStringLiteral("SELECT COUNT(*) FROM login")).toLongLong();
}

qint64 GravarUsuario(qdb::Banco &banco, const QString &nome, const QString &senha)
{
    const QString hash = GerarHashSenha(senha);
    banco.executar(QStringLiteral("INSERT INTO login (nome, senha) VALUES (?, ?)"), {nome, hash});
    return banco.ultimoId();
}

std::optional<qint64> ProcurarUsuario(qdb::Banco &banco, const QString &nome, const QString &senha)
{
    // Names that differ only in letter case outside ASCII may both be stored: try each.
    auto c = banco.consulta(QStringLiteral("SELECT codigo, senha FROM login WHERE nome LIKE ? ESCAPE '\\'"),
                            {qdb::padraoLiteral(nome)});
    while (c.proxima())
        if (ConferirSenha(c.texto(1), senha))
            return c.inteiro(0);
    return std::nullopt;
}

} // namespace nucleo
