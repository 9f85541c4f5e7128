#pragma once
// The focus colours of the e-mail windows' boxes.
#include <QColor>

class QWidget;

namespace correio {

// Paints the box `realce` while it has the focus and `normal` when it leaves.
void ColorirNoFoco(QWidget *caixa, const QColor &realce, const QColor &normal);

} // namespace correio
