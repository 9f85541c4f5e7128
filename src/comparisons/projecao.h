#pragma once
// A month of one ledger set against a goal: the sum of its concluded entries, the goal and that
// sum per day of the month, and whether the goal is reached (what is missing or passed). The
// figures are read through the grid of grouped sums; the texts, plain and HTML, are made from
// them.
#include "comparisons/comparacao.h"
#include "core/diferencas.h"
#include "core/periodo.h"
#include "core/tipoconta.h"
#include "platform/formats.h"

#include <QString>

namespace plataforma::qdb {
class Banco;
}

namespace comparacoes {

struct Projecao
{
    plataforma::SomaDinheiro meta;
    plataforma::SomaDinheiro total; // the month's concluded entries, added exactly
    qint64 dias = 0; // of the whole month, whatever today is
    // Per day of the month, to the ten-thousandth (shown to the cent).
    plataforma::SomaDinheiro metaDiaria, mediaDiaria;
    nucleo::FrenteMeta frente;
};

// The concluded entries ("Concluído" in any letter case; pending and any other status never
// count) whose date in the chosen column falls in the month. The month must be a valid month:
// the window refuses the others before asking. Throws qdb::Erro.
Projecao projetar(plataforma::qdb::Banco &banco, nucleo::TipoConta tipo, BaseComparacao base,
    const nucleo::Periodo &mes, plataforma::Dinheiro meta);

// "Faltam 600,00 para atingir sua meta!", "A meta foi atingida com sobra de 250,00" or
// "A meta foi atingida!".
QString situacaoMeta(const Projecao &p);

// The result as the window shows it (an empty first line, lines joined by CR LF) and its HTML
// form; `mes` and `ano` as the boxes show them.
TextoDuplo textoProjecao(nucleo::TipoConta tipo, const Projecao &p, const QString &mes, const QString &ano);

} // namespace comparacoes
