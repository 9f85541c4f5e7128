/*
 * Writes an encrypted database with raw SQLite calls: key and compatibility setting first, then
 * the schema resource and the numbered rows in one transaction. The page size is read back last,
 * as proof that the older format took hold.
 */
#include "support/formato3.h"

#include "core/conexao.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace teste {

namespace {

void executar(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << (err ? err : "");
}

} // namespace

void criarArquivo3x(const QString &caminho, const QByteArray &chave, int linhas)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(caminho.toUtf8().constData(), &db), SQLITE_OK);
    // Closes the connection on each later return, those of a failed ASSERT included.
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> fechar(db, sqlite3_close);
    ASSERT_EQ(sqlite3_key(db, chave.constData(), int(chave.size())), SQLITE_OK);
    // Comes after the key and before the first access to the pages, which fixes the page size and
    // key derivation.
    executar(db, "PRAGMA cipher_compatibility = 3");
    nucleo::IniciarRecursos();
    QFile esquema(QStringLiteral(":/schema.sql"));
    ASSERT_TRUE(esquema.open(QIODevice::ReadOnly));
    executar(db, "BEGIN");
    executar(db, esquema.readAll().constData());
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  db, "INSERT INTO pagar (fornecedor, valor, estatus) VALUES (?, ?, 'Pendente')", -1, &st, nullptr),
        SQLITE_OK);
    for (int i = 1; i <= linhas; ++i) {
        const QByteArray nome = "Fornecedor " + QByteArray::number(i);
        sqlite3_bind_text(st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        // Row 3, for example, gets 3 × 1.25 = 3.75.
        sqlite3_bind_double(st, 2, i * 1.25);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            // Finalized before FAIL returns, because sqlite3_close refuses a connection that still
            // has a live statement.
            sqlite3_finalize(st);
            FAIL() << "linha " << i << ": " << sqlite3_errmsg(db);
        }
    }
    sqlite3_finalize(st);
    executar(db, "COMMIT");
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA cipher_page_size", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1024);
    sqlite3_finalize(st);
}

} // namespace teste
