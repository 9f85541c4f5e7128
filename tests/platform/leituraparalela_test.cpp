// A read on a connection of its own, in a thread of its own: the rows reach the caller as the
// direct read gives them, in blocks and in order, and a failure reaches the caller too.
#include "support/fixture.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/leituraparalela.h"

#include <stdexcept>

using namespace plataforma;
using namespace nucleo;

namespace {

// A cell as a reader sees it: null, its text, its integer and its amount.
struct Celula
{
    bool nulo;
    QByteArray texto;
    bool textoNulo;
    qint64 inteiro;
    QString dinheiro;
    bool operator==(const Celula &) const = default;
};

template <class Linha> std::vector<Celula> celulas(const Linha &l, int colunas)
{
    std::vector<Celula> r;
    for (int i = 0; i < colunas; ++i) {
        const QByteArrayView t = l.textoUtf8(i);
        const std::optional<Dinheiro> d = l.dinheiro(i);
        r.push_back({ l.nulo(i), t.toByteArray(), t.isNull(), l.inteiro(i),
            d ? QString::number(d->dezMilesimos()) : QStringLiteral("-") });
    }
    return r;
}

class LeituraParalela : public teste::Ambiente
{
protected:
    void SetUp() override
    {
        teste::Ambiente::SetUp();
        criarBanco();
        // Every kind of cell: whole, real and text amounts, the old "1.234,56", empty and missing texts.
        b().executar(QStringLiteral("CREATE TABLE celulas (n INTEGER, a, t TEXT)"));
        const QVariantList linhas[] = { { 1, 10, QStringLiteral("Pendente") }, { 2, 1.005, QVariant() },
            { 3, QStringLiteral("1.234,56"), QStringLiteral("") }, { 4, QVariant(), QStringLiteral("Ação") },
            { 5, QStringLiteral("abc"), QStringLiteral("2026/01/31") }, { 6, -2.5, QStringLiteral("x") },
            { 7, 12345678901LL, QStringLiteral("é") } };
        for (const QVariantList &l : linhas)
            b().executar(QStringLiteral("INSERT INTO celulas VALUES (?, ?, ?)"), l);
        leitor = qdb::Banco::abrirLeitura(caminhoBancoLocal(), chaveBanco());
    }
    qdb::Banco &b() { return *ConexaoBanco; }
    // Each row of the query read in parallel, with the sizes of the blocks it came in.
    std::vector<std::vector<Celula>> emParalelo(const QString &sql, int porBloco, std::vector<int> *blocos = nullptr)
    {
        std::vector<std::vector<Celula>> r;
        qdb::lerEmParalelo(
            *leitor, sql, {},
            [&](const qdb::LinhasCopiadas &bl) {
                if (blocos)
                    blocos->push_back(bl.linhas());
                for (int i = 0; i < bl.linhas(); ++i)
                    r.push_back(celulas(qdb::LinhaCopiada(bl, i), bl.colunas()));
            },
            porBloco);
        return r;
    }
    std::shared_ptr<qdb::Banco> leitor;
};

} // namespace

TEST_F(LeituraParalela, EntregaAsLinhasDaLeituraDiretaEmOrdemEmBlocos)
{
    const QString sql = QStringLiteral("SELECT n, a, t FROM celulas ORDER BY n");
    std::vector<std::vector<Celula>> direta;
    qdb::Consulta c = b().consulta(sql);
    while (c.proxima())
        direta.push_back(celulas(c, 3));
    ASSERT_EQ(direta.size(), 7u);
    std::vector<int> blocos;
    EXPECT_EQ(emParalelo(sql, 3, &blocos), direta);
    EXPECT_EQ(blocos, (std::vector<int> { 3, 3, 1 }));

    // A few cells read as the list shows them.
    const std::vector<std::vector<Celula>> p = emParalelo(sql, 1024);
    EXPECT_EQ(p[0][1].dinheiro, QStringLiteral("100000"));
    EXPECT_EQ(p[1][1].dinheiro, QStringLiteral("10100"));
    EXPECT_EQ(p[2][1].dinheiro, QStringLiteral("12345600"));
    EXPECT_TRUE(p[3][1].nulo);
    EXPECT_EQ(p[3][2].texto, QStringLiteral("Ação").toUtf8());
    EXPECT_TRUE(p[1][2].textoNulo);
    EXPECT_FALSE(p[2][2].textoNulo);
    EXPECT_EQ(p[6][1].inteiro, 12345678901LL);
    EXPECT_TRUE(emParalelo(QStringLiteral("SELECT * FROM celulas WHERE n > 99"), 3).empty());
}

TEST_F(LeituraParalela, FalhaAntesOuNoMeioChegaAQuemLe)
{
    EXPECT_THROW(emParalelo(QStringLiteral("SELECT * FROM nao_existe"), 3), qdb::Erro);

    // The fifth row fails (an ESCAPE of two letters): the four before it arrive, then the failure.
    std::vector<qint64> lidas;
    EXPECT_THROW(
        qdb::lerEmParalelo(
            *leitor, QStringLiteral("SELECT n, like('b', t, CASE WHEN n >= 5 THEN 'xy' ELSE '!' END) FROM celulas"), {},
            [&](const qdb::LinhasCopiadas &bl) {
                for (int i = 0; i < bl.linhas(); ++i)
                    lidas.push_back(bl.inteiro(i, 0));
            },
            2),
        qdb::Erro);
    EXPECT_EQ(lidas, (std::vector<qint64> { 1, 2, 3, 4 }));

    // A caller that stops on a block stops the read; the connection reads again after it.
    int chamadas = 0;
    EXPECT_THROW(qdb::lerEmParalelo(
                     *leitor, QStringLiteral("SELECT n FROM celulas"), {},
                     [&](const qdb::LinhasCopiadas &) {
                         ++chamadas;
                         throw std::runtime_error("parou");
                     },
                     2),
        std::runtime_error);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(emParalelo(QStringLiteral("SELECT n FROM celulas"), 2).size(), 7u);
}
