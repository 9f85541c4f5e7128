#pragma once
// The sending window: shown above every window while a report or statistics mail goes out.
#include "platform/forms.h"

#include <QWidget>

class QLabel;

namespace correio {

class frmenviando : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmenviando(QWidget *parent = nullptr);

    QLabel *lbltexto;
};

} // namespace correio
