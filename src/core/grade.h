#pragma once
// A grid of grouped sums: the entries of one table, grouped by typed keys (a text column, the day,
// month or year of the date column, or a list of periods), each line holding how many entries and
// their exact sum, split by the class of their status. Every view that groups and adds reads one
// through lerGrade: the database groups by the raw columns and adds amounts as integers; the lines
// are made here. A row list beside the totals reads the same filter (lerLinhas, lerMaiores). Texts
// and layout stay with the windows.
#include "core/periodo.h"
#include "platform/db.h"
#include "platform/formats.h"
#include "platform/linhas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace plataforma {
template <class Linha> class ColunasDe;
}

namespace nucleo {

// What a totals line adds when amounts could not be read: " - 1 valor ilegível", " - 3 valores
// ilegíveis"; nothing when every amount was read.
QString textoIlegiveis(qint64 n);

// How many entries and what they add up to.
struct Celula
{
    qint64 quantidade = 0;
    plataforma::SomaDinheiro soma;
    // Of `quantidade`, the entries whose stored amount cannot be read (NULL, a text, 1e15, Inf):
    // counted, adding nothing to `soma`.
    qint64 ilegiveis = 0;
    Celula &operator+=(const Celula &o);
    Celula &operator-=(const Celula &o); // a difference of periods or of ledgers
    bool operator==(const Celula &o) const { return quantidade == o.quantidade && soma == o.soma; }
};

// Which entries are pending and which concluded.
enum class RegraEstatus {
    Exata, // "Pendente" written exactly so is pending; anything else (empty too) concluded
    SemCaixa, // "pendente" in any letter case is pending; anything else concluded
    TresClasses, // "pendente" pending, "concluído" concluded (any letter case), anything else other
    Ignorada, // the status plays no part: every entry in `outro`
};

// How each amount is taken before it is added.
enum class Arredondamento {
    Exato, // a stored number as it stands, to the ten-thousandth
    Centavos, // each amount to the cent first, as the lists read and show it
};

enum class TipoChave { Texto, Dia, Mes, Ano, Periodo };

struct ChaveGrade
{
    QString coluna; // the table's column; for days, months, years and periods the date column
    TipoChave tipo = TipoChave::Texto;
    // Texto with names: one line per name in this order (names registered twice give two equal
    // lines); an entry counts in every line whose name equals its text without regard to case, and
    // in none when no name does. Without names: one line per distinct text, in text order.
    QStringList nomes;
    // Periodo: one line per period in this order; an entry counts in each period that holds its
    // stored date (dates stored in another form than "yyyy/mm/dd" only in all time).
    std::vector<Periodo> periodos;

    static ChaveGrade texto(const QString &coluna, const QStringList &nomes = {});
    static ChaveGrade dia(const QString &coluna = QStringLiteral("data"));
    static ChaveGrade mes(const QString &coluna = QStringLiteral("data"));
    static ChaveGrade ano(const QString &coluna = QStringLiteral("data"));
    static ChaveGrade porPeriodos(std::vector<Periodo> periodos, const QString &coluna = QStringLiteral("data"));
};

// One key of a line.
struct ValorChave
{
    QString texto; // Texto
    QDate data; // Dia: the day; Mes: its first day; Ano: 1 January
    int periodo = -1; // Periodo: its place in the key's list
};

struct LinhaGrade
{
    std::vector<ValorChave> chaves; // one per key of the request
    Celula pendente, concluido, outro;
    Celula total() const;
    // Adds another line's classes to this one's (its keys left as they are).
    void somarClasses(const LinhaGrade &o);
};

struct Grade
{
    std::vector<LinhaGrade> linhas;
    // The entries that count in some line, each once.
    LinhaGrade totais;
};

// The class a status falls in: the line's pendente, concluido or outro.
enum class ClasseEstatus { Pendente, Concluido, Outro };

// Which entries a view reads and how their totals take them: one value for a row list and the
// totals beside it (the grid, a row read, the largest entries), so both follow the same rows and
// the same rule.
struct FiltroGrade
{
    QString tabela; // a fixed table name of the program, never a typed text
    QString colunaData = QStringLiteral("data");
    Periodo periodo = Periodo::todos();
    // Column and names: the entry's text equals one of the names without regard to case.
    std::vector<std::pair<QString, QStringList>> filtros;
    QString colunaEstatus = QStringLiteral("estatus");
    // A status filter the user reads as "contains": the text anywhere in the status, without
    // regard to case, "%" and "_" plain letters. Empty: no condition.
    QString estatusContem;
    // Only the entries the rule puts in this class ("Exibir apenas pendentes").
    std::optional<ClasseEstatus> classe;
    RegraEstatus regra = RegraEstatus::Exata;
    QString colunaValor = QStringLiteral("valor");
    Arredondamento arredondamento = Arredondamento::Exato;
};

struct PedidoGrade : FiltroGrade
{
    std::vector<ChaveGrade> chaves; // none: one line, the totals
};

// The filter's WHERE clause and its bound parameters: the period on the date column, the names,
// the status pattern and the status class. Column names come from the program, values are bound.
Condicoes condicoesDe(const FiltroGrade &filtro);

// The class the rule gives a status as stored (NULL read as empty).
ClasseEstatus classeDe(RegraEstatus regra, const QString &estatus);

// Reads the grid; unreadable amounts are counted and add nothing. Sums past 64 bits are added in
// 128 bits, row by row. A read over every row of a long table (all time, or a period that holds a
// good share of it) goes in slices of rowids at once, each on a connection of its own, and is called
// off with the connection's (pararQuando). Throws qdb::Erro.
Grade lerGrade(plataforma::qdb::Banco &banco, const PedidoGrade &pedido);

// The parts a long grouped read over all time of `tabela` reads the index whose columns are
// `colunas` in, on `leitores` connections at once each taking the next part left, in the order they
// are read: each the conditions (with `w`) of its pieces, a range of the index each, read as the
// union of a statement for each. Cut from the index's rows found at evenly spaced rowids: a run for
// each value of the first column where they are few (one holding many of the rows found cut inside
// by the columns after it), else at the quantiles of the rows found; first the rows with a NULL
// where a run compares, then the runs of whole values, then those cut inside a value. Together the
// parts hold every row once. Empty when the rows found give no cut. Throws qdb::Erro.
std::vector<std::vector<Condicoes>> faixasDoIndice(plataforma::qdb::Banco &banco, const QString &tabela,
    const QStringList &colunas, int leitores, const Condicoes &w = {});

// The SQL of the grouped read, for a look at its plan; with the file, as lerGrade runs it there (a
// long period read in one pass over the table where its date index lacks the columns read), but
// whole: not cut in slices of rowids.
QString sqlGrade(const PedidoGrade &pedido);
QString sqlGrade(plataforma::qdb::Banco &banco, const PedidoGrade &pedido);

// Reads the current row of a row read: the columns asked for are 0, 1, … in their order.
using LeitorLinha = std::function<void(const plataforma::qdb::Consulta &)>;

// The entries of the filter, each handed to `cada` as it is read (none kept here), and the totals
// of exactly those entries from the same read: each counted once, its amount taken as the filter
// says (unreadable ones counted, adding nothing). Over all time in the table's order; over a period
// in the order of its date's index, whichever way the file is read: by the date, then the index's
// other columns (the registration date's: the status, the amount), then the table's order. Throws
// qdb::Erro.
LinhaGrade lerLinhas(
    plataforma::qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas, const LeitorLinha &cada);

// The order of a row read: a column of the program (never a typed text), ascending or
// descending; entries equal in it keep the table's order.
struct OrdemLinhas
{
    QString coluna;
    bool decrescente = false;
};

// lerLinhas in that order. A period that holds a good share of the table (or all time) is read in
// one pass in the file's order and sorted, never row by row through an index.
LinhaGrade lerLinhas(plataforma::qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas,
    const LeitorLinha &cada, const OrdemLinhas &ordem);

// A row read written straight into a list's rows (escreverLinhas).
struct EscritaLinhas
{
    std::vector<plataforma::TipoColuna> tipos; // the rows' column kinds
    // Writes the current row (the columns asked for are 0, 1, … in their order) into the rows it
    // is given. A long read sorted in slices calls it in each slice's own thread: it touches
    // nothing but those rows.
    std::function<void(const plataforma::qdb::Consulta &, plataforma::LinhasTipadas &)> escrever;
    // The rows to append to, asked for on this thread once there is a row to write.
    std::function<plataforma::LinhasTipadas &()> destino;
    // The rows read so far, on this thread: every block of rows, and every few milliseconds while
    // a long read sorts. May throw, which calls the read off.
    std::function<void(qint64)> progresso;
    // While a long read's slices scan, just before progresso: the part of the table scanned (0–1).
    std::function<void(double)> parte;
    // While a long read in the table's order waits for its pieces, every few milliseconds on this
    // thread (CargaEmBlocos::vigiarEnquantoLe): with it, every piece is read in other threads and this
    // one only appends them.
    std::function<void()> enquantoLe;
    // A long read sorted in slices appends their rows as they are and hands their order here, a
    // piece at a time (qdb::EscritaOrdenada::naOrdem): for a list's model, which shows them so.
    std::function<void(std::span<const quint32>)> naOrdem;
};

// EscritaLinhas of a store's rows: each row read into a Linha first, in the same thread.
template <class Linha> struct EscritaDe
{
    std::vector<plataforma::TipoColuna> tipos;
    std::function<void(const Linha &, plataforma::LinhasTipadas &)> escrever; // any thread
    std::function<plataforma::LinhasTipadas &()> destino;
    std::function<void(qint64)> progresso;
    std::function<void(double)> parte;
    std::function<void()> enquantoLe;
    std::function<void(std::span<const quint32>)> naOrdem;
    // Rows written as a list's columns write them (the columns outlive the read).
    static EscritaDe nasColunas(const plataforma::ColunasDe<Linha> &colunas,
        std::function<plataforma::LinhasTipadas &()> destino, std::function<void(qint64)> progresso = {},
        std::function<void(double)> parte = {}, std::function<void()> enquantoLe = {},
        std::function<void(std::span<const quint32>)> naOrdem = {})
    {
        return { colunas.tabela().tipos(),
            [&colunas](const Linha &l, plataforma::LinhasTipadas &d) { colunas.escrever(d, l); }, std::move(destino),
            std::move(progresso), std::move(parte), std::move(enquantoLe), std::move(naOrdem) };
    }
    // As EscritaLinhas, with `ler` (the current row as a Linha); this one outlives it.
    template <class Ler> EscritaLinhas lendo(Ler ler) const
    {
        return { tipos,
            [this, ler = std::move(ler)](
                const plataforma::qdb::Consulta &c, plataforma::LinhasTipadas &l) { escrever(ler(c), l); },
            destino, progresso, parte, enquantoLe, naOrdem };
    }
};

// lerLinhas (in `ordem` when given), each row written rather than handed: the same rows in the same
// order, with the same totals. A long read sorted in slices writes each slice's rows in its own
// thread and appends them all, in order, once every slice is in; its first rows come before,
// through an index, as lerLinhas hands them. A read in the table's own order (no order over all
// time, or rowid ascending over a long period) asks for the destination at its start, and a long
// one writes its pieces in other threads too, appended in order as they come. Throws qdb::Erro.
LinhaGrade escreverLinhas(plataforma::qdb::Banco &banco, const FiltroGrade &filtro, const QStringList &colunas,
    const EscritaLinhas &e, const std::optional<OrdemLinhas> &ordem = std::nullopt);

// The `quantos` largest entries of the filter, read as lerLinhas reads, largest amount first (as
// the filter takes amounts), equal amounts by the row key, the older first, and entries whose
// amount cannot be read after every other; the totals are over exactly the entries handed.
LinhaGrade lerMaiores(plataforma::qdb::Banco &banco, const FiltroGrade &filtro, int quantos, const QStringList &colunas,
    const LeitorLinha &cada, const QString &colunaChave = QStringLiteral("código"));

// A short row list and its totals.
template <class Linha> struct LinhasComTotais
{
    std::vector<Linha> linhas;
    LinhaGrade totais;
};

// lerMaiores keeping the rows, each made by `ler` from the current row.
template <class Ler>
auto maiores(plataforma::qdb::Banco &banco, const FiltroGrade &filtro, int quantos, const QStringList &colunas, Ler ler,
    const QString &colunaChave = QStringLiteral("código"))
{
    using Linha = std::remove_cvref_t<std::invoke_result_t<Ler &, const plataforma::qdb::Consulta &>>;
    LinhasComTotais<Linha> r;
    r.totais = lerMaiores(
        banco, filtro, quantos, colunas, [&](const plataforma::qdb::Consulta &c) { r.linhas.push_back(ler(c)); },
        colunaChave);
    return r;
}

} // namespace nucleo
