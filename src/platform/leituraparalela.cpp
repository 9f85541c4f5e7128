/*
 * Runs one SQL query on a thread of its own while the caller handles the rows already read. The
 * reading thread steps the statement, copies each row's cells into a block and queues full blocks
 * under one mutex. The calling thread takes them in the order read, passes each to the callback,
 * then empties it and gives it back for reuse. A failure while stepping is carried across and
 * rethrown on the calling thread, after the blocks queued before it.
 */
#include "platform/leituraparalela.h"

#include "platform/causas.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <sqlcipher/sqlite3.h>
#include <thread>

namespace plataforma::qdb {

static_assert(SQLITE_NULL == 5);

LinhasCopiadas::LinhasCopiadas(int colunas)
    : m_colunas(colunas)
{
}

void LinhasCopiadas::limpar()
{
    m_linhas = 0;
    m_celulas.clear();
    m_bytes.clear();
}

void LinhasCopiadas::copiar(sqlite3_stmt *st)
{
    for (int i = 0; i < m_colunas; ++i) {
        // The kind first: reading a cell as text may change what SQLite says of its kind.
        const int tipo = sqlite3_column_type(st, i);
        // The third value is where this cell's text will begin in the shared bytes, so it is taken
        // before anything is appended. A row of "abc", NULL, "de" in an empty block gives starts
        // 0, 3, 3 and lengths 3, 0, 2.
        Celula k { 0, 0.0, quint32(m_bytes.size()), 0, tipo };
        if (tipo != SQLITE_NULL) {
            k.inteiro = sqlite3_column_int64(st, i);
            if (tipo == SQLITE_FLOAT)
                k.real = sqlite3_column_double(st, i);
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            // Asked for after the text: SQLite then counts the bytes of the UTF-8 form just
            // returned.
            const int n = sqlite3_column_bytes(st, i);
            if (p && n > 0)
                m_bytes.append(p, size_t(n));
            k.tamanho = quint32(n);
        }
        m_celulas.push_back(k);
    }
    ++m_linhas;
}

std::optional<Dinheiro> LinhasCopiadas::dinheiro(int linha, int i) const
{
    const Celula &c = celula(linha, i);
    return dinheiroDaCelula(c.tipo, c.inteiro, c.real, textoUtf8(linha, i));
}

namespace {

// The blocks between the reading thread and the caller; used blocks go back to the reader, so a
// long read touches the memory of a few blocks only.
struct Fila
{
    std::mutex trava;
    std::condition_variable mudou;
    std::deque<std::unique_ptr<LinhasCopiadas>> prontos;
    std::vector<std::unique_ptr<LinhasCopiadas>> livres;
    bool fim = false;
    bool parar = false;
    std::exception_ptr erro;
};

// The statement of the query with its parameters bound, as Banco::consulta makes it.
struct Instrucao
{
    sqlite3_stmt *st = nullptr;
    // Finalizing a null statement does nothing, so a failed prepare needs no case of its own.
    ~Instrucao() { sqlite3_finalize(st); }
};

// The error is read from the connection's last call, so this must run before another call on it.
[[noreturn]] void falhar(sqlite3 *db, const QString &sql)
{
    throw Erro(
        causa::doBanco(sqlite3_extended_errcode(db), sqlite3_system_errno(db), QString::fromUtf8(sqlite3_errmsg(db))),
        sqlite3_extended_errcode(db), sql);
}

void preparar(sqlite3 *db, const QString &sql, const QVariantList &ps, Instrucao &i)
{
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(db, s.constData(), int(s.size()), &i.st, nullptr) != SQLITE_OK)
        falhar(db, sql);
    vincularParametros(db, i.st, ps, sql);
}

} // namespace

void lerEmParalelo(Banco &leitor, const QString &sql, const QVariantList &parametros,
    const std::function<void(const LinhasCopiadas &)> &cada, int linhasPorBloco)
{
    // A query that does not prepare fails here, before any thread.
    sqlite3 *db = leitor.handle();
    Instrucao c;
    preparar(db, sql, parametros, c);
    const int colunas = sqlite3_column_count(c.st);
    const int porBloco = std::max(1, linhasPorBloco);
    Fila f;
    std::thread leitura([&] {
        try {
            auto bloco = std::make_unique<LinhasCopiadas>(colunas);
            auto entregar = [&] {
                std::lock_guard<std::mutex> g(f.trava);
                f.prontos.push_back(std::move(bloco));
                // With no used block to take, `bloco` stays null after the move, and the loop
                // makes one only if another row comes.
                if (!f.livres.empty()) {
                    bloco = std::move(f.livres.back());
                    f.livres.pop_back();
                }
                f.mudou.notify_one();
                return !f.parar;
            };
            int rc;
            while ((rc = sqlite3_step(c.st)) == SQLITE_ROW) {
                if (!bloco)
                    bloco = std::make_unique<LinhasCopiadas>(colunas);
                bloco->copiar(c.st);
                if (bloco->linhas() >= porBloco && !entregar())
                    break;
            }
            // A read stopped by the caller leaves the loop with SQLITE_ROW still in `rc`, so it is
            // not taken for a failure.
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                falhar(db, sql);
            if (bloco && bloco->linhas() > 0)
                entregar();
        } catch (...) {
            // An exception leaving a thread's function would end the process, so it is kept for
            // the caller.
            std::lock_guard<std::mutex> g(f.trava);
            f.erro = std::current_exception();
        }
        std::lock_guard<std::mutex> g(f.trava);
        f.fim = true;
        f.mudou.notify_one();
    });
    // Whatever happens here, the reading thread is stopped and joined before the statement goes.
    struct Juntar
    {
        Fila &f;
        std::thread &t;
        ~Juntar()
        {
            {
                std::lock_guard<std::mutex> g(f.trava);
                // The reader looks at this only as it hands over a block, so the join may wait for
                // the rest of one.
                f.parar = true;
            }
            t.join();
        }
    } juntar { f, leitura };
    for (;;) {
        std::unique_ptr<LinhasCopiadas> bloco;
        {
            std::unique_lock<std::mutex> g(f.trava);
            f.mudou.wait(g, [&] { return !f.prontos.empty() || f.fim; });
            // The end counts only once the queue is empty, so the last blocks are not lost.
            if (f.prontos.empty()) {
                if (f.erro)
                    std::rethrow_exception(f.erro);
                return;
            }
            bloco = std::move(f.prontos.front());
            f.prontos.pop_front();
        }
        // Called without the lock, so the reader goes on meanwhile; the block is emptied right
        // after, so the callback must not keep a reference to it.
        cada(*bloco);
        bloco->limpar();
        std::lock_guard<std::mutex> g(f.trava);
        f.livres.push_back(std::move(bloco));
    }
}

} // namespace plataforma::qdb
