/*
 * Runs a window bench inside a real Qt application and times a window from the click to its paint.
 * principal chooses the platform, makes the Aplicacao and goes either to one measurement or to the
 * whole bench. For a window, abrirJanela sets `alvo`, clears `pinturas`, restarts `relogio` and
 * runs the click; notify then adds a time to `pinturas` at each finished paint, and esperarPintura
 * turns the event loop until one arrives. These three public members are the shared state, so they
 * must be set before the events to be timed.
 */
#include "medida/aplicacao.h"

#include "medida/dados.h"

#include "app/frmprincipal.h"
#include "core/conexao.h"
#include "platform/forms.h"

#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace medida {

QByteArray tela()
{
    return qgetenv("QT_QPA_PLATFORM");
}

void escolherTela(Tela preferida)
{
    // A platform already set in the environment wins. Qt reads this variable as the application is
    // constructed, so the call must come before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM",
            preferida == Tela::X && !qEnvironmentVariableIsEmpty("DISPLAY") ? QByteArray("xcb")
                                                                            : QByteArray("offscreen"));
}

bool Aplicacao::notify(QObject *o, QEvent *e)
{
    const QEvent::Type t = e->type();
    const bool quadro = t == QEvent::Expose || t == QEvent::UpdateRequest;
    // Counts the expose and update events being delivered, which can nest; the bool adds 1 or 0.
    m_profundidade += quadro;
    const bool r = QApplication::notify(o, e);
    m_profundidade -= quadro;
    if (t == QEvent::Paint && alvo && o->isWidgetType()) {
        auto *w = static_cast<QWidget *>(o);
        const QWindow *janela = w->window()->windowHandle();
        if (janela && janela->isExposed() && alvo(w))
            m_pintou = true;
    }
    // A paint is delivered inside the event that asked for the frame, so its time waits until the
    // outermost one has returned. Several paints of the widget in one frame give a single time.
    if (m_pintou && m_profundidade == 0) {
        m_pintou = false;
        pinturas.push_back(relogio.nsecsElapsed() / 1e9);
    }
    return r;
}

double Aplicacao::esperarPintura()
{
    // Only paints after this call count, so earlier entries need not be cleared. After 30 s
    // without one the result is -1.
    const size_t antes = pinturas.size();
    QElapsedTimer limite;
    limite.start();
    while (pinturas.size() == antes && limite.elapsed() < 30000)
        processEvents(QEventLoop::AllEvents, 5);
    return pinturas.size() > antes ? pinturas.back() : -1;
}

void janelaJaAberta(Aplicacao &app)
{
    // Static, so the main window is shown once in the process and later calls return at once.
    static QWidget *principal = nullptr;
    if (principal)
        return;
    principal = plataforma::forms::form<aplicacao::frmprincipal>();
    principal->show();
    app.alvo = [](QWidget *w) { return w == principal; };
    app.relogio.start();
    app.esperarPintura();
    app.alvo = nullptr;
    // 300 ms of event loop let work queued at start-up run now, not inside the first timed click.
    QElapsedTimer ocioso;
    ocioso.start();
    while (ocioso.elapsed() < 300)
        app.processEvents(QEventLoop::AllEvents, 10);
}

void abrirJanela(Aplicacao &app, const std::function<void()> &clique, const std::function<bool(QWidget *)> &alvo)
{
    // Must come before `alvo` is set, since the first call uses that member itself and leaves it
    // null.
    janelaJaAberta(app);
    const Memoria antes = memoria();
    app.alvo = alvo;
    app.pinturas.clear();
    const long paginas = paginasNovas();
    // The longest the user's input waited meanwhile: the gap between two turns of a timer that
    // wants one every 10 ms.
    QElapsedTimer entreTurnos;
    qint64 maiorPausa = 0;
    QTimer turnos;
    // A click that holds the event loop for 400 ms delays the next turn, which then reads a gap of
    // at least 400 ms.
    QObject::connect(&turnos, &QTimer::timeout, [&] { maiorPausa = std::max(maiorPausa, entreTurnos.restart()); });
    turnos.start(10);
    entreTurnos.start();
    app.relogio.start();
    clique();
    const double carregada = app.relogio.nsecsElapsed() / 1e9;
    // Waits for a paint after the click has returned. If the window also painted during the click,
    // at 0.2 s, and again at 0.5 s, "primeira_tela" is 0.2 and "completa" 0.5.
    const double completa = app.esperarPintura();
    turnos.stop();
    // The last gap is still open when the timer stops, so it is counted by hand.
    maiorPausa = std::max(maiorPausa, entreTurnos.elapsed());
    // Taken before the picture, whose image would raise the peak.
    const Memoria depois = memoria();
    // A picture of the window as the user then sees it, to look at.
    if (const QString foto = qEnvironmentVariable("QUILLON_BENCH_FOTO"); !foto.isEmpty())
        for (QWidget *w : QApplication::allWidgets())
            if (w->isVisible() && alvo(w))
                w->window()->grab().save(foto);
    informar("abertura_paginas", double(paginasNovas() - paginas));
    informar("maior_pausa", double(maiorPausa) / 1e3);
    informar("primeira_tela", app.pinturas.empty() ? -1 : app.pinturas.front());
    informar("carga_sem_pintura", carregada);
    informar("completa", completa);
    informar("rss_antes", antes.rss);
    informar("pico", depois.pico);
    informar("rss_depois", depois.rss);
}

int principal(int argc, char **argv, Tela preferida, const std::function<void(Aplicacao &, const Filho &)> &medicao,
    const std::function<void(const Pedido &)> &bancada)
{
    escolherTela(preferida);
    Aplicacao app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (const auto f = filhoPedido(argc, argv)) {
        abrirBanco(f->pasta);
        medicao(app, *f);
        // The forms go before the connection closes, so that none is left open on a closed
        // database.
        plataforma::forms::descarregarTodos();
        nucleo::FecharConexao();
        return 0;
    }
    bancada(pedido(argc, argv));
    return 0;
}

std::function<void(Aplicacao &, const Filho &)> leituraOuJanela(void (*leitura)(), void (*janela)(Aplicacao &))
{
    return [leitura, janela](Aplicacao &app, const Filho &f) {
        if (f.modo == "leitura")
            leitura();
        else
            janela(app);
    };
}

std::function<void(const Pedido &)> porTamanho(std::vector<int> padrao, std::function<void(int, const QString &)> medir)
{
    // Both are moved into the closure because it runs after this function has returned.
    return [padrao = std::move(padrao), medir = std::move(medir)](const Pedido &p) {
        for (int n : p.tamanhosOu(padrao))
            medir(n, p.pasta);
    };
}

} // namespace medida
