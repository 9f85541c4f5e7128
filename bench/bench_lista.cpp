// Times the report-view list with 100,000 rows of eleven cells: fill, number sort, date sort,
// text sort and recolouring.
#include "app/camada.h"
#include "platform/formats.h"
#include "platform/listview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

using namespace aplicacao;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    QRandomGenerator r(1);
    std::vector<LinhaLista> linhas;
    linhas.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QDate d = QDate(2022, 1, 1).addDays(r.bounded(1800));
        linhas.push_back(LinhaLista{{QString::number(i + 1), fmt::data(d), QStringLiteral("Fornecedor %1").arg(r.bounded(300)),
                                     QStringLiteral("Centro"), QStringLiteral("Geral"), QStringLiteral("Matriz"),
                                     QStringLiteral("PIX"), fmt::data(d.addDays(30)), QStringLiteral("NF 1"),
                                     QStringLiteral("R$ ") + fmt::valor(r.bounded(1, 5000000) / 100.0),
                                     i % 2 ? QStringLiteral("Pendente") : QStringLiteral("Concluído")},
                                    {}, {}});
    }
    ListaRelatorio lista;
    for (int c = 0; c < 11; ++c)
        lista.adicionarColuna(QStringLiteral("C%1").arg(c), 1200, Qt::AlignLeft,
                              c == 9 ? QStringLiteral("1") : (c == 1 || c == 7) ? QStringLiteral("2") : QString());
    lista.resize(1000, 600);
    lista.show();
    QElapsedTimer t;
    auto marca = [&](const char *o) {
        QApplication::processEvents();
        std::printf("%-22s %6lld ms\n", o, static_cast<long long>(t.restart()));
    };
    t.start();
    lista.definirLinhas(std::move(linhas));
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
    for (int i = 0; i < lista.numeroLinhas(); ++i)
        lista.definirCorLinha(i, i % 3 ? QColor(Qt::red) : QColor(Qt::black), false);
    lista.atualizarTudo();
    marca("cores");
    return 0;
}
