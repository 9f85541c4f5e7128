#pragma once

#include <QPixmap>

namespace nucleo {

// The program's logo, drawn at the size given (pixels): the main window's and the login's picture,
// copied onto the receipt.
QPixmap LogotipoQuillon(int tamanho);

} // namespace nucleo
