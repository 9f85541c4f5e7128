/*
 * Runs the bench's own executable again as child processes and carries their figures back over
 * standard output. filho starts one child and parses the lines that informar printed there; filhos
 * and filhosEmTurnos repeat it, and melhores and medianas reduce the runs to one figure a name. In
 * the child, filhoPedido recognises the three arguments those two pass.
 */
#include "medida/processos.h"

#include "medida/tempo.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace medida {

void informar(const char *nome, double valor)
{
    // The name must hold no space, since filho cuts the line at the first one.
    std::printf("=%s %.6f\n", nome, valor);
    std::fflush(stdout);
}
void informar(const QByteArray &nome, double valor)
{
    informar(nome.constData(), valor);
}

Valores filho(const QStringList &argumentos)
{
    QProcess p;
    // Errors go straight to the parent's own stream, so standard output stays piped and can be
    // parsed.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), argumentos);
    // With -1 the wait has no time limit; a child that could not start also ends here.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "a medida %s falhou\n", qPrintable(argumentos.join(u' ')));
        std::exit(1);
    }
    Valores v;
    for (const QByteArray &l : p.readAllStandardOutput().split('\n'))
        if (l.startsWith('=')) {
            // For "=abc 1.5", b is 4: the name is the 3 bytes after the sign, the value starts at
            // byte 5.
            const qsizetype b = l.indexOf(' ');
            v[l.mid(1, b - 1)] = l.mid(b + 1).toDouble();
        }
    return v;
}

std::vector<Valores> filhos(int vezes, const char *modo, const QString &pasta)
{
    std::vector<Valores> vs;
    for (int vez = 0; vez < vezes; ++vez)
        vs.push_back(filho({ QStringLiteral("--filho"), QString::fromLatin1(modo), pasta }));
    return vs;
}

std::vector<std::vector<Valores>> filhosEmTurnos(
    int vezes, const std::vector<const char *> &modos, const QString &pasta)
{
    std::vector<std::vector<Valores>> vs(modos.size());
    for (int vez = 0; vez < vezes; ++vez)
        for (size_t m = 0; m < modos.size(); ++m)
            vs[m].push_back(filho({ QStringLiteral("--filho"), QString::fromLatin1(modos[m]), pasta }));
    return vs;
}

Valores melhores(const std::vector<Valores> &vs)
{
    Valores r;
    // A name's first value is taken as it is: r[k] on a new name gives 0, which std::min would
    // keep for positive figures.
    for (const Valores &v : vs)
        for (const auto &[k, x] : v)
            r[k] = r.count(k) ? std::min(r[k], x) : x;
    return r;
}

Valores medianas(const std::vector<Valores> &vs)
{
    // Grouped by name, so a figure that some runs lack gets the median of the runs that have it.
    std::map<QByteArray, std::vector<double>> todos;
    for (const Valores &v : vs)
        for (const auto &[k, x] : v)
            todos[k].push_back(x);
    Valores r;
    for (auto &[k, xs] : todos)
        r[k] = mediana(std::move(xs));
    return r;
}

std::optional<Filho> filhoPedido(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--filho")
        return Filho { QByteArray(argv[2]), QString::fromLocal8Bit(argv[3]) };
    return std::nullopt;
}

Pedido pedido(int argc, char **argv)
{
    Pedido p;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--pasta") {
            // Stepping past the folder here keeps one named "2024" from being read as a size.
            if (++i < argc)
                p.pasta = QString::fromLocal8Bit(argv[i]);
        } else if (const int n = QByteArray(argv[i]).toInt(); n > 0) {
            p.tamanhos.push_back(n);
        }
    }
    return p;
}

Memoria memoria()
{
    Memoria m;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &l : f.readAll().split('\n')) {
        // simplified() turns tabs and runs of spaces into single spaces: a line with 2048 kB
        // splits into label, "2048" and "kB", giving 2 MB.
        const QList<QByteArray> p = l.simplified().split(' ');
        if (p.size() >= 2 && p[0] == "VmRSS:")
            m.rss = p[1].toDouble() / 1024.0;
        else if (p.size() >= 2 && p[0] == "VmHWM:")
            m.pico = p[1].toDouble() / 1024.0;
    }
    return m;
}

long paginasNovas()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

} // namespace medida
