#include "platform/laco.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

namespace plataforma {

namespace {

// On the window's thread only: an application's event filter sees the events of that thread's
// objects.
class Retencao : public QObject
{
public:
    std::vector<QPointer<QObject>> adiadas;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::DeferredDelete)
            return false;
        adiadas.emplace_back(o);
        return true;
    }
};

int profundidade = 0;
Retencao *retencao = nullptr;

} // namespace

LacoAninhado::LacoAninhado()
{
    if (profundidade++ > 0 || !QCoreApplication::instance())
        return;
    retencao = new Retencao;
    QCoreApplication::instance()->installEventFilter(retencao);
}

LacoAninhado::~LacoAninhado()
{
    if (--profundidade > 0 || !retencao)
        return;
    Retencao *r = std::exchange(retencao, nullptr);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(r);
    // Posted from here, below the loop: run once control is back in the loop that called it.
    for (const QPointer<QObject> &o : r->adiadas)
        if (o)
            o->deleteLater();
    delete r;
}

bool LacoAninhado::adiada(const QObject *o)
{
    if (!retencao || !o)
        return false;
    for (const QPointer<QObject> &a : retencao->adiadas)
        if (a == o)
            return true;
    return false;
}

void atenderEventos(QEventLoop::ProcessEventsFlags flags)
{
    const LacoAninhado laco;
    QCoreApplication::processEvents(flags);
}

} // namespace plataforma
