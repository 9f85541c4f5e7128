#include "email/cofre.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace correio {

namespace {

const QString Servico = QStringLiteral("Quillon");

std::shared_ptr<Cofre> &instalado()
{
    static std::shared_ptr<Cofre> c;
    return c;
}

// Runs the job to its end; the keyring may ask the user to unlock it meanwhile.
void executar(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    // Never the plain-text store QtKeychain offers where no keyring runs.
    job.setInsecureFallback(false);
    QEventLoop laco;
    QObject::connect(&job, &QKeychain::Job::finished, &laco, &QEventLoop::quit);
    job.start();
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

LeituraSenha CofreSistema::ler(const QString &chave)
{
    QKeychain::ReadPasswordJob job(Servico);
    job.setKey(chave);
    executar(job);
    if (job.error() == QKeychain::NoError)
        return { true, job.textData(), {} };
    if (job.error() == QKeychain::EntryNotFound)
        return { true, {}, {} };
    return { false, {}, job.errorString() };
}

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
