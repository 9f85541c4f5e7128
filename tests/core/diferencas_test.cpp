// Whole-line differences of grids (the balance of the two ledgers, the second period less the
// first, a sum against a goal), periods made from bad choices, the status classes of odd spellings
// and amounts in every stored form, each against a small fixture whose figures are worked out by
// hand in the comments.
#include "support/dados.h"
#include "support/fixture.h"

#include "core/conexao.h"
#include "core/diferencas.h"
#include "core/grade.h"

using namespace plataforma;
using namespace nucleo;
using teste::Dados;

namespace {

// "Concluído" with its "í" as "i" and a combining acute accent.
const QString ConcluidoDecomposto = QStringLiteral("Conclui\u0301do");

class Diferencas : public teste::Ambiente
{
protected:
    void SetUp() override
    {
        teste::Ambiente::SetUp();
        criarBanco();
    }

    // Payables and receivables of January and February 2024 under two payment methods.
    static void gravarLivros()
    {
        struct Fato
        {
            bool pagar;
            const char *data, *pagamento;
            QVariant estatus;
            const char *valor;
        };
        const Fato fatos[] = {
            { true, "2024/01/10", "Pix", QStringLiteral("Pendente"), "100,00" },
            { true, "2024/01/15", "Pix", QStringLiteral("Concluído"), "40,50" },
            { true, "2024/02/03", "Pix", QStringLiteral("concluido"), "7,00" }, // no accent: other
            { true, "2024/02/20", "Cartão", QStringLiteral("Concluído"), "250,00" },
            { true, "2024/02/21", "Cartão", QStringLiteral("Concluído "), "3,00" }, // trailing blank: other
            { true, "2024/02/22", "Cartão", QVariant(), "1,00" }, // no status: other
            { false, "2024/01/05", "Pix", QStringLiteral("Concluído"), "1.000,00" },
            { false, "2024/02/05", "Pix", QStringLiteral("Pendente"), "60,00" },
            { false, "2024/02/10", "CARTÃO", ConcluidoDecomposto, "20,00" }, // other
            { false, "2024/02/11", "cartão", QStringLiteral("CONCLUÍDO"), "300,00" },
        };
        for (const Fato &f : fatos)
            (f.pagar ? Dados().pagar() : Dados().receber())
                .data(f.data)
                .pagamento(f.pagamento)
                .estatus(f.estatus)
                .valor(f.valor)
                .gravar();
    }

    static Grade ler(const QString &tabela, std::vector<ChaveGrade> chaves, const Periodo &periodo = Periodo::todos(),
        Arredondamento arredondamento = Arredondamento::Exato)
    {
        PedidoGrade p;
        p.tabela = tabela;
        p.chaves = std::move(chaves);
        p.regra = RegraEstatus::TresClasses;
        p.periodo = periodo;
        p.arredondamento = arredondamento;
        return lerGrade(*ConexaoBanco, p);
    }

    static ChaveGrade formas() { return ChaveGrade::texto(QStringLiteral("pagamento"), { "Pix", "Cartão", "Vazio" }); }

    // "receivables/payables balance" of a balance cell.
    static QString cel(const CelulaSaldo &c)
    {
        return QString::number(c.receitas) + u'/' + QString::number(c.despesas) + u' ' + c.saldo.formatar();
    }
    static QString cel(const Celula &c) { return QString::number(c.quantidade) + u' ' + c.soma.formatar(); }
    static QString linha(const LinhaSaldo &l)
    {
        return cel(l.pendente) + QStringLiteral(" | ") + cel(l.concluido) + QStringLiteral(" | ") + cel(l.outro)
            + QStringLiteral(" | ") + cel(l.naoPendente());
    }
    static QString linha(const LinhaGrade &l)
    {
        return cel(l.pendente) + QStringLiteral(" | ") + cel(l.concluido) + QStringLiteral(" | ") + cel(l.outro);
    }
};

} // namespace

// Receivables less payables by payment method, class by class: both counts kept, the sums
// subtracted. Pix: pending 60,00 − 100,00; concluded 1.000,00 − 40,50; other 0 − 7,00 ("concluido").
// Cartão: concluded 300,00 − 250,00; other 20,00 (decomposed) − (3,00 + 1,00).
TEST_F(Diferencas, SaldoDosDoisLivrosPorForma)
{
    gravarLivros();
    const GradeSaldo g
        = saldo(ler(QStringLiteral("receber"), { formas() }), ler(QStringLiteral("pagar"), { formas() }));
    QStringList r;
    for (const LinhaSaldo &l : g.linhas)
        r << l.chaves[0].texto + QStringLiteral(": ") + linha(l);
    EXPECT_EQ(r,
        (QStringList { "Pix: 1/1 -40,00 | 1/1 959,50 | 0/1 -7,00 | 1/2 952,50",
            "Cartão: 0/0 0,00 | 1/1 50,00 | 1/2 16,00 | 2/3 66,00",
            "Vazio: 0/0 0,00 | 0/0 0,00 | 0/0 0,00 | 0/0 0,00" }));
    EXPECT_EQ(linha(g.totais), QStringLiteral("1/1 -40,00 | 2/2 1.009,50 | 1/3 9,00 | 3/5 1.018,50"));
    EXPECT_EQ(cel(g.totais.total()), QStringLiteral("4/6 978,50"));
}

// A name registered twice gives two equal lines; the totals count each entry once.
TEST_F(Diferencas, SaldoComNomeRepetidoContaCadaLancamentoUmaVez)
{
    gravarLivros();
    const ChaveGrade k = ChaveGrade::texto(QStringLiteral("pagamento"), { "Pix", "PIX" });
    const GradeSaldo g = saldo(ler(QStringLiteral("receber"), { k }), ler(QStringLiteral("pagar"), { k }));
    ASSERT_EQ(g.linhas.size(), 2u);
    EXPECT_EQ(cel(g.linhas[0].total()), QStringLiteral("2/3 912,50"));
    EXPECT_EQ(cel(g.linhas[1].total()), QStringLiteral("2/3 912,50"));
    EXPECT_EQ(cel(g.totais.total()), QStringLiteral("2/3 912,50"));
}

// February less January, class by class, counts and sums.
TEST_F(Diferencas, SegundoPeriodoMenosOPrimeiro)
{
    gravarLivros();
    const Grade janeiro = ler(QStringLiteral("pagar"), { formas() }, Periodo::mes(2024, 1));
    const Grade fevereiro = ler(QStringLiteral("pagar"), { formas() }, Periodo::mes(2024, 2));
    const Grade d = diferenca(janeiro, fevereiro);
    QStringList r;
    for (const LinhaGrade &l : d.linhas)
        r << l.chaves[0].texto + QStringLiteral(": ") + linha(l);
    EXPECT_EQ(r,
        (QStringList { "Pix: -1 -100,00 | -1 -40,50 | 1 7,00", "Cartão: 0 0,00 | 1 250,00 | 2 4,00",
            "Vazio: 0 0,00 | 0 0,00 | 0 0,00" }));
    EXPECT_EQ(linha(d.totais), QStringLiteral("-1 -100,00 | 0 209,50 | 3 11,00"));
    // The same two periods as one grid's period key: the lines pair by place.
    const Grade meses = ler(QStringLiteral("pagar"), { ChaveGrade::porPeriodos(Periodo::semestre(2024, 1).meses()) });
    EXPECT_EQ(linha(diferenca(meses.linhas[0], meses.linhas[1])), QStringLiteral("-1 -100,00 | 0 209,50 | 3 11,00"));
}

// Lines found in each period (no names given) pair by equal keys: January's first, then those
// February alone has.
TEST_F(Diferencas, LinhasAchadasPareadasPelaChave)
{
    gravarLivros();
    const ChaveGrade k = ChaveGrade::texto(QStringLiteral("pagamento"));
    const Grade d = diferenca(ler(QStringLiteral("pagar"), { k }, Periodo::mes(2024, 1)),
        ler(QStringLiteral("pagar"), { k }, Periodo::mes(2024, 2)));
    QStringList r;
    for (const LinhaGrade &l : d.linhas)
        r << l.chaves[0].texto + QStringLiteral(": ") + cel(l.total());
    EXPECT_EQ(r, (QStringList { "Pix: -1 -133,50", "Cartão: 3 254,00" }));
    EXPECT_EQ(cel(d.totais.total()), QStringLiteral("2 120,50"));
}

// February's concluded payables (250,00: "concluido" and "Concluído " are not concluded) against a
// goal: what is missing or passed, and the averages of its 29 days.
TEST_F(Diferencas, SomaContraAMeta)
{
    gravarLivros();
    const Periodo fevereiro = Periodo::mes(2024, 2);
    const SomaDinheiro total = ler(QStringLiteral("pagar"), {}, fevereiro).totais.concluido.soma;
    EXPECT_EQ(total.formatar(), QStringLiteral("250,00"));
    struct Caso
    {
        const char *meta;
        const char *falta, *sobra;
        bool atingida;
    };
    const Caso casos[] = {
        { "1.000,00", "750,00", "0,00", false },
        { "250,00", "0,00", "0,00", true },
        { "200,00", "0,00", "50,00", true },
        { "0,00", "0,00", "250,00", true },
        { "250,01", "0,01", "0,00", false },
    };
    for (const Caso &c : casos) {
        const FrenteMeta f = contraMeta(*Dinheiro::ler(QString::fromUtf8(c.meta)), total);
        EXPECT_EQ(f.falta.formatar(), QString::fromUtf8(c.falta)) << c.meta;
        EXPECT_EQ(f.sobra.formatar(), QString::fromUtf8(c.sobra)) << c.meta;
        EXPECT_EQ(f.atingida(), c.atingida) << c.meta;
    }
    // 250 / 29 = 8,62068… and 1.000 / 29 = 34,48275…, to the ten-thousandth.
    EXPECT_EQ(total.dividida(fevereiro.dias())->dezMilesimos(), 86207);
    EXPECT_EQ(
        SomaDinheiro(*Dinheiro::ler(QStringLiteral("1.000,00"))).dividida(fevereiro.dias())->dezMilesimos(), 344828);
}

// A period made from an empty, foreign or impossible choice selects no row, whether it filters
// the read or is one of its period keys; it is never all time.
TEST_F(Diferencas, PeriodoInvalidoNaoSelecionaNada)
{
    gravarLivros();
    struct Caso
    {
        const char *nome;
        Periodo periodo;
    };
    const Caso casos[] = {
        { "dia sem data", Periodo::dia(QDate()) },
        { "mês 13", Periodo::mes(2024, 13) },
        { "mês 0", Periodo::mes(2024, 0) },
        { "ano 0", Periodo::ano(0) },
        { "semestre 3", Periodo::semestre(2024, 3) },
        { "semestre 0", Periodo::semestre(2024, 0) },
        { "início depois do fim", Periodo::entre(QDate(2024, 2, 2), QDate(2024, 2, 1)) },
        { "início vazio", Periodo::entre(QDate(), QDate(2024, 2, 1)) },
        { "últimos dias sem hoje", Periodo::ultimosDias(QDate(), 7) },
        { "caixa de ano vazia", Periodo::ano(anoListado(QString())) },
        { "caixa de ano estranha", Periodo::ano(anoListado(QStringLiteral("dois mil"))) },
        { "ano antes da lista", Periodo::ano(anoListado(QStringLiteral("1999"))) },
        { "mês de um ano depois da lista", Periodo::mes(anoListado(QStringLiteral("2151")), 2) },
    };
    for (const Caso &c : casos) {
        EXPECT_FALSE(c.periodo.valido()) << c.nome;
        EXPECT_FALSE(c.periodo.todoTempo()) << c.nome;
        EXPECT_EQ(c.periodo.dias(), 0) << c.nome;
        EXPECT_TRUE(c.periodo.meses().empty()) << c.nome;
        EXPECT_EQ(cel(ler(QStringLiteral("pagar"), {}, c.periodo).totais.total()), QStringLiteral("0 0,00")) << c.nome;
        const Grade porPeriodo = ler(QStringLiteral("pagar"), { ChaveGrade::porPeriodos({ c.periodo }) });
        ASSERT_EQ(porPeriodo.linhas.size(), 1u) << c.nome;
        EXPECT_EQ(cel(porPeriodo.linhas[0].total()), QStringLiteral("0 0,00")) << c.nome;
    }
    // The same boxes with a year they list.
    EXPECT_EQ(anoListado(QStringLiteral("2024")), 2024);
    EXPECT_EQ(anoListado(QStringLiteral(" 2150 ")), 2150);
    EXPECT_EQ(anoListado(QStringLiteral("2000")), 2000);
    EXPECT_EQ(anoListado(QStringLiteral("+202")), 0);
    EXPECT_EQ(cel(ler(QStringLiteral("pagar"), {}, Periodo::ano(anoListado(QStringLiteral("2024")))).totais.total()),
        QStringLiteral("6 401,50"));
    EXPECT_TRUE(Periodo::todos().valido());
    EXPECT_TRUE(Periodo::ano(1999).valido()) << "the period itself takes any year";
}

// Odd spellings of a status under each rule, and the rows a "Concluído" filter on the connection
// selects: the same as the three-class rule's concluded, so rows listed and totals agree.
TEST_F(Diferencas, EstatusGrafadosDeOutroJeito)
{
    struct Caso
    {
        QVariant estatus;
        const char *nome;
        int exata, semCaixa, tresClasses; // 0 pending, 1 concluded, 2 other
    };
    const Caso casos[] = {
        { QStringLiteral("concluido"), "sem acento", 1, 1, 2 },
        { QStringLiteral("Concluído "), "espaço no fim", 1, 1, 2 },
        { ConcluidoDecomposto, "decomposto", 1, 1, 2 },
        { QVariant(), "nulo", 1, 1, 2 },
        { QStringLiteral("pendente"), "pendente minúsculo", 1, 0, 0 },
        { QStringLiteral("CONCLUÍDO"), "maiúsculas", 1, 1, 1 },
    };
    for (const Caso &c : casos) {
        ConexaoBanco->executar(QStringLiteral("DELETE FROM pagar"));
        Dados().pagar().estatus(c.estatus).valor("5,00").gravar();
        const RegraEstatus regras[] = { RegraEstatus::Exata, RegraEstatus::SemCaixa, RegraEstatus::TresClasses };
        const int esperado[] = { c.exata, c.semCaixa, c.tresClasses };
        for (int i = 0; i < 3; ++i) {
            PedidoGrade p;
            p.tabela = QStringLiteral("pagar");
            p.regra = regras[i];
            const LinhaGrade l = lerGrade(*ConexaoBanco, p).totais;
            const Celula *classes[] = { &l.pendente, &l.concluido, &l.outro };
            EXPECT_EQ(cel(*classes[esperado[i]]), QStringLiteral("1 5,00")) << c.nome << " rule " << i;
            EXPECT_EQ(cel(naoPendente(l)), esperado[i] == 0 ? QStringLiteral("0 0,00") : QStringLiteral("1 5,00"))
                << c.nome << " rule " << i;
        }
        const qint64 filtrados = ConexaoBanco->contar(
            QStringLiteral("SELECT * FROM pagar WHERE estatus LIKE ?"), { QStringLiteral("Concluído") });
        EXPECT_EQ(filtrados, c.tresClasses == 1 ? 1 : 0) << c.nome;
    }
}

// Every stored form of an amount is rounded alike, as its decimal text reads: to the cent for
// the lists' figures, to the ten-thousandth for exact sums. What cannot be read (NULL, "abc", an
// amount reaching 10^14) is counted and adds nothing.
TEST_F(Diferencas, ValoresEmCadaFormaArredondados)
{
    struct Caso
    {
        const char *nome;
        QVariant valor;
        std::optional<qint64> centavos; // ten-thousandths of the list's cell and of the rounded sum
        qint64 exato;
    };
    const Caso casos[] = {
        { "texto com vírgula", QStringLiteral("12,345"), 123500, 123450 },
        { "texto com moeda e milhar", QStringLiteral("R$ 1.234,565"), 12345700, 12345650 },
        { "texto negativo", QStringLiteral("-0,005"), -100, -50 },
        { "texto de cinco casas", QStringLiteral("0,00005"), 0, 1 },
        { "texto com ponto vira número", QStringLiteral("12.345"), 123500, 123450 },
        { "número 1.005 um pouco abaixo", 1.005, 10100, 10050 },
        { "número 2.675 um pouco abaixo", 2.675, 26800, 26750 },
        { "número de cinco casas", 1.00005, 10000, 10001 },
        { "inteiro", qlonglong(42), 420000, 420000 },
        { "inteiro logo abaixo do limite", qlonglong(99'999'999'999'999), 999'999'999'999'990'000,
            999'999'999'999'990'000 },
        { "inteiro no limite", qlonglong(100'000'000'000'000), std::nullopt, 0 },
        { "número além do limite", 1e15, std::nullopt, 0 },
        { "texto além do limite", QStringLiteral("100.000.000.000.000,00"), std::nullopt, 0 },
        { "nulo", QVariant(), std::nullopt, 0 },
        { "texto ilegível", QStringLiteral("abc"), std::nullopt, 0 },
    };
    for (const Caso &c : casos) {
        ConexaoBanco->executar(QStringLiteral("DELETE FROM pagar"));
        Dados().pagar().valor(c.valor).gravar();
        qdb::Consulta q = ConexaoBanco->consulta(QStringLiteral("SELECT valor FROM pagar"));
        ASSERT_TRUE(q.proxima());
        const std::optional<Dinheiro> lido = q.dinheiro(0);
        ASSERT_EQ(lido.has_value(), c.centavos.has_value()) << c.nome;
        if (lido)
            EXPECT_EQ(lido->dezMilesimos(), *c.centavos) << c.nome;
        const Grade centavos = ler(QStringLiteral("pagar"), {}, Periodo::todos(), Arredondamento::Centavos);
        EXPECT_EQ(centavos.totais.total().quantidade, 1) << c.nome;
        EXPECT_EQ(qint64(centavos.totais.total().soma.dezMilesimos()), c.centavos.value_or(0)) << c.nome;
        const Grade exata = ler(QStringLiteral("pagar"), {}, Periodo::todos(), Arredondamento::Exato);
        EXPECT_EQ(exata.totais.total().quantidade, 1) << c.nome;
        EXPECT_EQ(qint64(exata.totais.total().soma.dezMilesimos()), c.exato) << c.nome;
    }
}
