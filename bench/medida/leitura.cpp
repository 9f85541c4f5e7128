/*
 * Times plain reads of a table through SQLite's C API. lerPlano runs one statement on the shared
 * connection, while lerVarredura cuts the table into rowid ranges and reads each on its own
 * connection and thread. Both prepare through preparar and pass each row to colunas, so that the
 * values are really fetched, then return the seconds and give the row count through `linhas`.
 * nucleo::ConexaoBanco must be open beforehand, as it is connection 0 and supplies the path and
 * key for the others.
 */
#include "medida/leitura.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/leituraparalela.h"

#include <QByteArrayList>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <thread>

namespace medida {

namespace {

// Reads every column of the current row as the C API gives it (no QString, no QVariant) into a sum.
// Inline: it runs once a row inside the timed reads.
inline qint64 colunas(sqlite3_stmt *st, int n)
{
    qint64 soma = 0;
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
            // Text and blobs add their length, and asking for the pointer makes SQLite produce the
            // value too.
            soma += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
            break;
        }
    }
    return soma;
}

// " ORDER BY a, b DESC, rowid": the read's order, then the table's.
QByteArray clausulaOrdem(const Leitura &l)
{
    // The one direction applies to each column of the order, while rowid stays ascending: a and b
    // descending give " ORDER BY a DESC, b DESC, rowid".
    QByteArray r = " ORDER BY ";
    for (const QByteArray &c : l.ordem)
        r += c + (l.decrescente ? " DESC, " : ", ");
    return r + "rowid";
}

} // namespace

// Takes over the statement and finalizes it. The caller starts the clock before preparing, so the
// preparation counts in the time.
double passarAteOFim(sqlite3_stmt *st, const QElapsedTimer &t, qint64 &linhas)
{
    const int n = sqlite3_column_count(st);
    qint64 soma = 0;
    linhas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++linhas;
        soma += colunas(st, n);
    }
    sqlite3_finalize(st);
    const double s = t.nsecsElapsed() / 1e9;
    // The sum is used so that the reads are not optimised away.
    return soma == 42 ? s + 1e-12 : s;
}

double passar(sqlite3 *db, const char *sql, qint64 &linhas)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    // A statement that does not prepare gives -1 and leaves `linhas` as it was.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    return passarAteOFim(st, t, linhas);
}

int fiosDaJanela()
{
    return plataforma::qdb::fatiasDeLeitura();
}

Conexoes::Conexoes(int n)
{
    // Starts at 1 because connection 0 is the shared one, which this class does not own: n = 4
    // opens three more. Hence the k - 1 in operator[].
    for (int k = 1; k < n; ++k)
        m_outras.push_back(
            plataforma::qdb::Banco::abrirLeitura(nucleo::ConexaoBanco->caminho(), nucleo::ConexaoBanco->chave()));
}

std::vector<sqlite3 *> Conexoes::todas() const
{
    std::vector<sqlite3 *> r;
    for (int k = 0; k < quantas(); ++k)
        r.push_back((*this)[k]);
    return r;
}

sqlite3 *Conexoes::operator[](int k) const
{
    return k == 0 ? nucleo::ConexaoBanco->handle() : m_outras[size_t(k - 1)]->handle();
}

sqlite3_stmt *preparar(sqlite3 *db, const QByteArray &sql, const Leitura &l, const QVariantList &faixa)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    }
    // The bytes are not copied, so `l` must outlive the statement.
    for (size_t i = 0; i < l.parametros.size(); ++i)
        sqlite3_bind_text(st, int(i) + 1, l.parametros[i].constData(), int(l.parametros[i].size()), SQLITE_STATIC);
    // The range values go into the last parameters, after those of the filter: with two texts and
    // two range ends there are 4 parameters, and the range starts at 4 - 2 + 1 = 3.
    const int primeiro = sqlite3_bind_parameter_count(st) - int(faixa.size()) + 1;
    for (qsizetype i = 0; i < faixa.size(); ++i)
        sqlite3_bind_int64(st, primeiro + int(i), faixa[i].toLongLong());
    return st;
}

double lerPlano(const Leitura &l, bool naoIndexado, qint64 &linhas)
{
    QByteArray sql = "SELECT " + l.colunas + " FROM " + l.tabela + (naoIndexado ? " NOT INDEXED" : "");
    if (!l.onde.isEmpty())
        sql += " WHERE " + l.onde;
    if (!l.ordem.empty())
        sql += clausulaOrdem(l);
    if (l.limite > 0)
        sql += " LIMIT " + QByteArray::number(l.limite);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = preparar(nucleo::ConexaoBanco->handle(), sql, l);
    return passarAteOFim(st, t, linhas);
}

QByteArray sqlDaFatia(const Leitura &l, const plataforma::qdb::FaixaDeRowid &faixa)
{
    QByteArray sql = "SELECT " + l.colunas;
    // The order's columns are fetched as well, although the slice is not sorted here, so their
    // reading is part of the time.
    for (const QByteArray &c : l.ordem)
        sql += ", " + c;
    QByteArrayList condicoes;
    // The parentheses keep an OR inside the filter from escaping the range condition joined to it
    // by AND.
    if (!l.onde.isEmpty())
        condicoes << "(" + l.onde + ")";
    if (!faixa.condicao.isEmpty())
        condicoes << faixa.condicao.toUtf8();
    return sql + " FROM " + l.tabela + " NOT INDEXED"
        + (condicoes.isEmpty() ? QByteArray() : " WHERE " + condicoes.join(" AND "));
}

// Each end looked up on its own: together in one statement they cost a scan of the table.
std::vector<qint64> fatiasDe(const Leitura &l, sqlite3 *db, int fios)
{
    qint64 menor = 0, maior = 0;
    for (auto [ponta, valor] : { std::pair { "min", &menor }, std::pair { "max", &maior } }) {
        sqlite3_stmt *st = preparar(db, "SELECT " + QByteArray(ponta) + "(rowid) FROM " + l.tabela, l);
        if (sqlite3_step(st) == SQLITE_ROW)
            *valor = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    // Rowids 1 to 10 over three threads give a span of 9 / 3 + 1 = 4 and limits 0, 4, 8, 10: the
    // rowid before the first, then the last of each slice. The + 1 keeps the span from being zero
    // in a small table.
    const qint64 vao = (maior - menor) / fios + 1;
    std::vector<qint64> limites { menor - 1 };
    for (int k = 1; k < fios; ++k)
        limites.push_back(menor + vao * k - 1);
    limites.push_back(maior);
    return limites;
}

void aoMesmoTempo(size_t n, const std::function<void(size_t)> &ler)
{
    std::vector<std::thread> outros;
    // The calling thread does part 0 itself, so n parts start n - 1 threads. All are joined before
    // returning, which callers rely on when `ler` captures their locals by reference.
    for (size_t k = 1; k < n; ++k)
        outros.emplace_back(ler, k);
    if (n > 0)
        ler(0);
    for (std::thread &o : outros)
        o.join();
}

double lerVarredura(const Leitura &l, const Conexoes &c, qint64 &linhas)
{
    const int fios = c.quantas();
    // The limits and SQL texts are made before the clock starts; each thread's own preparation is
    // inside the timed part.
    const std::vector<qint64> limites = fatiasDe(l, c[0], fios);
    std::vector<plataforma::qdb::FaixaDeRowid> faixas;
    std::vector<QByteArray> sqls;
    for (int k = 0; k < fios; ++k) {
        faixas.push_back(plataforma::qdb::faixaDeRowid(limites, size_t(k)));
        sqls.push_back(sqlDaFatia(l, faixas.back()));
    }
    std::vector<qint64> lidas(static_cast<size_t>(fios)), somas(static_cast<size_t>(fios));
    QElapsedTimer t;
    t.start();
    aoMesmoTempo(size_t(fios), [&](size_t k) {
        // Each thread uses only its own connection and its own element of `lidas` and `somas`, so
        // no lock is needed.
        sqlite3_stmt *st = preparar(c[int(k)], sqls[k], l, faixas[k].parametros);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++lidas[k];
            somas[k] += colunas(st, n);
        }
        sqlite3_finalize(st);
    });
    // Taken after the join, so it is the time until the slowest slice ends.
    const double s = t.nsecsElapsed() / 1e9;
    linhas = std::accumulate(lidas.begin(), lidas.end(), qint64(0));
    // The sum is used so that the reads are not optimised away.
    return std::accumulate(somas.begin(), somas.end(), qint64(0)) == 42 ? s + 1e-12 : s;
}

} // namespace medida
