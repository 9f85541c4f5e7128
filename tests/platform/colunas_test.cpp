// Columns bound to a row type, and values written into a column of another kind.
#include "platform/formats.h"
#include "platform/linhas.h"
#include "platform/listview.h"

#include <QDate>
#include <gtest/gtest.h>
#include <span>

using namespace plataforma;

namespace {

struct DiaLido
{
    QDate dia;
    QString ilegivel;
};

struct Conta
{
    qint64 codigo = 0;
    DiaLido data;
    QString vencimento; // as stored
    QString nome;
    QString documento;
    QString cpf;
    std::optional<Dinheiro> valor;
    QString moeda;
};

QStringList linhaVista(const ListaRelatorio &l, int i)
{
    QStringList r;
    for (int c = 0; c < l.numeroColunas(); ++c)
        r << l.texto(i, c);
    return r;
}

// One row of the six kinds, written as a read writes it.
struct LinhaEscrita
{
    qint64 chave;
    const char *texto, *estatus, *prefixo;
    std::optional<qint64> valor;
    const char *data, *documento;
};

void escrever(LinhasTipadas &l, const LinhaEscrita &k)
{
    l.chave(0, k.chave);
    l.texto(1, QString::fromUtf8(k.texto));
    l.repetido(2, QString::fromUtf8(k.estatus));
    l.dinheiro(3, k.valor ? std::optional(Dinheiro::deDezMilesimos(*k.valor)) : std::nullopt, QByteArrayView(k.prefixo),
        SemValor::Prefixo);
    l.dataArmazenada(4, QByteArrayView(k.data));
    l.identificador(5, QString::fromUtf8(k.documento));
    l.fecharLinha(k.chave * 10);
}

// A stored row's cells as shown.
QStringList celulas(const LinhasTipadas &d, int linha)
{
    QStringList r;
    for (int c = 0; c < d.colunas(); ++c)
        r << d.formatar(linha, c);
    return r;
}

// The row keys of rows in a list sorted by column `coluna`, largest first, at the positions asked.
std::vector<qint64> chavesEmOrdemDecrescente(
    const TabelaColunas &colunas, LinhasTipadas linhas, int coluna, const std::vector<int> &posicoes)
{
    ListaRelatorio lista;
    lista.definirColunas(colunas);
    lista.definirDados(std::move(linhas));
    lista.definirChaveOrdenacao(coluna);
    lista.definirOrdem(Qt::DescendingOrder);
    lista.ordenar();
    std::vector<qint64> r;
    for (const int p : posicoes)
        r.push_back(lista.chaveLinha(p));
    return r;
}

} // namespace

TEST(ColunasDe, UmaTabelaDaAsColunasEAsLinhas)
{
    const auto colunas = ColunasDe<Conta>()
                             .chave(QStringLiteral("ID"), 600, &Conta::codigo)
                             .data(QStringLiteral("Data"), 1340, &Conta::data)
                             .data(QStringLiteral("Venc."), 1340, &Conta::vencimento)
                             .repetido(QStringLiteral("Nome"), 2000, &Conta::nome)
                             .nome(QStringLiteral("nome"))
                             .texto(QStringLiteral("Documento"), 1200,
                                 [](const Conta &c) { return QStringLiteral("NF ") + c.documento; })
                             .identificador(QStringLiteral("CPF"), 1440, &Conta::cpf)
                             .dinheiro(QStringLiteral("Valor"), 1300, &Conta::valor, &Conta::moeda, Qt::AlignRight)
                             .chaveLinha([](const Conta &c) { return c.codigo * 10; });
    const std::vector<Conta> contas = { { 7, { QDate(2026, 12, 14), {} }, "2027/01/13", "D'Ávila", "12",
                                            "123.456.789-01", Dinheiro::deDezMilesimos(12345600), "R$" },
        { 8, { QDate(), "ontem" }, "", "Zé", "", "", std::nullopt, "USD" } };

    ListaRelatorio lista;
    lista.definirColunas(colunas.tabela());
    lista.definirDados(colunas.linhas(contas));

    ASSERT_EQ(lista.numeroColunas(), 7);
    EXPECT_EQ(lista.coluna(3).titulo, QStringLiteral("Nome"));
    EXPECT_EQ(lista.coluna(3).nome, QStringLiteral("nome"));
    EXPECT_EQ(lista.coluna(6).alinhamento, Qt::AlignRight);
    EXPECT_NEAR(lista.larguraColunaTwips(4), 1200, 20);
    EXPECT_EQ((QStringList { lista.tagColuna(0), lista.tagColuna(1), lista.tagColuna(3), lista.tagColuna(6) }),
        (QStringList { "1", "2", "", "1" }));
    EXPECT_EQ(linhaVista(lista, 0),
        (QStringList { "7", "14/12/2026", "13/01/2027", "D'Ávila", "NF 12", "123.456.789-01", "R$ 1.234,56" }));
    EXPECT_EQ(linhaVista(lista, 1), (QStringList { "8", "ontem", "", "Zé", "NF ", "", "" }));
    EXPECT_EQ(lista.chaveLinha(1), 80);
}

// A long list is written in runs on several threads and joined: every row in its place, each
// column's texts and ids as the row gave them, unreadable dates and missing amounts included; and
// the first rows of runs that follow one another, the runs' bounds crossed.
TEST(ColunasDe, ListaLongaEscritaEmTrechosNaMesmaOrdem)
{
    const auto colunas = ColunasDe<Conta>()
                             .data(QStringLiteral("Data"), 1340, &Conta::data)
                             .repetido(QStringLiteral("Nome"), 2000, &Conta::nome)
                             .texto(QStringLiteral("Documento"), 1200, &Conta::documento)
                             .identificador(QStringLiteral("CPF"), 1440, &Conta::cpf)
                             .dinheiro(QStringLiteral("Valor"), 1300, &Conta::valor, &Conta::moeda, Qt::AlignRight)
                             .chaveLinha(&Conta::codigo);
    constexpr int N = 50'003;
    std::vector<Conta> contas(N);
    for (int i = 0; i < N; ++i) {
        Conta &c = contas[size_t(i)];
        c.codigo = i + 1;
        c.data = i % 1000 == 999 ? DiaLido { {}, QStringLiteral("dia %1").arg(i) }
                                 : DiaLido { QDate(2026, 1, 1).addDays(i % 365), {} };
        // Names first met in a late run, and one name in every run.
        c.nome = i % 2 ? QStringLiteral("Comum") : QStringLiteral("Nome %1").arg(i % 7 + (i > 40'000 ? 7 : 0));
        c.documento = QString::number(i);
        c.cpf = QStringLiteral("%1").arg(i % 11, 11, 10, QLatin1Char('0'));
        c.valor = i % 13 == 0 ? std::nullopt : std::optional(Dinheiro::deDezMilesimos(qint64(i) * 100));
        c.moeda = i % 3 ? QStringLiteral("R$") : QStringLiteral("USD");
    }
    const auto esperada = [](int i) {
        const QString valor = i % 13 == 0
            ? QString()
            : QStringLiteral("%1 %2,%3").arg(i % 3 ? "R$" : "USD").arg(i / 100).arg(i % 100, 2, 10, QLatin1Char('0'));
        return QStringList { i % 1000 == 999 ? QStringLiteral("dia %1").arg(i)
                                             : QDate(2026, 1, 1).addDays(i % 365).toString("dd/MM/yyyy"),
            i % 2 ? QStringLiteral("Comum") : QStringLiteral("Nome %1").arg(i % 7 + (i > 40'000 ? 7 : 0)),
            QString::number(i), QStringLiteral("%1").arg(i % 11, 11, 10, QLatin1Char('0')), valor };
    };
    const auto conferir = [&](const LinhasTipadas &d, int linhas) {
        ASSERT_EQ(d.linhas(), linhas);
        // Amounts under 1.000 here: no thousands separator.
        for (int i = 0; i < linhas; ++i) {
            ASSERT_EQ(celulas(d, i), esperada(i)) << i;
            ASSERT_EQ(d.chaveLinha(i), i + 1) << i;
        }
    };
    conferir(colunas.linhas(contas), N);

    // Runs of uneven lengths, whole and then up to a row inside the third.
    const std::vector<std::span<const Conta>> trechos
        = { std::span(contas).first(20'000), std::span(contas).subspan(20'000, 1),
              std::span(contas).subspan(20'001, 29'000), std::span(contas).subspan(49'001) };
    conferir(colunas.linhasEmTrechos(trechos), N);
    conferir(colunas.linhasEmTrechos(std::vector<std::span<const Conta>> { std::span(contas).first(20'000),
                 std::span(contas).subspan(20'000, 1), std::span(contas).subspan(20'001, 9'999) }),
        30'000);
}

struct CasoSemValor
{
    const char *nome;
    SemValor semValor;
    QStringList celulas;
};

class DinheiroSemValor : public ::testing::TestWithParam<CasoSemValor>
{
};

// A row without an amount shows an empty cell, whatever its prefix, unless its column keeps the
// prefix to show it alone; a copied row shows what its original shows.
TEST_P(DinheiroSemValor, CelulaDeUmaLinhaSemValor)
{
    struct Linha
    {
        std::optional<Dinheiro> valor;
        QString moeda;
    };
    const auto colunas = ColunasDe<Linha>().dinheiro(
        QStringLiteral("Valor"), 1300, &Linha::valor, &Linha::moeda, Qt::AlignLeft, GetParam().semValor);
    const std::vector<Linha> linhas = { { Dinheiro::deDezMilesimos(10000), "R$" }, { std::nullopt, "USD" },
        { std::nullopt, "" }, { Dinheiro::deDezMilesimos(-25000), "€" } };
    ListaRelatorio lista;
    lista.definirColunas(colunas.tabela());
    lista.definirDados(colunas.linhas(linhas));
    QStringList vistas;
    for (int i = 0; i < lista.numeroLinhas(); ++i)
        vistas << lista.texto(i, 0);
    EXPECT_EQ(vistas, GetParam().celulas);

    const LinhasTipadas origem = colunas.linhas(linhas);
    LinhasTipadas copia(colunas.tabela().tipos());
    for (int i = 0; i < origem.linhas(); ++i)
        copia.acrescentarCopia(origem, i);
    QStringList copiadas;
    for (int i = 0; i < copia.linhas(); ++i)
        copiadas << copia.formatar(i, 0);
    EXPECT_EQ(copiadas, GetParam().celulas);
}

INSTANTIATE_TEST_SUITE_P(Colunas, DinheiroSemValor,
    ::testing::Values(CasoSemValor { "vazia", SemValor::Vazio, { "R$ 1,00", "", "", "€ -2,50" } },
        CasoSemValor { "prefixo", SemValor::Prefixo, { "R$ 1,00", "USD", "", "€ -2,50" } }),
    [](const auto &i) { return std::string(i.param.nome); });

TEST(LinhasTipadas, ValorDeOutroTipoNaoSomeNemDesalinhaAsLinhas)
{
#ifdef QT_NO_DEBUG
    // Release builds keep the value as its text would be read into the column.
    LinhasTipadas d(
        { TipoColuna::Repetido, TipoColuna::Texto, TipoColuna::Chave, TipoColuna::Data, TipoColuna::Dinheiro });
    d.texto(0, QStringLiteral("Fornecedor"));
    d.chave(1, 42);
    d.repetido(2, QStringLiteral("17"));
    d.texto(3, QStringLiteral("31/01/2026"));
    d.repetido(4, QStringLiteral("1.234,56"));
    d.fecharLinha(1);
    // A row that leaves a column out, then one written in full: each stays in its own row.
    d.repetido(0, QStringLiteral("Outro"));
    d.fecharLinha(2);
    d.repetido(0, QStringLiteral("Terceiro"));
    d.texto(1, QStringLiteral("x"));
    d.chave(2, 3);
    d.data(3, QDate(2026, 2, 1));
    d.dinheiro(4, Dinheiro::deDezMilesimos(10000));
    d.fecharLinha(3);
    auto linha = [&](int l) { return celulas(d, l); };
    EXPECT_EQ(linha(0), (QStringList { "Fornecedor", "42", "17", "31/01/2026", "1.234,56" }));
    EXPECT_EQ(linha(1), (QStringList { "Outro", "", "0", "", "" }));
    EXPECT_EQ(linha(2), (QStringList { "Terceiro", "x", "3", "01/02/2026", "1,00" }));
    EXPECT_EQ(d.numero(0, 3), QDate(2026, 1, 31).toJulianDay());
#else
    // Debug builds stop at the fault.
    EXPECT_DEATH(
        {
            LinhasTipadas d(std::vector<TipoColuna> { TipoColuna::Repetido });
            d.texto(0, QStringLiteral("Fornecedor"));
        },
        "another kind");
    EXPECT_DEATH(
        {
            LinhasTipadas d(std::vector<TipoColuna> { TipoColuna::Repetido, TipoColuna::Texto });
            d.repetido(0, QStringLiteral("Fornecedor"));
            d.fecharLinha();
        },
        "exactly one value");
#endif
}

// Rows written into reserved room, past several of the blocks whose memory is made ready ahead of
// the writes, and past the room reserved: every cell reads back as written.
TEST(LinhasTipadas, LinhasAlemDaMemoriaPreparadaGuardamCadaValor)
{
    LinhasTipadas d(
        { TipoColuna::Chave, TipoColuna::Texto, TipoColuna::Repetido, TipoColuna::Dinheiro, TipoColuna::Data });
    d.reservar(20'000);
    for (int i = 0; i < 30'000; ++i) {
        d.chave(0, i);
        // Texts of 1 to 40 bytes: the room made ready for them follows the rows written so far.
        d.texto(1, QString(1 + i % 40, QChar(u'a' + i % 26)));
        d.repetido(2, i % 2 ? QStringLiteral("Pendente") : QStringLiteral("Concluído"));
        d.dinheiro(3, Dinheiro::deDezMilesimos(qint64(i) * 100), QByteArrayView("R$"));
        d.data(4, QDate(2024, 1, 1).addDays(i % 366));
        d.fecharLinha(i + 1);
    }
    struct Esperada
    {
        int linha;
        QStringList celulas;
    };
    const Esperada casos[] = {
        { 0, { "0", "a", "Concluído", "R$ 0,00", "01/01/2024" } },
        { 8191, { "8191", QString(32, u'b'), "Pendente", "R$ 81,91", "19/05/2024" } },
        { 8192, { "8192", QString(33, u'c'), "Concluído", "R$ 81,92", "20/05/2024" } },
        { 19'999, { "19999", QString(40, u'f'), "Pendente", "R$ 199,99", "23/08/2024" } },
        { 20'000, { "20000", "g", "Concluído", "R$ 200,00", "24/08/2024" } },
        { 29'999, { "29999", QString(40, u'v'), "Pendente", "R$ 299,99", "19/12/2024" } },
    };
    for (const Esperada &e : casos) {
        EXPECT_EQ(celulas(d, e.linha), e.celulas) << "linha " << e.linha;
        EXPECT_EQ(d.chaveLinha(e.linha), e.linha + 1);
    }
}

// Rows read in two parts: the second part's texts take this part's ids, and every cell reads back
// as it was written.
TEST(LinhasTipadas, ParteInteiraGuardaCadaCelula)
{
    const std::vector<TipoColuna> tipos { TipoColuna::Chave, TipoColuna::Texto, TipoColuna::Repetido,
        TipoColuna::Dinheiro, TipoColuna::Data, TipoColuna::Identificador };
    LinhasTipadas a(tipos), b(tipos);
    a.chave(0, 1);
    a.texto(1, QStringLiteral("primeira"));
    a.repetido(2, QStringLiteral("Pendente"));
    a.dinheiro(3, Dinheiro::deDezMilesimos(12'3400), QByteArrayView("R$"));
    a.dataArmazenada(4, "2024/02/29");
    a.identificador(5, QStringLiteral("123.456.789-09"));
    a.fecharLinha(10);
    // The other part meets its texts in another order, and has some this one never had.
    b.chave(0, 2);
    b.texto(1, QStringLiteral("segunda"));
    b.repetido(2, QStringLiteral("Concluído"));
    b.dinheiro(3, std::nullopt, QByteArrayView("USD"), SemValor::Prefixo);
    b.dataArmazenada(4, "31/02/xx");
    b.identificador(5, QStringLiteral("01310-100"));
    b.fecharLinha(20);
    b.chave(0, 3);
    b.texto(1, QString());
    b.repetido(2, QStringLiteral("Pendente"));
    b.dinheiro(3, Dinheiro::deDezMilesimos(5'0000));
    b.dataArmazenada(4, "2025/12/01");
    b.identificador(5, QStringLiteral("123.456.789-09"));
    b.fecharLinha(30);

    // Handed over whole as one part, then an empty one.
    std::vector<quint32> enviados;
    std::vector<std::vector<quint32>> mapas;
    a.acrescentar(b.tirarParte(enviados, ParteDeLinhas()), mapas);
    a.acrescentar(b.tirarParte(enviados, ParteDeLinhas()), mapas);
    ASSERT_EQ(a.linhas(), 3);
    const QStringList esperadas[] = {
        { "1", "primeira", "Pendente", "R$ 12,34", "29/02/2024", "123.456.789-09" },
        { "2", "segunda", "Concluído", "USD", "31/02/xx", "01310-100" },
        { "3", "", "Pendente", "5,00", "01/12/2025", "123.456.789-09" },
    };
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(celulas(a, l), esperadas[l]) << "linha " << l;
        EXPECT_EQ(a.chaveLinha(l), (l + 1) * 10);
    }
    EXPECT_EQ(a.id(0, 2), a.id(2, 2));
    EXPECT_EQ(a.tabela(2).tamanho(), 2u);
    EXPECT_EQ(a.dataIlegivel(1, 4), QStringLiteral("31/02/xx"));
    EXPECT_EQ(a.numero(1, 4), 0);
    EXPECT_EQ(a.numero(1, 3), LinhasTipadas::Vazio);
    EXPECT_EQ(a.numero(2, 5), a.numero(0, 5));
    EXPECT_EQ(a.textoUtf8(1, 1), QByteArrayView("segunda"));
    // Written to after the append, the rows go on where they stopped.
    a.chave(0, 4);
    a.texto(1, QStringLiteral("quarta"));
    a.repetido(2, QStringLiteral("Concluído"));
    a.dinheiro(3, std::nullopt);
    a.dataArmazenada(4, "2026/01/01");
    a.identificador(5, QString());
    a.fecharLinha(40);
    EXPECT_EQ(a.formatar(3, 1), QStringLiteral("quarta"));
    EXPECT_EQ(a.id(3, 2), a.id(1, 2));
}

TEST(LinhasTipadas, SalaReservadaTocadaAntesNaoMudaAsLinhasNemAsQueVem)
{
    const std::vector<TipoColuna> tipos { TipoColuna::Chave, TipoColuna::Texto, TipoColuna::Repetido,
        TipoColuna::Dinheiro, TipoColuna::Data, TipoColuna::Identificador };
    LinhasTipadas l(tipos);
    l.reservar(5);
    escrever(l, { 1, "primeira", "Pendente", "R$", 12'3400, "2024/02/29", "123.456.789-09" });
    // Never past the rows known to come, nor the room reserved.
    EXPECT_TRUE(l.tocarReservado(4));
    EXPECT_FALSE(l.tocarReservado(4));
    EXPECT_TRUE(l.tocarReservado(100));
    EXPECT_FALSE(l.tocarReservado(100));
    ASSERT_EQ(l.linhas(), 1);
    escrever(l, { 2, "segunda", "Concluído", "USD", std::nullopt, "31/02/xx", "01310-100" });
    escrever(l, { 3, "", "Pendente", "R$", 5'0000, "2025/12/01", "" });
    const QStringList esperadas[] = {
        { "1", "primeira", "Pendente", "R$ 12,34", "29/02/2024", "123.456.789-09" },
        { "2", "segunda", "Concluído", "USD", "31/02/xx", "01310-100" },
        { "3", "", "Pendente", "R$ 5,00", "01/12/2025", "" },
    };
    ASSERT_EQ(l.linhas(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(celulas(l, i), esperadas[i]) << "linha " << i;
    // Beyond the room reserved, nothing to touch; the rows go on.
    EXPECT_FALSE(l.tocarReservado(100));
    for (qint64 k = 4; k <= 8; ++k)
        escrever(l, { k, "mais", "Pendente", "R$", 1'0000, "2026/01/01", "" });
    ASSERT_EQ(l.linhas(), 8);
    EXPECT_EQ(celulas(l, 7), (QStringList { "8", "mais", "Pendente", "R$ 1,00", "01/01/2026", "" }));
    EXPECT_EQ(celulas(l, 0), esperadas[0]);

    // Asked for before its first row (a read waiting on the others): the rows then come as ever.
    LinhasTipadas vazia(tipos);
    vazia.reservar(4);
    EXPECT_TRUE(vazia.tocarReservado(4));
    EXPECT_FALSE(vazia.tocarReservado(4));
    EXPECT_EQ(vazia.linhas(), 0);
    escrever(vazia, { 2, "segunda", "Concluído", "USD", std::nullopt, "31/02/xx", "01310-100" });
    EXPECT_EQ(celulas(vazia, 0), esperadas[1]);
}

TEST(LinhasTipadas, PartesEntreguesUmaAUmaGuardamCadaCelulaEAsLinhasDaOutraPonta)
{
    const std::vector<TipoColuna> tipos { TipoColuna::Chave, TipoColuna::Texto, TipoColuna::Repetido,
        TipoColuna::Dinheiro, TipoColuna::Data, TipoColuna::Identificador };
    // Each part meets texts the ones before never had, and texts they had.
    const std::vector<std::vector<LinhaEscrita>> partes {
        { { 1, "primeira", "Pendente", "R$", 12'3400, "2024/02/29", "123.456.789-09" },
            { 2, "", "Pendente", "R$", 5'0000, "31/02/xx", "01310-100" } },
        { { 3, "terceira", "Concluído", "USD", std::nullopt, "2025/12/01", "123.456.789-09" } },
        { { 4, "quarta", "Pendente", "R$", 1'0000, "99/99/zz", "98.765.432/0001-10" },
            { 5, "quinta", "Cancelado", "USD", 2'0000, "31/02/xx", "01310-100" } },
    };
    // The reader already holds rows whose texts it met in another order.
    LinhasTipadas leitor(tipos), escritor(tipos);
    escrever(leitor, { 0, "zero", "Cancelado", "", std::nullopt, "2020/01/01", "" });
    std::vector<quint32> enviados;
    std::vector<std::vector<quint32>> mapas;
    ParteDeLinhas usada;
    for (const std::vector<LinhaEscrita> &parte : partes) {
        for (const LinhaEscrita &k : parte)
            escrever(escritor, k);
        ParteDeLinhas p = escritor.tirarParte(enviados, std::move(usada));
        EXPECT_EQ(escritor.linhas(), 0);
        ASSERT_EQ(p.linhas.linhas(), int(parte.size()));
        leitor.acrescentar(p, mapas);
        // The next part is written into this one's memory.
        usada = std::move(p);
    }
    ASSERT_EQ(leitor.linhas(), 6);
    const QStringList esperadas[] = {
        { "0", "zero", "Cancelado", "", "01/01/2020", "" },
        { "1", "primeira", "Pendente", "R$ 12,34", "29/02/2024", "123.456.789-09" },
        { "2", "", "Pendente", "R$ 5,00", "31/02/xx", "01310-100" },
        { "3", "terceira", "Concluído", "USD", "01/12/2025", "123.456.789-09" },
        { "4", "quarta", "Pendente", "R$ 1,00", "99/99/zz", "98.765.432/0001-10" },
        { "5", "quinta", "Cancelado", "USD 2,00", "31/02/xx", "01310-100" },
    };
    for (int l = 0; l < 6; ++l) {
        EXPECT_EQ(celulas(leitor, l), esperadas[l]) << "linha " << l;
        EXPECT_EQ(leitor.chaveLinha(l), l * 10);
    }
    // Each text once in the reader's tables.
    EXPECT_EQ(leitor.tabela(2).tamanho(), 3u);
    EXPECT_EQ(leitor.id(0, 2), leitor.id(5, 2));
    EXPECT_EQ(leitor.id(1, 2), leitor.id(4, 2));
    EXPECT_EQ(leitor.numero(5, 5), leitor.numero(2, 5));

    // A cut drops the rows from there on; the rows written next follow the ones kept.
    leitor.cortar(2);
    ASSERT_EQ(leitor.linhas(), 2);
    escrever(leitor, { 9, "nona", "Pendente", "R$", 9'0000, "2026/09/09", "" });
    ASSERT_EQ(leitor.linhas(), 3);
    EXPECT_EQ(leitor.formatar(1, 1), QStringLiteral("primeira"));
    EXPECT_EQ(leitor.formatar(2, 1), QStringLiteral("nona"));
    EXPECT_EQ(leitor.formatar(2, 4), QStringLiteral("09/09/2026"));
    EXPECT_EQ(leitor.chaveLinha(2), 90);
}

namespace {

// A date cell as written (a day, or a stored text), how it shows and the day it sorts by (0 with
// the unreadable ones).
struct CasoDia
{
    const char *nome;
    std::optional<qint64> dia; // a QDate of that day number; else the stored text
    const char *armazenada;
    const char *mostrada;
    qint64 numero;
};

const CasoDia CasosDias[] = {
    { "um dia qualquer", 2461389, "", "14/12/2026", 2461389 },
    { "o primeiro do ano 1", 1721426, "", "01/01/0001", 1721426 },
    { "o último do ano 9999", 5373484, "", "31/12/9999", 5373484 },
    { "o primeiro dia contado", 1, "", "25/11/-4714", 1 },
    { "o último que cabe em 32 bits", 2147483647, "", "03/06/5874898", 2147483647 },
    { "um depois dele, mostrado, e ordenado com os ilegíveis", 2147483648, "", "04/06/5874898", 0 },
    { "o dia zero, como um ilegível vazio", 0, "", "", 0 },
    { "armazenada", std::nullopt, "2024/02/29", "29/02/2024", 2460370 },
    { "armazenada vazia", std::nullopt, "", "", 0 },
    { "armazenada ilegível", std::nullopt, "2024/02/30", "2024/02/30", 0 },
    { "outra ilegível", std::nullopt, "ontem", "ontem", 0 },
};

} // namespace

// Each row as written, then the same rows copied one by one and handed over as a part: every
// cell shows as it did and sorts by its day.
TEST(LinhasTipadas, DiasNosLimitesEDatasIlegiveis)
{
    const std::vector<TipoColuna> tipos { TipoColuna::Data, TipoColuna::Chave };
    LinhasTipadas escritas(tipos), copiadas(tipos), lidas(tipos), escritor(tipos);
    // The reader already holds an unreadable text, so that the part's ids must be mapped.
    lidas.dataArmazenada(0, "??");
    lidas.chave(1, 0);
    lidas.fecharLinha(0);
    qint64 k = 1;
    for (LinhasTipadas *l : { &escritas, &escritor })
        for (const CasoDia &c : CasosDias) {
            if (c.dia)
                l->data(0, QDate::fromJulianDay(*c.dia));
            else
                l->dataArmazenada(0, QByteArrayView(c.armazenada));
            l->chave(1, k);
            l->fecharLinha(k++);
        }
    for (int i = 0; i < escritas.linhas(); ++i)
        copiadas.acrescentarCopia(escritas, i);
    std::vector<quint32> enviados;
    std::vector<std::vector<quint32>> mapas;
    lidas.acrescentar(escritor.tirarParte(enviados, ParteDeLinhas()), mapas);

    const std::pair<const char *, const LinhasTipadas *> caminhos[]
        = { { "escritas", &escritas }, { "copiadas", &copiadas }, { "lidas", &lidas } };
    for (const auto &[caminho, l] : caminhos) {
        const int de = l == &lidas ? 1 : 0;
        ASSERT_EQ(l->linhas(), de + int(std::size(CasosDias)));
        for (size_t i = 0; i < std::size(CasosDias); ++i) {
            const CasoDia &c = CasosDias[i];
            const int linha = de + int(i);
            EXPECT_EQ(l->formatar(linha, 0), QString::fromUtf8(c.mostrada)) << caminho << ": " << c.nome;
            EXPECT_EQ(l->numero(linha, 0), c.numero) << caminho << ": " << c.nome;
            EXPECT_EQ(l->dataIlegivel(linha, 0).has_value(), c.numero == 0) << caminho << ": " << c.nome;
        }
    }
    EXPECT_EQ(lidas.formatar(0, 0), QStringLiteral("??"));

    // Sorted by date: the unreadable ones first, in the order they had, then the days.
    ListaRelatorio lista;
    lista.definirColunas(TabelaColunas().data(QStringLiteral("Data"), 1340).chave(QStringLiteral("ID"), 600));
    lista.definirDados(std::move(escritas));
    lista.definirChaveOrdenacao(0);
    lista.definirOrdem(Qt::AscendingOrder);
    lista.ordenar();
    std::vector<qint64> chaves;
    for (int i = 0; i < lista.numeroLinhas(); ++i)
        chaves.push_back(lista.chaveLinha(i));
    EXPECT_EQ(chaves, (std::vector<qint64> { 6, 7, 9, 10, 11, 4, 2, 8, 1, 3, 5 }));
}

namespace {

// Rows whose key column holds each row's key (`linhas`), in every row, in none or in some.
struct CasoChaves
{
    const char *nome;
    std::vector<qint64> chaves, linhas;
};

const CasoChaves CasosChaves[] = {
    { "a chave da coluna é a da linha", { 3, 1, 2 }, { 3, 1, 2 } },
    { "chaves além de 32 bits", { 5'000'000'000, -7, INT64_MAX, INT64_MIN, 0, 4'294'967'296 },
        { 5'000'000'000, -7, INT64_MAX, INT64_MIN, 0, 4'294'967'296 } },
    { "difere desde a primeira", { 10, 20, 30 }, { 101, 201, 301 } },
    { "difere numa do meio", { 1, 2, 3, 4, 5 }, { 1, 2, 31, 4, 5 } },
    { "difere na última", { 6'000'000'000, 1, 2 }, { 6'000'000'000, 1, 21 } },
    { "linhas sem chave", { 7, 8 }, { 0, 0 } },
    { "os extremos de 32 bits", { INT32_MAX, INT32_MIN, 0 }, { INT32_MAX, INT32_MIN, 0 } },
    { "só a última além de 32 bits", { 1, -2, -3'000'000'000 }, { 1, -2, -3'000'000'000 } },
    { "linhas além de 32 bits, coluna não", { 1, 2, 3 }, { 1, 2, 4'294'967'299 } },
};

} // namespace

// The key column and the row key, written, copied, and handed over in parts cut at every row:
// each row shows its key and keeps its row key, whether the two agree in every row, in none or in
// some; and the rows sort by the key.
TEST(LinhasTipadas, ChaveDaColunaEChaveDaLinha)
{
    const std::vector<TipoColuna> tipos { TipoColuna::Texto, TipoColuna::Chave, TipoColuna::Chave };
    for (const CasoChaves &c : CasosChaves) {
        const size_t n = c.chaves.size();
        const auto escrever = [&](LinhasTipadas &l, size_t i) {
            l.texto(0, QString::number(i));
            l.chave(1, c.chaves[i]);
            // A second key column is kept apart whatever the first does.
            l.chave(2, c.chaves[i]);
            l.fecharLinha(c.linhas[i]);
        };
        LinhasTipadas escritas(tipos), copiadas(tipos);
        for (size_t i = 0; i < n; ++i)
            escrever(escritas, i);
        for (int i = 0; i < escritas.linhas(); ++i)
            copiadas.acrescentarCopia(escritas, i);
        std::vector<std::pair<std::string, LinhasTipadas>> todas;
        todas.emplace_back("escritas", std::move(escritas));
        todas.emplace_back("copiadas", std::move(copiadas));
        for (size_t corte = 0; corte <= n; ++corte) {
            // Rows before the cut written here, the rest handed over as a part.
            LinhasTipadas lidas(tipos), escritor(tipos);
            for (size_t i = 0; i < n; ++i)
                escrever(i < corte ? lidas : escritor, i);
            std::vector<quint32> enviados;
            std::vector<std::vector<quint32>> mapas;
            lidas.acrescentar(escritor.tirarParte(enviados, ParteDeLinhas()), mapas);
            todas.emplace_back("parte desde a linha " + std::to_string(corte), std::move(lidas));
        }
        for (const auto &[caminho, l] : todas) {
            ASSERT_EQ(l.linhas(), int(n)) << c.nome << ", " << caminho;
            for (size_t i = 0; i < n; ++i) {
                const int linha = int(i);
                EXPECT_EQ(l.formatar(linha, 1), QString::number(c.chaves[i])) << c.nome << ", " << caminho;
                EXPECT_EQ(l.numero(linha, 1), c.chaves[i]) << c.nome << ", " << caminho;
                EXPECT_EQ(l.numero(linha, 2), c.chaves[i]) << c.nome << ", " << caminho;
                EXPECT_EQ(l.chaveLinha(linha), c.linhas[i]) << c.nome << ", " << caminho;
            }
        }
    }

    // Sorted by the key column, keys past 32 bits among them; ties keep their order.
    ListaRelatorio lista;
    lista.definirColunas(TabelaColunas().chave(QStringLiteral("ID"), 600).texto(QStringLiteral("Nome"), 1200));
    LinhasTipadas d(lista.modelo()->tipos());
    for (const qint64 k :
        std::vector<qint64> { 5'000'000'000, -7, INT64_MAX, -9'000'000'000'000'000'000, -7, 4'294'967'296 }) {
        d.chave(0, k);
        d.texto(1, QString::number(d.linhas() + 1));
        d.fecharLinha(k);
    }
    lista.definirDados(std::move(d));
    lista.definirChaveOrdenacao(0);
    for (const auto &[ordem, esperadas] :
        { std::pair { Qt::AscendingOrder, QStringList { "4", "2", "5", "6", "1", "3" } },
            std::pair { Qt::DescendingOrder, QStringList { "3", "1", "6", "2", "5", "4" } } }) {
        lista.definirOrdem(ordem);
        lista.ordenar();
        QStringList vistas;
        for (int i = 0; i < lista.numeroLinhas(); ++i)
            vistas << lista.texto(i, 1);
        EXPECT_EQ(vistas, esperadas) << (ordem == Qt::AscendingOrder ? "crescente" : "decrescente");
    }
}

// A row cut before it is closed takes its key with it: the next row's key column is its own.
TEST(LinhasTipadas, LinhaCortadaAntesDeFechadaNaoDeixaSuaChave)
{
    LinhasTipadas l({ TipoColuna::Chave, TipoColuna::Texto });
    l.chave(0, 1);
    l.texto(1, QStringLiteral("um"));
    l.fecharLinha(1);
    l.chave(0, 99);
    l.cortar(1);
    l.chave(0, 2);
    l.texto(1, QStringLiteral("dois"));
    l.fecharLinha(2);
    ASSERT_EQ(l.linhas(), 2);
    EXPECT_EQ(celulas(l, 1), (QStringList { "2", "dois" }));
    EXPECT_EQ(l.chaveLinha(1), 2);
}

// A copy of the first rows without one column: the cells of the other columns as written, in
// their order, the row keys kept, a row not yet closed left out; the rows copied from are unchanged.
TEST(LinhasTipadas, CopiaDasPrimeirasLinhasSemUmaColuna)
{
    LinhasTipadas l(
        { TipoColuna::Chave, TipoColuna::Texto, TipoColuna::Repetido, TipoColuna::Dinheiro, TipoColuna::Data });
    const std::array<QStringList, 3> linhas { QStringList { "7", "um", "Pendente", "R$ 1,50", "02/01/2026" },
        QStringList { "8", "", "Pago", "", "2026/13/40" }, QStringList { "9", "três", "Pendente", "USD 3,00", "" } };
    for (const QStringList &r : linhas) {
        l.chave(0, r[0].toLongLong());
        l.texto(1, r[1]);
        l.repetido(2, r[2]);
        const QStringList valor = r[3].split(u' ');
        l.dinheiro(3, r[3].isEmpty() ? std::nullopt : fmt::lerNumero(valor[1]),
            QByteArrayView(r[3].isEmpty() ? QByteArray() : valor[0].toUtf8()));
        l.dataArmazenada(4, QByteArrayView(r[4].toUtf8()));
        l.fecharLinha(r[0].toLongLong() * 10);
    }
    l.chave(0, 99); // a row not closed
    const struct
    {
        int coluna, linhas;
        int vistas;
    } casos[] = { { 0, 2, 2 }, { 2, 3, 3 }, { 4, 0, 0 }, { 1, 10, 3 } };
    for (const auto &c : casos) {
        const LinhasTipadas copia = l.copiaSemColuna(c.coluna, c.linhas);
        ASSERT_EQ(copia.colunas(), 4) << c.coluna;
        ASSERT_EQ(copia.linhas(), c.vistas) << c.coluna;
        for (int i = 0; i < c.vistas; ++i) {
            QStringList esperadas = linhas[size_t(i)];
            esperadas.removeAt(c.coluna);
            EXPECT_EQ(celulas(copia, i), esperadas) << c.coluna << " " << i;
            EXPECT_EQ(copia.chaveLinha(i), (7 + i) * 10);
        }
    }
    ASSERT_EQ(l.linhas(), 3);
    EXPECT_EQ(celulas(l, 1), (QStringList { "8", "", "Pago", "", "2026/13/40" }));
}

// More distinct texts than two bytes number, in a repeated column and in the prefixes of an
// amount column, with cells without a prefix among them: written, copied, and handed over in
// parts (the reader's ids outgrow two bytes in its third part, the list's in the last): every
// cell shows as written, and the rows sort by their texts.
TEST(LinhasTipadas, MaisDe65535TextosNumaColuna)
{
    constexpr int N = 100'000;
    const std::vector<TipoColuna> tipos { TipoColuna::Repetido, TipoColuna::Dinheiro, TipoColuna::Chave };
    const auto escrever = [](LinhasTipadas &l, int i) {
        l.repetido(0, QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0')));
        // Every third amount without a prefix; the others each with a prefix of its own.
        if (i % 3 == 0)
            l.dinheiro(1, Dinheiro::deDezMilesimos(qint64(i) * 100));
        else
            l.dinheiro(1, Dinheiro::deDezMilesimos(qint64(i) * 100), QByteArrayView(QByteArray::number(i)));
        l.chave(2, i);
        l.fecharLinha(i);
    };
    LinhasTipadas escritas(tipos), copiadas(tipos), lidas(tipos);
    for (int i = 0; i < N; ++i)
        escrever(escritas, i);
    for (int i = 0; i < N; ++i)
        copiadas.acrescentarCopia(escritas, i);
    {
        // The list holds a text of its own first, so that every id of the reader's maps to another.
        lidas.repetido(0, QStringLiteral("antes"));
        lidas.dinheiro(1, std::nullopt, QByteArrayView("US$"), SemValor::Prefixo);
        lidas.chave(2, -1);
        lidas.fecharLinha(-1);
        LinhasTipadas escritor(tipos);
        std::vector<quint32> enviados;
        std::vector<std::vector<quint32>> mapas;
        ParteDeLinhas usada;
        for (const auto &[de, ate] :
            { std::pair { 0, 30'000 }, std::pair { 30'000, 60'000 }, std::pair { 60'000, N } }) {
            for (int i = de; i < ate; ++i)
                escrever(escritor, i);
            ParteDeLinhas p = escritor.tirarParte(enviados, std::move(usada));
            lidas.acrescentar(p, mapas);
            usada = std::move(p);
        }
    }
    EXPECT_EQ(lidas.formatar(0, 0), QStringLiteral("antes"));
    EXPECT_EQ(lidas.formatar(0, 1), QStringLiteral("US$"));
    struct Esperada
    {
        int linha;
        const char *texto, *valor;
    };
    const Esperada esperadas[] = {
        { 0, "t00000", "0,00" },
        { 1, "t00001", "1 0,01" },
        { 65'534, "t65534", "65534 655,34" },
        { 65'535, "t65535", "655,35" },
        { 65'536, "t65536", "65536 655,36" },
        { 99'998, "t99998", "99998 999,98" },
        { 99'999, "t99999", "999,99" },
    };
    const std::pair<const char *, const LinhasTipadas *> caminhos[]
        = { { "escritas", &escritas }, { "copiadas", &copiadas }, { "lidas", &lidas } };
    for (const auto &[caminho, l] : caminhos) {
        const int de = l == &lidas ? 1 : 0;
        ASSERT_EQ(l->linhas(), de + N) << caminho;
        EXPECT_EQ(l->tabela(0).tamanho(), quint32(de + N)) << caminho;
        for (const Esperada &e : esperadas) {
            EXPECT_EQ(l->formatar(de + e.linha, 0), QString::fromUtf8(e.texto)) << caminho << " linha " << e.linha;
            EXPECT_EQ(l->formatar(de + e.linha, 1), QString::fromUtf8(e.valor)) << caminho << " linha " << e.linha;
            EXPECT_EQ(l->chaveLinha(de + e.linha), e.linha) << caminho;
        }
    }

    EXPECT_EQ(chavesEmOrdemDecrescente(TabelaColunas()
                                           .repetido(QStringLiteral("Texto"), 1200)
                                           .dinheiro(QStringLiteral("Valor"), 1200)
                                           .chave(QStringLiteral("ID"), 600),
                  std::move(lidas), 0, { 0, 1, N - 1, N }),
        (std::vector<qint64> { 99'999, 99'998, 0, -1 }));
}

// A long part of a few texts, appended to a list whose table is about to outgrow two bytes an id:
// the ids the part's texts get there no longer fit, and every row keeps its text all the same.
TEST(LinhasTipadas, ParteDePoucosTextosQueJaNaoCabemEmDoisBytes)
{
    const std::vector<TipoColuna> tipos { TipoColuna::Repetido, TipoColuna::Chave };
    LinhasTipadas lista(tipos), escritor(tipos);
    for (int i = 0; i < 65'534; ++i) {
        lista.repetido(0, QStringLiteral("antes %1").arg(i));
        lista.chave(1, i);
        lista.fecharLinha(i);
    }
    const char *const novos[] = { "Pendente", "Concluído", "Cancelado" };
    for (int i = 0; i < 30; ++i) {
        // Now and then a text the list already had.
        escritor.repetido(0, QString::fromUtf8(i % 10 == 9 ? "antes 7" : novos[i % 3]));
        escritor.chave(1, 100'000 + i);
        escritor.fecharLinha(100'000 + i);
    }
    std::vector<quint32> enviados;
    std::vector<std::vector<quint32>> mapas;
    ParteDeLinhas usada;
    lista.acrescentar(escritor.tirarParte(enviados, std::move(usada)), mapas);
    ASSERT_EQ(lista.linhas(), 65'564);
    EXPECT_EQ(lista.tabela(0).tamanho(), 65'537u);
    const std::pair<int, const char *> esperadas[]
        = { { 0, "antes 0" }, { 65'533, "antes 65533" }, { 65'534, "Pendente" }, { 65'535, "Concluído" },
              { 65'536, "Cancelado" }, { 65'543, "antes 7" }, { 65'544, "Concluído" }, { 65'563, "antes 7" } };
    for (const auto &[linha, texto] : esperadas)
        EXPECT_EQ(lista.formatar(linha, 0), QString::fromUtf8(texto)) << "linha " << linha;
    EXPECT_EQ(lista.id(65'536, 0), 65'536u);
    EXPECT_EQ(lista.id(65'563, 0), lista.id(7, 0));
}

// Amounts, keys and digits kept four bytes each while they fit, then eight from the first that
// does not: every row shows and sorts as written, however it came into the list (written, copied,
// handed over in parts, joined), the empty amount apart from the one number it is kept as.
TEST(LinhasTipadas, NumerosQueDeixamDeCaberEmQuatroBytes)
{
    const std::vector<TipoColuna> tipos { TipoColuna::Chave, TipoColuna::Dinheiro, TipoColuna::Chave,
        TipoColuna::Identificador };
    struct Linha
    {
        std::optional<qint64> valor; // ten-thousandths
        const char *prefixo; // none: null
        qint64 chave;
        const char *documento;
        const char *mostrado;
        qint64 numero;
    };
    const qint64 vazio = LinhasTipadas::Vazio;
    const auto escreverValor = [](LinhasTipadas &l, int c, const auto &k) {
        const std::optional<Dinheiro> v = k.valor ? std::optional(Dinheiro::deDezMilesimos(*k.valor)) : std::nullopt;
        if (k.prefixo)
            l.dinheiro(c, v, QByteArrayView(k.prefixo), SemValor::Prefixo);
        else
            l.dinheiro(c, v);
    };
    // The first four fit four bytes (the key column and the amounts), the next do not.
    const Linha curtas[] = {
        { 2'147'483'647, nullptr, 7, "01310-100", "214.748,36", 2'147'483'647 },
        { -2'147'483'647, "R$", -7, "01310-100", "R$ -214.748,36", -2'147'483'647 },
        { std::nullopt, nullptr, 0, "", "", vazio },
        { std::nullopt, "USD", 2'147'483'647, "", "USD", vazio },
    };
    const Linha longas[] = {
        { 2'147'483'648, nullptr, 3'000'000'000, "123.456.789-09", "214.748,36", 2'147'483'648 },
        { -2'147'483'648, nullptr, -2'147'483'648, "", "-214.748,36", -2'147'483'648 },
        { std::nullopt, nullptr, 1, "", "", vazio },
        { 1'0000, "R$", 1, "", "R$ 1,00", 1'0000 },
    };
    const auto escrever = [&escreverValor](LinhasTipadas &l, const Linha &k, qint64 linha) {
        l.chave(0, linha);
        escreverValor(l, 1, k);
        l.chave(2, k.chave);
        l.identificador(3, QString::fromUtf8(k.documento));
        l.fecharLinha(linha);
    };
    const auto conferir = [](const LinhasTipadas &l, const std::vector<Linha> &esperadas, const char *caminho) {
        ASSERT_EQ(l.linhas(), int(esperadas.size())) << caminho;
        for (int i = 0; i < l.linhas(); ++i) {
            const Linha &e = esperadas[size_t(i)];
            EXPECT_EQ(l.formatar(i, 1), QString::fromUtf8(e.mostrado)) << caminho << " linha " << i;
            EXPECT_EQ(l.numero(i, 1), e.numero) << caminho << " linha " << i;
            EXPECT_EQ(l.numero(i, 2), e.chave) << caminho << " linha " << i;
            EXPECT_EQ(l.formatar(i, 3), QString::fromUtf8(e.documento)) << caminho << " linha " << i;
            EXPECT_EQ(l.chaveLinha(i), i) << caminho;
        }
    };
    std::vector<Linha> todas(std::begin(curtas), std::end(curtas));
    todas.insert(todas.end(), std::begin(longas), std::end(longas));

    // Written one by one: short, then long.
    LinhasTipadas escritas(tipos);
    for (size_t i = 0; i < todas.size(); ++i)
        escrever(escritas, todas[i], qint64(i));
    conferir(escritas, todas, "escritas");

    // Copied row by row.
    LinhasTipadas copiadas(tipos);
    for (int i = 0; i < escritas.linhas(); ++i)
        copiadas.acrescentarCopia(escritas, i);
    conferir(copiadas, todas, "copiadas");

    // In parts: a short part, a long one, a short one again, into a list that holds short numbers
    // and then long ones.
    LinhasTipadas lidas(tipos), escritor(tipos);
    std::vector<quint32> enviados;
    std::vector<std::vector<quint32>> mapas;
    ParteDeLinhas usada;
    std::vector<Linha> esperadasLidas;
    for (const std::vector<Linha> &parte : { std::vector<Linha>(std::begin(curtas), std::end(curtas)),
             std::vector<Linha>(std::begin(longas), std::end(longas)),
             std::vector<Linha>(std::begin(curtas), std::end(curtas)) }) {
        for (const Linha &k : parte) {
            escrever(escritor, k, qint64(esperadasLidas.size()));
            esperadasLidas.push_back(k);
        }
        ParteDeLinhas p = escritor.tirarParte(enviados, std::move(usada));
        lidas.acrescentar(p, mapas);
        usada = std::move(p);
    }
    conferir(lidas, esperadasLidas, "em partes");

    // An amount of exactly INT32_MIN ten-thousandths first: it is no empty cell.
    LinhasTipadas primeira(tipos);
    escrever(primeira, longas[1], 0);
    escrever(primeira, curtas[2], 1);
    conferir(primeira, { longas[1], curtas[2] }, "o menor primeiro");

    // Joined column by column (no key column): a short origin and a long one, interleaved.
    const std::vector<TipoColuna> soValores { TipoColuna::Dinheiro };
    LinhasTipadas curta(soValores), longa(soValores), juntas(soValores);
    for (const Linha &k : curtas) {
        escreverValor(curta, 0, k);
        curta.fecharLinha(1);
    }
    for (const Linha &k : longas) {
        escreverValor(longa, 0, k);
        longa.fecharLinha(2);
    }
    juntas.juntarIntercaladas({ &curta, &longa }, { 0, quint64(1) << 32, 1, (quint64(1) << 32) | 1, 3 });
    const std::pair<const char *, qint64> juntadas[]
        = { { "214.748,36", 2'147'483'647 }, { "214.748,36", 2'147'483'648 }, { "R$ -214.748,36", -2'147'483'647 },
              { "-214.748,36", -2'147'483'648 }, { "USD", vazio } };
    ASSERT_EQ(juntas.linhas(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(juntas.formatar(i, 0), QString::fromUtf8(juntadas[i].first)) << "juntas linha " << i;
        EXPECT_EQ(juntas.numero(i, 0), juntadas[i].second) << "juntas linha " << i;
    }

    // Sorted by amount, the long and the short alike, the empty ones as zero.
    EXPECT_EQ(chavesEmOrdemDecrescente(TabelaColunas()
                                           .chave(QStringLiteral("ID"), 600)
                                           .dinheiro(QStringLiteral("Valor"), 1200)
                                           .chave(QStringLiteral("Chave"), 600)
                                           .identificador(QStringLiteral("Documento"), 1200),
                  std::move(lidas), 1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }),
        (std::vector<qint64> { 4, 0, 8, 7, 2, 3, 6, 10, 11, 1, 9, 5 }));
}

// Texts alike in length or in their first bytes, the empty one among them, each keep one id,
// before the table holds many and after.
TEST(TabelaTextos, CadaTextoUmId)
{
    // Past the first few, texts that differ in one byte at their start, middle or end, on either
    // side of eight and sixteen bytes; each looked up again from a copy of its own.
    const char *const textos[] = { "Pendente", "", "Pendentes", "pendente", "a", "b", "ab", "Pendentf", "Concluído",
        "Conclu", "x", "Pendente ", "R$", "US$", "abc", "abd", "xbc", "abcd", "abce", "abcdefg", "abcdefh", "Abcdefg",
        "abcdefgh", "abcdefgi", "abcdefghi", "abcdefghj", "abcdefgXi", "Papelaria Ltda 1", "Papelaria Ltda 2",
        "papelaria Ltda 1", "Papelaria Ltda 12", "Papelaria Ltda 13", "Papelaria Xtda 12" };
    TabelaTextos t;
    quint32 esperado = 0;
    for (const char *texto : textos)
        EXPECT_EQ(t.id(QByteArrayView(texto)), esperado++) << texto;
    esperado = 0;
    for (const char *texto : textos) {
        const QByteArray copia(texto);
        EXPECT_EQ(t.id(QByteArrayView(copia)), esperado) << texto;
        EXPECT_EQ(t.texto(esperado++), QString::fromUtf8(texto));
    }
    EXPECT_EQ(t.tamanho(), 33u);
}
