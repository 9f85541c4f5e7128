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

// Deletes what a nested loop held once its own deferred deletion comes, an object never marked
// before; inside a nested loop begun meanwhile, that loop holds them in turn.
class Apagador : public QObject
{
public:
    explicit Apagador(std::vector<QPointer<QObject>> adiadas)
        : m_adiadas(std::move(adiadas))
    {
    }
    ~Apagador() override
    {
        for (const QPointer<QObject> &o : m_adiadas) {
            if (!o)
                continue;
            if (retencao)
                retencao->adiadas.push_back(o);
            else
                delete o.data();
        }
    }

private:
    std::vector<QPointer<QObject>> m_adiadas;
};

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
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(retencao);
    Retencao *r = std::exchange(retencao, nullptr);
    std::vector<QPointer<QObject>> adiadas = std::move(r->adiadas);
    delete r;
    if (!adiadas.empty())
        // Posted from here, below the loop: it comes once control is back in the loop that called
        // it. Not a second deleteLater of each: Qt took each as marked at the first, and drops
        // another while the object still has an event waiting.
        (new Apagador(std::move(adiadas)))->deleteLater();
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
