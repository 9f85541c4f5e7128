#pragma once
// The summary tab's figures: how many entries of a ledger there are and what they add up to, split
// into pending and concluded, over the whole table and over the entries registered today, this
// month and this year. The filters of the list tab play no part.
#include "core/grade.h"
#include "core/periodo.h"
#include "core/tipoconta.h"
#include "output/sumario.h"
#include "platform/db.h"

#include <QDate>
#include <QString>
#include <vector>

namespace livro {

enum BlocoPeriodo : int { BlocoTotal, BlocoDia, BlocoMes, BlocoAno, NumeroBlocos };

// What differs between the two ledgers' summaries.
struct TextosResumo
{
    QString titulo; // "Resumo de despesas" / "Resumo de receitas"
    int topoBlocos; // twips from the top of the tab to the upper blocks' heading (the lower ones 3000 further)
};
const TextosResumo &textosResumo(nucleo::TipoConta tipo);

// The four periods of the day, named as the blocks' headings: "> Resumo total ", "> Resumo do dia -
// 14/12/2026", "> Resumo do mês - dezembro", "> Resumo do ano - 2026".
std::vector<nucleo::Periodo> periodosResumo(const QDate &hoje);

// The four blocks, each with six lines: "Total de cadastros: 3", "Valor total: 1.879,00", "Total
// pendente: ...", "Valor pendente: ...", "Total concluído: ...", "Valor concluído: ...", an amount
// followed by " - 1 valor ilegível" when entries it counts add nothing; without a grid, the
// headings over empty lines.
saida::Sumario sumarioResumo(const std::vector<nucleo::Periodo> &periodos, const nucleo::Grade *grade);

class LojaResumo
{
public:
    LojaResumo(plataforma::qdb::Banco &banco, nucleo::TipoConta tipo)
        : m_banco(banco)
        , m_tipo(tipo)
    {
    }

    // One line per period, in one pass over the registration dates: pending is a status that reads
    // "pendente" in any letter case; amounts count as the lists show them, and those that cannot
    // be read are counted and add nothing. Throws plataforma::qdb::Erro.
    nucleo::Grade ler(const std::vector<nucleo::Periodo> &periodos) const;

private:
    plataforma::qdb::Banco &m_banco;
    nucleo::TipoConta m_tipo;
};

} // namespace livro
