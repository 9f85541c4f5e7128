#include "app/conexao.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillon"));
    QLocale::setDefault(fmt::ptBR());

    try {
        sistema::pastaDados();
        CriarBancoLocalSeAusente();
    } catch (const std::exception &e) {
        dlg::erro(QString::fromUtf8(e.what()), QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
    }

    QMainWindow principal;
    principal.setWindowTitle(QStringLiteral("Quillon"));
    principal.resize(1024, 700);
    principal.show();

    try {
        return app.exec();
    } catch (const std::exception &e) {
        dlg::erro(QString::fromUtf8(e.what()));
        return 1;
    }
}
