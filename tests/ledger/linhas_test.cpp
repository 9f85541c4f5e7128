// The ledger list row, the totals line and what a load does with bad rows and failures.
#include "livro.h"

#include "core/frmcarregando.h"

#include <limits>
#include <vector>

using namespace plataforma;
using namespace nucleo;
using namespace livro;
using namespace teste;

namespace {

// Fixture whose parameter is the ledger under test: the suite at the end of the file runs each
// TEST_P body once for Pagar and once for Receber. Table and wording differ between the two, so a
// test takes them from tracos(tipo()) or picks the expected text with pagar(). A new text check
// has to cover both.
class Linhas : public Livro, public ::testing::WithParamInterface<TipoConta>
{
protected:
    TipoConta tipo() const { return GetParam(); }
    bool pagar() const { return tipo() == TipoConta::Pagar; }
};

// The parameters are QVariant rather than double and QString so that a test can store NULL, free
// text or an infinite number in the amount column. Fields not set here keep the defaults of Conta.
Conta com(QVariant valor, QVariant estatus, QVariant moeda = QStringLiteral("R$"))
{
    Conta c;
    c.valor = std::move(valor);
    c.estatus = std::move(estatus);
    c.moeda = std::move(moeda);
    return c;
}

} // namespace

// One concluded row of 1000 and two pending ones of 500 and 379: 500 + 379 = 879 pending, and 1000
// + 879 = 1.879,00 overall.
TEST_P(Linhas, TotaisSomamConcluidosEPendentes)
{
    inserir(tipo(), com(1000.0, QStringLiteral("Concluído")));
    inserir(tipo(), com(500.0, QStringLiteral("Pendente")));
    inserir(tipo(), com(379.0, QStringLiteral("Pendente")));
    frmcontas *j = carregar(tipo());
    EXPECT_EQ(j->lblTotais->text(),
        pagar() ? QStringLiteral("3 cadastros  -  Total de despesas: 1.879,00  -  Total pago: 1.000,00  -  "
                                 "Total pendente: 879,00")
                : QStringLiteral("3 cadastrados  -  Total de lucros: 1.879,00  -  Total recebido: 1.000,00  -  "
                                 "Total pendente: 879,00"));
    EXPECT_EQ(j->lista->numeroLinhas(), 3);
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr) << "the loading window is gone";
}

TEST_P(Linhas, ListaVaziaMostraALinhaDeZeros)
{
    inserir(tipo(), Conta {});
    frmcontas *j = carregar(tipo());
    ASSERT_EQ(j->lista->numeroLinhas(), 1);
    FiltroContas f;
    f.estatus = QStringLiteral("Concluídos");
    // The returned window is not kept: the checks below go on using j, so they rely on the second
    // load filling the same window.
    carregar(tipo(), f);
    EXPECT_EQ(j->lista->numeroLinhas(), 0) << "the list is cleared before each load";
    // With no rows the line has a wording of its own for each ledger: plain 0 for Pagar, the
    // singular "cadastro" and 00,00 for Receber. A list that has rows but nothing pending ends in
    // 0,00 instead.
    EXPECT_EQ(j->lblTotais->text(),
        pagar() ? QStringLiteral("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0")
                : QStringLiteral("0 cadastro  -  Total de lucros: 00,00  -  Total recebido: 00,00  -  Total "
                                 "pendente: 00,00"));
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_P(Linhas, CelulasDaLinha)
{
    Conta c;
    c.estatus = QStringLiteral("Pendente");
    c.pagamento = QStringLiteral("Boleto");
    // The apostrophe has to come through both the insert and the load unchanged.
    c.contraparte = QStringLiteral("D'Ávila Transportes");
    c.data = QStringLiteral("2026/03/05");
    c.descricao = QStringLiteral("Escritório");
    c.subcentro = QStringLiteral("Material");
    c.documento = QStringLiteral("NF 77");
    c.informacoes = QStringLiteral("Canetas");
    c.valor = 1234.56;
    c.vencimento = QStringLiteral("2026/03/20");
    const qint64 codigo = inserir(tipo(), c);
    frmcontas *j = carregar(tipo());
    ASSERT_EQ(j->lista->numeroLinhas(), 1);
    // This fixes the column order that the other tests index by number: 1 is the date, 5 the
    // document, 7 the due date, 8 the amount and 10 the notes. Dates stored as yyyy/MM/dd are
    // shown as dd/MM/yyyy.
    EXPECT_EQ(j->lista->linha(0).celulas,
        (QStringList { QString::number(codigo), QStringLiteral("05/03/2026"), QStringLiteral("Escritório"),
            QStringLiteral("Material"), QStringLiteral("Boleto"), QStringLiteral("NF 77"),
            QStringLiteral("D'Ávila Transportes"), QStringLiteral("20/03/2026"), QStringLiteral("R$ 1.234,56"),
            QStringLiteral("Pendente"), QStringLiteral("Canetas") }));
    EXPECT_EQ(j->codigosSelecionados(), QList<qint64>()) << "nothing is selected by the load";
}

// The totals add the amounts as shown (rounded to cents), every currency together; only the exact
// status "Pendente" is pending.
TEST_P(Linhas, TotaisSomamOQueAListaMostra)
{
    inserir(tipo(), com(10.126, QStringLiteral("Pendente")));
    inserir(tipo(), com(10.126, QStringLiteral("pendente"), QStringLiteral("USD")));
    inserir(tipo(), com(10.126, QStringLiteral("Pendente "), QStringLiteral("€")));
    inserir(tipo(), com(-2.5, QStringLiteral("Concluído")));
    frmcontas *j = carregar(tipo());
    QStringList valores = coluna(j, 8);
    // Sorting keeps the check independent of the order in which the list shows its rows.
    valores.sort();
    EXPECT_EQ(valores,
        (QStringList { QStringLiteral("R$ -2,50"), QStringLiteral("R$ 10,13"), QStringLiteral("USD 10,13"),
            QStringLiteral("€ 10,13") }));
    // Each 10.126 counts as 10,13, so the total is 3 x 10,13 - 2,50 = 27,89; adding first and
    // rounding last would give 27,88. The lower-case status and the one with a trailing space fall
    // into the concluded sum: 2 x 10,13 - 2,50 = 17,76.
    const QString esperado = QStringLiteral("4 %1  -  %2: 27,89  -  %3: 17,76  -  Total pendente: 10,13")
                                 .arg(pagar() ? QStringLiteral("cadastros") : QStringLiteral("cadastrados"),
                                     pagar() ? QStringLiteral("Total de despesas") : QStringLiteral("Total de lucros"),
                                     tracos(tipo()).totalConcluido);
    EXPECT_EQ(j->lblTotais->text(), esperado);
}

// Amounts that cannot be read are counted, add nothing, and the totals line says how many.
TEST_P(Linhas, TotaisDizemQuantosValoresNaoSeLeram)
{
    // In the second case 1e15, "abc", NULL and infinity are the 4 unreadable amounts, leaving 100
    // concluded and 15 pending. The last case shows that the suffix is absent when every amount
    // can be read.
    const struct
    {
        const char *nome;
        std::vector<Conta> contas;
        const char *fim; // after "Total pendente: "
    } casos[] = {
        { "umGrandeDemais", { com(100.0, QStringLiteral("Concluído")), com(1e15, QStringLiteral("Concluído")) },
            "0,00 - 1 valor ilegível" },
        { "variosIlegiveis",
            { com(100.0, QStringLiteral("Concluído")), com(1e15, QStringLiteral("Concluído")),
                com(QStringLiteral("abc"), QStringLiteral("Pendente")), com(QVariant(), QStringLiteral("Pendente")),
                com(std::numeric_limits<double>::infinity(), QStringLiteral("Pendente")),
                com(15.0, QStringLiteral("Pendente")) },
            "15,00 - 4 valores ilegíveis" },
        { "todosLegiveis", { com(100.0, QStringLiteral("Concluído")) }, "0,00" },
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database within the test; without this the second case would start
        // its line with 8 rows instead of 6.
        ConexaoBanco->executar(QStringLiteral("DELETE FROM ") + tracos(tipo()).tabela);
        for (const Conta &conta : c.contas)
            inserir(tipo(), conta);
        frmcontas *j = carregar(tipo());
        // The count includes the unreadable rows, and the space after it keeps 6 from matching a
        // longer number such as 60.
        EXPECT_TRUE(j->lblTotais->text().startsWith(QString::number(c.contas.size()) + u' '));
        EXPECT_TRUE(j->lblTotais->text().endsWith(QStringLiteral("Total pendente: ") + QString::fromUtf8(c.fim)))
            << j->lblTotais->text().toStdString();
        EXPECT_TRUE(j->lblTotais->text().contains(QStringLiteral(": 100,00  -  Total pendente")))
            << j->lblTotais->text().toStdString();
    }
}

// Rows written by other programs or older versions: never a crash, the row is still listed.
TEST_P(Linhas, LinhasComValoresEDatasRuins)
{
    // The first three fields are the raw values stored in the row, the last three the UTF-8 cell
    // texts expected for them.
    struct Ruim
    {
        QVariant valor, data, vencimento;
        const char *celulaValor, *celulaData, *celulaVencimento;
    };
    // Unreadable amounts give an empty cell, while a date that cannot be parsed, or does not exist
    // such as 2026/02/30, is shown as it was stored. Amounts kept as text are read with either a
    // decimal comma or a decimal point.
    const Ruim ruins[] = {
        { QVariant(), QVariant(), QVariant(), "", "", "" },
        { QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), "", "", "" },
        { QStringLiteral("abc"), QStringLiteral("ontem"), QStringLiteral("32/13/2026"), "", "ontem", "32/13/2026" },
        { QStringLiteral("1.234,56"), QStringLiteral("2026-03-05"), QStringLiteral("5/3/2026"), "R$ 1.234,56",
            "05/03/2026", "05/03/2026" },
        { QStringLiteral("99.5"), QStringLiteral("2026/02/30"), QStringLiteral("2026/12/31"), "R$ 99,50", "2026/02/30",
            "31/12/2026" },
    };
    // Maps each row's code to its case, so the checks do not depend on list order. The pointers
    // refer to elements of ruins, which outlives the map.
    std::map<qint64, const Ruim *> porCodigo;
    for (const Ruim &r : ruins) {
        Conta c = com(r.valor, QStringLiteral("Pendente"));
        c.data = r.data;
        c.vencimento = r.vencimento;
        c.informacoes = QVariant();
        c.documento = QVariant();
        porCodigo[inserir(tipo(), c)] = &r;
    }
    frmcontas *j = carregar(tipo());
    ASSERT_EQ(j->lista->numeroLinhas(), 5);
    for (int i = 0; i < 5; ++i) {
        const Ruim &r = *porCodigo.at(j->lista->texto(i, 0).toLongLong());
        SCOPED_TRACE(r.celulaValor);
        EXPECT_EQ(j->lista->texto(i, 8), QString::fromUtf8(r.celulaValor));
        EXPECT_EQ(j->lista->texto(i, 1), QString::fromUtf8(r.celulaData));
        EXPECT_EQ(j->lista->texto(i, 7), QString::fromUtf8(r.celulaVencimento));
        EXPECT_EQ(j->lista->texto(i, 5), QString());
        EXPECT_EQ(j->lista->texto(i, 10), QString());
    }
    EXPECT_TRUE(j->lblTotais->text().startsWith(
        QStringLiteral("5 %1").arg(pagar() ? QStringLiteral("cadastros") : QStringLiteral("cadastrados"))));
    // Only two amounts can be read, 1.234,56 + 99,50 = 1.334,06, and all rows are pending. NULL,
    // the empty text and "abc" are the 3 unreadable ones.
    EXPECT_TRUE(j->lblTotais->text().endsWith(QStringLiteral("Total pendente: 1.334,06 - 3 valores ilegíveis")))
        << j->lblTotais->text().toStdString();
    EXPECT_TRUE(respondedor.caixas.empty());
}

// A failing load is reported and leaves no rows that could pass for the current data.
TEST_P(Linhas, FalhaDoBancoLimpaAListaEAvisa)
{
    inserir(tipo(), Conta {});
    frmcontas *j = carregar(tipo());
    ASSERT_EQ(j->lista->numeroLinhas(), 1);
    // The table goes only after a good load, so the list holds a row that the failing load has to
    // clear.
    ConexaoBanco->executar(QStringLiteral("DROP TABLE ") + tracos(tipo()).tabela);
    CarregarContas(tipo());
    EXPECT_EQ(j->lista->numeroLinhas(), 0);
    EXPECT_EQ(j->lblTotais->text(), textoTotaisVazio(tipo()));
    // Must stay an ASSERT: front() on an empty container is undefined behaviour.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const dlg::Caixa &c = respondedor.caixas.front();
    EXPECT_TRUE(c.texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: "))) << c.texto.toStdString();
    EXPECT_EQ(c.icone, dlg::Icone::Critico);
    EXPECT_EQ(c.titulo, QStringLiteral("Erro"));
    EXPECT_EQ(forms::carregado<frmcarregando>(), nullptr);
}

// Opened on a table that can't be read: the window comes up all the same and says why, once.
TEST_P(Linhas, FalhaNaPrimeiraAberturaMostraAJanelaEAvisa)
{
    // Dropped before the window first opens, so there is no earlier load to fall back on.
    ConexaoBanco->executar(QStringLiteral("DROP TABLE ") + tracos(tipo()).tabela);
    if (pagar())
        AbrirControleDespesas();
    else
        AbrirControleReceitas();
    frmcontas *j = janelaContasCarregada(tipo());
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->lista->numeroLinhas(), 0);
    EXPECT_EQ(j->lblTotais->text(),
        pagar() ? QStringLiteral("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0")
                : QStringLiteral(
                    "0 cadastro  -  Total de lucros: 00,00  -  Total recebido: 00,00  -  Total pendente: 00,00"));
    // Exactly one box: opening the window and loading its list must not each report the same
    // failure.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
}

// An entry dialog rebuilds the list while the window is closed: the window loads hidden.
TEST_P(Linhas, CargaComAJanelaFechadaCarregaEscondida)
{
    inserir(tipo(), Conta {});
    // Precondition of the test: if the window already existed, the load below would not be the one
    // that creates it.
    ASSERT_EQ(janelaContasCarregada(tipo()), nullptr);
    CarregarContas(tipo());
    frmcontas *j = janelaContasCarregada(tipo());
    ASSERT_NE(j, nullptr);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->lista->numeroLinhas(), 1);
    EXPECT_EQ(j->cboempresas->texto(), QStringLiteral("Todos os dados")) << "the boxes keep their layout texts";
}

// The lambda names each instance after its ledger instead of an index. GoogleTest requires these
// names to be unique and made of letters, digits or underscores, so nomeTipo has to return such
// text.
INSTANTIATE_TEST_SUITE_P(Livros, Linhas, ::testing::Values(TipoConta::Pagar, TipoConta::Receber),
    [](const auto &info) { return std::string(nomeTipo(info.param)); });
