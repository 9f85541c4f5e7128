#include "platform/leituraordenada.h"

#include <sqlcipher/sqlite3.h>

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace plataforma::qdb {

QString clausulaOrdem(const std::vector<ChaveOrdem> &ordem)
{
    QStringList termos;
    for (const ChaveOrdem &k : ordem)
        termos << k.coluna + (k.decrescente ? QStringLiteral(" DESC") : QString());
    termos << QStringLiteral("rowid");
    return QStringLiteral(" ORDER BY ") + termos.join(QStringLiteral(", "));
}

namespace {

using Tipo = Consulta::Campo::Tipo;

// NULL, numbers, texts, blobs: the classes an order puts one after the other.
int classeDoCampo(Tipo t)
{
    switch (t) {
    case Tipo::Nulo:
        return 0;
    case Tipo::Inteiro:
    case Tipo::Real:
        return 1;
    case Tipo::Texto:
        return 2;
    case Tipo::Blob:
        break;
    }
    return 3;
}

template <class T> int sinal(T a, T b)
{
    return (a > b) - (a < b);
}

// An integer against a real by their exact values: a real past 2^53 is a whole number, which an
// integer near it may differ from by less than the real's step.
int inteiroContraReal(qint64 i, double r)
{
    if (r < -9223372036854775808.0)
        return 1;
    if (r >= 9223372036854775808.0)
        return -1;
    const auto inteira = static_cast<qint64>(r);
    if (i != inteira)
        return i < inteira ? -1 : 1;
    return sinal(static_cast<double>(i), r);
}

} // namespace

int compararCampos(const Consulta::Campo &a, const Consulta::Campo &b)
{
    const int ca = classeDoCampo(a.tipo), cb = classeDoCampo(b.tipo);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    switch (ca) {
    case 0:
        return 0;
    case 1:
        if (a.tipo == Tipo::Inteiro && b.tipo == Tipo::Inteiro)
            return sinal(a.inteiro, b.inteiro);
        if (a.tipo == Tipo::Real && b.tipo == Tipo::Real)
            return sinal(a.real, b.real);
        return a.tipo == Tipo::Inteiro ? inteiroContraReal(a.inteiro, b.real) : -inteiroContraReal(b.inteiro, a.real);
    default:
        break;
    }
    const qsizetype n = std::min(a.bytes.size(), b.bytes.size());
    const int r = n > 0 ? std::memcmp(a.bytes.data(), b.bytes.data(), size_t(n)) : 0;
    return r != 0 ? (r < 0 ? -1 : 1) : sinal(a.bytes.size(), b.bytes.size());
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
    std::shared_ptr<Banco> leitor;
    std::optional<Consulta> consulta;
    bool temLinha = false;
    std::vector<Consulta::Campo> chave; // the order's keys, then the rowid
};

// Runs what it holds on every way out of the scope.
struct AoSair
{
    std::function<void()> f;
    ~AoSair() { f(); }
};

} // namespace

int lerOrdenado(Banco &banco, const QString &tabela, const QString &colunas, const QString &condicao,
    const QVariantList &parametros, const std::vector<ChaveOrdem> &ordem,
    const std::function<void(const Consulta &)> &cada, const std::function<void()> &enquantoEspera, int fatias)
{
    const QString de = QStringLiteral(" FROM ") + tabela + QStringLiteral(" NOT INDEXED");
    const QString ordenar = clausulaOrdem(ordem);
    if (fatias < 2 || banco.linhasNoMaximo(tabela) < LinhasParaDividir || !cortavel(banco, tabela, ordem)) {
        Consulta c = banco.consulta(QStringLiteral("SELECT ") + colunas + de
                + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) + ordenar,
            parametros);
        while (c.proxima())
            cada(c);
        return 1;
    }
    // Slice k holds the rowids in (limites[k], limites[k + 1]]: the first has no lower bound and the
    // last no upper one, so that every row falls in one slice whatever the bounds.
    const std::vector<qint64> limites = limitesDeRowid(vaoRowid(banco, tabela), fatias);
    // The order's keys and the rowid after the caller's columns, for comparing the slices' rows.
    QString selecao = QStringLiteral("SELECT ") + colunas;
    for (const ChaveOrdem &k : ordem)
        selecao += QStringLiteral(", ") + k.coluna;
    selecao += QStringLiteral(", rowid");
    std::vector<Fatia> todas(static_cast<size_t>(fatias));
    for (int k = 0; k < fatias; ++k) {
        Fatia &f = todas[size_t(k)];
        QStringList condicoes;
        if (!condicao.isEmpty())
            condicoes << u'(' + condicao + u')';
        f.parametros = parametros;
        if (k > 0) {
            condicoes << QStringLiteral("rowid > ?");
            f.parametros << limites[size_t(k)];
        }
        if (k < fatias - 1) {
            condicoes << QStringLiteral("rowid <= ?");
            f.parametros << limites[size_t(k) + 1];
        }
        f.sql = selecao + de + QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")) + ordenar;
    }

    std::atomic<bool> parar { false };
    std::mutex trava;
    std::condition_variable chegou;
    int prontas = 0;
    std::atomic<int> ordenadas { 0 }; // the slices sorted in other threads, read without the lock
    std::vector<std::thread> outras;
    // Every statement ended and every reader given back, however this ends: the threads first.
    const AoSair fim { [&] {
        parar = true;
        for (std::thread &t : outras)
            t.join();
        for (Fatia &f : todas) {
            f.consulta.reset();
            if (f.leitor) {
                sqlite3_progress_handler(f.leitor->handle(), 0, nullptr, nullptr);
                banco.devolverLeitor(std::move(f.leitor));
            }
        }
    } };
    // The slice's scan and sort, which its first step does; one that can't be had or fails there
    // is left to this thread.
    const auto ordenarNoutra = [&](Fatia &f) {
        try {
            f.leitor = banco.leitorParalelo();
            if (f.leitor && !parar) {
                sqlite3_progress_handler(f.leitor->handle(), 1000, pararSePedido, &parar);
                Consulta c = f.leitor->consulta(f.sql, f.parametros);
                f.temLinha = c.proxima();
                f.consulta.emplace(std::move(c));
            }
        } catch (...) {
            f.consulta.reset();
        }
        const std::lock_guard g(trava);
        ++prontas;
        if (f.consulta)
            ++ordenadas;
        chegou.notify_all();
    };
    for (Fatia &f : todas)
        outras.emplace_back([&ordenarNoutra, &f] { ordenarNoutra(f); });
    // Meanwhile a window's first rows, through an index that gives them in order: the merge below
    // passes over as many, the same rows in the same order.
    qint64 antecipadas = 0;
    if (enquantoEspera) {
        const QString sql = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela
            + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) + ordenar
            + QStringLiteral(" LIMIT ?");
        if (semOrdenarTudo(banco, tabela, sql, parametros)) {
            // Only while the slices sort, and a tenth of a second at most: a filter the index
            // doesn't hold may make the index walk fetch many rows for few. Called off with the
            // connection, too; its own watch is put back after.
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
            try {
                Consulta c = banco.consulta(sql, parametros + QVariantList { LinhasAntecipadas });
                while (c.proxima()) {
                    cada(c);
                    ++antecipadas;
                }
            } catch (const Erro &) {
                // Cut short (or failed: the slices' read then reports it): the merge passes over
                // the rows handed so far.
            }
        }
    }
    {
        std::unique_lock g(trava);
        const auto todasProntas = [&] { return prontas == fatias; };
        if (!enquantoEspera)
            chegou.wait(g, todasProntas);
        else
            do {
                g.unlock();
                enquantoEspera();
                g.lock();
            } while (!chegou.wait_for(g, std::chrono::milliseconds(5), todasProntas));
    }
    for (Fatia &f : todas)
        if (!f.consulta) {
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
        if (antecipadas > 0)
            --antecipadas;
        else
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

} // namespace plataforma::qdb
