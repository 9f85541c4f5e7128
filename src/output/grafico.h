#pragma once
// The chart of the windows that draw their figures: a grid of values (categories by series, each
// value a count or an exact amount), drawn as bars with Qt Charts on screen and straight on a
// printer page from the same values. A value's label on its bar is the text the windows write
// ("7", "1.234,56"), shown only where the bar has room for it.
#include "core/grade.h"
#include "platform/formats.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QImage;
class QPainter;

class QChart;
class QChartView;

namespace saida {

// One value of a chart: a count or an amount.
class ValorGrafico
{
public:
    ValorGrafico() = default;
    static ValorGrafico quantidade(qint64 n);
    static ValorGrafico valor(const plataforma::SomaDinheiro &soma);

    bool ehQuantidade() const { return m_quantidade; }
    double numero() const; // what the bar's height stands for
    QString texto() const; // "7"; "1.234,56"
    bool operator==(const ValorGrafico &o) const
    {
        return m_quantidade == o.m_quantidade && m_n == o.m_n && m_soma == o.m_soma;
    }

private:
    bool m_quantidade = true;
    qint64 m_n = 0;
    plataforma::SomaDinheiro m_soma;
};

// What the chart reads of a grid's cell.
enum class MedidaGrafico { Quantidade, Soma };
ValorGrafico valorDe(const nucleo::Celula &c, MedidaGrafico medida);

// One series: its name (the legend's) and one value per category.
struct SerieGrafico
{
    QString nome;
    std::vector<ValorGrafico> valores;
    bool operator==(const SerieGrafico &) const = default;
};

// The grid a chart draws: a title, the categories along the bottom, and the series, each a bar per
// category. No categories or no series: an empty chart under its title.
struct DadosGrafico
{
    QString titulo;
    QStringList categorias;
    std::vector<SerieGrafico> series;
    bool vazio() const { return categorias.isEmpty() || series.empty(); }
    bool operator==(const DadosGrafico &) const = default;
};

// One category per line of the grid (named by `categoria`), one series per measure read from each
// line.
struct SerieDaGrade
{
    QString nome;
    std::function<ValorGrafico(const nucleo::LinhaGrade &)> valor;
};
DadosGrafico DadosDaGrade(const QString &titulo, const nucleo::Grade &grade,
    const std::function<QString(const nucleo::LinhaGrade &)> &categoria, const std::vector<SerieDaGrade> &series);

// The chart widget: bars of the values with their axis, the legend when there is more than one
// series, the title above. Its accessible name is the title (a chart drawn without one is read by
// its window's caption); its description lists the values.
class GraficoBarras : public QWidget
{
    Q_OBJECT
public:
    explicit GraficoBarras(QWidget *parent = nullptr);
    ~GraficoBarras() override;

    void mostrar(const DadosGrafico &dados);
    void limpar(); // nothing drawn, no title
    const DadosGrafico &dados() const { return m_dados; }

    // The chart as it draws on screen, drawn anew into the rectangle of the painter's device (a
    // printer page): nothing goes through the clipboard or a picture. It is laid out at `tamanho`
    // in screen pixels (empty: the size it has on screen, to the target's proportions) and scaled.
    void desenhar(QPainter &pintor, const QRectF &alvo, QSizeF tamanho = {}) const;
    // The same drawing at the given size in screen pixels, into a picture (a look at it in tests).
    QImage imagem(const QSize &tamanho) const;

    QChartView *vista() const { return m_vista; }
    // The value labels shown on the bars now, in series and category order (the hidden ones left
    // out): what a reader sees written on the chart.
    QStringList rotulosVisiveis() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    class Rotulos;
    DadosGrafico m_dados;
    QChartView *m_vista;
    Rotulos *m_rotulos = nullptr;
};

} // namespace saida
