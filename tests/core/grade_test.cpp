// The grid of grouped sums: lines by text, month and period keys, the status classes of each
// rule, amounts to the cent or exact, sums past 64 bits, and filters taken literally.
#include "support/dados.h"
#include "support/fixture.h"

#include "core/conexao.h"
#include "core/grade.h"

#include <limits>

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

    // A grid's lines as "key:pending | concluded", joined by "; "; with `ilegiveis`, each line's
    // unreadable amounts counted after it, and the totals last as "total:…".
    static std::string linhas(const Grade &g, bool ilegiveis = false)
    {
        const auto texto = [&](const QString &chave, const LinhaGrade &l) {
            return chave + u':' + cel(l.pendente) + QStringLiteral(" | ") + cel(l.concluido)
                + (ilegiveis ? u' ' + QString::number(l.total().ilegiveis) : QString());
        };
        QStringList r;
        for (const LinhaGrade &l : g.linhas)
            r << texto(l.chaves.at(0).texto, l);
        if (ilegiveis)
            r << texto(QStringLiteral("total"), g.totais);
        return r.join(QStringLiteral("; ")).toStdString();
    }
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

// Amounts that cannot be read are counted apart in every way a grid is read: the totals alone, by
// name, one by one past 64 bits, and the row read beside a list.
TEST_F(Grades, ValoresIlegiveisContadosAParte)
{
    Dados().pagar().pagamento("Pix").estatus("Pendente").valor("1,00").gravar();
    Dados().pagar().pagamento("Pix").estatus("Concluído").valor(1e15).gravar();
    Dados().pagar().pagamento("Pix").estatus("Pendente").valor(QVariant(QStringLiteral("abc"))).gravar();
    Dados().pagar().pagamento("Boleto").estatus("Pendente").valor(QVariant()).gravar();
    Dados().pagar().pagamento("Boleto").estatus("Concluído").valor(std::numeric_limits<double>::infinity()).gravar();
    const auto ilegiveis = [](const Celula &c) { return c.ilegiveis; };
    PedidoGrade so = pedido();
    const Grade totais = ler(so);
    EXPECT_EQ(cel(totais.totais.total()), QStringLiteral("5 1,00"));
    EXPECT_EQ(ilegiveis(totais.totais.total()), 4);
    EXPECT_EQ(ilegiveis(totais.totais.pendente), 2);
    EXPECT_EQ(ilegiveis(totais.totais.concluido), 2);

    const Grade porNome = ler(pedido({ ChaveGrade::texto(QStringLiteral("pagamento"), { "Pix", "Boleto" }) }));
    ASSERT_EQ(porNome.linhas.size(), 2u);
    EXPECT_EQ(ilegiveis(porNome.linhas[0].total()), 2);
    EXPECT_EQ(ilegiveis(porNome.linhas[1].total()), 2);
    EXPECT_EQ(ilegiveis(porNome.totais.total()), 4);

    // A sum past 64 bits sends the read row by row.
    {
        qdb::Transacao tr(*ConexaoBanco);
        for (int i = 0; i < 1000; ++i)
            Dados().pagar().pagamento("Grande").estatus("Pendente").valor("999.999.999.999,99").gravar();
        tr.confirmar();
    }
    const Grade umAUm = ler(pedido({ ChaveGrade::texto(QStringLiteral("pagamento")) }));
    EXPECT_EQ(ilegiveis(umAUm.totais.total()), 4);
    EXPECT_EQ(umAUm.totais.total().quantidade, 1005);

    FiltroGrade f;
    f.tabela = QStringLiteral("pagar");
    f.filtros = { { QStringLiteral("pagamento"), { QStringLiteral("Pix") } } };
    int lidas = 0;
    const LinhaGrade linhas
        = lerLinhas(*ConexaoBanco, f, { QStringLiteral("pagamento") }, [&](const qdb::Consulta &) { ++lidas; });
    EXPECT_EQ(lidas, 3);
    EXPECT_EQ(ilegiveis(linhas.total()), 2);
}

// The words a totals line adds.
TEST(TextoIlegiveis, SingularPluralENada)
{
    EXPECT_EQ(textoIlegiveis(0), QString());
    EXPECT_EQ(textoIlegiveis(1), QStringLiteral(" - 1 valor ilegível"));
    EXPECT_EQ(textoIlegiveis(3), QStringLiteral(" - 3 valores ilegíveis"));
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

// A long period with a name filter is read in one pass over the table, a short one through the
// date's index; both count the same rows.
TEST_F(Grades, PeriodoLongoComNomeNumaPassagem)
{
    // Enough rows that a 32nd of them is worth the choice.
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("estatus, descricao, data, valor"), 40000,
        QStringLiteral("'Pendente', 'Aluguel', printf('2025/%02d/%02d', 1 + i % 12, 1 + i % 28), 1.5"));
    Dados().pagar().descricao("D'Ávila").data("2025/03/05").valor("7,00").gravar();
    Dados().pagar().descricao("d'ávila").data("2024/12/31").valor("9,00").gravar();
    // How the table is read: the plan's first step that reads it (the grouping comes after).
    auto plano = [](const PedidoGrade &p) {
        qdb::Consulta q = ConexaoBanco->consulta(
            QStringLiteral("EXPLAIN QUERY PLAN ") + sqlGrade(*ConexaoBanco, p), condicoesDe(p).parametros);
        while (q.proxima())
            if (q.texto(3).startsWith(QStringLiteral("SCAN ")) || q.texto(3).startsWith(QStringLiteral("SEARCH ")))
                return q.texto(3);
        return QString();
    };
    PedidoGrade p = pedido();
    p.filtros = { { QStringLiteral("descricao"), { QStringLiteral("D'ÁVILA") } } };
    p.periodo = Periodo::ano(2025);
    EXPECT_EQ(plano(p), QStringLiteral("SCAN pagar"));
    EXPECT_EQ(cel(ler(p).totais.total()), QStringLiteral("1 7,00"));
    p.periodo = Periodo::dia(QDate(2025, 3, 5));
    EXPECT_EQ(plano(p), QStringLiteral("SEARCH pagar USING INDEX pagar_data (data=?)"));
    EXPECT_EQ(cel(ler(p).totais.total()), QStringLiteral("1 7,00"));
    // Without a column beyond the date's index, the index answers alone, however long the period.
    p.filtros.clear();
    p.periodo = Periodo::ano(2025);
    EXPECT_EQ(plano(p), QStringLiteral("SEARCH pagar USING COVERING INDEX pagar_data (data>? AND data<?)"));
    EXPECT_EQ(cel(ler(p).totais.total()), QStringLiteral("40001 60.007,00"));
}

// A long read of totals by the registration date alone goes in spans of the date at once: rows
// without a date and dates in an older form count over all time, and a year takes its own.
TEST_F(Grades, TotaisLongosEmFaixasDeData)
{
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, estatus, valor"), 30000,
        QStringLiteral(
            "printf('%04d/%02d/%02d', 2024 + i % 2, 1 + i % 12, 1 + i % 28), CASE i % 3 WHEN 0 THEN 'Pendente' WHEN 1 "
            "THEN 'Concluído' ELSE 'Cancelado' END, CASE WHEN i % 7919 = 0 THEN NULL ELSE (i % 50) / 4.0 END"));
    for (int i = 0; i < 3; ++i)
        Dados().pagar().estatus(QStringLiteral("Pendente")).valor("1,25").gravar();
    ConexaoBanco->executar(QStringLiteral("UPDATE pagar SET data = NULL WHERE rowid > 30000"));
    for (int i = 0; i < 2; ++i)
        ConexaoBanco->executar(QStringLiteral("INSERT INTO pagar (data, estatus, valor) VALUES ('15/03/2025', "
                                              "'Concluído', 2.5)"));
    ConexaoBanco->devolverLeitor(ConexaoBanco->leitorParalelo(true));
    const auto classes = [](const LinhaGrade &l) {
        return cel(l.pendente) + QStringLiteral(" | ") + cel(l.concluido) + QStringLiteral(" | ") + cel(l.outro);
    };
    PedidoGrade p = pedido();
    p.regra = RegraEstatus::TresClasses;
    LinhaGrade l = ler(p).totais;
    EXPECT_EQ(classes(l), QStringLiteral("10003 61.252,00 | 10002 61.245,50 | 10000 61.245,25"));
    EXPECT_EQ(l.total().ilegiveis, 3);
    p.periodo = Periodo::ano(2025);
    l = ler(p).totais;
    EXPECT_EQ(classes(l), QStringLiteral("5000 31.248,25 | 5000 31.250,00 | 5000 31.245,25"));
    EXPECT_EQ(l.total().ilegiveis, 2);
}

// The first slice of a long read has no lower bound: a row at the least rowid the engine allows (one
// given that key when written) counts too.
TEST_F(Grades, LinhaNoMenorRowidNaPrimeiraFatia)
{
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, fornecedor, estatus, valor"), 30000,
        QStringLiteral("'2025/01/01', 'F' || (i % 2), 'Pendente', 1"));
    ConexaoBanco->executar(QStringLiteral("INSERT INTO pagar (rowid, data, fornecedor, estatus, valor) VALUES "
                                          "(-9223372036854775808, '2025/01/01', 'F0', 'Pendente', 2)"));
    EXPECT_EQ(linhas(ler(pedido({ ChaveGrade::texto(QStringLiteral("fornecedor")) }))),
        std::string("F0:15001 15.002,00 | 0 0,00; F1:15000 15.000,00 | 0 0,00"));
}

// A long grouped read over all time whose keys a covering index holds goes in runs of the index's
// order at once: a name written in two cases lands in two runs and adds up in one line,
// rows without a centre count by their sub-centre, and a sum past 64 bits is still read exactly.
TEST_F(Grades, GradeLongaPorChaveEmFaixas)
{
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, descricao, subcentro, estatus, valor"), 30000,
        QStringLiteral("'2025/01/01', CASE i % 6 WHEN 0 THEN 'Aluguel' WHEN 1 THEN 'ALUGUEL' WHEN 2 THEN 'Luz' WHEN 3 "
                       "THEN 'Água' WHEN 4 THEN NULL ELSE 'Zeta' END, 'S' || (i % 3), CASE i % 2 WHEN 0 THEN "
                       "'Pendente' ELSE 'Concluído' END, CASE WHEN i % 4999 = 0 THEN NULL ELSE (i % 100) / 4.0 END"));
    const PedidoGrade centros
        = pedido({ ChaveGrade::texto(QStringLiteral("descricao"), { "aluguel", "Luz", "Água", "Falta" }) });
    EXPECT_EQ(linhas(ler(centros)),
        std::string("aluguel:5000 61.226,50 | 5000 62.475,25; Luz:5000 61.225,50 | 0 0,00; "
                    "Água:0 0,00 | 5000 62.475,75; Falta:0 0,00 | 0 0,00"));
    EXPECT_EQ(linhas(ler(pedido({ ChaveGrade::texto(QStringLiteral("subcentro")) }))),
        std::string("S0:5000 61.226,50 | 5000 62.475,75; S1:5000 61.226,00 | 5000 62.475,25; "
                    "S2:5000 61.225,50 | 5000 62.476,25"));
    {
        qdb::Transacao tr(*ConexaoBanco);
        for (int i = 0; i < 1000; ++i)
            Dados().pagar().descricao("Luz").estatus("Pendente").valor("999.999.999.999,99").gravar();
        tr.confirmar();
    }
    EXPECT_EQ(linhas(ler(centros)),
        std::string("aluguel:5000 61.226,50 | 5000 62.475,25; Luz:6000 1.000.000.000.061.215,50 | 0 0,00; "
                    "Água:0 0,00 | 5000 62.475,75; Falta:0 0,00 | 0 0,00"));
}

// A long grouped read whose one centre holds most rows is cut inside it by the columns its index
// holds after the centre (sub-centre, status, amount): rows where any of them is NULL or empty,
// amounts as integers, as fractions and unreadable, each counted once in its line.
TEST_F(Grades, CentroDeMuitasLinhasCortadoPorDentro)
{
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, descricao, subcentro, estatus, valor"), 30000,
        QStringLiteral("'2025/01/01', CASE i % 10 WHEN 8 THEN 'Luz' WHEN 9 THEN NULL ELSE 'Aluguel' END, CASE i % 7 "
                       "WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN 'Casa' ELSE 'Loja' END, CASE i % 3 WHEN 0 THEN "
                       "NULL WHEN 1 THEN 'Pendente' ELSE 'Concluído' END, CASE WHEN i % 1000 = 0 THEN NULL WHEN i % "
                       "1001 = 0 THEN 'abc' WHEN i % 4 = 0 THEN i % 100 ELSE (i % 100) / 4.0 END"));
    EXPECT_EQ(linhas(ler(pedido({ ChaveGrade::texto(QStringLiteral("descricao")) })), true),
        std::string(":1000 13.492,75 | 2000 26.993,00 3; Aluguel:8000 168.955,50 | 16000 337.906,50 53; "
                    "Luz:1000 31.242,00 | 2000 62.467,50 3; total:10000 213.690,25 | 20000 427.367,00 59"));
    EXPECT_EQ(linhas(ler(pedido({ ChaveGrade::texto(QStringLiteral("subcentro")) })), true),
        std::string(":2858 60.990,25 | 5713 122.090,00 37; Casa:1428 30.478,50 | 2858 61.122,75 4; "
                    "Loja:5714 122.221,50 | 11429 244.154,25 18; total:10000 213.690,25 | 20000 427.367,00 59"));
}

// Forty payment methods over a long table: the runs of the method's index, more than the
// connections that read them and not read in their order, give each method one line.
TEST_F(Grades, MaisFaixasDaChaveQueConexoes)
{
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, pagamento, estatus, valor"), 30000,
        QStringLiteral("'2025/01/01', printf('F%02d', i % 40), CASE i % 2 WHEN 0 THEN 'Pendente' ELSE 'Concluído' END, "
                       "(i % 100) / 4.0"));
    const Grade g = ler(pedido({ ChaveGrade::texto(QStringLiteral("pagamento")) }));
    ASSERT_EQ(g.linhas.size(), 40u);
    const auto linha = [&](size_t i) {
        const LinhaGrade &l = g.linhas[i];
        return l.chaves.at(0).texto + u':' + cel(l.pendente) + QStringLiteral(" | ") + cel(l.concluido);
    };
    EXPECT_EQ(linha(0), QStringLiteral("F00:750 7.500,00 | 0 0,00"));
    EXPECT_EQ(linha(1), QStringLiteral("F01:0 0,00 | 750 7.687,50"));
    EXPECT_EQ(linha(17), QStringLiteral("F17:0 0,00 | 750 10.687,50"));
    EXPECT_EQ(linha(39), QStringLiteral("F39:0 0,00 | 750 11.062,50"));
    EXPECT_EQ(cel(g.totais.pendente), QStringLiteral("15000 183.750,00"));
    EXPECT_EQ(cel(g.totais.concluido), QStringLiteral("15000 187.500,00"));
}

// A long table is read in slices of rowids at once, each on a connection of its own, where no
// index holds the columns read: lines that gather rows of every slice, a long period with a name,
// a rule that ignores the status, and a sum past 64 bits in one slice; the totals read through an
// index beside them. Unreadable amounts lie on the slices' bounds (rowids 10000, 19999, 29998, and
// 20000 on two processors), and each row counts once.
TEST_F(Grades, TabelaLongaLidaEmFatias)
{
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, descricao, fornecedor, estatus, valor"), 40000,
        QStringLiteral("printf('2025/%02d/%02d', 1 + i % 12, 1 + i % 28), CASE i % 5 WHEN 0 THEN 'Aluguel' WHEN 1 THEN "
                       "'ALUGUEL' WHEN 2 THEN 'Luz' ELSE 'Água' END, 'F' || (i % 7), CASE i % 4 WHEN 0 THEN 'Pendente' "
                       "WHEN 1 THEN 'pendente' WHEN 2 THEN 'Concluído' ELSE 'Cancelado' END, CASE WHEN i % 9999 = 1 OR "
                       "i = 20000 THEN NULL ELSE (i % 100) / 4.0 END"));
    const auto classes = [](const LinhaGrade &l) {
        return cel(l.pendente) + QStringLiteral(" | ") + cel(l.concluido) + QStringLiteral(" | ") + cel(l.outro);
    };
    const auto ilegiveis = [](const LinhaGrade &l) { return l.total().ilegiveis; };

    PedidoGrade todos = pedido();
    todos.regra = RegraEstatus::TresClasses;
    Grade g = ler(todos);
    ASSERT_EQ(g.linhas.size(), 1u);
    EXPECT_EQ(classes(g.totais), QStringLiteral("20000 242.475,50 | 10000 124.975,50 | 10000 127.475,25"));
    EXPECT_EQ(ilegiveis(g.totais), 6);

    PedidoGrade aluguel = todos;
    aluguel.filtros = { { QStringLiteral("descricao"), { QStringLiteral("aluguel") } } };
    g = ler(aluguel);
    EXPECT_EQ(classes(g.totais), QStringLiteral("8000 90.999,75 | 4000 48.000,00 | 4000 53.000,00"));
    EXPECT_EQ(ilegiveis(g.totais), 3);

    // A name no index holds: every row read, in slices, each folding its own totals.
    PedidoGrade f3 = todos;
    f3.filtros = { { QStringLiteral("fornecedor"), { QStringLiteral("f3") } } };
    g = ler(f3);
    EXPECT_EQ(classes(g.totais), QStringLiteral("2856 34.629,00 | 1429 17.840,00 | 1429 18.213,75"));
    EXPECT_EQ(ilegiveis(g.totais), 1);

    g = ler(pedido({ ChaveGrade::texto(QStringLiteral("fornecedor")) }));
    QStringList linhas;
    for (const LinhaGrade &l : g.linhas)
        linhas << l.chaves[0].texto + u' ' + cel(l.total());
    EXPECT_EQ(linhas,
        QStringList({ "F0 5714 70.696,50", "F1 5715 70.724,75", "F2 5715 70.703,75", "F3 5714 70.682,75",
            "F4 5714 70.710,75", "F5 5714 70.714,25", "F6 5714 70.693,50" }));

    // A long period with a name: one pass over the table.
    PedidoGrade meses = pedido({ ChaveGrade::mes() });
    meses.periodo = Periodo::entre(QDate(2025, 3, 1), QDate(2025, 10, 31));
    meses.filtros = aluguel.filtros;
    g = ler(meses);
    linhas.clear();
    for (const LinhaGrade &l : g.linhas)
        linhas << l.chaves[0].data.toString(QStringLiteral("MM")) + u' ' + cel(l.total());
    EXPECT_EQ(linhas,
        QStringList({ "03 1333 16.000,50", "04 1333 17.657,75", "05 1334 15.993,00", "06 1333 14.325,25",
            "07 1334 16.008,00", "08 1333 17.666,75", "09 1333 15.999,00", "10 1333 14.334,25" }));

    PedidoGrade luz = pedido();
    luz.regra = RegraEstatus::Ignorada;
    luz.periodo = Periodo::ano(2025);
    luz.filtros = { { QStringLiteral("descricao"), { QStringLiteral("Luz") } } };
    g = ler(luz);
    EXPECT_EQ(classes(g.totais), QStringLiteral("0 0,00 | 0 0,00 | 8000 98.975,75"));

    // Inside a transaction of its own connection, whose rows the others don't see yet: every row.
    {
        qdb::Transacao t(*ConexaoBanco);
        ConexaoBanco->executar(
            QStringLiteral("INSERT INTO pagar (data, descricao, estatus, valor) VALUES ('2025/06/01', 'Luz', 'x', 2)"));
        EXPECT_EQ(classes(ler(luz).totais), QStringLiteral("0 0,00 | 0 0,00 | 8001 98.977,75"));
    }

    // Past 64 bits in the last slice: the rows one by one, exactly.
    Dados().numeradas(QStringLiteral("pagar"), QStringLiteral("data, estatus, valor"), 1000,
        QStringLiteral("'2025/06/01', 'Pendente', 999999999999.99"));
    g = ler(pedido({ ChaveGrade::texto(QStringLiteral("fornecedor")) }));
    EXPECT_EQ(cel(g.totais.total()), QStringLiteral("41000 1.000.000.000.494.916,25"));
    g = ler(todos);
    EXPECT_EQ(
        classes(g.totais), QStringLiteral("21000 1.000.000.000.242.465,50 | 10000 124.975,50 | 10000 127.475,25"));
}

// ---- one filter for the rows listed and the totals beside them ----

namespace {

class Filtros : public Grades
{
protected:
    // The informacoes of the rows a row read hands over, and the totals it returns: "n (soma)" of
    // pending, concluded and other.
    struct Lido
    {
        QStringList linhas;
        QString totais;
    };
    static QString classes(const LinhaGrade &l)
    {
        return cel(l.pendente) + QStringLiteral(" | ") + cel(l.concluido) + QStringLiteral(" | ") + cel(l.outro);
    }
    static Lido linhas(const FiltroGrade &f)
    {
        Lido r;
        const LinhaGrade t = lerLinhas(*ConexaoBanco, f, { QStringLiteral("informacoes") },
            [&](const qdb::Consulta &c) { r.linhas << c.texto(0); });
        r.totais = classes(t);
        return r;
    }
    // The grid's totals over the same filter.
    static QString grade(const FiltroGrade &f)
    {
        PedidoGrade p;
        static_cast<FiltroGrade &>(p) = f;
        return classes(ler(p).totais);
    }
    static FiltroGrade filtro()
    {
        FiltroGrade f;
        f.tabela = QStringLiteral("pagar");
        return f;
    }
};

} // namespace

// "Contains" on the status: the text anywhere, any letter case, "%" and "_" plain letters; the rows
// read and the grid count the same entries.
TEST_F(Filtros, EstatusContemTextoLiteral)
{
    const struct
    {
        const char *estatus, *info;
        double valor;
    } linhasGravadas[]
        = { { "Concluído", "a", 1 }, { "CONCLUÍDO parcial", "b", 2 }, { "concluido", "c", 4 }, { "50% pago", "d", 8 },
              { "50 pago", "e", 16 }, { "5_0", "f", 32 }, { "520", "g", 64 }, { "Pendente", "h", 128 } };
    for (const auto &l : linhasGravadas)
        Dados().pagar().estatus(l.estatus).informacoes(l.info).valor(l.valor).gravar();
    Dados().pagar().estatus(QVariant()).informacoes("i").valor(256.0).gravar();
    const struct
    {
        const char *texto;
        QStringList linhas;
        const char *totais;
    } casos[] = {
        { "concluído", { "a", "b" }, "0 0,00 | 2 3,00 | 0 0,00" },
        { "ÍDO PAR", { "b" }, "0 0,00 | 1 2,00 | 0 0,00" },
        { "%", { "d" }, "0 0,00 | 1 8,00 | 0 0,00" },
        { "0%", { "d" }, "0 0,00 | 1 8,00 | 0 0,00" },
        { "_", { "f" }, "0 0,00 | 1 32,00 | 0 0,00" },
        { "5_0", { "f" }, "0 0,00 | 1 32,00 | 0 0,00" },
        { "\\", {}, "0 0,00 | 0 0,00 | 0 0,00" },
        { "x' OR '1'='1", {}, "0 0,00 | 0 0,00 | 0 0,00" },
        // An empty text filters nothing: the NULL status too.
        { "", { "a", "b", "c", "d", "e", "f", "g", "h", "i" }, "1 128,00 | 8 383,00 | 0 0,00" },
    };
    for (const auto &c : casos) {
        FiltroGrade f = filtro();
        f.estatusContem = QString::fromUtf8(c.texto);
        const Lido l = linhas(f);
        EXPECT_EQ(l.linhas, c.linhas) << c.texto;
        EXPECT_EQ(l.totais, QString::fromUtf8(c.totais)) << c.texto;
        EXPECT_EQ(grade(f), QString::fromUtf8(c.totais)) << c.texto;
    }
}

// "Only the pending" (or concluded, or other) keeps exactly the entries the rule's totals put in
// that class: the list never shows a row its totals count elsewhere.
TEST_F(Filtros, ClasseDoFiltroSegueARegra)
{
    const struct
    {
        const char *info;
        QVariant estatus;
        double valor;
    } linhasGravadas[] = { { "a", QStringLiteral("Pendente"), 1 }, { "b", QStringLiteral("pendente"), 2 },
        { "c", QStringLiteral("Pendente "), 4 }, { "d", QStringLiteral("Concluído"), 8 },
        { "e", QStringLiteral("CONCLUÍDO"), 16 }, { "f", QStringLiteral("Cancelado"), 32 },
        { "g", QStringLiteral(""), 64 }, { "h", QVariant(), 128 } };
    for (const auto &l : linhasGravadas)
        Dados().pagar().estatus(l.estatus).informacoes(l.info).valor(l.valor).gravar();
    const struct
    {
        RegraEstatus regra;
        ClasseEstatus classe;
        QStringList linhas;
        const char *totais;
    } casos[] = {
        { RegraEstatus::Exata, ClasseEstatus::Pendente, { "a" }, "1 1,00 | 0 0,00 | 0 0,00" },
        { RegraEstatus::Exata, ClasseEstatus::Concluido, { "b", "c", "d", "e", "f", "g", "h" },
            "0 0,00 | 7 254,00 | 0 0,00" },
        { RegraEstatus::Exata, ClasseEstatus::Outro, {}, "0 0,00 | 0 0,00 | 0 0,00" },
        { RegraEstatus::SemCaixa, ClasseEstatus::Pendente, { "a", "b" }, "2 3,00 | 0 0,00 | 0 0,00" },
        { RegraEstatus::SemCaixa, ClasseEstatus::Concluido, { "c", "d", "e", "f", "g", "h" },
            "0 0,00 | 6 252,00 | 0 0,00" },
        { RegraEstatus::TresClasses, ClasseEstatus::Pendente, { "a", "b" }, "2 3,00 | 0 0,00 | 0 0,00" },
        { RegraEstatus::TresClasses, ClasseEstatus::Concluido, { "d", "e" }, "0 0,00 | 2 24,00 | 0 0,00" },
        { RegraEstatus::TresClasses, ClasseEstatus::Outro, { "c", "f", "g", "h" }, "0 0,00 | 0 0,00 | 4 228,00" },
        { RegraEstatus::Ignorada, ClasseEstatus::Pendente, {}, "0 0,00 | 0 0,00 | 0 0,00" },
        { RegraEstatus::Ignorada, ClasseEstatus::Outro, { "a", "b", "c", "d", "e", "f", "g", "h" },
            "0 0,00 | 0 0,00 | 8 255,00" },
    };
    for (const auto &c : casos) {
        FiltroGrade f = filtro();
        f.regra = c.regra;
        f.classe = c.classe;
        const Lido l = linhas(f);
        EXPECT_EQ(l.linhas, c.linhas) << int(c.regra) << ' ' << int(c.classe);
        EXPECT_EQ(l.totais, QString::fromUtf8(c.totais)) << int(c.regra) << ' ' << int(c.classe);
        EXPECT_EQ(grade(f), QString::fromUtf8(c.totais)) << int(c.regra) << ' ' << int(c.classe);
    }
}

// The N largest: by amount, equal amounts by the row key (the older first), amounts that cannot
// be read after every other; the totals over exactly the rows listed, under the filter's rounding
// and rule.
TEST_F(Filtros, MaioresComEmpates)
{
    const struct
    {
        const char *info, *estatus;
        QVariant valor;
    } linhasGravadas[] = {
        { "a", "Pendente", 50.0 },
        { "b", "Pendente", 100.0 },
        { "c", "pendente", 100.0 },
        { "d", "Pendente", QVariant() },
        { "e", "Pendente", QStringLiteral("abc") },
        { "f", "Concluído", QStringLiteral("1.500,00") }, // an old text amount, read for what it says
        { "g", "Pendente", qlonglong(100) },
        { "h", "Concluído", -5.0 },
        { "i", "Concluído", 100.004 },
    };
    for (const auto &l : linhasGravadas)
        Dados().pagar().estatus(l.estatus).informacoes(l.info).valor(l.valor).gravar();
    Dados().pagar().estatus("Pendente").informacoes("fora do período").data("2025/01/01").valor(9999.0).gravar();
    const struct
    {
        int quantos;
        Arredondamento arredondamento;
        QStringList linhas;
        const char *totais;
    } casos[] = {
        { 1, Arredondamento::Exato, { "f" }, "0 0,00 | 1 1.500,00 | 0 0,00" },
        { 4, Arredondamento::Exato, { "f", "i", "b", "c" }, "1 100,00 | 3 1.700,00 | 0 0,00" },
        // To the cent 100,004 is 100,00: tied with b, c and g, and the newest of them.
        { 5, Arredondamento::Centavos, { "f", "b", "c", "g", "i" }, "2 200,00 | 3 1.700,00 | 0 0,00" },
        { 20, Arredondamento::Centavos, { "f", "b", "c", "g", "i", "a", "h", "d", "e" },
            "5 250,00 | 4 1.695,00 | 0 0,00" },
        { 0, Arredondamento::Exato, {}, "0 0,00 | 0 0,00 | 0 0,00" },
    };
    for (const auto &c : casos) {
        FiltroGrade f = filtro();
        f.periodo = Periodo::mes(2026, 12);
        f.arredondamento = c.arredondamento;
        const auto r = maiores(*ConexaoBanco, f, c.quantos, { QStringLiteral("informacoes") },
            [](const qdb::Consulta &q) { return q.texto(0); });
        EXPECT_EQ(QStringList(r.linhas.begin(), r.linhas.end()), c.linhas) << c.quantos;
        EXPECT_EQ(classes(r.totais), QString::fromUtf8(c.totais)) << c.quantos;
    }
}

// A row read in a chosen order: by the column, ascending or descending, ties in the table's order;
// the totals are those of the same rows, whatever the order.
TEST_F(Filtros, LinhasEmOrdem)
{
    const struct
    {
        const char *info, *data;
        double valor;
    } gravadas[] = { { "a", "2024/03/02", 30 }, { "b", "2024/03/01", 9.5 }, { "c", "2024/03/02", 100 },
        { "d", "2024/02/28", 2 } };
    for (const auto &g : gravadas)
        Dados().pagar().informacoes(g.info).data(g.data).valor(g.valor).estatus("Concluído").gravar();
    const struct
    {
        const char *coluna;
        bool decrescente;
        QStringList linhas;
    } casos[] = {
        { "data", false, { "b", "a", "c" } },
        { "data", true, { "a", "c", "b" } },
        // Amounts order as numbers: 9,50 before 30,00 and 100,00.
        { "valor", false, { "d", "b", "a", "c" } },
        { "valor", true, { "c", "a", "b", "d" } },
    };
    for (const auto &c : casos) {
        QStringList lidas;
        FiltroGrade f = filtro();
        // By date over March alone ("d" is in February); by amount over all time.
        if (QByteArrayView(c.coluna) == "data")
            f.periodo = Periodo::entre(QDate(2024, 3, 1), QDate(2024, 3, 31));
        const LinhaGrade t = lerLinhas(
            *ConexaoBanco, f, { QStringLiteral("informacoes") }, [&](const qdb::Consulta &q) { lidas << q.texto(0); },
            OrdemLinhas { QString::fromUtf8(c.coluna), c.decrescente });
        EXPECT_EQ(lidas, c.linhas) << c.coluna << c.decrescente;
        EXPECT_EQ(classes(t),
            QByteArrayView(c.coluna) == "data" ? QStringLiteral("0 0,00 | 3 139,50 | 0 0,00")
                                               : QStringLiteral("0 0,00 | 4 141,50 | 0 0,00"))
            << c.coluna;
    }
}

// ---- the same rows, order and totals whichever way the file is read ----

namespace {

class Leituras : public Filtros
{
protected:
    // Six entries of the company "Matriz"; the informacoes names each. Three share 10/03/2025 with
    // other statuses and amounts, two share the amount 100,00, three the due date 20/03/2025.
    // With `entre`, that many entries of another company (see encher) after each but the last: the
    // six then lie in every slice of rowids of a long read.
    static void gravar(int entre = 0)
    {
        const struct
        {
            const char *info, *data, *vencimento, *estatus, *pagamento;
            double valor;
        } linhas[] = {
            { "a", "2025/03/10", "2025/04/01", "Pendente", "Dinheiro", 30 },
            { "b", "2025/03/05", "2025/03/20", "Concluído", "Dinheiro", 100 },
            { "c", "2025/03/10", "2025/03/20", "Concluído", "Raro", 5 },
            { "d", "2025/07/01", "2025/03/20", "Pendente", "Dinheiro", 100 },
            { "e", "2024/12/31", "2025/01/05", "Pendente", "Dinheiro", 7.5 },
            { "f", "2025/03/10", "2025/04/01", "Pendente", "Raro", 1 },
        };
        for (const auto &l : linhas) {
            if (entre > 0 && &l != linhas)
                encher(entre);
            Dados()
                .pagar()
                .informacoes(l.info)
                .data(l.data)
                .vencimento(l.vencimento)
                .estatus(l.estatus)
                .pagamento(l.pagamento)
                .valor(l.valor)
                .gravar();
        }
    }
    // 40,000 entries of another company over 2025, a twelfth in each month, fewer than a 32nd of
    // the table on any one day, every amount 1,50: a year or a month is then read in one pass over
    // the table, a day through its index.
    static void encher(int quantas = 40'000)
    {
        Dados().numeradas(QStringLiteral("pagar"),
            QStringLiteral("estatus, empresa, pagamento, descricao, subcentro, data, vencimento, valor, informacoes"),
            quantas,
            QStringLiteral("'Pendente', 'Enchimento', 'Dinheiro', 'Enchimento', 'x', printf('2025/%02d/%02d', 1 + i % "
                           "12, 1 + i % 28), printf('2025/%02d/%02d', 1 + i % 12, 1 + i % 28), 1.5, 'enchimento'"));
    }
    static void conferirPlanos(const char *variante);

    // The rows' informacoes and their totals, handed row by row (lerLinhas) or written into rows
    // (escreverLinhas, whose long reads write each slice's rows in its own thread).
    struct Lidas
    {
        QStringList linhas;
        LinhaGrade totais;
    };
    static Lidas lerDoModo(bool escritas, const FiltroGrade &f, const std::optional<OrdemLinhas> &ordem)
    {
        const QStringList colunas { QStringLiteral("informacoes") };
        Lidas r;
        if (!escritas) {
            const LeitorLinha ler = [&](const qdb::Consulta &q) { r.linhas << q.texto(0); };
            r.totais
                = ordem ? lerLinhas(*ConexaoBanco, f, colunas, ler, *ordem) : lerLinhas(*ConexaoBanco, f, colunas, ler);
            return r;
        }
        LinhasTipadas l({ TipoColuna::Texto });
        r.totais = escreverLinhas(*ConexaoBanco, f, colunas,
            { { TipoColuna::Texto },
                [](const qdb::Consulta &q, LinhasTipadas &d) {
                    d.texto(0, q.textoUtf8(0));
                    d.fecharLinha();
                },
                [&]() -> LinhasTipadas & { return l; }, [](qint64) {} },
            ordem);
        for (int i = 0; i < l.linhas(); ++i)
            r.linhas << l.formatar(i, 0);
        return r;
    }
};

} // namespace

void Leituras::conferirPlanos(const char *variante)
{
    enum class Leitura { Periodo, Ordem, Maiores };
    const struct
    {
        const char *nome;
        Leitura leitura;
        Periodo periodo;
        const char *colunaData;
        const char *ordem;
        bool decrescente;
        int quantos;
        const char *pagamento;
        QStringList linhas;
        const char *totais;
    } casos[] = {
        { "ano", Leitura::Periodo, Periodo::ano(2025), "data", "", false, 0, nullptr, { "b", "c", "f", "a", "d" },
            "3 131,00 | 2 105,00 | 0 0,00" },
        { "mes", Leitura::Periodo, Periodo::mes(2025, 3), "data", "", false, 0, nullptr, { "b", "c", "f", "a" },
            "2 31,00 | 2 105,00 | 0 0,00" },
        { "dia", Leitura::Periodo, Periodo::dia(QDate(2025, 3, 10)), "data", "", false, 0, nullptr, { "c", "f", "a" },
            "2 31,00 | 1 5,00 | 0 0,00" },
        { "todos", Leitura::Periodo, Periodo::todos(), "data", "", false, 0, nullptr, { "a", "b", "c", "d", "e", "f" },
            "4 138,50 | 2 105,00 | 0 0,00" },
        { "vencimento do mes", Leitura::Periodo, Periodo::mes(2025, 3), "vencimento", "", false, 0, nullptr,
            { "b", "c", "d" }, "1 100,00 | 2 105,00 | 0 0,00" },
        { "valor decrescente", Leitura::Ordem, Periodo::todos(), "data", "valor", true, 0, nullptr,
            { "b", "d", "a", "e", "c", "f" }, "4 138,50 | 2 105,00 | 0 0,00" },
        { "data decrescente no ano", Leitura::Ordem, Periodo::ano(2025), "data", "data", true, 0, nullptr,
            { "d", "a", "c", "f", "b" }, "3 131,00 | 2 105,00 | 0 0,00" },
        { "data no mes", Leitura::Ordem, Periodo::mes(2025, 3), "data", "data", false, 0, nullptr,
            { "b", "a", "c", "f" }, "2 31,00 | 2 105,00 | 0 0,00" },
        { "estatus", Leitura::Ordem, Periodo::todos(), "data", "estatus", false, 0, nullptr,
            { "b", "c", "a", "d", "e", "f" }, "4 138,50 | 2 105,00 | 0 0,00" },
        { "vencimento no ano", Leitura::Ordem, Periodo::ano(2025), "vencimento", "vencimento", false, 0, nullptr,
            { "e", "b", "c", "d", "a", "f" }, "4 138,50 | 2 105,00 | 0 0,00" },
        // The table's own order, over all time and over a period.
        { "registro", Leitura::Ordem, Periodo::todos(), "data", "rowid", false, 0, nullptr,
            { "a", "b", "c", "d", "e", "f" }, "4 138,50 | 2 105,00 | 0 0,00" },
        { "registro no ano", Leitura::Ordem, Periodo::ano(2025), "data", "rowid", false, 0, nullptr,
            { "a", "b", "c", "d", "f" }, "3 131,00 | 2 105,00 | 0 0,00" },
        { "3 maiores", Leitura::Maiores, Periodo::todos(), "data", "", false, 3, nullptr, { "b", "d", "a" },
            "2 130,00 | 1 100,00 | 0 0,00" },
        { "3 maiores do mes", Leitura::Maiores, Periodo::mes(2025, 3), "data", "", false, 3, nullptr, { "b", "a", "c" },
            "1 30,00 | 2 105,00 | 0 0,00" },
        // A filter few entries meet: past the amounts of many others.
        { "maiores de uma forma", Leitura::Maiores, Periodo::todos(), "data", "", false, 10, "Raro", { "c", "f" },
            "1 1,00 | 1 5,00 | 0 0,00" },
    };
    for (const auto &c : casos)
        for (const bool escritas : { false, true }) {
            if (escritas && c.leitura == Leitura::Maiores)
                continue;
            SCOPED_TRACE(std::string(c.nome) + " (" + variante + (escritas ? ", escritas" : "") + ')');
            FiltroGrade f = filtro();
            f.periodo = c.periodo;
            f.colunaData = QString::fromUtf8(c.colunaData);
            f.filtros = { { QStringLiteral("empresa"), { QStringLiteral("Matriz") } } };
            if (c.pagamento)
                f.filtros.push_back({ QStringLiteral("pagamento"), { QString::fromUtf8(c.pagamento) } });
            Lidas r;
            switch (c.leitura) {
            case Leitura::Periodo:
                r = lerDoModo(escritas, f, std::nullopt);
                break;
            case Leitura::Ordem:
                r = lerDoModo(escritas, f, OrdemLinhas { QString::fromUtf8(c.ordem), c.decrescente });
                break;
            case Leitura::Maiores:
                r.totais = lerMaiores(*ConexaoBanco, f, c.quantos, { QStringLiteral("informacoes") },
                    [&](const qdb::Consulta &q) { r.linhas << q.texto(0); });
                break;
            }
            EXPECT_EQ(r.linhas, c.linhas);
            EXPECT_EQ(classes(r.totais), QString::fromUtf8(c.totais));
        }
}

// The period views, the reports in each order and the largest entries list the same rows in the
// same order, with the same totals, from a small table (read through the indexes) and from one
// where the period holds many rows (read in one pass and sorted): a period's rows as its date's
// index gives them (the registration date's: equal dates by status, then amount); a chosen order
// with equal values in the table's order.
TEST_F(Leituras, MesmasLinhasEmCadaPlano)
{
    gravar();
    conferirPlanos("poucas linhas");
    encher();
    conferirPlanos("muitas linhas");
}

// The same with the six entries apart in the table, 8,000 others between each two: a long read
// sorts slices of rowids at once and merges them, equal dates and amounts in different slices.
TEST_F(Leituras, MesmasLinhasComAsEntradasEmFatiasDiferentes)
{
    gravar(8'000);
    conferirPlanos("entradas em fatias diferentes");
}

// A long read's slices merged compare every kind of stored value as the engine sorts them: NULL
// first, then numbers by value (an integer and a real alike), then a text amount of old rows;
// equal values by rowid across slices; the totals over the same rows.
TEST_F(Leituras, OrdemDeCadaTipoDeValorEntreFatias)
{
    const struct
    {
        const char *info;
        QVariant data, valor;
    } gravadas[] = {
        { "g", QVariant(), QVariant() },
        { "h", QStringLiteral("2025/05/05"), QStringLiteral("1.234,56") },
        { "i", QStringLiteral("2025/05/05"), qint64(2) },
        { "j", QVariant(), 2.5 },
        { "k", QStringLiteral("2025/05/05"), 2.0 },
        { "l", QStringLiteral("2025/01/01"), -3.0 },
    };
    for (const auto &g : gravadas) {
        if (&g != gravadas)
            encher(8'000);
        Dados().pagar().informacoes(g.info).data(g.data).valor(g.valor).estatus("Pendente").gravar();
    }
    const struct
    {
        const char *coluna;
        bool decrescente;
        Periodo periodo;
        QStringList linhas;
        const char *totais;
    } casos[] = {
        { "valor", false, Periodo::todos(), { "g", "l", "i", "k", "j", "h" }, "6 1.238,06 | 0 0,00 | 0 0,00" },
        { "valor", true, Periodo::todos(), { "h", "j", "i", "k", "l", "g" }, "6 1.238,06 | 0 0,00 | 0 0,00" },
        { "data", false, Periodo::todos(), { "g", "j", "l", "h", "i", "k" }, "6 1.238,06 | 0 0,00 | 0 0,00" },
        { "data", true, Periodo::todos(), { "h", "i", "k", "l", "g", "j" }, "6 1.238,06 | 0 0,00 | 0 0,00" },
        // The year as its view lists it: by date, status, amount.
        { "", false, Periodo::ano(2025), { "l", "i", "k", "h" }, "4 1.235,56 | 0 0,00 | 0 0,00" },
    };
    for (const auto &c : casos)
        for (const bool escritas : { false, true }) {
            SCOPED_TRACE(
                std::string(c.coluna) + (c.decrescente ? " decrescente" : "") + (escritas ? ", escritas" : ""));
            FiltroGrade f = filtro();
            f.periodo = c.periodo;
            f.filtros = { { QStringLiteral("empresa"), { QStringLiteral("Matriz") } } };
            const Lidas r = lerDoModo(escritas, f,
                *c.coluna ? std::optional(OrdemLinhas { QString::fromUtf8(c.coluna), c.decrescente }) : std::nullopt);
            EXPECT_EQ(r.linhas, c.linhas);
            EXPECT_EQ(classes(r.totais), QString::fromUtf8(c.totais));
        }
}

// A report's read stopped by its row callback midway (its window closed) ends every statement and
// lets go of the file: a write goes through at once, and the next read finds every row.
TEST_F(Leituras, LeituraLongaParadaNoMeioDeixaOArquivoLivre)
{
    gravar(8'000);
    struct Parou
    {
    };
    qdb::definirEspera(200);
    FiltroGrade f = filtro();
    int lidas = 0;
    EXPECT_THROW(lerLinhas(
                     *ConexaoBanco, f, { QStringLiteral("informacoes") },
                     [&](const qdb::Consulta &) {
                         if (++lidas == 1000)
                             throw Parou {};
                     },
                     OrdemLinhas { QStringLiteral("data"), false }),
        Parou);
    {
        qdb::Transacao t(*ConexaoBanco);
        EXPECT_EQ(
            ConexaoBanco->executar(QStringLiteral("UPDATE pagar SET estatus = 'Concluído' WHERE informacoes = 'a'")),
            1);
        EXPECT_NO_THROW(t.confirmar());
    }
    qdb::definirEspera(qdb::EsperaPadrao);
    lidas = 0;
    lerLinhas(
        *ConexaoBanco, f, { QStringLiteral("informacoes") }, [&](const qdb::Consulta &) { ++lidas; },
        OrdemLinhas { QStringLiteral("data"), false });
    EXPECT_EQ(lidas, 40'006);
}

// Sums by centre, by sub-centre and by payment method read their covering index in its order,
// without sorting every row first; a centre's sub-centres, and names written in another letter
// case, add up into its line.
TEST_F(Grades, SomasPorCentroLeemOIndiceEmOrdem)
{
    const struct
    {
        const char *centro, *subcentro, *pagamento, *estatus;
        double valor;
    } linhas[] = {
        { "Aluguel", "Geral", "PIX", "Pendente", 10 },
        { "Aluguel", "Extra", "Dinheiro", "Concluído", 20 },
        { "Escritório", "Geral", "PIX", "Pendente", 1 },
        { "Aluguel", "Geral", "pix", "Concluído", 5 },
        { "Escritório", "Extra", "Dinheiro", "Pendente", 2 },
        { "ALUGUEL", "geral", "Dinheiro", "Pendente", 100 },
        { "Outro", "Geral", "Cheque", "Pendente", 1000 },
    };
    for (const auto &l : linhas)
        Dados()
            .pagar()
            .descricao(l.centro)
            .subcentro(l.subcentro)
            .pagamento(l.pagamento)
            .estatus(l.estatus)
            .valor(l.valor)
            .gravar();
    const struct
    {
        const char *coluna;
        QStringList nomes;
        const char *plano;
        QStringList esperado;
        const char *totais;
    } casos[] = {
        { "descricao", { "Aluguel", "Escritório" }, "SCAN pagar USING COVERING INDEX pagar_centro",
            { "Aluguel: 2 110,00 | 2 25,00", "Escritório: 2 3,00 | 0 0,00" }, "4 113,00 | 2 25,00" },
        { "subcentro", { "Geral", "Extra" }, "SCAN pagar USING COVERING INDEX pagar_centro",
            { "Geral: 4 1.111,00 | 1 5,00", "Extra: 1 2,00 | 1 20,00" }, "5 1.113,00 | 2 25,00" },
        { "pagamento", { "PIX", "Dinheiro" }, "SCAN pagar USING COVERING INDEX pagar_pagamento",
            { "PIX: 2 11,00 | 1 5,00", "Dinheiro: 2 102,00 | 1 20,00" }, "4 113,00 | 2 25,00" },
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        PedidoGrade p = pedido({ ChaveGrade::texto(QString::fromUtf8(c.coluna), c.nomes) });
        p.regra = RegraEstatus::Exata;
        qdb::Consulta q = ConexaoBanco->consulta(
            QStringLiteral("EXPLAIN QUERY PLAN ") + sqlGrade(*ConexaoBanco, p), condicoesDe(p).parametros);
        QStringList plano;
        while (q.proxima())
            plano << q.texto(3);
        EXPECT_EQ(plano.join(u'|'), QString::fromUtf8(c.plano));
        const Grade g = ler(p);
        QStringList lidas;
        for (const LinhaGrade &l : g.linhas)
            lidas << l.chaves[0].texto + QStringLiteral(": ") + cel(l.pendente) + QStringLiteral(" | ")
                    + cel(l.concluido);
        EXPECT_EQ(lidas, c.esperado);
        EXPECT_EQ(
            cel(g.totais.pendente) + QStringLiteral(" | ") + cel(g.totais.concluido), QString::fromUtf8(c.totais));
    }
}
