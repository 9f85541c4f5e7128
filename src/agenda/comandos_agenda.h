#pragma once

namespace agenda {
// The main window's items of the agenda: the appointment list, the appointment listings, the
// service order, the two interest calculators and the calendar.
void RegistrarAgenda();

} // namespace agenda
