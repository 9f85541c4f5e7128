#pragma once
// The sub-centre dialog: adds one sub-centre under a cost or profit centre. The registry that
// opens it says the kind (lbltipo "custo" for cost centres, anything else profit centres), fills
// its centre list and picks the centre selected there.
#include "core/tipoconta.h"
#include "platform/combo.h"
#include "platform/forms.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace centros {

class frmsubcentro : public plataforma::Janela<QDialog>
{
    Q_OBJECT
public:
    frmsubcentro();

    QLabel *Label1 = nullptr;
    plataforma::ComboEscolha *cbocentro = nullptr; // pick-only: typing picks nothing
    QLabel *Label2 = nullptr;
    QLineEdit *txtsubcentro = nullptr;
    QPushButton *cmdok = nullptr;
    QPushButton *cmdcancelar = nullptr;
    QLabel *lbltipo = nullptr;

    // The kind lbltipo names.
    nucleo::TipoConta tipo() const;
    // Fills the centre list with the centres of that kind, in name order. Throws qdb::Erro.
    void carregar();
    // Shows the centre (empty text when it is not listed).
    void escolherCentro(const QString &centro);

    void adicionar();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void reject() override { close(); }

private:
};

} // namespace centros
