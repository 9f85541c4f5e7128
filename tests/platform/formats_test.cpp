/*
 * Pins down how amounts, dates, colours and screen measures are turned into text and back, mostly
 * through tables of input and expected result. Amounts are counted in whole ten-thousandths, so
 * 10000 stands for 1,00 and sums carry no binary fraction error. Single amounts are added into a
 * wider sum type, which can go past 64 bits and be divided, compared or taken as a percentage.
 * Where no result exists, as with unreadable text or zero parts, an empty optional is expected
 * instead of a made-up number. Each test builds its own values, so none depends on the order of
 * running.
 */
#include "platform/formats.h"
#include "support/nomes.h"

#include <gtest/gtest.h>
#include <limits>

using namespace plataforma;

struct CasoDinheiro
{
    const char *texto;
    // Empty when the text must be refused. Otherwise ten-thousandths: "0,01" gives 100.
    std::optional<qint64> dezMilesimos;
};

class LerDinheiro : public ::testing::TestWithParam<CasoDinheiro>
{
};

TEST_P(LerDinheiro, LeOFormatoBrasileiro)
{
    const auto &c = GetParam();
    const auto d = Dinheiro::ler(QString::fromUtf8(c.texto));
    // Stops the case when only one side has a value, so the comparison below never dereferences an
    // empty expectation.
    ASSERT_EQ(d.has_value(), c.dezMilesimos.has_value()) << c.texto;
    if (d)
        EXPECT_EQ(d->dezMilesimos(), *c.dezMilesimos) << c.texto;
}

// A lone dot is read by what follows it: "1.234" has a group of three and means 1234,00, but
// "1234.56" means 1234,56. With a comma present the dots have to group properly, so "1.23.4,00" is
// refused, as is "1,234.56" in the English order. The fifth decimal rounds: "0,00005" becomes 1. A
// currency mark is accepted before a number but not alone.
INSTANTIATE_TEST_SUITE_P(Casos, LerDinheiro,
    ::testing::Values(CasoDinheiro { "1.234,56", 12345600 }, CasoDinheiro { "1234,56", 12345600 },
        CasoDinheiro { "0,01", 100 }, CasoDinheiro { ",5", 5000 }, CasoDinheiro { "-10", -100000 },
        CasoDinheiro { "R$ 1.234,56", 12345600 }, CasoDinheiro { "USD 3,00", 30000 },
        CasoDinheiro { "1.000.000.000,00", 10000000000000LL }, CasoDinheiro { "1234.56", 12345600 },
        CasoDinheiro { "1.234", 12340000 }, CasoDinheiro { "10,40", 104000 }, CasoDinheiro { "0,00005", 1 },
        CasoDinheiro { "", std::nullopt }, CasoDinheiro { "abc", std::nullopt }, CasoDinheiro { "1,2,3", std::nullopt },
        CasoDinheiro { "12a,00", std::nullopt }, CasoDinheiro { "1.23.4,00", std::nullopt },
        CasoDinheiro { "R$", std::nullopt }, CasoDinheiro { "1,234.56", std::nullopt }),
    [](const auto &info) { return teste::nomeTeste(info.param.texto, teste::Simbolos::PorExtenso); });

TEST(Formatos, ValorComMilharesEDuasCasas)
{
    struct
    {
        // The cases include halves rounding up (0.005 gives 0,01), a carry that opens a new
        // thousands group (999.995), and a small negative that must not show as "-0,00".
        double v;
        const char *texto;
    } casos[] = { { 0, "0,00" }, { 1234.56, "1.234,56" }, { 1234567.891, "1.234.567,89" }, { -5, "-5,00" },
        { 0.005, "0,01" }, { -0.001, "0,00" }, { 999.995, "1.000,00" }, { 100, "100,00" } };
    for (const auto &c : casos)
        EXPECT_EQ(fmt::valor(c.v), QString::fromUtf8(c.texto)) << c.v;
}

TEST(Formatos, SomaExataEmDinheiro)
{
    Dinheiro soma;
    // Ten times 0.1 added as doubles gives slightly less than 1. Here each step is first turned
    // into exactly 1000 ten-thousandths, so the total is exactly 10000.
    for (int i = 0; i < 10; ++i)
        soma += Dinheiro::deDouble(0.1);
    EXPECT_EQ(soma, Dinheiro::deDezMilesimos(10000));
    EXPECT_EQ(soma.formatar(), QStringLiteral("1,00"));
}

TEST(Formatos, DatasCurtasLongasEGravadas)
{
    const QDate d(2026, 12, 14);
    EXPECT_EQ(fmt::data(d), QStringLiteral("14/12/2026"));
    // Stored dates put the year first with fixed widths, so comparing them as text also puts them
    // in date order.
    EXPECT_EQ(fmt::dataBanco(d), QStringLiteral("2026/12/14"));
    EXPECT_EQ(fmt::dataLonga(d), QStringLiteral("segunda-feira, 14 de dezembro de 2026"));
    EXPECT_EQ(fmt::horaLonga(QTime(8, 5, 3)), QStringLiteral("08:05:03"));
    EXPECT_EQ(fmt::nomeMes(3), QStringLiteral("março"));
    EXPECT_EQ(fmt::nomeMesMaiusculo(12), QStringLiteral("Dezembro"));
    // An invalid date gives empty text, not a date full of zeros.
    EXPECT_EQ(fmt::data(QDate()), QString());
}

TEST(Formatos, LerDataNasDuasFormas)
{
    // The slashed form starting with the day means 2 January here, not 1 February; a leading
    // four-digit year switches the order.
    EXPECT_EQ(fmt::lerData(QStringLiteral("02/01/2024")), QDate(2024, 1, 2));
    EXPECT_EQ(fmt::lerData(QStringLiteral("2024/01/02")), QDate(2024, 1, 2));
    EXPECT_EQ(fmt::lerData(QStringLiteral("2024-01-02")), QDate(2024, 1, 2));
    // A day that the month lacks is refused, not rolled over into March.
    EXPECT_FALSE(fmt::lerData(QStringLiteral("31/02/2026")).isValid());
    EXPECT_FALSE(fmt::lerData(QStringLiteral("")).isValid());
    EXPECT_FALSE(fmt::lerData(QStringLiteral("amanhã")).isValid());
    EXPECT_EQ(fmt::dataDoBanco(QStringLiteral("2026/12/14")), QStringLiteral("14/12/2026"));
    // Unlike lerData, this conversion has no failure result: text it cannot read comes back
    // unchanged.
    EXPECT_EQ(fmt::dataDoBanco(QStringLiteral("ontem")), QStringLiteral("ontem"));
}

TEST(Formatos, CoresDosArquivosIni)
{
    struct
    {
        const char *texto;
        // The number holds blue, green and red from the highest byte to the lowest. "&H80FF&" is
        // 0080FF, so blue 0, green 128, red 255; plain "255" is pure red. The fallback colour (1,
        // 2, 3) matches no valid case, so seeing it proves that the text was refused.
        QColor cor;
    } casos[] = { { "&HC0FFFF", QColor(255, 255, 192) }, { "&H00C0FFFF&", QColor(255, 255, 192) },
        { "vbred", QColor(255, 0, 0) }, { "vbBlack", QColor(0, 0, 0) }, { "255", QColor(255, 0, 0) },
        { "&H800000", QColor(0, 0, 128) }, { "&H80FF&", QColor(255, 128, 0) }, { "azul", QColor(1, 2, 3) },
        { "", QColor(1, 2, 3) }, { "&HZZ", QColor(1, 2, 3) } };
    for (const auto &c : casos)
        EXPECT_EQ(fmt::corVB(QString::fromUtf8(c.texto), QColor(1, 2, 3)), c.cor) << c.texto;
    EXPECT_EQ(fmt::corParaVB(QColor(255, 255, 192)), QStringLiteral("&HC0FFFF"));
}

TEST(Formatos, TwipsEPixelsIdaEVolta)
{
    const int px = fmt::twipsParaPixels(1440);
    EXPECT_GT(px, 0);
    // The trip passes through whole pixels, so it may lose a fraction of one; 15 twips is one
    // pixel at 96 dots per inch.
    EXPECT_NEAR(fmt::pixelsParaTwips(px), 1440, 15);
}

// Ten of the largest amounts add up without wrapping to a negative figure.
TEST(Formatos, SomaLargaNaoEstoura)
{
    SomaDinheiro s;
    const Dinheiro maior = Dinheiro::deDezMilesimos(Dinheiro::MaximoDezMilesimos);
    for (int i = 0; i < 1000; ++i)
        s += maior;
    EXPECT_EQ(s.formatar(), QStringLiteral("999.999.999.999.990,00"));
    // The sum can still be shown, but it no longer fits a single amount, so converting it back
    // gives nothing.
    EXPECT_FALSE(s.dinheiro().has_value());
    SomaDinheiro neg;
    neg += Dinheiro::deDezMilesimos(-12345);
    // -12345 is -1,2345; only the display is rounded to the cent.
    EXPECT_EQ(neg.formatar(), QStringLiteral("-1,23"));

    // An amount times a count past 64 bits stays exact.
    SomaDinheiro vezes;
    vezes.acrescentar(maior, 3'000'000'000LL);
    EXPECT_EQ(vezes.formatar(), QStringLiteral("2.999.999.999.999.970.000.000,00"));
    // Takes away seven times 0,01 from the huge total, and the 0,07 still shows in the last
    // digits.
    vezes.acrescentar(Dinheiro::deDezMilesimos(-100), 7);
    EXPECT_EQ(vezes.formatar(), QStringLiteral("2.999.999.999.999.969.999.999,93"));
}

// A sum shared into whole parts, rounded to the ten-thousandth with halves away from zero, in
// both signs; no parts gives nothing.
TEST(Formatos, SomaDivididaArredondaMetadesParaLongeDoZero)
{
    struct
    {
        // The parts may be negative too. The sign of the quotient is settled first: 10 / -4 is
        // -2,5, which moves away from zero to -3.
        qint64 dezMilesimos, partes, esperado;
    } casos[] = {
        { 10'000'000, 31, 322'581 }, // 1.000,00 / 31 = 32,258064…
        { 7, 2, 4 }, // 3,5 → 4
        { 5, 2, 3 }, // 2,5 → 3
        { -5, 2, -3 },
        { 10, -4, -3 },
        { -10, -4, 3 },
        { 9, 4, 2 }, // 2,25 → 2
        { -9, 4, -2 },
        { 0, 29, 0 },
    };
    for (const auto &c : casos) {
        const std::optional<SomaDinheiro> q = SomaDinheiro(Dinheiro::deDezMilesimos(c.dezMilesimos)).dividida(c.partes);
        ASSERT_TRUE(q.has_value());
        // The sum's count is wider than 64 bits, so it is narrowed for the comparison; these small
        // results fit.
        EXPECT_EQ(qint64(q->dezMilesimos()), c.esperado) << c.dezMilesimos << " / " << c.partes;
    }
    EXPECT_FALSE(SomaDinheiro(Dinheiro::deDezMilesimos(100)).dividida(0).has_value());
    // A sum past 64 bits divides exactly too.
    SomaDinheiro grande;
    grande.acrescentar(Dinheiro::deDezMilesimos(Dinheiro::MaximoDezMilesimos), 3);
    EXPECT_EQ(grande.dividida(3)->formatar(), QStringLiteral("999.999.999.999,99"));
}

// A percentage of a sum: the rate has four decimals too; one rounding, halves away from zero.
TEST(Formatos, PorcentoDeUmaSoma)
{
    struct
    {
        // Both figures are in ten-thousandths, so the result is soma x taxa / 1.000.000. For 10 %
        // of 1.500,00 that is 15.000.000 x 100.000 / 1.000.000 = 1.500.000.
        qint64 soma, taxa, esperado;
    } casos[] = {
        { 15'000'000, 100'000, 1'500'000 }, // 10 % of 1.500,00 = 150,00
        { 10'000'000, 25'000, 250'000 }, // 2,5 % of 1.000,00 = 25,00
        { 10'000'000, -100'000, -1'000'000 }, // -10 %
        { 1, 500'000, 1 }, // 50 % of 0,0001 = 0,00005 → 0,0001
        { -1, 500'000, -1 },
        { 1, 400'000, 0 }, // 40 % of 0,0001 → 0
        { 0, 999'999, 0 },
    };
    for (const auto &c : casos) {
        const std::optional<SomaDinheiro> r
            = SomaDinheiro(Dinheiro::deDezMilesimos(c.soma)).porcento(Dinheiro::deDezMilesimos(c.taxa));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(qint64(r->dezMilesimos()), c.esperado) << c.soma << " x " << c.taxa;
    }
    // Past 128 bits there is no product.
    SomaDinheiro enorme;
    // The sum itself, about 9,2 x 10^33, still fits in 128 bits. Multiplying it by a rate of 9,2 x
    // 10^18 does not, and the answer must be empty instead of wrapped.
    enorme.acrescentar(Dinheiro::deDezMilesimos(std::numeric_limits<qint64>::max()), 1'000'000'000'000'000LL);
    EXPECT_FALSE(enorme.porcento(Dinheiro::deDezMilesimos(std::numeric_limits<qint64>::max())).has_value());
}

TEST(Formatos, NumeroNaFormaSimples)
{
    struct
    {
        // Expected without thousands dots and without trailing zeros, so 10'505'000 gives
        // "1050,5". The smallest 64-bit value is included because negating it to print its digits
        // would overflow in 64 bits.
        qint64 dezMilesimos;
        const char *esperado;
    } casos[] = {
        { 10'200'000, "1020" },
        { 3'533'333, "353,3333" },
        { 10'505'000, "1050,5" },
        { -30'000, "-3" },
        { 0, "0" },
        { 1, "0,0001" },
        { -12'345'678'900, "-1234567,89" },
        { std::numeric_limits<qint64>::min(), "-922337203685477,5808" },
    };
    for (const auto &c : casos)
        EXPECT_EQ(fmt::numero(Dinheiro::deDezMilesimos(c.dezMilesimos)), QString::fromUtf8(c.esperado));
}

TEST(Formatos, SomasComparadasESubtraidas)
{
    // A single amount converts to a sum implicitly, which the mixed comparisons at the end also
    // rely on.
    const SomaDinheiro meta = Dinheiro::deDezMilesimos(10'000'000);
    SomaDinheiro soma;
    soma += Dinheiro::deDezMilesimos(4'000'000);
    EXPECT_LT(soma, meta);
    EXPECT_GT(meta, soma);
    EXPECT_EQ((meta - soma).formatar(), QStringLiteral("600,00"));
    EXPECT_EQ((soma - meta).formatar(), QStringLiteral("-600,00"));
    EXPECT_EQ((soma + meta).formatar(), QStringLiteral("1.400,00"));
    // An amount meets a sum without a cast, on either side.
    EXPECT_TRUE(Dinheiro::deDezMilesimos(4'000'000) == soma);
    EXPECT_TRUE(soma <= Dinheiro::deDezMilesimos(4'000'000));
    EXPECT_TRUE(Dinheiro::deDezMilesimos(4'000'001) > soma);
}

// Text read to the cent rounds once, at the cent: the third decimal decides, never a rounding to
// the fourth first.
TEST(Formatos, TextoLidoAoCentavo)
{
    struct
    {
        const char *texto;
        // 12,344951 shows the difference: rounded first to 12,3450 it would then become 12,35, but
        // a single rounding at the cent gives 12,34, or 123400.
        std::optional<qint64> dezMilesimos;
    } casos[] = { { "12,345", 123500 }, { "12,344951", 123400 }, { "-0,005", -100 }, { "1.234,565", 12345700 },
        { "0,994", 9900 }, { "0,995", 10000 }, { "abc", std::nullopt } };
    for (const auto &c : casos) {
        const auto d = Dinheiro::ler(QString::fromUtf8(c.texto), 2);
        ASSERT_EQ(d.has_value(), c.dezMilesimos.has_value()) << c.texto;
        if (d)
            EXPECT_EQ(d->dezMilesimos(), *c.dezMilesimos) << c.texto;
    }
    EXPECT_EQ(Dinheiro::lerDecimal("12.344951")->dezMilesimos(), 123400);
    // The second argument sets the decimals kept. With 4, 12.34449 becomes 12,3445; the call above
    // leaves it out and rounds to the cent.
    EXPECT_EQ(Dinheiro::lerDecimal("12.34449", 4)->dezMilesimos(), 123445);
    EXPECT_FALSE(Dinheiro::lerDecimal("1e14").has_value());
    // Just below the refused 10^14: the third decimal, 4, rounds down, so the amount stays under
    // that figure.
    EXPECT_EQ(Dinheiro::lerDecimal("99999999999999.994")->formatar(), QStringLiteral("99.999.999.999.999,99"));
}
