/*
 * Carries values between Qt and SQLite statements: parameters are bound by their QVariant type,
 * rows are stepped one at a time, and fields are converted as they are read. A Consulta owns its
 * statement and shares the connection, so the connection stays alive as long as the statement
 * does. The getters read whatever row the last proxima() reached, so it must have returned true
 * first. reiniciar() rewinds the statement and binds again through the same vincular, after which
 * proxima() has to be called to run it.
 */
#include "platform/db.h"
#include "platform/db_interno.h"

#include <sqlcipher/sqlite3.h>

#include <QMetaType>

#include <utility>

namespace plataforma::qdb {

using namespace interno;

void interno::vincular(sqlite3 *db, sqlite3_stmt *st, const QVariantList &ps, const QString &sql)
{
    for (int i = 0; i < ps.size(); ++i) {
        const QVariant &v = ps.at(i);
        int rc;
        // SQLite numbers parameters from 1. A list longer than the statement's placeholders fails
        // here with SQLITE_RANGE and throws; a shorter one leaves the rest NULL.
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
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is destroyed at the end of
                // this block, before the statement runs.
                rc = sqlite3_bind_text(st, n, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            throw Erro(mensagem(db, rc), rc, sql);
    }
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
        // Finalized before m_banco is replaced: this object may hold the last reference to the old
        // connection, which must outlive its statements.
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
    // SQLite refuses to bind on a statement that is still in the middle of its rows, so the reset
    // comes first. Reset alone keeps the old values; clearing them stops a shorter list from
    // reusing the previous row's.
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
    // With duplicate column names the first one wins. The names are scanned on each call, so a
    // long loop does better to look the index up once.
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
    // The type is asked before the value is fetched: once SQLite has converted a field, as
    // textoUtf8() does to a number, its reported type is undefined.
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
    // SQLite's own conversion applies: NULL gives 0, a real loses its fraction, and text yields
    // only its leading digits, so "12,5" gives 12 where numero() gives 12.5.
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
        // An invalid QVariant is bound as NULL again by vincular, so a NULL survives being read
        // and written back.
        return QVariant();
    default:
        return QVariant(texto(i));
    }
}

} // namespace plataforma::qdb
