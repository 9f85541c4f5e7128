#include "platform/opcoes.h"

#include <QAbstractButton>

#include <memory>

namespace plataforma {

void AoEscolher(QAbstractButton *opcao, QObject *contexto, std::function<void()> escolhida)
{
    // A click that chooses the option toggles it between its press and its click: that click has
    // run the handler already. A click with no toggle in between is a click on the chosen option.
    struct Estado
    {
        quint64 escolhas = 0;
        quint64 noAperto = 0;
    };
    auto estado = std::make_shared<Estado>();
    QObject::connect(opcao, &QAbstractButton::toggled, contexto, [estado, escolhida](bool marcada) {
        if (!marcada)
            return;
        ++estado->escolhas;
        escolhida();
    });
    QObject::connect(opcao, &QAbstractButton::pressed, contexto, [estado] { estado->noAperto = estado->escolhas; });
    QObject::connect(opcao, &QAbstractButton::clicked, contexto, [estado, escolhida, opcao] {
        if (opcao->isChecked() && estado->escolhas == estado->noAperto)
            escolhida();
    });
}

} // namespace plataforma
