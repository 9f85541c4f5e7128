#pragma once
// Where the SMTP password is kept: the system's keyring (Secret Service, through QtKeychain),
// never the settings file. Behind a small interface so that the tests need no running keyring.
#include <QString>
#include <memory>
#include <optional>

class QDBusConnection;

namespace correio {

enum class EstadoSenha {
    Lida, // the kept password
    Nenhuma, // the keyring answered: no password is kept
    Bloqueado, // one is kept, but the keyring is locked (the user did not unlock it)
    Indisponivel, // no keyring answered
};

struct LeituraSenha
{
    EstadoSenha estado = EstadoSenha::Indisponivel;
    QString senha; // empty unless `Lida`
    QString erro; // why it could not be read
    bool ok() const { return estado == EstadoSenha::Lida || estado == EstadoSenha::Nenhuma; }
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

// What the Secret Service on `barramento` holds under the program's key `chave`, asked without
// unlocking anything: a locked keyring answers a password look-up as if none were kept, so a
// look-up that found nothing asks this before saying so.
enum class ItemNoServico {
    Nenhum,
    Desbloqueado,
    Bloqueado,
    SemServico,
};
ItemNoServico procurarNoServico(const QDBusConnection &barramento, const QString &chave);

// The keyring every window uses; the tests install a fake (nullptr puts back the system's).
void instalarCofre(std::shared_ptr<Cofre> c);
Cofre &cofre();

// The key of the report and statistics mails' SMTP password.
inline constexpr auto ChaveSenhaSmtp = "email-senha";

} // namespace correio
