#pragma once
// What the loading window's users in this folder share among themselves (carregando.cpp,
// cargaemblocos.cpp, calculoaparte.cpp): the watch over the window being filled and the loading
// window, and the pace of the user's events. Not for the loads' callers.
#include "core/cargaemblocos.h"
#include "core/carregando.h"
#include "platform/forms.h"
#include "platform/laco.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace nucleo {

namespace interno {
inline constexpr qint64 IntervaloEventos = 30; // ms between two rounds of the user's events
} // namespace interno

// Watches the window being filled and the loading window for the user's close, while the events
// handled meanwhile are a nested loop: the deletion of a window closed then (the filled one, whose
// list the load writes into, or any other) waits for the load to unwind.
class CargaEmBlocos::Vigia : public QObject
{
public:
    explicit Vigia(QWidget *janela) { vigiarJanela(janela); }
    ~Vigia() override
    {
        if (m_carregando)
            m_carregando->removeEventFilter(this);
        if (m_janela)
            m_janela->removeEventFilter(this);
    }
    Vigia(const Vigia &) = delete;
    Vigia &operator=(const Vigia &) = delete;

    void vigiarJanela(QWidget *janela)
    {
        if (m_janela)
            m_janela->removeEventFilter(this);
        m_janela = janela;
        // The window watched is the one being filled: until the load is done it says so.
        m_enchendo.reset();
        m_enchendo.emplace(janela);
        m_vigiada = janela != nullptr;
        m_registrada = janela && plataforma::forms::carregados().contains(janela);
        if (janela)
            janela->installEventFilter(this);
    }
    void vigiarCarregando(QWidget *carregando)
    {
        if (m_carregando == carregando)
            return;
        if (m_carregando)
            m_carregando->removeEventFilter(this);
        m_carregando = carregando;
        if (carregando)
            carregando->installEventFilter(this);
    }
    std::optional<CargaInterrompida::Motivo> motivo() const
    {
        // A close that went through leaves the registry at once; its deletion comes later.
        if (plataforma::LacoAninhado::adiada(m_janela) || (m_vigiada && !m_janela)
            || (m_registrada && !plataforma::forms::carregados().contains(m_janela)))
            return CargaInterrompida::Motivo::JanelaFechada;
        if (m_carregandoFechado)
            return CargaInterrompida::Motivo::CarregandoFechado;
        return std::nullopt;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool fechou = e->type() == QEvent::Close || (e->type() == QEvent::Hide && !e->spontaneous());
        if (o == m_carregando && fechou && !Carregando::descarregando())
            m_carregandoFechado = true;
        return false;
    }

private:
    const plataforma::LacoAninhado m_laco; // first in, last out: held deletions run after the rest is undone
    QPointer<QWidget> m_janela;
    std::optional<MarcaDeCarga> m_enchendo;
    QPointer<QWidget> m_carregando;
    bool m_vigiada = false;
    bool m_registrada = false;
    bool m_carregandoFechado = false;
};

} // namespace nucleo
