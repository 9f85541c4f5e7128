// The status, payment, counterpart, centre and company filters: names match exactly, without
// regard to letter case, with "%", "_" and apostrophes as ordinary characters.
#include "livro.h"

using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

// Checks the ledger's filters from both ends: the rows a window lists and the statement built for
// them. The table-driven test stores one row per text, sets a single filter field and compares the
// stored texts of the listed rows with those expected. The combined test sets five filters at once
// against rows that each miss by one field. The last test needs no window: it builds the statement
// from texts shaped like SQL and looks at where they end up.
enum class Campo { Estatus, Pagamento, Contraparte, Centro, Empresa };

struct CasoFiltro
{
    const char *nome;
    Campo campo;
    // The texts go into the field that the case's Campo names; the rest of each row keeps the
    // defaults of Conta.
    std::vector<const char *> guardados; // one row per stored value
    const char *escolhido; // the box's text
    std::vector<const char *> esperados; // the stored values listed
};

// The near misses carry the meaning of each case. "D'ávila" must find "D'ÁVILA", so case is folded
// for accented letters too, but not "D'Avila", so accents still count. "Pendente " with its
// trailing space is not pending. An empty company must still be listed under "Todas as empresas".
const CasoFiltro Casos[] = {
    { "PagamentoSemDiferencaDeCaixa", Campo::Pagamento,
        { "Dinheiro", "dinheiro", "DINHEIRO", "Dinheiro Vivo", "Cheque" }, "dinheiro",
        { "Dinheiro", "dinheiro", "DINHEIRO" } },
    { "PercentualNaoEhCuringa", Campo::Pagamento, { "%", "Boleto", "50%", "%%" }, "%", { "%" } },
    { "SublinhadoNaoEhCuringa", Campo::Empresa, { "A_B", "AxB", "a_b", "A__B" }, "A_B", { "A_B", "a_b" } },
    { "ApostrofoEAcentos", Campo::Contraparte, { "D'Ávila", "d'ávila", "D'ÁVILA", "D'Avila", "Dávila" }, "D'ávila",
        { "D'Ávila", "d'ávila", "D'ÁVILA" } },
    { "CentroComPercentualNoMeio", Campo::Centro, { "50% off", "50%", "50", "500 off" }, "50% off", { "50% off" } },
    { "BarraInvertida", Campo::Centro, { "A\\B", "AB", "A\\\\B" }, "a\\b", { "A\\B" } },
    { "NomeRemovidoNaoListaNada", Campo::Contraparte, { "Energia Sul" }, "Fornecedor Antigo", {} },
    { "EmpresaTodasAsEmpresas", Campo::Empresa, { "Matriz", "Filial", "" }, "Todas as empresas",
        { "Matriz", "Filial", "" } },
    { "EmpresaAntesDeCarregar", Campo::Empresa, { "Matriz", "Filial" }, "Todos os dados", { "Matriz", "Filial" } },
    { "EmpresaCatchAllEmMaiusculas", Campo::Empresa, { "Matriz", "Filial" }, "TODAS AS EMPRESAS",
        { "Matriz", "Filial" } },
    { "PagamentoTodasAsFormas", Campo::Pagamento, { "Dinheiro", "Boleto" }, "todas as formas de pagamento",
        { "Dinheiro", "Boleto" } },
    { "EstatusPendentes", Campo::Estatus, { "Pendente", "pendente", "PENDENTE", "Pendente ", "Concluído" }, "Pendentes",
        { "Pendente", "pendente", "PENDENTE" } },
    { "EstatusPendentesEmMaiusculas", Campo::Estatus, { "Pendente", "Concluído" }, "PENDENTES", { "Pendente" } },
    { "EstatusConcluidos", Campo::Estatus, { "Pendente", "Concluído", "CONCLUÍDO", "Concluido" }, "Concluídos",
        { "Concluído", "CONCLUÍDO" } },
    { "EstatusDesconhecidoEhConcluido", Campo::Estatus, { "Pendente", "Concluído" }, "Qualquer", { "Concluído" } },
    { "EstatusTodos", Campo::Estatus, { "Pendente", "Concluído", "Outro" }, "pendentes e concluídos",
        { "Pendente", "Concluído", "Outro" } },
};

class Filtros : public Livro, public ::testing::WithParamInterface<std::tuple<TipoConta, CasoFiltro>>
{
};

} // namespace

TEST_P(Filtros, ListaSoOsNomesIguais)
{
    const TipoConta tipo = std::get<0>(GetParam());
    const CasoFiltro &caso = std::get<1>(GetParam());
    // Maps each new row's code back to the text stored in it, since the window reports codes and
    // the case is written in texts.
    std::map<qint64, QString> porCodigo;
    for (const char *v : caso.guardados) {
        Conta c;
        const QString t = QString::fromUtf8(v);
        switch (caso.campo) {
        case Campo::Estatus:
            c.estatus = t;
            break;
        case Campo::Pagamento:
            c.pagamento = t;
            break;
        case Campo::Contraparte:
            c.contraparte = t;
            break;
        case Campo::Centro:
            c.descricao = t;
            break;
        case Campo::Empresa:
            c.empresa = t;
            break;
        }
        porCodigo[inserir(tipo, c)] = t;
    }
    // Just one field is set below, so a missing or extra row can be put down to that filter.
    FiltroContas f;
    const QString escolhido = QString::fromUtf8(caso.escolhido);
    switch (caso.campo) {
    case Campo::Estatus:
        f.estatus = escolhido;
        break;
    case Campo::Pagamento:
        f.pagamento = escolhido;
        break;
    case Campo::Contraparte:
        f.contraparte = escolhido;
        break;
    case Campo::Centro:
        f.centro = escolhido;
        break;
    case Campo::Empresa:
        f.empresa = escolhido;
        break;
    }
    frmcontas *j = carregar(tipo, f);

    // Multisets count repeated texts, so two rows with the same text would have to be listed
    // twice. A listed code that this test did not insert makes at() throw, which fails the test as
    // well.
    std::multiset<QString> listados, esperados;
    for (qint64 c : codigos(j))
        listados.insert(porCodigo.at(c));
    for (const char *v : caso.esperados)
        esperados.insert(QString::fromUtf8(v));
    EXPECT_EQ(listados, esperados);
    EXPECT_TRUE(respondedor.caixas.empty()) << "nenhuma mensagem de erro";
}

// Combines 2 kinds with 16 cases into 32 tests. The case name becomes part of the test name, so it
// must be unique and hold just ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Livros, Filtros,
    ::testing::Combine(::testing::Values(TipoConta::Pagar, TipoConta::Receber), ::testing::ValuesIn(Casos)),
    [](const ::testing::TestParamInfo<Filtros::ParamType> &info) {
        return std::string(nomeTipo(std::get<0>(info.param))) + "_" + std::get<1>(info.param).nome;
    });

class FiltrosCombinados : public Livro, public ::testing::WithParamInterface<TipoConta>
{
};

TEST_P(FiltrosCombinados, TodosOsFiltrosJuntos)
{
    const TipoConta tipo = GetParam();
    Conta alvo;
    alvo.estatus = QStringLiteral("Concluído");
    alvo.pagamento = QStringLiteral("Pix");
    alvo.contraparte = QStringLiteral("Água & Cia");
    alvo.descricao = QStringLiteral("Produção");
    alvo.empresa = QStringLiteral("Filial");
    // The one code that may be listed. If a filter were dropped from the statement, the row
    // differing in that field would show up beside it.
    const qint64 sim = inserir(tipo, alvo);
    // Each of these differs from the target in one field only.
    for (int campo = 0; campo < 5; ++campo) {
        Conta c = alvo;
        const QString outro = QStringLiteral("Outro");
        switch (campo) {
        case 0:
            c.estatus = QStringLiteral("Pendente");
            break;
        case 1:
            c.pagamento = outro;
            break;
        case 2:
            c.contraparte = outro;
            break;
        case 3:
            c.descricao = outro;
            break;
        case 4:
            c.empresa = outro;
            break;
        }
        inserir(tipo, c);
    }
    // Apart from the status, the filters are written in another letter case than the stored texts,
    // so the match must also ignore case when all are joined.
    FiltroContas f;
    f.estatus = QStringLiteral("Concluídos");
    f.pagamento = QStringLiteral("PIX");
    f.contraparte = QStringLiteral("água & cia");
    f.centro = QStringLiteral("PRODUÇÃO");
    f.empresa = QStringLiteral("filial");
    EXPECT_EQ(codigos(carregar(tipo, f)), std::set<qint64> { sim });
}

TEST_P(FiltrosCombinados, SemFormaDePagamentoApareceEmTodosOsDados)
{
    const TipoConta tipo = GetParam();
    Conta c;
    // These three fields are stored without a value. In SQL a comparison with NULL is not true, so
    // a catch-all choice that still compared the column would lose this row.
    c.pagamento = QVariant();
    c.contraparte = QVariant();
    c.empresa = QVariant();
    const qint64 semNada = inserir(tipo, c);
    const qint64 comum = inserir(tipo, Conta {});
    EXPECT_EQ(codigos(carregar(tipo)), (std::set<qint64> { semNada, comum }));
}

INSTANTIATE_TEST_SUITE_P(Livros, FiltrosCombinados, ::testing::Values(TipoConta::Pagar, TipoConta::Receber),
    [](const auto &info) { return std::string(nomeTipo(info.param)); });

// The statement itself: every text is a parameter, the columns come from fixed lists.
TEST(ConsultaContas, NenhumTextoEntraNoSql)
{
    FiltroContas f;
    f.periodo = QStringLiteral("Apenas do dia");
    // The date column's name cannot be a parameter, so a text outside the known choices must fall
    // back to a fixed column instead of being copied in.
    f.base = QStringLiteral("vencimento) OR 1=1 --");
    f.estatus = QStringLiteral("Pendentes");
    f.pagamento = QStringLiteral("x' OR '1'='1");
    f.contraparte = QStringLiteral("D'Ávila");
    f.centro = QStringLiteral("%");
    f.empresa = QStringLiteral("_");
    for (TipoConta tipo : { TipoConta::Pagar, TipoConta::Receber }) {
        const ConsultaContas q = montarConsultaContas(tipo, f, periodoDoFiltro(f.periodo, QDate(2026, 3, 5)));
        // The centre "%" and the company "_" are left out here, as the statement may hold those
        // characters itself; their parameters are checked below.
        for (const QString &t : { f.base, f.pagamento, f.contraparte, QStringLiteral("2026/03/05") })
            EXPECT_FALSE(q.sql.contains(t)) << q.sql.toStdString();
        // The ESCAPE clauses hold the statement's own quotes. With them removed, a remaining
        // apostrophe would mean that some text was written in as a literal.
        QString semEscape = q.sql;
        semEscape.remove(QStringLiteral("ESCAPE '\\'"));
        EXPECT_FALSE(semEscape.contains(u'\'')) << "only the ESCAPE character is a literal";
        EXPECT_TRUE(q.sql.contains(QStringLiteral("data = ?"))) << "an unknown base text reads data";
        // One date for the single day, then status, the payment and counterpart texts, centre and
        // company: six in all.
        EXPECT_EQ(q.parametros.size(), 6);
        EXPECT_EQ(q.parametros.at(0).toString(), QStringLiteral("2026/03/05"));
        EXPECT_EQ(q.parametros.at(1).toString(), QStringLiteral("Pendente"));
        // The wildcard reaches the database with a backslash before it, so LIKE with the ESCAPE
        // clause reads it as an ordinary character.
        EXPECT_EQ(q.parametros.at(4).toString(), QStringLiteral("\\%"));
        EXPECT_EQ(q.parametros.at(5).toString(), QStringLiteral("\\_"));
    }
}
