// A long read in an order cut into slices sorted at once and merged: the rows and their order are
// those of the one statement with the same ORDER BY, whatever the kinds of the values; a read
// stopped midway leaves no statement, lock or thread behind.
#include "support/fixture.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/leituraordenada.h"

#include <QDir>
#include <QThread>
#include <limits>
#include <optional>
#include <sqlcipher/sqlite3.h>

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
            [&](const Consulta &c) { r.linhas.push_back(c.inteiro(0)); }, {}, fatias);
        return r;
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

// With a wait to run, the first rows (up to 256) come before it, read through an index while the
// slices sort (the rows of an equal date sorted among themselves at most), and no longer; the merge
// then passes over them, so every row comes once, in the one statement's order. Without an index
// for the order, none come before the wait. A filter the index doesn't hold (no row matches) walks
// the index until the slices are sorted, and hands nothing. Where the slices are sorted only after
// the wait (no other connection), the 256 rows come.
TEST_F(LeituraOrdenada, PrimeirasLinhasPeloIndiceAntesDaEspera)
{
    b().executar(QStringLiteral("CREATE INDEX o_d ON o (d)"));
    const QVariantList ano = { QStringLiteral("2025/01/01"), QStringLiteral("2025/12/31") };
    const struct
    {
        const char *nome;
        std::vector<ChaveOrdem> ordem;
        const char *condicao;
        const char *sql;
        size_t antes; // at most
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
            std::vector<qint64> lidas;
            std::optional<size_t> antes;
            qdb::lerOrdenado(
                b(), QStringLiteral("o"), QStringLiteral("rowid"), condicao, ps, c.ordem,
                [&](const Consulta &q) { lidas.push_back(q.inteiro(0)); },
                [&] {
                    if (!antes)
                        antes = lidas.size();
                },
                fatias);
            // How many came ahead depends on which ends first, the walk or the slices' sort.
            ASSERT_TRUE(antes);
            EXPECT_LE(*antes, c.antes);
            EXPECT_TRUE(lidas == umaSo(QString::fromUtf8(c.sql), ps));
        }
    // With no other connection the slices are sorted here after the wait: the walk has its 256 rows
    // in before it.
    const auto so = qdb::Banco::abrir(b().caminho(), b().chave());
    ASSERT_FALSE(so->leitorParalelo());
    std::vector<qint64> lidas;
    std::optional<size_t> antes;
    qdb::lerOrdenado(
        *so, QStringLiteral("o"), QStringLiteral("rowid"), QStringLiteral("d BETWEEN ? AND ?"), ano,
        { { QStringLiteral("d"), false } }, [&](const Consulta &q) { lidas.push_back(q.inteiro(0)); },
        [&] {
            if (!antes)
                antes = lidas.size();
        });
    EXPECT_EQ(antes, 256u);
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

// Stopped by the row callback midway, or while it waits for the slices: every statement is ended,
// the other connections let go of the file (a write then goes through at once) and no thread is
// left.
TEST_F(LeituraOrdenada, ParadaNoMeioNaoDeixaConsultaNemLinha)
{
    struct Parou
    {
    };
    qdb::definirEspera(200);
    const int antes = linhasDeExecucao();
    for (const bool esperando : { false, true }) {
        SCOPED_TRACE(esperando ? "parada enquanto espera" : "parada a uma linha");
        int lidas = 0;
        EXPECT_THROW(qdb::lerOrdenado(
                         b(), QStringLiteral("o"), QStringLiteral("rowid"), {}, {}, { { QStringLiteral("v"), false } },
                         [&](const Consulta &) {
                             if (++lidas == 5000)
                                 throw Parou {};
                         },
                         esperando ? std::function<void()>([] { throw Parou {}; }) : std::function<void()>()),
            Parou);
        EXPECT_EQ(lidas, esperando ? 0 : 5000);
        EXPECT_EQ(sqlite3_next_stmt(b().handle(), nullptr), nullptr);
        // None more than before (the key's derivation, done, may end meanwhile).
        EXPECT_LE(linhasDeExecucao(), antes);
        qdb::Transacao t(b());
        EXPECT_EQ(b().executar(QStringLiteral("UPDATE o SET d = '2025/03/03' WHERE rowid = 1")), 1);
        EXPECT_NO_THROW(t.confirmar());
    }
    qdb::definirEspera(qdb::EsperaPadrao);
}
