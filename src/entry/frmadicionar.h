#pragma once
// The add dialog: one new payable or receivable.
#include "entry/baseentrada.h"

namespace lancamento {

class frmadicionar : public BaseEntrada
{
    Q_OBJECT
public:
    explicit frmadicionar(QWidget *parent = nullptr);

    QCheckBox *chkcontinuar;

    // Set after every entry saved; closing then rebuilds the ledger list of the dialog's kind.
    bool ContaInserida = false;

    // Caption, centre and counterpart labels and the insert button of the kind.
    void definirTipo(nucleo::TipoConta tipo);

    void cmdinserir_Click();

protected:
    void aoFechar(QCloseEvent *e) override;
};

} // namespace lancamento
