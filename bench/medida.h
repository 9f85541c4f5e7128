#pragma once
// Timing helpers shared by the benches: the best of several runs, a plain read of a query through
// the C API to compare the windows against, and a fresh data file in a temporary folder.
#include "core/conexao.h"
#include "platform/sistema.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlcipher/sqlite3.h>

namespace medida {

// The best of `vezes` runs, in milliseconds: these machines are shared and noisy.
inline double melhor(int vezes, const std::function<void()> &f)
{
    double m = 1e9;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        m = std::min(m, t.nsecsElapsed() / 1e6);
    }
    return m;
}

// Steps the statement to its end reading every column as the C API gives it: no QString, no
// QVariant. Seconds, or -1 when the statement does not prepare.
inline double passar(sqlite3 *db, const char *sql, qint64 &linhas)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    const int n = sqlite3_column_count(st);
    qint64 soma = 0;
    linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++linhas;
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                soma += sqlite3_column_int64(st, i);
                break;
            case SQLITE_FLOAT:
                soma += qint64(sqlite3_column_double(st, i));
                break;
            case SQLITE_NULL:
                break;
            default:
                soma += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
                break;
            }
        }
    }
    sqlite3_finalize(st);
    const double s = t.nsecsElapsed() / 1e9;
    // The sum is used so that the reads are not optimised away.
    return soma == 42 ? s + 1e-12 : s;
}

// Data and settings in the folder and a new data file opened there; exits when it does not open.
inline void abrirBancoNovo(const QTemporaryDir &dir)
{
    plataforma::sistema::definirPastaDados(dir.filePath(QStringLiteral("dados")));
    plataforma::sistema::definirPastaConfiguracoes(dir.filePath(QStringLiteral("config")));
    nucleo::CriarBancoLocalSeAusente();
    nucleo::AbrirConexao();
    if (!nucleo::ConexaoBanco) {
        std::fprintf(stderr, "o banco de dados não abriu\n");
        std::exit(1);
    }
}

} // namespace medida
