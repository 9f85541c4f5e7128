/*
 * Ties the menu items of the period views to the code that opens their windows. RegistrarVisoes()
 * hands RegistrarComando() one name and one callable per item, and the window work sits inside the
 * callable, not in the registration. Items with arguments of their own get a separate lambda,
 * while the statistics panels and the month windows are rows of two static tables walked by a
 * loop, so another item of those kinds is one more row.
 */
#include "views/comandos_visoes.h"

#include "core/comandos.h"
#include "views/frmconfgen.h"
#include "views/frmgenrecdesp.h"
#include "views/frmmovimento.h"
#include "views/frmpormes.h"
#include "views/frmvencimento.h"

using namespace plataforma;
using namespace nucleo;

namespace visoes {

void RegistrarVisoes()
{
    RegistrarComando(QStringLiteral("mnudiapagar"), [] { AbrirMovimento(TipoConta::Pagar, Escopo::Dia); });
    RegistrarComando(QStringLiteral("mnudiareceber"), [] { AbrirMovimento(TipoConta::Receber, Escopo::Dia); });
    RegistrarComando(QStringLiteral("mnumespagar"), [] { AbrirMovimento(TipoConta::Pagar, Escopo::Mes); });
    RegistrarComando(QStringLiteral("mnumesreceber"), [] { AbrirMovimento(TipoConta::Receber, Escopo::Mes); });
    RegistrarComando(QStringLiteral("mnuanualpagar"), [] { AbrirMovimento(TipoConta::Pagar, Escopo::Ano); });
    RegistrarComando(QStringLiteral("mnuanualreceber"), [] { AbrirMovimento(TipoConta::Receber, Escopo::Ano); });

    // DezMaiores takes no arguments and is passed as it is; the half-years need a lambda to bind
    // the 1 or the 2.
    RegistrarComando(QStringLiteral("mnu10maiscomp"), DezMaiores);
    RegistrarComando(QStringLiteral("mnugen1semestre"), [] { Semestre(1); });
    RegistrarComando(QStringLiteral("mnugen2semestre"), [] { Semestre(2); });
    // This item and the next open the same panel and differ only in the text, which the dialog
    // keeps until its button is pressed. There only "10mais" selects the ten largest; any other
    // text gives the full summary.
    RegistrarComando(
        QStringLiteral("mnugenperiodo"), [] { forms::mostrar<frmconfgen>()->mostrarPeriodo(QStringLiteral("geral")); });
    RegistrarComando(QStringLiteral("mnugenperiodo10"),
        [] { forms::mostrar<frmconfgen>()->mostrarPeriodo(QStringLiteral("10mais")); });
    RegistrarComando(QStringLiteral("mnugenform10mas"), [] { forms::mostrar<frmconfgen>()->mostrarPagamento(); });

    // The statistics panels of the period dialog (their run belongs to the statistics).
    struct Paineis
    {
        const char *item;
        PainelEstatistica painel;
    };
    static const Paineis paineis[] = {
        { "mnuestplanopagarp", PainelEstatistica::CentroCusto },
        { "mnuretsubcentrocusto2", PainelEstatistica::SubcentroCusto },
        { "mnuestplanoreceberp", PainelEstatistica::CentroLucro },
        { "mnuretsubcentrolucro2", PainelEstatistica::SubcentroLucro },
    };
    // Capturing p by value copies the table row into the handler, so nothing refers to the loop
    // variable once the loop is over.
    for (const Paineis &p : paineis)
        RegistrarComando(
            QString::fromLatin1(p.item), [p] { forms::mostrar<frmconfgen>()->mostrarEstatistica(p.painel); });

    RegistrarComando(QStringLiteral("mnuvencpagar"), [] { Vencimentos(TipoConta::Pagar); });
    RegistrarComando(QStringLiteral("mnuvencreceber"), [] { Vencimentos(TipoConta::Receber); });

    // The month windows, from the main menu and from the ledgers' pop-up menus (captions of their own).
    struct Meses
    {
        const char *item;
        Base base;
        const char *legenda;
        TipoConta tipo;
    };
    // Two items may lead to the same window: mnuvisvencpagar and mnudespmesvenc both give
    // Base::Vencimento with TipoConta::Pagar and differ only in the caption.
    static const Meses itens[] = {
        { "mnuviscontmespagar", Base::Cadastro, "Visualizando contas a pagar separadas por mês - ano de ",
            TipoConta::Pagar },
        { "mnuviscontmesreceber", Base::Cadastro, "Visualizando contas a receber separadas por mês - ano de ",
            TipoConta::Receber },
        { "mnuvisvencpagar", Base::Vencimento, "Visualizando vencimentos de despesas separadas por mês - ano de ",
            TipoConta::Pagar },
        { "mnuvisvencreceber", Base::Vencimento, "Visualizando vencimentos de receitas separadas por mês - ano de ",
            TipoConta::Receber },
        { "mnudespmescad", Base::Cadastro, "Visualizando contas a pagar separadas por mês - ano de ",
            TipoConta::Pagar },
        { "mnuviscontasmesr", Base::Cadastro, "Visualizando contas a receber separadas por mês - ano de ",
            TipoConta::Receber },
        { "mnudespmesvenc", Base::Vencimento, "Visualizando vencimentos de contas a pagar separadas por mês - ano de ",
            TipoConta::Pagar },
        { "mnuvisvencr", Base::Vencimento, "Visualizando contas a receber separadas por mês - ano de ",
            TipoConta::Receber },
    };
    // The captions hold accented letters and are decoded as UTF-8; read as Latin-1, the "ê" of
    // "mês" would turn into two characters. The item names are plain ASCII, for which Latin-1 is
    // enough.
    for (const Meses &m : itens)
        RegistrarComando(
            QString::fromLatin1(m.item), [m] { AbrirMeses(m.base, QString::fromUtf8(m.legenda), m.tipo); });
}

} // namespace visoes
