#include "platform/db.h"
#include "platform/causas.h"

#include <cmath>

#include <sqlcipher/sqlite3.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThread>

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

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

char dobrarLetra(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

QChar dobrarLetra(QChar c)
{
    return dobrar(c);
}

// Iterative matcher with one backtrack point for the last '%', over UTF-16 units or, for ASCII
// text, over bytes (the same result without a conversion per row).
template <class C> bool casar(const C *p, const C *pe, const C *t, const C *te, std::optional<C> esc)
{
    const C *starP = nullptr, *starT = nullptr;
    while (t < te) {
        if (p < pe) {
            C pc = *p;
            if (esc && pc == *esc && p + 1 < pe) {
                if (dobrarLetra(p[1]) == dobrarLetra(*t)) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == C('%')) {
                starP = ++p;
                starT = t;
                continue;
            } else if (pc == C('_') || dobrarLetra(pc) == dobrarLetra(*t)) {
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
    while (p < pe && *p == C('%'))
        ++p;
    return p == pe;
}

bool ascii(const unsigned char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

void funcaoDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args);
void passoSomaDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args);
void fimSomaDezMilesimos(sqlite3_context *ctx);

// A pattern as the matcher reads it, worked out once per statement where the engine keeps it (a
// bound parameter): its text, its escape, and the length in UTF-16 units of the only texts it can
// match when it has no wildcard (every unit is compared with one unit).
struct PadraoLike
{
    QString texto;
    QByteArray escape; // as given; empty without ESCAPE
    std::optional<QChar> esc;
    qsizetype literal = -1; // -1: a "%" or "_" in it
};

PadraoLike padraoLike(const unsigned char *pat, int np, std::optional<QChar> esc, const QByteArray &escape)
{
    PadraoLike p { QString::fromUtf8(reinterpret_cast<const char *>(pat), np), escape, esc, 0 };
    for (qsizetype i = 0; i < p.texto.size(); ++i) {
        const QChar c = p.texto.at(i);
        if (esc && c == *esc && i + 1 < p.texto.size())
            ++i;
        else if (c == u'%' || c == u'_') {
            p.literal = -1;
            break;
        }
        ++p.literal;
    }
    return p;
}

// The UTF-16 units of well-formed UTF-8; -1 for any other bytes (converted, they become what the
// decoder makes of them).
qsizetype unidadesUtf16(const unsigned char *s, int n)
{
    if (!QUtf8StringView(s, n).isValidUtf8())
        return -1;
    qsizetype u = 0;
    for (int i = 0; i < n; ++i)
        u += ((s[i] & 0xC0) != 0x80) + (s[i] >= 0xF0);
    return u;
}

void funcaoLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *pat = sqlite3_value_text(argv[0]);
    const unsigned char *txt = sqlite3_value_text(argv[1]);
    if (!pat || !txt) {
        sqlite3_result_null(ctx);
        return;
    }
    const int np = sqlite3_value_bytes(argv[0]), nt = sqlite3_value_bytes(argv[1]);
    const unsigned char *e = argc == 3 ? sqlite3_value_text(argv[2]) : nullptr;
    // Names are mostly ASCII: matched on their bytes, as the letters compare alike.
    if ((argc == 2 || (e && sqlite3_value_bytes(argv[2]) == 1 && e[0] != 0 && e[0] < 0x80)) && ascii(pat, np)
        && ascii(txt, nt)) {
        const auto *p = reinterpret_cast<const char *>(pat), *t = reinterpret_cast<const char *>(txt);
        sqlite3_result_int(ctx, casar<char>(p, p + np, t, t + nt, e ? std::optional<char>(char(e[0])) : std::nullopt));
        return;
    }
    const QByteArray escape
        = e ? QByteArray(reinterpret_cast<const char *>(e), sqlite3_value_bytes(argv[2])) : QByteArray();
    std::optional<PadraoLike> aqui;
    const auto *padrao = static_cast<const PadraoLike *>(sqlite3_get_auxdata(ctx, 0));
    if (!padrao || padrao->escape != escape) {
        std::optional<QChar> esc;
        if (argc == 3) {
            const QString es = QString::fromUtf8(escape);
            if (es.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            esc = es.at(0);
        }
        aqui = padraoLike(pat, np, esc, escape);
        padrao = &*aqui;
        sqlite3_set_auxdata(ctx, 0, new PadraoLike(*aqui), [](void *p) { delete static_cast<PadraoLike *>(p); });
    }
    // Most texts of a name filter are other names, most of another length: told apart unconverted.
    if (padrao->literal >= 0) {
        const qsizetype u = unidadesUtf16(txt, nt);
        if (u >= 0 && u != padrao->literal) {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    const QString &p = padrao->texto;
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(txt), nt);
    sqlite3_result_int(ctx,
        casar<QChar>(p.constData(), p.constData() + p.size(), t.constData(), t.constData() + t.size(), padrao->esc));
}

// The UTF-16 units of a UTF-8 text, one at a time, each folded as LIKE folds it; invalid bytes
// stop it (Qt turns them into replacement characters, which this does not attempt).
class UnidadesDobradas
{
public:
    UnidadesDobradas(const unsigned char *s, int n)
        : m_s(s)
        , m_fim(s + n)
    {
    }
    bool fim() const { return m_baixa == 0 && m_s == m_fim; }
    bool invalido() const { return m_invalido; }
    // The next unit; call only before fim(). 0 with invalido() set on a byte that is not UTF-8.
    char16_t proxima()
    {
        if (m_baixa) {
            return std::exchange(m_baixa, char16_t(0));
        }
        const unsigned char c = *m_s;
        if (c < 0x80) {
            ++m_s;
            return char16_t(dobrarLetra(char(c)));
        }
        char32_t cp;
        int n;
        if (c >= 0xC2 && c <= 0xDF) {
            cp = c & 0x1F;
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            cp = c & 0x0F;
            n = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            cp = c & 0x07;
            n = 3;
        } else {
            return falhar();
        }
        if (m_fim - m_s <= n)
            return falhar();
        for (int i = 1; i <= n; ++i) {
            if ((m_s[i] & 0xC0) != 0x80)
                return falhar();
            cp = (cp << 6) | (m_s[i] & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's last.
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return falhar();
        m_s += n + 1;
        if (cp >= 0x10000) {
            m_baixa = QChar::lowSurrogate(cp);
            return QChar::highSurrogate(cp);
        }
        return dobrar(QChar(char16_t(cp))).unicode();
    }

private:
    char16_t falhar()
    {
        m_invalido = true;
        return 0;
    }
    const unsigned char *m_s, *m_fim;
    char16_t m_baixa = 0;
    bool m_invalido = false;
};

// Texts in the order of their UTF-16 units folded as LIKE folds them: equal where LIKE with one
// of them as its literal pattern matches the other. Read unit by unit, so that two names that
// differ early (most, in a filter over a long table) cost a few bytes.
int compararSemCaixa(void *, int na, const void *a, int nb, const void *b)
{
    const auto *x = static_cast<const unsigned char *>(a), *y = static_cast<const unsigned char *>(b);
    // The same bytes fold alike: most rows a name filter keeps are spelt as the name asked for.
    if (na == nb && std::memcmp(x, y, size_t(na)) == 0)
        return 0;
    // A byte-order mark is a character to LIKE; Qt's decoder may take it for a header.
    constexpr unsigned char Bom[] = { 0xEF, 0xBB, 0xBF };
    const auto comBom = [&](const unsigned char *s, int n) { return n >= 3 && std::equal(Bom, Bom + 3, s); };
    if (!comBom(x, na) && !comBom(y, nb)) {
        UnidadesDobradas ux(x, na), uy(y, nb);
        for (;;) {
            if (ux.fim() || uy.fim())
                return int(!ux.fim()) - int(!uy.fim());
            const char16_t cx = ux.proxima(), cy = uy.proxima();
            if (ux.invalido() || uy.invalido())
                break;
            if (cx != cy)
                return cx < cy ? -1 : 1;
        }
    }
    // Bytes that are not UTF-8 where no unit before tells the two apart: as Qt reads them.
    const QString tx = QString::fromUtf8(reinterpret_cast<const char *>(x), na);
    const QString ty = QString::fromUtf8(reinterpret_cast<const char *>(y), nb);
    for (qsizetype i = 0; i < std::min(tx.size(), ty.size()); ++i) {
        const char16_t cx = dobrar(tx.at(i)).unicode(), cy = dobrar(ty.at(i)).unicode();
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return (tx.size() > ty.size()) - (tx.size() < ty.size());
}

// What the engine's last error means, as a sentence for the user with the code at its end.
QString mensagem(sqlite3 *db, int rc)
{
    if (!db)
        return causa::doBanco(rc);
    return causa::doBanco(
        sqlite3_extended_errcode(db), sqlite3_system_errno(db), QString::fromUtf8(sqlite3_errmsg(db)));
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
    return casar<QChar>(padrao.constData(), padrao.constData() + padrao.size(), texto.constData(),
        texto.constData() + texto.size(), escape.isNull() ? std::nullopt : std::optional<QChar>(escape));
}

const QString ComoPadrao = QStringLiteral(" LIKE ? ESCAPE '\\'");
const QString IgualSemCaixa = QStringLiteral(" COLLATE semcaixa = ?");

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

// The program's own LIKE (blind to letter case), its collation alike and its exact amount reader.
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

int g_espera = EsperaPadrao;
int g_esperaConversao = EsperaConversaoPadrao;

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
    return Erro(QStringLiteral("Não foi possível abrir o arquivo '%1'. %2").arg(caminho, causa::doBanco(SQLITE_BUSY)),
        SQLITE_BUSY);
}

// A failure that another start may mend, the original file kept as it was.
Erro erroPassageiro(const QString &descricao, int codigo)
{
    Erro e(descricao, codigo);
    e.marcarPassageira();
    return e;
}

struct Fechar
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Conexao = std::unique_ptr<sqlite3, Fechar>;

// A keyed connection that waits out another's lock; the key is not checked yet.
Conexao conectar(const QString &caminho, const QByteArray &chave, int flags)
{
    // Without this every allocation SQLite makes takes one process-wide lock to count it, and the
    // reader threads of a long sorted read spent much of their time waiting on each other.
    static const int semContagem = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(semContagem);
    sqlite3 *db = nullptr;
    // A connection is used only by the thread that opened it: no lock taken on each call, which
    // made a read of many rows a quarter slower.
    int rc = sqlite3_open_v2(caminho.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Conexao c(db);
    if (rc != SQLITE_OK)
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo '%1'. %2").arg(caminho, mensagem(db, rc)), rc);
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

// The tables of the database attached as `esquema`, by name.
QByteArray sqlTabelas(const char *esquema = "main")
{
    return QByteArray("SELECT name FROM ") + esquema
        + ".sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name";
}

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

// ---- Converting a SQLCipher 3 file ---------------------------------------------------------------
//
// Beside the file while it is converted: "<name>.3x", a copy of the original kept until the
// converted file has opened with the key and passed a check; "<name>-migrated" and its journal,
// where SQLCipher writes the converted pages before it renames them over the file; and
// "<name>.conversao", the lock that lets one process at a time convert or clean up. A process
// killed on the way leaves some of them: the next open finds them and finishes the work.

QString nomeCopia(const QString &caminho)
{
    return caminho + QStringLiteral(".3x");
}

const char *const Rascunhos[] = { "-migrated", "-migrated-journal" };

bool restosDeConversao(const QString &caminho)
{
    for (const char *sufixo : { ".3x", "-migrated", "-migrated-journal", ".conversao" })
        if (QFileInfo::exists(caminho + QLatin1StringView(sufixo)))
            return true;
    return false;
}

// SQLCipher's scratch file of a conversion that stopped: left in place, the next conversion would
// attach it half written and fail.
void limparRascunhos(const QString &caminho)
{
    for (const char *sufixo : Rascunhos)
        QFile::remove(caminho + QLatin1StringView(sufixo));
}

// Held while a process converts the file or cleans up after one. The lock of a process that died
// is taken over at once on the same machine, and after ten minutes when it came from another
// machine sharing the folder (a conversion never lasts that long). In a folder where no lock can be
// made nothing can be converted or cleaned either: presa() tells.
class TravaConversao
{
public:
    explicit TravaConversao(const QString &caminho)
        : m_trava(caminho + QStringLiteral(".conversao"))
    {
        m_trava.setStaleLockTime(std::chrono::minutes(10));
        const QDeadlineTimer prazo(g_esperaConversao);
        for (;;) {
            if (m_trava.tryLock(0)) {
                m_presa = true;
                return;
            }
            if (m_trava.error() != QLockFile::LockFailedError)
                return;
            if (prazo.hasExpired())
                throw Erro(QStringLiteral("Não foi possível abrir o arquivo '%1' enquanto outra cópia do programa o "
                                          "converte para o formato atual. %2")
                               .arg(caminho, causa::doBanco(SQLITE_BUSY)),
                    SQLITE_BUSY);
            QThread::msleep(50);
        }
    }
    bool presa() const { return m_presa; }

private:
    QLockFile m_trava;
    bool m_presa = false;
};

enum class Verificacao { Boa, Ruim, Incerta };

// The converted file read with the key and checked page by page. Incerta: it could not be read now
// (busy), which says nothing of the file.
Verificacao verificar(sqlite3 *db)
{
    int rc = lerEsquema(db);
    if (rc == SQLITE_OK) {
        try {
            const QStringList r = coluna(db, "PRAGMA quick_check");
            return r == QStringList { QStringLiteral("ok") } ? Verificacao::Boa : Verificacao::Ruim;
        } catch (const Erro &e) {
            rc = e.codigo();
        }
    }
    return ocupadoRc(rc) ? Verificacao::Incerta : Verificacao::Ruim;
}

// Copies the file byte for byte, with its permissions, and flushes it to the disk: 0, or the errno
// of the step that failed.
int copiar(const QString &de, const QString &para)
{
    const int origem = ::open(QFile::encodeName(de).constData(), O_RDONLY | O_CLOEXEC);
    if (origem < 0)
        return errno;
    struct stat st
    {
    };
    ::fstat(origem, &st);
    const int destino
        = ::open(QFile::encodeName(para).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777);
    if (destino < 0) {
        const int erro = errno;
        ::close(origem);
        return erro;
    }
    int erro = 0;
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t lidos = ::read(origem, bloco.data(), size_t(bloco.size()));
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos <= 0) {
            erro = lidos < 0 ? errno : 0;
            break;
        }
        for (ssize_t feitos = 0; feitos < lidos && !erro;) {
            const ssize_t n = ::write(destino, bloco.constData() + feitos, size_t(lidos - feitos));
            if (n < 0 && errno != EINTR)
                erro = errno;
            else if (n > 0)
                feitos += n;
        }
        if (erro)
            break;
    }
    if (!erro && (::fchmod(destino, st.st_mode & 07777) != 0 || ::fsync(destino) != 0))
        erro = errno;
    if (::close(destino) != 0 && !erro)
        erro = errno;
    ::close(origem);
    return erro;
}

// Whether the disk holding the file lacks the room a conversion needs: the copy of the original
// and the converted file beside it, with a margin. Unknown space (some network shares) counts as
// enough.
bool faltaEspaco(const QString &caminho, qint64 necessario)
{
    const QStorageInfo disco(QFileInfo(caminho).absolutePath());
    return disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < necessario;
}

// Converts a SQLCipher 3 file in place (4 KiB pages, the current key derivation and HMAC), under
// the conversion lock. The old file is kept beside it as "<name>.3x" until the converted one has
// opened with the key and passed a quick check; then the copy is removed, since it would only grow
// stale, or put back when the check fails. Every failure leaves the original in place and is one
// that a later start may mend.
void converter3(const QString &caminho, const QByteArray &chave)
{
    const QString copia = nomeCopia(caminho);
    const QByteArray nativo = QFile::encodeName(caminho);
    const QByteArray nativoCopia = QFile::encodeName(copia);
    const QFile::Permissions permissoes = QFile::permissions(caminho);
    const QString contexto
        = QStringLiteral("Não foi possível converter o arquivo '%1' para o formato atual. ").arg(caminho);
    const qint64 tamanho = QFileInfo(caminho).size();
    const qint64 necessario = 2 * tamanho + (1 << 20);
    // Checked first, so that a full disk stops the conversion before anything is written.
    if (faltaEspaco(caminho, necessario))
        throw erroPassageiro(contexto
                + QStringLiteral("A conversão precisa de %1 MB livres no disco. ")
                      .arg((necessario + (1 << 20) - 1) >> 20)
                + causa::doSistema(ENOSPC),
            SQLITE_FULL);
    QFile::remove(copia);
    if (const int erro = copiar(caminho, copia)) {
        QFile::remove(copia);
        throw erroPassageiro(
            contexto + QStringLiteral("A cópia de segurança do arquivo não pôde ser feita. ") + causa::doSistema(erro),
            SQLITE_IOERR);
    }
    auto devolver = [&](const QString &causaFalha, int rc) {
        ::rename(nativoCopia.constData(), nativo.constData());
        limparRascunhos(caminho);
        return erroPassageiro(contexto + causaFalha, rc);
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
    if (rc != SQLITE_OK || resultado != QStringLiteral("0")) {
        const int codigo = rc != SQLITE_OK ? rc : resultado.toInt();
        // The engine reports a write that found no room only as a generic error.
        throw devolver(faltaEspaco(caminho, tamanho) ? causa::doSistema(ENOSPC) : causa::doBanco(codigo), codigo);
    }
    // The converted file replaced the old one: it keeps the old one's permissions.
    QFile::setPermissions(caminho, permissoes);
    Conexao db;
    try {
        db = conectar(caminho, chave, SQLITE_OPEN_READONLY);
    } catch (const Erro &e) {
        throw devolver(e.descricao(), e.codigo());
    }
    const Verificacao v = verificar(db.get());
    db.reset();
    switch (v) {
    case Verificacao::Boa:
        QFile::remove(copia);
        return;
    case Verificacao::Incerta:
        // Another process reads or writes the converted file already: it stays, and so does the
        // copy, until a later open checks it.
        return;
    case Verificacao::Ruim:
        throw devolver(causa::doBanco(SQLITE_CORRUPT), SQLITE_CORRUPT);
    }
}

constexpr int TamanhoSal = 16;

struct ParametrosChave
{
    QByteArray sal;
    int rodadas = 0;
};

// The file's salt and rounds, when its key is derived as a raw key can be derived here
// (PBKDF2-HMAC-SHA512).
std::optional<ParametrosChave> parametrosChave(sqlite3 *db)
{
    try {
        if (coluna(db, "PRAGMA cipher_kdf_algorithm").value(0) != QLatin1String("PBKDF2_HMAC_SHA512"))
            return std::nullopt;
        ParametrosChave p;
        p.rodadas = coluna(db, "PRAGMA kdf_iter").value(0).toInt();
        p.sal = QByteArray::fromHex(coluna(db, "PRAGMA cipher_salt").value(0).toLatin1());
        if (p.sal.size() != TamanhoSal || p.rodadas < 1)
            return std::nullopt;
        return p;
    } catch (const Erro &) {
        return std::nullopt;
    }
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

void definirEsperaConversao(int milissegundos)
{
    g_esperaConversao = milissegundos;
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

// The raw key of the reader connections, derived in the background (see the readers below).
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
    std::thread linha;

    ~Derivacao()
    {
        parar = true;
        if (linha.joinable())
            linha.join();
        sodium_memzero(chaveBruta.data(), size_t(chaveBruta.size()));
        sodium_memzero(senha.data(), size_t(senha.size()));
    }
};

std::shared_ptr<Banco> Banco::abrir(const QString &caminho, const QByteArray &chave, bool criar, Leitores leitores)
{
    // The usual open costs a few stats more: only a file of the older format or what a conversion
    // left beside it takes the conversion lock.
    if (!restosDeConversao(caminho)) {
        try {
            return abrirSemConverter(caminho, chave, criar, false, leitores);
        } catch (const Erro &e) {
            if (e.codigo() != SQLITE_NOTADB)
                throw;
        }
    }
    return abrirConvertendo(caminho, chave, criar);
}

std::shared_ptr<Banco> Banco::abrirConvertendo(const QString &caminho, const QByteArray &chave, bool criar)
{
    // A second instance waits here while the first converts, then finds the file converted.
    TravaConversao trava(caminho);
    if (trava.presa())
        limparRascunhos(caminho);
    // Once the file is known for a database of the older format with the right key, whatever stops
    // its conversion leaves the original in place, and a later start can finish it.
    auto converterEAbrir = [&] {
        try {
            converter3(caminho, chave);
            return abrirSemConverter(caminho, chave, false);
        } catch (Erro &falha) {
            falha.marcarPassageira();
            throw;
        }
    };
    std::shared_ptr<Banco> b;
    try {
        b = abrirSemConverter(caminho, chave, criar);
    } catch (const Erro &e) {
        if (e.codigo() != SQLITE_NOTADB || !formato3(caminho, chave))
            throw;
        if (!trava.presa())
            throw erroPassageiro(QStringLiteral("Não foi possível converter o arquivo '%1' para o formato atual. %2")
                                     .arg(caminho, causa::doSistema(EACCES)),
                SQLITE_CANTOPEN);
        return converterEAbrir();
    }
    // The file is in the current format. A copy beside it was left by a conversion stopped after
    // the converted file took its place: it goes once the file checks out; a converted file that
    // fails its check gives its place back to the copy, which is converted again.
    const QString copia = nomeCopia(caminho);
    if (!trava.presa() || !QFileInfo::exists(copia))
        return b;
    switch (verificar(b->m_db)) {
    case Verificacao::Boa:
        QFile::remove(copia);
        return b;
    case Verificacao::Incerta:
        return b;
    case Verificacao::Ruim:
        break;
    }
    if (!formato3(copia, chave))
        return b;
    b.reset();
    if (::rename(QFile::encodeName(copia).constData(), QFile::encodeName(caminho).constData()) != 0)
        return abrirSemConverter(caminho, chave, false);
    return converterEAbrir();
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

// ---- Readers on other threads ------------------------------------------------------------------
//
// SQLCipher derives the page key from the passphrase and the file's salt (its first 16 bytes) with
// PBKDF2-HMAC-SHA512, 256,000 rounds by default: a tenth of a second at each keyed open. Derived
// once here with the connection's own settings, the key opens further connections as a raw key,
// which SQLCipher takes as it stands.

namespace {

// The connections kept open for reads in other threads: one a slice of a long read.
constexpr size_t LeitoresGuardados = size_t(LeitoresNoMaximo);

// The rounds SQLCipher derives a key with unless the file says otherwise; 0 when unknown.
int rodadasPadrao()
{
    sqlite3 *db = nullptr;
    int r = 0;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        try {
            r = coluna(db, "PRAGMA cipher_default_kdf_iter").value(0).toInt();
        } catch (const Erro &) {
        }
    }
    sqlite3_close(db);
    return r;
}

// A library built for one thread only can't have two connections at work at once.
bool podeTerLeitores()
{
    return QThread::idealThreadCount() >= 2 && sqlite3_threadsafe() != 0;
}

// PBKDF2-HMAC-SHA512, first 32 bytes; empty when stopped.
QByteArray derivarChave(const QByteArray &senha, const QByteArray &sal, int rodadas, const std::atomic<bool> &parar)
{
    if (sodium_init() < 0)
        return {};
    crypto_auth_hmacsha512_state base;
    crypto_auth_hmacsha512_init(
        &base, reinterpret_cast<const unsigned char *>(senha.constData()), size_t(senha.size()));
    unsigned char u[crypto_auth_hmacsha512_BYTES];
    unsigned char t[crypto_auth_hmacsha512_BYTES];
    crypto_auth_hmacsha512_state s = base;
    crypto_auth_hmacsha512_update(&s, reinterpret_cast<const unsigned char *>(sal.constData()), size_t(sal.size()));
    const unsigned char primeiroBloco[4] = { 0, 0, 0, 1 };
    crypto_auth_hmacsha512_update(&s, primeiroBloco, sizeof primeiroBloco);
    crypto_auth_hmacsha512_final(&s, u);
    std::memcpy(t, u, sizeof t);
    for (int i = 1; i < rodadas; ++i) {
        if (i % 4096 == 0 && parar.load(std::memory_order_relaxed))
            return {};
        s = base; // the padded key's two states, computed once
        crypto_auth_hmacsha512_update(&s, u, sizeof u);
        crypto_auth_hmacsha512_final(&s, u);
        for (size_t k = 0; k < sizeof t; ++k)
            t[k] ^= u[k];
    }
    QByteArray r(reinterpret_cast<const char *>(t), 32);
    sodium_memzero(t, sizeof t);
    sodium_memzero(u, sizeof u);
    sodium_memzero(&base, sizeof base);
    sodium_memzero(&s, sizeof s);
    return r;
}

} // namespace

std::shared_ptr<Banco::Derivacao> Banco::derivar(
    const QByteArray &senha, const QByteArray &sal, int rodadas, const QString &caminho, const Identidade &identidade)
{
    auto d = std::make_shared<Derivacao>();
    d->sal = sal;
    d->rodadas = rodadas;
    d->caminho = caminho;
    d->senha = senha;
    d->identidade = identidade;
    d->linha
        = std::thread([d = d.get(), origem = std::weak_ptr<Derivacao>(d), sal, rodadas, senha, caminho, identidade] {
              QByteArray chave = derivarChave(senha, sal, rodadas, d->parar);
              QByteArray bruta;
              if (!chave.isEmpty())
                  bruta = "x'" + chave.toHex() + sal.toHex() + '\'';
              sodium_memzero(chave.data(), size_t(chave.size()));
              {
                  // An open waiting for the key need not wait for the readers.
                  const std::lock_guard<std::mutex> g(d->trava);
                  d->chaveBruta = bruta;
                  d->chavePronta = true;
                  d->pronta.notify_all();
              }
              // The first long read finds its connections open.
              std::vector<std::shared_ptr<Banco>> abertos;
              for (size_t i = 0; i < LeitoresGuardados && !bruta.isEmpty() && !d->parar; ++i)
                  if (std::shared_ptr<Banco> b = abrirLeitor(caminho, identidade, bruta)) {
                      b->m_origem = origem;
                      abertos.push_back(std::move(b));
                  }
              sodium_memzero(bruta.data(), size_t(bruta.size()));
              const std::lock_guard<std::mutex> g(d->trava);
              d->leitores = std::move(abertos);
              d->terminada = true;
              d->pronta.notify_all();
          });
    return d;
}

std::shared_ptr<Banco::Derivacao> Banco::trocarAntecipada(std::shared_ptr<Derivacao> nova)
{
    static std::mutex trava;
    static std::shared_ptr<Derivacao> guardada;
    const std::lock_guard<std::mutex> g(trava);
    std::swap(guardada, nova);
    return nova;
}

void Banco::anteciparChave(const QString &caminho, const QByteArray &chave)
{
    if (chave.isEmpty())
        return;
    trocarAntecipada(anteciparDerivacao(caminho, chave)); // one begun before is dropped
}

std::shared_ptr<Banco::Derivacao> Banco::tirarAntecipada(const QString &caminho, const QByteArray &chave)
{
    std::shared_ptr<Derivacao> d = trocarAntecipada(nullptr);
    if (!d || d->caminho != caminho || d->senha != chave)
        return nullptr; // dropped here: its thread stops and is joined
    return d;
}

std::shared_ptr<Banco> Banco::abrirComChaveDerivada(
    const QString &caminho, const QByteArray &chave, int flags, std::shared_ptr<Derivacao> d)
{
    QByteArray bruta;
    {
        std::unique_lock<std::mutex> g(d->trava);
        d->pronta.wait(g, [&] { return d->chavePronta; });
        bruta = d->chaveBruta;
    }
    // Another file put under the name since has another salt.
    if (bruta.isEmpty() || identidadeArquivo(caminho) != d->identidade)
        return nullptr;
    try {
        Conexao db = conectar(caminho, bruta, flags);
        sodium_memzero(bruta.data(), size_t(bruta.size()));
        if (lerEsquema(db.get()) != SQLITE_OK)
            return nullptr;
        std::shared_ptr<Banco> b = novoBanco(caminho, chave, db.release());
        b->m_derivacao = std::move(d);
        return b;
    } catch (const Erro &) {
        sodium_memzero(bruta.data(), size_t(bruta.size()));
        return nullptr;
    }
}

std::shared_ptr<Banco::Derivacao> Banco::anteciparDerivacao(const QString &caminho, const QByteArray &senha)
{
    if (!podeTerLeitores())
        return nullptr;
    // The salt is the file's first bytes; the rounds, SQLCipher's default for new keys. The open checks both
    // against the file's settings before it keeps the key.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray sal = f.read(TamanhoSal);
    const std::optional<Identidade> identidade = identidadeArquivo(caminho);
    const int rodadas = rodadasPadrao();
    if (sal.size() != TamanhoSal || !identidade || rodadas < 1)
        return nullptr;
    return derivar(senha, sal, rodadas, caminho, *identidade);
}

void Banco::prepararLeitores()
{
    if (m_derivacao || !podeTerLeitores())
        return;
    // Read through this connection: a handle of our own on the file, once closed, would drop the
    // locks this process holds on it.
    if (const std::optional<ParametrosChave> p = parametrosChave(m_db))
        m_derivacao = derivar(m_chave, p->sal, p->rodadas, m_caminho, m_identidade);
}

std::shared_ptr<Banco::Derivacao> Banco::conexoesDoArquivo() const
{
    return m_derivacao ? m_derivacao : m_origem.lock();
}

std::shared_ptr<Banco> Banco::leitorParalelo(bool esperar) const
{
    const std::shared_ptr<Derivacao> d = conexoesDoArquivo();
    if (!d)
        return nullptr;
    QByteArray chave;
    {
        std::unique_lock<std::mutex> g(d->trava);
        if (esperar)
            d->pronta.wait(g, [&] { return d->terminada; });
        if (!d->terminada || d->chaveBruta.isEmpty())
            return nullptr;
        chave = d->chaveBruta;
    }
    // A file replaced under the name (a restore) has another salt: the raw key holds this one's.
    if (identidadeArquivo(m_caminho) != m_identidade)
        return nullptr;
    {
        const std::lock_guard<std::mutex> g(d->trava);
        if (!d->leitores.empty()) {
            std::shared_ptr<Banco> b = std::move(d->leitores.back());
            d->leitores.pop_back();
            return b;
        }
    }
    std::shared_ptr<Banco> b = abrirLeitor(m_caminho, m_identidade, chave);
    if (b)
        b->m_origem = d;
    return b;
}

void Banco::devolverLeitor(std::shared_ptr<Banco> leitor) const
{
    const std::shared_ptr<Derivacao> d = conexoesDoArquivo();
    if (!d || !leitor || leitor.use_count() != 1 || leitor->m_caminho != m_caminho
        || leitor->m_identidade != m_identidade)
        return;
    const std::lock_guard<std::mutex> g(d->trava);
    if (d->leitores.size() < LeitoresGuardados)
        d->leitores.push_back(std::move(leitor));
}

void Banco::pararQuando(const std::atomic<bool> *parar)
{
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

std::shared_ptr<Banco> Banco::abrirLeitor(const QString &caminho, const Identidade &identidade, const QByteArray &chave)
{
    try {
        Conexao db = conectar(caminho, chave, SQLITE_OPEN_READONLY);
        if (lerEsquema(db.get()) != SQLITE_OK)
            return nullptr;
        // It only scans: a few pages of cache do, and each page kept is fresh memory to touch.
        sqlite3_exec(db.get(), "PRAGMA cache_size = -64", nullptr, nullptr, nullptr);
        std::shared_ptr<Banco> b(new Banco);
        b->m_caminho = caminho;
        b->m_identidade = identidade;
        b->m_db = db.release();
        registrarFuncoes(b->m_db);
        return b;
    } catch (const Erro &) {
        return nullptr;
    }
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
        const QString msg = causa::doBanco(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db),
            err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(m_db)));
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

size_t Banco::linhasNoMaximo(const QString &tabela)
{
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

bool Banco::emTransacao() const
{
    return sqlite3_get_autocommit(m_db) == 0;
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

Consulta::Campo Consulta::campo(int i) const
{
    Campo c;
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        c.tipo = Campo::Tipo::Inteiro;
        c.inteiro = sqlite3_column_int64(m_stmt, i);
        break;
    case SQLITE_FLOAT:
        c.tipo = Campo::Tipo::Real;
        c.real = sqlite3_column_double(m_stmt, i);
        break;
    case SQLITE_TEXT:
        c.tipo = Campo::Tipo::Texto;
        c.bytes = QByteArrayView(
            reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
        break;
    case SQLITE_BLOB:
        c.tipo = Campo::Tipo::Blob;
        c.bytes = QByteArrayView(
            reinterpret_cast<const char *>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
        break;
    default:
        break;
    }
    return c;
}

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

// dezmilesimos(valor, casas): the amount in ten-thousandths, NULL when unreadable. casas 2: to the
// cent, as Consulta::dinheiro reads it; casas 4: to the ten-thousandth.
void funcaoDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args)
{
    if (const std::optional<Dinheiro> d = valorDosArgumentos(args))
        sqlite3_result_int64(ctx, d->dezMilesimos());
    else
        sqlite3_result_null(ctx);
}

// somadezmilesimos(valor, casas): SUM(dezmilesimos(valor, casas)) and count(dezmilesimos(valor,
// casas)) in one pass, each amount read once, as the text "<sum> <count>" (the sum empty when none
// read). A sum past 64 bits fails as SUM does, with "integer overflow".
struct SomaDezMilesimos
{
    qint64 soma;
    qint64 lidos;
    bool estouro;
};

void passoSomaDezMilesimos(sqlite3_context *ctx, int, sqlite3_value **args)
{
    auto *s = static_cast<SomaDezMilesimos *>(sqlite3_aggregate_context(ctx, sizeof(SomaDezMilesimos)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    if (const std::optional<Dinheiro> d = valorDosArgumentos(args)) {
        ++s->lidos;
        s->estouro = s->estouro || __builtin_add_overflow(s->soma, d->dezMilesimos(), &s->soma);
    }
}

void fimSomaDezMilesimos(sqlite3_context *ctx)
{
    const auto *s = static_cast<SomaDezMilesimos *>(sqlite3_aggregate_context(ctx, 0));
    if (s && s->estouro)
        return sqlite3_result_error(ctx, "integer overflow", -1);
    const QByteArray r = s && s->lidos > 0 ? QByteArray::number(s->soma) + ' ' + QByteArray::number(s->lidos)
                                           : QByteArrayLiteral(" 0");
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

} // namespace

std::optional<Dinheiro> Consulta::dinheiro(int i) const
{
    const int tipo = sqlite3_column_type(m_stmt, i);
    return lerValor(
        tipo, tipo == SQLITE_INTEGER ? sqlite3_column_int64(m_stmt, i) : 0,
        tipo == SQLITE_FLOAT ? sqlite3_column_double(m_stmt, i) : 0.0, [this, i] { return textoUtf8(i); }, 2);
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

// A write to the copy that failed: a full disk in the engine's words, as the copy's own failures.
Erro erroCopia(const QString &destino, int erro)
{
    const int codigo = (erro == ENOSPC || erro == EDQUOT) ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return Erro(QStringLiteral("Não foi possível copiar o banco de dados para '%1'. %2")
                    .arg(destino, causa::doBanco(codigo, erro)),
        codigo);
}

const QLatin1StringView SufixoParcial(".parcial");
// What the engine makes beside a file it opens or converts (see converter3).
const char *const Companheiros[] = { "-journal", ".3x", "-migrated", "-migrated-journal", ".conversao" };

// Writes every byte; 0 or the errno.
int gravarTudo(int fd, const char *dados, qint64 tamanho)
{
    for (qint64 feitos = 0; feitos < tamanho;) {
        const ssize_t n = ::write(fd, dados + feitos, size_t(tamanho - feitos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        feitos += n;
    }
    return 0;
}

// The mark of a running copy on its temporary file: a lock of the open file itself (not of the
// process, so the engine closing its own handle of the file keeps it) on one byte far past the
// bytes the engine locks, so it never stands in the engine's way, on a network share included.
// A reader's lock (`tipo` F_RDLCK) fails while a copy holds the file.
bool prenderParcial(int fd, short tipo = F_WRLCK)
{
    struct flock trava
    {
    };
    trava.l_type = tipo;
    trava.l_whence = SEEK_SET;
    trava.l_start = off_t(1) << 62;
    trava.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &trava) == 0;
}

// The file at `nome` opened and marked as held, when it is still the one the name gives; else -1.
int abrirEPrender(const QString &nome)
{
    const QByteArray nativo = QFile::encodeName(nome);
    const int fd = ::open(nativo.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat aberto
    {
    };
    struct stat nomeado
    {
    };
    if (prenderParcial(fd) && ::fstat(fd, &aberto) == 0 && ::stat(nativo.constData(), &nomeado) == 0
        && aberto.st_ino == nomeado.st_ino && aberto.st_dev == nomeado.st_dev)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

ArquivoParcial::ArquivoParcial(const QString &alvo, QFileDevice::Permissions permissoes)
    : m_alvo(alvo)
{
    // Made and then held: a cleaner in another process that took it in between would have removed
    // it, so the name is checked to be still this file.
    for (int tentativa = 0; tentativa < 3 && m_descritor < 0; ++tentativa) {
        QTemporaryFile novo(alvo + QStringLiteral(".XXXXXX") + SufixoParcial);
        if (!novo.open())
            throw erroGravacao(alvo);
        novo.setAutoRemove(false);
        const QString nome = novo.fileName();
        novo.close();
        m_descritor = abrirEPrender(nome);
        if (m_descritor >= 0)
            m_caminho = nome;
    }
    if (m_descritor < 0)
        throw erroGravacao(alvo);
    if (!QFile::setPermissions(m_caminho, permissoes)) {
        ::close(m_descritor);
        QFile::remove(m_caminho);
        throw erroGravacao(alvo);
    }
}

ArquivoParcial::~ArquivoParcial()
{
    if (!m_colocado && !m_caminho.isEmpty()) {
        for (const char *sufixo : Companheiros)
            QFile::remove(m_caminho + QLatin1StringView(sufixo));
        QFile::remove(m_caminho);
    }
    if (m_descritor >= 0)
        ::close(m_descritor);
}

void ArquivoParcial::copiarDe(const QString &arquivo)
{
    const int origem = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (origem < 0 && errno == ENOENT)
        throw Erro(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(arquivo), SQLITE_CANTOPEN);
    if (origem < 0)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1'. %2").arg(arquivo, causa::doSistema(errno)),
            SQLITE_CANTOPEN);
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    int erro = 0;
    for (;;) {
        const ssize_t lidos = ::read(origem, bloco.data(), size_t(bloco.size()));
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0) {
            const int e = errno;
            ::close(origem);
            throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1'. %2").arg(arquivo, causa::doSistema(e)),
                SQLITE_IOERR_READ);
        }
        if (lidos == 0 || (erro = gravarTudo(m_descritor, bloco.constData(), lidos)) != 0)
            break;
    }
    ::close(origem);
    if (erro || ::fsync(m_descritor) != 0)
        throw erroCopia(m_alvo, erro ? erro : errno);
}

void ArquivoParcial::prenderDeNovo()
{
    // No conversion took place: the file under the name is still the one held, and a second lock
    // of it would only meet the first.
    struct stat segura
    {
    };
    struct stat nomeado
    {
    };
    if (::fstat(m_descritor, &segura) == 0 && ::stat(QFile::encodeName(m_caminho).constData(), &nomeado) == 0
        && segura.st_ino == nomeado.st_ino && segura.st_dev == nomeado.st_dev)
        return;
    const int fd = abrirEPrender(m_caminho);
    if (fd < 0)
        throw erroGravacao(m_alvo);
    ::close(m_descritor);
    m_descritor = fd;
}

void ArquivoParcial::colocar()
{
    if (::fsync(m_descritor) != 0)
        throw erroCopia(m_alvo, errno);
    if (::rename(QFile::encodeName(m_caminho).constData(), QFile::encodeName(m_alvo).constData()) != 0)
        throw erroGravacao(m_alvo);
    m_colocado = true;
    // Its name is no longer a temporary one, and the file may be the database the program opens
    // next: closing a handle of it later would drop the connection's locks.
    ::close(m_descritor);
    m_descritor = -1;
    // The new name reaches the disk too.
    const int pasta = ::open(QFile::encodeName(QFileInfo(m_alvo).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
}

void limparParciais(const QString &alvo)
{
    const QFileInfo info(alvo);
    // No target, or one named relative to wherever the program was started: nothing of ours.
    if (alvo.isEmpty() || info.isRelative())
        return;
    const QDir pasta = info.absoluteDir();
    const QRegularExpression nome(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}%2$")
            .arg(QRegularExpression::escape(info.fileName()), QRegularExpression::escape(QString(SufixoParcial))));
    for (const QString &n : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!nome.match(n).hasMatch())
            continue;
        const QString caminho = pasta.filePath(n);
        const QByteArray nativo = QFile::encodeName(caminho);
        const int fd = ::open(nativo.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st
        {
        };
        // Held by a running copy, or being converted (the engine puts a new file under the name, which
        // the copy holds again only afterwards): not a leftover.
        QLockFile conversao(caminho + QStringLiteral(".conversao"));
        conversao.setStaleLockTime(std::chrono::minutes(10));
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && prenderParcial(fd, F_RDLCK)
            && (!QFileInfo::exists(caminho + QStringLiteral(".conversao")) || conversao.tryLock(0))) {
            for (const char *sufixo : Companheiros)
                QFile::remove(caminho + QLatin1StringView(sufixo));
            ::unlink(nativo.constData());
        }
        ::close(fd);
    }
}

namespace {

// Holds the connection (its mutex) and a read transaction on it: with a rollback journal no other
// connection can write the file until it ends.
class Leitura
{
public:
    explicit Leitura(Banco &banco)
        : m_db(banco.handle())
    {
        sqlite3_mutex_enter(sqlite3_db_mutex(m_db));
        if (!sqlite3_get_autocommit(m_db)) {
            sqlite3_mutex_leave(sqlite3_db_mutex(m_db));
            throw Erro(QStringLiteral("Não foi possível copiar o banco de dados: uma gravação está em andamento. "
                                      "Tente de novo em seguida."),
                SQLITE_BUSY);
        }
        int rc = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3 *db = m_db;
            rc = sqlite3_extended_errcode(db);
            const QString descricao = mensagem(db, rc);
            fim();
            if (ocupadoRc(rc))
                throw erroOcupado(banco.caminho());
            throw Erro(descricao, rc);
        }
    }
    ~Leitura() { fim(); }
    Leitura(const Leitura &) = delete;
    Leitura &operator=(const Leitura &) = delete;

private:
    void fim()
    {
        if (!m_db)
            return;
        if (!sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_mutex_leave(sqlite3_db_mutex(m_db));
        m_db = nullptr;
    }
    sqlite3 *m_db;
};

// The file as the connection sees it on disk, read through the connection's own handle.
void copiarPaginas(sqlite3 *db, const QString &caminho, int destino, const QString &nomeDestino)
{
    sqlite3_file *arquivo = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &arquivo) != SQLITE_OK || !arquivo
        || !arquivo->pMethods)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1'.").arg(caminho), SQLITE_IOERR_READ);
    sqlite3_int64 tamanho = 0;
    int rc = arquivo->pMethods->xFileSize(arquivo, &tamanho);
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (sqlite3_int64 feitos = 0; rc == SQLITE_OK && feitos < tamanho;) {
        const int n = int(std::min<sqlite3_int64>(bloco.size(), tamanho - feitos));
        rc = arquivo->pMethods->xRead(arquivo, bloco.data(), n, feitos);
        if (rc != SQLITE_OK)
            break;
        if (const int erro = gravarTudo(destino, bloco.constData(), n))
            throw erroCopia(nomeDestino, erro);
        feitos += n;
    }
    if (rc != SQLITE_OK)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1'. %2")
                       .arg(caminho, causa::doBanco(rc, sqlite3_system_errno(db))),
            rc);
    if (::fsync(destino) != 0)
        throw erroCopia(nomeDestino, errno);
}

// The copy attached to the source's connection under this name while it is checked: it reads with
// the key the source already derived (same key, same salt), so the check pays no key derivation.
constexpr auto NomeConferida = "copia_conferida";

class Anexo
{
public:
    Anexo(sqlite3 *db, const QString &arquivo)
        : m_db(db)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArray("ATTACH DATABASE ? AS ") + NomeConferida;
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray nome = arquivo.toUtf8();
            sqlite3_bind_text(st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
            nivelLog(db, true);
            rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
            nivelLog(db, false);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK)
            throw Erro(mensagem(db, rc), rc);
    }
    ~Anexo()
    {
        const QByteArray sql = QByteArray("DETACH DATABASE ") + NomeConferida;
        sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    }
    Anexo(const Anexo &) = delete;
    Anexo &operator=(const Anexo &) = delete;

private:
    sqlite3 *m_db;
};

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
    return r.value(0);
}

} // namespace

QString Banco::verificarPaginas()
{
    return paginasRuins(m_db, "main");
}

void copiarBanco(Banco &origem, const QString &destino, QFileDevice::Permissions permissoes)
{
    limparParciais(destino);
    ArquivoParcial copia(destino, permissoes);
    sqlite3 *db = origem.handle();
    QStringList tabelas;
    QString paginas;
    {
        Leitura leitura(origem);
        // With a write-ahead log the file alone is not the database.
        if (coluna(db, "PRAGMA journal_mode").value(0).compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0)
            throw Erro(
                QStringLiteral("O banco de dados '%1' usa um registro de gravação antecipada (WAL) e não pode ser "
                               "copiado assim.")
                    .arg(origem.caminho()),
                SQLITE_ERROR);
        tabelas = coluna(db, sqlTabelas().constData());
        paginas = coluna(db, "PRAGMA page_count").value(0);
        copiarPaginas(db, origem.caminho(), copia.descritor(), destino);
    }
    {
        Anexo anexo(db, copia.caminho());
        const QString ruim = paginasRuins(db, NomeConferida);
        QStringList tabelasCopia;
        QString paginasCopia;
        if (ruim.isEmpty()) {
            tabelasCopia = coluna(db, sqlTabelas(NomeConferida).constData());
            paginasCopia = coluna(db, (QByteArray("PRAGMA ") + NomeConferida + ".page_count").constData()).value(0);
        }
        if (!ruim.isEmpty() || tabelasCopia != tabelas || paginasCopia != paginas)
            throw Erro(QStringLiteral("A cópia do banco de dados em '%1' não confere com o original.").arg(destino),
                SQLITE_CORRUPT);
    }
    copia.colocar();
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
