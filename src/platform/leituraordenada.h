#pragma once
// A long read in an order, cut into slices of rowids: each slice is scanned and sorted by SQLite
// at once in another thread, on a read-only connection of its own (one sort of every row takes one
// processor, and its time grows faster than the rows), and this thread merges the slices' sorted
// rows, comparing them as SQLite's ORDER BY does. The rows come in the order one statement gives.
#include "platform/db.h"
#include "platform/leituraparalela.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace plataforma::qdb {

// A key of an order: a column of the table read (a name of the program's), ascending or
// descending.
struct ChaveOrdem
{
    QString coluna;
    bool decrescente = false;
};

// " ORDER BY a, b DESC, rowid": the keys, then the table's order.
QString clausulaOrdem(const std::vector<ChaveOrdem> &ordem);

// Two fields compared as an ORDER BY with the BINARY collation compares them: NULL first, then
// numbers by their value (integers and reals alike), texts by their bytes then their length, blobs
// the same way last. Negative, zero or positive.
int compararCampos(const Consulta::Campo &a, const Consulta::Campo &b);

// The rows of "SELECT colunas FROM tabela NOT INDEXED [WHERE condicao]" in the order of
// clausulaOrdem(ordem), each handed to `cada` as it comes. A long table (LinhasParaDividir rows at
// the least) whose order columns all compare as bytes is read in `fatias` slices of rowids, each
// sorted in another thread; a slice whose connection can't be had, or whose statement fails there,
// is read on `banco` by this thread. Otherwise (and with a transaction open on `banco`, whose
// changes other connections don't see) one statement. With `enquantoEspera`, it runs at once and
// every few milliseconds while the slices are sorted, and before it the first rows are handed, read
// meanwhile through an index that gives them in the order (none when every row would be sorted
// first): a window shows its first screen without waiting for the sort. Returns the statements
// read. Throws Erro, and what `cada` or `enquantoEspera` throws, with every statement finalized and
// every thread joined.
int lerOrdenado(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem,
    const std::function<void(const Consulta &)> &cada, const std::function<void()> &enquantoEspera = {},
    int fatias = fatiasDeLeitura());

} // namespace plataforma::qdb
