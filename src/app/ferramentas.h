#pragma once
// The manual page installed with the program, and the desktop's calculator and text editor.
#include "core/logotipo.h"
#include <QPixmap>
#include <QString>

namespace aplicacao {

// Copies the manual page into the data folder (when missing or out of date); returns its path.
QString InstalarManual();
// Opens the manual page at the section (empty: the top) with the default browser; where none opens
// it, a message names the page's file.
void AbrirPaginaManual(const QString &secao = {});
// Start the desktop's calculator / text editor found on PATH; a message says when none is.
void IniciarCalculadora();
void IniciarBlocoNotas();

} // namespace aplicacao
