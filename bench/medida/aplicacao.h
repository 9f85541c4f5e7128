#pragma once
// A window bench's application: the screen it shows its windows on, the moment a window's paint
// has reached it, the program's main window on screen before a click, a window opened and timed
// from its menu item, and the bench's main.
#include "medida/processos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <functional>
#include <vector>

namespace medida {

// The platform the windows are shown on: "xcb" on an X display (bench/executar starts one where
// the machine has none), "offscreen" elsewhere.
QByteArray tela();

// What a bench shows its windows on when QT_QPA_PLATFORM does not say: with X, the X display when
// there is one, so that the times are what a user waits for, else offscreen; or always offscreen.
enum class Tela { X, Offscreen };
void escolherTela(Tela preferida = Tela::X);

// The application of a window bench. It tells when a widget of interest has been painted on a
// shown window and that paint has reached the screen: the end of the expose or update that
// painted it (the offscreen platform maps a window with an expose event, as a desktop does).
class Aplicacao : public QApplication
{
public:
    using QApplication::QApplication;

    // Whether a painted widget is the one awaited (its window's exposure is checked here).
    std::function<bool(QWidget *)> alvo;
    // Seconds since the clock started, at each finished paint of the widget of interest.
    std::vector<double> pinturas;
    QElapsedTimer relogio;

    bool notify(QObject *o, QEvent *e) override;

    // Runs the event loop until the widget of interest has been painted again (at most 30 s);
    // the time of that paint.
    double esperarPintura();

private:
    int m_profundidade = 0;
    bool m_pintou = false;
};

// The program's main window on screen, as it is when the user clicks a menu item: its menus,
// toolbars and lists painted (the platform, the style and the fonts ready), its start-up work
// done.
void janelaJaAberta(Aplicacao &app);

// A window opened as its menu item opens it (`clique`), on a program whose main window is already
// on screen, timed from the click (its construction included) until `alvo` says the widget awaited
// has had its first real paint: the figures "primeira_tela", "carga_sem_pintura" (the click's own
// work, before any paint), "completa", the process's memory before the click ("rss_antes") and
// after ("pico", "rss_depois"), and the pages touched for the first time ("abertura_paginas").
void abrirJanela(Aplicacao &app, const std::function<void()> &clique, const std::function<bool(QWidget *)> &alvo);

// A window bench's main: its windows' platform chosen, the application made in Brazilian
// Portuguese; then, when the command line asks for one, that one measurement (`medicao`) on the
// data file of its folder opened (and closed after it), else the whole bench (`bancada`).
int principal(int argc, char **argv, Tela preferida, const std::function<void(Aplicacao &, const Filho &)> &medicao,
    const std::function<void(const Pedido &)> &bancada);

// The measurement of a bench of two kinds: "leitura", the reads of the rows without a window, and
// any other, its window.
std::function<void(Aplicacao &, const Filho &)> leituraOuJanela(void (*leitura)(), void (*janela)(Aplicacao &));

// A whole bench that measures each size asked for (`padrao` when none is) with the data kept in the
// folder asked for: `medir(size, folder)`.
std::function<void(const Pedido &)> porTamanho(
    std::vector<int> padrao, std::function<void(int, const QString &)> medir);

} // namespace medida
