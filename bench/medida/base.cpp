#include "medida/base.h"

#include "medida/ordenada.h"
#include "medida/processos.h"
#include "medida/tempo.h"
#include "medida/tentativa.h"

#include <algorithm>

namespace medida {

double base(int vezes, const Leitura &l, int fios, const char *prefixo)
{
    const bool limitada = l.limite > 0;
    Forma indice, varredura;
    qint64 linhas = 0;
    {
        const Conexoes c(limitada ? 1 : fios);
        const auto tentar = [&](Forma &f, const std::function<double(qint64 &)> &ler) {
            if (f.desistiu)
                return;
            qint64 n = 0;
            const Tentativa t(std::min(indice.segundos, varredura.segundos), c.todas());
            f.tentativa(t, t.fim(ler(n)));
            // A stopped try read only some of the rows.
            if (!t.parada())
                linhas = std::max(linhas, n);
        };
        const auto plano = [&](qint64 &n) { return lerPlano(l, false, n); };
        const auto varrer = [&](qint64 &n) {
            if (limitada)
                return lerPlano(l, true, n);
            return l.ordem.empty() ? lerVarredura(l, c, n) : lerOrdenadaEmFatias(l, c, n);
        };
        for (int vez = 0; vez < vezes; ++vez) {
            // The way likely fastest first, so that the other stops at its time: for a few first
            // rows the index that gives them, else the slices (an index walk over many rows
            // fetches each row through its key: minutes at 10,000,000 rows).
            if (limitada) {
                tentar(indice, plano);
                tentar(varredura, varrer);
            } else {
                tentar(varredura, varrer);
                tentar(indice, plano);
            }
        }
    }
    const QByteArray p(prefixo);
    informar(p + "base_indice", indice);
    informar(p + "base_varredura", varredura);
    informar(p + "linhas", double(linhas));
    informar(p + "ordenada", !l.ordem.empty() && !limitada);
    informar(p + "fios", limitada ? 1 : fios);
    const double b = std::min(indice.segundos, varredura.segundos);
    informar(p + "base", b);
    return b;
}

void lerComoALoja(int vezes, const Leitura &l, int fios, const std::function<void()> &loja)
{
    base(vezes, l, fios);
    informar("loja", melhor(vezes, loja) / 1e3);
}

} // namespace medida
