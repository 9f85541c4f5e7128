#pragma once
// The company registry frmempresa: the companies to which payables and receivables are booked, and
// the summary of the payables per company. A rename carries the new name into every payable and
// receivable of the company.
#include "centres/janelacadastro.h"

namespace centros {

class frmempresa : public JanelaCadastro
{
    Q_OBJECT
public:
    frmempresa();
    QListWidget *lstempresa = nullptr;
    void carregarpagar() { carregar(); }

protected:
    void adicionado(const QString &nome) override;
    void renomeado() override;
    bool exigeSelecao() const override { return true; }
    void aoFechar(QCloseEvent *e) override;
};

// The window, shown and brought to the front.
frmempresa *AbrirEmpresas();

} // namespace centros
