/*
 * Carries a list's column widths and order between the widget and an INI file. Loading applies the
 * widths first, then reads the positions and checks whether they form a full arrangement before
 * moving columns. Saving turns the widget's state back into the same keys, with positions counted
 * from 1 in the file and from 0 in the list.
 */
#include "core/colunasini.h"

#include "core/funcoes.h"
#include "platform/formats.h"
#include "platform/ini.h"
#include "platform/listview.h"

#include <QHeaderView>
#include <cmath>
#include <vector>

using namespace plataforma;

namespace nucleo {

std::optional<double> lerLargura(const QString &texto)
{
    QString t = texto.trimmed();
    // A comma makes the dots thousands separators: "1.340,5" gives 1340.5, while "1.340" without
    // one gives 1.34.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

QString escreverLargura(double twips)
{
    // The fixed decimals guarantee a point where the zero stripping stops: 1340 goes "1340.0000",
    // "1340.", "1340", never "134".
    QString s = QString::number(twips, 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s.replace(u'.', u',');
}

void CarregarColunasIni(ListaRelatorio *lista, const ColunasIni &c)
{
    const int n = lista->numeroColunas();
    for (int i = 0; i < n; ++i)
        if (const auto w = lerLargura(LerINI(c.secaoLarguras, c.chaveLargura(i), c.larguraPadrao(i), c.arquivo)))
            lista->definirLarguraColunaTwips(i, *w);
    const auto tamanho = size_t(n);
    std::vector<std::optional<int>> posicoes(tamanho);
    std::vector<int> colunaNaPosicao(tamanho, -1);
    bool completa = true; // every column has its own place: the arrangement as it was saved
    for (int i = 0; i < n; ++i) {
        const QString v
            = LerINI(c.secaoPosicoes, QStringLiteral("posicao%1").arg(i + 1), QString::number(i + 1), c.arquivo);
        bool ok = false;
        const int p = v.trimmed().toInt(&ok);
        if (ok && p >= 1 && p <= n)
            posicoes[size_t(i)] = p - 1;
        // A missing, out-of-range or repeated place spoils the arrangement: with 1, 1, 3 the
        // second column finds place 0 taken. When none does, n columns fill n places and no -1 is
        // left.
        if (!posicoes[size_t(i)] || colunaNaPosicao[size_t(*posicoes[size_t(i)])] >= 0)
            completa = false;
        else
            colunaNaPosicao[size_t(*posicoes[size_t(i)])] = i;
    }
    if (completa) {
        // Placed from the left: moving one column at a time in column order would shift the
        // columns placed before it, and a layout of several moves would come back changed.
        for (int p = 0; p < n; ++p)
            lista->definirPosicaoColuna(colunaNaPosicao[size_t(p)], p);
        return;
    }
    // Here the moves run in column order, so a later one can shift a column already placed;
    // columns without a valid place get no move of their own.
    for (int i = 0; i < n; ++i)
        if (posicoes[size_t(i)])
            lista->definirPosicaoColuna(i, *posicoes[size_t(i)]);
}

Escrita SalvarColunasIni(const ListaRelatorio *lista, const ColunasIni &c)
{
    const int n = lista->numeroColunas();
    QList<std::pair<QString, QString>> larguras, posicoes;
    for (int i = 0; i < n; ++i) {
        // The stored width survives while the user leaves the column alone (pixels round it).
        double w = lista->larguraColunaTwips(i);
        const double definida = lista->coluna(i).larguraTwips;
        if (fmt::twipsParaPixels(definida) == lista->header()->sectionSize(i))
            w = definida;
        larguras.append({ c.chaveLargura(i), escreverLargura(w) });
        posicoes.append({ QStringLiteral("posicao%1").arg(i + 1), QString::number(lista->posicaoColuna(i) + 1) });
    }
    if (c.secaoLarguras == c.secaoPosicoes)
        return ini::gravar(c.arquivo, c.secaoLarguras, larguras + posicoes);
    Escrita e = ini::gravar(c.arquivo, c.secaoLarguras, larguras);
    // Positions are written only once the widths were, so a first failure is returned as it is.
    if (e)
        e += ini::gravar(c.arquivo, c.secaoPosicoes, posicoes);
    return e;
}

} // namespace nucleo
