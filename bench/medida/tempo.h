#pragma once
// The figures of several runs: the best, the median, and a time beside its median.
#include <QByteArray>
#include <functional>
#include <vector>

namespace medida {

// The best of `vezes` runs, in milliseconds: these machines are shared and noisy.
double melhor(int vezes, const std::function<void()> &f);

// The median of the figures (the mean of the two middle ones for an even count); 0 for none.
double mediana(std::vector<double> xs);

// "0.224 s (mediana 0.240 s)": a time in seconds beside its median.
QByteArray segundos(double melhor, double mediana);

} // namespace medida
