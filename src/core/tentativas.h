#pragma once
// The wait after refused logins, one for the login window and the lock screen: after each refusal
// in a row the attempt button stays disabled 1 s, then 2, 4, 8, 16, at most EsperaMaxima. The wait
// follows the program's clock, read at each tick, so the window keeps answering meanwhile (and
// tests move the clock instead of sleeping). The count and the end of the wait are kept in the
// settings, so that closing and starting the program again does not start the count from zero.
#include <QDateTime>
#include <QObject>

class QLineEdit;
class QPushButton;
class QTimer;

namespace nucleo {

class EsperaTentativas : public QObject
{
public:
    // `botao` is the attempt button; Enter in `ultimaCaixa`, which would move on past the disabled
    // button to "Cancelar", does nothing while the wait runs. A button that had the focus when the
    // attempt was refused does not hand it on to "Cancelar" (where the next Enter would end the
    // program): the focus waits in `ultimaCaixa` and is back on the button when the wait ends,
    // unless the user has given it a place meanwhile: moved it elsewhere, clicked or tabbed into
    // that box (even while it was there), or pressed a key in it.
    EsperaTentativas(QPushButton *botao, QLineEdit *ultimaCaixa);

    // The wait after `falhas` refused attempts in a row.
    static int esperaAposFalhas(int falhas);
    static constexpr int EsperaMaxima = 30000;

    // A refused attempt: the button waits.
    void recusada();
    // A valid login: the next refusal waits one second again.
    void aceita();
    // Whether a refusal's wait is still running (an attempt now is not even looked at).
    bool emEspera() const;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void conferir();
    void guardar();
    void devolverFoco();
    QPushButton *m_botao;
    QLineEdit *m_caixa;
    QTimer *m_relogio;
    int m_falhas = 0;
    QDateTime m_liberarEm;
    bool m_devolverFoco = false;
};

} // namespace nucleo
