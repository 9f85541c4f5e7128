/*
 * Opens encrypted SQLite files through SQLCipher and runs statements on them, turning SQLite
 * failures into thrown Erro values that carry a code. An open goes through conectar, which applies
 * the key, then lerEsquema, whose read is the first real test of that key, then novoBanco, which
 * hands the raw handle to a shared Banco. Queries go through Banco::consulta, and executar,
 * escalar and contar are built on it. The wait for a locked file is one process-wide value, copied
 * into each connection as it opens. Transacao ties a transaction to a scope: it rolls back unless
 * confirmar succeeded.
 */
#include "platform/db.h"
#include "platform/causas.h"
#include "platform/db_interno.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <sys/stat.h>
#include <utility>

namespace plataforma {

namespace qdb {

using namespace interno;

Erro::Erro(const QString &descricao, int codigo, const QString &sql)
    : std::runtime_error(descricao.toStdString())
    , m_descricao(descricao)
    , m_sql(sql)
    , m_codigo(codigo)
{
}

bool Erro::violouUnico() const
{
    // Both are extended codes, so this works only when the Erro was built from one; a plain
    // SQLITE_CONSTRAINT answers false.
    return m_codigo == SQLITE_CONSTRAINT_UNIQUE || m_codigo == SQLITE_CONSTRAINT_PRIMARYKEY;
}

// ---- Banco -------------------------------------------------------------------------------------

namespace {

// Set by the window's thread (tests), read by whichever thread opens a connection (the readers'
// tasks among them).
std::atomic<int> g_espera { EsperaPadrao };

} // namespace

namespace interno {

// Functions belong to one connection, so novoBanco calls this for each. Both forms of LIKE are
// replaced, the three-argument one being LIKE with ESCAPE; with one left out, the two spellings
// would match by different rules.
void registrarFuncoes(sqlite3 *db)
{
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoLike, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoLike, nullptr, nullptr);
    sqlite3_create_function(
        db, "dezmilesimos", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoDezMilesimos, nullptr, nullptr);
    sqlite3_create_function(db, "somadezmilesimos", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
        passoSomaDezMilesimos, fimSomaDezMilesimos);
    sqlite3_create_collation_v2(db, "semcaixa", SQLITE_UTF8, nullptr, compararSemCaixa, nullptr);
}

QString mensagem(sqlite3 *db, int rc)
{
    // sqlite3_open_v2 can fail without giving a handle, and then rc is all there is to describe.
    if (!db)
        return causa::doBanco(rc);
    return causa::doBanco(
        sqlite3_extended_errcode(db), sqlite3_system_errno(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

void nivelLog(sqlite3 *db, bool silencioso)
{
    sqlite3_exec(db, silencioso ? "PRAGMA cipher_log_level = NONE" : "PRAGMA cipher_log_level = ERROR", nullptr,
        nullptr, nullptr);
}

bool ocupadoRc(int rc)
{
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

Erro erroOcupado(const QString &caminho)
{
    return Erro(QStringLiteral("Não foi possível abrir o arquivo '%1'. %2").arg(caminho, causa::doBanco(SQLITE_BUSY)),
        SQLITE_BUSY);
}

Conexao conectar(const QString &caminho, const QByteArray &chave, int flags)
{
    // Without this every allocation SQLite makes takes one process-wide lock to count it, and the
    // reader threads of a long sorted read spent much of their time waiting on each other.
    static const int semContagem = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // sqlite3_config works only before SQLite initialises, hence the static ahead of the first
    // open; C++ runs it once even when several threads arrive together.
    Q_UNUSED(semContagem);
    sqlite3 *db = nullptr;
    // A connection is used only by the thread that opened it: no lock taken on each call, which
    // made a read of many rows a quarter slower.
    int rc = sqlite3_open_v2(caminho.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // Wrapped before rc is looked at: a failed open usually still yields a handle, which has to be
    // closed and which mensagem reads first.
    Conexao c(db);
    if (rc != SQLITE_OK)
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo '%1'. %2").arg(caminho, mensagem(db, rc)), rc);
    // This only stores the key. A wrong one also returns SQLITE_OK and shows at the first read of
    // the file.
    rc = sqlite3_key(db, chave.constData(), int(chave.size()));
    if (rc != SQLITE_OK)
        throw Erro(mensagem(db, rc), rc);
    sqlite3_busy_timeout(db, g_espera.load());
    return c;
}

int lerEsquema(sqlite3 *db)
{
    nivelLog(db, true);
    int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // Read before the log level is restored, since that runs another statement on the connection
    // and replaces its last error.
    if (rc != SQLITE_OK)
        rc = sqlite3_extended_errcode(db);
    nivelLog(db, false);
    return rc;
}

QByteArray sqlTabelas(const char *esquema)
{
    // The underscore is escaped because LIKE takes a bare one as any character: a table named
    // "sqliteX" would be left out with SQLite's own.
    return QByteArray("SELECT name FROM ") + esquema
        + ".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name";
}

QStringList coluna(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK)
        throw Erro(mensagem(db, rc), sqlite3_extended_errcode(db), QString::fromUtf8(sql));
    QStringList r;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    // Finalizing a statement whose step failed reports that failure again, so the message read
    // below is still the step's.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw Erro(mensagem(db, rc), sqlite3_extended_errcode(db), QString::fromUtf8(sql));
    return r;
}

QString paginasRuins(sqlite3 *db, const char *esquema)
{
    // A page that fails its check is this answer, not a line for standard error.
    nivelLog(db, true);
    QStringList r;
    try {
        r = coluna(db, (QByteArray("PRAGMA ") + esquema + ".cipher_integrity_check").constData());
    } catch (const Erro &e) {
        r = QStringList { e.descricao() };
    }
    nivelLog(db, false);
    // The check yields a row per problem, so an empty string means none was found; otherwise this
    // is the first problem, or the text of the error that stopped the check.
    return r.value(0);
}

} // namespace interno

bool Erro::ocupado() const
{
    return ocupadoRc(m_codigo);
}

void definirEspera(int milissegundos)
{
    // Connections already open keep the wait they started with.
    g_espera = milissegundos;
}

std::optional<Identidade> identidadeArquivo(const QString &caminho)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return std::nullopt;
    // Device and inode name the file itself, so two paths or links to it compare equal, while a
    // file replaced under the same path does not.
    return Identidade { quint64(st.st_dev), quint64(st.st_ino) };
}

std::shared_ptr<Banco> Banco::abrir(const QString &caminho, const QByteArray &chave, bool criar, Leitores leitores)
{
    // The usual open costs a few stats more: only a file of the older format or what a conversion
    // left beside it takes the conversion lock.
    if (!restosDeConversao(caminho)) {
        try {
            return abrirSemConverter(caminho, chave, criar, false, leitores);
        } catch (const Erro &e) {
            // A wrong key gives this code too, so it also goes on to abrirConvertendo. Busy,
            // missing and other failures leave here unchanged.
            if (e.codigo() != SQLITE_NOTADB)
                throw;
        }
    }
    return abrirConvertendo(caminho, chave, criar);
}

std::shared_ptr<Banco> Banco::abrirLeitura(const QString &caminho, const QByteArray &chave)
{
    // Never converts: a file of the older format fails here with SQLITE_NOTADB.
    return abrirSemConverter(caminho, chave, false, true);
}

std::shared_ptr<Banco> Banco::abrirSemConverter(
    const QString &caminho, const QByteArray &chave, bool criar, bool leitura, Leitores leitores)
{
    // An empty key would make a file without encryption.
    if (chave.isEmpty())
        throw Erro(QStringLiteral("A chave do banco de dados está vazia."), SQLITE_MISUSE);
    if (!criar && !QFileInfo::exists(caminho))
        throw Erro(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(caminho), SQLITE_CANTOPEN);
    const int flags = leitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (criar ? SQLITE_OPEN_CREATE : 0);
    // A key derived ahead that does not open the file (another format, another key) leaves the
    // usual open to say why.
    if (leitores == Leitores::Antecipar)
        if (std::shared_ptr<Derivacao> d = tirarAntecipada(caminho, chave))
            if (std::shared_ptr<Banco> b = abrirComChaveDerivada(caminho, chave, flags, std::move(d)))
                return b;
    Conexao db = conectar(caminho, chave, flags);
    // Stopped and joined when dropped, unless the connection takes it.
    std::shared_ptr<Derivacao> antecipada
        = leitores == Leitores::Antecipar ? anteciparDerivacao(caminho, chave) : nullptr;
    const int rc = lerEsquema(db.get());
    if (ocupadoRc(rc))
        throw erroOcupado(caminho);
    if ((rc & 0xff) == SQLITE_NOTADB)
        throw Erro(QStringLiteral(
                       "O arquivo '%1' não é um banco de dados válido ou a senha está incorreta. (código SQLite 26)")
                       .arg(caminho),
            SQLITE_NOTADB);
    if (rc != SQLITE_OK)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1'. %2")
                       .arg(caminho, causa::doBanco(rc, sqlite3_system_errno(db.get()))),
            rc);
    std::shared_ptr<Banco> b = novoBanco(caminho, chave, db.release());
    // Taken only when the file's own settings are those it was begun with.
    if (antecipada) {
        const std::optional<ParametrosChave> p = parametrosChave(b->m_db);
        if (p && p->sal == antecipada->sal && p->rodadas == antecipada->rodadas)
            b->m_derivacao = std::move(antecipada);
    }
    return b;
}

std::shared_ptr<Banco> Banco::novoBanco(const QString &caminho, const QByteArray &chave, sqlite3 *db)
{
    std::shared_ptr<Banco> b(new Banco);
    b->m_caminho = caminho;
    b->m_chave = chave;
    b->m_identidade = identidadeArquivo(caminho).value_or(Identidade {});
    b->m_db = db;
    registrarFuncoes(b->m_db);
    return b;
}

void Banco::pararQuando(const std::atomic<bool> *parar)
{
    // The flag is borrowed, not copied: it must outlive its use here, until a call with null or
    // the connection's end. SQLite polls it about every 256 virtual machine steps, and a true
    // value makes the running statement fail with SQLITE_INTERRUPT.
    m_parar = parar;
    if (!parar) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        m_db, 256,
        [](void *p) { return static_cast<const std::atomic<bool> *>(p)->load(std::memory_order_relaxed) ? 1 : 0; },
        const_cast<std::atomic<bool> *>(parar));
}

Banco::~Banco()
{
    m_derivacao.reset(); // its thread stops and is joined
    if (m_db)
        sqlite3_close_v2(m_db);
}

void Banco::falhar(int rc, const QString &sql) const
{
    const int estendido = m_db ? sqlite3_extended_errcode(m_db) : rc;
    throw Erro(mensagem(m_db, rc), estendido, sql);
}

Consulta Banco::consulta(const QString &sql, const QVariantList &parametros)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray s = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db, s.constData(), int(s.size()), &st, nullptr);
    if (rc != SQLITE_OK)
        falhar(rc, sql);
    // The query holds the statement before binding starts, so a throw from vincular does not leave
    // it in a bare pointer. shared_from_this requires the Banco to be owned by a shared_ptr.
    Consulta c(shared_from_this(), st, sql);
    vincular(m_db, st, parametros, sql);
    return c;
}

int Banco::executar(const QString &sql, const QVariantList &parametros)
{
    Consulta c = consulta(sql, parametros);
    while (c.proxima()) { }
    // Only INSERT, UPDATE and DELETE set this count; after a BEGIN or CREATE it is still that of
    // the previous change.
    return sqlite3_changes(m_db);
}

void Banco::executarScript(const QString &sql)
{
    char *err = nullptr;
    // Statements run one after another with no transaction added: if the third fails, the first
    // two stay unless the caller opened one.
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = causa::doBanco(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db),
            err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_free(err);
        throw Erro(msg, sqlite3_extended_errcode(m_db), sql);
    }
}

qint64 Banco::contar(const QString &sql, const QVariantList &parametros)
{
    // The text becomes a subquery, so it must be a single SELECT without a closing semicolon.
    return escalar(QStringLiteral("SELECT count(*) FROM (%1)").arg(sql), parametros).toLongLong();
}

QVariant Banco::escalar(const QString &sql, const QVariantList &parametros)
{
    Consulta c = consulta(sql, parametros);
    if (!c.proxima())
        return {};
    return c.valor(0);
}

size_t Banco::linhasNoMaximo(const QString &tabela)
{
    // A cheap ceiling rather than a count: rowids 1, 2 and 900 give 900 for three rows. An empty
    // table gives 0, and 25,000,000 is cut to 10,000,000, so a larger table can exceed the answer.
    const qint64 teto = escalar(QStringLiteral("SELECT max(rowid) FROM ") + tabela).toLongLong();
    return size_t(std::clamp<qint64>(teto, 0, 10'000'000));
}

qint64 Banco::ultimoId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

QStringList Banco::tabelas()
{
    return coluna(m_db, sqlTabelas().constData());
}

QString Banco::verificarIntegridade()
{
    // A page that fails its key check is the answer here, not a line for standard error.
    nivelLog(m_db, true);
    QStringList r;
    try {
        r = coluna(m_db, "PRAGMA quick_check");
    } catch (const Erro &) {
        // The log level is restored on this path too; unlike paginasRuins, a failed check is
        // thrown, not returned as text.
        nivelLog(m_db, false);
        throw;
    }
    nivelLog(m_db, false);
    return r.size() == 1 && r.at(0) == QStringLiteral("ok") ? QString() : r.value(0);
}

QString Banco::verificarPaginas()
{
    return paginasRuins(m_db, "main");
}

void Banco::iniciarTransacao()
{
    // Takes the write lock at once, so another writer is met here and not halfway through the
    // changes.
    executar(QStringLiteral("BEGIN IMMEDIATE"));
}

void Banco::confirmar()
{
    executar(QStringLiteral("COMMIT"));
}

bool Banco::emTransacao() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

void Banco::desfazer()
{
    // SQLite itself rolls back after some errors, such as a full disk, and a second ROLLBACK would
    // fail. The result is ignored because ~Transacao calls this and must not throw.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// ---- Transacao ---------------------------------------------------------------------------------

Transacao::Transacao(Banco &banco)
    : m_banco(banco)
{
    // If this throws, the object was never built and its destructor does not run, so a transaction
    // already open on the connection is not undone.
    m_banco.iniciarTransacao();
}

Transacao::~Transacao()
{
    if (m_ativa)
        m_banco.desfazer();
}

void Transacao::confirmar()
{
    m_banco.confirmar();
    // Reached only when COMMIT succeeded; if it throws, the destructor still rolls back.
    m_ativa = false;
}

} // namespace qdb

} // namespace plataforma
