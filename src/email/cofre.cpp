/*
 * Reads, stores and removes passwords in the system keyring. Each operation is a QtKeychain job on
 * the stack that executar runs to its end in a local event loop, so callers get an ordinary return
 * value. When a read finds nothing, procurarNoServico asks the Secret Service over D-Bus whether a
 * locked item explains it. Callers reach all this through cofre(), which hands out the one
 * installed object and makes a CofreSistema when there is none.
 */
#include "email/cofre.h"

#include "platform/laco.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QMap>
#include <qt6keychain/keychain.h>

namespace correio {

namespace {

// Part of the identity of a stored password: the jobs and the D-Bus search both use it, and
// changing it would leave passwords already kept out of reach.
const QString Servico = QStringLiteral("Quillon");

// A static inside a function is built at its first use, so the order in which source files are
// initialised does not matter.
std::shared_ptr<Cofre> &instalado()
{
    static std::shared_ptr<Cofre> c;
    return c;
}

// Runs the job to its end; the keyring may ask the user to unlock it meanwhile.
void executar(QKeychain::Job &job)
{
    // The jobs are local variables of the callers, which still read error and text after the loop.
    // A job that deleted itself would destroy an object on the stack.
    job.setAutoDelete(false);
    // Never the plain-text store QtKeychain offers where no keyring runs.
    job.setInsecureFallback(false);
    // The connection is made before start, so the end of the job cannot be missed and leave the
    // loop waiting.
    QEventLoop laco;
    QObject::connect(&job, &QKeychain::Job::finished, &laco, &QEventLoop::quit);
    job.start();
    plataforma::rodar(laco, plataforma::Entrada::SemEntrada);
}

} // namespace

ItemNoServico procurarNoServico(const QDBusConnection &barramento, const QString &chave)
{
    using Atributos = QMap<QString, QString>;
    // Qt D-Bus can only send the map inside a QVariant once its type is registered.
    qDBusRegisterMetaType<Atributos>();
    QDBusInterface servico(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), barramento);
    if (!servico.isValid())
        return ItemNoServico::SemServico;
    // waitForFinished blocks this thread, so the limit of five seconds bounds how long a silent
    // service can hold the program.
    servico.setTimeout(5000);
    // The attributes QtKeychain stores the password under: the key as "user", the service as "server".
    const Atributos atributos { { QStringLiteral("user"), chave }, { QStringLiteral("server"), Servico } };
    QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> r
        = servico.asyncCall(QStringLiteral("SearchItems"), QVariant::fromValue(atributos));
    r.waitForFinished();
    if (r.isError())
        return ItemNoServico::SemServico;
    // SearchItems answers with the unlocked items first and the locked ones second. The locked
    // list is tested first, so a key found in both counts as locked.
    if (!r.argumentAt<1>().isEmpty())
        return ItemNoServico::Bloqueado;
    if (!r.argumentAt<0>().isEmpty())
        return ItemNoServico::Desbloqueado;
    return ItemNoServico::Nenhum;
}

LeituraSenha CofreSistema::ler(const QString &chave)
{
    QKeychain::ReadPasswordJob job(Servico);
    job.setKey(chave);
    executar(job);
    switch (job.error()) {
    case QKeychain::NoError:
        // An empty stored text counts as no password, in step with gravar, which removes the entry
        // instead of storing an empty one.
        if (job.textData().isEmpty())
            return { EstadoSenha::Nenhuma, {}, {} };
        return { EstadoSenha::Lida, job.textData(), {} };
    case QKeychain::EntryNotFound:
        // A locked keyring whose unlock was refused (or could not be asked) answers the same.
        if (procurarNoServico(QDBusConnection::sessionBus(), chave) == ItemNoServico::Bloqueado)
            return { EstadoSenha::Bloqueado, {}, QStringLiteral("o chaveiro não foi desbloqueado") };
        return { EstadoSenha::Nenhuma, {}, {} };
    case QKeychain::AccessDenied:
        return { EstadoSenha::Bloqueado, {}, job.errorString() };
    default:
        return { EstadoSenha::Indisponivel, {},
            job.errorString().isEmpty() ? QStringLiteral("erro desconhecido") : job.errorString() };
    }
}

// An empty return means success, so a failure without a text of its own is given "erro
// desconhecido"; otherwise it would pass for done. Removing a password that was not there also
// counts as done.
QString CofreSistema::gravar(const QString &chave, const QString &senha)
{
    if (senha.isEmpty()) {
        QKeychain::DeletePasswordJob job(Servico);
        job.setKey(chave);
        executar(job);
        if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
            return {};
        return job.errorString().isEmpty() ? QStringLiteral("erro desconhecido") : job.errorString();
    }
    QKeychain::WritePasswordJob job(Servico);
    job.setKey(chave);
    job.setTextData(senha);
    executar(job);
    if (job.error() == QKeychain::NoError)
        return {};
    return job.errorString().isEmpty() ? QStringLiteral("erro desconhecido") : job.errorString();
}

// Replaces the shared object, so a reference obtained earlier from cofre() must not be kept across
// this call.
void instalarCofre(std::shared_ptr<Cofre> c)
{
    instalado() = std::move(c);
}

Cofre &cofre()
{
    if (!instalado())
        instalado() = std::make_shared<CofreSistema>();
    return *instalado();
}

} // namespace correio
