#include "app/ferramentas.h"
#include "app/frmlogin.h"
#include "app/frmprincipal.h"
#include "app/subsistemas.h"
#include "core/conexao.h"
#include "platform/aparte.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/sistema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <cstdio>
#include <utility>

using namespace plataforma;
using namespace nucleo;
using namespace aplicacao;

namespace {

// QUILLON_SAIR_AO_EXIBIR=1: the start-up bench's probe. When the main window first paints, print
// "exibida"; when it paints with its load done (lists filled), print "listada" and leave.
class SondaInicio : public QObject
{
public:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::Paint || !obj->isWidgetType())
            return false;
        auto *principal = qobject_cast<frmprincipal *>(static_cast<QWidget *>(obj)->window());
        if (!principal)
            return false;
        if (!std::exchange(m_exibida, true))
            std::printf("exibida\n");
        if (!principal->carregando()) {
            std::printf("listada\n");
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        std::fflush(stdout);
        return false;
    }

private:
    bool m_exibida = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    // The file's key takes a tenth of a second to derive: it is derived while Qt starts.
    try {
        AnteciparConexao();
    } catch (const std::exception &) {
        // The open itself reports what fails.
    }
    QApplication app(argc, argv);
    prepararFiosDaPintura();
    QLocale::setDefault(fmt::ptBR());
    // Qt's own file, input and print dialogs speak the program's language.
    dlg::TraduzirQt();
    LerListasPeloRotulo();
    // The program ends when the login window is unloaded, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    SondaInicio sonda;
    if (qEnvironmentVariableIsSet("QUILLON_SAIR_AO_EXIBIR"))
        app.installEventFilter(&sonda);

    try {
        // The database itself is opened (and made, on a first start) by the login window's
        // AbrirConexao, which reports its own failures.
        PrepararInicio();
        InstalarManual();
    } catch (const std::exception &e) {
        dlg::erro(
            QString::fromUtf8(e.what()), QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
    }

    RegistrarSubsistemas();
    frmlogin::abrir();

    try {
        return app.exec();
    } catch (const std::exception &e) {
        dlg::erro(QString::fromUtf8(e.what()));
        return 1;
    }
}
