#pragma once
// The window the program starts with: decides from login_inicia whether a login is needed, checks
// the user, and ends the program when it is unloaded.
#include "platform/forms.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace nucleo {
class EsperaTentativas;
}

namespace aplicacao {

class frmlogin : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmlogin(QWidget *parent = nullptr);

    // Loads the window (if needed), runs the start-up decision and shows the window unless the
    // decision opened the main window.
    static frmlogin *abrir();

    // The start-up decision: with exigirlogin "0" this window hides and the main window shows.
    void carregar();
    void cmdentrar_Click();
    void cmdcancelar_Click();

    // What ends the program once every window is unloaded; tests replace it.
    static std::function<void()> &aoTerminar();

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Image1;
    QFrame *Line1;
    QLineEdit *txtusuario;
    QLineEdit *txtsenha;
    QPushButton *cmdentrar;
    QPushButton *cmdcancelar;

protected:
    void aoFechar(QCloseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void mostrarPrincipal();
    bool m_descarregando = false;
    // After a refused attempt cmdentrar waits (shared with the lock screen).
    nucleo::EsperaTentativas *m_espera;
};

} // namespace aplicacao
