#pragma once

namespace agenda {
// The main window's items of the agenda: the appointment list, the appointment listings and the
// service order.
void RegistrarAgenda();

} // namespace agenda
