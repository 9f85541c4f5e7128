#pragma once
// Differences of whole grid lines: receivables against payables (a balance), the second period
// less the first, a sum against a goal, and the "not pending" class the balances read. Windows
// that set two grids side by side take their figures from here, never by hand.
#include "core/grade.h"
#include "platform/formats.h"

#include <vector>

namespace nucleo {

// Two grids read with the same keys (one per ledger, or one per period) are set against each other
// line by line: lines whose keys run alike (names and periods give every line, in order) pair by
// place; otherwise by equal keys, the lines of the first in its order, then those found in the
// second alone, each paired with an empty line. The totals pair with the totals.

// Concluded and other together: what is not pending, as the balances read it.
Celula naoPendente(const LinhaGrade &l);

// Receivables against payables: how many of each, and the receivables' sum less the payables'.
struct CelulaSaldo
{
    qint64 receitas = 0, despesas = 0;
    plataforma::SomaDinheiro saldo;
    bool operator==(const CelulaSaldo &o) const = default;
};

struct LinhaSaldo
{
    std::vector<ValorChave> chaves;
    CelulaSaldo pendente, concluido, outro;
    CelulaSaldo naoPendente() const; // concluido and outro
    CelulaSaldo total() const;
};

struct GradeSaldo
{
    std::vector<LinhaSaldo> linhas;
    LinhaSaldo totais;
};

CelulaSaldo saldo(const Celula &receber, const Celula &pagar);
LinhaSaldo saldo(const LinhaGrade &receber, const LinhaGrade &pagar);
GradeSaldo saldo(const Grade &receber, const Grade &pagar);

// The second less the first in every class, counts and sums (a comparison's "B − A").
LinhaGrade diferenca(const LinhaGrade &primeiro, const LinhaGrade &segundo);
Grade diferenca(const Grade &primeiro, const Grade &segundo);

// A sum set against a goal.
struct FrenteMeta
{
    plataforma::SomaDinheiro falta; // goal − sum while the sum is short of it, else 0
    plataforma::SomaDinheiro sobra; // sum − goal when the sum passes it, else 0
    bool atingida() const { return falta == plataforma::SomaDinheiro(); }
};
FrenteMeta contraMeta(const plataforma::SomaDinheiro &meta, const plataforma::SomaDinheiro &soma);

} // namespace nucleo
