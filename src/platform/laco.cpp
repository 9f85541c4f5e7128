#include "platform/laco.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPoint>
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

// The names running now, each with whether a round more was asked of it.
QHash<QString, bool> &emCurso()
{
    static QHash<QString, bool> h;
    return h;
}

QEventLoop::ProcessEventsFlags flags(Entrada entrada)
{
    return entrada == Entrada::DoUsuario ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}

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

void atenderEventos(Entrada entrada)
{
    const LacoAninhado laco;
    QCoreApplication::processEvents(flags(entrada));
}

int rodar(QEventLoop &laco, Entrada entrada)
{
    const LacoAninhado aninhado;
    return laco.exec(flags(entrada));
}

int executar(QDialog &janela)
{
    const LacoAninhado aninhado;
    return janela.exec();
}

QAction *executar(QMenu &menu, const QPoint &onde)
{
    const LacoAninhado aninhado;
    return menu.exec(onde);
}

EmCurso::EmCurso(const QString &nome)
    : m_nome(nome)
{
    if (emCurso().contains(nome))
        return;
    emCurso().insert(nome, false);
    m_obtido = true;
}

EmCurso::~EmCurso()
{
    if (m_obtido)
        emCurso().remove(m_nome);
}

bool EmCurso::ocupado(const QString &nome)
{
    return emCurso().contains(nome);
}

void EmCurso::pedirDeNovo()
{
    const auto i = emCurso().find(m_nome);
    if (i != emCurso().end())
        *i = true;
}

void EmCurso::esquecerPedido()
{
    if (m_obtido)
        emCurso()[m_nome] = false;
}

bool EmCurso::outroPedido()
{
    return m_obtido && std::exchange(emCurso()[m_nome], false);
}

} // namespace plataforma
