#pragma once
// The appointment entry dialog frmcadcompromisso: adds one appointment or changes the one the list
// window picked. The opener captions it; the caption of its OK button tells whether a save adds or
// rewrites. After a save the list window lists every appointment again and the dialog closes.
#include "agenda/compromissos.h"
#include "platform/datebox.h"
#include "platform/forms.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace agenda {

class frmcadcompromisso : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    frmcadcompromisso();

    QWidget *Picture2 = nullptr;
    QLabel *lbltitulo = nullptr;
    QLabel *lblsubtitulo = nullptr;
    plataforma::CaixaData *cbodata = nullptr;
    QLineEdit *txthora = nullptr;
    QLineEdit *txttitulo = nullptr;
    QLineEdit *txtlocal = nullptr;
    QPlainTextEdit *txtdescricao = nullptr;
    QPushButton *cmdok = nullptr;
    QPushButton *cmdsair = nullptr;

    static constexpr int MaximoHora = 20;
    static constexpr int MaximoTitulo = 150;
    static constexpr int MaximoLocal = 150;

    // Empty, enabled fields on today's date, for a new appointment.
    void limpar();
    // The fields of a stored appointment; its title cannot be changed.
    void preencher(const Compromisso &c);
    // The id the dialog rewrites, if it is editing one.
    std::optional<qint64> idEditado() const { return m_id; }

    // The OK button: "Adicionar compromisso" adds, any other caption rewrites.
    void confirmar();
    void adicionar();
    void editar();

protected:
    void reject() override { close(); }

private:
    void montar();
    // Stores the fields; false (the error shown, the dialog left as it is) when it failed.
    bool gravar(bool inserir);
    std::optional<qint64> m_id;
};

// The list window's openers: the dialog for a new appointment, or on a stored one.
frmcadcompromisso *AbrirNovoCompromisso();
frmcadcompromisso *AbrirEdicaoCompromisso(const Compromisso &c);

} // namespace agenda
