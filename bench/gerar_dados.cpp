// Fills a data file for timing: gerar_dados [arquivo] [contas]
// Without arguments it fills the program's own data file in the data folder.
#include "medida/gerador.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/sistema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace plataforma;
using namespace nucleo;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quillon"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillon"));
    const QStringList args = app.arguments();
    // Any first argument starting with a dash prints the usage and ends before a file is touched.
    if (args.size() > 1 && args.at(1).startsWith(u'-')) {
        std::printf("uso: gerar_dados [arquivo] [contas]\n");
        return 0;
    }
    // An empty first argument also selects the default file, so a count can be given without a
    // path.
    const QString arquivo = args.size() > 1 && !args.at(1).isEmpty() ? args.at(1) : caminhoBanco();
    gerador::Tamanho t;
    if (args.size() > 2) {
        // Movements follow at a tenth: 5000 gives 500. Text that is not a number converts to 0,
        // leaving only the registries to fill.
        t.contas = args.at(2).toInt();
        t.movimentos = t.contas / 10;
    }
    QElapsedTimer relogio;
    relogio.start();
    try {
        gerador::gerar(arquivo, chaveBanco(), t, sistema::hoje());
    } catch (const qdb::Erro &e) {
        std::fprintf(stderr, "erro: %s\n", qPrintable(e.descricao()));
        return 1;
    }
    // The count is printed twice because receber keeps its default of true, giving as many
    // receivables as payables.
    std::printf("%s: %d despesas, %d receitas, %d movimentos em %lld ms\n", qPrintable(arquivo), t.contas, t.contas,
        t.movimentos, static_cast<long long>(relogio.elapsed()));
    return 0;
}
