#pragma once
// The user name and password boxes of the users window and the lock screen: the focused box light
// yellow and the other white, both white once the focus leaves them, Enter moving on as Tab does,
// every typed password character shown as "#", both limited as the other text fields.
#include "admin/camada.h"

#include <QObject>

class QLineEdit;
class QWidget;

namespace administracao {

class CaixasLogin : public QObject
{
public:
    CaixasLogin(QWidget *janela, QLineEdit *usuario, QLineEdit *senha);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void pintar(QLineEdit *caixa, bool foco);
    QWidget *m_janela;
    QLineEdit *m_usuario;
    QLineEdit *m_senha;
};

} // namespace administracao
