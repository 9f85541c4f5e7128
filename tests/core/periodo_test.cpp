// The typed period: its two ends for each kind, month ends and leap years, the name it carries,
// and the condition it puts on a stored date column.
#include "core/periodo.h"

#include <gtest/gtest.h>

using nucleo::Periodo;

namespace {

// One row of the table test: a period and what it must report about itself.
struct CasoPeriodo
{
    // Becomes part of the GoogleTest test name, so it has to be unique and use only ASCII letters,
    // digits and underscores.
    const char *nome;
    Periodo periodo;
    const char *de; // "yyyy/MM/dd", empty for none
    const char *ate;
    // Both ends count, so a single day gives 1, and 31 January to 1 March 2026 gives 1 + 28 + 1 =
    // 30.
    qint64 dias;
    const char *legenda;
};

// The February rows pin the century rule: 1900 has 28 days, 2000 has 29. The last seven days span
// eight dates because today is added: 26 February to 5 March 2026 is 3 + 5. Across 29 February the
// start moves to the 27th and the count stays 8. A month's caption leaves out the year, while a
// half-year's includes it.
const CasoPeriodo Casos[] = {
    { "dia", Periodo::dia(QDate(2026, 12, 14)), "2026/12/14", "2026/12/14", 1, "14/12/2026" },
    { "fevereiro_bissexto", Periodo::mes(2024, 2), "2024/02/01", "2024/02/29", 29, "fevereiro" },
    { "fevereiro_comum", Periodo::mes(2026, 2), "2026/02/01", "2026/02/28", 28, "fevereiro" },
    { "fevereiro_de_1900_nao_bissexto", Periodo::mes(1900, 2), "1900/02/01", "1900/02/28", 28, "fevereiro" },
    { "fevereiro_de_2000_bissexto", Periodo::mes(2000, 2), "2000/02/01", "2000/02/29", 29, "fevereiro" },
    { "abril_tem_30", Periodo::mes(2026, 4), "2026/04/01", "2026/04/30", 30, "abril" },
    { "dezembro_vira_o_ano", Periodo::mes(2026, 12), "2026/12/01", "2026/12/31", 31, "dezembro" },
    { "mes_de_um_dia", Periodo::mesDe(QDate(2026, 3, 31)), "2026/03/01", "2026/03/31", 31, "março" },
    { "ano_bissexto", Periodo::ano(2024), "2024/01/01", "2024/12/31", 366, "2024" },
    { "primeiro_semestre", Periodo::semestre(2026, 1), "2026/01/01", "2026/06/30", 181, "1º semestre de 2026" },
    { "primeiro_semestre_bissexto", Periodo::semestre(2024, 1), "2024/01/01", "2024/06/30", 182,
        "1º semestre de 2024" },
    { "segundo_semestre", Periodo::semestre(2026, 2), "2026/07/01", "2026/12/31", 184, "2º semestre de 2026" },
    // Today and the seven days before it.
    { "ultimos_7_dias", Periodo::ultimosDias(QDate(2026, 3, 5), 7), "2026/02/26", "2026/03/05", 8, "Ultimos 7 dias" },
    { "ultimos_7_dias_sobre_29_de_fevereiro", Periodo::ultimosDias(QDate(2024, 3, 5), 7), "2024/02/27", "2024/03/05", 8,
        "Ultimos 7 dias" },
    { "entre_datas", Periodo::entre(QDate(2026, 1, 31), QDate(2026, 3, 1)), "2026/01/31", "2026/03/01", 30,
        "31/01/2026 a 01/03/2026" },
    { "entre_o_mesmo_dia", Periodo::entre(QDate(2026, 1, 31), QDate(2026, 1, 31)), "2026/01/31", "2026/01/31", 1,
        "31/01/2026 a 31/01/2026" },
};

class Periodos : public ::testing::TestWithParam<CasoPeriodo>
{
};

} // namespace

TEST_P(Periodos, PontasDiasELegenda)
{
    const CasoPeriodo &c = GetParam();
    EXPECT_EQ(c.periodo.de.toString(QStringLiteral("yyyy/MM/dd")), QString::fromLatin1(c.de));
    EXPECT_EQ(c.periodo.ate.toString(QStringLiteral("yyyy/MM/dd")), QString::fromLatin1(c.ate));
    EXPECT_EQ(c.periodo.dias(), c.dias);
    // Captions such as "março" and "1º semestre" hold non-ASCII characters, so they are decoded as
    // UTF-8; the dates above are plain ASCII.
    EXPECT_EQ(c.periodo.legenda, QString::fromUtf8(c.legenda));
    // An ordinary period is neither all time nor empty; the two states are asked for separately
    // and must not be confused.
    EXPECT_FALSE(c.periodo.todoTempo());
    EXPECT_FALSE(c.periodo.nenhum());
}

INSTANTIATE_TEST_SUITE_P(Casos, Periodos, ::testing::ValuesIn(Casos),
    [](const ::testing::TestParamInfo<CasoPeriodo> &i) { return std::string(i.param.nome); });

TEST(Periodo, ContemAsDuasPontasENadaFora)
{
    // A leap February puts the upper edge on the 29th, so an end fixed at 28 would show up here.
    const Periodo p = Periodo::mes(2024, 2);
    EXPECT_FALSE(p.contem(QDate(2024, 1, 31)));
    EXPECT_TRUE(p.contem(QDate(2024, 2, 1)));
    EXPECT_TRUE(p.contem(QDate(2024, 2, 29)));
    EXPECT_FALSE(p.contem(QDate(2024, 3, 1)));
    EXPECT_TRUE(Periodo::todos().contem(QDate(1900, 1, 1)));
}

// A start after the end, or a missing end, is a period of no day: never all time.
TEST(Periodo, InicioDepoisDoFimOuPontaVaziaNaoSelecionaNada)
{
    // The first pair is reversed by a single day, the smallest possible inversion; the others lack
    // one end or both.
    for (const Periodo &p : { Periodo::entre(QDate(2026, 3, 2), QDate(2026, 3, 1)),
             Periodo::entre(QDate(2026, 3, 1), QDate()), Periodo::entre(QDate(), QDate()) }) {
        EXPECT_TRUE(p.nenhum());
        EXPECT_FALSE(p.todoTempo());
        // 1 March is itself an end of the first two periods, and even so it does not belong to
        // them.
        EXPECT_FALSE(p.contem(QDate(2026, 3, 1)));
        EXPECT_EQ(p.dias(), 0);
        EXPECT_TRUE(p.meses().empty());
        const nucleo::CondicaoSql c = nucleo::condicaoPeriodo(QStringLiteral("data"), p);
        // The condition 0 is false for every row in SQL, so a query built with it returns nothing
        // and needs no parameters.
        EXPECT_EQ(c.sql, QStringLiteral("0"));
        EXPECT_TRUE(c.parametros.isEmpty());
    }
}

TEST(Periodo, MesesDoSegundoSemestre)
{
    // Each month comes back as a period of its own, with its own ends and caption, in calendar
    // order.
    const std::vector<Periodo> m = Periodo::semestre(2026, 2).meses();
    QStringList r;
    for (const Periodo &p : m)
        r << p.legenda + u' ' + p.de.toString(QStringLiteral("dd")) + u'-' + p.ate.toString(QStringLiteral("dd/MM"));
    EXPECT_EQ(r,
        (QStringList { "julho 01-31/07", "agosto 01-31/08", "setembro 01-30/09", "outubro 01-31/10",
            "novembro 01-30/11", "dezembro 01-31/12" }));
    // Months touched only in part count too, and the split crosses the year: December, January and
    // February make 3.
    EXPECT_EQ(Periodo::entre(QDate(2025, 12, 20), QDate(2026, 2, 3)).meses().size(), 3);
}

TEST(Periodo, CondicaoNaColunaComParametros)
{
    struct Caso
    {
        Periodo periodo;
        const char *sql;
        QVariantList parametros;
    };
    // A single day needs one comparison and one parameter, a longer period needs BETWEEN with two.
    // Dates are bound as zero-padded year/month/day text, whose alphabetical order is also date
    // order; without the padding, BETWEEN would select wrong rows.
    const Caso casos[] = {
        { Periodo::todos(), "", {} },
        { Periodo::dia(QDate(2026, 12, 14)), "vencimento = ?", { QStringLiteral("2026/12/14") } },
        { Periodo::mes(2024, 2), "vencimento BETWEEN ? AND ?",
            { QStringLiteral("2024/02/01"), QStringLiteral("2024/02/29") } },
    };
    for (const Caso &c : casos) {
        const nucleo::CondicaoSql r = nucleo::condicaoPeriodo(QStringLiteral("vencimento"), c.periodo);
        EXPECT_EQ(r.sql, QString::fromLatin1(c.sql));
        // The order matters as well as the values: the start must fill the first placeholder and
        // the end the second.
        EXPECT_EQ(r.parametros, c.parametros);
    }
}

TEST(Periodo, MesDaCaixaDeMeses)
{
    struct Caso
    {
        const char *texto;
        int mes;
    };
    // Case and outer blanks are ignored, but the rest must match a month name in full: "Marco"
    // without the cedilla, the number 13 and "Janeiro/2024" all give 0, which no real month uses.
    const Caso casos[] = {
        { "Janeiro", 1 },
        { "Março", 3 },
        { "julho", 7 },
        { "Julho", 7 },
        { "DEZEMBRO", 12 },
        { " setembro ", 9 },
        { "", 0 },
        { "13", 0 },
        { "Marco", 0 },
        { "Janeiro/2024", 0 },
    };
    for (const Caso &c : casos)
        EXPECT_EQ(nucleo::mesListado(QString::fromUtf8(c.texto)), c.mes) << c.texto;
}
