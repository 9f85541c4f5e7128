/*
 * Binds the menu items of the statistics to the functions that produce them. Two tables pair an
 * item name with its arguments, and a loop registers one command for each row, so a further
 * statistic of either kind needs only a new row. The payment method command and the period panels'
 * query take no arguments from a table and are registered directly.
 */
#include "statistics/comandos_estatisticas.h"

#include "core/comandos.h"
#include "statistics/geradores.h"

using namespace nucleo;

namespace estatisticas {

void RegistrarEstatisticas()
{
    struct Totais
    {
        const char *item;
        TipoConta tipo;
        Extensao alcance;
    };
    static const Totais totais[] = {
        { "mnuestpagar", TipoConta::Pagar, Extensao::Geral },
        { "mnuestreceber", TipoConta::Receber, Extensao::Geral },
        { "mnuestdiadesp", TipoConta::Pagar, Extensao::Dia },
        { "mnuestdialucros", TipoConta::Receber, Extensao::Dia },
        { "mnuestmesdesp", TipoConta::Pagar, Extensao::Mes },
        { "mnuestmeslucros", TipoConta::Receber, Extensao::Mes },
        { "mnuestanualdesp", TipoConta::Pagar, Extensao::Ano },
        { "mnuestanuallucros", TipoConta::Receber, Extensao::Ano },
    };
    // `t` is a reference, but the capture copies the row, so each command keeps its own type and
    // range after the loop ends.
    for (const Totais &t : totais)
        RegistrarComando(QString::fromLatin1(t.item), [t] { EstatisticaTotais(t.tipo, t.alcance); });

    struct Itens
    {
        const char *item;
        ItemEstatistica qual;
    };
    // The item names are the keys the commands are registered under, and are passed on exactly as
    // spelled here.
    static const Itens itens[] = {
        { "mnuestcli", ItemEstatistica::Cliente },
        { "mnuestforn", ItemEstatistica::Fornecedor },
        { "mnuestplanopagar", ItemEstatistica::CentroCusto },
        { "mnuestplanoreceber", ItemEstatistica::CentroLucro },
        { "mnuretsubcentrocusto", ItemEstatistica::SubcentroCusto },
        { "mnuretsubcentrolucro", ItemEstatistica::SubcentroLucro },
    };
    for (const Itens &i : itens)
        RegistrarComando(QString::fromLatin1(i.item), [i] { EstatisticaItens(i.qual); });
    RegistrarComando(QStringLiteral("mnuestpagamento"), EstatisticaFormaPagamento);

    DefinirConsultaPainel(EstatisticaPeriodo);
}

} // namespace estatisticas
