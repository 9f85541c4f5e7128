#pragma once
// What the files of the sorted read share among themselves (leituraordenada*.cpp): a slice's
// statement, the rows of a slice written into typed rows and sorted by their keys, and the steps
// lerOrdenadoEmLinhas takes with them. Not for the read's users.
#include "platform/leituraordenada.h"

#include <QString>
#include <QVariantList>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plataforma::qdb::interno {

// Runs what it holds on every way out of the scope.
struct AoSair
{
    std::function<void()> f;
    ~AoSair() { f(); }
};

struct SqlFatia
{
    QString sql;
    QVariantList parametros;
    qint64 de = 0, ate = 0; // about the rowids it holds: from de (excluded) to ate
};

// The rows read on this thread between two calls of progresso.
constexpr qint64 Bloco = 1024;

// A row of a slice in its order: the first 16 bytes of its key as two numbers (most keys differ
// there; zeros past a shorter key's end) and the row. Twenty bytes a row: a long slice sorts
// beside its rows.
#pragma pack(push, 4)
struct Posta
{
    quint64 alto, baixo;
    quint32 linha;
};
#pragma pack(pop)
static_assert(sizeof(Posta) == 20);
constexpr size_t NoPrefixo = 16;

// A slice's rows as its writer wrote them in the table's order, each row's order key (its bytes
// in `chaves`, from inicios[i] to inicios[i + 1]), and the rows in the order of their keys. Rows
// of equal keys keep the table's order: within a slice the order they were read in, across
// slices the slices' (each slice's rowids come after the one's before), so the rowid needs no
// room in the keys. The slice's task owns it all while it reads and sorts, the atomics read
// meanwhile by the thread that waits (its progress); it passes to that thread once the slices'
// tasks have ended, and to the merge's task from its start to its end.
struct FatiaEscrita
{
    std::unique_ptr<EscritorDeLinhas> escritor;
    LinhasTipadas linhas;
    std::string chaves;
    std::vector<quint32> inicios; // a slice's keys stay under 4 GiB (checked as they are written)
    bool curtas = false; // every key within the prefix: the keys themselves let go
    std::vector<Posta> emOrdem;
    std::atomic<qint64> lidas { 0 };
    std::atomic<qint64> rowid { 0 }; // of a recent row read; 0 before the first
    std::atomic<bool> varrida { false }; // every row of the slice read
    // The key of row `i` as read; once sorted, the i-th key in order.
    std::string_view chave(size_t i) const
    {
        return std::string_view(chaves.data() + inicios[i], inicios[i + 1] - inicios[i]);
    }
    // The key of a (the i-th key) against the key of b (fb's j-th): negative, zero or positive.
    // No key is the start of another (each field ends with a marker), so where the prefixes
    // agree and one key is no longer than the prefix, both keys are equal; where both are
    // longer, their bytes past the prefix decide.
    int comparar(const Posta &a, size_t i, const FatiaEscrita &fb, const Posta &b, size_t j) const
    {
        if (a.alto != b.alto)
            return a.alto < b.alto ? -1 : 1;
        if (a.baixo != b.baixo)
            return a.baixo < b.baixo ? -1 : 1;
        if (curtas || fb.curtas)
            return 0;
        const std::string_view x = chave(i), y = fb.chave(j);
        if (x.size() <= NoPrefixo || y.size() <= NoPrefixo)
            return 0;
        return x.substr(NoPrefixo).compare(y.substr(NoPrefixo));
    }
    bool antes(const Posta &a, size_t i, const FatiaEscrita &fb, const Posta &b, size_t j) const
    {
        return comparar(a, i, fb, b, j) < 0;
    }
};

// Reads the slice of `sql` on `b` in the table's order, each row written with its key, then sorts
// its rows by their keys, equal keys in the order read; `fatias` is how many slices the read has.
// False when the read is called off (`parar`). With `progresso` (on the caller's thread), the rows
// read so far every block (leituraordenada_fatias.cpp).
bool lerFatia(FatiaEscrita &f, Banco &b, const SqlFatia &sql, const std::vector<ChaveOrdem> &ordem, int fatias,
    const std::atomic<bool> &parar, const std::function<void(qint64)> &progresso);

// The merge's order as the places of the rows once the slices' rows are appended one after
// another, slice k's from inicio[k]; `total` rows in all, the first `antecipadas` (handed already)
// left out. The keys are let go after. Called off with `parar` (the window closed): throws Erro
// (leituraordenada_intercalacao.cpp).
std::vector<quint32> intercalarEmPosicoes(std::deque<FatiaEscrita> &todas, const std::vector<quint32> &inicio,
    qint64 antecipadas, size_t total, const std::atomic<bool> &parar);
// The merge's order as (slice << 32) | row, for LinhasTipadas::juntarIntercaladas; `total` rows in
// all, the first `antecipadas` left out. The keys are let go after.
std::vector<quint64> intercalarEmPares(std::deque<FatiaEscrita> &todas, qint64 antecipadas, size_t total);

// The hand-overs of the merged rows (leituraordenada_entrega.cpp).
//
// The slices merged by a task on the pool into the order of the rows to be appended, their keys then
// let go; then the rows in `d` already (the few read ahead, `antecipadas`) and every slice's as it
// was read copied there into rows of their own, which this thread puts in place of the rows shown
// once they are whole (those shown stay where they are), and the order handed over to
// escrita.naOrdem a piece at a time. This thread handles the user's input meanwhile (progresso).
// The rows read ahead are kept twice, as shown and among their slice's rows, whose order leaves
// them out: a few hundred at most, copied rather than picked out of the slices.
void entregarNaOrdem(std::deque<FatiaEscrita> &todas, LinhasTipadas &d, qint64 antecipadas, size_t total,
    const EscritaOrdenada &escrita);
// The slices' rows, but for the first `antecipadas` (handed already), appended in their merged
// order to the rows `destino` gives, asked for only when there is a row to append.
void juntarNaOrdem(
    std::deque<FatiaEscrita> &todas, qint64 antecipadas, size_t total, const std::function<LinhasTipadas &()> &destino);

} // namespace plataforma::qdb::interno
