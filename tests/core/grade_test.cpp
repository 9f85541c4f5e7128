// The grid of grouped sums: lines by text, month and period keys, the status classes of each
// rule, amounts to the cent or exact, sums past 64 bits, and filters taken literally.
#include "support/dados.h"
#include "support/fixture.h"

#include "core/conexao.h"
#include "core/grade.h"

using namespace plataforma;
using namespace nucleo;
using teste::Dados;

namespace {

class Grades : public teste::Ambiente
{
protected:
    void SetUp() override
    {
        teste::Ambiente::SetUp();
        criarBanco();
    }

    static Grade ler(const PedidoGrade &p) { return lerGrade(*ConexaoBanco, p); }

    static PedidoGrade pedido(std::vector<ChaveGrade> chaves = {})
    {
        PedidoGrade p;
        p.tabela = QStringLiteral("pagar");
        p.chaves = std::move(chaves);
        return p;
    }

    // "n (soma)" of a cell.
    static QString cel(const Celula &c) { return QString::number(c.quantidade) + u' ' + c.soma.formatar(); }
};

} // namespace

// Each rule on the same statuses: pending / concluded / other.
TEST_F(Grades, ClassesDeEstatusDeCadaRegra)
{
    for (const char *e :
        { "Pendente", "pendente", "PENDENTE", "Pendente ", "Concluído", "CONCLUÍDO", "concluido", "Cancelado", "" })
        Dados().pagar().estatus(e).valor("1,00").gravar();
    Dados().pagar().estatus(QVariant()).valor("1,00").gravar();
    struct Caso
    {
        RegraEstatus regra;
        const char *esperado;
    };
    const Caso casos[] = {
        { RegraEstatus::Exata, "1 1,00 | 9 9,00 | 0 0,00" },
        { RegraEstatus::SemCaixa, "3 3,00 | 7 7,00 | 0 0,00" },
        { RegraEstatus::TresClasses, "3 3,00 | 2 2,00 | 5 5,00" },
        { RegraEstatus::Ignorada, "0 0,00 | 0 0,00 | 10 10,00" },
    };
    for (const Caso &c : casos) {
        PedidoGrade p = pedido();
        p.regra = c.regra;
        const Grade g = ler(p);
        ASSERT_EQ(g.linhas.size(), 1u);
        const LinhaGrade &l = g.linhas[0];
        EXPECT_EQ(cel(l.pendente) + QStringLiteral(" | ") + cel(l.concluido) + QStringLiteral(" | ") + cel(l.outro),
            QString::fromLatin1(c.esperado))
            << int(c.regra);
        EXPECT_EQ(cel(g.totais.total()), QStringLiteral("10 10,00"));
    }
}

TEST_F(Grades, CentavosArredondaCadaValorExatoNao)
{
    for (double v : { 1.126, 1.126, 0.004, -0.005, 0.125 })
        Dados().pagar().valor(v).gravar();
    // Counted, adding nothing.
    Dados().pagar().valor(QVariant(QStringLiteral("abc"))).gravar();
    Dados().pagar().valor(QVariant()).gravar();
    PedidoGrade p = pedido();
    p.arredondamento = Arredondamento::Centavos;
    // 1,13 + 1,13 + 0,00 - 0,01 + 0,13
    EXPECT_EQ(cel(ler(p).totais.total()), QStringLiteral("7 2,38"));
    p.arredondamento = Arredondamento::Exato;
    // 2,252 + 0,004 - 0,005 + 0,125 = 2,376
    const Grade g = ler(p);
    EXPECT_EQ(g.totais.total().soma.dezMilesimos(), 23760);
}

// 1,000 amounts of 999.999.999.999,99 pass what 64 bits of ten-thousandths hold: the rows are
// added one by one, exactly, and the other groups stay right.
TEST_F(Grades, SomaAlemDe64BitsSemVoltaNemPerda)
{
    {
        qdb::Transacao tr(*ConexaoBanco);
        for (int i = 0; i < 1000; ++i)
            Dados().pagar().pagamento("Grande").estatus("Pendente").valor("999.999.999.999,99").gravar();
        Dados().pagar().pagamento("Pequena").estatus("Pendente").valor("0,01").gravar();
        Dados().pagar().pagamento("Pequena").estatus("Concluído").valor("2,50").gravar();
        tr.confirmar();
    }
    for (const auto a : { Arredondamento::Exato, Arredondamento::Centavos }) {
        PedidoGrade p = pedido({ ChaveGrade::texto(QStringLiteral("pagamento")) });
        p.arredondamento = a;
        const Grade g = ler(p);
        ASSERT_EQ(g.linhas.size(), 2u);
        EXPECT_EQ(g.linhas[0].chaves[0].texto, QStringLiteral("Grande"));
        EXPECT_EQ(cel(g.linhas[0].pendente), QStringLiteral("1000 999.999.999.999.990,00"));
        EXPECT_EQ(g.linhas[1].chaves[0].texto, QStringLiteral("Pequena"));
        EXPECT_EQ(cel(g.linhas[1].pendente), QStringLiteral("1 0,01"));
        EXPECT_EQ(cel(g.linhas[1].concluido), QStringLiteral("1 2,50"));
        EXPECT_EQ(cel(g.totais.total()), QStringLiteral("1002 999.999.999.999.992,51"));
    }
}

// Registered names give the lines, in their order, the empty ones too; an entry counts under
// every name equal to its own without regard to case, and in no line (nor the totals) when none is.
TEST_F(Grades, LinhasDosNomesDados)
{
    Dados().pagar().descricao("Aluguel").valor("10,00").gravar();
    Dados().pagar().descricao("ALUGUEL").valor("1,00").gravar();
    Dados().pagar().descricao("Água").valor("2,00").gravar();
    Dados().pagar().descricao("ÁGUA").valor("3,00").gravar();
    Dados().pagar().descricao("Outro").valor("99,00").gravar();
    const Grade g = ler(pedido({ ChaveGrade::texto(QStringLiteral("descricao"), { "Vazio", "água", "Aluguel" }) }));
    QStringList r;
    for (const LinhaGrade &l : g.linhas)
        r << l.chaves[0].texto + u' ' + cel(l.total());
    EXPECT_EQ(r, (QStringList { "Vazio 0 0,00", "água 2 5,00", "Aluguel 2 11,00" }));
    EXPECT_EQ(cel(g.totais.total()), QStringLiteral("4 16,00"));
}

// Months are told from the stored "yyyy/mm/dd" text; other forms fall in no month.
TEST_F(Grades, MesesDeUmSemestreEMesesAchados)
{
    for (const char *d :
        { "2024/02/29", "2024/02/01", "2024/03/01", "2024/06/30", "2024/07/01", "01/02/2024", "2024/2/5", "" })
        Dados().pagar().data(d).valor("1,00").gravar();
    const Grade porPeriodo = ler(pedido({ ChaveGrade::porPeriodos(Periodo::semestre(2024, 1).meses()) }));
    QStringList r;
    for (const LinhaGrade &l : porPeriodo.linhas)
        r << QString::number(l.total().quantidade);
    EXPECT_EQ(r, (QStringList { "0", "2", "1", "0", "0", "1" }));
    EXPECT_EQ(porPeriodo.totais.total().quantidade, 4);

    PedidoGrade p = pedido({ ChaveGrade::mes() });
    p.periodo = Periodo::ano(2024);
    const Grade achados = ler(p);
    r.clear();
    for (const LinhaGrade &l : achados.linhas)
        r << l.chaves[0].data.toString(QStringLiteral("yyyy/MM/dd")) + u' ' + QString::number(l.total().quantidade);
    EXPECT_EQ(r, (QStringList { "2024/02/01 2", "2024/03/01 1", "2024/06/01 1", "2024/07/01 1" }));
}

// A row counts in every period that holds its date; all time holds every row.
TEST_F(Grades, PeriodosSobrepostos)
{
    for (const char *d : { "2026/12/14", "2026/12/01", "2026/03/10", "2025/12/14", "14/12/2026" })
        Dados().pagar().data(d).valor("1,00").gravar();
    const QDate hoje(2026, 12, 14);
    const Grade g = ler(pedido({ ChaveGrade::porPeriodos(
        { Periodo::todos(), Periodo::dia(hoje), Periodo::mesDe(hoje), Periodo::ano(2026) }) }));
    QStringList r;
    for (const LinhaGrade &l : g.linhas)
        r << QString::number(l.total().quantidade);
    EXPECT_EQ(r, (QStringList { "5", "1", "2", "3" }));
    EXPECT_EQ(g.totais.total().quantidade, 5);
}

// Names in a filter match whole, without regard to case; quotes, "%" and "_" are plain letters.
TEST_F(Grades, FiltroDeNomesLiteral)
{
    for (const char *f : { "D'Ávila", "d'ávila", "D'Avila", "50%", "50 reais", "5_0", "520", "Cartão" })
        Dados().pagar().pagamento(f).valor("1,00").gravar();
    struct Caso
    {
        QStringList nomes;
        qint64 esperado;
    };
    const Caso casos[] = {
        { { "D'Ávila" }, 2 },
        { { "50%" }, 1 },
        { { "5_0" }, 1 },
        { { "%" }, 0 },
        { { "x' OR '1'='1" }, 0 },
        { { "cartão", "50%" }, 2 },
    };
    for (const Caso &c : casos) {
        PedidoGrade p = pedido();
        p.filtros = { { QStringLiteral("pagamento"), c.nomes } };
        EXPECT_EQ(ler(p).totais.total().quantidade, c.esperado) << c.nomes.join(u'|').toStdString();
    }
}

TEST_F(Grades, PeriodoDoPedidoNaColunaEscolhida)
{
    Dados().pagar().data("2024/02/29").vencimento("2024/04/01").valor("1,00").gravar();
    Dados().pagar().data("2024/03/01").vencimento("2024/02/10").valor("2,00").gravar();
    PedidoGrade p = pedido();
    p.periodo = Periodo::mes(2024, 2);
    EXPECT_EQ(cel(ler(p).totais.total()), QStringLiteral("1 1,00"));
    p.colunaData = QStringLiteral("vencimento");
    EXPECT_EQ(cel(ler(p).totais.total()), QStringLiteral("1 2,00"));
    p.periodo = Periodo::entre(QDate(2024, 3, 1), QDate(2024, 2, 1));
    EXPECT_EQ(cel(ler(p).totais.total()), QStringLiteral("0 0,00"));
}

// The summaries' groupings read a covering index alone: no table rows (and, but for a centre
// without its sub-centres, no sort).
TEST_F(Grades, AgrupamentosLeemSoOIndice)
{
    for (int i = 0; i < 20; ++i)
        Dados().pagar().data(QDate(2024, 1 + i % 12, 1 + i)).valor("1,00").gravar();
    const struct
    {
        const char *sql, *plano;
    } casos[] = {
        { "SELECT data, estatus, count(*), SUM(valor) FROM pagar GROUP BY 1, 2",
            "SCAN pagar USING COVERING INDEX pagar_data" },
        { "SELECT data, estatus, count(*), SUM(valor) FROM receber WHERE data BETWEEN ? AND ? GROUP BY 1, 2",
            "SEARCH receber USING COVERING INDEX receber_data (data>? AND data<?)" },
        { "SELECT descricao, subcentro, estatus, count(*), SUM(valor) FROM pagar GROUP BY 1, 2, 3",
            "SCAN pagar USING COVERING INDEX pagar_centro" },
        { "SELECT descricao, estatus, count(*), SUM(valor) FROM receber GROUP BY 1, 2",
            "SCAN receber USING COVERING INDEX receber_centro|USE TEMP B-TREE FOR GROUP BY" },
        { "SELECT empresa, estatus, count(*), SUM(valor) FROM pagar GROUP BY 1, 2",
            "SCAN pagar USING COVERING INDEX pagar_empresa" },
        { "SELECT pagamento, estatus, count(*), SUM(valor) FROM receber GROUP BY 1, 2",
            "SCAN receber USING COVERING INDEX receber_pagamento" },
    };
    for (const auto &c : casos) {
        const QString sql = QString::fromUtf8(c.sql);
        const QVariantList ano = { QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31") };
        qdb::Consulta q = ConexaoBanco->consulta(
            QStringLiteral("EXPLAIN QUERY PLAN ") + sql, sql.contains(u'?') ? ano : QVariantList());
        QStringList plano;
        while (q.proxima())
            plano << q.texto(3);
        EXPECT_EQ(plano.join(u'|'), QString::fromUtf8(c.plano)) << c.sql;
    }
}
