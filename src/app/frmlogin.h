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
    // decision opened the main window. Null when the memory ran out for this window: the user was
    // told, and the program ends with status 1.
    static frmlogin *abrir();

    // The start-up decision: with exigirlogin "0" this window hides and the main window shows.
    void carregar();
    void cmdentrar_Click();
    void cmdcancelar_Click();

    // What ends the program, with its exit status, once every window is unloaded; tests replace it.
    static std::function<void(int)> &aoTerminar();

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
    // Shown where its room can be had: a window shown without room for its image is painted with
    // nothing, and Qt ends the program at its first paint. False when it cannot.
    bool exibir();
    // Unloaded, every other window with it, the program ending with status 1 (the memory ran out).
    void terminarSemMemoria();
    bool m_descarregando = false;
    int m_codigoSaida = 0;
    // After a refused attempt cmdentrar waits (shared with the lock screen).
    nucleo::EsperaTentativas *m_espera;
};

} // namespace aplicacao
