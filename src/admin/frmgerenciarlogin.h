#pragma once
// "Gerenciador de Login": lists the program's users, adds, changes and removes them (by codigo,
// passwords stored as hashes and never shown again) and switches the login at start.
#include "admin/camada.h"
#include "platform/forms.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace administracao {

class frmgerenciarlogin : public Janela<QWidget>
{
    Q_OBJECT
public:
    frmgerenciarlogin();

    // Fills the list with every user's name anew.
    void preencherLista();
    void lstusuarios_Click(QListWidgetItem *item);
    void cmdadicionar_Click();
    void cdmatualizar_Click();
    void cdmremover_Click();
    void chkusuario_Click();

    QLabel *lbltitulo;
    QLabel *lblsubtitulo;
    QListWidget *lstusuarios;
    QLineEdit *txtcodigo;
    QLineEdit *txtusuario;
    QLineEdit *txtsenha;
    QCheckBox *chkusuario;
    QPushButton *cmdadicionar;
    QPushButton *cdmatualizar;
    QPushButton *cdmremover;
    QPushButton *cmdcancelar;

private:
    void carregar();
    // The boxes hold a name and a password that may be written; otherwise says why not.
    bool dadosValidos();
    qint64 m_codigo = 0; // the user loaded by the last click on a name
};

// The main menu's "Configurar usuários".
void AbrirGerenciadorLogin();
// The main menu's "Exibir menu de login ao inicar": its tick is what the click left.
void AlternarLoginInicio();

} // namespace administracao
