#pragma once
// Where the SMTP password is kept: the system's keyring (Secret Service, through QtKeychain),
// never the settings file. Behind a small interface so that the tests need no running keyring.
#include <QString>
#include <memory>
#include <optional>

namespace correio {

struct LeituraSenha
{
    bool ok = false; // false: the keyring could not be read (`erro` says why)
    QString senha; // empty when none is kept
    QString erro;
};

class Cofre
{
public:
    virtual ~Cofre() = default;
    virtual LeituraSenha ler(const QString &chave) = 0;
    // An empty password removes the one kept. Empty text when done, else why not.
    virtual QString gravar(const QString &chave, const QString &senha) = 0;
};

// The system keyring.
class CofreSistema : public Cofre
{
public:
    LeituraSenha ler(const QString &chave) override;
    QString gravar(const QString &chave, const QString &senha) override;
};

// The keyring every window uses; the tests install a fake (nullptr puts back the system's).
void instalarCofre(std::shared_ptr<Cofre> c);
Cofre &cofre();

// The key of the report and statistics mails' SMTP password.
inline constexpr auto ChaveSenhaSmtp = "email-senha";

} // namespace correio
