#pragma once
// The baselines of aggregates: the plain GROUP BYs of a window's figures, as SQLite plans them or
// NOT INDEXED, read one after the other, at once, or cut as the window reads them (slices of
// rowids, spans of dates, runs of an index).
#include <QByteArray>
#include <QDate>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace medida {

// The baseline of an aggregate: each way given (the plain GROUP BYs as SQLite plans them, and the
// same NOT INDEXED), its statements read one after the other, the best of `vezes`; the fastest
// way, in seconds.
double baseAgregado(int vezes, const std::vector<std::vector<QByteArray>> &alternativas, sqlite3 *db = nullptr);

// The same baseline for a window that reads its statements at once, each on a connection of its
// own (the first on the program's): each way, from the start to the last statement's end, the best
// of `vezes`; the fastest way, in seconds.
double baseAgregadoJuntos(int vezes, const std::vector<std::vector<QByteArray>> &alternativas);

// The baseline of an aggregate that the window reads in slices of rowids at once, each on a
// connection of its own (a grid read over every row of a long table): each statement, NOT INDEXED
// (as comENaoIndexado writes it), over `fios` equal slices of the rowids of the ledger it reads
// FROM, each slice on a connection of its own; with `juntos`, every statement's slices at once, else
// one statement after the other. The best of `vezes`, in seconds, the connections opened before.
double baseAgregadoEmFatias(int vezes, const std::vector<QByteArray> &naoIndexadas, int fios, bool juntos);

// Plain aggregates each cut into parts by its conditions (`faixas`: together they hold every row
// once; a part's conditions on several lines read as the union of a statement for each), all of them read at once: each
// statement's parts on `fios` connections of their own, each connection taking the next part left, in the order given,
// as it ends one, as the grids read them (with `fios` 0, every part on a connection of its own): the best of `vezes` in
// seconds, from the start to the last part's end. Each statement has its GROUP BY last, if any.
struct Cortada
{
    QByteArray sql;
    std::vector<QByteArray> faixas;
};
double baseAgregadoEmFaixas(int vezes, const std::vector<Cortada> &cortadas, int fios = 0);
double baseAgregadoEmFaixas(int vezes, const QByteArray &sql, const std::vector<QByteArray> &faixas, int fios = 0);

// The spans of the registration date a grid reads the totals of a long span of dates in: `fios`
// spans between the first and last dates stored as "yyyy/mm/dd" over all time (or `de` to `ate`),
// read through the date's index, and the rows without a date.
std::vector<QByteArray> faixasDeData(const QByteArray &tabela, QDate de, QDate ate, int fios);

// The parts a grid over all time reads the program's index `indice` (by its name in
// nucleo::IndicesDoArquivo) in, `fios` connections at once taking the next part left: the program's
// own cut of that index (nucleo::faixasDoIndice: the same rows sampled, the same runs in the same
// order), each part's pieces on lines of their own, read as the union of a statement for each. Only
// the cut comes from the program; the baseline reads the parts with its own plain statements.
std::vector<QByteArray> faixasDoIndice(const char *indice, int fios);

// Two ways of the plain aggregate statements: as they stand, and with " NOT INDEXED" after each
// ledger table they read FROM (a table with an alias or in a join is left as it is).
std::vector<std::vector<QByteArray>> comENaoIndexado(const std::vector<QByteArray> &sqls);

} // namespace medida
