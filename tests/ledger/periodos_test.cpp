// The period filter of both ledgers, on either base column, with today fixed.
#include "livro.h"

#include "platform/sistema.h"

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

// Dates around the fixture's today (2026-12-14).
const char *const Datas[] = {
    "2026/12/14", // today
    "2026/12/07", // today - 7
    "2026/12/06", // today - 8
    "2026/11/29", // today - 15
    "2026/11/28", // today - 16
    "2026/11/14", // today - 30
    "2026/11/13", // today - 31
    "2026/10/30", // today - 45
    "2026/10/29", // today - 46
    "2026/10/15", // today - 60
    "2026/10/14", // today - 61
    "2026/12/31", // later this month
    "2026/12/01", // first of this month
    "2026/06/30", // last day of the first half-year
    "2026/07/01", // first day of the second
    "2026/01/01",
    "2025/12/14", // same month, last year
    "2027/01/01", // next year
    "2026/05/31",
    "2026/06/01",
};

// Built from Datas when the program starts. It has to stay below Datas and above CasosPeriodo,
// whose entries copy it while they are themselves initialised, in order of definition.
const std::set<QString> Todas = [] {
    std::set<QString> r;
    for (const char *d : Datas)
        r.insert(QString::fromLatin1(d));
    return r;
}();

// The result is a set, so the order in which a case lists its dates is free and a repeated date
// counts once.
std::set<QString> de(std::initializer_list<const char *> l)
{
    std::set<QString> r;
    for (const char *d : l)
        r.insert(QString::fromLatin1(d));
    return r;
}

// A period and the exact dates it must list. The sets are compared whole, so a missing date fails
// as much as an extra one.
struct CasoPeriodo
{
    // Read as UTF-8, because names such as "Apenas deste mês" are not plain ASCII.
    const char *periodo;
    std::set<QString> esperadas;
};

// "Ultimos N dias" runs from today - N to today, both ends included: for 7, 2026/12/07 is in and
// 2026/12/06 is out. These windows stop at today, so 2026/12/31 is absent from them, but the
// month, the year and the second half-year hold it. 2025/12/14 and 2027/01/01 appear only where
// every date is listed.
const CasoPeriodo CasosPeriodo[] = {
    { "Todos os dados", Todas },
    { "Apenas do dia", de({ "2026/12/14" }) },
    { "APENAS DO DIA", de({ "2026/12/14" }) },
    { "Ultimos 7 dias", de({ "2026/12/14", "2026/12/07" }) },
    { "Ultimos 15 dias", de({ "2026/12/14", "2026/12/07", "2026/12/06", "2026/12/01", "2026/11/29" }) },
    { "Ultimos 30 dias",
        de({ "2026/12/14", "2026/12/07", "2026/12/06", "2026/12/01", "2026/11/29", "2026/11/28", "2026/11/14" }) },
    { "Ultimos 45 dias",
        de({ "2026/12/14", "2026/12/07", "2026/12/06", "2026/12/01", "2026/11/29", "2026/11/28", "2026/11/14",
            "2026/11/13", "2026/10/30" }) },
    { "Ultimos 60 dias",
        de({ "2026/12/14", "2026/12/07", "2026/12/06", "2026/12/01", "2026/11/29", "2026/11/28", "2026/11/14",
            "2026/11/13", "2026/10/30", "2026/10/29", "2026/10/15" }) },
    { "Apenas deste mês", de({ "2026/12/14", "2026/12/07", "2026/12/06", "2026/12/31", "2026/12/01" }) },
    { "Apenas deste ano",
        de({ "2026/12/14", "2026/12/07", "2026/12/06", "2026/11/29", "2026/11/28", "2026/11/14", "2026/11/13",
            "2026/10/30", "2026/10/29", "2026/10/15", "2026/10/14", "2026/12/31", "2026/12/01", "2026/06/30",
            "2026/07/01", "2026/01/01", "2026/05/31", "2026/06/01" }) },
    // Half-years are January to June and July to December.
    { "1º Semestre do ano", de({ "2026/06/30", "2026/01/01", "2026/05/31", "2026/06/01" }) },
    { "2º Semestre do ano",
        de({ "2026/12/14", "2026/12/07", "2026/12/06", "2026/11/29", "2026/11/28", "2026/11/14", "2026/11/13",
            "2026/10/30", "2026/10/29", "2026/10/15", "2026/10/14", "2026/12/31", "2026/12/01", "2026/07/01" }) },
    // A stored text that is not a period lists every date.
    { "Próximos 90 dias", Todas },
    { "", Todas },
};

struct CasoBase
{
    const char *texto;
    bool vencimento; // which column the period reads
};

// The two spellings of the due date must select the same column, so the base text is matched
// without regard to case.
const CasoBase Bases[] = { { "Data Cad.", false }, { "Vencimento", true }, { "VENCIMENTO", true }, { "", false } };

class Periodos : public Livro, public ::testing::WithParamInterface<std::tuple<TipoConta, CasoBase>>
{
};

} // namespace

// The rows are inserted once per ledger and base, then every period is loaded over those same
// rows.
TEST_P(Periodos, ListaAsDatasDoPeriodoNaColunaBase)
{
    const TipoConta tipo = std::get<0>(GetParam());
    const CasoBase base = std::get<1>(GetParam());
    // Maps the code of each inserted row back to its date, so that a failure shows dates instead
    // of codes.
    std::map<qint64, QString> porCodigo;
    for (const char *d : Datas) {
        // The other date column never falls in a period.
        Conta c;
        // If the filter read the wrong column, the bounded periods would list nothing. The cases
        // that expect every date cannot tell the two columns apart.
        c.data = base.vencimento ? QStringLiteral("1990/01/01") : QString::fromLatin1(d);
        c.vencimento = base.vencimento ? QString::fromLatin1(d) : QStringLiteral("1990/01/01");
        porCodigo[inserir(tipo, c)] = QString::fromLatin1(d);
    }
    for (const CasoPeriodo &caso : CasosPeriodo) {
        // A failed comparison does not stop the loop, so the trace tells which period it belongs
        // to.
        SCOPED_TRACE(caso.periodo);
        FiltroContas f;
        f.periodo = QString::fromUtf8(caso.periodo);
        f.base = QString::fromUtf8(base.texto);
        frmcontas *j = carregar(tipo, f);
        std::set<QString> listadas;
        // at() throws for a code that was not inserted here, so a stray row cannot pass unnoticed.
        for (qint64 c : codigos(j))
            listadas.insert(porCodigo.at(c));
        EXPECT_EQ(listadas, caso.esperadas);
    }
    // No period, not even an unknown one, may raise a message box.
    EXPECT_TRUE(respondedor.caixas.empty());
}

// Two ledgers by four bases give eight runs.
INSTANTIATE_TEST_SUITE_P(Livros, Periodos,
    ::testing::Combine(::testing::Values(TipoConta::Pagar, TipoConta::Receber), ::testing::ValuesIn(Bases)),
    [](const ::testing::TestParamInfo<Periodos::ParamType> &info) {
        // Test names allow only letters, digits and underscores, so a text such as "Data Cad."
        // cannot be used as it stands.
        return teste::nomeCaso(nomeTipo(std::get<0>(info.param)), std::get<1>(info.param).texto);
    });

// The worked examples, with today on 2026-03-05.
class PeriodosExemplos : public Livro, public ::testing::WithParamInterface<TipoConta>
{
protected:
    void SetUp() override
    {
        Livro::SetUp();
        // Set after the base set-up, so that this day is the one in force when the tests load
        // their lists.
        sistema::fixarRelogio(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    }
};

// Three rows meet all the conditions. Each of the other four misses just one, so a condition that
// is ignored lets a known row through.
TEST_P(PeriodosExemplos, MesPendentesEmDinheiroPeloVencimento)
{
    const TipoConta tipo = GetParam();
    auto conta = [&](const char *venc, const char *data, const char *estatus, const char *pagamento) {
        Conta c;
        c.vencimento = QString::fromLatin1(venc);
        c.data = QString::fromLatin1(data);
        c.estatus = QString::fromUtf8(estatus);
        c.pagamento = QString::fromUtf8(pagamento);
        return inserir(tipo, c);
    };
    const qint64 sim = conta("2026/03/10", "2026/03/01", "Pendente", "Dinheiro");
    // Status and payment in lower case must still match, and the January registration must not
    // count.
    const qint64 minuscula = conta("2026/03/31", "2026/01/15", "pendente", "dinheiro");
    // The due month decides, whatever year the entry was registered in.
    const qint64 registradaAntes = conta("2026/03/01", "2025/12/20", "Pendente", "Dinheiro");
    conta("2025/03/10", "2026/01/05", "Pendente", "Dinheiro"); // due in March of another year
    conta("2026/03/10", "2026/03/01", "Concluído", "Dinheiro"); // concluded
    conta("2026/03/10", "2026/03/01", "Pendente", "Boleto"); // other payment method
    conta("2026/04/01", "2026/03/01", "Pendente", "Dinheiro"); // next month

    FiltroContas f;
    f.periodo = QStringLiteral("Apenas deste mês");
    f.base = QStringLiteral("Vencimento");
    // The filter's text is plural, while the rows store "Pendente".
    f.estatus = QStringLiteral("Pendentes");
    f.pagamento = QStringLiteral("Dinheiro");
    EXPECT_EQ(codigos(carregar(tipo, f)), (std::set<qint64> { sim, minuscula, registradaAntes }));
}

// Seven days back from 2026/03/05 is 2026/02/26, across the end of a 28-day February. The rows at
// 2026/02/25 and 2026/03/06 lie one day outside either end.
TEST_P(PeriodosExemplos, UltimosSeteDiasIncluemAsDuasPontas)
{
    const TipoConta tipo = GetParam();
    std::map<QString, qint64> c;
    for (const char *d : { "2026/02/25", "2026/02/26", "2026/03/05", "2026/03/06" }) {
        Conta x;
        x.data = QString::fromLatin1(d);
        c[QString::fromLatin1(d)] = inserir(tipo, x);
    }
    FiltroContas f;
    // The base is left at its default, and the rows differ only in their registration date, so
    // that is the column the period must read.
    f.periodo = QStringLiteral("Ultimos 7 dias");
    // Operator [] adds a zero for a missing key, so these dates must be spelt exactly as in the
    // loop above.
    EXPECT_EQ(codigos(carregar(tipo, f)), (std::set<qint64> { c["2026/02/26"], c["2026/03/05"] }));
}

INSTANTIATE_TEST_SUITE_P(Livros, PeriodosExemplos, ::testing::Values(TipoConta::Pagar, TipoConta::Receber),
    [](const auto &info) { return std::string(nomeTipo(info.param)); });
