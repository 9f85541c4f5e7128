#include "area.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

// After Qt's headers: Xlib's macros (None, KeyPress, FocusIn …) would rename Qt's own names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cstdlib>
#include <poll.h>
#include <xcb/xcb.h>

namespace teste::area {

namespace {

// A connection of the test's own, apart from the program's: what it sends is the desktop's doing.
Display *tela()
{
    static Display *d = [] {
        Display *aberta = XOpenDisplay(nullptr);
        if (!aberta)
            std::abort();
        return aberta;
    }();
    return d;
}

// Every request the program made so far carried out by the X server.
void sincronizarPrograma()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "not on an X server";
    xcb_connection_t *c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool haGerenciador()
{
    Display *d = tela();
    const Atom verificacao = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom tipo = 0;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char *dados = nullptr;
    const bool ha = XGetWindowProperty(d, DefaultRootWindow(d), verificacao, 0, 1, False, AnyPropertyType, &tipo,
                        &formato, &n, &resto, &dados)
            == Success
        && n > 0;
    if (dados)
        XFree(dados);
    return ha;
}

// The window manager answers a request of ours once it has handled all it got before: the
// program's activations and maps among them.
void rodadaDoGerenciador()
{
    if (!haGerenciador())
        return;
    Display *d = tela();
    const Window raiz = DefaultRootWindow(d);
    const Window w = XCreateSimpleWindow(d, raiz, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, w, PropertyChangeMask);
    const Atom pedido = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom resposta = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = pedido;
    e.xclient.format = 32;
    XSendEvent(d, raiz, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
    bool respondeu = false;
    while (!respondeu) {
        if (XPending(d) == 0) {
            pollfd p { ConnectionNumber(d), POLLIN, 0 };
            // A manager that never answers is a broken desktop, not a slow one.
            ASSERT_GT(poll(&p, 1, 60'000), 0) << "the window manager did not answer";
            continue;
        }
        XEvent r;
        XNextEvent(d, &r);
        respondeu = r.type == PropertyNotify && r.xproperty.window == w && r.xproperty.atom == resposta;
    }
    XDestroyWindow(d, w);
    XSync(d, False);
}

// The program's shown window whose X window has the keyboard.
QWidget *comOTecladoNoServidor()
{
    Window foco = 0;
    int volta = 0;
    XGetInputFocus(tela(), &foco, &volta);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() && Window(w->internalWinId()) == foco)
            return w;
    return nullptr;
}

bool tudoNaTela()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && !w->windowHandle()->isExposed())
            return false;
    return true;
}

} // namespace

QString gerenciador()
{
    return qEnvironmentVariable("QUILLON_GERENCIADOR", QStringLiteral("nenhum"));
}

void tecla(unsigned long simbolo, bool shift)
{
    Display *d = tela();
    const KeyCode codigo = XKeysymToKeycode(d, KeySym(simbolo));
    const KeyCode maiuscula = XKeysymToKeycode(d, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(d, maiuscula, True, CurrentTime);
    XTestFakeKeyEvent(d, codigo, True, CurrentTime);
    XTestFakeKeyEvent(d, codigo, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(d, maiuscula, False, CurrentTime);
    XSync(d, False);
}

void digitar(const QString &texto)
{
    for (const QChar c : texto) {
        const QByteArray nome(1, char(c.toLower().toLatin1()));
        tecla(XStringToKeysym(nome.constData()), c.isUpper());
    }
}

QWidget *assentar()
{
    QWidget *antes = nullptr;
    for (int vez = 0;; ++vez) {
        // A keyboard handed back and forth for good is a fault of its own.
        if (vez == 50) {
            ADD_FAILURE() << "the keyboard never settles";
            return antes;
        }
        EXPECT_TRUE(QTest::qWaitFor(tudoNaTela)) << "a window never reached the screen";
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        sincronizarPrograma();
        rodadaDoGerenciador();
        QWidget *agora = comOTecladoNoServidor();
        // The program hears of it through the X server's events, after this connection did.
        EXPECT_TRUE(QTest::qWaitFor([agora] {
            if (agora)
                return QApplication::activeWindow() == agora;
            const QWindow *foco = QGuiApplication::focusWindow();
            return !foco || !foco->isVisible();
        })) << "the program does not know where the keyboard is";
        if (vez > 0 && agora == antes)
            return agora;
        antes = agora;
    }
}

} // namespace teste::area
