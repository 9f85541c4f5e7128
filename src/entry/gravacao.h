#pragma once
// How one ledger entry is written: the same columns, order and value forms for the add dialog,
// the edit dialog and the installment generator.
#include "entry/camada.h"
#include "platform/db.h"
#include "core/tipoconta.h"
#include "platform/formats.h"

#include <QDate>
#include <QString>
#include <optional>

namespace lancamento {


struct ContaEntrada {
    QString estatus;
    std::optional<QString> empresa; // the installments carry no company
    QString pagamento;
    QString contraparte;            // fornecedor or cliente
    QDate data;
    QString descricao;              // the cost or profit centre
    QString subcentro;
    QString documento;              // as stored (see textoComEspaco)
    QString informacoes;            // as stored
    Dinheiro valor;
    QDate vencimento;
    QString moeda;
};

// A note as the ledgers keep it: trimmed, then one blank ("" is stored as " ").
QString textoComEspaco(const QString &texto);

// Adds one row; returns its código. Throws qdb::Erro.
qint64 inserirConta(qdb::Banco &banco, TipoConta tipo, const ContaEntrada &c);
// Rewrites the row with that código. Throws qdb::Erro, also when the row no longer exists.
void atualizarConta(qdb::Banco &banco, TipoConta tipo, qint64 codigo, const ContaEntrada &c);

} // namespace lancamento
