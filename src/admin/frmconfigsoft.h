#pragma once
// "Configurações do software": the report identity, the main window's background, the due-date
// alerts, start with the session, the database location and the automatic backup. Each control
// writes its setting the moment it changes; the report identity waits for "Salvar dados".
#include "platform/escrita.h"
#include "platform/forms.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace plataforma {
class ComboEscolha;
}
namespace nucleo {
struct ChaveConfig;
}

namespace administracao {

class frmconfigsoft : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    frmconfigsoft();

    // The database location shown when the window loaded; a different one at closing reloads
    // the program.
    QString localAoCarregar() const { return m_localCarga; }

    QTabWidget *XTab;
    // "Dados Básicos"
    QLineEdit *txtnome;
    QLineEdit *txtslogan;
    QLineEdit *txtsite;
    QPushButton *cmdsalvar;
    QRadioButton *optimagem1;
    QRadioButton *optimagem2;
    QLineEdit *txtimagem;
    QPushButton *cmdlocalimagem;
    // "Conf Personlizada"
    QCheckBox *chkalertavenc;
    plataforma::ComboEscolha *cbodias;
    QLabel *Label10;
    QCheckBox *chkiniciar;
    QLabel *Label6;
    // "Conf Avançada"
    QCheckBox *chkrede;
    QLineEdit *txtbd;
    QPushButton *cmdlocal;
    QPushButton *cmdredetest;
    QGroupBox *frabackup;
    QCheckBox *chkbackup;
    QRadioButton *optiniciar;
    QRadioButton *optfinalizar;
    QLineEdit *txtlocalbak;
    QPushButton *cmdlocalbak;
    QLabel *Label12;
    QGroupBox *fraalertas;
    QCheckBox *chkalertas;
    QCheckBox *chkalertar;
    QCheckBox *chkalertap;
    QPushButton *cmdmail;
    QPushButton *cmdsair;

    // The click handlers, run by a click or by the load ticking or selecting the control.
    void chkalertavenc_Click();
    void chkiniciar_Click();
    void cbodias_LostFocus();
    void chkalertap_Click();
    void chkalertar_Click();
    void chkalertas_Click();
    void chkbackup_Click();
    void chkrede_Click();
    void optiniciar_Click();
    void optfinalizar_Click();
    void optimagem1_Click();
    void optimagem2_Click();
    void cmdlocalbak_Click();
    void cmdlocalimagem_Click();
    void cmdlocal_Click();
    void cmdredetest_Click();
    void cmdsalvar_Click();

protected:
    void aoFechar(QCloseEvent *e) override;

private:
    void carregar();
    // A pick of the file dialog shown in the path box and written to the key; cancelled, nothing.
    void escolherArquivo(
        QLineEdit *caixa, const nucleo::ChaveConfig &chave, const QString &titulo, const QString &filtro, bool salvar);
    // Ticks or selects the control from code; a change runs its click handler as a click does.
    template <class Controle> void marcar(Controle *controle, bool marcado, void (frmconfigsoft::*handler)());
    // Shows the control ticked or not without running its handler (the load, a write undone).
    static void mostrarMarcado(QAbstractButton *controle, bool marcado);
    void mostrarDiasGuardados();
    // Tells a failed write (once for the whole load); true when the write reached the disk.
    bool gravado(const plataforma::Escrita &e);
    QString m_localCarga;
    bool m_fechado = false;
    bool m_carregando = false;
    plataforma::Escrita m_falhaCarga;
};

// The main menu's "Configurações" and the toolbar key "config".
void AbrirConfiguracoes();

} // namespace administracao
