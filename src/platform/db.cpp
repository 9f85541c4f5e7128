#include "platform/db.h"

#include <cmath>

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>

namespace plataforma {

namespace qdb {

Erro::Erro(const QString &descricao, int codigo, const QString &sql)
    : std::runtime_error(descricao.toStdString())
    , m_descricao(descricao)
    , m_sql(sql)
    , m_codigo(codigo)
{
}

bool Erro::violouUnico() const
{
    return m_codigo == SQLITE_CONSTRAINT_UNIQUE || m_codigo == SQLITE_CONSTRAINT_PRIMARYKEY;
}

// ---- LIKE without regard to letter case, for every letter -------------------------------------

QChar dobrar(QChar c)
{
    if (c.unicode() < 128)
        return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
    return c.toCaseFolded();
}

QString dobrar(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        c = dobrar(c);
    return r;
}

namespace {

bool casar(const QChar *p, const QChar *pe, const QChar *t, const QChar *te, QChar esc)
{
    // Iterative matcher with one backtrack point for the last '%'.
    const QChar *starP = nullptr, *starT = nullptr;
    while (t < te) {
        if (p < pe) {
            QChar pc = *p;
            if (!esc.isNull() && pc == esc && p + 1 < pe) {
                if (dobrar(p[1]) == dobrar(*t)) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == u'%') {
                starP = ++p;
                starT = t;
                continue;
            } else if (pc == u'_' || dobrar(pc) == dobrar(*t)) {
                ++p;
                ++t;
                continue;
            }
        }
        if (!starP)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pe && *p == u'%')
        ++p;
    return p == pe;
}

void funcaoDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args);

void funcaoLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *pat = sqlite3_value_text(argv[0]);
    const unsigned char *txt = sqlite3_value_text(argv[1]);
    if (!pat || !txt) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar esc;
    if (argc == 3) {
        const unsigned char *e = sqlite3_value_text(argv[2]);
        QString es = e ? QString::fromUtf8(reinterpret_cast<const char *>(e)) : QString();
        if (es.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = es.at(0);
    }
    const QString p = QString::fromUtf8(reinterpret_cast<const char *>(pat), sqlite3_value_bytes(argv[0]));
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(txt), sqlite3_value_bytes(argv[1]));
    sqlite3_result_int(
        ctx, casar(p.constData(), p.constData() + p.size(), t.constData(), t.constData() + t.size(), esc));
}

QString mensagem(sqlite3 *db, int rc)
{
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

void vincular(sqlite3 *db, sqlite3_stmt *st, const QVariantList &ps, const QString &sql)
{
    for (int i = 0; i < ps.size(); ++i) {
        const QVariant &v = ps.at(i);
        int rc;
        const int n = i + 1;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(st, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(st, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st, n, v.toDouble());
                break;
            default: {
                const QByteArray b = v.toString().toUtf8();
                rc = sqlite3_bind_text(st, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            throw Erro(mensagem(db, rc), rc, sql);
    }
}

} // namespace

bool compararLike(const QString &padrao, const QString &texto, QChar escape)
{
    return casar(padrao.constData(), padrao.constData() + padrao.size(), texto.constData(),
        texto.constData() + texto.size(), escape);
}

const QString ComoPadrao = QStringLiteral(" LIKE ? ESCAPE '\\'");

QString padraoLiteral(const QString &texto)
{
    QString r;
    r.reserve(texto.size() + 4);
    for (QChar c : texto) {
        if (c == u'%' || c == u'_' || c == u'\\')
            r += u'\\';
        r += c;
    }
    return r;
}

QString padraoContem(const QString &texto)
{
    return u'%' + padraoLiteral(texto) + u'%';
}

// ---- Banco -------------------------------------------------------------------------------------

namespace {

int g_espera = EsperaPadrao;

// SQLCipher logs to standard error. What the first keyed read finds (a wrong key, a file of the
// older format, a busy file) the program reports itself, so that read runs silent; errors after it
// (a page failing its check) stay logged. The level is global and only holds once a key was set.
void nivelLog(sqlite3 *db, bool silencioso)
{
    sqlite3_exec(db, silencioso ? "PRAGMA cipher_log_level = NONE" : "PRAGMA cipher_log_level = ERROR", nullptr,
        nullptr, nullptr);
}

bool ocupadoRc(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

Erro erroOcupado(const QString &caminho)
{
    return Erro(
        QStringLiteral("O arquivo '%1' está em uso por outro programa. Tente novamente em instantes.").arg(caminho),
        SQLITE_BUSY);
}

struct Fechar
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Conexao = std::unique_ptr<sqlite3, Fechar>;

// A keyed connection that waits out another's lock; the key is not checked yet.
Conexao conectar(const QString &caminho, const QByteArray &chave, int flags)
{
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(caminho.toUtf8().constData(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    Conexao c(db);
    if (rc != SQLITE_OK)
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo '%1': %2").arg(caminho, mensagem(db, rc)), rc);
    rc = sqlite3_key(db, chave.constData(), int(chave.size()));
    if (rc != SQLITE_OK)
        throw Erro(mensagem(db, rc), rc);
    sqlite3_busy_timeout(db, g_espera);
    return c;
}

// The first read, which checks the key: 0 when it worked, else SQLite's code.
int lerEsquema(sqlite3 *db)
{
    nivelLog(db, true);
    int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        rc = sqlite3_extended_errcode(db);
    nivelLog(db, false);
    return rc;
}

// Whether the file reads with the key under SQLCipher 3's settings (the format older builds made).
bool formato3(const QString &caminho, const QByteArray &chave)
{
    Conexao db = conectar(caminho, chave, SQLITE_OPEN_READONLY);
    sqlite3_exec(db.get(), "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr);
    const int rc = lerEsquema(db.get());
    if (ocupadoRc(rc))
        throw erroOcupado(caminho);
    return rc == SQLITE_OK;
}

// Converts a SQLCipher 3 file in place (4 KiB pages, the current key derivation and HMAC). The old
// file is kept beside it as "<name>.3x" until the converted one has opened with the key and passed
// a quick check; then the copy is removed, since it would only grow stale, or put back when the
// check fails.
void converter3(const QString &caminho, const QByteArray &chave)
{
    const QString copia = caminho + QStringLiteral(".3x");
    const QByteArray nativo = QFile::encodeName(caminho);
    const QByteArray nativoCopia = QFile::encodeName(copia);
    const QFile::Permissions permissoes = QFile::permissions(caminho);
    QFile::remove(copia);
    if (!QFile::copy(caminho, copia))
        throw Erro(QStringLiteral("Não foi possível guardar uma cópia do arquivo '%1' antes de convertê-lo para o "
                                  "formato atual.")
                       .arg(caminho));
    auto devolver = [&](const QString &motivo, int rc) {
        ::rename(nativoCopia.constData(), nativo.constData());
        return Erro(
            QStringLiteral("Não foi possível converter o arquivo '%1' para o formato atual: %2").arg(caminho, motivo),
            rc);
    };
    QString resultado;
    int rc;
    {
        // The conversion attaches a new file with this connection's flags: it needs CREATE.
        Conexao db = conectar(caminho, chave, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        nivelLog(db.get(), true);
        rc = sqlite3_exec(
            db.get(), "PRAGMA cipher_migrate",
            [](void *r, int n, char **valores, char **) {
                if (n > 0 && valores[0])
                    *static_cast<QString *>(r) = QString::fromUtf8(valores[0]);
                return 0;
            },
            &resultado, nullptr);
        if (rc != SQLITE_OK)
            rc = sqlite3_extended_errcode(db.get());
        nivelLog(db.get(), false);
    }
    if (rc != SQLITE_OK || resultado != QStringLiteral("0"))
        throw devolver(ocupadoRc(rc)
                ? QStringLiteral("o arquivo está em uso por outro programa")
                : QStringLiteral("a conversão falhou (%1)").arg(rc != SQLITE_OK ? rc : resultado.toInt()),
            rc);
    // The converted file replaced the old one: it keeps the old one's permissions.
    QFile::setPermissions(caminho, permissoes);
    Conexao db;
    try {
        db = conectar(caminho, chave, SQLITE_OPEN_READONLY);
    } catch (const Erro &e) {
        throw devolver(e.descricao(), e.codigo());
    }
    rc = lerEsquema(db.get());
    QString verificacao;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(
            db.get(), "PRAGMA quick_check",
            [](void *r, int n, char **valores, char **) {
                if (n > 0 && valores[0] && static_cast<QString *>(r)->isEmpty())
                    *static_cast<QString *>(r) = QString::fromUtf8(valores[0]);
                return 0;
            },
            &verificacao, nullptr);
    db.reset();
    if (rc != SQLITE_OK)
        throw devolver(QString::fromUtf8(sqlite3_errstr(rc)), rc);
    if (verificacao != QStringLiteral("ok"))
        throw devolver(verificacao, SQLITE_CORRUPT);
    QFile::remove(copia);
}

} // namespace

bool Erro::ocupado() const
{
    return ocupadoRc(m_codigo);
}

void definirEspera(int milissegundos)
{
    g_espera = milissegundos;
}

std::optional<Identidade> identidadeArquivo(const QString &caminho)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return std::nullopt;
    return Identidade { quint64(st.st_dev), quint64(st.st_ino) };
}

std::shared_ptr<Banco> Banco::abrir(const QString &caminho, const QByteArray &chave, bool criar)
{
    try {
        return abrirSemConverter(caminho, chave, criar);
    } catch (const Erro &e) {
        if (e.codigo() != SQLITE_NOTADB || !formato3(caminho, chave))
            throw;
    }
    converter3(caminho, chave);
    return abrirSemConverter(caminho, chave, false);
}

std::shared_ptr<Banco> Banco::abrirLeitura(const QString &caminho, const QByteArray &chave)
{
    return abrirSemConverter(caminho, chave, false, true);
}

bool Banco::formatoAnterior(const QString &caminho, const QByteArray &chave)
{
    return !chave.isEmpty() && QFileInfo::exists(caminho) && formato3(caminho, chave);
}

std::shared_ptr<Banco> Banco::abrirSemConverter(
    const QString &caminho, const QByteArray &chave, bool criar, bool leitura)
{
    // An empty key would make a file without encryption.
    if (chave.isEmpty())
        throw Erro(QStringLiteral("A chave do banco de dados está vazia."), SQLITE_MISUSE);
    if (!criar && !QFileInfo::exists(caminho))
        throw Erro(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(caminho), SQLITE_CANTOPEN);
    Conexao db = conectar(
        caminho, chave, leitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (criar ? SQLITE_OPEN_CREATE : 0));
    const int rc = lerEsquema(db.get());
    if (ocupadoRc(rc))
        throw erroOcupado(caminho);
    if ((rc & 0xff) == SQLITE_NOTADB)
        throw Erro(
            QStringLiteral("O arquivo '%1' não é um banco de dados válido ou a senha está incorreta.").arg(caminho),
            SQLITE_NOTADB);
    if (rc != SQLITE_OK)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1': %2")
                       .arg(caminho, QString::fromUtf8(sqlite3_errstr(rc))),
            rc);
    std::shared_ptr<Banco> b(new Banco);
    b->m_caminho = caminho;
    b->m_chave = chave;
    b->m_identidade = identidadeArquivo(caminho).value_or(Identidade {});
    b->m_db = db.release();
    sqlite3_create_function(
        b->m_db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoLike, nullptr, nullptr);
    sqlite3_create_function(
        b->m_db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoLike, nullptr, nullptr);
    sqlite3_create_function(
        b->m_db, "dezmilesimos", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoDezMilesimos, nullptr, nullptr);
    return b;
}

Banco::~Banco()
{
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
    Consulta c(shared_from_this(), st, sql);
    vincular(m_db, st, parametros, sql);
    return c;
}

int Banco::executar(const QString &sql, const QVariantList &parametros)
{
    Consulta c = consulta(sql, parametros);
    while (c.proxima()) { }
    return sqlite3_changes(m_db);
}

void Banco::executarScript(const QString &sql)
{
    char *err = nullptr;
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : mensagem(m_db, rc);
        sqlite3_free(err);
        throw Erro(msg, sqlite3_extended_errcode(m_db), sql);
    }
}

qint64 Banco::contar(const QString &sql, const QVariantList &parametros)
{
    return escalar(QStringLiteral("SELECT count(*) FROM (%1)").arg(sql), parametros).toLongLong();
}

QVariant Banco::escalar(const QString &sql, const QVariantList &parametros)
{
    Consulta c = consulta(sql, parametros);
    if (!c.proxima())
        return {};
    return c.valor(0);
}

qint64 Banco::ultimoId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

namespace {

const char *const SqlTabelas
    = "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name";

// The first column of every row of a statement without parameters, as text.
QStringList coluna(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK)
        throw Erro(mensagem(db, rc), sqlite3_extended_errcode(db), QString::fromUtf8(sql));
    QStringList r;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        r << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw Erro(mensagem(db, rc), sqlite3_extended_errcode(db), QString::fromUtf8(sql));
    return r;
}

} // namespace

QStringList Banco::tabelas()
{
    return coluna(m_db, SqlTabelas);
}

QString Banco::verificarIntegridade()
{
    // A page that fails its key check is the answer here, not a line for standard error.
    nivelLog(m_db, true);
    QStringList r;
    try {
        r = coluna(m_db, "PRAGMA quick_check");
    } catch (const Erro &) {
        nivelLog(m_db, false);
        throw;
    }
    nivelLog(m_db, false);
    return r.size() == 1 && r.at(0) == QStringLiteral("ok") ? QString() : r.value(0);
}

void Banco::iniciarTransacao()
{
    executar(QStringLiteral("BEGIN IMMEDIATE"));
}

void Banco::confirmar()
{
    executar(QStringLiteral("COMMIT"));
}

void Banco::desfazer()
{
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// ---- Consulta ----------------------------------------------------------------------------------

Consulta::Consulta(std::shared_ptr<Banco> banco, sqlite3_stmt *stmt, QString sql)
    : m_banco(std::move(banco))
    , m_stmt(stmt)
    , m_sql(std::move(sql))
{
}

Consulta::Consulta(Consulta &&o) noexcept
    : m_banco(std::move(o.m_banco))
    , m_stmt(std::exchange(o.m_stmt, nullptr))
    , m_sql(std::move(o.m_sql))
{
}

Consulta &Consulta::operator=(Consulta &&o) noexcept
{
    if (this != &o) {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_banco = std::move(o.m_banco);
        m_stmt = std::exchange(o.m_stmt, nullptr);
        m_sql = std::move(o.m_sql);
    }
    return *this;
}

Consulta::~Consulta()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

bool Consulta::proxima()
{
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3 *db = m_banco->handle();
    throw Erro(mensagem(db, rc), sqlite3_extended_errcode(db), m_sql);
}

void Consulta::reiniciar(const QVariantList &parametros)
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    vincular(m_banco->handle(), m_stmt, parametros, m_sql);
}

int Consulta::colunas() const
{
    return sqlite3_column_count(m_stmt);
}

QString Consulta::nomeColuna(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

int Consulta::indice(const QString &campo) const
{
    const int n = colunas();
    for (int i = 0; i < n; ++i)
        if (nomeColuna(i).compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Consulta::exigir(const QString &campo) const
{
    int i = indice(campo);
    if (i < 0)
        throw Erro(QStringLiteral("O campo '%1' não existe na consulta.").arg(campo), 0, m_sql);
    return i;
}

bool Consulta::nulo(int i) const
{
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

QString Consulta::texto(int i) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    if (!p)
        return {};
    return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, i));
}

QByteArrayView Consulta::textoUtf8(int i) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    if (!p)
        return {};
    return QByteArrayView(p, sqlite3_column_bytes(m_stmt, i));
}

namespace {

// An amount as the file holds it: an integer (whole units), a REAL or a text.
template <class Texto> std::optional<Dinheiro> lerValor(int tipo, qint64 inteiro, double real, Texto &&texto)
{
    switch (tipo) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        if (inteiro > Dinheiro::MaximoDezMilesimos / 10000 * 100
            || inteiro < -Dinheiro::MaximoDezMilesimos / 10000 * 100)
            return std::nullopt;
        return Dinheiro::deDecimos(inteiro * 10000);
    case SQLITE_FLOAT: {
        // SQLite writes a REAL with 15 significant digits, which holds every amount of the money
        // box to the cent. A double that is exactly the nearest one to a whole number of cents
        // (under 15 digits) reads as that decimal: taken straight, without the text.
        if (real > -1e13 && real < 1e13) {
            const long long centavos = std::llround(real * 100);
            if (double(centavos) / 100.0 == real)
                return Dinheiro::deDecimos(qint64(centavos) * 100);
        }
        return Dinheiro::lerDecimal(texto());
    }
    default: {
        const QByteArrayView b = texto();
        if (auto d = Dinheiro::lerDecimal(b))
            return d;
        return Dinheiro::ler(QString::fromUtf8(b));
    }
    }
}

// dezmilesimos(valor, casas): the amount in ten-thousandths, NULL when unreadable. casas 2: to the
// cent, as Consulta::dinheiro reads it; casas 4: a stored number kept to the ten-thousandth.
void funcaoDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args)
{
    sqlite3_value *v = args[0];
    const int tipo = sqlite3_value_type(v);
    if (tipo == SQLITE_FLOAT && sqlite3_value_int(args[1]) == 4) {
        const double x = sqlite3_value_double(v);
        if (x > -1e14 && x < 1e14)
            sqlite3_result_int64(ctx, std::llround(x * 10000));
        else
            sqlite3_result_null(ctx);
        return;
    }
    const std::optional<Dinheiro> d = lerValor(tipo, tipo == SQLITE_INTEGER ? sqlite3_value_int64(v) : 0,
        tipo == SQLITE_FLOAT ? sqlite3_value_double(v) : 0.0, [v] {
            const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
            return QByteArrayView(t, t ? sqlite3_value_bytes(v) : 0);
        });
    if (d)
        sqlite3_result_int64(ctx, d->dezMilesimos());
    else
        sqlite3_result_null(ctx);
}

} // namespace

std::optional<Dinheiro> Consulta::dinheiro(int i) const
{
    const int tipo = sqlite3_column_type(m_stmt, i);
    return lerValor(tipo, tipo == SQLITE_INTEGER ? sqlite3_column_int64(m_stmt, i) : 0,
        tipo == SQLITE_FLOAT ? sqlite3_column_double(m_stmt, i) : 0.0, [this, i] { return textoUtf8(i); });
}

QDate Consulta::data(int i) const
{
    return fmt::lerDataArmazenada(textoUtf8(i));
}

double Consulta::numero(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, i);
    case SQLITE_NULL:
        return 0.0;
    default: {
        // Text in a number column: read it in either form ("1234.5" or "1.234,50"); unreadable is 0.
        QString t = texto(i).trimmed();
        bool ok = false;
        double v = t.toDouble(&ok);
        if (ok)
            return v;
        QString br = t;
        br.remove(u'.').replace(u',', u'.');
        v = br.toDouble(&ok);
        return ok ? v : 0.0;
    }
    }
}

qint64 Consulta::inteiro(int i) const
{
    return sqlite3_column_int64(m_stmt, i);
}

QVariant Consulta::valor(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(texto(i));
    }
}

// ---- Copy ---------------------------------------------------------------------------------------

namespace {

// Why a file cannot be made in the folder of `caminho`, in the user's words.
Erro erroGravacao(const QString &caminho)
{
    const QFileInfo pasta(QFileInfo(caminho).absolutePath());
    if (!pasta.isDir())
        return Erro(QStringLiteral("Não foi possível gravar o arquivo '%1': a pasta '%2' não existe.")
                        .arg(caminho, pasta.filePath()),
            SQLITE_CANTOPEN);
    return Erro(QStringLiteral("Não foi possível gravar o arquivo '%1': a pasta '%2' não permite gravação.")
                    .arg(caminho, pasta.filePath()),
        SQLITE_CANTOPEN);
}

} // namespace

void copiarBanco(Banco &origem, const QString &destino, QFileDevice::Permissions permissoes)
{
    // The copy is made beside the target and renamed over it: the target is never half written.
    QTemporaryFile temp(destino + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        throw erroGravacao(destino);
    temp.close();
    const QString nomeTemp = temp.fileName();
    if (!QFile::setPermissions(nomeTemp, permissoes))
        throw erroGravacao(destino);
    {
        Conexao db = conectar(nomeTemp, origem.chave(), SQLITE_OPEN_READWRITE);
        // A file nobody sees until it is complete and checked needs no journal.
        sqlite3_exec(db.get(), "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
        sqlite3_backup *copia = sqlite3_backup_init(db.get(), "main", origem.handle(), "main");
        if (!copia)
            throw Erro(mensagem(db.get(), SQLITE_ERROR), sqlite3_extended_errcode(db.get()));
        const int passo = sqlite3_backup_step(copia, -1);
        const int fim = sqlite3_backup_finish(copia);
        if (ocupadoRc(passo))
            throw erroOcupado(origem.caminho());
        if (passo != SQLITE_DONE || fim != SQLITE_OK)
            throw Erro(QStringLiteral("Não foi possível copiar o banco de dados para '%1': %2")
                           .arg(destino, QString::fromUtf8(sqlite3_errstr(passo != SQLITE_DONE ? passo : fim))),
                passo != SQLITE_DONE ? passo : fim);
        // Read back from the file, not from what the copy left in memory.
        sqlite3_db_release_memory(db.get());
        const auto paginas = [](sqlite3 *c) { return coluna(c, "PRAGMA page_count").value(0); };
        if (coluna(db.get(), SqlTabelas) != origem.tabelas() || paginas(db.get()) != paginas(origem.handle()))
            throw Erro(QStringLiteral("A cópia do banco de dados em '%1' não confere com o original.").arg(destino),
                SQLITE_CORRUPT);
    }
    if (::rename(QFile::encodeName(nomeTemp).constData(), QFile::encodeName(destino).constData()) != 0)
        throw erroGravacao(destino);
    temp.setAutoRemove(false);
}

// ---- Transacao ---------------------------------------------------------------------------------

Transacao::Transacao(Banco &banco)
    : m_banco(banco)
{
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
    m_ativa = false;
}

} // namespace qdb

} // namespace plataforma
