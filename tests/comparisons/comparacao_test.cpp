// The comparison of two periods of one ledger: the figures of years and months on either date,
// against a small fixture whose sums are worked out by hand in the comments, and the plain and
// HTML texts the windows show and write.
#include "support/dados.h"
#include "support/fixture.h"

#include "comparisons/comparacao.h"
#include "core/conexao.h"

using namespace plataforma;
using namespace nucleo;
using namespace comparacoes;
using teste::Dados;

namespace {

// Runs the comparison engine directly, with no window open. The class fills a database with nine
// payables and two receivables; one test then compares pairs of periods on both dates, and the
// other two check the wording made from a finished comparison. Data goes from the rows through
// comparar to the lines primeiro, segundo and diferenca, and from those to resumo and resultado,
// which give a plain and an HTML text. The sums depend on the rows taken together, so a changed
// row in gravar shifts the expected figures of the periods its two dates fall in.
class Motor : public teste::Ambiente
{
protected:
    // The order matters: the base environment comes up first, then the database is created, and
    // the rows go in last because they need its tables. GoogleTest calls this before each test, so
    // each one finds the rows already written.
    void SetUp() override
    {
        teste::Ambiente::SetUp();
        criarBanco();
        gravar();
    }

    static void gravar()
    {
        struct Fato
        {
            bool pagar;
            // QVariant lets a row hold what a typed field could not: a date written day first as
            // text, and an amount that is null rather than zero.
            QVariant data, vencimento, estatus, valor;
        };
        const QString Pendente = QStringLiteral("Pendente");
        const QString Concluido = QStringLiteral("Concluído");
        // Pending is told by the word alone, whatever its case: "Pendente", "PENDENTE" and
        // "pendente" all count as pending. The blank status and "Pendente " with its trailing
        // space count as concluded. So the concluded 1.008,00 of 2024 is 5,00 + 1.000,00 + 3,00
        // over four entries, the fourth being the row with a null amount, which adds to the count
        // and not to the sum.
        const Fato fatos[] = {
            { true, "2023/03/10", "2023/03/20", Pendente, 100.0 },
            { true, "2023/03/15", "2023/04/05", Concluido, 40.5 },
            { true, "2023/12/28", "2024/01/10", QStringLiteral("PENDENTE"), 250.0 }, // due in the next year
            { true, "2024/03/02", "2024/03/30", QStringLiteral("pendente"), 10.25 },
            { true, "2024/03/31", "2024/04/02", QStringLiteral(""), 5.0 }, // no status: concluded
            { true, "2024/04/01", "2024/04/30", Concluido, 1000.0 },
            { true, "15/03/2024", "2024/03/15", Concluido, 7.0 }, // registered in an old form
            { true, "2024/03/10", "2024/03/11", Concluido, QVariant() }, // no amount: counted only
            { true, "2024/07/07", "2024/07/08", QStringLiteral("Pendente "), 3.0 }, // a blank: concluded
            { false, "2024/01/05", "2024/02/05", Pendente, 60.0 },
            { false, "2024/02/10", "2024/02/15", Concluido, 300.0 },
        };
        for (const Fato &f : fatos)
            (f.pagar ? Dados().pagar() : Dados().receber())
                .data(f.data)
                .vencimento(f.vencimento)
                .estatus(f.estatus)
                .valor(f.valor)
                .gravar();
    }
};

// Counts and sums of one period: total, pending, concluded.
struct Figuras
{
    qint64 n;
    // Amounts are held as the text fmt::valor returns, with a point for thousands and a comma
    // before the cents: 1018.25 is "1.018,25".
    const char *v;
    qint64 p;
    const char *vp;
    qint64 c;
    const char *vc;
};

// Compares sums by their formatted text, so the check is on the cents shown and not on the last
// bits of a double. The label in onde is printed with a failure and tells which line of the
// comparison went wrong.
void conferir(const LinhaGrade &l, const Figuras &f, const char *onde)
{
    SCOPED_TRACE(onde);
    EXPECT_EQ(l.total().quantidade, f.n);
    EXPECT_EQ(fmt::valor(l.total().soma), QString::fromUtf8(f.v));
    EXPECT_EQ(l.pendente.quantidade, f.p);
    EXPECT_EQ(fmt::valor(l.pendente.soma), QString::fromUtf8(f.vp));
    EXPECT_EQ(l.concluido.quantidade, f.c);
    EXPECT_EQ(fmt::valor(l.concluido.soma), QString::fromUtf8(f.vc));
    // This third group must stay empty for the fixture: the unusual statuses are expected among
    // the concluded, and an entry landing here would be missing from there.
    EXPECT_EQ(l.outro.quantidade, 0);
}

// The same rows are read on both dates, and the month cases show entries changing sides. By
// registration March 2024 holds rows 4, 5 and 8, which is 10,25 + 5,00 and a null: 15,25. By due
// date it holds rows 4, 7 and 8, 10,25 + 7,00 = 17,25, while row 5, due on 2 April, joins the
// 1.000,00 of April and makes 1.005,00.
TEST_F(Motor, AnosEMesesNasDuasDatas)
{
    struct Caso
    {
        const char *nome;
        TipoConta tipo;
        BaseComparacao base;
        Periodo a, b;
        Figuras fa, fb, dif;
    };
    // The last group of each case is the second period minus the first, so a fall is negative.
    // From 2023 to 2024 by registration: 5 - 3 = 2 entries, 1.018,25 - 390,50 = 627,75 in all, and
    // 10,25 - 350,00 = -339,75 pending.
    const Caso casos[] = {
        // 2023: rows 1–3; 2024: rows 4, 5, 6, 8, 9 (row 7's date is in no period).
        { "despesas, anos por cadastro", TipoConta::Pagar, BaseComparacao::Cadastro, Periodo::ano(2023),
            Periodo::ano(2024), { 3, "390,50", 2, "350,00", 1, "40,50" }, { 5, "1.018,25", 1, "10,25", 4, "1.008,00" },
            { 2, "627,75", -1, "-339,75", 3, "967,50" } },
        // The entry registered in December 2023 and due in January 2024 moves to 2024; row 7 counts.
        { "despesas, anos por vencimento", TipoConta::Pagar, BaseComparacao::Vencimento, Periodo::ano(2023),
            Periodo::ano(2024), { 2, "140,50", 1, "100,00", 1, "40,50" }, { 7, "1.275,25", 2, "260,25", 5, "1.015,00" },
            { 5, "1.134,75", 1, "160,25", 4, "974,50" } },
        { "despesas, março contra abril por cadastro", TipoConta::Pagar, BaseComparacao::Cadastro,
            Periodo::mes(2024, 3), Periodo::mes(2024, 4), { 3, "15,25", 1, "10,25", 2, "5,00" },
            { 1, "1.000,00", 0, "0,00", 1, "1.000,00" }, { -2, "984,75", -1, "-10,25", -1, "995,00" } },
        { "despesas, março contra abril por vencimento", TipoConta::Pagar, BaseComparacao::Vencimento,
            Periodo::mes(2024, 3), Periodo::mes(2024, 4), { 3, "17,25", 1, "10,25", 2, "7,00" },
            { 2, "1.005,00", 0, "0,00", 2, "1.005,00" }, { -1, "987,75", -1, "-10,25", 0, "998,00" } },
        { "o mesmo ano dos dois lados", TipoConta::Pagar, BaseComparacao::Cadastro, Periodo::ano(2023),
            Periodo::ano(2023), { 3, "390,50", 2, "350,00", 1, "40,50" }, { 3, "390,50", 2, "350,00", 1, "40,50" },
            { 0, "0,00", 0, "0,00", 0, "0,00" } },
        { "um ano sem lançamentos", TipoConta::Pagar, BaseComparacao::Cadastro, Periodo::ano(2150), Periodo::ano(2023),
            { 0, "0,00", 0, "0,00", 0, "0,00" }, { 3, "390,50", 2, "350,00", 1, "40,50" },
            { 3, "390,50", 2, "350,00", 1, "40,50" } },
        // Receivables read the chosen date too: the January receivable is due in February.
        { "receitas, janeiro contra fevereiro por cadastro", TipoConta::Receber, BaseComparacao::Cadastro,
            Periodo::mes(2024, 1), Periodo::mes(2024, 2), { 1, "60,00", 1, "60,00", 0, "0,00" },
            { 1, "300,00", 0, "0,00", 1, "300,00" }, { 0, "240,00", -1, "-60,00", 1, "300,00" } },
        { "receitas, janeiro contra fevereiro por vencimento", TipoConta::Receber, BaseComparacao::Vencimento,
            Periodo::mes(2024, 1), Periodo::mes(2024, 2), { 0, "0,00", 0, "0,00", 0, "0,00" },
            { 2, "360,00", 1, "60,00", 1, "300,00" }, { 2, "360,00", 1, "60,00", 1, "300,00" } },
    };
    for (const Caso &c : casos) {
        // The case name is printed above the label given to conferir, so a failure names both the
        // case and the one of its four checks that broke.
        SCOPED_TRACE(c.nome);
        const Comparacao r = comparar(BancoAberto(), c.tipo, c.base, c.a, c.b);
        conferir(r.primeiro, c.fa, "primeiro");
        conferir(r.segundo, c.fb, "segundo");
        conferir(r.diferenca, c.dif, "diferença");
        // One period alone reads the same figures.
        conferir(lerPeriodo(BancoAberto(), c.tipo, c.base, c.b), c.fb, "sozinho");
    }
}

TEST_F(Motor, TextosDoAno)
{
    const Comparacao c
        = comparar(BancoAberto(), TipoConta::Pagar, BaseComparacao::Cadastro, Periodo::ano(2023), Periodo::ano(2024));
    const TextoDuplo r1 = resumo(TipoConta::Pagar, c.primeiro);
    // Six blocks, a count and then a sum for the total, the pending and the concluded. The whole
    // string is compared, so it also fixes that two CR LF stand between blocks and nothing follows
    // the last.
    EXPECT_EQ(r1.texto,
        QStringLiteral("Total de despesas cadastradas: 3\r\n\r\nValor total de despesas: 390,50\r\n\r\n"
                       "Total de despesas pendentes: 2\r\n\r\nValor total de despesas pendentes: 350,00\r\n\r\n"
                       "Total de despesas concluídas: 1\r\n\r\nValor total de despesas concluídas: 40,50"));
    EXPECT_EQ(r1.html,
        QStringLiteral("Total de despesas cadastradas: 3<br><br>Valor total de despesas: 390,50<br><br>"
                       "Total de despesas pendentes: 2<br><br>Valor total de despesas pendentes: 350,00<br><br>"
                       "Total de despesas concluídas: 1<br><br>Valor total de despesas concluídas: 40,50"));
    // The period names go in as text and the figures come from c, so the caller must pass names
    // that match the periods it compared. Escala::Ano gives the words "ano de", with a colon on
    // the second side only. A difference of entries ends in "cadastros" even for -1, and a
    // difference of money stands bare.
    const TextoDuplo r = resultado(TipoConta::Pagar, Escala::Ano, QStringLiteral("2023"), QStringLiteral("2024"), c);
    EXPECT_EQ(r.texto,
        QStringLiteral(
            "Total de despesas cadastradas: ano de 2023 (3) - ano de: 2024 (5)\r\nDiferença de 2 cadastros\r\n\r\n"
            "Valor total de despesas: ano de 2023 (390,50) - ano de: 2024 (1.018,25)\r\nDiferença de 627,75\r\n\r\n"
            "Total de despesas pendentes: ano de 2023 (2) - ano de: 2024 (1)\r\nDiferença de -1 cadastros\r\n\r\n"
            "Valor total de despesas pendentes: ano de 2023 (350,00) - ano de: 2024 (10,25)\r\n"
            "Diferença de -339,75\r\n\r\n"
            "Total de despesas concluídas: ano de 2023 (1) - ano de: 2024 (4)\r\nDiferença de 3 cadastros\r\n\r\n"
            "Valor total de despesas concluídas: ano de 2023 (40,50) - ano de: 2024 (1.008,00)\r\n"
            "Diferença de 967,50"));
    EXPECT_EQ(r.html,
        QStringLiteral(
            "Total de despesas cadastradas: ano de 2023 (3) - ano de: 2024 (5)<br>Diferença de 2 cadastros"
            "<br><br>Valor total de despesas: ano de 2023 (390,50) - ano de: 2024 (1.018,25)<br>Diferença de 627,75"
            "<br><br>Total de despesas pendentes: ano de 2023 (2) - ano de: 2024 (1)<br>Diferença de -1 cadastros"
            "<br><br>Valor total de despesas pendentes: ano de 2023 (350,00) - ano de: 2024 (10,25)<br>"
            "Diferença de -339,75"
            "<br><br>Total de despesas concluídas: ano de 2023 (1) - ano de: 2024 (4)<br>Diferença de 3 cadastros"
            "<br><br>Valor total de despesas concluídas: ano de 2023 (40,50) - ano de: 2024 (1.008,00)<br>"
            "Diferença de 967,50"));
}

TEST_F(Motor, TextosDoMesDeReceitas)
{
    const Comparacao c = comparar(
        BancoAberto(), TipoConta::Receber, BaseComparacao::Cadastro, Periodo::mes(2024, 1), Periodo::mes(2024, 2));
    // February holds one concluded receivable. The pending blocks are still written, with 0 and
    // 0,00, so the text keeps its six blocks whatever the period holds.
    EXPECT_EQ(resumo(TipoConta::Receber, c.segundo).texto,
        QStringLiteral("Total de receitas cadastradas: 1\r\n\r\nValor total de receitas: 300,00\r\n\r\n"
                       "Total de receitas pendentes: 0\r\n\r\nValor total de receitas pendentes: 0,00\r\n\r\n"
                       "Total de receitas concluídas: 1\r\n\r\nValor total de receitas concluídas: 300,00"));
    const TextoDuplo r = resultado(
        TipoConta::Receber, Escala::Mes, QStringLiteral("Janeiro/2024"), QStringLiteral("Fevereiro/2024"), c);
    const QStringList blocos = r.texto.split(QStringLiteral("\r\n\r\n"));
    // The blocks are indexed below, so a wrong number must stop the test here. Even indexes are
    // counts and odd ones sums: 3 is the pending sum, 5 the concluded one.
    ASSERT_EQ(blocos.size(), 6);
    EXPECT_EQ(blocos[0],
        QStringLiteral("Total de receitas cadastradas: mês de Janeiro/2024 (1) - mês de: Fevereiro/2024 (1)\r\n"
                       "Diferença de 0 cadastros"));
    EXPECT_EQ(blocos[3],
        QStringLiteral("Valor total de receitas pendentes: mês de Janeiro/2024 (60,00) - mês de: Fevereiro/2024 "
                       "(0,00)\r\nDiferença de -60,00"));
    // The month's HTML: its blocks on lines of their own, each after the first opened by two breaks.
    const QStringList html = r.html.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(html.size(), 6);
    EXPECT_EQ(html[0],
        QStringLiteral("Total de receitas cadastradas: mês de Janeiro/2024 (1) - mês de: Fevereiro/2024 (1)"
                       "<br>Diferença de 0 cadastros"));
    // The split has removed the CR LF pairs, so the two breaks seen here belong to the block
    // itself. The year's HTML has no CR LF between its blocks and would come back from the same
    // split as a single piece.
    EXPECT_EQ(html[5],
        QStringLiteral("<br><br>Valor total de receitas concluídas: mês de Janeiro/2024 (0,00) - mês de: "
                       "Fevereiro/2024 (300,00)<br>Diferença de 300,00"));
}

} // namespace
