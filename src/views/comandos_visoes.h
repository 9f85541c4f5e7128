#pragma once

namespace visoes {
// The menu items of the period views: the movement of the day, month and year, the due dates of
// the month and the day, the months of a year, the ten largest, the half-years and the period
// summaries.
void RegistrarVisoes();

} // namespace visoes
