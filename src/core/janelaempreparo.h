#pragma once
// A window of figures built hidden while they are read.
#include "platform/forms.h"

#include <functional>

namespace nucleo {

// The window J of figures being read: montar(), run while they are read (CalculoAparte::calcular's
// `enquanto`), builds it hidden when it is not open and makes it ready to show
// (forms::prepararExibicao), so that it only has to be shown when they come; on the way out, a J
// built so and still hidden (no figures came, or none worth showing) is unloaded unseen. A J open
// before is left as it is.
template <class J> class JanelaEmPreparo
{
public:
    JanelaEmPreparo()
        : m_aberta(plataforma::forms::carregado<J>() != nullptr)
    {
    }
    ~JanelaEmPreparo()
    {
        if (J *j = plataforma::forms::carregado<J>(); j && !m_aberta && !j->isVisible())
            plataforma::forms::descarregar(j);
    }
    JanelaEmPreparo(const JanelaEmPreparo &) = delete;
    JanelaEmPreparo &operator=(const JanelaEmPreparo &) = delete;
    // `fundo`: as for forms::prepararExibicao.
    std::function<void()> montar(bool fundo = false) const
    {
        return [aberta = m_aberta, fundo] {
            if (!aberta)
                plataforma::forms::prepararExibicao(plataforma::forms::form<J>(), fundo);
        };
    }

private:
    bool m_aberta;
};

} // namespace nucleo
