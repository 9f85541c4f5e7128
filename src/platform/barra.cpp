/*
 * Builds a toolbar and its buttons on plain Qt actions; the key stored as an action's data when
 * its button is added is what the later search compares.
 */
#include "platform/barra.h"

#include <QAction>
#include <QToolBar>

namespace plataforma {

QToolBar *NovaBarra(QWidget *pai, const QString &nome)
{
    auto *b = new QToolBar(pai);
    b->setObjectName(nome);
    b->setAccessibleName(QStringLiteral("Barra de ferramentas"));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

QAction *BotaoBarra(
    QToolBar *barra, const QString &texto, const QString &chave, const QString &dica, QStyle::StandardPixmap icone)
{
    // The bar owns the new action: the returned pointer lasts no longer than the bar.
    QAction *a = barra->addAction(barra->style()->standardIcon(icone), texto);
    a->setObjectName(chave);
    a->setData(chave);
    if (!dica.isEmpty())
        a->setToolTip(dica);
    // The window has no menu that holds what its buttons do: Tab reaches each of them.
    if (QWidget *b = barra->widgetForAction(a)) {
        b->setObjectName(chave);
        b->setFocusPolicy(Qt::TabFocus);
    }
    return a;
}

QAction *BotaoDaChave(const QToolBar *barra, const QString &chave)
{
    // A separator's missing data reads as an empty string, which an empty key would match; of
    // repeated keys, the first in bar order wins.
    for (QAction *a : barra->actions())
        if (!a->isSeparator() && a->data().toString() == chave)
            return a;
    return nullptr;
}

} // namespace plataforma
