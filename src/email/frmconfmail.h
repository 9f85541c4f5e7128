#pragma once
// The alert account window: the name, address and SMTP server the due-date alert mails use.
#include "platform/forms.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace correio {

class frmconfmail : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmconfmail(QWidget *parent = nullptr);

    QLineEdit *txtnome;
    QLineEdit *txtemail;
    QLineEdit *txtservidor;
    QPushButton *cmdenviar;

    // Leaving the address box: the server becomes "smtp." and the address's domain.
    void txtemail_LostFocus();
    // "Salvar configurações": stores the three boxes and closes (a refused address or server
    // stays to be mended).
    void cmdenviar_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

// Shows the window (the settings window's "Configurar e-mail").
void AbrirConfiguracaoEmail();

} // namespace correio
