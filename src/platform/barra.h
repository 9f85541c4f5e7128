#pragma once
// The toolbar of a list window: buttons with their text under the picture, each carrying a key
// ("novo", "txt", "fechar") by which the window and its tests find it.
#include <QString>
#include <QStyle>

class QAction;
class QToolBar;
class QWidget;

namespace plataforma {

// A toolbar named `nome`, read as "Barra de ferramentas".
QToolBar *NovaBarra(QWidget *pai, const QString &nome = QStringLiteral("tbrbarra"));
// A button at the end of the bar, its tool button named `chave` too and reached by Tab; an empty
// tip sets none.
QAction *BotaoBarra(
    QToolBar *barra, const QString &texto, const QString &chave, const QString &dica, QStyle::StandardPixmap icone);
// The button of a key; null when the bar has none.
QAction *BotaoDaChave(const QToolBar *barra, const QString &chave);

} // namespace plataforma
