#include "platform/leituraordenada.h"
#include "platform/leituraordenada_interno.h"

#include <sqlcipher/sqlite3.h>

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <exception>
#include <malloc.h>
#include <optional>
#include <utility>

namespace plataforma::qdb {

using namespace interno;

QString clausulaOrdem(const std::vector<ChaveOrdem> &ordem)
{
    QStringList termos;
    for (const ChaveOrdem &k : ordem)
        termos << k.coluna + (k.decrescente ? QStringLiteral(" DESC") : QString());
    termos << QStringLiteral("rowid");
    return QStringLiteral(" ORDER BY ") + termos.join(QStringLiteral(", "));
}

namespace {

// Whether the slices' rows, merged here, come in the order the engine gives: no transaction of this
// connection that the others would not see, texts in UTF-8 (compared as bytes), every key compared
// by BINARY as the table declares it; and a sort at all (the table's own order needs none).
bool cortavel(Banco &banco, const QString &tabela, const std::vector<ChaveOrdem> &ordem)
{
    if (ordem.empty() || banco.emTransacao())
        return false;
    if (banco.escalar(QStringLiteral("PRAGMA encoding")).toString() != QStringLiteral("UTF-8"))
        return false;
    const QByteArray t = tabela.toUtf8();
    for (size_t i = 0; i < ordem.size(); ++i) {
        const QByteArray c = ordem[i].coluna.toUtf8();
        const char *tipo = nullptr;
        const char *colecao = nullptr;
        int chave = 0;
        if (sqlite3_table_column_metadata(
                banco.handle(), "main", t.constData(), c.constData(), &tipo, &colecao, nullptr, &chave, nullptr)
                != SQLITE_OK
            || !colecao || sqlite3_stricmp(colecao, "BINARY") != 0)
            return false;
        if (i == 0 && chave != 0 && tipo && sqlite3_stricmp(tipo, "INTEGER") == 0)
            return false; // the rowid
    }
    return true;
}

// A reader's statement stops at its next steps once the read is given up.
int pararSePedido(void *parar)
{
    return static_cast<std::atomic<bool> *>(parar)->load() ? 1 : 0;
}

// The rows handed before the slices are sorted, when an index gives them: a window's first screen.
constexpr qint64 LinhasAntecipadas = 256;

// Whether the statement reads its rows in its order without sorting every row first (an index
// walked in that order; rows of an equal first key sorted among themselves at most).
bool semOrdenarTudo(Banco &banco, const QString &tabela, const QString &sql, const QVariantList &parametros)
{
    Consulta q = banco.consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, parametros);
    while (q.proxima()) {
        const QString passo = q.texto(3);
        if (passo.startsWith(QStringLiteral("USE TEMP B-TREE FOR ORDER BY"))
            || passo == QStringLiteral("SCAN ") + tabela)
            return false;
    }
    return true;
}

// One slice of rowids: its statement and the keys of its current row.
struct Fatia
{
    QString sql;
    QVariantList parametros;
    std::optional<Consulta> consulta;
    bool temLinha = false;
    std::vector<Consulta::Campo> chave; // the order's keys, then the rowid
};

// Whether the read is cut in slices: a long table, and an order the merge here gives as SQLite would.
bool emFatias(Banco &banco, const QString &tabela, const std::vector<ChaveOrdem> &ordem, int fatias)
{
    return fatias >= 2 && banco.linhasNoMaximo(tabela) >= LinhasParaDividir && cortavel(banco, tabela, ordem);
}

QString deTabela(const QString &tabela)
{
    return QStringLiteral(" FROM ") + tabela + QStringLiteral(" NOT INDEXED");
}

// The one statement, when the read is not cut.
Consulta umaSoConsulta(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem)
{
    return banco.consulta(QStringLiteral("SELECT ") + colunas + deTabela(tabela)
            + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) + clausulaOrdem(ordem),
        parametros);
}

// Each slice's statement: the caller's columns, then the order's keys and the rowid, for comparing
// the slices' rows; sorted by the engine, or (`ordenada` false) in the table's own order, which
// its scan gives without a sort. Slice k holds the rowids in
// (limites[k], limites[k + 1]]: the first has no lower bound and the last no upper one, so that every row falls in one
// slice whatever the bounds.
std::vector<SqlFatia> sqlDasFatias(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem, int fatias, bool ordenada = true)
{
    const VaoRowid vao = vaoRowid(banco, tabela);
    const std::vector<qint64> limites = limitesDeRowid(vao, fatias);
    QString selecao = QStringLiteral("SELECT ") + colunas;
    for (const ChaveOrdem &k : ordem)
        selecao += QStringLiteral(", ") + k.coluna;
    selecao += QStringLiteral(", rowid");
    std::vector<SqlFatia> r(static_cast<size_t>(fatias));
    for (int k = 0; k < fatias; ++k) {
        SqlFatia &f = r[size_t(k)];
        f.de = k > 0 ? limites[size_t(k)] : vao.menor - 1;
        f.ate = k < fatias - 1 ? limites[size_t(k) + 1] : qint64(quint64(vao.menor) + vao.vao);
        QStringList condicoes;
        if (!condicao.isEmpty())
            condicoes << u'(' + condicao + u')';
        const FaixaDeRowid faixa = faixaDeRowid(limites, size_t(k));
        if (!faixa.condicao.isEmpty())
            condicoes << faixa.condicao;
        f.parametros = parametros + faixa.parametros;
        f.sql = selecao + deTabela(tabela) + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))
            + (ordenada ? clausulaOrdem(ordem) : QStringLiteral(" ORDER BY rowid"));
    }
    return r;
}

// While the slices sort, a window's first rows, through an index that gives them in order: the
// merge passes over as many, the same rows in the same order. Returns how many were handed.
qint64 lerAdiante(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem, const std::atomic<int> &ordenadas, int fatias,
    const std::function<void(const Consulta &)> &cada)
{
    const QString sql = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela
        + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) + clausulaOrdem(ordem)
        + QStringLiteral(" LIMIT ?");
    if (!semOrdenarTudo(banco, tabela, sql, parametros))
        return 0;
    // Only while the slices sort, and a tenth of a second at most: a filter the index doesn't hold
    // may make the index walk fetch many rows for few. Called off with the connection, too; its
    // own watch is put back after.
    struct Vigia
    {
        const std::atomic<int> *ordenadas;
        int fatias;
        const std::atomic<bool> *parar;
        std::chrono::steady_clock::time_point fim;
    } vigia { &ordenadas, fatias, banco.paradaObservada(),
        std::chrono::steady_clock::now() + std::chrono::milliseconds(100) };
    sqlite3_progress_handler(
        banco.handle(), 100,
        [](void *p) {
            const auto *v = static_cast<const Vigia *>(p);
            return v->ordenadas->load() >= v->fatias || (v->parar && v->parar->load())
                    || std::chrono::steady_clock::now() > v->fim
                ? 1
                : 0;
        },
        &vigia);
    const AoSair devolver { [&banco] { banco.pararQuando(banco.paradaObservada()); } };
    qint64 antecipadas = 0;
    try {
        Consulta c = banco.consulta(sql, parametros + QVariantList { LinhasAntecipadas });
        while (c.proxima()) {
            cada(c);
            ++antecipadas;
        }
    } catch (const Erro &) {
        // Cut short (or failed: the slices' read then reports it): the merge passes over the rows
        // handed so far.
    }
    return antecipadas;
}

// The part of slice `s` scanned (0 to 1) by the time its row `rowid` was read, or -1 when it can't
// be told (no row read yet, rows added past its span since).
double parteVarrida(bool varrida, qint64 rowid, const SqlFatia &s)
{
    if (varrida)
        return 1;
    if (rowid <= s.de || s.ate <= s.de)
        return -1;
    return std::min(1.0, double(rowid - s.de) / double(s.ate - s.de));
}

// The slices' tasks on the pool, one a slice. Slice k's connection (m_leitores[k]) and whether it
// was read (m_lidas[k]) are its task's until the task ends, then the thread that started them
// all, once esperar is back. Every task ended however the read ends, `parar` set first: what it
// reads stops at its next steps.
class FiosDasFatias
{
public:
    explicit FiosDasFatias(Banco &banco)
        : m_banco(banco)
    {
    }
    ~FiosDasFatias() { encerrar(); }
    std::atomic<bool> parar { false };
    // Slice k's `ler(k, leitor)` in task k, on a read-only connection of its own that stops at
    // its next steps once `parar` is set. Not read there (lida(k) false) when no connection can be
    // had, when it throws, or when it returns false.
    void iniciar(int fatias, const std::function<bool(size_t, Banco &)> &ler)
    {
        m_leitores.resize(size_t(fatias));
        m_lidas.assign(size_t(fatias), false);
        m_tarefas.emplace();
        for (int k = 0; k < fatias; ++k)
            m_tarefas->iniciar([this, ler, k] {
                bool lida = false;
                try {
                    std::shared_ptr<Banco> &leitor = m_leitores[size_t(k)];
                    leitor = m_banco.leitorParalelo();
                    if (leitor && !parar) {
                        sqlite3_progress_handler(leitor->handle(), 1000, pararSePedido, &parar);
                        lida = ler(size_t(k), *leitor);
                    }
                } catch (...) {
                    lida = false;
                }
                m_lidas[size_t(k)] = lida;
            });
    }
    // Until every task has ended; with `aCada`, run at once and every few milliseconds meanwhile.
    void esperar(const std::function<void()> &aCada = {})
    {
        if (m_tarefas)
            m_tarefas->esperar(aCada);
        else if (aCada)
            aCada();
    }
    // Whether slice k was read in its task (once esperar is back).
    bool lida(size_t k) const { return m_lidas[k]; }
    void juntar()
    {
        parar = true;
        m_tarefas.reset();
    }
    // The tasks ended and their connections given back: no statement may hold them any more.
    void encerrar()
    {
        juntar();
        for (std::shared_ptr<Banco> &l : m_leitores)
            if (l) {
                sqlite3_progress_handler(l->handle(), 0, nullptr, nullptr);
                m_banco.devolverLeitor(std::move(l));
            }
    }

private:
    Banco &m_banco;
    std::vector<std::shared_ptr<Banco>> m_leitores;
    std::vector<char> m_lidas; // one task's each: not packed in bits that others write too
    std::optional<TarefasDeLeitura> m_tarefas;
};

} // namespace

int lerOrdenado(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem,
    const std::function<void(const Consulta &)> &cada, int fatias)
{
    if (!emFatias(banco, tabela, ordem, fatias)) {
        Consulta c = umaSoConsulta(banco, tabela, colunas, condicao, parametros, ordem);
        while (c.proxima())
            cada(c);
        return 1;
    }
    const std::vector<SqlFatia> sqls = sqlDasFatias(banco, tabela, colunas, condicao, parametros, ordem, fatias);
    std::vector<Fatia> todas(static_cast<size_t>(fatias));
    for (size_t k = 0; k < todas.size(); ++k) {
        todas[k].sql = sqls[k].sql;
        todas[k].parametros = sqls[k].parametros;
    }

    FiosDasFatias fios(banco);
    // Every statement ended and every reader given back, however this ends: the tasks first.
    const AoSair fim { [&] {
        fios.juntar();
        for (Fatia &f : todas)
            f.consulta.reset();
        fios.encerrar();
    } };
    // The slice's scan and sort, which its first step does; one that can't be had or fails there
    // is left to this thread.
    fios.iniciar(fatias, [&](size_t k, Banco &leitor) {
        Fatia &f = todas[k];
        Consulta c = leitor.consulta(f.sql, f.parametros);
        f.temLinha = c.proxima();
        f.consulta.emplace(std::move(c));
        return true;
    });
    fios.esperar();
    for (size_t k = 0; k < todas.size(); ++k)
        if (Fatia &f = todas[k]; !fios.lida(k)) {
            f.consulta.reset();
            f.temLinha = false;
            f.consulta.emplace(banco.consulta(f.sql, f.parametros));
            f.temLinha = f.consulta->proxima();
        }

    const size_t nChaves = ordem.size() + 1;
    const auto lerChave = [nChaves](Fatia &f) {
        const int primeira = f.consulta->colunas() - int(nChaves);
        f.chave.resize(nChaves);
        for (size_t i = 0; i < nChaves; ++i)
            f.chave[i] = f.consulta->campo(primeira + int(i));
    };
    const auto antes = [&ordem](const Fatia &a, const Fatia &b) {
        for (size_t i = 0; i < ordem.size(); ++i)
            if (const int r = compararCampos(a.chave[i], b.chave[i]))
                return ordem[i].decrescente ? r > 0 : r < 0;
        return a.chave.back().inteiro < b.chave.back().inteiro;
    };
    std::vector<Fatia *> vivas;
    for (Fatia &f : todas)
        if (f.temLinha) {
            lerChave(f);
            vivas.push_back(&f);
        }
    while (!vivas.empty()) {
        size_t primeira = 0;
        for (size_t j = 1; j < vivas.size(); ++j)
            if (antes(*vivas[j], *vivas[primeira]))
                primeira = j;
        Fatia &f = *vivas[primeira];
        cada(*f.consulta);
        if (f.consulta->proxima()) {
            lerChave(f);
        } else {
            // Ended: its connection lets go of the file at once.
            f.consulta.reset();
            vivas.erase(vivas.begin() + std::ptrdiff_t(primeira));
        }
    }
    return fatias;
}

std::vector<std::unique_ptr<EscritorDeLinhas>> lerOrdenadoEmLinhas(Banco &banco, const QString &tabela,
    const QString &colunas, const QString &condicao, const QVariantList &parametros,
    const std::vector<ChaveOrdem> &ordem, const EscritaOrdenada &escrita, int fatias)
{
    std::vector<std::unique_ptr<EscritorDeLinhas>> usados;
    LinhasTipadas *destino = nullptr;
    const auto linhasDestino = [&]() -> LinhasTipadas & {
        if (!destino)
            destino = &escrita.destino();
        return *destino;
    };
    const auto progresso = [&](qint64 n) {
        if (escrita.progresso)
            escrita.progresso(n);
    };
    if (!emFatias(banco, tabela, ordem, fatias)) {
        usados.push_back(escrita.novoEscritor());
        Consulta c = umaSoConsulta(banco, tabela, colunas, condicao, parametros, ordem);
        for (qint64 n = 1; c.proxima(); ++n) {
            usados.back()->escrever(c, linhasDestino());
            if (n % Bloco == 0)
                progresso(n);
        }
        return usados;
    }
    const std::vector<SqlFatia> sqls = sqlDasFatias(banco, tabela, colunas, condicao, parametros, ordem, fatias, false);
    // A read called off (its window closed) gives its slices' memory back to the system once they
    // are let go: it stayed in the heaps of the threads that read them.
    const AoSair devolver { [excecoes = std::uncaught_exceptions()] {
        if (std::uncaught_exceptions() > excecoes)
            malloc_trim(0);
    } };
    std::deque<FatiaEscrita> todas(static_cast<size_t>(fatias)); // never moved: the tasks hold them
    for (FatiaEscrita &f : todas) {
        f.escritor = escrita.novoEscritor();
        f.linhas.redefinir(escrita.tipos);
    }
    FiosDasFatias fios(banco);
    std::atomic<int> ordenadas { 0 }; // the slices sorted in the tasks
    // The tasks ended before what they use goes, however this ends.
    const AoSair fim { [&] { fios.encerrar(); } };
    // A slice that can't be had or fails in another thread is read again by this one, and what
    // fails then is reported.
    fios.iniciar(fatias, [&](size_t k, Banco &leitor) {
        if (!lerFatia(todas[k], leitor, sqls[k], ordem, fatias, fios.parar, {}))
            return false;
        ++ordenadas;
        return true;
    });
    qint64 antecipadas = 0;
    if (escrita.progresso) {
        std::unique_ptr<EscritorDeLinhas> adiante = escrita.novoEscritor();
        antecipadas = lerAdiante(banco, tabela, colunas, condicao, parametros, ordem, ordenadas, fatias,
            [&](const Consulta &c) { adiante->escrever(c, linhasDestino()); });
    }
    if (!escrita.progresso)
        fios.esperar();
    else
        fios.esperar([&] {
            qint64 n = 0;
            for (const FatiaEscrita &f : todas)
                n += f.lidas.load(std::memory_order_relaxed);
            if (escrita.parte) {
                // The slices scan side by side: the least advanced one that can tell (a slice has no
                // rowid to show before its first row kept) tells how far the read is.
                double parte = -1;
                for (size_t k = 0; k < todas.size(); ++k) {
                    const double p = parteVarrida(todas[k].varrida.load(std::memory_order_relaxed),
                        todas[k].rowid.load(std::memory_order_relaxed), sqls[k]);
                    if (p >= 0)
                        parte = parte < 0 ? p : std::min(parte, p);
                }
                // The scan and the sort of the slices are about half of the read: the merge and
                // the join of their rows come after, as long again.
                if (parte >= 0)
                    escrita.parte(parte * ParteDaVarredura);
            }
            progresso(std::max(n, antecipadas));
        });
    for (size_t k = 0; k < todas.size(); ++k) {
        FatiaEscrita &f = todas[k];
        if (fios.lida(k))
            continue;
        f.escritor = escrita.novoEscritor();
        f.linhas.redefinir(escrita.tipos);
        f.chaves.clear();
        f.lidas = 0;
        lerFatia(f, banco, sqls[k], ordem, fatias, fios.parar, escrita.progresso);
    }
    size_t total = 0;
    for (const FatiaEscrita &f : todas)
        total += f.emOrdem.size();
    if (escrita.naOrdem && total > 0)
        entregarNaOrdem(todas, linhasDestino(), antecipadas, total, escrita);
    else
        juntarNaOrdem(todas, antecipadas, total, linhasDestino);
    for (FatiaEscrita &f : todas)
        usados.push_back(std::move(f.escritor));
    return usados;
}

} // namespace plataforma::qdb
