/*
 * Exercises the store of payable and receivable entries against a real database: inserting,
 * reading back, updating, removing and writing a series. Each test starts from the database made
 * in SetUp, builds entries with conta() and writes them through Lancamentos, using the returned id
 * for later calls. Results are read back through the store or directly in SQL over ConexaoBanco,
 * which shows what was really stored. Several tests provoke a failure halfway and count the rows,
 * since a removal or a series must take effect whole or not at all.
 */
#include "support/fixture.h"

#include "core/conexao.h"
#include "core/lancamentos.h"
#include "platform/db.h"

using namespace plataforma;
using namespace nucleo;

namespace {

class Lancamentos_ : public teste::Ambiente
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the database is created, and both come before any use
        // of ConexaoBanco in a test body.
        teste::Ambiente::SetUp();
        criarBanco();
    }

    // Builds a complete entry in which the tests vary the other party and the amount. The amount
    // is in ten-thousandths: 12'345'600 stands for 1.234,56. The closing blanks in the document
    // and the notes are deliberate, because the first test expects them back unchanged.
    static ContaEntrada conta(const QString &contraparte, qint64 dezMilesimos)
    {
        ContaEntrada c;
        c.estatus = QStringLiteral("Pendente");
        c.empresa = QStringLiteral("Matriz");
        c.pagamento = QStringLiteral("Cartão");
        c.contraparte = contraparte;
        c.data = QDate(2026, 3, 5);
        c.descricao = QStringLiteral("Aluguel");
        c.subcentro = QStringLiteral("Sede");
        c.documento = QStringLiteral("NF 12 ");
        c.informacoes = QStringLiteral("nota ");
        c.valor = Dinheiro::deDezMilesimos(dezMilesimos);
        c.vencimento = QDate(2026, 4, 30);
        c.moeda = QStringLiteral("R$");
        return c;
    }

    // A table name cannot be bound as an SQL parameter, so it is joined into the text; pass fixed
    // names, as the tests do.
    static qint64 contar(const char *tabela)
    {
        return ConexaoBanco->escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabela))
            .toLongLong();
    }
};

TEST_F(Lancamentos_, GravaELeUmaContaCampoACampo)
{
    Lancamentos store;
    // The apostrophe in D'Ávila would break a statement that pasted values into its SQL text
    // unescaped.
    const qint64 id = store.inserir(TipoConta::Receber, conta(QStringLiteral("D'Ávila"), 12'345'600));
    const auto lida = store.ler(TipoConta::Receber, id);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->codigo, id);
    EXPECT_EQ(lida->estatus, QStringLiteral("Pendente"));
    EXPECT_EQ(lida->empresa, QStringLiteral("Matriz"));
    EXPECT_EQ(lida->pagamento, QStringLiteral("Cartão"));
    EXPECT_EQ(lida->contraparte, QStringLiteral("D'Ávila"));
    EXPECT_EQ(lida->data, QDate(2026, 3, 5));
    EXPECT_EQ(lida->descricao, QStringLiteral("Aluguel"));
    EXPECT_EQ(lida->subcentro, QStringLiteral("Sede"));
    EXPECT_EQ(lida->documento, QStringLiteral("NF 12 "));
    EXPECT_EQ(lida->informacoes, QStringLiteral("nota "));
    ASSERT_TRUE(lida->valor.has_value());
    EXPECT_EQ(lida->valor->formatar(), QStringLiteral("1.234,56"));
    EXPECT_EQ(lida->vencimento, QDate(2026, 4, 30));
    EXPECT_EQ(lida->moeda, QStringLiteral("R$"));
    // Stored as the ledgers keep them: dates "yyyy/mm/dd", the amount as a number.
    auto c = ConexaoBanco->consulta(QStringLiteral("SELECT cliente, data, vencimento, typeof(valor) FROM receber"));
    // Reading the columns in SQL bypasses the store, so a conversion error made alike on writing
    // and on reading cannot hide here.
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.texto(0), QStringLiteral("D'Ávila"));
    EXPECT_EQ(c.texto(1), QStringLiteral("2026/03/05"));
    EXPECT_EQ(c.texto(2), QStringLiteral("2026/04/30"));
    EXPECT_EQ(c.texto(3), QStringLiteral("real"));
    EXPECT_EQ(contar("pagar"), 0);
    EXPECT_FALSE(store.ler(TipoConta::Pagar, id).has_value()) << "the same código in the other ledger is another entry";
}

// The one-line texts are stored on one line, without control characters or blanks around them; the
// document keeps its closing blank and the notes their lines.
TEST_F(Lancamentos_, TextosDeUmaLinhaGuardadosLimpos)
{
    // The outer blanks go, and the tab with the right-to-left override U+202E after it ends up as
    // a single blank: "D'Ávila Ltda".
    ContaEntrada c = conta(QStringLiteral(" D'Ávila\t") + QChar(0x202E) + QStringLiteral("Ltda "), 10'000);
    c.empresa = QStringLiteral("Matriz") + QChar(0x1B);
    c.pagamento = QStringLiteral("Cartão\r\n");
    c.descricao = QStringLiteral("\tAluguel");
    // The control character must vanish without adding a second blank: the stored text is "Sede
    // 2".
    c.subcentro = QStringLiteral("Sede") + QChar(0x01) + QStringLiteral(" 2");
    // Inside the document the tab turns into a blank, while the closing blank survives, giving "NF
    // 12 " with its last character kept.
    c.documento = QStringLiteral("NF\t12 ");
    c.informacoes = QStringLiteral("linha 1\nlinha 2 ");
    Lancamentos store;
    const qint64 id = store.inserir(TipoConta::Pagar, c);
    auto lida = store.ler(TipoConta::Pagar, id);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->contraparte, QStringLiteral("D'Ávila Ltda"));
    EXPECT_EQ(lida->empresa, QStringLiteral("Matriz"));
    EXPECT_EQ(lida->pagamento, QStringLiteral("Cartão"));
    EXPECT_EQ(lida->descricao, QStringLiteral("Aluguel"));
    EXPECT_EQ(lida->subcentro, QStringLiteral("Sede 2"));
    EXPECT_EQ(lida->documento, QStringLiteral("NF 12 "));
    EXPECT_EQ(lida->informacoes, QStringLiteral("linha 1\nlinha 2 "));

    // Updating has to clean the text just as inserting does; otherwise an edit could bring the
    // line break back.
    c.contraparte = QStringLiteral("Bruno\n");
    store.atualizar(TipoConta::Pagar, id, c);
    lida = store.ler(TipoConta::Pagar, id);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->contraparte, QStringLiteral("Bruno"));
}

// Every amount the money box accepts comes back to the cent.
TEST_F(Lancamentos_, ValoresAteOMaximoVoltamExatos)
{
    Lancamentos store;
    struct Caso
    {
        qint64 dezMilesimos;
        const char *formatado;
    };
    for (const Caso &k : { Caso { 9'999'999'999'999'900, "999.999.999.999,99" },
             Caso { 9'999'999'999'999'800, "999.999.999.999,98" }, Caso { 1'234'567'890'123'400, "123.456.789.012,34" },
             Caso { 100, "0,01" }, Caso { 0, "0,00" }, Caso { 7'000'000'000'000'000, "700.000.000.000,00" } }) {
        const qint64 id = store.inserir(TipoConta::Pagar, conta(QStringLiteral("Ana"), k.dezMilesimos));
        const auto lida = store.ler(TipoConta::Pagar, id);
        // Both the entry and its amount are optional, and the test is for presence, not value: a
        // stored 0,00 must come back as an amount of zero, not as no amount.
        ASSERT_TRUE(lida && lida->valor) << k.formatado;
        EXPECT_EQ(lida->valor->dezMilesimos(), k.dezMilesimos) << k.formatado;
        EXPECT_EQ(lida->valor->formatar(), QString::fromLatin1(k.formatado));
    }
}

TEST_F(Lancamentos_, AtualizaSoAquelaContaEAvisaQuandoElaSumiu)
{
    Lancamentos store;
    // The digit mark is set before the four decimal places, so 10'0000 reads as 10,00 and 30'5000
    // as 30,50.
    const qint64 a = store.inserir(TipoConta::Pagar, conta(QStringLiteral("Ana"), 10'0000));
    const qint64 b = store.inserir(TipoConta::Pagar, conta(QStringLiteral("Bruno"), 20'0000));
    ContaEntrada nova = conta(QStringLiteral("Carla"), 30'5000);
    nova.empresa.reset(); // a write without company leaves the stored one
    store.atualizar(TipoConta::Pagar, b, nova);
    EXPECT_EQ(store.ler(TipoConta::Pagar, a)->contraparte, QStringLiteral("Ana"));
    const auto lida = store.ler(TipoConta::Pagar, b);
    EXPECT_EQ(lida->contraparte, QStringLiteral("Carla"));
    EXPECT_EQ(lida->valor->formatar(), QStringLiteral("30,50"));
    EXPECT_EQ(lida->empresa, QStringLiteral("Matriz"));

    // The row is deleted behind the store's back, as if someone else had removed the entry while
    // it was being edited. Updating it must then throw, not pass silently or insert it again.
    ConexaoBanco->executar(QStringLiteral("DELETE FROM pagar WHERE código = ?"), { b });
    EXPECT_THROW(store.atualizar(TipoConta::Pagar, b, nova), qdb::Erro);
    EXPECT_EQ(contar("pagar"), 1) << "an update never adds a row";
    EXPECT_FALSE(store.ler(TipoConta::Pagar, b).has_value());
}

TEST_F(Lancamentos_, RemoveTodasOuNenhuma)
{
    Lancamentos store;
    QList<qint64> ids;
    for (const char *nome : { "Ana", "Bruno", "Carla", "Davi" })
        ids << store.inserir(TipoConta::Pagar, conta(QString::fromLatin1(nome), 10'0000));
    // The trigger refuses Carla, third in the list, after Ana and Bruno have been processed.
    // RAISE(ABORT) undoes just the failing statement, so a count of four means that remover undid
    // the earlier deletions itself.
    ConexaoBanco->executar(QStringLiteral("CREATE TRIGGER guarda BEFORE DELETE ON pagar WHEN OLD.fornecedor = 'Carla' "
                                          "BEGIN SELECT RAISE(ABORT, 'em uso'); END"));
    QList<qint64> passos;
    EXPECT_THROW(
        store.remover(TipoConta::Pagar, { ids[0], ids[1], ids[2] }, [&](qint64 i) { passos << i; }), qdb::Erro);
    EXPECT_EQ(contar("pagar"), 4);
    // Progress counts from 1 and is reported before the outcome of a row is known: step 3 arrives
    // although that deletion fails.
    EXPECT_EQ(passos, (QList<qint64> { 1, 2, 3 }));

    // The trigger is still in place, but Carla is not among these rows, so the removal goes
    // through.
    store.remover(TipoConta::Pagar, { ids[0], ids[3] });
    EXPECT_EQ(contar("pagar"), 2);
    EXPECT_TRUE(store.ler(TipoConta::Pagar, ids[1]).has_value());
    EXPECT_TRUE(store.ler(TipoConta::Pagar, ids[2]).has_value());
}

TEST_F(Lancamentos_, SerieGravaTudoOuNada)
{
    Lancamentos store;
    ContaEntrada base = conta(QStringLiteral("Ana"), 50'0000);
    base.empresa.reset();
    // Captures base by reference, so the later change of contraparte to "falha" reaches this same
    // function. Instalments are numbered from 1: the fourth falls due on 5 March plus four months,
    // 5 July 2026. In the failing run, the exception at i = 3 leaves two instalments already
    // handed over.
    const auto parcela = [&](qint64 i) {
        ContaEntrada c = base;
        c.vencimento = base.data.addMonths(int(i));
        c.informacoes = QStringLiteral("parcela %1").arg(i);
        if (i == 3 && c.contraparte == QStringLiteral("falha"))
            throw qdb::Erro(QStringLiteral("parcela impossível"));
        return c;
    };
    const QList<qint64> ids = store.inserirSerie(TipoConta::Pagar, 4, parcela);
    ASSERT_EQ(ids.size(), 4);
    EXPECT_EQ(store.ler(TipoConta::Pagar, ids[3])->vencimento, QDate(2026, 7, 5));
    EXPECT_EQ(store.ler(TipoConta::Pagar, ids[3])->informacoes, QStringLiteral("parcela 4"));
    EXPECT_TRUE(
        ConexaoBanco->escalar(QStringLiteral("SELECT count(*) FROM pagar WHERE empresa IS NULL")).toLongLong() == 4)
        << "a series carries no company";

    base.contraparte = QStringLiteral("falha");
    // The exception thrown by the callback must reach the caller, after the series has been rolled
    // back to the four rows of the first run.
    EXPECT_THROW(store.inserirSerie(TipoConta::Pagar, 5, parcela), qdb::Erro);
    EXPECT_EQ(contar("pagar"), 4) << "the two rows before the failure are undone";
}

} // namespace
