/*
 * Starts this same test executable again as a child, directly or inside a mount namespace with a
 * small tmpfs over a folder, and follows it through its merged output. Both ways take their
 * environment from novo and their arguments from argumentos, so the child runs just the test named
 * in the filter. discoPequenoPossivel tries the same mount command that rodarEmDiscoPequeno uses,
 * so a test can ask first.
 */
#include "support/processo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/statvfs.h>

namespace teste {

namespace {

QStringList argumentos(const QString &teste)
{
    return { QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + teste };
}

// Children that a test kills can't remove their temporary folders; theirs go in one of this
// process's, removed when it ends.
QString pastaDosFilhos()
{
    static QTemporaryDir pasta;
    return pasta.path();
}

std::unique_ptr<QProcess> novo(const Variaveis &variaveis)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("TMPDIR"), pastaDosFilhos());
    // The caller's variables go in last, so they win over the inherited ones and over TMPDIR.
    for (const auto &[nome, valor] : variaveis)
        amb.insert(nome, valor);
    p->setProcessEnvironment(amb);
    p->setProcessChannelMode(QProcess::MergedChannels);
    return p;
}

// unshare(1) gives the process its own user and mount namespaces, where it may mount a tmpfs.
const QString Montar = QStringLiteral("mount -t tmpfs -o size=\"$1\" tmpfs \"$2\" && shift 2 && exec \"$@\"");

} // namespace

std::unique_ptr<QProcess> iniciarTeste(const QString &teste, const Variaveis &variaveis)
{
    auto p = novo(variaveis);
    p->start(QCoreApplication::applicationFilePath(), argumentos(teste));
    return p;
}

bool esperarSaida(QProcess &p, const QByteArray &marca, QByteArray &saida, int ms)
{
    QDeadlineTimer prazo(ms);
    for (;;) {
        // Read before looking at the state: a process that printed the mark and ended at once
        // still has its last output examined.
        saida += p.readAll();
        if (saida.contains(marca))
            return true;
        if (p.state() == QProcess::NotRunning || prazo.hasExpired())
            return false;
        // At least 1 ms, because the deadline may pass after the check above and a negative time
        // would mean waiting without limit.
        p.waitForReadyRead(int(std::max<qint64>(1, prazo.remainingTime())));
    }
}

void terminaLimpo(const QString &teste, const QByteArray &marca, const Variaveis &variaveis)
{
    auto p = iniciarTeste(teste, variaveis);
    QByteArray saida;
    // Only an expectation, so a missing mark still lets the exit status be reported; the wait
    // below is an assertion because an unfinished process has no status to check.
    EXPECT_TRUE(esperarSaida(*p, marca, saida)) << saida.toStdString();
    ASSERT_TRUE(p->waitForFinished(60000)) << saida.toStdString();
    saida += p->readAll();
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(p->exitCode(), 0) << saida.toStdString();
}

bool discoPequenoPossivel()
{
    static const bool possivel = [] {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        QTemporaryDir pasta;
        if (unshare.isEmpty() || !pasta.isValid())
            return false;
        QProcess p;
        // The "sh" after the script is its $0; then come the size as $1, the folder as $2 and,
        // after the shift, the command to exec, here just "true".
        p.start(unshare,
            { QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), Montar, QStringLiteral("sh"),
                QStringLiteral("64k"), pasta.path(), QStringLiteral("true") });
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }();
    return possivel;
}

void encherDisco(const QString &pasta, qint64 livres)
{
    QFile enchimento(pasta + QStringLiteral("/enchimento"));
    // Unbuffered, so each block reaches the disk before the free space is measured again.
    ASSERT_TRUE(enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray bloco(4096, 'x');
    const QByteArray nativo = QFile::encodeName(pasta);
    auto disponivel = [&] {
        struct statvfs v
        {
        };
        return ::statvfs(nativo.constData(), &v) == 0 ? qint64(v.f_bavail) * qint64(v.f_frsize) : 0;
    };
    // Stops at the limit or at the first short write. With 20480 bytes free and livres at 8192,
    // three blocks of 4096 are enough. A failed statvfs counts as 0 free and ends the loop too.
    while (disponivel() > livres && enchimento.write(bloco) == bloco.size()) { }
}

std::unique_ptr<QProcess> rodarEmDiscoPequeno(
    const QString &teste, const QString &pasta, qint64 bytes, const Variaveis &variaveis)
{
    QDir().mkpath(pasta);
    auto p = novo(variaveis);
    p->start(QStandardPaths::findExecutable(QStringLiteral("unshare")),
        QStringList { QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), Montar, QStringLiteral("sh"),
            QString::number(bytes), pasta, QCoreApplication::applicationFilePath() }
            + argumentos(teste));
    p->waitForFinished(120000);
    return p;
}

} // namespace teste
