/*
 * Ties the names of the report menu items, toolbar buttons and pop-up items to the functions that
 * serve them. Some commands open a dialog where the user sets filters or picks an item first;
 * others call a report function directly. RegistrarRelatorios does nothing but register, so the
 * work happens later, when a command is run.
 */
#include "reports/comandos_relatorios.h"

#include "core/comandos.h"
#include "reports/frmconfrelatorio.h"
#include "reports/frmconfrelatorio2.h"
#include "reports/frmgeradorret.h"
#include "reports/geradores.h"

namespace relatorios {

// Must run before any of these items can be used. The names are plain strings, so a name that
// differs from the menu's own is not caught by the compiler.
void RegistrarRelatorios()
{
    using nucleo::RegistrarComando;
    // These three open the same dialog, each on its own panel.
    RegistrarComando(QStringLiteral("mnuretpagar"), [] { AbrirConfigurarRelatorio(PainelTipo::Pagar); });
    RegistrarComando(QStringLiteral("mnuretreceber"), [] { AbrirConfigurarRelatorio(PainelTipo::Receber); });
    RegistrarComando(QStringLiteral("mnumovimento"), [] { AbrirConfigurarRelatorio(PainelTipo::Movimento); });
    RegistrarComando(QStringLiteral("mnuretcliente"), RelatorioClientes);
    RegistrarComando(QStringLiteral("mnuretfornecedor"), RelatorioFornecedores);
    // The period reports differ only in period and account kind, so they are listed as data and
    // registered by the loop at the end.
    const struct
    {
        const char *item;
        PeriodoRelatorio periodo;
        nucleo::TipoConta tipo;
    } periodos[] = {
        { "mnuretdiadesp", PeriodoRelatorio::Dia, nucleo::TipoConta::Pagar },
        { "mnuretdialucros", PeriodoRelatorio::Dia, nucleo::TipoConta::Receber },
        { "mnuretmesdespesas", PeriodoRelatorio::Mes, nucleo::TipoConta::Pagar },
        { "mnuretmeslucros", PeriodoRelatorio::Mes, nucleo::TipoConta::Receber },
        { "mnuretanualdespesas", PeriodoRelatorio::Ano, nucleo::TipoConta::Pagar },
        { "mnuretanolucros", PeriodoRelatorio::Ano, nucleo::TipoConta::Receber },
    };
    RegistrarComando(QStringLiteral("mnuretclirec"), [] { AbrirRelatorioPorItem(ItemRelatorio::Cliente); });
    RegistrarComando(QStringLiteral("nuretforndesp"), [] { AbrirRelatorioPorItem(ItemRelatorio::Fornecedor); });
    RegistrarComando(QStringLiteral("mnuretcentrocusto"), [] { AbrirRelatorioPorItem(ItemRelatorio::CentroCusto); });
    RegistrarComando(QStringLiteral("mnucentrolucro"), [] { AbrirRelatorioPorItem(ItemRelatorio::CentroLucro); });
    RegistrarComando(QStringLiteral("mnuretpagamento"), [] { AbrirRelatorioPorItem(ItemRelatorio::Pagamento); });
    // The ledgers' pop-up items that set the payment-method panel's kind.
    RegistrarComando(QStringLiteral("mnuretpagamentodesp"),
        [] { AbrirRelatorioPorItem(ItemRelatorio::Pagamento, QStringLiteral("Despesas")); });
    RegistrarComando(QStringLiteral("mnuretpagamentorec"),
        [] { AbrirRelatorioPorItem(ItemRelatorio::Pagamento, QStringLiteral("Receitas")); });
    RegistrarComando(QStringLiteral("mnuretint"), AbrirGeradorIntegrado);
    // Each lambda copies its entry: the array is local and gone once this function returns, so a
    // captured reference would dangle by the time the command runs.
    for (const auto &p : periodos)
        RegistrarComando(QString::fromLatin1(p.item), [p] { RelatorioDoPeriodo(p.periodo, p.tipo); });
}

} // namespace relatorios
