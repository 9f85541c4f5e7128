#include "support/leitorativo.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace teste {

namespace {
QList<QPointer<QObject>> *g_nomes = nullptr;

QPlatformAccessibility *acessibilidade()
{
    QPlatformIntegration *p = QGuiApplicationPrivate::platformIntegration();
    return p ? p->accessibility() : nullptr;
}
} // namespace

LeitorAtivo::LeitorAtivo()
{
    g_nomes = &m_nomesMudados;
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
    g_nomes = nullptr;
}

bool LeitorAtivo::nomeMudou(const QObject *objeto) const
{
    for (const QPointer<QObject> &o : m_nomesMudados)
        if (o == objeto)
            return true;
    return false;
}

void LeitorAtivo::anotar(QAccessibleEvent *e)
{
    if (g_nomes && e->type() == QAccessible::NameChanged)
        g_nomes->append(e->object());
}

} // namespace teste
