#pragma once
// The lock screen "Login do usuário" ("Software Bloqueado"): every other window of the program is
// hidden until a recorded user's name and password are given; "Cancelar" and the close box end the
// program.
#include "admin/camada.h"
#include "platform/forms.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace administracao {

class CaixasLogin;

class frmloginsoft : public Janela<QWidget>
{
    Q_OBJECT
public:
    frmloginsoft();

    // "Bloquear software": hides every other shown window and shows this one with empty boxes.
    void bloquear();
    void cmdentrar_Click();
    void cmdcancelar_Click();
    // The windows hidden by the lock that are waiting to be shown again.
    bool bloqueado() const { return !m_ocultas.isEmpty(); }

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLineEdit *txtusuario;
    QLineEdit *txtsenha;
    QPushButton *cmdentrar;
    QPushButton *cmdcancelar;

protected:
    void aoFechar(QCloseEvent *e) override;

private:
    void liberar();
    void limpar();
    QList<QPointer<QWidget>> m_ocultas;
    QPointer<QWidget> m_ativa;
    bool m_encerrando = false;
};

// The main menu's "Bloquear software".
void BloquearSoftware();

} // namespace administracao
