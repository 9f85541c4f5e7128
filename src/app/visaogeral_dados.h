#pragma once
// The overview lists' store: ledger entries and bank movements due (or dated) in a span of days,
// as the main window's lists and the alert window show them. The only place with their SQL, and
// so with the columns their rows are written in.
#include "core/tipoconta.h"
#include "platform/db.h"
#include "platform/linhas.h"
#include "platform/listview.h"

#include <QDate>
#include <array>
#include <functional>

namespace aplicacao {

// The ledger lists' columns: the overview's (with the sub-centre) or the alert window's; `tipo`
// chooses "Fornecedor" or "Cliente". An amount that is empty or does not read is none: a blank
// cell, in no sum; a stored date that does not read is kept as it stands.
plataforma::ColunasDe<plataforma::qdb::Consulta> colunasVencendo(bool visaoGeral, nucleo::TipoConta tipo);
// The movement list's columns.
const plataforma::ColunasDe<plataforma::qdb::Consulta> &colunasMovimentosDatados();

// Entries of the ledger whose stored due date lies from `de` to `ate`, both included, in the
// database's order, as rows of colunasVencendo(visaoGeral, tipo). Throws qdb::Erro.
plataforma::LinhasTipadas LerLancamentosVencendo(
    plataforma::qdb::Banco &banco, nucleo::TipoConta tipo, const QDate &de, const QDate &ate, bool visaoGeral);
// Both ledgers' entries as LerLancamentosVencendo reads them for the overview (payables first),
// read at once: on a large file each is a scattered read. `ateOCorte` tells how many of each
// ledger's first rows are due no later than `corte`: the rows, in the same order, that a read from
// `de` to `corte` gives. While a long table's span is read in parts in other threads, this one
// runs `enquantoEspera` every few milliseconds.
struct SemanaDosLedgers
{
    std::array<plataforma::LinhasTipadas, 2> linhas;
    std::array<size_t, 2> ateOCorte {};
};
SemanaDosLedgers LerVencendoDosLedgers(plataforma::qdb::Banco &banco, const QDate &de, const QDate &ate,
    const QDate &corte, const std::function<void()> &enquantoEspera = {});
// Bank movements dated from `de` to `ate`, both included, as rows of colunasMovimentosDatados().
// Throws qdb::Erro.
plataforma::LinhasTipadas LerMovimentosDatados(plataforma::qdb::Banco &banco, const QDate &de, const QDate &ate);

} // namespace aplicacao
