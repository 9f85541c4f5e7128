/*
 * Colours a box by its focus: ColorirNoFoco installs a Pintor as event filter, which repaints the
 * box on each change of focus.
 */
#include "email/foco.h"

#include "platform/campos.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace correio {

namespace {
// Has the box as its parent, so it lives as long as the box and needs no other owner. Each one
// keeps its own pair of colours.
class Pintor : public QObject
{
public:
    Pintor(QWidget *caixa, const QColor &realce, const QColor &normal)
        : QObject(caixa)
        , m_realce(realce)
        , m_normal(normal)
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            plataforma::PintarCampo(static_cast<QWidget *>(o), m_realce);
        else if (e->type() == QEvent::FocusOut)
            plataforma::PintarCampo(static_cast<QWidget *>(o), m_normal);
        // Only watches: returning false lets the box handle the event as usual, which it needs for
        // its cursor and selection.
        return false;
    }

private:
    QColor m_realce, m_normal;
};
} // namespace

void ColorirNoFoco(QWidget *caixa, const QColor &realce, const QColor &normal)
{
    caixa->installEventFilter(new Pintor(caixa, realce, normal));
}

} // namespace correio
