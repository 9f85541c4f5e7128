// The chart component: its bars, axis, legend and value labels as a reader sees them, a grid made
// into a chart, and the drawing onto a page.
#include "support/fixture.h"

#include "output/grafico.h"

#include <QAccessible>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QValueAxis>

using namespace plataforma;
using namespace saida;
using namespace teste;

namespace {

ValorGrafico valor(const char *texto)
{
    SomaDinheiro s;
    s += *Dinheiro::ler(QString::fromUtf8(texto));
    return ValorGrafico::valor(s);
}

class Grafico : public Ambiente
{
protected:
    GraficoBarras *mostrar(const DadosGrafico &d, QSize tamanho = QSize(530, 480))
    {
        m_janela = std::make_unique<QWidget>();
        auto *g = new GraficoBarras(m_janela.get());
        g->resize(tamanho);
        m_janela->resize(tamanho);
        g->mostrar(d);
        m_janela->show();
        QApplication::processEvents();
        return g;
    }
    static QValueAxis *eixo(const GraficoBarras *g)
    {
        const auto eixos = g->vista()->chart()->axes(Qt::Vertical);
        return eixos.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(eixos.first());
    }
    // The value labels shown, with their boxes in the chart's coordinates.
    static std::vector<QRectF> caixasDosRotulos(const GraficoBarras *g)
    {
        std::vector<QRectF> r;
        for (QGraphicsItem *i : g->vista()->chart()->childItems())
            if (auto *t = dynamic_cast<QGraphicsSimpleTextItem *>(i); t && t->isVisible())
                r.push_back(t->mapRectToParent(t->boundingRect()));
        return r;
    }
    std::unique_ptr<QWidget> m_janela;
};

DadosGrafico tresBarras()
{
    return { QStringLiteral("Movimento do dia (despesas)"),
        { QStringLiteral("Total"), QStringLiteral("Pendentes"), QStringLiteral("Concluídos") },
        { { QStringLiteral("Total"),
            { ValorGrafico::quantidade(7), ValorGrafico::quantidade(3), ValorGrafico::quantidade(4) } } } };
}

TEST_F(Grafico, TresBarrasComSeusRotulos)
{
    GraficoBarras *g = mostrar(tresBarras());
    QChart *c = g->vista()->chart();
    EXPECT_EQ(c->title(), QStringLiteral("Movimento do dia (despesas)"));
    ASSERT_EQ(c->series().size(), 1);
    auto *barras = qobject_cast<QBarSeries *>(c->series().first());
    ASSERT_NE(barras, nullptr);
    ASSERT_EQ(barras->count(), 1);
    EXPECT_EQ(barras->barSets()[0]->at(0), 7);
    EXPECT_EQ(barras->barSets()[0]->at(2), 4);
    auto *x = qobject_cast<QBarCategoryAxis *>(c->axes(Qt::Horizontal).first());
    EXPECT_EQ(x->categories(), (QStringList { "Total", "Pendentes", "Concluídos" }));
    EXPECT_FALSE(c->legend()->isVisible()) << "one series needs no legend";
    // Counts: a whole step, from zero, with room over the tallest bar.
    QValueAxis *y = eixo(g);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->min(), 0);
    EXPECT_GT(y->max(), 7);
    EXPECT_GE(y->tickInterval(), 1);
    EXPECT_EQ(y->tickInterval(), std::floor(y->tickInterval()));
    EXPECT_EQ(g->rotulosVisiveis(), (QStringList { "7", "3", "4" }));
    EXPECT_EQ(g->accessibleName(), QStringLiteral("Movimento do dia (despesas)"));
    EXPECT_EQ(g->accessibleDescription(), QStringLiteral("Total: 7; Pendentes: 3; Concluídos: 4"));
}

// A screen reader meets a chart, named by its title, its values in its description.
TEST_F(Grafico, LeitorOLeComoGraficoPeloTitulo)
{
    GraficoBarras *g = mostrar(tresBarras());
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(g);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Chart);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Movimento do dia (despesas)"));
    EXPECT_EQ(i->text(QAccessible::Description), QStringLiteral("Total: 7; Pendentes: 3; Concluídos: 4"));
}

// A chart drawn without a title (the half-year chart has none) is read by its window's caption,
// as that caption stands when it is read; a title of its own comes first.
TEST_F(Grafico, SemTituloLidoPelaLegendaDaJanela)
{
    DadosGrafico d = tresBarras();
    d.titulo.clear();
    GraficoBarras *g = mostrar(d);
    m_janela->setWindowTitle(QStringLiteral("Gráfico de despesas e receitas - 1º semestre do ano"));
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(g);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Chart);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Gráfico de despesas e receitas - 1º semestre do ano"));
    EXPECT_EQ(i->text(QAccessible::Description), QStringLiteral("Total: 7; Pendentes: 3; Concluídos: 4"));
    m_janela->setWindowTitle(QStringLiteral("Gráfico de despesas e receitas - 2º semestre do ano"));
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Gráfico de despesas e receitas - 2º semestre do ano"));
    g->mostrar(tresBarras());
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Movimento do dia (despesas)"));
}

// Several series: a legend, and labels only where each fits its own bar; none covers another.
TEST_F(Grafico, MuitasBarrasSemRotulosSobrepostos)
{
    DadosGrafico d;
    d.titulo = QString();
    const QStringList meses = { "JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO" };
    d.categorias = meses;
    for (const char *s : { "Despesas (R$)", "Receitas (R$)", "Saldo (R$)" }) {
        SerieGrafico serie { QString::fromUtf8(s), {} };
        for (int i = 0; i < 6; ++i)
            serie.valores.push_back(valor("123.456.789,12"));
        d.series.push_back(serie);
    }
    GraficoBarras *g = mostrar(d);
    EXPECT_TRUE(g->vista()->chart()->legend()->isVisible());
    EXPECT_TRUE(g->rotulosVisiveis().isEmpty()) << "eighteen narrow bars have no room for such labels";

    // Wide enough, short labels show, and no two overlap.
    for (SerieGrafico &s : d.series)
        for (ValorGrafico &v : s.valores)
            v = ValorGrafico::quantidade(5);
    g = mostrar(d, QSize(1400, 480));
    EXPECT_EQ(g->rotulosVisiveis().size(), 18);
    const std::vector<QRectF> caixas = caixasDosRotulos(g);
    for (size_t a = 0; a < caixas.size(); ++a)
        for (size_t b = a + 1; b < caixas.size(); ++b)
            EXPECT_FALSE(caixas[a].intersects(caixas[b])) << a << " and " << b;
}

// Negative values: the axis goes below zero; a label stands under its bar, inside the plot.
TEST_F(Grafico, ValoresNegativos)
{
    DadosGrafico d { QStringLiteral("Saldo"), { QStringLiteral("A"), QStringLiteral("B") },
        { { QStringLiteral("Saldo"), { valor("-2.500,00"), valor("700,00") } } } };
    GraficoBarras *g = mostrar(d);
    QValueAxis *y = eixo(g);
    ASSERT_NE(y, nullptr);
    EXPECT_LT(y->min(), -2500);
    EXPECT_GT(y->max(), 700);
    EXPECT_EQ(g->rotulosVisiveis(), (QStringList { "-2.500,00", "700,00" }));
    const QRectF area = g->vista()->chart()->plotArea();
    for (const QRectF &r : caixasDosRotulos(g))
        EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(r)) << "a label inside the plot";
}

// A second chart in the same widget replaces the first: one axis of each kind, its own categories.
TEST_F(Grafico, SegundoGraficoSubstituiEixos)
{
    GraficoBarras *g = mostrar(tresBarras());
    g->mostrar({ QStringLiteral("Outro"), { QStringLiteral("A"), QStringLiteral("B") },
        { { QStringLiteral("S"), { valor("10.000,00"), valor("2,00") } } } });
    QApplication::processEvents();
    QChart *c = g->vista()->chart();
    ASSERT_EQ(c->axes(Qt::Horizontal).size(), 1);
    ASSERT_EQ(c->axes(Qt::Vertical).size(), 1);
    EXPECT_EQ(
        qobject_cast<QBarCategoryAxis *>(c->axes(Qt::Horizontal).first())->categories(), (QStringList { "A", "B" }));
    EXPECT_GT(eixo(g)->max(), 10000);
    EXPECT_EQ(g->rotulosVisiveis(), (QStringList { "10.000,00", "2,00" }));
    // Nothing of the first chart is drawn any more: not its categories, not its axis labels.
    QStringList escritos;
    for (QGraphicsItem *i : g->vista()->scene()->items())
        if (auto *t = dynamic_cast<QGraphicsTextItem *>(i); t && t->isVisible())
            escritos << t->toPlainText();
    EXPECT_FALSE(escritos.contains(QStringLiteral("Pendentes"))) << escritos.join(u' ').toStdString();
    EXPECT_TRUE(escritos.contains(QStringLiteral("A"))) << escritos.join(u' ').toStdString();
}

bool quebra(QChar c)
{
    return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Whether `lido`, a title as the chart shows it, says `titulo` whole: each line break stands for a
// blank of the title, or for nothing where a word was broken.
bool lidoInteiro(const QString &lido, const QString &titulo)
{
    qsizetype i = 0;
    for (const QChar c : lido) {
        if (quebra(c)) {
            if (i < titulo.size() && titulo.at(i) == u' ')
                ++i;
            continue;
        }
        if (i >= titulo.size() || titulo.at(i) != c)
            return false;
        ++i;
    }
    return i == titulo.size();
}

class TituloLongo : public Grafico, public ::testing::WithParamInterface<const char *>
{
};

// A long title is broken into lines that fit the chart, never cut short (a word wider than the
// chart broken between its characters); a name in it is written as it stands, never read as markup.
TEST_P(TituloLongo, EmLinhasInteiroSemMarcacao)
{
    DadosGrafico d = tresBarras();
    d.titulo = QString::fromUtf8(GetParam());
    GraficoBarras *g = mostrar(d, QSize(400, 360));
    const QGraphicsTextItem *titulo = nullptr;
    const std::function<void(QGraphicsItem *)> procurar = [&](QGraphicsItem *pai) {
        for (QGraphicsItem *i : pai->childItems()) {
            if (auto *t = dynamic_cast<QGraphicsTextItem *>(i); t && t->toPlainText().startsWith(d.titulo.left(7)))
                titulo = t;
            procurar(i);
        }
    };
    procurar(g->vista()->chart());
    ASSERT_NE(titulo, nullptr);
    const QString lido = titulo->toPlainText();
    EXPECT_TRUE(lidoInteiro(lido, d.titulo)) << lido.toStdString();
    EXPECT_TRUE(std::any_of(lido.begin(), lido.end(), [](QChar c) {
        return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    })) << "not broken into lines";
    EXPECT_LE(titulo->mapRectToScene(titulo->boundingRect()).width(), 400);
    EXPECT_EQ(g->accessibleName(), d.titulo);
}

INSTANTIATE_TEST_SUITE_P(Titulos, TituloLongo,
    ::testing::Values("Cliente - Companhia <b>Brasileira</b> de Distribuição & Comércio de Alimentos Ltda",
        "Centro de custo - Centro "
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxFIM200"),
    [](const auto &i) {
        return i.index == 0 ? std::string("PalavrasComMarcacao") : std::string("PalavraMaiorQueALinha");
    });

// No data: the title alone, no bars, no axis, no labels.
TEST_F(Grafico, SemDadosSoOTitulo)
{
    GraficoBarras *g = mostrar(tresBarras());
    g->mostrar({ QStringLiteral("GRÁFICO DE DESPESAS"), {}, {} });
    QChart *c = g->vista()->chart();
    EXPECT_EQ(c->title(), QStringLiteral("GRÁFICO DE DESPESAS"));
    EXPECT_TRUE(c->series().isEmpty());
    EXPECT_TRUE(c->axes().isEmpty());
    EXPECT_TRUE(g->rotulosVisiveis().isEmpty());
    g->limpar();
    EXPECT_TRUE(g->vista()->chart()->title().isEmpty());
}

// A grid made into a chart: a category per line, a series per measure.
TEST_F(Grafico, DadosDeUmaGrade)
{
    nucleo::Grade grade;
    for (const char *n : { "Pix", "Boleto" }) {
        nucleo::LinhaGrade l;
        l.chaves.push_back({ QString::fromUtf8(n), {}, -1 });
        l.pendente.quantidade = QByteArray(n).size();
        l.pendente.soma += *Dinheiro::ler(QStringLiteral("1,50"));
        l.concluido.quantidade = 1;
        grade.linhas.push_back(l);
    }
    const DadosGrafico d
        = DadosDaGrade(QStringLiteral("Formas"), grade, [](const nucleo::LinhaGrade &l) { return l.chaves[0].texto; },
            { { QStringLiteral("Quantos"),
                  [](const nucleo::LinhaGrade &l) { return valorDe(l.total(), MedidaGrafico::Quantidade); } },
                { QStringLiteral("Pendente"),
                    [](const nucleo::LinhaGrade &l) { return valorDe(l.pendente, MedidaGrafico::Soma); } } });
    EXPECT_EQ(d.categorias, (QStringList { "Pix", "Boleto" }));
    ASSERT_EQ(d.series.size(), 2u);
    EXPECT_EQ(d.series[0].valores[0].texto(), QStringLiteral("4"));
    EXPECT_EQ(d.series[0].valores[1].texto(), QStringLiteral("7"));
    EXPECT_EQ(d.series[1].valores[1].texto(), QStringLiteral("1,50"));
}

// The drawing onto a page is a chart of its own: it shows bars (not a blank box) and leaves the
// chart on screen as it was.
TEST_F(Grafico, DesenhoNumaPagina)
{
    GraficoBarras *g = mostrar(tresBarras());
    const QImage img = g->imagem(QSize(530, 480));
    int escuros = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            escuros += qGray(img.pixel(x, y)) < 200;
    EXPECT_GT(escuros, 500) << "the page shows the chart";
    EXPECT_EQ(g->rotulosVisiveis(), (QStringList { "7", "3", "4" }));
}

} // namespace
