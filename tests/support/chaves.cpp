#include "support/chaves.h"

#include <QByteArray>
#include <sqlcipher/sqlite3.h>
#include <stdexcept>

namespace teste {

namespace {

// One round is enough for a test: a wrong key still fails every page's check.
constexpr int RodadasTeste = 1;

// The rounds SQLCipher was built with, read before the tests change them.
int g_rodadasPadrao = 0;
// CustoDeProducao objects alive.
int g_producao = 0;

// Runs a statement on a connection of its own and returns the first column of its first row.
QByteArray pragma(const char *sql)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        throw std::runtime_error("sqlite3_open(:memory:) failed");
    sqlite3_stmt *st = nullptr;
    QByteArray r;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        r = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

bool definirRodadas(int rodadas)
{
    pragma(("PRAGMA cipher_default_kdf_iter = " + QByteArray::number(rodadas)).constData());
    return pragma("PRAGMA cipher_default_kdf_iter").toInt() == rodadas;
}

} // namespace

void baratearChaves()
{
    if (g_rodadasPadrao == 0)
        g_rodadasPadrao = pragma("PRAGMA cipher_default_kdf_iter").toInt();
    if (!definirRodadas(RodadasTeste))
        throw std::runtime_error("SQLCipher did not take PRAGMA cipher_default_kdf_iter");
}

bool chavesBaratas()
{
    return g_rodadasPadrao != 0 && g_producao == 0;
}

CustoDeProducao::CustoDeProducao()
{
    ++g_producao;
    // Without baratearChaves() the default was never changed.
    if (g_rodadasPadrao != 0 && !definirRodadas(g_rodadasPadrao))
        throw std::runtime_error("SQLCipher did not take PRAGMA cipher_default_kdf_iter");
}

CustoDeProducao::~CustoDeProducao()
{
    --g_producao;
    if (g_rodadasPadrao != 0)
        definirRodadas(RodadasTeste);
}

} // namespace teste
