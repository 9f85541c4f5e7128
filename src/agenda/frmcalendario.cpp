/*
 * Shows a month calendar that fills a fixed-size window, with today selected when the window is
 * built. It is for looking up dates only: no signal of the calendar is connected here and nothing
 * is stored.
 */
#include "agenda/frmcalendario.h"

#include "platform/datebox.h"
#include "platform/sistema.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace agenda {

using namespace plataforma;

frmcalendario::frmcalendario()
{
    setObjectName(QStringLiteral("frmcalendario"));
    setWindowTitle(QStringLiteral("Calendário"));
    Calendar1 = NovoCalendario(this, QStringLiteral("Calendar1"), QStringLiteral("Calendário"));
    Calendar1->setSelectedDate(sistema::hoje());
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Calendar1);
    resize(340, 240);
    setFixedSize(size());
}

void AbrirCalendario()
{
    forms::mostrar<frmcalendario>();
}

} // namespace agenda
