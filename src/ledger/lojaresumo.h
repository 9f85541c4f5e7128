#pragma once
// The summary tab's figures: how many entries of a ledger there are and what they add up to, split
// into pending and concluded, over the whole table and over the entries registered today, this
// month and this year. The filters of the list tab play no part.
#include "core/tipoconta.h"
#include "platform/db.h"
#include "platform/formats.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace livro {

struct BlocoResumo
{
    qint64 quantidade = 0;
    qint64 pendentes = 0; // status "pendente" in any letter case
    qint64 concluidos = 0; // every other status, an empty one included
    plataforma::SomaDinheiro total;
    plataforma::SomaDinheiro pendente;
    plataforma::SomaDinheiro concluido;
};

enum BlocoPeriodo : int { BlocoTotal, BlocoDia, BlocoMes, BlocoAno, NumeroBlocos };

struct Resumo
{
    std::array<BlocoResumo, NumeroBlocos> blocos;
};

// What differs between the two ledgers' summaries.
struct TextosResumo
{
    QString titulo; // "Resumo de despesas" / "Resumo de receitas"
    int topoBlocos; // twips from the top of the tab to the upper blocks' heading (the lower ones 3000 further)
};
const TextosResumo &textosResumo(nucleo::TipoConta tipo);

// The headings of the four blocks for the day: "> Resumo total ", "> Resumo do dia - 14/12/2026",
// "> Resumo do mês - dezembro", "> Resumo do ano - 2026".
QString tituloBloco(BlocoPeriodo bloco, const QDate &hoje);
// The six value lines of a block, top to bottom: "Total de cadastros: 3", "Valor total: 1.879,00",
// "Total pendente: ...", "Valor pendente: ...", "Total concluído: ...", "Valor concluído: ...".
QStringList linhasBloco(const BlocoResumo &b);

class LojaResumo
{
public:
    LojaResumo(plataforma::qdb::Banco &banco, nucleo::TipoConta tipo)
        : m_banco(banco)
        , m_tipo(tipo)
    {
    }

    // The four blocks for the day, in one pass over the table. The periods select on the
    // registration date: today's date exactly, the month's "yyyy/mm" and the year's "yyyy/"
    // anywhere in it. Amounts that cannot be read are counted and add nothing. Throws qdb::Erro.
    Resumo ler(const QDate &hoje) const;

private:
    plataforma::qdb::Banco &m_banco;
    nucleo::TipoConta m_tipo;
};

} // namespace livro
