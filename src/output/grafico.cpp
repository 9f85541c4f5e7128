#include "output/grafico.h"

#include "platform/leitor.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

using namespace plataforma;

namespace saida {

ValorGrafico ValorGrafico::quantidade(qint64 n)
{
    ValorGrafico v;
    v.m_quantidade = true;
    v.m_n = n;
    return v;
}

ValorGrafico ValorGrafico::valor(const SomaDinheiro &soma)
{
    ValorGrafico v;
    v.m_quantidade = false;
    v.m_soma = soma;
    return v;
}

double ValorGrafico::numero() const
{
    return m_quantidade ? double(m_n) : double(m_soma.dezMilesimos()) / 10000.0;
}

QString ValorGrafico::texto() const
{
    return m_quantidade ? QString::number(m_n) : fmt::valor(m_soma);
}

ValorGrafico valorDe(const nucleo::Celula &c, MedidaGrafico medida)
{
    return medida == MedidaGrafico::Quantidade ? ValorGrafico::quantidade(c.quantidade) : ValorGrafico::valor(c.soma);
}

DadosGrafico DadosDaGrade(const QString &titulo, const nucleo::Grade &grade,
    const std::function<QString(const nucleo::LinhaGrade &)> &categoria, const std::vector<SerieDaGrade> &series)
{
    DadosGrafico d;
    d.titulo = titulo;
    for (const nucleo::LinhaGrade &l : grade.linhas)
        d.categorias << categoria(l);
    for (const SerieDaGrade &s : series) {
        SerieGrafico g { s.nome, {} };
        g.valores.reserve(grade.linhas.size());
        for (const nucleo::LinhaGrade &l : grade.linhas)
            g.valores.push_back(s.valor(l));
        d.series.push_back(std::move(g));
    }
    return d;
}

namespace {

// The value axis: from zero (or below, for negative values) to a little above the tallest bar, in
// round steps; whole steps when every value is a count.
struct Escala
{
    double menor = 0, maior = 1, passo = 1;
    bool inteiros = true;
};

Escala escalaDe(const DadosGrafico &d)
{
    Escala e;
    double menor = 0, maior = 0;
    for (const SerieGrafico &s : d.series)
        for (const ValorGrafico &v : s.valores) {
            menor = std::min(menor, v.numero());
            maior = std::max(maior, v.numero());
            e.inteiros = e.inteiros && v.ehQuantidade();
        }
    if (maior - menor <= 0)
        maior = 1;
    const double bruto = (maior - menor) / 5;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    const double f = bruto / potencia;
    e.passo = (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * potencia;
    if (e.inteiros)
        e.passo = std::max(1.0, std::ceil(e.passo));
    e.menor = std::floor(menor / e.passo) * e.passo;
    e.maior = std::ceil(maior / e.passo) * e.passo;
    // Room for the labels over the tallest bar and under the lowest.
    if (maior > 0 && e.maior - maior < e.passo * 0.25)
        e.maior += e.passo;
    if (menor < 0 && menor - e.menor < e.passo * 0.25)
        e.menor -= e.passo;
    return e;
}

// The title as the chart writes it: plain text (a name is never markup), broken at blanks into
// lines that fit the width, so that a long name is read whole instead of cut short; a word wider
// than a line is broken between its characters.
QString tituloEmLinhas(const QString &titulo, const QFont &fonte, double largura)
{
    const QFontMetricsF m(fonte);
    QStringList linhas;
    QString atual;
    for (QString palavra : titulo.split(u' ', Qt::SkipEmptyParts)) {
        while (m.horizontalAdvance(palavra) > largura) {
            // Its longest head that fits, at least one character (never half of one).
            QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, palavra);
            qsizetype cabe = f.toNextBoundary();
            for (qsizetype p = f.toNextBoundary(); p > 0 && m.horizontalAdvance(palavra.left(p)) <= largura;
                 p = f.toNextBoundary())
                cabe = p;
            if (!atual.isEmpty())
                linhas << atual.toHtmlEscaped();
            atual.clear();
            linhas << palavra.left(cabe).toHtmlEscaped();
            palavra.remove(0, cabe);
        }
        const QString junto = atual.isEmpty() ? palavra : atual + u' ' + palavra;
        if (!atual.isEmpty() && m.horizontalAdvance(junto) > largura) {
            linhas << atual.toHtmlEscaped();
            atual = palavra;
        } else {
            atual = junto;
        }
    }
    linhas << atual.toHtmlEscaped();
    return linhas.join(QStringLiteral("<br>"));
}

// The title laid out again whenever the chart's width changes.
void acompanharTitulo(QChart &c, const QString &titulo)
{
    auto ajustar = [&c, titulo] {
        // The room the chart leaves its title: its width less its margins and the layout's.
        const double largura = std::max(c.size().width() - 40, 120.0);
        const QString t = tituloEmLinhas(titulo, c.titleFont(), largura);
        if (c.title() != t)
            c.setTitle(t);
    };
    ajustar();
    QObject::connect(&c, &QGraphicsWidget::geometryChanged, &c, ajustar);
}

// The chart of the data, on a new chart: the bars, the axes, the legend and the title.
void montar(QChart &c, const DadosGrafico &d)
{
    acompanharTitulo(c, d.titulo);
    c.legend()->setVisible(d.series.size() > 1 && !d.vazio());
    if (d.vazio())
        return;
    auto *barras = new QBarSeries;
    for (const SerieGrafico &s : d.series) {
        auto *conjunto = new QBarSet(s.nome);
        for (qsizetype i = 0; i < d.categorias.size(); ++i)
            *conjunto << (size_t(i) < s.valores.size() ? s.valores[size_t(i)].numero() : 0.0);
        barras->append(conjunto);
    }
    c.addSeries(barras);
    auto *x = new QBarCategoryAxis;
    x->append(d.categorias);
    c.addAxis(x, Qt::AlignBottom);
    barras->attachAxis(x);
    const Escala e = escalaDe(d);
    auto *y = new QValueAxis;
    y->setRange(e.menor, e.maior);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(e.passo);
    // Round steps read best as whole numbers ("1.000"); cents only where a step is smaller.
    y->setLabelFormat(e.passo >= 1 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    c.addAxis(y, Qt::AlignLeft);
    barras->attachAxis(y);
}

void prepararGrafico(QChart &c)
{
    c.setLocalizeNumbers(true);
    c.setLocale(fmt::ptBR());
    c.setBackgroundRoundness(0);
    c.setMargins(QMargins(4, 4, 4, 4));
    c.setAnimationOptions(QChart::NoAnimation);
    QFont titulo = c.titleFont();
    titulo.setBold(true);
    titulo.setPointSizeF(std::max(titulo.pointSizeF(), 10.0));
    c.setTitleFont(titulo);
    c.legend()->setAlignment(Qt::AlignBottom);
}

} // namespace

// The value labels over the bars of one chart, placed again whenever its plot area changes.
class GraficoBarras::Rotulos : public QObject
{
public:
    explicit Rotulos(QChart *c)
        : m_grafico(c)
    {
        connect(c, &QChart::plotAreaChanged, this, &Rotulos::posicionar);
    }

    void refazer(const DadosGrafico &d)
    {
        for (QGraphicsSimpleTextItem *i : m_itens)
            delete i;
        m_itens.clear();
        m_dados = d;
        if (d.vazio())
            return;
        QFont f = m_grafico->font();
        f.setPointSizeF(std::max(f.pointSizeF() - 1, 7.0));
        for (const SerieGrafico &s : d.series)
            for (qsizetype i = 0; i < d.categorias.size(); ++i) {
                const ValorGrafico v = size_t(i) < s.valores.size() ? s.valores[size_t(i)] : ValorGrafico();
                auto *item = new QGraphicsSimpleTextItem(v.texto(), m_grafico);
                item->setFont(f);
                item->setZValue(10);
                item->hide();
                m_itens.push_back(item);
            }
        posicionar();
    }

    // Each label over its bar (under it for a negative value), shown only when its text fits the
    // room of its bar: a label never covers another or a bar beside it.
    void posicionar()
    {
        const auto series = m_grafico->series();
        if (m_dados.vazio() || series.isEmpty())
            return;
        auto *barras = static_cast<QBarSeries *>(series.first());
        const QRectF area = m_grafico->plotArea();
        const int n = int(m_dados.series.size());
        const double largura = barras->barWidth();
        size_t k = 0;
        for (int s = 0; s < n; ++s)
            for (qsizetype i = 0; i < m_dados.categorias.size(); ++i, ++k) {
                QGraphicsSimpleTextItem *item = m_itens[k];
                const double valor = m_dados.series[size_t(s)].valores.size() > size_t(i)
                    ? m_dados.series[size_t(s)].valores[size_t(i)].numero()
                    : 0.0;
                const double esquerda = double(i) - largura / 2 + s * largura / n;
                const QPointF a = m_grafico->mapToPosition(QPointF(esquerda, valor), barras);
                const QPointF b = m_grafico->mapToPosition(QPointF(esquerda + largura / n, valor), barras);
                const QPointF base = m_grafico->mapToPosition(QPointF(esquerda, 0), barras);
                const double barra = b.x() - a.x();
                // One series: a label may use the gap beside its bar; several: only the bar itself.
                const double vaga = n == 1 ? barra / largura : barra;
                const QRectF r = item->boundingRect();
                const double x = (a.x() + b.x()) / 2 - r.width() / 2;
                const double y = valor < 0 ? std::max(a.y(), base.y()) + 1 : std::min(a.y(), base.y()) - r.height() - 1;
                item->setPos(x, y);
                const bool cabe = r.width() <= vaga - 2 && y >= area.top() - 1 && y + r.height() <= area.bottom() + 1;
                item->setVisible(cabe && area.width() > 0);
            }
    }

    QStringList visiveis() const
    {
        QStringList r;
        for (const QGraphicsSimpleTextItem *i : m_itens)
            if (i->isVisible())
                r << i->text();
        return r;
    }

private:
    QChart *m_grafico;
    DadosGrafico m_dados;
    std::vector<QGraphicsSimpleTextItem *> m_itens;
};

GraficoBarras::GraficoBarras(QWidget *parent)
    : QWidget(parent)
{
    // Read as a chart by its title, its values in its description.
    plataforma::PrepararLeitorDeTela();
    setProperty(plataforma::MarcaGrafico, true);
    m_vista = new QChartView(this);
    m_vista->setRenderHint(QPainter::Antialiasing);
    m_vista->setFocusPolicy(Qt::NoFocus);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_vista);
    limpar();
}

GraficoBarras::~GraficoBarras()
{
    delete m_rotulos;
}

void GraficoBarras::mostrar(const DadosGrafico &dados)
{
    m_dados = dados;
    // A new chart each time: a chart whose axes were taken away keeps drawing them until the event
    // loop deletes their pieces, and a print or a picture taken before would show both.
    auto *c = new QChart;
    prepararGrafico(*c);
    montar(*c, m_dados);
    QChart *antigo = m_vista->chart();
    delete m_rotulos;
    m_vista->setChart(c);
    delete antigo;
    m_rotulos = new Rotulos(c);
    m_rotulos->refazer(m_dados);
    setAccessibleName(m_dados.titulo);
    QStringList descricao;
    for (const SerieGrafico &s : m_dados.series)
        for (qsizetype i = 0; i < m_dados.categorias.size() && size_t(i) < s.valores.size(); ++i)
            descricao << (m_dados.series.size() > 1 ? s.nome + QStringLiteral(", ") : QString())
                    + m_dados.categorias.at(i) + QStringLiteral(": ") + s.valores[size_t(i)].texto();
    setAccessibleDescription(descricao.join(QStringLiteral("; ")));
}

void GraficoBarras::limpar()
{
    mostrar({});
}

void GraficoBarras::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (m_rotulos)
        m_rotulos->posicionar();
}

QStringList GraficoBarras::rotulosVisiveis() const
{
    return m_rotulos->visiveis();
}

void GraficoBarras::desenhar(QPainter &pintor, const QRectF &alvo, QSizeF tamanho) const
{
    // A chart of its own, laid out at the size it has on screen (its fonts and margins as there)
    // and scaled into the target.
    if (tamanho.isEmpty())
        tamanho = alvo.size().scaled(
            m_vista->size().isEmpty() ? QSizeF(530, 480) : QSizeF(m_vista->size()), Qt::KeepAspectRatio);
    QGraphicsScene cena;
    auto *c = new QChart;
    prepararGrafico(*c);
    c->setFont(m_vista->chart()->font());
    cena.addItem(c);
    montar(*c, m_dados);
    Rotulos rotulos(c);
    c->resize(tamanho);
    c->layout()->activate();
    rotulos.refazer(m_dados);
    cena.setSceneRect(QRectF(QPointF(0, 0), tamanho));
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    cena.render(&pintor, alvo, cena.sceneRect(), Qt::KeepAspectRatio);
    pintor.restore();
}

QImage GraficoBarras::imagem(const QSize &tamanho) const
{
    QImage img(tamanho, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    desenhar(p, QRectF(QPointF(0, 0), QSizeF(tamanho)), QSizeF(tamanho));
    return img;
}

} // namespace saida
