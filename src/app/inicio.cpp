#include "app/inicio.h"

#include "app/ferramentas.h"
#include "app/frmlogin.h"
#include "app/frmprincipal.h"
#include "app/subsistemas.h"
#include "core/conexao.h"
#include "platform/aparte.h"
#include "platform/campos.h"
#include "platform/dialogs.h"
#include "platform/formats.h"
#include "platform/forms.h"
#include "platform/memoria.h"

#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <exception>
#include <new>
#include <utility>

using namespace plataforma;
using namespace nucleo;

namespace aplicacao {

namespace {

// Room asked for before Qt starts: its platform, fonts and styles take some tens of megabytes, and
// an allocation of theirs that fails ends the program.
constexpr size_t FolgaDoInicio = size_t(64) << 20;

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

void naSaidaDeErro(const char *texto)
{
    std::fputs(texto, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// With Qt up: the first window, then the event loop.
int iniciar(QApplication &app)
{
    // Threads short meanwhile (their stacks' room taken as Qt started): no box can be painted.
    try {
        prepararFiosDaPintura();
    } catch (const FioRecusado &e) {
        naSaidaDeErro(e.what());
        return 1;
    }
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
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &e) {
        dlg::erro(
            QString::fromUtf8(e.what()), QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: "));
    }

    RegistrarSubsistemas();
    // Without room for the login window the user has been told, and the program ends.
    if (!frmlogin::abrir())
        return 1;
    return rodarAteOFim();
}

int executar(int argc, char **argv)
{
    // Threads short (the user's limit of threads reached, or no room for their stacks): Qt's D-Bus
    // connection, asked for by the first window, would wait for good for a thread of its own, and
    // so would its paints and its end for its pool's. Said before Qt starts.
    try {
        exigirFiosDoInicio();
    } catch (const FioRecusado &e) {
        naSaidaDeErro(e.what());
        return 1;
    }
    exigirFolga(FolgaDoInicio);
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    // The file's key takes a tenth of a second to derive: it is derived while Qt starts.
    try {
        AnteciparConexao();
    } catch (const std::exception &) {
        // The open itself reports what fails.
    }
    QApplication app(argc, argv);
    try {
        return iniciar(app);
    } catch (const std::bad_alloc &) {
        forms::avisarFaltaDeMemoria();
        return 1;
    }
}

} // namespace

int rodarAteOFim()
{
    try {
        return QApplication::exec();
    } catch (const std::bad_alloc &) {
        forms::avisarFaltaDeMemoria();
    } catch (const std::exception &e) {
        try {
            dlg::erro(QString::fromUtf8(e.what()));
        } catch (...) {
            naSaidaDeErro(e.what());
        }
    }
    return 1;
}

int executarPrograma(int argc, char **argv)
{
    try {
        return executar(argc, argv);
    } catch (const std::bad_alloc &) {
        // Before the first window, or Qt gone by now: on standard error.
        forms::avisarFaltaDeMemoria();
        return 1;
    }
}

} // namespace aplicacao
