#include "platform/db.h"
#include "platform/db_interno.h"

#include <sqlcipher/sqlite3.h>

#include <cmath>

namespace plataforma::qdb {

namespace {

// An amount as the file holds it, an integer (whole units), a REAL or a text, rounded to `casas`
// decimals (2: the cent, 4: the ten-thousandth) with halves away from zero, each form as its
// decimal text reads: the REAL 1.005 (a double just below it) is the text "1.005", 1,01 to the
// cent, like the text "1,005". Past the limit read, or unreadable: nullopt.
template <class Texto> std::optional<Dinheiro> lerValor(int tipo, qint64 inteiro, double real, Texto &&texto, int casas)
{
    switch (tipo) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        if (inteiro >= Dinheiro::LimiteLidoDezMilesimos / 10000 || inteiro <= -Dinheiro::LimiteLidoDezMilesimos / 10000)
            return std::nullopt;
        return Dinheiro::deDezMilesimos(inteiro * 10000);
    case SQLITE_FLOAT: {
        // SQLite writes a REAL with 15 significant digits. A double that is exactly the nearest
        // one to a whole number of units (within 15 digits) reads as that decimal: taken
        // straight, without the text.
        const double escala = casas == 2 ? 100.0 : 10000.0;
        const double limite = casas == 2 ? 1e13 : 1e11;
        if (real > -limite && real < limite) {
            const long long unidades = std::llround(real * escala);
            if (double(unidades) / escala == real)
                return Dinheiro::deDezMilesimos(qint64(unidades) * (casas == 2 ? 100 : 1));
        }
        return Dinheiro::lerDecimal(texto(), casas);
    }
    default: {
        // Text: a number as SQLite writes it, or the "1.234,56" of old rows.
        const QByteArrayView b = texto();
        if (auto d = Dinheiro::lerDecimal(b, casas))
            return d;
        return Dinheiro::ler(QString::fromUtf8(b), casas);
    }
    }
}

// The amount of dezmilesimos' arguments, nullopt when unreadable.
std::optional<Dinheiro> valorDosArgumentos(sqlite3_value **args)
{
    sqlite3_value *v = args[0];
    const int tipo = sqlite3_value_type(v);
    const int casas = sqlite3_value_int(args[1]) == 4 ? 4 : 2;
    return lerValor(
        tipo, tipo == SQLITE_INTEGER ? sqlite3_value_int64(v) : 0, tipo == SQLITE_FLOAT ? sqlite3_value_double(v) : 0.0,
        [v] {
            const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
            return QByteArrayView(t, t ? sqlite3_value_bytes(v) : 0);
        },
        casas);
}

} // namespace

// dezmilesimos(valor, casas): the amount in ten-thousandths, NULL when unreadable. casas 2: to the
// cent, as Consulta::dinheiro reads it; casas 4: to the ten-thousandth.
void interno::funcaoDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args)
{
    if (const std::optional<Dinheiro> d = valorDosArgumentos(args))
        sqlite3_result_int64(ctx, d->dezMilesimos());
    else
        sqlite3_result_null(ctx);
}

namespace {

// somadezmilesimos(valor, casas): SUM(dezmilesimos(valor, casas)) and count(dezmilesimos(valor,
// casas)) in one pass, each amount read once, as the text "<sum> <count>" (the sum empty when none
// read). A sum past 64 bits fails as SUM does, with "integer overflow".
struct SomaDezMilesimos
{
    qint64 soma;
    qint64 lidos;
    bool estouro;
};

} // namespace

void interno::passoSomaDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args)
{
    auto *s = static_cast<SomaDezMilesimos *>(sqlite3_aggregate_context(ctx, sizeof(SomaDezMilesimos)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    if (const std::optional<Dinheiro> d = valorDosArgumentos(args)) {
        ++s->lidos;
        s->estouro = s->estouro || __builtin_add_overflow(s->soma, d->dezMilesimos(), &s->soma);
    }
}

void interno::fimSomaDezMilesimos(sqlite3_context *ctx)
{
    const auto *s = static_cast<SomaDezMilesimos *>(sqlite3_aggregate_context(ctx, 0));
    if (s && s->estouro)
        return sqlite3_result_error(ctx, "integer overflow", -1);
    const QByteArray r = s && s->lidos > 0 ? QByteArray::number(s->soma) + ' ' + QByteArray::number(s->lidos)
                                           : QByteArrayLiteral(" 0");
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

std::optional<Dinheiro> Consulta::dinheiro(int i) const
{
    const int tipo = sqlite3_column_type(m_stmt, i);
    return lerValor(
        tipo, tipo == SQLITE_INTEGER ? sqlite3_column_int64(m_stmt, i) : 0,
        tipo == SQLITE_FLOAT ? sqlite3_column_double(m_stmt, i) : 0.0, [this, i] { return textoUtf8(i); }, 2);
}

} // namespace plataforma::qdb
