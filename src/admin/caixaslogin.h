#pragma once
// The user name and password boxes of the users window and the lock screen: the focused box light
// yellow and the other white, both white once the focus leaves them, Enter moving on as Tab does,
// every typed password character shown as "#", both limited as the other text fields.

class QLineEdit;
class QWidget;

namespace administracao {

void PrepararCaixasLogin(QWidget *janela, QLineEdit *usuario, QLineEdit *senha);

} // namespace administracao
