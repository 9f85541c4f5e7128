// The chart window itself: as laid out, its print on the printer, its close.
#include "apoio.h"
#include "support/pdf.h"

#include "charts/geradores.h"
#include "platform/sistema.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>

using namespace plataforma;
using namespace nucleo;
using namespace graficos;
using namespace teste;

namespace {

class Janela : public Graficos
{
};

// Fresh, the window shows the layout's texts, "0" figures and no sample bars.
TEST_F(Janela, ComoDesenhadaSemNumerosDeAmostra)
{
    frmgrafico *g = MostrarGrafico();
    EXPECT_EQ(g->objectName(), QStringLiteral("frmgrafico"));
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Gráfico"));
    EXPECT_EQ(g->Label1->text(), QStringLiteral("Estatísticas"));
    EXPECT_EQ(g->mgrafico->dados().titulo, QStringLiteral("GRÁFICO DE DESPESAS"));
    EXPECT_TRUE(g->mgrafico->dados().vazio());
    EXPECT_EQ(pares(g),
        (QStringList { "Total de despesas cadastradas:|0", "Total de despesas:|0", "Total de despesas pagas:|0",
            "Qtd de despesas pagas cadastradas:|0", "Total de despesas pendentes:|0",
            "Qtd de despesas pendentes cadastradas:|0" }));
    EXPECT_EQ(g->cmdimprimir->text(), QStringLiteral("Imprimir Gráfico"));
    EXPECT_EQ(g->cmdsair->text(), QStringLiteral("Sair"));
}

// "Sair" unloads it; the next chart gets a window as laid out.
TEST_F(Janela, SairDescarrega)
{
    Dados().receber().data("2026/12/14").estatus("Pendente").valor("3,00").gravar();
    GraficoDiaLucros();
    frmgrafico *g = janela();
    clicar(g->cmdsair);
    QApplication::processEvents();
    EXPECT_EQ(janela(), nullptr);
    g = MostrarGrafico();
    EXPECT_EQ(g->lbl1->text(), QStringLiteral("Total de despesas cadastradas:"));
    EXPECT_EQ(g->lbltotalcad->text(), QStringLiteral("0"));
}

// The print draws the chart (its title and bars with their labels) straight on the page, then the
// statistics; the clipboard is left as it was.
TEST_F(Janela, ImprimeOGraficoEAsEstatisticas)
{
    for (const char *s : { "Pendente", "Pendente", "Concluído" })
        Dados().pagar().data("2026/12/14").estatus(s).valor("1.234,50").gravar();
    QGuiApplication::clipboard()->setText(QStringLiteral("o que o usuário copiou"));
    GraficoDiaDespesas();
    frmgrafico *g = janela();
    g->resize(g->size());
    QApplication::processEvents();
    clicar(g->cmdimprimir);
    ASSERT_TRUE(QFile::exists(sistema::saidaPdf()));
    // As laid out: read plainly, a line ending in "-" would be joined to the next as a hyphenated word.
    const QStringList linhas = linhasPdf(sistema::saidaPdf(), true);
    const QString texto = linhas.join(u'\n');
    // The chart: its title, its categories and the labels of its bars.
    EXPECT_TRUE(texto.contains(QStringLiteral("Movimento do dia (despesas)"))) << texto.toStdString();
    for (const char *c : { "Total", "Pendentes", "Concluídos" })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c;
    // The statistics, each caption followed by its figure.
    const QStringList esperadas = { QString(77, u'-'), "Estatísticas", "Total de despesas cadastradas: 3 cadastros",
        "Total de despesas: 3.703,50", "Total de despesas pagas: 1.234,50",
        "Qtd de despesas pagas cadastradas: 1 cadastros", "Total de despesas pendentes: 2.469,00",
        "Qtd de despesas pendentes cadastradas: 2 cadastros",
        "Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00", "Copyright © 2026 Quillon",
        "Quillon - todos os direitos reservados" };
    qsizetype desde = 0;
    for (const QString &e : esperadas) {
        const qsizetype i = linhas.indexOf(e, desde);
        EXPECT_GE(i, 0) << "missing or out of order: " << e.toStdString() << "\n" << texto.toStdString();
        if (i >= 0)
            desde = i + 1;
    }
    // The statistics stand under the chart, on the same page.
    const std::vector<PalavraPdf> palavras = palavrasDoPdf(sistema::saidaPdf());
    const PalavraPdf *titulo = palavraNoPdf(palavras, QStringLiteral("Movimento"));
    const PalavraPdf *estatisticas = palavraNoPdf(palavras, QStringLiteral("Estatísticas"));
    ASSERT_NE(titulo, nullptr);
    ASSERT_NE(estatisticas, nullptr);
    EXPECT_GT(estatisticas->y0, titulo->y1 + 100) << "the statistics start below the chart";
    EXPECT_EQ(paginasDoPdf(sistema::saidaPdf()).size(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("o que o usuário copiou"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

// With no printer the user is told; nothing else changes.
TEST_F(Janela, SemImpressoraAvisa)
{
    sistema::simularSemImpressora(true);
    frmgrafico *g = MostrarGrafico();
    clicar(g->cmdimprimir);
    sistema::simularSemImpressora(false);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro ao tentar imprimir")));
}

} // namespace
