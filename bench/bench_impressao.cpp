// Times printing a 1,000-row list to PDF through the list print layout (the banded report engine:
// composition, page count, drawing), and in the same run a plain QPainter drawText of the same
// cells, in the same places' worth of rows per page, to the same kind of PDF. Prints the best of
// five runs of each, their ratio and the page count. Target: the layout within 2 s.
#include "medida/aplicacao.h"
#include "medida/tempo.h"

#include "output/rlt_lista.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/listview.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace plataforma;
using namespace saida;

namespace {

class Respostas : public dlg::Respondedor
{
public:
    int caixas = 0;
    dlg::Resposta mensagem(const dlg::Caixa &) override
    {
        ++caixas;
        return dlg::Resposta::Ok;
    }
    std::optional<QString> entrada(const QString &, const QString &, const QString &) override { return {}; }
    QString arquivo(const dlg::PedidoArquivo &) override { return {}; }
};

} // namespace

int main(int argc, char **argv)
{
    medida::escolherTela(medida::Tela::Offscreen);
    QApplication app(argc, argv);
    QLocale::setDefault(fmt::ptBR());
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir dir;
    sistema::definirPastaConfiguracoes(dir.filePath(QStringLiteral("config")));
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    sistema::definirSaidaPdf(pdf);
    Respostas respostas;
    dlg::instalar(&respostas);

    ListaRelatorio lista;
    const struct
    {
        const char *titulo;
        double twips;
        Qt::Alignment a;
    } colunas[] = { { "Código", 700, Qt::AlignLeft }, { "Data", 1100, Qt::AlignLeft },
        { "Centro", 1900, Qt::AlignLeft }, { "Fornecedor", 2600, Qt::AlignLeft }, { "Documento", 1200, Qt::AlignLeft },
        { "Valor", 1300, Qt::AlignRight } };
    for (const auto &c : colunas)
        lista.adicionarColuna(QString::fromUtf8(c.titulo), c.twips, c.a);
    std::vector<LinhaLista> linhas;
    for (int i = 0; i < n; ++i)
        linhas.push_back({ { QString::number(i + 1), QStringLiteral("%1/12/2026").arg(i % 28 + 1, 2, 10, QChar(u'0')),
                               QStringLiteral("Centro de custo %1").arg(i % 17),
                               QStringLiteral("Fornecedor número %1 Ltda").arg(i % 97),
                               QStringLiteral("NF %1").arg(i * 7), fmt::valor(double(i) * 13.37) },
            {}, {} });
    lista.definirLinhas(linhas);

    int paginas = 0;
    const double motor = medida::melhor(5, [&] {
        rlt_ListView l;
        l.Grid(&lista);
        l.Titulo = QStringLiteral("LISTA DE DESPESAS");
        l.Relatorio.MargemEsquerda = 2;
        l.Relatorio.MargemDireita = 2;
        l.Relatorio.MargemSuperior = 1;
        l.Relatorio.MargemInferior = 1;
        l.Relatorio.SelecionarImpressora = false;
        l.Executar();
        paginas = l.Relatorio.Paginas();
    });

    // The same cells drawn straight, as many rows to a page as the layout put there.
    const int porPagina = std::max(1, (n + paginas - 1) / std::max(paginas, 1));
    const double simples = medida::melhor(5, [&] {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        QPainter g(&p);
        const double e = p.resolution() / 1440.0;
        g.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        for (int i = 0; i < n; ++i) {
            if (i > 0 && i % porPagina == 0)
                p.newPage();
            const double y = (i % porPagina) * 255 * e;
            double x = 0;
            for (int c = 0; c < 6; ++c) {
                g.drawText(QRectF(x * e, y, colunas[c].twips * e, 255 * e), int(colunas[c].a | Qt::AlignTop),
                    lista.texto(i, c));
                x += colunas[c].twips + 60;
            }
        }
        g.end();
    });

    std::printf("rows %d, pages %d\n", n, paginas);
    std::printf("list print layout to PDF: %.1f ms (target <= 2000 ms)\n", motor);
    std::printf("plain QPainter drawText:  %.1f ms\n", simples);
    std::printf("ratio: %.2f\n", motor / simples);
    if (respostas.caixas)
        std::printf("note: %d message boxes were shown\n", respostas.caixas);
    return 0;
}
