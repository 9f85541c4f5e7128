/*
 * Puts a recording handler in place of Qt's accessibility update handler while an object of the
 * class lives, and turns the platform's accessibility on. The handler is a plain function without
 * context, so it finds the recorder through a file-wide pointer, which allows for one recorder at
 * a time. The destructor restores the former state and handler.
 */
#include "support/leitorativo.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace teste {

namespace {
LeitorAtivo *g_leitor = nullptr;

QPlatformAccessibility *acessibilidade()
{
    QPlatformIntegration *p = QGuiApplicationPrivate::platformIntegration();
    // Null without a platform integration; the callers then skip the switching.
    return p ? p->accessibility() : nullptr;
}
} // namespace

LeitorAtivo::LeitorAtivo()
{
    g_leitor = this;
    m_anterior = QAccessible::installUpdateHandler(&LeitorAtivo::anotar);
    if (QPlatformAccessibility *a = acessibilidade()) {
        m_ativo = a->isActive();
        a->setActive(true);
    }
}

LeitorAtivo::~LeitorAtivo()
{
    if (QPlatformAccessibility *a = acessibilidade())
        a->setActive(m_ativo);
    QAccessible::installUpdateHandler(m_anterior);
    g_leitor = nullptr;
}

bool LeitorAtivo::nomeMudou(const QObject *objeto) const
{
    // A QPointer turns null when its object dies, so an old record cannot match a new object at
    // the same address.
    for (const QPointer<QObject> &o : m_nomesMudados)
        if (o == objeto)
            return true;
    return false;
}

void LeitorAtivo::anotar(QAccessibleEvent *e)
{
    if (!g_leitor)
        return;
    if (e->type() == QAccessible::NameChanged)
        g_leitor->m_nomesMudados.append(e->object());
    else if (e->type() == QAccessible::Focus)
        g_leitor->m_focos.append({ e->object(), e->child() });
}

} // namespace teste
