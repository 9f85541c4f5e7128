#pragma once
// What the period windows share: their lists' rows, the printed page of a period list (four lines
// per row under the ledger's page header, then the statistics block and the footer) and the lines
// of their totals.
#include "core/grade.h"
#include "core/tipoconta.h"
#include "views/lojaperiodos.h"

#include <QString>

namespace plataforma {
class ListaRelatorio;
template <typename Linha> class ColunasDe;
} // namespace plataforma

namespace visoes {

// The columns of an entry list of the day, month, year, due dates and summaries: the windows differ
// only in the payment column's title and whether an amount carries its currency.
enum class MoedaNoValor { Nao, Sim };
plataforma::ColunasDe<ContaLida> ColunasDaConta(nucleo::TipoConta t, const QString &tituloForma, MoedaNoValor moeda);

// The list columns each printed value is taken from (0-based).
struct ColunasFolha
{
    int data, centro, documento, contraparte, vencimento, valor, forma, estatus, informacoes;
};

struct FolhaPeriodo
{
    QString titulo;
    QString subtitulo;
    bool despesas = true; // the payables page header, else the receivables one
    int regua = 132; // underscores of the statistics rule
    QString rotuloForma; // "Conta origem: " / "Forma de pagamento: "
    QString totais;
    const plataforma::ListaRelatorio *lista = nullptr;
    ColunasFolha colunas {};
};

// Prints the list as shown; the printing error message on failure. The last row printed stays
// selected.
void ImprimirFolha(const FolhaPeriodo &f, plataforma::ListaRelatorio *lista);

// "Total de cadastros: 2 cadastros \nTotal de despesas: 30,00  -  Total pago: 10,00  -  Total
// pendente: 20,00"; with no entries the one line of zeros.
QString totaisMovimento(nucleo::TipoConta t, const nucleo::LinhaGrade &g);
// "2 cadastros  -  Total de despesas: 30,00  -  Total pago: 10,00  -  Total pendente: 20,00"
QString totaisMes(nucleo::TipoConta t, const nucleo::LinhaGrade &g);
// The three lines of the summary window: payables, receivables and the balance of what was
// concluded.
QString totaisResumo(const nucleo::LinhaGrade &pagar, const nucleo::LinhaGrade &receber);

} // namespace visoes
