#pragma once
// Tests that need a second, real process: this test program started again to run one of its
// disabled tests ("Suite.DISABLED_Nome"), which reads what it needs from its environment.
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <memory>

namespace teste {

using Variaveis = QList<QPair<QString, QString>>;

// Started, with standard output and error merged; the caller waits for it or kills it.
std::unique_ptr<QProcess> iniciarTeste(const QString &teste, const Variaveis &variaveis = {});

// Reads the process's output until a line holding `marca` comes, it ends, or ms pass; true when the
// line came. What was read is appended to saida.
bool esperarSaida(QProcess &p, const QByteArray &marca, QByteArray &saida, int ms = 60000);

// Runs the disabled test in a process of its own and checks, as failures of the calling test, that
// it printed a line holding `marca` and then ended normally with status 0.
void terminaLimpo(const QString &teste, const QByteArray &marca, const Variaveis &variaveis = {});

// Whether this machine lets a process mount a small disk of its own (user and mount namespaces).
bool discoPequenoPossivel();

// Fills the disk holding `pasta` with a file "enchimento" there until at most `livres` bytes are
// left free (for the small disks below).
void encherDisco(const QString &pasta, qint64 livres = 0);

// Runs the disabled test in a process that sees at `pasta` (made if missing) an empty disk of its
// own, of `bytes` bytes, gone when the process ends; returns the finished process.
std::unique_ptr<QProcess> rodarEmDiscoPequeno(
    const QString &teste, const QString &pasta, qint64 bytes, const Variaveis &variaveis = {});

} // namespace teste
