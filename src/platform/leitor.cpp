#include "platform/leitor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

namespace plataforma {

namespace {

// A box whose focus sits in one of its parts: a group of those parts, never focused itself.
class GrupoDeFocoEmprestado : public QAccessibleWidget
{
public:
    explicit GrupoDeFocoEmprestado(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Grouping)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        s.focusable = false;
        return s;
    }
};

// A chart, read by its name; one without a name of its own (drawn without a title) by the caption
// of its window, which then names what it shows, as a reader names a window.
class GraficoLido : public QAccessibleWidget
{
public:
    explicit GraficoLido(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Chart)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        const QString s = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !s.isEmpty())
            return s;
        return widget()->window()->windowTitle();
    }
};

// A window of the program made from a plain widget: Qt reads it as a "client" part of nothing.
// Dialogs and main windows are read as such already.
bool janelaDeWidgetSimples(QWidget *w)
{
    return w->isWindow() && w->property(MarcaJanela).toBool() && !w->inherits("QDialog") && !w->inherits("QMainWindow");
}

// Qt reads a tab bar by its current tab but tells no reader that the name changed with it: one
// that keeps the names it was told goes on reading the tab first shown. Called once per tab bar,
// as its reading is first asked for; Qt's own reading follows.
void nomeSegueAAba(QTabBar *abas)
{
    QObject::connect(abas, &QTabBar::currentChanged, abas, [abas] {
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent e(abas, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    });
}

QAccessibleInterface *fabricaLeitor(const QString &classe, QObject *objeto)
{
    if (!objeto || !objeto->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(objeto);
    if (classe == QLatin1String("QTabBar")) {
        if (auto *abas = qobject_cast<QTabBar *>(w))
            nomeSegueAAba(abas);
        return nullptr;
    }
    if (classe == QLatin1String(objeto->metaObject()->className()) && w->property(MarcaGrafico).toBool())
        return new GraficoLido(w);
    if (classe == QLatin1String("QTabWidget") || classe == QLatin1String("QCalendarWidget")
        || classe == QLatin1String("plataforma::CaixaData"))
        return new GrupoDeFocoEmprestado(w);
    // Asked once, for the window's own class.
    if (classe == QLatin1String(objeto->metaObject()->className()) && janelaDeWidgetSimples(w))
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

} // namespace

void PrepararLeitorDeTela()
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaLeitor);
        return true;
    }();
    (void)instalada;
}

} // namespace plataforma
