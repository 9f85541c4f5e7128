#pragma once
// The calendar window frmcalendario ("Calendário"): a month calendar to consult, opened on today.
#include "platform/forms.h"

#include <QWidget>

class QCalendarWidget;

namespace agenda {

class frmcalendario : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmcalendario();

    QCalendarWidget *Calendar1 = nullptr;
};

// The main window's "Calendário".
void AbrirCalendario();

} // namespace agenda
