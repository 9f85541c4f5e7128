#pragma once
// The sending window: shown above every window while a report or statistics mail goes out;
// "Cancelar" stops the send.
#include "platform/forms.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace correio {

class frmenviando : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmenviando(QWidget *parent = nullptr);

    QLabel *lbltexto;
    QPushButton *cmdcancelar;
};

} // namespace correio
