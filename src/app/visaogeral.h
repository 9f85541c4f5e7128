#pragma once
// Rows of ledger entries and bank movements due (or dated) in a span of days, as the main window's
// overview lists and the alert window show them.
#include "app/visaogeral_dados.h"
#include "core/tipoconta.h"
#include "platform/db.h"
#include "platform/formats.h"
#include "platform/listview.h"

namespace aplicacao {

struct TotaisVisao
{
    plataforma::SomaDinheiro total;
    plataforma::SomaDinheiro concluido; // every row whose status is not exactly "Pendente"
    plataforma::SomaDinheiro pendente; // rows whose status is exactly "Pendente"
    qint64 ilegiveis = 0; // rows whose amount does not read: in no sum
};

// The totals of the overview's ledger rows (of colunasVencendo(true, …)) and of its movement rows.
TotaisVisao totaisLancamentos(const plataforma::LinhasTipadas &linhas);
TotaisVisao totaisMovimentos(const plataforma::LinhasTipadas &linhas);
// The alert window's rows: the first `ate` of the overview's, without its sub-centre.
plataforma::LinhasTipadas linhasDoAlerta(const plataforma::LinhasTipadas &visaoGeral, size_t ate);

// The columns of the lists; `tipo` chooses "Fornecedor" or "Cliente".
void colunasVisaoGeral(plataforma::ListaRelatorio *lista, nucleo::TipoConta tipo);
void colunasAlerta(plataforma::ListaRelatorio *lista, nucleo::TipoConta tipo);
void colunasMovimento(plataforma::ListaRelatorio *lista);
// Header pictures of the sorted lists: 10 ascending, 11 descending.
QList<QIcon> imagensCabecalhoOrdem();

} // namespace aplicacao
