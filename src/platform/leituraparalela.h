#pragma once
// A long read on a connection of its own, in a thread of its own: the rows are copied out of the
// statement in blocks and handed to the calling thread, which works on each block (fills a list,
// paints its first screen) while the next ones are read.
#include "platform/db.h"

#include <QByteArrayView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plataforma::qdb {

// An amount as a cell of the SQLite kind `tipo` holds it (its integer, real and text values), read
// as Consulta::dinheiro reads it.
std::optional<Dinheiro> dinheiroDaCelula(int tipo, qint64 inteiro, double real, QByteArrayView texto);
// Binds the parameters to the statement as Banco::consulta binds them; throws Erro.
void vincularParametros(sqlite3 *db, sqlite3_stmt *st, const QVariantList &parametros, const QString &sql);

// Rows copied out of a statement, each cell as the statement gave it (its kind, its number and its
// text), to be read after the statement has moved on, on another thread.
class LinhasCopiadas
{
public:
    explicit LinhasCopiadas(int colunas = 0);
    int colunas() const { return m_colunas; }
    int linhas() const { return m_linhas; }
    // Empty again, keeping its memory.
    void limpar();
    // Appends a copy of the statement's current row.
    void copiar(sqlite3_stmt *st);

    // As Consulta reads the same cell of its current row.
    bool nulo(int linha, int i) const { return celula(linha, i).tipo == Nulo; }
    QByteArrayView textoUtf8(int linha, int i) const
    {
        const Celula &c = celula(linha, i);
        if (c.tipo == Nulo)
            return {};
        return QByteArrayView(m_bytes.data() + c.inicio, qsizetype(c.tamanho));
    }
    qint64 inteiro(int linha, int i) const { return celula(linha, i).inteiro; }
    std::optional<Dinheiro> dinheiro(int linha, int i) const;

private:
    static constexpr int Nulo = 5; // SQLITE_NULL
    struct Celula
    {
        qint64 inteiro;
        double real;
        quint32 inicio;
        quint32 tamanho;
        int tipo;
    };
    const Celula &celula(int linha, int i) const { return m_celulas[size_t(linha) * size_t(m_colunas) + size_t(i)]; }
    int m_colunas;
    int m_linhas = 0;
    std::vector<Celula> m_celulas;
    std::string m_bytes;
};

// One row of LinhasCopiadas, read as Consulta reads its current row.
class LinhaCopiada
{
public:
    LinhaCopiada(const LinhasCopiadas &linhas, int linha)
        : m_linhas(linhas)
        , m_linha(linha)
    {
    }
    bool nulo(int i) const { return m_linhas.nulo(m_linha, i); }
    QByteArrayView textoUtf8(int i) const { return m_linhas.textoUtf8(m_linha, i); }
    qint64 inteiro(int i) const { return m_linhas.inteiro(m_linha, i); }
    std::optional<Dinheiro> dinheiro(int i) const { return m_linhas.dinheiro(m_linha, i); }

private:
    const LinhasCopiadas &m_linhas;
    int m_linha;
};

// Runs the query on `leitor` (a connection no other thread uses meanwhile) in a thread of its own
// and hands its rows to `cada`, on the calling thread, in blocks of `linhasPorBloco` rows at most,
// in the query's order. A query that fails, at once or midway, throws its Erro here, after the
// blocks read before the failure; when `cada` throws, the read stops and that is thrown.
void lerEmParalelo(Banco &leitor, const QString &sql, const QVariantList &parametros,
    const std::function<void(const LinhasCopiadas &)> &cada, int linhasPorBloco = 1024);

} // namespace plataforma::qdb
