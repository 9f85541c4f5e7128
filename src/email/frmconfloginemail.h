#pragma once
// The SMTP login window: the user name (settings) and the password (the system's keyring) with
// which the report and statistics mails log in.
#include "platform/forms.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace correio {

class frmconfloginemail : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmconfloginemail(QWidget *parent = nullptr);

    QLineEdit *txtnome;
    QLineEdit *txtsenha;
    QPushButton *cmdsalvar;

    // "Salvar dados": the name to the settings, the password to the keyring, then closes; when the
    // keyring refuses, says so and stays open (the password is never written anywhere else).
    void cmdsalvar_Click();

private:
    bool m_senhaIlegivel = false; // the keyring was locked or absent when the window opened
};

} // namespace correio
