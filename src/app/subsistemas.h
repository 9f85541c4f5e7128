#pragma once

namespace aplicacao {
// Lets every part of the program register its menu items and listeners; called once at start,
// before the main window is built.
void RegistrarSubsistemas();

} // namespace aplicacao
