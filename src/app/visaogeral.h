#pragma once
// Rows of ledger entries and bank movements due (or dated) in a span of days, as the main window's
// overview lists and the alert window show them.
#include "app/camada.h"
#include "app/visaogeral_dados.h"
#include "core/tipoconta.h"
#include "platform/db.h"
#include "platform/formats.h"
#include "platform/listview.h"

#include <QDate>
#include <vector>

namespace aplicacao {

struct TotaisVisao
{
    SomaDinheiro total;
    SomaDinheiro concluido; // every row whose status is not exactly "Pendente"
    SomaDinheiro pendente; // rows whose status is exactly "Pendente"
    void somar(Dinheiro valor, const QString &estatus);
};

// The rows of the ledger lists, in the given order, in the kinds of colunasVisaoGeral (with
// subcentro) or colunasAlerta (without it); the amounts go into totais.
LinhasTipadas linhasLancamentos(
    const std::vector<LancamentoVencendo> &lancamentos, bool subcentro, TotaisVisao *totais = nullptr);
// The rows of the movement list, in the kinds of colunasMovimento.
LinhasTipadas linhasMovimentos(const std::vector<MovimentoDatado> &movimentos, TotaisVisao *totais = nullptr);

// The columns of the lists; `tipo` chooses "Fornecedor" or "Cliente".
void colunasVisaoGeral(ListaRelatorio *lista, TipoConta tipo);
void colunasAlerta(ListaRelatorio *lista, TipoConta tipo);
void colunasMovimento(ListaRelatorio *lista);
// Header pictures of the sorted lists: 10 ascending, 11 descending.
QList<QIcon> imagensCabecalhoOrdem();

} // namespace aplicacao
