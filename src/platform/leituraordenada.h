#pragma once
// A long read in an order, cut into slices of rowids read at once in other threads, each on a
// read-only connection of its own (one sort of every row takes one processor, and its time grows
// faster than the rows). Either SQLite sorts each slice and this thread merges the slices' rows,
// comparing them as SQLite's ORDER BY does (lerOrdenado), or each slice's thread writes its rows
// into a list's rows with their order keys and sorts them, and this thread merges the keys
// (lerOrdenadoEmLinhas). The rows come in the order one statement gives.
#include "platform/db.h"
#include "platform/leituraparalela.h"
#include "platform/linhas.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <span>
#include <string>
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
// changes other connections don't see) one statement. Returns the statements read. Throws Erro,
// and what `cada` throws, with every statement finalized and every thread joined.
int lerOrdenado(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem,
    const std::function<void(const Consulta &)> &cada, int fatias = fatiasDeLeitura());

// Appends to `chave` the bytes of a field that compare, byte by byte and then by length, as
// compararCampos compares fields (reversed when descending); a key's fields one after another
// compare as the order of their columns.
void acrescentarChave(std::string &chave, const Consulta::Campo &campo, bool decrescente);

// Writes each row of a slice that it is handed into the rows it is given, in that slice's thread
// (a writer for each slice); what else it keeps (totals, say) is its caller's.
class EscritorDeLinhas
{
public:
    virtual ~EscritorDeLinhas() = default;
    virtual void escrever(const Consulta &c, LinhasTipadas &linhas) = 0;
};

// Where lerOrdenadoEmLinhas puts the rows.
struct EscritaOrdenada
{
    std::vector<TipoColuna> tipos; // the rows' column kinds
    // A writer for a slice, made on the caller's thread.
    std::function<std::unique_ptr<EscritorDeLinhas>()> novoEscritor;
    // The rows to append to, asked for on the caller's thread once there is a row to append.
    std::function<LinhasTipadas &()> destino;
    // On the caller's thread, with the rows read so far: every few milliseconds while the slices
    // are read, and every block of rows read here. May throw, which calls the read off.
    std::function<void(qint64)> progresso;
    // On the caller's thread, just before progresso while the slices are read, once it can be told:
    // the part of the whole read done (0 to 1), the slices' scan counted as ParteDaVarredura of it
    // and their merge as the rest. A condition that keeps few of the table's rows makes the rows
    // read a poor measure of how long the read will take.
    std::function<void(double)> parte;
    // With it, a long read's slices are appended to the rows one after another, as they were read,
    // and the order of the rows appended is handed here on the caller's thread, a piece at a time as
    // the merge gives it, `progresso` called between pieces: the caller shows them in that order
    // (ModeloLista::acrescentarNaOrdem). It is first called with no row, before the slices'
    // rows are appended. Without it, the rows are appended in their order.
    std::function<void(std::span<const quint32>)> naOrdem;
};

// The share of an ordered read that the slices' scan and sort take: their rows' merge and join
// take about as long again.
inline constexpr double ParteDaVarredura = 0.5;

// lerOrdenado's rows, in its order, written into the destination's rows. A long read's slices are
// read in the table's order in threads of their own, each row written by the slice's writer with its
// order key as it comes, and each slice's rows sorted there by those keys; the slices are merged here
// by their keys once every one is in, and their rows appended in that order. With `progresso`, the
// first rows are read meanwhile through an index that gives them in the order (none when every row
// would be sorted first), and appended at once by a writer of their own, whose totals are not
// wanted: a window shows its first screen without waiting. Returns the writers whose rows are
// appended, each row by one of them: the one statement's, or one a slice. Throws Erro, and what a
// writer or `progresso` throws, with every statement finalized and every thread joined.
std::vector<std::unique_ptr<EscritorDeLinhas>> lerOrdenadoEmLinhas(Banco &banco, const QString &tabela,
    const QString &colunas, const QString &condicao, const QVariantList &parametros,
    const std::vector<ChaveOrdem> &ordem, const EscritaOrdenada &escrita, int fatias = fatiasDeLeitura());

} // namespace plataforma::qdb
