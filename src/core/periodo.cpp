/*
 * Builds spans of days from dates, months, half-years and years, and turns them into SQL
 * conditions with bound parameters. Input that names no day is marked `invalido`, because null
 * dates alone mean all time. The queries on a period therefore settle all time and no day first,
 * and only then use the two dates. Condicoes collects the condition texts and their values in the
 * same order, and where() joins them with AND.
 */
#include "core/periodo.h"

#include "platform/db.h"
#include "platform/formats.h"

using namespace plataforma;

namespace nucleo {

namespace {

// A choice that names no day.
Periodo semDias(const QString &legenda = {})
{
    Periodo p;
    p.legenda = legenda;
    p.invalido = true;
    return p;
}

} // namespace

Periodo Periodo::todos()
{
    return { {}, {}, QStringLiteral("Todos os dados") };
}

Periodo Periodo::dia(const QDate &d)
{
    if (!d.isValid())
        return semDias();
    return { d, d, fmt::data(d) };
}

Periodo Periodo::ultimosDias(const QDate &hoje, int dias)
{
    const QString legenda = QStringLiteral("Ultimos %1 dias").arg(dias);
    if (!hoje.isValid() || dias < 0)
        return semDias(legenda);
    // With 7 days, 10 March gives 3 to 10 March; with 0 it gives `hoje` alone.
    return { hoje.addDays(-dias), hoje, legenda };
}

Periodo Periodo::mes(int ano, int mes)
{
    const QDate de(ano, mes, 1);
    if (!de.isValid())
        return semDias();
    // The last day is the day before the next month begins, so month lengths and leap years need
    // no table: 1 February 2024 goes to 1 March, then back to 29 February.
    return { de, de.addMonths(1).addDays(-1), fmt::nomeMes(mes) };
}

Periodo Periodo::ano(int ano)
{
    if (!QDate(ano, 1, 1).isValid())
        return semDias();
    return { QDate(ano, 1, 1), QDate(ano, 12, 31), QString::number(ano) };
}

Periodo Periodo::semestre(int ano, int metade)
{
    if ((metade != 1 && metade != 2) || !QDate(ano, 1, 1).isValid())
        return semDias();
    const bool primeiro = metade == 1;
    return { QDate(ano, primeiro ? 1 : 7, 1), primeiro ? QDate(ano, 6, 30) : QDate(ano, 12, 31),
        (primeiro ? QStringLiteral("1º semestre de ") : QStringLiteral("2º semestre de ")) + QString::number(ano) };
}

Periodo Periodo::entre(const QDate &de, const QDate &ate)
{
    Periodo p { de, ate, fmt::data(de) + QStringLiteral(" a ") + fmt::data(ate) };
    // Never all time by accident: a missing end is a period of no day.
    p.invalido = !de.isValid() || !ate.isValid() || de > ate;
    return p;
}

Periodo Periodo::comLegenda(const QString &texto) const
{
    Periodo p = *this;
    p.legenda = texto;
    return p;
}

bool Periodo::nenhum() const
{
    // The fields are public, so the dates are checked again here: a period filled by hand with one
    // end missing or reversed also selects nothing.
    return invalido || (!todoTempo() && (!de.isValid() || !ate.isValid() || de > ate));
}

bool Periodo::contem(const QDate &d) const
{
    // All time accepts even a null date; a bounded period refuses it.
    if (todoTempo())
        return true;
    return !nenhum() && d.isValid() && d >= de && d <= ate;
}

qint64 Periodo::dias() const
{
    if (todoTempo() || nenhum())
        return 0;
    return de.daysTo(ate) + 1;
}

std::vector<Periodo> Periodo::meses() const
{
    std::vector<Periodo> r;
    if (todoTempo() || nenhum())
        return r;
    // Starting on the 1st keeps a month entered late: 20 January to 3 March gives January,
    // February and March.
    for (QDate d(de.year(), de.month(), 1); d <= ate; d = d.addMonths(1))
        r.push_back(mes(d.year(), d.month()));
    return r;
}

int anoListado(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 4)
        return 0;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return 0;
    const int ano = t.toInt();
    return ano >= PrimeiroAnoListado && ano <= UltimoAnoListado ? ano : 0;
}

int mesListado(const QString &texto)
{
    const QString t = texto.trimmed();
    for (int m = 1; m <= 12; ++m)
        if (t.compare(fmt::nomeMes(m), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

CondicaoSql condicaoPeriodo(const QString &coluna, const Periodo &p)
{
    if (p.todoTempo())
        return {};
    // A false condition keeps the query valid but empty; leaving the condition out would select
    // every row.
    if (p.nenhum())
        return { QStringLiteral("0"), {} };
    if (p.de == p.ate)
        return { coluna + QStringLiteral(" = ?"), { fmt::dataBanco(p.de) } };
    return { coluna + QStringLiteral(" BETWEEN ? AND ?"), { fmt::dataBanco(p.de), fmt::dataBanco(p.ate) } };
}

void Condicoes::periodo(const QString &coluna, const Periodo &p)
{
    const CondicaoSql c = condicaoPeriodo(coluna, p);
    if (!c.sql.isEmpty())
        acrescentar(c.sql, c.parametros);
}

void Condicoes::nomes(const QString &coluna, const QStringList &nomes)
{
    if (nomes.isEmpty())
        return;
    QStringList ou;
    for (const QString &n : nomes) {
        ou << coluna + qdb::IgualSemCaixa;
        parametros << n;
    }
    // AND binds tighter than OR, so without the parentheses the later names would escape the other
    // conditions.
    partes << (nomes.size() == 1 ? ou.first() : u'(' + ou.join(QStringLiteral(" OR ")) + u')');
}

void Condicoes::acrescentar(const QString &sql, const QVariantList &ps)
{
    // Placeholders are filled by position, so text and values must be added together.
    partes << sql;
    parametros << ps;
}

QString Condicoes::where() const
{
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

} // namespace nucleo
