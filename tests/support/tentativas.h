#pragma once
// The wait after refused logins (core/tentativas.h), watched by the login and lock screen tests.
class QPushButton;

namespace teste {

// Until the wait that holds `botao` (a window's attempt button) ticks once more: it has then read
// the program's clock again, so the button shows what the clock now says. False when no tick comes
// (no wait runs).
bool proximoTique(QPushButton *botao);

} // namespace teste
