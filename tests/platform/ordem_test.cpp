// The list's sort: literal orders for each kind of column, and texts against a plain reference,
// std::stable_sort of the current order by QCollator's keys (pt_BR, letter case ignored).
#include "platform/formats.h"
#include "platform/linhas.h"
#include "platform/listview.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

using namespace plataforma;

namespace {

// Texts that trip collations: accents, letter case, digits, punctuation and blanks, empty,
// other scripts, control characters, a decomposed accent, bytes that are not UTF-8, and
// texts equal under the collation that must keep their places.
const char *const Dificeis[] = { "banana", "Água", "abacaxi", "ÁGUA", "Árvore", "agua", "", " ", "  a", "a", "A", "á",
    "à", "â", "ã", "ä", "a\xcc\x81", "10", "9", "01", "1", "a10", "a9", "A2", "Zé", "ze", "Ze", "zé", "ç", "c", "Ç",
    "cedilha", "Çedilha", "ñ", "n", "ß", "ss", "æ", "ae", "Œuvre", "oeuvre", "日本", "中文", "Ελλάδα", "Москва",
    "\xf0\x9f\x98\x80",
    "\xf0\x9f\x98\x80"
    "a",
    "\t", "a\tb", "ab\x01", "ab", "a b", "a-b", "a_b", "a.b", "a,b", "co-op", "coop", "Coop", "COOP", "D'Ávila",
    "D'Avila", "Dávila", "Sant'Anna", "Santanna", "São Paulo", "Sao Paulo", "SÃO PAULO",
    "Observação: pagamento em 2x, \"urgente\"", "NF 100", "NF 99", "nf 100", "NF 12345", "NF 12345 ", "R$ 1,00", "$",
    "€", "#", "@", "~", "^", "!", "?", "(a)", "[a]", "é", "e", "ê", "è", "ë", "É", "\xff", "\xfe",
    "uma frase bem mais longa que oito letras", "uma frase bem mais longa que oito letrasX",
    "Uma Frase Bem Mais Longa Que Oito Letras", "uma frase bem mais longa que oito létras", "banana" };

QCollator referencia()
{
    QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

// A list of one free-text column and one repeated-text column holding the same texts, keyed by
// their place in `textos`.
class OrdemTextos : public ::testing::Test
{
protected:
    void encher(const std::vector<QByteArray> &ts)
    {
        textos = ts;
        lista.definirColunas(TabelaColunas()
                                 .texto(QStringLiteral("Texto"), 2000)
                                 .repetido(QStringLiteral("Repetido"), 2000)
                                 .chave(QStringLiteral("Ordem"), 600));
        LinhasTipadas d(lista.modelo()->tipos());
        for (size_t i = 0; i < textos.size(); ++i) {
            d.texto(0, QByteArrayView(textos[i]));
            d.repetido(1, QByteArrayView(textos[i]));
            // Column 2 shuffles the rows first, so that stability is checked against an order
            // that is not the stored one.
            d.chave(2, qint64(quint64(i) * 2654435761u % 4294967291u));
            d.fecharLinha(qint64(i));
        }
        lista.definirDados(std::move(d));
        ordenar(2, Qt::AscendingOrder);
    }
    std::vector<qint64> ordemAtual() const
    {
        std::vector<qint64> r;
        for (int i = 0; i < lista.numeroLinhas(); ++i)
            r.push_back(lista.chaveLinha(i));
        return r;
    }
    void ordenar(int c, Qt::SortOrder o)
    {
        lista.definirChaveOrdenacao(c);
        lista.definirOrdem(o);
        lista.ordenar();
    }
    // The current order stably sorted by the texts, as a plain program would.
    std::vector<qint64> esperado(Qt::SortOrder o) const
    {
        std::vector<qint64> r = ordemAtual();
        const QCollator col = referencia();
        std::vector<QCollatorSortKey> chaves;
        for (const QByteArray &t : textos)
            chaves.push_back(col.sortKey(QString::fromUtf8(t)));
        std::stable_sort(r.begin(), r.end(), [&](qint64 a, qint64 b) {
            const int c = chaves[size_t(a)].compare(chaves[size_t(b)]);
            return o == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        return r;
    }
    // Every column sorted both ways, each from the order the previous sort left.
    void conferir()
    {
        for (int c : { 0, 1 })
            for (Qt::SortOrder o : { Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder }) {
                const std::vector<qint64> e = esperado(o);
                ordenar(c, o);
                ASSERT_EQ(ordemAtual(), e)
                    << "coluna " << c << (o == Qt::AscendingOrder ? " crescente" : " decrescente");
            }
    }
    std::vector<QByteArray> textos;
    ListaRelatorio lista;
    QAbstractItemModelTester tester { lista.modelo(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(OrdemTextos, AguaEntreOsAEIguaisNosSeusLugares)
{
    encher({ "banana", "Água", "abacaxi", "ÁGUA", "Árvore", "agua", "", "10", "9", "Zé", "ze" });
    ordenar(0, Qt::AscendingOrder);
    QStringList vistos;
    for (int i = 0; i < lista.numeroLinhas(); ++i)
        vistos << lista.texto(i, 0);
    EXPECT_EQ(
        vistos, (QStringList { "", "10", "9", "abacaxi", "agua", "Água", "ÁGUA", "Árvore", "banana", "ze", "Zé" }));
    ordenar(1, Qt::DescendingOrder);
    vistos.clear();
    for (int i = 0; i < lista.numeroLinhas(); ++i)
        vistos << lista.texto(i, 1);
    EXPECT_EQ(
        vistos, (QStringList { "Zé", "ze", "banana", "Árvore", "Água", "ÁGUA", "agua", "abacaxi", "9", "10", "" }));
}

TEST_F(OrdemTextos, TextosDificeisComoAOrdemSimples)
{
    std::vector<QByteArray> ts;
    for (const char *t : Dificeis)
        ts.emplace_back(t);
    encher(ts);
    conferir();
}

TEST_F(OrdemTextos, TextosSorteadosComoAOrdemSimples)
{
    // Short texts over letters, accents, digits, punctuation and another script, so that many
    // are equal under the collation; and a set of plain ASCII alone.
    const QStringList pedacos = { "a", "A", "á", "Á", "b", "B", "c", "ç", "Ç", "e", "é", "ê", "z", " ", "-", ".", "'",
        "0", "1", "2", "_", "ß", "日", "\t" };
    for (bool soAscii : { false, true }) {
        QRandomGenerator r(soAscii ? 7 : 11);
        std::vector<QByteArray> ts;
        for (int i = 0; i < 3000; ++i) {
            QString t;
            const int n = int(r.bounded(7));
            for (int k = 0; k < n; ++k) {
                const QString &p = pedacos.at(int(r.bounded(pedacos.size())));
                if (!soAscii || (p.at(0).unicode() >= 0x20 && p.at(0).unicode() < 0x7F))
                    t += p;
            }
            ts.push_back(t.toUtf8());
        }
        encher(ts);
        conferir();
    }
}

// One column of each kind, its cells as the list shows them, clicked once: the rows' keys (their
// places in `celulas`, from 1) in the order shown. Equal keys keep the order they had.
struct CasoOrdem
{
    const char *nome;
    TipoColuna tipo;
    std::vector<const char *> celulas;
    Qt::SortOrder ordem;
    std::vector<qint64> esperado;
};

const std::vector<const char *> Nomes
    = { "Zé", "banana", "Água", "abacaxi", "ze", "ÁGUA", "agua", "Ângela", "angela", "D'Ávila", "Davila" };

const CasoOrdem CasosOrdem[] = {
    { "valores", TipoColuna::Dinheiro, { "10,00", "-3,00", "", "1.234,56", "-0,50", "10,00" }, Qt::AscendingOrder,
        { 2, 5, 3, 1, 6, 4 } },
    { "valores", TipoColuna::Dinheiro, { "10,00", "-3,00", "", "1.234,56", "-0,50", "10,00" }, Qt::DescendingOrder,
        { 4, 1, 6, 3, 5, 2 } },
    { "chaves", TipoColuna::Chave, { "7", "-2", "0", "7", "-10" }, Qt::AscendingOrder, { 5, 2, 3, 1, 4 } },
    { "datas", TipoColuna::Data, { "31/01/2026", "01/02/2025", "", "15/03/2026", "01/02/2025" }, Qt::AscendingOrder,
        { 3, 2, 5, 1, 4 } },
    { "datas", TipoColuna::Data, { "31/01/2026", "01/02/2025", "", "15/03/2026", "01/02/2025" }, Qt::DescendingOrder,
        { 4, 1, 2, 5, 3 } },
    { "telefones", TipoColuna::Identificador, { "(11) 9999-0000", "", "(21) 3333-4444", "(11) 3333-0000" },
        Qt::AscendingOrder, { 2, 4, 1, 3 } },
    { "nomes", TipoColuna::Texto, Nomes, Qt::AscendingOrder, { 4, 7, 3, 6, 9, 8, 2, 10, 11, 5, 1 } },
    { "nomes", TipoColuna::Texto, Nomes, Qt::DescendingOrder, { 1, 5, 11, 10, 2, 8, 9, 3, 6, 7, 4 } },
    { "nomes repetidos", TipoColuna::Repetido, Nomes, Qt::AscendingOrder, { 4, 7, 3, 6, 9, 8, 2, 10, 11, 5, 1 } },
    { "nomes repetidos", TipoColuna::Repetido, Nomes, Qt::DescendingOrder, { 1, 5, 11, 10, 2, 8, 9, 3, 6, 7, 4 } },
    // Rows read in the order asked, or nearly: ties kept, the one row out of place moved.
    { "datas já em ordem", TipoColuna::Data, { "01/02/2025", "01/02/2025", "31/01/2026", "15/03/2026" },
        Qt::AscendingOrder, { 1, 2, 3, 4 } },
    { "datas em ordem menos a última", TipoColuna::Data, { "01/02/2025", "31/01/2026", "15/03/2026", "02/02/2025" },
        Qt::AscendingOrder, { 1, 4, 2, 3 } },
    { "datas em ordem pedidas ao contrário", TipoColuna::Data, { "01/02/2025", "31/01/2026", "31/01/2026" },
        Qt::DescendingOrder, { 2, 3, 1 } },
    { "chaves já em ordem decrescente", TipoColuna::Chave, { "9", "7", "7", "-2" }, Qt::DescendingOrder,
        { 1, 2, 3, 4 } },
    { "chaves em ordem menos a primeira", TipoColuna::Chave, { "8", "1", "2", "3" }, Qt::AscendingOrder,
        { 2, 3, 4, 1 } },
};

TEST(OrdemColunas, CadaTipoComoOUsuarioEspera)
{
    for (const CasoOrdem &caso : CasosOrdem) {
        ListaRelatorio lista;
        lista.definirColunas(TabelaColunas().coluna(caso.tipo, QStringLiteral("Coluna"), 1200));
        std::vector<LinhaLista> linhas;
        for (size_t i = 0; i < caso.celulas.size(); ++i)
            linhas.push_back({ { QString::fromUtf8(caso.celulas[i]) }, {}, qint64(i + 1) });
        lista.definirLinhas(linhas);
        lista.definirOrdem(caso.ordem);
        lista.ordenar();
        std::vector<qint64> vistas;
        for (int i = 0; i < lista.numeroLinhas(); ++i)
            vistas.push_back(lista.chaveLinha(i));
        EXPECT_EQ(vistas, caso.esperado) << caso.nome
                                         << (caso.ordem == Qt::AscendingOrder ? " crescente" : " decrescente");
    }
}

TEST(OrdemNumeros, ValoresLargosENegativosEmOrdemEstavel)
{
    // Amounts far apart (keys wider than 32 bits), negatives, an empty one (as zero) and ties.
    ListaRelatorio lista;
    lista.definirColunas(TabelaColunas().dinheiro(QStringLiteral("Valor"), 1200).chave(QStringLiteral("ID"), 600));
    const std::optional<qint64> centavos[] = { 500, -300, 0, std::nullopt, 1'000'000'000'000, -1'000'000'000'000, 500,
        700, INT64_MAX / 100, INT64_MIN / 100 };
    LinhasTipadas d(lista.modelo()->tipos());
    qint64 id = 1;
    for (const auto &c : centavos) {
        d.dinheiro(0, c ? std::optional(Dinheiro::deDezMilesimos(*c * 100)) : std::nullopt);
        d.chave(1, id);
        d.fecharLinha(id++);
    }
    lista.definirDados(std::move(d));
    auto ordem = [&](int c, Qt::SortOrder o) {
        lista.definirChaveOrdenacao(c);
        lista.definirOrdem(o);
        lista.ordenar();
        std::vector<qint64> r;
        for (int i = 0; i < lista.numeroLinhas(); ++i)
            r.push_back(lista.chaveLinha(i));
        return r;
    };
    EXPECT_EQ(ordem(0, Qt::AscendingOrder), (std::vector<qint64> { 10, 6, 2, 3, 4, 1, 7, 8, 5, 9 }));
    EXPECT_EQ(ordem(0, Qt::DescendingOrder), (std::vector<qint64> { 9, 5, 8, 1, 7, 3, 4, 2, 6, 10 }));
    EXPECT_EQ(ordem(1, Qt::DescendingOrder), (std::vector<qint64> { 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 }));
    EXPECT_EQ(ordem(0, Qt::AscendingOrder), (std::vector<qint64> { 10, 6, 2, 4, 3, 7, 1, 8, 5, 9 }))
        << "ties keep the order the last sort left";
}

// A long list (its passes shared out among threads): every row once, by amount, equal amounts in
// the order the last sort left, in both directions.
TEST(OrdemNumeros, ListaLongaEmOrdemEstavel)
{
    ListaRelatorio lista;
    lista.definirColunas(TabelaColunas().dinheiro(QStringLiteral("Valor"), 1200).chave(QStringLiteral("ID"), 600));
    constexpr qint64 Linhas = 300'000;
    // 5,000 amounts far apart, sixty rows each, spread over the list.
    const auto centavos = [](qint64 id) { return (id * 7919 % 5000) * 1'000'003 - 2'000'000'000; };
    LinhasTipadas d(lista.modelo()->tipos());
    for (qint64 id = 1; id <= Linhas; ++id) {
        d.dinheiro(0, Dinheiro::deDezMilesimos(centavos(id) * 100));
        d.chave(1, id);
        d.fecharLinha(id);
    }
    lista.definirDados(std::move(d));
    lista.definirChaveOrdenacao(0);
    for (const auto o : { Qt::AscendingOrder, Qt::DescendingOrder }) {
        SCOPED_TRACE(o == Qt::AscendingOrder ? "crescente" : "decrescente");
        lista.definirOrdem(o);
        lista.ordenar();
        ASSERT_EQ(lista.numeroLinhas(), Linhas);
        std::vector<char> vista(size_t(Linhas) + 1, 0);
        qint64 fora = 0;
        for (int i = 0; i < lista.numeroLinhas(); ++i) {
            const qint64 id = lista.chaveLinha(i);
            ASSERT_TRUE(id >= 1 && id <= Linhas && !vista[size_t(id)]);
            vista[size_t(id)] = 1;
            if (i == 0)
                continue;
            const qint64 antes = lista.chaveLinha(i - 1);
            const qint64 a = centavos(antes), b = centavos(id);
            // Ties keep the ids' order: the first sort found them so, and the second kept it.
            if (o == Qt::AscendingOrder ? a > b || (a == b && antes > id) : a < b || (a == b && antes > id))
                ++fora;
        }
        EXPECT_EQ(fora, 0);
    }
}

TEST_F(OrdemTextos, SelecaoSegueAsLinhasNasDuasDirecoes)
{
    encher({ "d", "b", "a", "c", "e" });
    ordenar(0, Qt::AscendingOrder); // a b c d e
    lista.selecionar(1); // b
    lista.selecionar(3); // d
    ordenar(0, Qt::DescendingOrder); // e d c b a
    QList<qint64> sel;
    for (int l : lista.linhasSelecionadas())
        sel << lista.chaveLinha(l);
    EXPECT_EQ(sel, (QList<qint64> { 0, 1 }));
    EXPECT_EQ(lista.linhaAtual(), 1) << "the current row follows d";
}

// Large text columns, repeated and free, get their ranks made on another thread after a sort.
// Those ranks belong to the rows they were made for: rows replaced or appended meanwhile sort by
// their own. Row i holds "NF i" (or "NF N-1-i") in both text columns and key i + 1.
class OrdemTextosGrandes : public ::testing::Test
{
protected:
    static constexpr int N = 30000;
    OrdemTextosGrandes()
    {
        lista.definirColunas(TabelaColunas()
                                 .repetido(QStringLiteral("Documento"), 1200)
                                 .texto(QStringLiteral("Observação"), 1200)
                                 .chave(QStringLiteral("ID"), 600));
    }
    void encher(bool aoContrario)
    {
        LinhasTipadas d(lista.modelo()->tipos());
        for (int i = 0; i < N; ++i) {
            const QString t = QStringLiteral("NF %1").arg(aoContrario ? N - 1 - i : i, 5, 10, QLatin1Char('0'));
            d.repetido(0, t);
            d.texto(1, QByteArrayView(t.toUtf8()));
            d.chave(2, i + 1);
            d.fecharLinha(i + 1);
        }
        lista.definirDados(std::move(d));
    }
    // A sort, then what follows it once the user is back.
    void ordenar(int c, Qt::SortOrder o)
    {
        lista.definirChaveOrdenacao(c);
        lista.definirOrdem(o);
        lista.ordenar();
        QCoreApplication::processEvents();
    }
    std::vector<qint64> chaves(std::initializer_list<int> linhas) const
    {
        std::vector<qint64> r;
        for (int l : linhas)
            r.push_back(lista.chaveLinha(l));
        return r;
    }
    ListaRelatorio lista;
};

class OrdemTextosGrandesColuna : public OrdemTextosGrandes, public ::testing::WithParamInterface<int>
{
};

// The first rows' ranks are on their way when the rows are replaced by others whose texts come
// in the opposite order.
TEST_P(OrdemTextosGrandesColuna, LinhasTrocadas)
{
    encher(false);
    ordenar(2, Qt::DescendingOrder);
    encher(true);
    ordenar(GetParam(), Qt::AscendingOrder);
    EXPECT_EQ(chaves({ 0, 1, N - 1 }), (std::vector<qint64> { N, N - 1, 1 }));
}

INSTANTIATE_TEST_SUITE_P(Colunas, OrdemTextosGrandesColuna, ::testing::Values(0, 1));

// Ranks made ahead for these rows, then rows appended: one before all, one between two, one
// equal to a text already there.
TEST_F(OrdemTextosGrandes, LinhasAcrescentadas)
{
    encher(true);
    ordenar(2, Qt::AscendingOrder);
    ordenar(2, Qt::DescendingOrder);
    for (const char *t : { "0 primeiro", "NF 14999z", "NF 00007" }) {
        const int id = lista.numeroLinhas() + 1;
        lista.adicionarLinha({ QString::fromUtf8(t), QString::fromUtf8(t), QString::number(id) }, {}, id);
    }
    ASSERT_EQ(lista.numeroLinhas(), N + 3);
    for (int c : { 0, 1 }) {
        ordenar(c, Qt::AscendingOrder);
        EXPECT_EQ(chaves({ 0, 1, 2, 8, 9, 10, 15001, 15002, 15003, N + 2 }),
            (std::vector<qint64> { 30001, 30000, 29999, 29993, 30003, 29992, 15001, 30002, 15000, 1 }))
            << "coluna " << c;
        ordenar(c, Qt::DescendingOrder);
        EXPECT_EQ(chaves({ 0, 1, 29993, 29994, 29995, N + 1, N + 2 }),
            (std::vector<qint64> { 1, 2, 29993, 30003, 29994, 30000, 30001 }))
            << "coluna " << c << ": equal texts keep the order the last sort left";
        ordenar(2, Qt::AscendingOrder);
    }
}
