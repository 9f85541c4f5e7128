// Times the report-view list with 100,000 typed rows of eleven cells (a size can be given): fill,
// the sort of each kind of column (a header click's work, with the paint that follows) beside a
// plain std::stable_sort of the same keys, recolouring and a paint, with the memory the rows take.
#include "medida/aplicacao.h"

#include "platform/formats.h"
#include "platform/linhas.h"
#include "platform/listview.h"

#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <numeric>

using namespace plataforma;

namespace {

// Reads the running timer without stopping or restarting it, so a second call after the same start
// includes the time of the first.
double segundos(QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e9;
}

// The plain sort a header click stands beside: the view's rows stably sorted by a key read per row.
template <class Chave> double simples(int n, Chave chave)
{
    // Row numbers are sorted, not rows, and they are filled in before the clock starts. The key is
    // fetched anew at each comparison, so a costly lookup in chave would count in the figure.
    std::vector<quint32> ordem(static_cast<size_t>(n));
    std::iota(ordem.begin(), ordem.end(), 0u);
    QElapsedTimer t;
    t.start();
    std::stable_sort(ordem.begin(), ordem.end(), [&](quint32 a, quint32 b) { return chave(a) < chave(b); });
    return segundos(t);
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before QApplication is built, because Qt picks its platform plugin in that
    // constructor.
    medida::escolherTela(medida::Tela::Offscreen);
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    ListaRelatorio lista;
    TabelaColunas colunas;
    // The order of these calls fixes the column numbers used below: ID is 0, Data 1, the five
    // repeated texts 2 to 6, Venc. 7, Documento 8, Valor 9 and Estatus 10. The fill and the casos
    // table must change with it.
    colunas.chave(QStringLiteral("ID"), 600).data(QStringLiteral("Data"), 1200);
    for (const char *t : { "Fornecedor", "Centro", "Sub-centro", "Empresa", "Pagamento" })
        colunas.repetido(QString::fromLatin1(t), 1500);
    colunas.data(QStringLiteral("Venc."), 1200)
        .texto(QStringLiteral("Documento"), 1200)
        .dinheiro(QStringLiteral("Valor"), 1400)
        .repetido(QStringLiteral("Estatus"), 1200);
    lista.definirColunas(colunas);
    lista.resize(1000, 600);
    lista.show();
    QApplication::processEvents();

    QElapsedTimer t;
    // This clock also covers drawing the random values and copying the sort keys into the plain
    // vectors, not just the typed rows.
    t.start();
    QRandomGenerator r(1);
    LinhasTipadas d(lista.modelo()->tipos());
    d.reservar(size_t(n));
    const QByteArray real("R$");
    const QStringList nomes = { QStringLiteral("Água e esgoto"), QStringLiteral("Álvaro D'Ávila"),
        QStringLiteral("Conceição"), QStringLiteral("Distribuidora"), QStringLiteral("Sant'Anna") };
    std::vector<qint64> valores, datas;
    std::vector<QString> documentos, fornecedores;
    for (int i = 0; i < n; ++i) {
        const QDate data = QDate(2022, 1, 1).addDays(r.bounded(1800));
        // Five names with 300 suffixes give at most 1,500 distinct suppliers, so at 100,000 rows
        // each text comes back about 67 times.
        const QString fornecedor = nomes.at(int(r.bounded(nomes.size()))) + QStringLiteral(" %1").arg(r.bounded(300));
        const QString documento = QStringLiteral("NF %1").arg(r.bounded(1000, 99999));
        // Cents from 1 to 4,999,999, times 100 to reach ten-thousandths: 12,345 cents become
        // 1,234,500, which is 123.45.
        const qint64 valor = qint64(r.bounded(1, 5000000)) * 100;
        d.chave(0, i + 1);
        d.data(1, data);
        d.repetido(2, fornecedor);
        d.repetido(3, QStringLiteral("Centro"));
        d.repetido(4, QStringLiteral("Geral"));
        d.repetido(5, QStringLiteral("Matriz"));
        d.repetido(6, QStringLiteral("PIX"));
        d.data(7, data.addDays(30));
        d.texto(8, documento);
        d.dinheiro(9, Dinheiro::deDezMilesimos(valor), real);
        d.repetido(10, i % 2 ? QStringLiteral("Pendente") : QStringLiteral("Concluído"));
        d.fecharLinha(i + 1);
        // The same keys as columns 9, 7, 8 and 2, kept apart so that the plain sorts order the
        // values the list orders.
        valores.push_back(valor);
        datas.push_back(data.addDays(30).toJulianDay());
        documentos.push_back(documento);
        fornecedores.push_back(fornecedor);
    }
    std::printf("%-34s %8.3f s\n", "gerar linhas", segundos(t));
    std::printf("%-34s %8.1f MB\n", "memória das linhas", d.memoria() / (1024.0 * 1024.0));
    t.restart();
    // The rows are moved away here, which is why their memory is read before this. repaint()
    // paints at once, inside the timed span, where update() would only queue it.
    lista.definirDados(std::move(d));
    lista.viewport()->repaint();
    std::printf("%-34s %8.3f s\n", "preencher e pintar", segundos(t));
    // What the event loop does once the rows are on screen, before the user's first click.
    t.restart();
    QApplication::processEvents();
    std::printf("%-34s %8.3f s\n", "depois de pintar (ocioso)", segundos(t));

    QCollator col(fmt::ptBR());
    col.setCaseSensitivity(Qt::CaseInsensitive);
    // The plain sort of texts: the collator's key of every row, then a stable sort.
    auto textosSimples = [&](const std::vector<QString> &ts) {
        QElapsedTimer s;
        s.start();
        std::vector<QCollatorSortKey> chaves;
        chaves.reserve(ts.size());
        for (const QString &x : ts)
            chaves.push_back(col.sortKey(x));
        const double k = segundos(s);
        // The lambda returns a reference, so no sort key is copied at each comparison.
        return k + simples(n, [&](quint32 i) -> const QCollatorSortKey & { return chaves[i]; });
    };
    struct Caso
    {
        const char *nome;
        int coluna;
        // Filled while the array is built, so each plain sort runs once, before the list's sorts,
        // and serves both directions.
        double simples;
    };
    const Caso casos[] = {
        { "valor", 9, simples(n, [&](quint32 i) { return valores[i]; }) },
        { "vencimento", 7, simples(n, [&](quint32 i) { return datas[i]; }) },
        { "fornecedor (texto repetido)", 2, textosSimples(fornecedores) },
        { "documento (texto livre)", 8, textosSimples(documentos) },
    };
    for (const Caso &c : casos)
        for (Qt::SortOrder o : { Qt::AscendingOrder, Qt::DescendingOrder }) {
            lista.definirChaveOrdenacao(c.coluna);
            lista.definirOrdem(o);
            t.restart();
            lista.ordenar();
            const double ordem = segundos(t);
            lista.viewport()->repaint();
            // The timer was not restarted, so this holds the sort plus the paint; the printed
            // ratio uses it, not ordem alone.
            const double comPintura = segundos(t);
            std::printf("ordenar %-26s %8.3f s (com a pintura %.3f s); stable_sort simples %.3f s; razão %.2f\n",
                QByteArray(c.nome).append(o == Qt::AscendingOrder ? " ↑" : " ↓").constData(), ordem, comPintura,
                c.simples, comPintura / c.simples);
        }
    t.restart();
    // Rows 0, 3, 6 and so on turn black, the other two in three red.
    for (int i = 0; i < lista.numeroLinhas(); ++i)
        lista.definirCorLinha(i, i % 3 ? QColor(Qt::red) : QColor(Qt::black), false);
    lista.atualizarTudo();
    std::printf("%-34s %8.3f s\n", "cores uma a uma", segundos(t));
    t.restart();
    lista.viewport()->repaint();
    std::printf("%-34s %8.3f s\n", "pintura", segundos(t));
    return 0;
}
