// The account balance of each payment method (register tab) and the payment method summary
// ("Resumo" tab): what counts, with which sign, under which name.
#include "apoio.h"
#include "support/pdf.h"

#include "output/exportacao.h"

#include <QFile>
#include <QTabBar>
#include <QTabWidget>

using namespace plataforma;
using namespace nucleo;
using namespace bancario;
using namespace teste;

namespace {

// Stores ledger entries and movements in a test database, opens the payment methods window and
// compares what it shows with figures worked out by hand. The table-driven tests turn each Fato
// into a stored row through gravar and then read the register tab's balances. The Resumo fixture
// stores one fixed set of rows, and its tests read the summary tab, its totals line and its text,
// HTML and printed forms. Both halves use the same rows to show that the two tabs count
// differently. Rows must be stored before the tab that shows them is activated, and answers to
// dialogs queued before the click that raises them.
enum class Origem { Pagar, Receber, Movimento };

// One stored row: a ledger entry (status, method, amount) or a movement (status, type, origin,
// destination, amount).
struct Fato
{
    Origem origem;
    const char *estatus;
    // Payment method of a ledger entry, but the origin account of a movement; gravar picks the
    // setter from origem.
    const char *conta;
    double valor;
    // Read only for movements, so ledger entries in the tables leave out this field and the next.
    const char *tipo = "";
    // Deposits and withdrawals keep the "-" and touch one account; a transfer names the account
    // that receives the amount.
    const char *destino = "-";
};

// The two expected balances are texts as the list displays them, with decimal comma and sign, so
// formatting is checked along with the sum.
struct CasoSaldo
{
    // Becomes part of the test's name, so it must be unique in the table and keep to ASCII
    // letters, digits and underscores.
    const char *nome;
    std::vector<Fato> fatos;
    const char *saldoBanco; // "Banco A"
    const char *saldoConta; // "Conta_1"
};

// Turns one table row into one stored row. Status and names go in exactly as written, because
// several cases depend on odd case or an empty status.
void gravar(const Fato &f)
{
    switch (f.origem) {
    case Origem::Pagar:
    case Origem::Receber:
        Dados()
            .conta(f.origem == Origem::Pagar ? TipoConta::Pagar : TipoConta::Receber)
            .estatus(f.estatus)
            .pagamento(f.conta)
            .valor(f.valor)
            .gravar();
        break;
    case Origem::Movimento:
        Dados().movimento().estatus(f.estatus).tipo(f.tipo).origem(f.conta).destino(f.destino).valor(f.valor).gravar();
        break;
    }
}

// Short names that keep the case tables readable; the Resumo fixture uses them too.
const Origem P = Origem::Pagar, R = Origem::Receber, M = Origem::Movimento;

// Each case isolates one rule, and "tudo_junto" combines them: Banco A gets 1000 - 250.25 - 100 +
// 70 = 719.75, the pending 99 being left out, and Conta_1 gets -70 + 500 = 430. "Contax1" and
// "Conta%" would match Conta_1 if names were compared as SQL LIKE patterns, where "_" and "%" are
// wildcards. In the last case 1.126 + 1.126 = 2.252 shows as 2,25; rounding each amount first
// would give 2,26.
const CasoSaldo CasosSaldo[] = {
    { "sem_lancamentos", {}, "0,00", "0,00" },
    { "receita_concluida_soma", { { R, "Concluído", "Banco A", 100 } }, "100,00", "0,00" },
    { "despesa_concluida_subtrai", { { P, "Concluído", "Banco A", 40.5 } }, "-40,50", "0,00" },
    { "pendentes_nao_contam", { { P, "Pendente", "Banco A", 100 }, { R, "Pendente", "Banco A", 50 } }, "0,00", "0,00" },
    { "estatus_em_outra_caixa_conta", { { R, "CONCLUÍDO", "Banco A", 10 }, { P, "concluído", "Banco A", 3 } }, "7,00",
        "0,00" },
    { "outro_estatus_nao_conta", { { R, "Cancelado", "Banco A", 10 }, { P, "", "Banco A", 10 } }, "0,00", "0,00" },
    { "deposito_soma_retirada_subtrai",
        { { M, "Concluído", "Banco A", 50, "Depósito" }, { M, "Concluído", "Banco A", 20, "Retirada" } }, "30,00",
        "0,00" },
    { "transferencia_sai_de_uma_entra_na_outra",
        { { M, "Concluído", "Banco A", 30, "Transferência entre contas", "Conta_1" } }, "-30,00", "30,00" },
    { "movimento_pendente_nao_conta",
        { { M, "Pendente", "Banco A", 50, "Depósito" },
            { M, "Pendente", "Banco A", 9, "Transferência entre contas", "Conta_1" } },
        "0,00", "0,00" },
    { "tipo_em_outra_caixa_conta",
        { { M, "Concluído", "Banco A", 8, "DEPÓSITO" }, { M, "concluído", "Banco A", 2, "retirada" } }, "6,00",
        "0,00" },
    { "nome_em_outra_caixa_conta", { { R, "Concluído", "BANCO A", 25 }, { R, "Concluído", "conta_1", 4 } }, "25,00",
        "4,00" },
    { "sublinhado_e_caractere_comum", { { R, "Concluído", "Contax1", 25 }, { R, "Concluído", "Conta%", 4 } }, "0,00",
        "0,00" },
    { "tudo_junto",
        { { R, "Concluído", "Banco A", 1000 }, { P, "Concluído", "Banco A", 250.25 }, { P, "Pendente", "Banco A", 99 },
            { M, "Concluído", "Banco A", 100, "Retirada" },
            { M, "Concluído", "Conta_1", 70, "Transferência entre contas", "Banco A" },
            { M, "Concluído", "Conta_1", 500, "Depósito" } },
        "719,75", "430,00" },
    { "mais_de_duas_casas_sem_arredondar",
        { { R, "Concluído", "Banco A", 1.126 }, { R, "Concluído", "Banco A", 1.126 } }, "2,25", "0,00" },
};

// Bancario already supplies the gtest fixture, so only the parameter interface is added to it.
class Saldos : public Bancario, public ::testing::WithParamInterface<CasoSaldo>
{
};

TEST_P(Saldos, SaldoDeCadaContaNaLista)
{
    // Both methods are registered in every case, so one without rows must still be listed, at
    // 0,00.
    Dados().formaPagamento("Banco A").formaPagamento("Conta_1");
    for (const Fato &f : GetParam().fatos)
        gravar(f);
    frmpagamento *j = abrirFormas();
    ASSERT_NE(j, nullptr);
    LeitorLista l(j->lstpagamento);
    EXPECT_EQ(l.titulos(), (QStringList { "Nome do centro de custo", "R$ Valor" }));
    // Compares the whole list, so a row naming an unregistered method such as "Contax1" must not
    // add a line of its own either.
    EXPECT_EQ(l.todas(),
        (QList<QStringList> { { "Banco A", QString::fromUtf8(GetParam().saldoBanco) },
            { "Conta_1", QString::fromUtf8(GetParam().saldoConta) } }));
    EXPECT_TRUE(respondedor.caixas.empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, Saldos, ::testing::ValuesIn(CasosSaldo),
    [](const ::testing::TestParamInfo<CasoSaldo> &i) { return std::string(i.param.nome); });

// Sums past what 64 bits of ten-thousandths hold are added without wrapping.
TEST_F(Bancario, SomasMaioresQue64BitsNaoDaoVolta)
{
    Dados().formaPagamento("Banco A");
    {
        // The 2,000 inserts share one transaction, confirmed inside this block so that it is over
        // before the sums are read.
        qdb::Transacao tr(*ConexaoBanco);
        for (int i = 0; i < 1000; ++i) {
            // In ten-thousandths each amount is just under 10^16, and a signed 64-bit integer ends
            // near 9.22 × 10^18, so the running sum passes that limit at the 923rd of the 1,000
            // rows.
            Dados().receber().estatus("Concluído").pagamento("Banco A").valor("999.999.999.999,99").gravar();
            Dados().pagar().estatus("Pendente").pagamento("Banco A").valor("999.999.999.999,99").gravar();
        }
        tr.confirmar();
    }
    LojaPagamentos loja(*ConexaoBanco);
    const std::vector<SaldoConta> saldos = loja.saldos();
    // Stops the test here if the size is wrong, since the next check indexes the first element.
    ASSERT_EQ(saldos.size(), 1u);
    EXPECT_EQ(fmt::valor(saldos[0].saldo), QStringLiteral("999.999.999.999.990,00"));
    const ResumoFormas r = loja.resumo();
    ASSERT_EQ(r.formas.size(), 1u);
    EXPECT_EQ(fmt::valor(r.formas[0].despesasPendentes), QStringLiteral("999.999.999.999.990,00"));
    EXPECT_EQ(fmt::valor(r.formas[0].receitasConcluidas), QStringLiteral("999.999.999.999.990,00"));
    EXPECT_EQ(fmt::valor(r.totalDespesasPendentes), QStringLiteral("999.999.999.999.990,00"));
}

class Resumo : public Bancario
{
protected:
    void SetUp() override
    {
        Bancario::SetUp();
        // The order of registration gives the IDs 1, 2 and 3 that the tests expect; "Sem uso" gets
        // no rows, to show that an unused method is still listed.
        Dados().formaPagamento("Dinheiro").formaPagamento("Cartão").formaPagamento("Sem uso");
        gravar({ P, "Pendente", "Dinheiro", 100 });
        // Status is matched without regard to case, so this joins the 100 above: 110,00 pending.
        gravar({ P, "PENDENTE", "Dinheiro", 10 });
        gravar({ P, "Concluído", "Dinheiro", 30 });
        // Separates the two tabs: the summary adds it to the concluded expenses, 30 + 5 = 35,
        // while the register balance ignores it.
        gravar({ P, "Cancelado", "Dinheiro", 5 });
        gravar({ R, "Concluído", "Dinheiro", 50 });
        gravar({ R, "Pendente", "Cartão", 200 });
        // Rounded one by one, this and the next amount give 1.13 + 1.13 = 2.26; summed first they
        // would give 2.252. The next row also spells the method in lower case and must still count
        // for "Cartão".
        gravar({ R, "Concluído", "Cartão", 1.126 });
        gravar({ R, "Concluído", "cartão", 1.126 });
        // Movements never enter the summary.
        gravar({ M, "Concluído", "Dinheiro", 500, "Depósito" });
    }

    // Shows the "Resumo" tab with a click on its tab, as the user does.
    static void abrirResumo(frmpagamento *j)
    {
        QTabBar *barra = j->XTab->tabBar();
        // The figures are computed when the tab becomes active, so a test that wants them computed
        // again must first leave for tab 0.
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(1).center());
        // A failed ASSERT returns only from this helper; the calling test carries on with its own
        // checks.
        ASSERT_EQ(j->XTab->currentIndex(), 1);
    }
};

TEST_F(Resumo, PendentesEConcluidasDeCadaFormaComTotais)
{
    frmpagamento *j = abrirFormas();
    abrirResumo(j);
    LeitorLista l(j->lstplanos);
    EXPECT_EQ(l.titulos(),
        (QStringList { "ID", "Forma de pagamento", "Despesas pendentes", "Receitas pendentes", "Despesas concluídas",
            "Receitas Concluídas", "Saldo" }));
    // A status neither pending nor concluded counts as concluded; each amount rounded to cents.
    EXPECT_EQ(l.todas(),
        (QList<QStringList> { { "1", "Dinheiro", "110,00", "0,00", "35,00", "50,00", "15,00" },
            { "2", "Cartão", "0,00", "200,00", "0,00", "2,26", "2,26" },
            { "3", "Sem uso", "0,00", "0,00", "0,00", "0,00", "0,00" } }));
    // The totals line uses pending amounts alone: receipts 200 minus expenses 110 gives 90. The
    // concluded amounts appear only in the columns.
    EXPECT_EQ(
        j->lblgeral->text(), QStringLiteral("Saldo total: 90,00 - Total despesas: 110,00 - Total receita: 200,00"));
    EXPECT_TRUE(respondedor.caixas.empty());
    // The balances of the register tab count differently: concluded only, movements too, unrounded.
    EXPECT_EQ(
        LeitorLista(j->lstpagamento).coluna(QStringLiteral("R$ Valor")), (QStringList { "520,00", "2,25", "0,00" }));
}

// A name registered twice (differing in case beyond ASCII) lists twice with the same figures; the
// totals line counts each entry once.
TEST_F(Resumo, NomeRepetidoNaoContaDuasVezesNosTotais)
{
    Dados().formaPagamento("CARTÃO");
    frmpagamento *j = abrirFormas();
    abrirResumo(j);
    LeitorLista l(j->lstplanos);
    ASSERT_EQ(l.linhas(), 4);
    EXPECT_EQ(l.linha(3), (QStringList { "4", "CARTÃO", "0,00", "200,00", "0,00", "2,26", "2,26" }));
    // Counting the entries once per listed name would make the receipts 400,00 and the balance
    // 290,00.
    EXPECT_EQ(
        j->lblgeral->text(), QStringLiteral("Saldo total: 90,00 - Total despesas: 110,00 - Total receita: 200,00"));
}

TEST_F(Resumo, CalculadoDeNovoACadaVezQueAAbaEAtivada)
{
    frmpagamento *j = abrirFormas();
    abrirResumo(j);
    // Stored while the summary is on screen, so it can only show up if the next activation reads
    // the database again.
    gravar({ P, "Pendente", "Cartão", 7 });
    QTest::mouseClick(j->XTab->tabBar(), Qt::LeftButton, Qt::NoModifier, j->XTab->tabBar()->tabRect(0).center());
    // Leaving the summary resets the totals line to zeros, so the figures checked below cannot be
    // left over from the first visit.
    EXPECT_EQ(j->lblgeral->text(), QStringLiteral("Saldo total: 0,00 - Total despesas: 0,00 - Total receita: 0,00"));
    abrirResumo(j);
    // Only the pending column changes: Saldo stays at 2,26 because it is made of concluded
    // amounts.
    EXPECT_EQ(
        LeitorLista(j->lstplanos).linha(1), (QStringList { "2", "Cartão", "7,00", "200,00", "0,00", "2,26", "2,26" }));
    EXPECT_EQ(LeitorLista(j->lstplanos).linhas(), 3) << "rebuilt, not appended";
    // Pending expenses are now 110 + 7 = 117, and 200 - 117 = 83.
    EXPECT_EQ(
        j->lblgeral->text(), QStringLiteral("Saldo total: 83,00 - Total despesas: 117,00 - Total receita: 200,00"));
}

TEST_F(Resumo, SemFormasDePagamentoAvisaEFicaVazio)
{
    // Removes only the methods; the entries that name them stay stored, and must not produce lines
    // by themselves.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM fpagamento"));
    frmpagamento *j = abrirFormas();
    abrirResumo(j);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto,
        QStringLiteral("Não há nenhuma forma de pagamento, cadastrada no banco de dados! para cadastrar uma forma de "
                       "pagamento clique no menu principal e depois em Formas de pagamento."));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Plano de conta"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Exclamacao);
    EXPECT_EQ(j->lstplanos->numeroLinhas(), 0);
}

// A failing database is reported, never shown as methods with zero amounts.
TEST_F(Resumo, FalhaDoBancoRelatadaNaoMostradaComoZeros)
{
    frmpagamento *j = abrirFormas();
    abrirResumo(j);
    // Makes sure the list was filled once, so that finding it empty after the failure proves the
    // old rows were cleared.
    ASSERT_EQ(j->lstplanos->numeroLinhas(), 3);
    // Only one table goes, so the expenses could still be read; a partly computed summary must not
    // be shown.
    ConexaoBanco->executar(QStringLiteral("DROP TABLE receber"));
    QTest::mouseClick(j->XTab->tabBar(), Qt::LeftButton, Qt::NoModifier, j->XTab->tabBar()->tabRect(0).center());
    abrirResumo(j);
    // A single box means that going back to the register tab reported nothing, and the failed
    // summary was reported once.
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")))
        << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Critico);
    EXPECT_EQ(j->lstplanos->numeroLinhas(), 0);
    // Empty, not the zeros shown on leaving the tab, which would read as a real result.
    EXPECT_EQ(j->lblgeral->text(), QString());

    // The register list too: an error, not every account at zero.
    respondedor.caixas.clear();
    // Called directly to make the register list load again; it had been filled at opening, before
    // the table was dropped.
    j->pagamento();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_TRUE(respondedor.caixas[0].texto.startsWith(QStringLiteral("Ocorreu o seguinte erro: ")));
    EXPECT_EQ(j->lstpagamento->numeroLinhas(), 0);
}

TEST_F(Resumo, SalvarEmTxtEscreveTabelaETotais)
{
    frmpagamento *j = abrirFormas();
    abrirResumo(j);
    // Given without an extension on purpose: the file is looked for below under the same name with
    // ".txt" added.
    const QString arquivo = pasta() + QStringLiteral("/resumo");
    respondedor.arquivos.push_back(arquivo);
    // Answers the question, asked after saving, whether to open the file.
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    QTest::mouseClick(j->cmdtxt, Qt::LeftButton);
    ASSERT_EQ(respondedor.pedidos.size(), 1u);
    EXPECT_EQ(respondedor.pedidos[0].titulo, QStringLiteral("Salvar resumo de formas de pagamento"));
    QFile f(arquivo + QStringLiteral(".txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    // Guards the indexing of the first lines below.
    ASSERT_GT(linhas.size(), 8);
    EXPECT_EQ(linhas[0], QStringLiteral("Resumo de formas de pagamento"));
    EXPECT_EQ(linhas[1], QString(114, u'_'));
    EXPECT_EQ(linhas[2], QStringLiteral("Quillon o seu gerenciador financeiro!"));
    // Searches for a piece of text within any line, so the checks do not depend on column widths
    // or padding.
    auto tem = [&](const QString &trecho) {
        for (const QString &l : linhas)
            if (l.contains(trecho))
                return true;
        return false;
    };
    EXPECT_TRUE(tem(QStringLiteral("Despesas pendentes")));
    EXPECT_TRUE(tem(QStringLiteral("Cartão")));
    EXPECT_TRUE(tem(QStringLiteral("110,00")));
    // Unlike the checks above, this needs a line made of exactly this text.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Saldo total: 90,00 - Total despesas: 110,00 - Total receita: 200,00")));
    ASSERT_FALSE(respondedor.caixas.empty());
    EXPECT_EQ(respondedor.caixas.back().texto, saida::PerguntaAbrir);
}

TEST_F(Resumo, HtmlEscapaNomes)
{
    Dados().formaPagamento("<b>Cofre</b>");
    frmpagamento *j = abrirFormas();
    abrirResumo(j);
    const QString arquivo = pasta() + QStringLiteral("/resumo.html");
    respondedor.arquivos.push_back(arquivo);
    respondedor.respostas.push_back(dlg::Resposta::Nao);
    QTest::mouseClick(j->cmdhtml, Qt::LeftButton);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>RESUMO DE DE FORMAS DE PAGAMENTO</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Cofre&lt;/b&gt;")));
    // Looks for the opening tag alone, so a name escaped in one place but written raw in another
    // still fails.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Cofre")));
}

TEST_F(Resumo, ImpressaoTemAsLinhasNaOrdem)
{
    frmpagamento *j = abrirFormas();
    abrirResumo(j);
    const QString pdf = pasta() + QStringLiteral("/resumo.pdf");
    // The output path stays set until changed, so it is cleared right after the click to keep
    // later printing from going to this file.
    sistema::definirSaidaPdf(pdf);
    QTest::mouseClick(j->cmdimprimir, Qt::LeftButton);
    sistema::definirSaidaPdf(QString());
    EXPECT_TRUE(respondedor.caixas.empty());
    const QString texto = textoPdf(pdf);
    const QStringList esperadas = { QStringLiteral("Resumo de formas de pagamento"),
        QStringLiteral("Forma de pagamento: Dinheiro"), QStringLiteral("Despesas pentendes: 110,00"),
        QStringLiteral("Receitas pendentes: 0,00"), QStringLiteral("Despesas concluídas: 35,00"),
        QStringLiteral("Receitas concluídas: 50,00"), QStringLiteral("Saldo: 15,00"),
        QStringLiteral("Forma de pagamento: Cartão"), QStringLiteral("Forma de pagamento: Sem uso"),
        QStringLiteral("Saldo total: 90,00 - Total despesas: 110,00 - Total receita: 200,00"),
        QStringLiteral("Gerado segunda-feira, 14 de dezembro de 2026 às 10:30:00"), QStringLiteral("Quillon") };
    // Each text is searched for from the end of the one before, which checks order as well as
    // presence: "Saldo: 15,00" has to come after Dinheiro's other figures. A text that is not
    // found leaves the position alone, so the remaining ones are still checked.
    qsizetype desde = 0;
    for (const QString &e : esperadas) {
        const qsizetype i = texto.indexOf(e, desde);
        EXPECT_GE(i, 0) << "missing or out of order: " << e.toStdString();
        if (i >= 0)
            desde = i + e.size();
    }
}

} // namespace
