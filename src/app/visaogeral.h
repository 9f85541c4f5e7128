#pragma once
// Rows of ledger entries and bank movements due (or dated) in a span of days, as the main window's
// overview lists and the alert window show them.
#include "app/camada.h"
#include "platform/db.h"
#include "core/tipoconta.h"
#include "platform/formats.h"
#include "platform/listview.h"

#include <QDate>
#include <vector>

namespace aplicacao {


struct TotaisVisao {
    Dinheiro total;
    Dinheiro concluido; // every row whose status is not exactly "Pendente"
    Dinheiro pendente;  // rows whose status is exactly "Pendente"
    void somar(double valor, const QString &estatus);
};

// The "Valor" cell: currency, a blank, then "1.234,56".
QString celulaValor(const QString &moeda, double valor);
// The leading whole number of a text ("12 dias" → 12); nullopt when it does not begin with one.
std::optional<qint64> numeroInicial(const QString &texto);

// Entries of the ledger whose stored due date lies from `de` to `ate`, both included, in the
// database's order. With subcentro the "Sub-centro" cell follows "Centro de custo" (main window);
// without it the rows are the alert window's. Throws qdb::Erro.
std::vector<LinhaLista> lancamentosVencendo(qdb::Banco &banco, TipoConta tipo, const QDate &de, const QDate &ate,
                                            bool subcentro, TotaisVisao *totais = nullptr);
// Bank movements dated from `de` to `ate`, both included. Throws qdb::Erro.
std::vector<LinhaLista> movimentosDatados(qdb::Banco &banco, const QDate &de, const QDate &ate,
                                          TotaisVisao *totais = nullptr);

// The columns of the lists; `tipo` chooses "Fornecedor" or "Cliente".
void colunasVisaoGeral(ListaRelatorio *lista, TipoConta tipo);
void colunasAlerta(ListaRelatorio *lista, TipoConta tipo);
void colunasMovimento(ListaRelatorio *lista);
// Header pictures of the sorted lists: 10 ascending, 11 descending.
QList<QIcon> imagensCabecalhoOrdem();

} // namespace aplicacao
