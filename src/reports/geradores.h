#pragma once
// The reports: each states its filter and columns and fills the report view (or the printer) from
// the one query builder of LojaRelatorios.
#include "core/tipoconta.h"
#include "reports/lojarelatorios.h"

#include <QString>

namespace relatorios {

// What a report of the set-up writes around its rows: the subtitle and the two date texts of its
// count line, as the boxes gave them.
struct CabecalhoRelatorio
{
    QString subtitulo;
    QString de;
    QString ate;
    // The report view's caption; the layout's "Relatório" when the report names none.
    QString legenda;
};

// The payables or receivables of the choice in the report view. False, after its message, when
// nothing was shown (no entry, or the file could not be read).
bool RelatorioContasNaTela(const EscolhaRelatorio &e, const CabecalhoRelatorio &c);
enum class PeriodoRelatorio { Dia, Mes, Ano };
// The payables or receivables registered today, this month or this year, by registration date in
// the order the settings keep.
void RelatorioDoPeriodo(PeriodoRelatorio periodo, nucleo::TipoConta tipo);

// The entries of one customer, supplier, centre or payment method (named in the choice) in the
// table's order, under the title; the totals line begins "Valor total: " when `valorTotal`.
bool RelatorioPorItem(const EscolhaRelatorio &e, const CabecalhoRelatorio &c, const QString &titulo, bool valorTotal);

// The bank movements of the choice in the report view.
bool RelatorioMovimentoNaTela(const EscolhaMovimento &e, const CabecalhoRelatorio &c);
// The payables or receivables of the choice on the printer, four lines an entry under the page
// headers, the statistics and the footer at the end. False, after its message, when nothing was
// printed whole.
bool ImprimirRelatorioContas(const EscolhaRelatorio &e, const CabecalhoRelatorio &c);

// Every customer or supplier in the report view; the registry's message when there is none.
void RelatorioClientes();
void RelatorioFornecedores();

// The printed receivables' totals: the plain number, no thousands separator, no trailing zero
// decimals ("1750,75", "1500").
QString valorSimples(const plataforma::SomaDinheiro &v);

} // namespace relatorios
