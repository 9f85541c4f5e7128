#pragma once
// The lock screen "Login do usuário" ("Software Bloqueado"): every other window of the program is
// hidden and disabled, and no command runs, until a recorded user's name and password are given;
// "Cancelar" and the close box end the program.
#include "platform/forms.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nucleo {
class EsperaTentativas;
}

namespace administracao {

class frmloginsoft : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    frmloginsoft();
    ~frmloginsoft() override;

    // "Bloquear software": hides every other shown window, disables every other window (shown or
    // not) and every command, and shows this one with empty boxes.
    void bloquear();
    void cmdentrar_Click();
    void cmdcancelar_Click();
    // Until the right password or the program's end.
    bool bloqueado() const { return m_bloqueado; }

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
    // The commands and the disabled windows given back; liberar also shows the hidden windows.
    void soltar();
    void liberar();
    void limpar();
    QList<QPointer<QWidget>> m_ocultas;
    QList<QPointer<QWidget>> m_desativadas;
    QPointer<QWidget> m_ativa;
    // After a refused attempt cmdentrar waits (shared with the login window).
    nucleo::EsperaTentativas *m_espera;
    bool m_bloqueado = false;
    bool m_encerrando = false;
};

// The main menu's "Bloquear software".
void BloquearSoftware();

} // namespace administracao
