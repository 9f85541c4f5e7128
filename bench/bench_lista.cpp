// Times the report-view list with 100,000 typed rows of eleven cells: fill, number sort, date
// sort, text sort, recolouring and a paint, with the memory the rows take.
#include "platform/formats.h"
#include "platform/listview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

using namespace plataforma;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    ListaRelatorio lista;
    TabelaColunas colunas;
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

    QElapsedTimer t;
    auto marca = [&](const char *o) {
        QApplication::processEvents();
        std::printf("%-22s %6lld ms\n", o, static_cast<long long>(t.restart()));
    };
    t.start();
    QRandomGenerator r(1);
    LinhasTipadas d(lista.modelo()->tipos());
    d.reservar(size_t(n));
    const QByteArray real("R$");
    for (int i = 0; i < n; ++i) {
        const QDate data = QDate(2022, 1, 1).addDays(r.bounded(1800));
        d.chave(0, i + 1);
        d.data(1, data);
        d.repetido(2, QStringLiteral("Fornecedor %1").arg(r.bounded(300)));
        d.repetido(3, QStringLiteral("Centro"));
        d.repetido(4, QStringLiteral("Geral"));
        d.repetido(5, QStringLiteral("Matriz"));
        d.repetido(6, QStringLiteral("PIX"));
        d.data(7, data.addDays(30));
        d.texto(8, QStringLiteral("NF %1").arg(i));
        d.dinheiro(9, Dinheiro::deDezMilesimos(qint64(r.bounded(1, 5000000)) * 100), real);
        d.repetido(10, i % 2 ? QStringLiteral("Pendente") : QStringLiteral("Concluído"));
        d.fecharLinha(i + 1);
    }
    marca("gerar linhas");
    std::printf("%-22s %6.1f MB\n", "memória das linhas", d.memoria() / (1024.0 * 1024.0));
    lista.definirDados(std::move(d));
    marca("preencher");
    lista.definirChaveOrdenacao(9);
    lista.ordenar();
    marca("ordenar valor");
    lista.definirChaveOrdenacao(7);
    lista.ordenar();
    marca("ordenar vencimento");
    lista.definirChaveOrdenacao(2);
    lista.ordenar();
    marca("ordenar fornecedor");
    lista.definirChaveOrdenacao(8);
    lista.ordenar();
    marca("ordenar documento");
    for (int i = 0; i < lista.numeroLinhas(); ++i)
        lista.definirCorLinha(i, i % 3 ? QColor(Qt::red) : QColor(Qt::black), false);
    lista.atualizarTudo();
    marca("cores uma a uma");
    lista.viewport()->repaint();
    marca("pintura");
    return 0;
}
