#pragma once
// A window bench's processes: the bench run again as a fresh process for each measurement, the
// command line that tells such a child what to measure, the figures it prints and its parent reads
// back, and a process's memory.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace medida {

// A child's figures: it prints "=name value" lines, the parent reads them back.
void informar(const char *nome, double valor);
void informar(const QByteArray &nome, double valor);

using Valores = std::map<QByteArray, double>;

// Runs this bench again with the arguments, as a fresh process; its figures. Exits when it fails.
Valores filho(const QStringList &argumentos);

// This bench run again `vezes` times as fresh processes, each one measurement of the kind `modo` on
// the data in `pasta`; each run's figures.
std::vector<Valores> filhos(int vezes, const char *modo, const QString &pasta);

// This bench run again as fresh processes of the kinds `modos`, one of each in turn, `vezes` rounds,
// on the data in `pasta`: a window and its baseline measured under the same load. Each kind's runs'
// figures, in the order of `modos`.
std::vector<std::vector<Valores>> filhosEmTurnos(
    int vezes, const std::vector<const char *> &modos, const QString &pasta);

// Each figure's best (least) over several children.
Valores melhores(const std::vector<Valores> &vs);

// Each figure's median over several children.
Valores medianas(const std::vector<Valores> &vs);

// "--filho MODO PASTA" on the command line: this process is one measurement of the bench, of the
// kind MODO, on the data in PASTA.
struct Filho
{
    QByteArray modo;
    QString pasta;
};
std::optional<Filho> filhoPedido(int argc, char **argv);

// What else the command line asks of a bench: the folder after "--pasta" (empty when none) and the
// sizes, its positive numbers.
struct Pedido
{
    QString pasta;
    std::vector<int> tamanhos;

    // The sizes asked for, or `padrao` when none was.
    std::vector<int> tamanhosOu(std::vector<int> padrao) const { return tamanhos.empty() ? padrao : tamanhos; }
};
Pedido pedido(int argc, char **argv);

// This process's resident memory now and at its peak (VmRSS, VmHWM), in MB.
struct Memoria
{
    double rss = 0;
    double pico = 0;
};
Memoria memoria();

// Pages this process has touched for the first time so far (minor faults): on some machines the
// first touch of fresh memory costs more than the work done in it.
long paginasNovas();

} // namespace medida
