#pragma once
// Plain reads of a window's rows through the C API (no QString, no QVariant): a statement stepped
// to its end, the rows a window reads, the connections of a read on several threads and its slices
// of rowids, the read as SQLite plans it and as a NOT INDEXED scan over the slices.
#include <QByteArray>
#include <QElapsedTimer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <utility>
#include <vector>

namespace plataforma::qdb {
class Banco;
struct FaixaDeRowid;
}

namespace medida {

// Steps a prepared statement to its end reading every column as the C API gives it, then finalizes
// it. The seconds on the clock `t` since it started.
double passarAteOFim(sqlite3_stmt *st, const QElapsedTimer &t, qint64 &linhas);

// Steps the statement to its end reading every column as the C API gives it: no QString, no
// QVariant. Seconds, or -1 when the statement does not prepare.
double passar(sqlite3 *db, const char *sql, qint64 &linhas);

// The rows a window reads: the columns `colunas` of `tabela`, where `onde` holds (empty: every row;
// its ?1, ?2 … are `parametros`, bound as text), ordered by the columns `ordem` (empty: in rowid
// order; else by them and then rowid, compared as ORDER BY compares them with the BINARY
// collation), with `limite` rows at most (0: all).
struct Leitura
{
    QByteArray tabela;
    QByteArray colunas = "*";
    QByteArray onde;
    std::vector<QByteArray> parametros;
    std::vector<QByteArray> ordem;
    bool decrescente = false; // every column of `ordem`
    int limite = 0;
};

// The threads a window's long read uses on this machine (qdb::lerEmFatias).
int fiosDaJanela();

// Connections to the open data file for a read on `n` threads: this process's own and n - 1
// read-only ones, opened before any clock starts (a keyed open takes a tenth of a second).
class Conexoes
{
public:
    explicit Conexoes(int n);
    int quantas() const { return int(m_outras.size()) + 1; }
    std::vector<sqlite3 *> todas() const;
    sqlite3 *operator[](int k) const;

private:
    std::vector<std::shared_ptr<plataforma::qdb::Banco>> m_outras;
};

// A statement with the read's parameters bound and, after them, the rowid bounds of a slice
// (qdb::FaixaDeRowid::parametros), when its last parameters are theirs.
sqlite3_stmt *preparar(sqlite3 *db, const QByteArray &sql, const Leitura &l, const QVariantList &faixa = {});

// The read as SQLite plans it, on one thread: its SELECT with its WHERE, ORDER BY and LIMIT (with
// `naoIndexado`, NOT INDEXED: the table scanned, the order sorted by SQLite). Seconds.
double lerPlano(const Leitura &l, bool naoIndexado, qint64 &linhas);

// The read's NOT INDEXED statement over a slice of rowids (the condition of `faixa`, its bounds
// bound last), the order's columns after every column of the table.
QByteArray sqlDaFatia(const Leitura &l, const plataforma::qdb::FaixaDeRowid &faixa);

// The bounds of the slices of rowids of a read on `fios` threads, as qdb::limitesDeRowid gives
// them (slice k holds the rowids in (limites[k], limites[k + 1]], qdb::faixaDeRowid its
// condition): `fios` equal spans between the table's smallest and largest rowid, in their order.
std::vector<qint64> fatiasDe(const Leitura &l, sqlite3 *db, int fios);

// Runs ler(0) … ler(n - 1) at once: the first here, each other in a thread of its own.
void aoMesmoTempo(size_t n, const std::function<void(size_t)> &ler);

// The read in rowid order as a NOT INDEXED scan of the table on the connections' threads, each
// over a slice of rowids, every column read as the C API gives it. Seconds, the connections opened
// before.
double lerVarredura(const Leitura &l, const Conexoes &c, qint64 &linhas);

} // namespace medida
