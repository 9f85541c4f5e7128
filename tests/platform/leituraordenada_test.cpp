// A long read in an order cut into slices sorted at once and merged: the rows and their order are
// those of the one statement with the same ORDER BY, whatever the kinds of the values; a read
// stopped midway leaves no statement, lock or thread behind.
#include "support/fixture.h"
#include "support/sinal.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/leituraordenada.h"

#include <QDir>
#include <QThread>
#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <sqlcipher/sqlite3.h>
#include <thread>

using namespace plataforma;
using namespace nucleo;
using qdb::ChaveOrdem;
using qdb::Consulta;

namespace {

using Campo = Consulta::Campo;
using Tipo = Campo::Tipo;

Campo nulo()
{
    return {};
}
Campo inteiro(qint64 i)
{
    return { Tipo::Inteiro, i, 0, {} };
}
Campo real(double r)
{
    return { Tipo::Real, 0, r, {} };
}
Campo texto(const char *t)
{
    return { Tipo::Texto, 0, 0, QByteArrayView(t) };
}
Campo blob(QByteArrayView b)
{
    return { Tipo::Blob, 0, 0, b };
}

int sinal(int r)
{
    return (r > 0) - (r < 0);
}

// The threads of this process now.
int linhasDeExecucao()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

class LeituraOrdenada : public teste::Ambiente
{
protected:
    void SetUp() override
    {
        teste::Ambiente::SetUp();
        criarBanco();
        // 30,000 rows whose v (no affinity: kept as written) takes 16 values of every kind in turn,
        // so that equal values fall in every slice; d a date of three, or NULL; n a text compared
        // without regard to case.
        b().executar(QStringLiteral("CREATE TABLE o (v, d TEXT, n TEXT COLLATE NOCASE)"));
        b().executar(QStringLiteral(
            "INSERT INTO o (v, d, n) WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 30000) "
            "SELECT CASE i % 16 WHEN 0 THEN NULL WHEN 1 THEN 2 WHEN 2 THEN 2.0 WHEN 3 THEN 2.5 WHEN 4 THEN -1 "
            "WHEN 5 THEN -0.5 WHEN 6 THEN 9007199254740993 WHEN 7 THEN 9007199254740992.0 WHEN 8 THEN 'a' "
            "WHEN 9 THEN 'ab' WHEN 10 THEN 'Z' WHEN 11 THEN 'É' WHEN 12 THEN '' WHEN 13 THEN x'00' "
            "WHEN 14 THEN x'' ELSE '1.234,56' END, "
            "CASE i % 7 WHEN 0 THEN NULL WHEN 1 THEN '2025/03/01' WHEN 2 THEN '2024/12/31' ELSE '2025/03/02' END, "
            "CASE i % 3 WHEN 0 THEN 'b' WHEN 1 THEN 'A' ELSE 'a' END FROM s"));
        if (QThread::idealThreadCount() >= 2)
            ASSERT_TRUE(b().leitorParalelo(true));
    }
    static qdb::Banco &b() { return *ConexaoBanco; }

    // The rowids of the ordered read, and how many statements it read.
    struct Lido
    {
        std::vector<qint64> linhas;
        int consultas = 0;
    };
    static Lido ler(qdb::Banco &banco, const std::vector<ChaveOrdem> &ordem, const QString &condicao = {},
        const QVariantList &ps = {}, int fatias = 4)
    {
        Lido r;
        r.consultas = qdb::lerOrdenado(
            banco, QStringLiteral("o"), QStringLiteral("rowid"), condicao, ps, ordem,
            [&](const Consulta &c) { r.linhas.push_back(c.inteiro(0)); }, fatias);
        return r;
    }
    // What a read stopped midway leaves: no statement, no thread more than `fiosAntes`, and the file
    // free (a write goes through at once).
    static void conferirArquivoLivre(int fiosAntes)
    {
        EXPECT_EQ(sqlite3_next_stmt(b().handle(), nullptr), nullptr);
        // None more than before (the key's derivation, done, may end meanwhile).
        EXPECT_LE(linhasDeExecucao(), fiosAntes);
        qdb::Transacao t(b());
        EXPECT_EQ(b().executar(QStringLiteral("UPDATE o SET d = '2025/03/03' WHERE rowid = 1")), 1);
        EXPECT_NO_THROW(t.confirmar());
    }
    // The rowids as one statement gives them.
    static std::vector<qint64> umaSo(const QString &sql, const QVariantList &ps = {})
    {
        std::vector<qint64> r;
        Consulta c = b().consulta(sql, ps);
        while (c.proxima())
            r.push_back(c.inteiro(0));
        return r;
    }
};

} // namespace

// NULL, then numbers by value (an integer and a real alike, exactly past 2^53), then texts by
// their bytes and then their length, then blobs.
TEST(CompararCampos, ComoOrdemDoSqlite)
{
    static const char zero[] = { 0 };
    const struct
    {
        Campo a, b;
        int esperado;
    } casos[] = {
        { nulo(), nulo(), 0 },
        { nulo(), inteiro(-5), -1 },
        { real(-1e300), nulo(), 1 },
        { inteiro(2), real(2.0), 0 },
        { inteiro(2), real(2.5), -1 },
        { real(-0.5), inteiro(0), -1 },
        { real(-0.5), inteiro(-1), 1 },
        { inteiro(-3), real(-2.5), -1 },
        { inteiro(9007199254740993), real(9007199254740992.0), 1 },
        { real(9007199254740992.0), inteiro(9007199254740993), -1 },
        { inteiro(std::numeric_limits<qint64>::max()), real(9223372036854775808.0), -1 },
        { inteiro(std::numeric_limits<qint64>::min()), real(-9223372036854775808.0), 0 },
        { real(1e300), texto(""), -1 },
        { texto("a"), texto("ab"), -1 },
        { texto("Z"), texto("a"), -1 },
        { texto("É"), texto("Z"), 1 },
        { texto("ab"), texto("ab"), 0 },
        { texto("z"), blob(QByteArrayView(zero, 1)), -1 },
        { blob(QByteArrayView()), blob(QByteArrayView(zero, 1)), -1 },
    };
    for (const auto &c : casos) {
        EXPECT_EQ(sinal(qdb::compararCampos(c.a, c.b)), c.esperado) << int(c.a.tipo) << ' ' << int(c.b.tipo);
        EXPECT_EQ(sinal(qdb::compararCampos(c.b, c.a)), -c.esperado) << int(c.a.tipo) << ' ' << int(c.b.tipo);
    }
}

// Each order, ascending and descending, over all rows or a condition, in 2, 3 and 4 slices: the
// rows of the one statement, in its order (equal values by rowid).
TEST_F(LeituraOrdenada, MesmasLinhasQueUmaSoConsulta)
{
    const struct
    {
        const char *nome;
        std::vector<ChaveOrdem> ordem;
        const char *condicao;
        QVariantList parametros;
        const char *sql;
        size_t linhas;
    } casos[] = {
        { "v", { { QStringLiteral("v"), false } }, "", {}, "SELECT rowid FROM o ORDER BY v, rowid", 30'000 },
        { "v decrescente", { { QStringLiteral("v"), true } }, "", {}, "SELECT rowid FROM o ORDER BY v DESC, rowid",
            30'000 },
        { "d decrescente, v", { { QStringLiteral("d"), true }, { QStringLiteral("v"), false } }, "", {},
            "SELECT rowid FROM o ORDER BY d DESC, v, rowid", 30'000 },
        { "d de um periodo", { { QStringLiteral("d"), false } }, "d BETWEEN ? AND ?",
            { QStringLiteral("2025/01/01"), QStringLiteral("2025/12/31") },
            "SELECT rowid FROM o WHERE d BETWEEN ? AND ? ORDER BY d, rowid", 21'429 },
    };
    for (const auto &c : casos)
        for (const int fatias : { 2, 3, 4 }) {
            SCOPED_TRACE(std::string(c.nome) + ", " + std::to_string(fatias) + " fatias");
            const std::vector<qint64> esperadas = umaSo(QString::fromUtf8(c.sql), c.parametros);
            ASSERT_EQ(esperadas.size(), c.linhas);
            const Lido r = ler(b(), c.ordem, QString::fromUtf8(c.condicao), c.parametros, fatias);
            EXPECT_EQ(r.consultas, fatias);
            EXPECT_TRUE(r.linhas == esperadas);
        }
    // NULL first, then -1, -0.5, 2 and 2.0 (an integer and a real alike) in rowid order, ..., the
    // blobs last.
    const std::vector<qint64> v = ler(b(), { { QStringLiteral("v"), false } }).linhas;
    ASSERT_EQ(v.size(), 30'000u);
    EXPECT_EQ(std::vector<qint64>(v.begin(), v.begin() + 3), (std::vector<qint64> { 16, 32, 48 }));
    const auto depoisDoMenos1 = v.begin() + 2 * 1875;
    EXPECT_EQ(std::vector<qint64>(depoisDoMenos1, depoisDoMenos1 + 4), (std::vector<qint64> { 5, 21, 37, 53 }));
    const auto dois = v.begin() + 3 * 1875;
    EXPECT_EQ(std::vector<qint64>(dois, dois + 4), (std::vector<qint64> { 1, 2, 17, 18 }));
    EXPECT_EQ(v.back(), 29'997);
}

// With a progress to tell, the first rows (up to 256) are written before it is first told, read
// through an index while the slices are read (the rows of an equal date sorted among themselves at
// most), and no longer; the merge then passes over them, so every row comes once, in the one
// statement's order. Without an index for the order, none come before. A filter the index doesn't
// hold (no row matches) walks the index until the slices are sorted, and writes nothing. Where the
// slices are read only after (no other connection), the 256 rows come.
TEST_F(LeituraOrdenada, PrimeirasLinhasPeloIndiceAntesDaEspera)
{
    b().executar(QStringLiteral("CREATE INDEX o_d ON o (d)"));
    const QVariantList ano = { QStringLiteral("2025/01/01"), QStringLiteral("2025/12/31") };
    // The rowids written, and how many before the progress was first told.
    const auto ler = [](qdb::Banco &banco, const std::vector<ChaveOrdem> &ordem, const QString &condicao,
                         const QVariantList &ps, int fatias, std::optional<qint64> &antes) {
        LinhasTipadas l({ TipoColuna::Texto });
        class SoChave : public qdb::EscritorDeLinhas
        {
        public:
            void escrever(const Consulta &c, LinhasTipadas &d) override
            {
                d.texto(0, c.textoUtf8(1));
                d.fecharLinha(c.inteiro(0));
            }
        };
        qdb::lerOrdenadoEmLinhas(banco, QStringLiteral("o"), QStringLiteral("rowid, d"), condicao, ps, ordem,
            { { TipoColuna::Texto }, [] { return std::make_unique<SoChave>(); }, [&]() -> LinhasTipadas & { return l; },
                [&](qint64) {
                    if (!antes)
                        antes = l.linhas();
                } },
            fatias);
        std::vector<qint64> r;
        for (int i = 0; i < l.linhas(); ++i)
            r.push_back(l.chaveLinha(i));
        return r;
    };
    const struct
    {
        const char *nome;
        std::vector<ChaveOrdem> ordem;
        const char *condicao;
        const char *sql;
        qint64 antes; // at most
    } casos[] = {
        { "d de um periodo", { { QStringLiteral("d"), false } }, "d BETWEEN ? AND ?",
            "SELECT rowid FROM o WHERE d BETWEEN ? AND ? ORDER BY d, rowid", 256 },
        { "d decrescente, v", { { QStringLiteral("d"), true }, { QStringLiteral("v"), false } }, "",
            "SELECT rowid FROM o ORDER BY d DESC, v, rowid", 256 },
        { "v, sem indice", { { QStringLiteral("v"), false } }, "", "SELECT rowid FROM o ORDER BY v, rowid", 0 },
        { "d, filtro fora do indice", { { QStringLiteral("d"), false } }, "n = 'nenhum'",
            "SELECT rowid FROM o WHERE n = 'nenhum' ORDER BY d, rowid", 0 },
    };
    for (const auto &c : casos)
        for (const int fatias : { 2, 4 }) {
            SCOPED_TRACE(std::string(c.nome) + ", " + std::to_string(fatias) + " fatias");
            const QString condicao = QString::fromUtf8(c.condicao);
            const QVariantList ps = condicao.contains(u'?') ? ano : QVariantList();
            std::optional<qint64> antes;
            const std::vector<qint64> lidas = ler(b(), c.ordem, condicao, ps, fatias, antes);
            // How many came ahead depends on which ends first, the walk or the slices' sort.
            if (antes)
                EXPECT_LE(*antes, c.antes);
            EXPECT_TRUE(lidas == umaSo(QString::fromUtf8(c.sql), ps));
        }
    // With no other connection the slices are read here after the walk: it has its 256 rows in
    // before the progress is told.
    const auto so = qdb::Banco::abrir(b().caminho(), b().chave());
    ASSERT_FALSE(so->leitorParalelo());
    std::optional<qint64> antes;
    const std::vector<qint64> lidas
        = ler(*so, { { QStringLiteral("d"), false } }, QStringLiteral("d BETWEEN ? AND ?"), ano, 4, antes);
    EXPECT_EQ(antes, 256);
    EXPECT_TRUE(lidas == umaSo(QStringLiteral("SELECT rowid FROM o WHERE d BETWEEN ? AND ? ORDER BY d, rowid"), ano));
}

// The slices read here, one after the other, where no other connection can be had: the same rows.
TEST_F(LeituraOrdenada, SemOutrasConexoesLeTodasAsFatiasAqui)
{
    std::vector<qint64> lidas;
    {
        const auto so = qdb::Banco::abrir(b().caminho(), b().chave());
        ASSERT_FALSE(so->leitorParalelo());
        const Lido r = ler(*so, { { QStringLiteral("v"), true } });
        EXPECT_EQ(r.consultas, 4);
        lidas = r.linhas;
    }
    EXPECT_TRUE(lidas == umaSo(QStringLiteral("SELECT rowid FROM o ORDER BY v DESC, rowid")));
}

// One statement where slices would not give its order or gain nothing: a column compared without
// regard to case, the table's own order, a transaction of this connection the others don't see,
// a short table, one slice.
TEST_F(LeituraOrdenada, UmaSoConsultaOndeAsFatiasNaoServem)
{
    EXPECT_EQ(ler(b(), { { QStringLiteral("n"), false } }).consultas, 1);
    const Lido r = ler(b(), { { QStringLiteral("n"), false }, { QStringLiteral("d"), false } });
    EXPECT_TRUE(r.linhas == umaSo(QStringLiteral("SELECT rowid FROM o ORDER BY n, d, rowid")));
    EXPECT_EQ(ler(b(), { { QStringLiteral("rowid"), true } }).consultas, 1);
    EXPECT_EQ(ler(b(), { { QStringLiteral("v"), false } }, {}, {}, 1).consultas, 1);
    {
        qdb::Transacao t(b());
        b().executar(QStringLiteral("DELETE FROM o WHERE rowid > 100"));
        const Lido curta = ler(b(), { { QStringLiteral("v"), false } });
        EXPECT_EQ(curta.consultas, 1);
        EXPECT_EQ(curta.linhas.size(), 100u);
    }
    b().executar(QStringLiteral("DELETE FROM o WHERE rowid > 19000"));
    EXPECT_EQ(ler(b(), { { QStringLiteral("v"), false } }).consultas, 1);
}

// Stopped by the row callback midway: every statement is ended, the other connections let go of
// the file (a write then goes through at once) and no thread is left.
TEST_F(LeituraOrdenada, ParadaNoMeioNaoDeixaConsultaNemLinha)
{
    struct Parou
    {
    };
    qdb::definirEspera(200);
    const int antes = linhasDeExecucao();
    int lidas = 0;
    EXPECT_THROW(
        qdb::lerOrdenado(b(), QStringLiteral("o"), QStringLiteral("rowid"), {}, {}, { { QStringLiteral("v"), false } },
            [&](const Consulta &) {
                if (++lidas == 5000)
                    throw Parou {};
            }),
        Parou);
    EXPECT_EQ(lidas, 5000);
    conferirArquivoLivre(antes);
    qdb::definirEspera(qdb::EsperaPadrao);
}

namespace {

// Each value's key, as the order puts it: the rows' rowids sorted by their keys (equal keys in
// rowid order), against the engine's ORDER BY over the same values.
class ChaveDeOrdem : public teste::Ambiente
{
};

} // namespace

TEST_F(ChaveDeOrdem, ComoOrdemDoSqlite)
{
    criarBanco();
    qdb::Banco &b = *ConexaoBanco;
    b.executar(QStringLiteral("CREATE TABLE k (v)"));
    b.executar(QStringLiteral(
        "INSERT INTO k (v) VALUES (NULL), (-9223372036854775808), (-1), (0), (1), (9007199254740993), "
        "(9223372036854775807), (-1e999), (-1e300), (-9223372036854775808.0), (-9.3e18), (-1.5), (-1e-300), "
        "(-0.0), (0.0), (1e-300), (0.5), (2.0), (2), (-1.0), (9007199254740992.0), (9223372036854775808.0), "
        "(1e300), (1e999), (-2.5), (-3), (''), ('a'), (CAST(x'6100' AS TEXT)), ('ab'), ('É'), ('Z'), (x''), "
        "(x'00'), (x'0000'), (x'01'), (NULL), ('a'), (-1e-300)"));
    for (const bool decrescente : { false, true }) {
        SCOPED_TRACE(decrescente ? "decrescente" : "crescente");
        std::vector<std::pair<std::string, qint64>> chaves;
        Consulta c = b.consulta(QStringLiteral("SELECT v, rowid FROM k"));
        while (c.proxima()) {
            std::string chave;
            qdb::acrescentarChave(chave, c.campo(0), decrescente);
            chaves.emplace_back(chave, c.inteiro(1));
        }
        std::stable_sort(chaves.begin(), chaves.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        std::vector<qint64> porChave;
        for (const auto &k : chaves)
            porChave.push_back(k.second);
        std::vector<qint64> doSqlite;
        Consulta o = b.consulta(decrescente ? QStringLiteral("SELECT rowid FROM k ORDER BY v DESC, rowid")
                                            : QStringLiteral("SELECT rowid FROM k ORDER BY v, rowid"));
        while (o.proxima())
            doSqlite.push_back(o.inteiro(0));
        ASSERT_EQ(doSqlite.size(), 39u);
        EXPECT_EQ(porChave, doSqlite);
    }
}

namespace {

// The rows written: rowid as the row key, quote(v) as text, d as a date, n as a repeated text, and
// optionally the rowid again as a key column.
class Escritor : public qdb::EscritorDeLinhas
{
public:
    explicit Escritor(bool comChave)
        : m_comChave(comChave)
    {
    }
    void escrever(const Consulta &c, LinhasTipadas &l) override
    {
        l.texto(0, c.textoUtf8(1));
        l.dataArmazenada(1, c.textoUtf8(2));
        l.repetido(2, c.textoUtf8(3));
        if (m_comChave)
            l.chave(3, c.inteiro(0));
        l.fecharLinha(c.inteiro(0));
        ++linhas;
    }
    qint64 linhas = 0;

private:
    bool m_comChave;
};

std::vector<TipoColuna> tiposDe(bool comChave)
{
    std::vector<TipoColuna> t { TipoColuna::Texto, TipoColuna::Data, TipoColuna::Repetido };
    if (comChave)
        t.push_back(TipoColuna::Chave);
    return t;
}

// Every row as written: its key, then each cell as shown.
QStringList comoMostradas(const LinhasTipadas &l)
{
    QStringList r;
    for (int i = 0; i < l.linhas(); ++i) {
        QStringList celulas { QString::number(l.chaveLinha(i)) };
        for (int c = 0; c < l.colunas(); ++c)
            celulas << l.formatar(i, c);
        r << celulas.join(u'|');
    }
    return r;
}

} // namespace

// Written in the slices' own threads and merged by their keys, or read here where no other
// connection can be had: the rows of the one statement, in its order, each once (the first rows read
// ahead through the index counted once too), and every row written by one of the writers handed
// back; with a key column among the cells, too. Or, for a list that shows them in an order given
// apart, the rows appended as they come and their order handed in pieces: those rows in that order
// (the ones appended before the first piece first) are the same.
TEST_F(LeituraOrdenada, EscritasNasFatiasComoUmaSoConsulta)
{
    b().executar(QStringLiteral("CREATE INDEX o_d ON o (d)"));
    // Long names alike in their first forty bytes, told apart only past them.
    b().executar(QStringLiteral("UPDATE o SET v = 'Distribuidora de Materiais de Escritório ' || (rowid % 37) "
                                "WHERE v = 'a'"));
    const QString colunas = QStringLiteral("rowid, quote(v), d, n");
    const struct
    {
        const char *nome;
        std::vector<ChaveOrdem> ordem;
        const char *condicao;
        const char *sql;
        size_t linhas;
    } casos[] = {
        { "v", { { QStringLiteral("v"), false } }, "", "ORDER BY v, rowid", 30'000 },
        { "d decrescente, v", { { QStringLiteral("d"), true }, { QStringLiteral("v"), false } }, "",
            "ORDER BY d DESC, v, rowid", 30'000 },
        { "d de um periodo", { { QStringLiteral("d"), false } }, "d BETWEEN '2025/01/01' AND '2025/12/31'",
            "WHERE d BETWEEN '2025/01/01' AND '2025/12/31' ORDER BY d, rowid", 21'429 },
    };
    const auto so = qdb::Banco::abrir(b().caminho(), b().chave());
    for (const auto &c : casos)
        for (const bool comChave : { false, true })
            for (const bool adiante : { false, true })
                for (const int fatias : { 2, 4 })
                    for (const bool naOrdem : { false, true })
                        for (qdb::Banco *banco : { &b(), so.get() }) {
                            if (naOrdem && fatias == 2)
                                continue;
                            SCOPED_TRACE(std::string(c.nome) + (comChave ? ", com chave" : "")
                                + (adiante ? ", primeiras adiante" : "") + ", " + std::to_string(fatias) + " fatias"
                                + (naOrdem ? ", ordem a parte" : "")
                                + (banco == so.get() ? ", sem outras conexoes" : ""));
                            LinhasTipadas esperadas(tiposDe(comChave));
                            {
                                Escritor e(comChave);
                                Consulta q = b().consulta(QStringLiteral("SELECT ") + colunas
                                    + QStringLiteral(" FROM o ") + QString::fromUtf8(c.sql));
                                while (q.proxima())
                                    e.escrever(q, esperadas);
                            }
                            ASSERT_EQ(size_t(esperadas.linhas()), c.linhas);
                            LinhasTipadas escritas(tiposDe(comChave));
                            int pedidas = 0;
                            std::optional<quint32> antesDaOrdem;
                            std::vector<quint32> ordem;
                            qdb::EscritaOrdenada e { tiposDe(comChave),
                                [&] { return std::make_unique<Escritor>(comChave); },
                                [&]() -> LinhasTipadas & {
                                    ++pedidas;
                                    return escritas;
                                },
                                adiante ? std::function<void(qint64)>([](qint64) {}) : std::function<void(qint64)>() };
                            if (naOrdem)
                                e.naOrdem = [&](std::span<const quint32> p) {
                                    if (!antesDaOrdem)
                                        antesDaOrdem = quint32(escritas.linhas());
                                    ordem.insert(ordem.end(), p.begin(), p.end());
                                };
                            const auto usados = qdb::lerOrdenadoEmLinhas(*banco, QStringLiteral("o"), colunas,
                                QString::fromUtf8(c.condicao), {}, c.ordem, e, fatias);
                            EXPECT_EQ(usados.size(), size_t(fatias));
                            qint64 porEscritores = 0;
                            for (const auto &u : usados)
                                porEscritores += static_cast<const Escritor &>(*u).linhas;
                            EXPECT_EQ(porEscritores, qint64(c.linhas));
                            EXPECT_GE(pedidas, 1);
                            if (antesDaOrdem) {
                                // Those appended before the order, then the order.
                                std::vector<quint32> mostradas(*antesDaOrdem);
                                std::iota(mostradas.begin(), mostradas.end(), 0u);
                                mostradas.insert(mostradas.end(), ordem.begin(), ordem.end());
                                ASSERT_EQ(mostradas.size(), c.linhas);
                                LinhasTipadas naOrdemDada(tiposDe(comChave));
                                for (const quint32 i : mostradas)
                                    naOrdemDada.acrescentarCopia(escritas, int(i));
                                EXPECT_TRUE(comoMostradas(naOrdemDada) == comoMostradas(esperadas));
                            } else {
                                EXPECT_TRUE(comoMostradas(escritas) == comoMostradas(esperadas));
                            }
                        }
}

// Stopped while it waits (the window closed), or by a writer that fails in every thread and again
// here: what stopped it comes out, every statement is ended, no thread is left, the file is free.
TEST_F(LeituraOrdenada, EscritaParadaNaoDeixaConsultaNemLinha)
{
    struct Parou
    {
    };
    class Falha : public qdb::EscritorDeLinhas
    {
    public:
        void escrever(const Consulta &, LinhasTipadas &) override
        {
            if (++m_linhas == 100)
                throw Parou {};
        }

    private:
        int m_linhas = 0;
    };
    qdb::definirEspera(200);
    const int antes = linhasDeExecucao();
    for (const bool naEspera : { true, false }) {
        SCOPED_TRACE(naEspera ? "parada na espera" : "escritor que falha");
        LinhasTipadas l(tiposDe(false));
        EXPECT_THROW(qdb::lerOrdenadoEmLinhas(b(), QStringLiteral("o"), QStringLiteral("rowid, quote(v), d, n"), {}, {},
                         { { QStringLiteral("v"), false } },
                         { tiposDe(false),
                             [&]() -> std::unique_ptr<qdb::EscritorDeLinhas> {
                                 if (naEspera)
                                     return std::make_unique<Escritor>(false);
                                 return std::make_unique<Falha>();
                             },
                             [&]() -> LinhasTipadas & { return l; },
                             naEspera ? std::function<void(qint64)>([](qint64) { throw Parou {}; })
                                      : std::function<void(qint64)>() }),
            Parou);
        EXPECT_EQ(l.linhas(), 0);
        conferirArquivoLivre(antes);
    }
    qdb::definirEspera(qdb::EsperaPadrao);
}

// A read that keeps only the table's last rows tells how far it is by how far its slices have
// scanned the table (the scan being half of the read), not by the share of the table's rows it has
// kept: the rows of the last tenth (rowids past 27,000
// of 30,000) are kept by the last slice only, more than half way through it.
TEST_F(LeituraOrdenada, EscritaDizQuantoDaTabelaVarreu)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: uma só consulta";
    // Holds its slice, read in another thread, past its 300th row until the wait has told how far
    // the read is.
    class Lento : public Escritor
    {
    public:
        Lento(teste::Sinal &contou, std::thread::id aqui)
            : Escritor(false)
            , m_contou(contou)
            , m_aqui(aqui)
        {
        }
        void escrever(const Consulta &c, LinhasTipadas &l) override
        {
            Escritor::escrever(c, l);
            if (++m_linhas == 300 && std::this_thread::get_id() != m_aqui)
                m_contou.esperar();
        }

    private:
        int m_linhas = 0;
        teste::Sinal &m_contou;
        const std::thread::id m_aqui;
    };
    teste::Sinal contou;
    LinhasTipadas l(tiposDe(false));
    std::vector<double> partes;
    qint64 lidas = 0;
    qdb::lerOrdenadoEmLinhas(b(), QStringLiteral("o"), QStringLiteral("rowid, quote(v), d, n"),
        QStringLiteral("rowid > 27000"), {}, { { QStringLiteral("d"), false } },
        { tiposDe(false), [&, aqui = std::this_thread::get_id()] { return std::make_unique<Lento>(contou, aqui); },
            [&]() -> LinhasTipadas & { return l; }, [&](qint64 n) { lidas = std::max(lidas, n); },
            [&](double p) {
                partes.push_back(p);
                contou.dar();
            } },
        4);
    EXPECT_FALSE(contou.venceu()) << "the wait never told how far the read was";
    EXPECT_EQ(l.linhas(), 3000);
    ASSERT_FALSE(partes.empty());
    // The last slice's 256th row kept is rowid 27,256: 63% of its rowids (22,500 to 30,000); the
    // scan is half of the read, the merge the other half.
    for (double p : partes) {
        EXPECT_GE(p, 0.315);
        EXPECT_LE(p, 0.5);
    }
}
