#include "platform/leitor.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// A window of the program made from a plain widget: Qt reads it as a "client" part of nothing.
// Dialogs and main windows are read as such already.
bool janelaDeWidgetSimples(QWidget *w)
{
    return w->isWindow() && w->property(MarcaJanela).toBool() && !w->inherits("QDialog") && !w->inherits("QMainWindow");
}

QAccessibleInterface *fabricaLeitor(const QString &classe, QObject *objeto)
{
    if (!objeto || !objeto->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(objeto);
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
