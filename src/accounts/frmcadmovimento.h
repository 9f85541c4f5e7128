#pragma once
// The bank movement dialog "Adicionar Movimento Bancário": adds one deposit, withdrawal or
// transfer between accounts, or rewrites the movement opened for editing.
#include "accounts/lojabancaria.h"
#include "platform/forms.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace plataforma {
class CaixaData;
class CaixaValor;
class ComboEscolha;
} // namespace plataforma

namespace bancario {

class frmcadmovimento : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    frmcadmovimento();

    plataforma::ComboEscolha *cbomovimento = nullptr;
    plataforma::ComboEscolha *cboorigem = nullptr;
    QLabel *lbldestino = nullptr;
    plataforma::ComboEscolha *cbodestino = nullptr;
    plataforma::CaixaData *txtdata = nullptr;
    plataforma::CaixaValor *txtvalor = nullptr;
    QPlainTextEdit *txtinfo = nullptr;
    plataforma::ComboEscolha *cboestatus = nullptr;
    QPushButton *cmdadicionar = nullptr;
    QPushButton *cmdcancelar = nullptr;
    QLabel *lblid = nullptr; // hidden: the id of the movement being edited, empty when adding

    // Fills the origin and destination lists with the accounts (emptied first); both show the
    // last account listed. Throws qdb::Erro.
    void carregardados();
    // Sets the dialog up on a listed movement, in edit mode.
    void editarMovimento(const Movimento &m);
    bool modoEdicao() const;

    // Alt+A saves, Alt+C cancels.
    void atalhos(int tecla);
    // The save button: checks, writes, rebuilds the list window and closes; a failed save keeps
    // the dialog open with what was typed. True when written.
    bool salvar();

    static constexpr int MaximoNotas = 65535;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void reject() override;

private:
    void tipoEscolhido();
    void mostrarDestino(bool sim);
    void avisar(const QString &texto);
    QList<QWidget *> m_campos; // the seven entry fields, in tab order
    QHash<QObject *, QWidget *> m_alvos; // filtered object -> field
};

// "Novo movimento" and the main menu's "Cadastrar novo movimento": the dialog in add mode with
// the accounts and today's date.
void NovoMovimento();

} // namespace bancario
