#pragma once
// The comparison of two periods of one ledger (two years, two months): how many entries each
// period holds, how many pending and how many concluded, their exact sums, and the second less
// the first. One grouped read over both periods; the texts of the two summaries and of the
// comparison, plain and HTML, are made from those figures. The payables and receivables windows
// and anything else that sets two periods side by side take their figures and texts from here.
#include "core/grade.h"
#include "core/periodo.h"
#include "core/tipoconta.h"

#include <QString>
#include <QStringList>

namespace plataforma::qdb {
class Banco;
}

namespace comparacoes {

// The twelve entries of the windows' month boxes, January first ("julho" as they have always
// listed it): an entry's month is its place + 1.
const QStringList &mesesDasListas();

// Which date puts an entry in a period.
enum class BaseComparacao { Cadastro, Vencimento };
// "data" / "vencimento".
QString colunaDe(BaseComparacao base);

// Two periods of one ledger: each period's entries, pending ("pendente" in any letter case) and
// concluded (anything else, an empty status too), amounts added exactly; and the second less the
// first in every class, counts and sums.
struct Comparacao
{
    nucleo::LinhaGrade primeiro, segundo;
    nucleo::LinhaGrade diferenca; // segundo − primeiro
};

// The figures of one period. Unreadable amounts are counted and add nothing; dates stored in
// another form than "yyyy/mm/dd" fall in no period. Throws qdb::Erro.
nucleo::LinhaGrade lerPeriodo(
    plataforma::qdb::Banco &banco, nucleo::TipoConta tipo, BaseComparacao base, const nucleo::Periodo &periodo);
// Both periods in one read (the same period twice gives equal figures). The periods must be
// valid: the window refuses the others before asking. Throws qdb::Erro.
Comparacao comparar(plataforma::qdb::Banco &banco, nucleo::TipoConta tipo, BaseComparacao base,
    const nucleo::Periodo &primeiro, const nucleo::Periodo &segundo);

// What is compared: the texts say "ano de" or "mês de".
enum class Escala { Ano, Mes };

// A text twice: plain (lines joined by CR LF) and HTML ("<br>" breaks, for the HTML file).
struct TextoDuplo
{
    QString texto;
    QString html;
};

// The six lines of one period's summary ("Total de despesas cadastradas: 12", …), a blank line
// between two lines.
TextoDuplo resumo(nucleo::TipoConta tipo, const nucleo::LinhaGrade &periodo);

// The six blocks of the comparison, each its line "… ano de 2023 (10) - ano de: 2024 (12)" and
// its line "Diferença de 2 cadastros"; `rotulo1` and `rotulo2` name the periods as the window
// shows them ("2024", "Março/2024").
TextoDuplo resultado(
    nucleo::TipoConta tipo, Escala escala, const QString &rotulo1, const QString &rotulo2, const Comparacao &c);

} // namespace comparacoes
