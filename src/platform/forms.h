#pragma once
// The forms registry: one instance per window class, loaded on first use and destroyed on unload.
#include "platform/opcoes.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <typeindex>

class QMenu;

namespace plataforma {

namespace forms {

void registrar(std::type_index tipo, QWidget *janela);
void esquecer(QWidget *janela);
QWidget *buscar(std::type_index tipo);
// Unloads one window: its close steps run; a window that refuses stays loaded. True when unloaded.
bool descarregar(QWidget *janela);
// Unloads every loaded window, the newest first.
void descarregarTodos();
QList<QWidget *> carregados();

template <class T> T *carregado()
{
    return static_cast<T *>(buscar(std::type_index(typeid(T))));
}

// Room for a window to be made: Qt and the fonts' library end the program on an allocation of
// theirs that fails. Throws std::bad_alloc when even that cannot be had (see exigirFolga).
void exigirFolgaDeJanela();

// Tells the user that the memory ran out (the system's sentence for it): in a box where there is
// room for one, else on standard error. Throws nothing.
void avisarFaltaDeMemoria() noexcept;

// Runs what opens windows (a menu item's action). When the memory runs out on the way
// (std::bad_alloc), every window loaded since it began is let go whole, its close steps skipped,
// and the box says the memory ran out; the program goes on. False then.
bool abrirOuLargar(const std::function<void()> &acao);

// The window's one instance, loaded now when it is not.
template <class T> T *form()
{
    if (T *j = carregado<T>())
        return j;
    exigirFolgaDeJanela();
    // A window made but not registered (no memory left for its entry) goes at once.
    std::unique_ptr<T> j(new T());
    registrar(std::type_index(typeid(T)), j.get());
    return j.release();
}

// Brings the window to the front, shown and active.
inline void mostrar(QWidget *janela)
{
    janela->show();
    janela->raise();
    janela->activateWindow();
}

// The window's one instance (loaded now when it is not), brought to the front.
template <class T> T *mostrar()
{
    T *j = form<T>();
    mostrar(j);
    return j;
}

template <class T> bool descarregar()
{
    T *j = carregado<T>();
    return j ? descarregar(j) : true;
}

// The layouts from `w` up to its window redone now: a change of size that climbs them (a label
// given more lines) is laid out before the next paint, not one level at each pass of the event
// loop, each with a repaint of its own.
void assentarDisposicao(QWidget *w);

// A hidden window made ready to be shown: polished, laid out, its native window and its image
// made, so that showing it later is little more than its paint (a window built while its figures
// are read). With `fundo`, its background is painted into the image as well, the image's memory
// touched before the first paint: for a window filled whole before it is shown, whose first paint
// is its only one.
void prepararExibicao(QWidget *janela, bool fundo = false);

// The window's accessible name kept equal to its caption, whenever the caption changes: a window
// shared by several openers is announced as it is titled now.
void nomearPelaLegenda(QWidget *janela);

// The window answers the keyboard:
//  - It opens with the focus on the first box on screen the user types into (a text, date or
//    number box, a drop-down list), or on the options above it that stand before any list; in a
//    window with none, on its first list; else on its first control that is not a tab strip or a
//    toolbar's button; unless its own code gave the focus to a control before.
//  - Enter on a focused button presses it, as its click does. Qt does so only for a dialog's
//    buttons left to be its default one, and the program's buttons never are (Enter in a field
//    must not press them); a field keeps its own Enter.
//  - Escape that no control took (an open pick list closes first, an edit in a list is dropped)
//    closes the window as its close box does: through its close steps, which may ask or refuse.
void atenderTeclado(QWidget *janela);

// Pops the menu up at `global`. Asked for from the keyboard, it opens on its first item, active
// and so told to a screen reader, as a menu of the menu bar opened by a key does, and Enter chooses
// it; opened by the mouse, on none.
void abrirMenu(QMenu *menu, const QPoint &global, bool peloTeclado);

// Escape leaves the window alone: the main window, the windows that stand before it or in its
// place (the start login, the lock screen), and a dialog whose own Escape does something else.
void manterEscape(QWidget *janela);

// The controls Tab stops at in the window, in their order on screen: top to bottom, and left to
// right within a row. A layout or a panel (a frame, a tab's page) is read as a whole where it
// stands, so a column of fields goes down before the list beside it, and a "+" follows its box.
// Shown, enabled controls Tab reaches only; `tambem`, when given, takes its place among them.
QList<QWidget *> ordemNaTela(QWidget *janela, QWidget *tambem = nullptr);

// The control Tab (Shift+Tab: `adiante` false) moves to from `de`, round the window in the order
// on screen; from no control, the first (the last). Null when no other control takes the focus.
QWidget *proximoNaTela(QWidget *janela, QWidget *de, bool adiante);

// Cuts what the window's controls and the application still have connected to it (see ~Janela).
// Asks for no memory and throws nothing: it runs too for a window whose construction failed.
void desligarDaJanela(QWidget *janela) noexcept;

} // namespace forms

// Base of every window: a close that goes through unloads the window (it leaves the registry at
// once and is deleted). Subclasses put their unload steps in aoFechar and may refuse there.
template <class Base> class Janela : public Base
{
public:
    explicit Janela(QWidget *parent = nullptr)
        : Base(parent)
    {
        this->setAttribute(Qt::WA_DeleteOnClose);
        forms::nomearPelaLegenda(this);
        forms::atenderTeclado(this);
    }
    // The window's own part is gone once this runs, but ~QDialog and ~QWidget still hide it, take
    // the focus from its controls and delete them one by one: a box reports its edit finished, the
    // application the focus changed. None of that may reach the window any more.
    ~Janela() override { forms::desligarDaJanela(this); }

protected:
    virtual void aoFechar(QCloseEvent *) { }
    // Tab goes by the order on screen, whatever order the controls were made in; its groups of
    // options are one stop each.
    bool focusNextPrevChild(bool adiante) override
    {
        UmaParadaPorGrupo(this);
        if (QWidget *w = forms::proximoNaTela(this, this->focusWidget(), adiante)) {
            w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return Base::focusNextPrevChild(adiante);
    }
    void closeEvent(QCloseEvent *e) final
    {
        aoFechar(e);
        if (e->isAccepted())
            forms::esquecer(this);
    }
};

} // namespace plataforma
