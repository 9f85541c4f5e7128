/*
 * Names the stored e-mail settings with their defaults, and decides whether an account may be used
 * for sending. Each function in chaves returns a key description built by config, with which the
 * windows read and write, so a setting's name and default stand in one place. problemaDaConta
 * works only on the texts it is given and reads no setting.
 */
#include "email/contas.h"

#include "email/mime.h"
#include "platform/settings.h"

namespace correio {

namespace chaves {

namespace {
// Puts every key into the same section. Names are read as Latin-1 and defaults as UTF-8, so only a
// default may hold characters outside Latin-1.
nucleo::ChaveConfig config(const char *nome, const char *padrao)
{
    return { plataforma::cfg::Configuracoes, QString::fromLatin1(nome), QString::fromUtf8(padrao) };
}
} // namespace

nucleo::ChaveConfig Nome()
{
    return config("email-nome", "");
}
nucleo::ChaveConfig Email()
{
    return config("email-email", EnderecoExemplo);
}
nucleo::ChaveConfig Servidor()
{
    return config("email-servidor", ServidorExemplo);
}
nucleo::ChaveConfig Login()
{
    return config("email-login", "");
}
nucleo::ChaveConfig Pagar()
{
    return config("email-pagar", "1");
}
nucleo::ChaveConfig Receber()
{
    return config("email-receber", "1");
}
nucleo::ChaveConfig EntreDatas()
{
    return config("email-entredatas", "0");
}
nucleo::ChaveConfig TipoRet()
{
    return config("email-tiporet", "Todos");
}
nucleo::ChaveConfig Pagar2()
{
    return config("email-pagar2", "1");
}
nucleo::ChaveConfig Receber2()
{
    return config("email-receber2", "1");
}
nucleo::ChaveConfig EntreDatas2()
{
    return config("email-entredatas2", "0");
}
nucleo::ChaveConfig ConfNome()
{
    return config("Conf-nome", "Seu nome");
}
nucleo::ChaveConfig ConfEmail()
{
    return config("Conf-email", EnderecoExemplo);
}
// The default is the bare domain, while Servidor starts from a full host name; problemaDaConta
// therefore has to know both examples.
nucleo::ChaveConfig ConfServidor()
{
    return config("Conf-servidor", DominioExemplo);
}

} // namespace chaves

// The first problem found is the one reported, address before server within each kind of check.
// The examples are compared first, so an untouched box gets a message telling the user to replace
// it and not a remark about validity. The comparison is exact: the text must equal the example,
// with the same case and no extra spaces.
QString problemaDaConta(const QString &endereco, const QString &servidor)
{
    if (endereco == QLatin1String(EnderecoExemplo))
        return QStringLiteral("O e-mail ainda é o exemplo (%1): digite o seu endereço.")
            .arg(QLatin1String(EnderecoExemplo));
    if (servidor == QLatin1String(ServidorExemplo) || servidor == QLatin1String(DominioExemplo))
        return QStringLiteral("O servidor de e-mail ainda é o exemplo (%1): digite o servidor do seu provedor.")
            .arg(servidor);
    if (!enderecoValido(endereco))
        return QStringLiteral("O e-mail digitado não é válido!");
    if (!lerServidor(servidor))
        return QStringLiteral("O servidor de e-mail digitado não é válido!");
    return {};
}

} // namespace correio
