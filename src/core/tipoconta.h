#pragma once
// The two ledgers differ only in these texts: everything else is one code path.
#include "core/camada.h"
#include <QString>

namespace nucleo {

enum class TipoConta { Pagar, Receber };

struct TracosConta {
    QString tabela;          // "pagar" / "receber"
    QString contraparte;     // "fornecedor" / "cliente"
    QString tabelaContraparte; // "fornecedor" / "cliente"
    QString tabelaCentro;    // "pcontapagar" / "pcontareceber"
    QString tabelaSubcentro; // "subcentro_pagar" / "subcentro_receber"
    QString palavra;         // "despesa" / "receita"
    QString palavraPlural;   // "despesas" / "receitas"
    QString totalConcluido;  // "Total pago" / "Total recebido"
    QString nomeCentro;      // "Centro de custo" / "Centro de lucro"
    QString sufixo;          // settings key suffix "P" / "R"
    QString arquivoIni;      // "pagar.ini" / "receber.ini"
};

inline const TracosConta &tracos(TipoConta t)
{
    static const TracosConta pagar{QStringLiteral("pagar"), QStringLiteral("fornecedor"), QStringLiteral("fornecedor"),
                                   QStringLiteral("pcontapagar"), QStringLiteral("subcentro_pagar"),
                                   QStringLiteral("despesa"), QStringLiteral("despesas"), QStringLiteral("Total pago"),
                                   QStringLiteral("Centro de custo"), QStringLiteral("P"), QStringLiteral("pagar.ini")};
    static const TracosConta receber{QStringLiteral("receber"), QStringLiteral("cliente"), QStringLiteral("cliente"),
                                     QStringLiteral("pcontareceber"), QStringLiteral("subcentro_receber"),
                                     QStringLiteral("receita"), QStringLiteral("receitas"),
                                     QStringLiteral("Total recebido"), QStringLiteral("Centro de lucro"),
                                     QStringLiteral("R"), QStringLiteral("receber.ini")};
    return t == TipoConta::Pagar ? pagar : receber;
}

} // namespace nucleo
