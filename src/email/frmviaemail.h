#pragma once
// The e-mail window: sends the user's own books to the user's own mailbox. The report page sends
// payables and receivables as a text attachment with a short HTML letter.
#include "email/cartas.h"
#include "email/contas.h"
#include "platform/forms.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace plataforma {
class CaixaData;
}

namespace correio {

class EnviadorSmtp;

class frmviaemail : public plataforma::Janela<QWidget>
{
    Q_OBJECT
public:
    explicit frmviaemail(QWidget *parent = nullptr);

    QStackedWidget *paginas;

    // The report page.
    QWidget *picret;
    QLineEdit *txtnome;
    QLineEdit *txtemail;
    QLineEdit *txtservidor;
    QPushButton *cmdlogin1;
    QCheckBox *chkpagar;
    QCheckBox *chkreceber;
    QCheckBox *chkpordata;
    plataforma::CaixaData *cboinicioret;
    plataforma::CaixaData *cbofinalret;
    QRadioButton *opttodosret;
    QRadioButton *optpendentesret;
    QRadioButton *optconcluidosret;
    QPushButton *cmdaviso;
    QPushButton *cmdenviarret;

    // The statistics page.
    QWidget *picestatisticas;
    QLineEdit *txtnome2;
    QLineEdit *txtemail2;
    QLineEdit *txtservidor2;
    QPushButton *cmdlogin2;
    QCheckBox *chkpagarest;
    QCheckBox *chkreceberest;
    QCheckBox *chkpordatasest;
    plataforma::CaixaData *cbodata1est;
    plataforma::CaixaData *cbodata2est;
    QPushButton *cmdenviar2;

    EnviadorSmtp *SMTP;

    // Which ledgers the last send took.
    bool incluirPagar = false;
    bool incluirReceber = false;

    // The report page filled from the settings.
    void abrirRelatorio();
    // "Enviar e-mail e salvar configurações" of the report page.
    void enviarRelatorio();

    // The statistics page filled from the settings.
    void abrirEstatisticas();
    // "Enviar e-mail e salvar configurações" of the statistics page.
    void enviarEstatisticas();

    void cmdaviso_Click();

private:
    struct Conta;
    // The checks both sends make before anything is saved: blank fields, the dates, the account,
    // the login's password. nullopt (the message shown) when the send stops.
    std::optional<Conta> conferir(QLineEdit *nome, QLineEdit *email, QLineEdit *servidor, QCheckBox *porData,
        plataforma::CaixaData *inicio, plataforma::CaixaData *fim);
    void montarRelatorio();
    void montarEstatisticas();
    // A filter box keeps its choice in its setting as it changes, and enables its date boxes.
    void ligarEscolha(QCheckBox *marca, nucleo::ChaveConfig (*chave)(), QWidget *de = nullptr, QWidget *ate = nullptr);
    void guardarEscolha(QCheckBox *marca, const nucleo::ChaveConfig &chave, QWidget *de, QWidget *ate);
    void mostrarEscolha(
        QCheckBox *marca, const nucleo::ChaveConfig &chave, QWidget *de = nullptr, QWidget *ate = nullptr);
    void enviar(const QString &titulo, const QString &texto);
    void aoEnviado();
    void aoFalhar(const QString &motivo);
    void aoCancelar();
    // The user's choice of status on the report page.
    EstatusRelatorio estatusEscolhido() const;
};

// The main menu's "Relatório via e-mail" and "Estatísticas via e-mail".
void AbrirRelatorioViaEmail();
void AbrirEstatisticasViaEmail();

} // namespace correio
