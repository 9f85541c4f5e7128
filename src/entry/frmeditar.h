#pragma once
// The edit dialog: rewrites one existing payable or receivable.
#include "entry/baseentrada.h"
#include "platform/db.h"

namespace lancamento {

class frmeditar : public BaseEntrada
{
    Q_OBJECT
public:
    explicit frmeditar(QWidget *parent = nullptr);

    // Sets the dialog up on the entry: lists, fields from the row, captions of the kind and the
    // sub-centres of its centre. The dialog keeps the código for its save. Throws qdb::Erro.
    void abrirConta(nucleo::TipoConta tipo, qint64 codigo);
    qint64 codigo() const { return m_codigo; }

    void definirTipo(nucleo::TipoConta tipo);

    void cmdinserir_Click();

protected:
    void centroEscolhido() override;

private:
    qint64 m_codigo = 0;
};

} // namespace lancamento
