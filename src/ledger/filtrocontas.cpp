/*
 * Holds the wording and settings keys of the two ledger kinds, the items of the fixed filter
 * boxes, and the conversions between those texts and what the ledger works with. An item's text is
 * also its identity: periodoDoFiltro finds a period by comparing the text shown in the box. The
 * totals line and the list's date form are made here too, without any state beyond the two
 * constant text tables.
 */
#include "ledger/filtrocontas.h"

#include "core/grade.h"

using namespace plataforma;
using namespace nucleo;

namespace livro {

// Returns a reference to one of two tables built on first use and kept until the program ends, so
// callers may hold on to it.
const TextosContas &textosContas(TipoConta tipo)
{
    // Filled by position: the strings must stay in the order in which TextosContas declares its
    // members. Since nearly all of them are QString, a swapped pair would still compile and put,
    // say, a settings key on a label.
    static const TextosContas pagar {
        QStringLiteral("Controle de Despesas"),
        QStringLiteral("lstpagar"),
        QStringLiteral("lblpagarest"),
        QStringLiteral("cbofornecedor"),
        QStringLiteral(" Fornecedor:"),
        QStringLiteral(" Centro de custo:"),
        QStringLiteral("Selecione o fornecedor que deseja visualizar"),
        QStringLiteral("Selecione o centro de custo que deseja visualizar"),
        QStringLiteral("Todos os fornecedores"),
        QStringLiteral("Todos os centros de custos"),
        QStringLiteral("Fornecedor"),
        QStringLiteral("fornecedor"),
        QStringLiteral("FiltroP"),
        QStringLiteral("MostrarP"),
        QStringLiteral("Fornecedor"),
        QStringLiteral("CentroCusto"),
        QStringLiteral("PagamentoP"),
        QStringLiteral("BaseP"),
        QStringLiteral("OrdemP"),
        QStringLiteral("OrganizarP"),
        QStringLiteral("Nova despesa"),
        QStringLiteral("Multiplas despesas"),
        QStringLiteral("Carregando contas a pagar"),
        { { QStringLiteral("data de cadastro"), 2 }, { QStringLiteral("centro de custo"), 3 },
            { QStringLiteral("pagamento"), 5 }, { QStringLiteral("forma de pagamento"), 5 },
            { QStringLiteral("documento"), 6 }, { QStringLiteral("fornecedor"), 7 },
            { QStringLiteral("data de vencimento"), 8 }, { QStringLiteral("valor"), 9 },
            { QStringLiteral("estatus"), 10 } },
    };
    static const TextosContas receber {
        QStringLiteral("Controle de Receitas"),
        QStringLiteral("lstreceber"),
        QStringLiteral("lbreceberest"),
        QStringLiteral("cbocliente"),
        QStringLiteral("Cliente:"),
        QStringLiteral(" Centro de lucro:"),
        QStringLiteral("Selecione o cliente que deseja visualizar"),
        QStringLiteral("Selecione o centro de lucro que deseja visualizar"),
        QStringLiteral("Todos os clientes"),
        QStringLiteral("Todos os centros de lucros"),
        QStringLiteral("Cliente"),
        QStringLiteral("cliente"),
        QStringLiteral("FiltroR"),
        QStringLiteral("MostrarR"),
        QStringLiteral("Cliente"),
        QStringLiteral("Lucros"),
        QStringLiteral("PagamentoR"),
        QStringLiteral("BaseR"),
        QStringLiteral("OrdemR"),
        QStringLiteral("OrganizarR"),
        QStringLiteral("Nova receita"),
        QStringLiteral("Multiplas receitas"),
        QStringLiteral("Carregando contas a receber"),
        { { QStringLiteral("data de cadastro"), 2 }, { QStringLiteral("centro de lucro"), 3 },
            { QStringLiteral("forma de pagamento"), 5 }, { QStringLiteral("documento"), 6 },
            { QStringLiteral("cliente"), 7 }, { QStringLiteral("data de vencimento"), 8 },
            { QStringLiteral("valor"), 9 }, { QStringLiteral("estatus"), 10 } },
    };
    return tipo == TipoConta::Pagar ? pagar : receber;
}

// The order is tied to the periodos array in periodoDoFiltro, which is read with the same index. A
// new item needs its period at the same place there.
QStringList itensPeriodo()
{
    return { TodosOsDados, QStringLiteral("Apenas do dia"), QStringLiteral("Ultimos 7 dias"),
        QStringLiteral("Ultimos 15 dias"), QStringLiteral("Ultimos 30 dias"), QStringLiteral("Ultimos 45 dias"),
        QStringLiteral("Ultimos 60 dias"), QStringLiteral("Apenas deste mês"), QStringLiteral("Apenas deste ano"),
        QStringLiteral("1º Semestre do ano"), QStringLiteral("2º Semestre do ano") };
}

// Matches the text against the items without regard to case and returns the period of the same
// index, labelled with the item's own spelling. For example, "ultimos 15 dias" matches item 3 and
// gives Periodo::ultimosDias(hoje, 15) with the legend "Ultimos 15 dias".
nucleo::Periodo periodoDoFiltro(const QString &item, const QDate &hoje)
{
    using nucleo::Periodo;
    const int ano = hoje.year();
    // Must have an entry for each item of itensPeriodo, in that order; the loop below is bounded
    // by the item list and not by this array.
    const Periodo periodos[]
        = { Periodo::todos(), Periodo::dia(hoje), Periodo::ultimosDias(hoje, 7), Periodo::ultimosDias(hoje, 15),
              Periodo::ultimosDias(hoje, 30), Periodo::ultimosDias(hoje, 45), Periodo::ultimosDias(hoje, 60),
              Periodo::mesDe(hoje), Periodo::ano(ano), Periodo::semestre(ano, 1), Periodo::semestre(ano, 2) };
    const QStringList itens = itensPeriodo();
    for (qsizetype i = 0; i < itens.size(); ++i)
        if (item.compare(itens.at(i), Qt::CaseInsensitive) == 0)
            return periodos[i].comLegenda(itens.at(i));
    return Periodo::todos();
}

QStringList itensEstatus()
{
    return { PendentesEConcluidos, QStringLiteral("Pendentes"), QStringLiteral("Concluídos") };
}

QStringList itensBase()
{
    return { DataCad, QStringLiteral("Vencimento") };
}

// Joins count, total, settled and pending sums into one line. The label of the settled sum comes
// from tracos, and textoIlegiveis adds its part about the entries that are in no sum.
QString textoTotais(TipoConta tipo, const TotaisContas &t)
{
    const bool pagar = tipo == TipoConta::Pagar;
    return QString::number(t.quantidade)
        + (pagar ? QStringLiteral(" cadastros  -  Total de despesas: ")
                 : QStringLiteral(" cadastrados  -  Total de lucros: "))
        + fmt::valor(t.total) + QStringLiteral("  -  ") + tracos(tipo).totalConcluido + QStringLiteral(": ")
        + fmt::valor(t.concluido) + QStringLiteral("  -  Total pendente: ") + fmt::valor(t.pendente)
        + textoIlegiveis(t.ilegiveis);
}

// Fixed wording that does not pass through fmt::valor, so payables show "0" and receivables
// "00,00".
QString textoTotaisVazio(TipoConta tipo)
{
    if (tipo == TipoConta::Pagar)
        return QStringLiteral("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0");
    return QStringLiteral("0 cadastro  -  Total de lucros: 00,00  -  Total recebido: 00,00  -  Total pendente: 00,00");
}

// Takes a short way for well-formed dates and hands the rest to fmt::dataDoBanco. "2024/03/09" has
// its slashes at 4 and 8 digits elsewhere, reads as 2024, 3 and 9, and comes out as "09/03/2024".
QString dataLista(const QString &s)
{
    // The stored form is turned around without parsing: this runs for every row of big lists.
    if (s.size() == 10 && s.at(4) == u'/' && s.at(7) == u'/') {
        const QChar *p = s.constData();
        bool digitos = true;
        // The eight positions between the slashes; the number reader below subtracts '0' without
        // checking, so its result counts only when all of them are digits.
        for (int i : { 0, 1, 2, 3, 5, 6, 8, 9 })
            digitos = digitos && p[i].isDigit();
        // Reads k digits from position i: n(5, 2) on "2024/03/09" goes from 0 to 0 to 3.
        auto n = [p](int i, int k) {
            int v = 0;
            for (; k > 0; --k, ++i)
                v = v * 10 + (p[i].unicode() - u'0');
            return v;
        };
        // The calendar check keeps impossible dates such as "2023/02/30" off the short way.
        if (digitos && QDate::isValid(n(0, 4), n(5, 2), n(8, 2))) {
            const QChar r[10] = { p[8], p[9], u'/', p[5], p[6], u'/', p[0], p[1], p[2], p[3] };
            return QString(r, 10);
        }
    }
    return fmt::dataDoBanco(s);
}

} // namespace livro
