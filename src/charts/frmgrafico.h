#pragma once
// The chart window: one chart of three bars (a selection of payables or receivables, its pending
// part and its concluded part, or another split its generator gives) beside six statistics under
// "Estatísticas", and their print. Generators fill it; each fill starts from the window as laid
// out, so nothing of an earlier chart stays beside the new figures, and the bars show only what
// the generator wrote.
#include "core/grade.h"
#include "core/tipoconta.h"
#include "output/grafico.h"
#include "platform/formats.h"
#include "platform/forms.h"

#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace graficos {

// The six statistics in the order of the window's pairs: three counts and three exact sums. A
// generator that splits its selection otherwise gives the same slots its own meaning (the
// payment-method chart: payables and receivables).
struct FigurasGrafico
{
    qint64 cadastros = 0; // lbltotalcad
    plataforma::SomaDinheiro total; // lbltotal
    plataforma::SomaDinheiro concluido; // lbltotalpg
    qint64 qtdConcluido = 0; // lblqtdpg
    plataforma::SomaDinheiro pendente; // lbltotalpen
    qint64 qtdPendente = 0; // lblqtdpen

    // A selection's total, concluded and pending parts (the others count in the total only).
    static FigurasGrafico de(const nucleo::LinhaGrade &l);
};

// The captions of the six pairs, lbl1 to lbl6.
using DescricoesGrafico = std::array<QString, 6>;
const DescricoesGrafico &DescricoesDespesas(); // "Total de despesas cadastradas:", …
const DescricoesGrafico &DescricoesReceitas(); // "Total de receitas cadastradas:", …
const DescricoesGrafico &DescricoesDe(nucleo::TipoConta tipo);

// The three bars of a chart and their labels.
struct BarrasGrafico
{
    std::array<saida::ValorGrafico, 3> valores;
    std::array<QString, 3> rotulos
        = { QStringLiteral("Total"), QStringLiteral("Pendentes"), QStringLiteral("Concluídos") };

    // The total, pending and concluded parts of a line, as counts or as sums.
    static BarrasGrafico de(const nucleo::LinhaGrade &l, saida::MedidaGrafico medida);
};

class frmgrafico : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmgrafico();

    saida::GraficoBarras *mgrafico;
    QLabel *Label1; // "Estatísticas"
    QLabel *lbl1, *lbl2, *lbl3, *lbl4, *lbl5, *lbl6;
    QLabel *lbltotalcad, *lbltotal, *lbltotalpg, *lblqtdpg, *lbltotalpen, *lblqtdpen;
    QPushButton *cmdimprimir;
    QPushButton *cmdsair;

    static const QString Legenda; // the layout caption, "Gráfico"
    static const QString TituloLayout; // "GRÁFICO DE DESPESAS"
    static const QString NomeSerie; // the bars' series, "Total"

    // A fill begins: the window as laid out (figures "0", no bars), then its caption, the chart's
    // title (none: the layout's) and the six captions.
    void iniciar(const QString &legenda, const std::optional<QString> &titulo, const DescricoesGrafico &descricoes);
    // The six statistics and the three bars of the fill.
    void escrever(const FigurasGrafico &figuras, const BarrasGrafico &barras);

    // The statistics written by the last fill; none when it wrote none.
    const std::optional<FigurasGrafico> &figuras() const { return m_figuras; }
    // The captions and the figures, pair by pair: what the window shows and prints.
    std::array<std::pair<QString, QString>, 6> pares() const;

    // "Imprimir Gráfico": the chart drawn on the printer, then the six statistics.
    void cmdimprimir_Click();

private:
    void montar();
    void mostrarPares();
    DescricoesGrafico m_descricoes;
    std::optional<FigurasGrafico> m_figuras;
};

// The chart window, shown (loaded first when it is not).
frmgrafico *MostrarGrafico();

} // namespace graficos
