#pragma once
// What the files of the database layer share among themselves (db.cpp and db_*.cpp): the engine's
// handles, its errors in the user's words, and the functions every connection registers. Not for
// the layer's users.
#include "platform/aparte.h"
#include "platform/db.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace plataforma::qdb {

// The raw key of the reader connections, derived by a task on the pool (see the readers in
// db_leitores.cpp). What the task writes (the key, the readers opened, the two flags) is under
// `trava`; the rest is set before the task starts and only read after. The task (`fio`) is waited
// for by whichever thread drops the last holder of this.
struct Banco::Derivacao
{
    std::mutex trava;
    std::condition_variable pronta;
    bool terminada = false;
    QByteArray chaveBruta; // "x'<key><salt>'"; empty when it could not be made
    std::vector<std::shared_ptr<Banco>> leitores; // open, idle
    bool chavePronta = false; // chaveBruta made (the readers may still be opening)
    std::atomic<bool> parar { false };
    QByteArray sal;
    int rodadas = 0;
    // Of the file and the passphrase it was begun for.
    QString caminho;
    QByteArray senha;
    Identidade identidade;
    Tarefa<> fio; // derives the key, then opens the readers

    ~Derivacao();
};

namespace interno {

// What the engine's last error means, as a sentence for the user with the code at its end.
QString mensagem(sqlite3 *db, int rc);
// Binds the parameters in their order; throws Erro.
void vincular(sqlite3 *db, sqlite3_stmt *st, const QVariantList &ps, const QString &sql);

// SQLCipher logs to standard error. What the first keyed read finds (a wrong key, a file of the
// older format, a busy file) the program reports itself, so that read runs silent; errors after it
// (a page failing its check) stay logged. The level is global and only holds once a key was set.
void nivelLog(sqlite3 *db, bool silencioso);
bool ocupadoRc(int rc);
Erro erroOcupado(const QString &caminho);

struct Fechar
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Conexao = std::unique_ptr<sqlite3, Fechar>;

// A keyed connection that waits out another's lock; the key is not checked yet.
Conexao conectar(const QString &caminho, const QByteArray &chave, int flags);
// The first read, which checks the key: 0 when it worked, else SQLite's code.
int lerEsquema(sqlite3 *db);
// The tables of the database attached as `esquema`, by name.
QByteArray sqlTabelas(const char *esquema = "main");
// The first column of every row of a statement without parameters, as text.
QStringList coluna(sqlite3 *db, const char *sql);
// The first complaint of the pages of the database attached as `esquema` against their
// authentication codes; empty when every page passes.
QString paginasRuins(sqlite3 *db, const char *esquema);

// Whether a conversion left something beside the file (db_conversao.cpp).
bool restosDeConversao(const QString &caminho);

struct ParametrosChave
{
    QByteArray sal;
    int rodadas = 0;
};
// The file's salt and rounds, when its key is derived as a raw key can be derived here
// (PBKDF2-HMAC-SHA512).
std::optional<ParametrosChave> parametrosChave(sqlite3 *db);

// The program's own LIKE (blind to letter case), its collation alike and its exact amount reader,
// on a new connection.
void registrarFuncoes(sqlite3 *db);
// The program's LIKE and the collation alike (db_semcaixa.cpp).
void funcaoLike(sqlite3_context *ctx, int argc, sqlite3_value **argv);
int compararSemCaixa(void *, int na, const void *a, int nb, const void *b);
// dezmilesimos and somadezmilesimos (db_dinheiro.cpp).
void funcaoDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args);
void passoSomaDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args);
void fimSomaDezMilesimos(sqlite3_context *ctx);

} // namespace interno

} // namespace plataforma::qdb
