#pragma once
// The forms registry: one instance per window class, loaded on first use and destroyed on unload.
#include "platform/opcoes.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>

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

// The window's one instance, loaded now when it is not.
template <class T> T *form()
{
    if (T *j = carregado<T>())
        return j;
    T *j = new T();
    registrar(std::type_index(typeid(T)), j);
    return j;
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
//  - It opens with the focus on the first box of its tab order the user types into (a text, date
//    or number box, a drop-down list); in a window with none, on its first list; else on its
//    first control that is not a tab strip or a toolbar's button; unless its own code gave the
//    focus to a control before.
//  - Enter on a focused button presses it, as its click does. Qt does so only for a dialog's
//    buttons left to be its default one, and the program's buttons never are (Enter in a field
//    must not press them); a field keeps its own Enter.
void atenderTeclado(QWidget *janela);

// Tab follows the controls in this order, each once, and on from the last to whatever followed
// it. A date box takes its place as a whole: moving only its line would leave the box behind as a
// stop of its own, which hands the focus to the line wherever that now stands.
void definirOrdemTab(const QList<QWidget *> &ordem);

// Cuts what the window's controls and the application still have connected to it (see ~Janela).
void desligarDaJanela(QWidget *janela);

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
    // Tab from any control of the window comes here: its groups of options are one stop each.
    bool focusNextPrevChild(bool proximo) override
    {
        UmaParadaPorGrupo(this);
        return Base::focusNextPrevChild(proximo);
    }
    void closeEvent(QCloseEvent *e) final
    {
        aoFechar(e);
        if (e->isAccepted())
            forms::esquecer(this);
    }
};

} // namespace plataforma
