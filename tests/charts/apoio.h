#pragma once
// The chart tests' fixture: a fresh data file, entries written through the shared builder, and
// the chart window read back as the user reads it (caption, title, the six pairs, the bars).
#include "support/dados.h"
#include "support/fixture.h"
#include "support/gestos.h"

#include "charts/frmgrafico.h"
#include "core/conexao.h"
#include "output/grafico.h"
#include "platform/forms.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>

namespace teste {

class Graficos : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }

    static graficos::frmgrafico *janela() { return plataforma::forms::carregado<graficos::frmgrafico>(); }

    // The six pairs as the window shows them, "caption figure", top to bottom.
    static QStringList pares(const graficos::frmgrafico *g)
    {
        const QLabel *const d[] = { g->lbl1, g->lbl2, g->lbl3, g->lbl4, g->lbl5, g->lbl6 };
        const QLabel *const f[]
            = { g->lbltotalcad, g->lbltotal, g->lbltotalpg, g->lblqtdpg, g->lbltotalpen, g->lblqtdpen };
        QStringList r;
        for (int i = 0; i < 6; ++i)
            r << d[i]->text() + u'|' + f[i]->text();
        return r;
    }

    // The bars as the chart holds them: "category=value" per series, "series: …" when several.
    static QStringList barras(const saida::GraficoBarras *g)
    {
        const saida::DadosGrafico &d = g->dados();
        QStringList r;
        for (const saida::SerieGrafico &s : d.series)
            for (qsizetype i = 0; i < d.categorias.size(); ++i)
                r << (d.series.size() > 1 ? s.nome + QStringLiteral(": ") : QString()) + d.categorias.at(i) + u'='
                        + (size_t(i) < s.valores.size() ? s.valores[size_t(i)].texto() : QStringLiteral("?"));
        return r;
    }
};

} // namespace teste
