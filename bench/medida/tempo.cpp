/*
 * Times a function over several runs and reduces lists of figures to a median.
 */
#include "medida/tempo.h"

#include <QElapsedTimer>
#include <algorithm>

namespace medida {

double melhor(int vezes, const std::function<void()> &f)
{
    double m = 1e9;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        m = std::min(m, t.nsecsElapsed() / 1e6);
    }
    return m;
}

double mediana(std::vector<double> xs)
{
    if (xs.empty())
        return 0;
    const size_t meio = xs.size() / 2;
    // Only the middle element is put in its sorted place, with nothing greater before it.
    std::nth_element(xs.begin(), xs.begin() + qsizetype(meio), xs.end());
    const double m = xs[meio];
    if (xs.size() % 2 == 1)
        return m;
    // For 4, 1, 3, 2 the element at index 2 is 3 and the greatest before it 2, giving 2.5.
    return (m + *std::max_element(xs.begin(), xs.begin() + qsizetype(meio))) / 2;
}

QByteArray segundos(double melhor, double mediana)
{
    return QByteArray::number(melhor, 'f', 3) + " s (mediana " + QByteArray::number(mediana, 'f', 3) + " s)";
}

} // namespace medida
