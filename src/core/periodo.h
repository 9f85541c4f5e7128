#pragma once
// A span of days that a view reads: from, to (both included) and how the window names it. Windows
// turn the choice of a box into a period once; the stores take periods and never read captions.
// Dates are stored "yyyy/mm/dd", so a period selects with one BETWEEN on the date column; rows
// stored in another form fall in no period, only in "all time".
//
// A period made from an empty, foreign or impossible choice (no date, month 13, year 0, half-year
// 3, a start after the end) selects no day, never all time; the window asks valido() and refuses
// it with a message of its own.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace nucleo {

struct Periodo
{
    QDate de, ate; // both null: all time, unless `invalido`
    QString legenda; // the window's name for it; no store reads it
    bool invalido = false; // made from a choice that names no day: selects nothing

    static Periodo todos();
    static Periodo dia(const QDate &d);
    // The `dias` days before `hoje` and `hoje` itself: 7 gives 8 days, dias() 8; a subtitle of "7
    // dias" is de.daysTo(ate).
    static Periodo ultimosDias(const QDate &hoje, int dias);
    static Periodo mes(int ano, int mes); // mes 1..12
    static Periodo mesDe(const QDate &d) { return mes(d.year(), d.month()); }
    static Periodo ano(int ano); // any year the calendar has; see anoListado for the year boxes
    static Periodo semestre(int ano, int metade); // 1: January to June, 2: July to December
    // From `de` to `ate`; a start after the end, or a missing end, selects nothing.
    static Periodo entre(const QDate &de, const QDate &ate);

    Periodo comLegenda(const QString &texto) const;
    bool todoTempo() const { return de.isNull() && ate.isNull() && !invalido; }
    bool nenhum() const; // selects no day
    // All time or a range of at least one day: what a window may run.
    bool valido() const { return !nenhum(); }
    bool contem(const QDate &d) const;
    qint64 dias() const; // days it covers, both ends included; 0 for all time and for none
    // The months it touches, each whole, in order ("janeiro", …): the periods of
    // ChaveGrade::porPeriodos.
    std::vector<Periodo> meses() const;
};

// The years the windows' year boxes list.
inline constexpr int PrimeiroAnoListado = 2000;
inline constexpr int UltimoAnoListado = 2150;
// The year a year box's text names ("2024"), or 0 (a year no period is made of) when the text is
// empty, not a number or outside the listed years.
int anoListado(const QString &texto);
// The month a month box's text names ("Março", "julho", "dezembro" as the date formatting writes
// it: 1 to 12, letter case ignored), or 0 when it names none.
int mesListado(const QString &texto);

// The condition on a stored date column and its parameters: "data = ?" for one day, "data BETWEEN
// ? AND ?" for more, nothing for all time, a condition that holds for no row for none.
struct CondicaoSql
{
    QString sql;
    QVariantList parametros;
};
CondicaoSql condicaoPeriodo(const QString &coluna, const Periodo &p);

// The WHERE clause being built by a store: conditions joined by AND with their bound parameters.
struct Condicoes
{
    QStringList partes;
    QVariantList parametros;
    void periodo(const QString &coluna, const Periodo &p);
    // The column equal to one of the names, without regard to letter case; "%" and "_" are plain
    // letters. No names: no condition.
    void nomes(const QString &coluna, const QStringList &nomes);
    void acrescentar(const QString &sql, const QVariantList &ps = {});
    QString where() const; // " WHERE …" or empty
};

} // namespace nucleo
