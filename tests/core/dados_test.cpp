// The shared data builder writes rows the way the program does (a whole amount in a NUMERIC
// column is kept as an integer by SQLite, as for the program's own writes).
#include "support/dados.h"
#include "support/fixture.h"

#include "core/conexao.h"

using namespace nucleo;
using namespace teste;

namespace {

class Construtor : public Ambiente
{
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        criarBanco();
    }
    // Only the first row is read. A NULL becomes the word NULL, so it can be told from an empty
    // string; when no row has the key the list is empty and the comparison fails.
    static QStringList linha(const QString &sql, qint64 chave)
    {
        auto c = ConexaoBanco->consulta(sql, { chave });
        QStringList r;
        if (c.proxima())
            for (int i = 0; i < c.colunas(); ++i)
                r << (c.nulo(i) ? QStringLiteral("NULL") : c.texto(i));
        return r;
    }
};

TEST_F(Construtor, ContaComPadroesEValoresComoOProgramaGrava)
{
    const qint64 a = Dados().pagar().gravar();
    // The amount text is parsed, so 1.234,56 is stored as the real 1234.56, and each QDate becomes
    // yyyy/mm/dd text.
    const qint64 b = Dados(*ConexaoBanco)
                         .receber()
                         .valor("1.234,56")
                         .vencimento(QDate(2026, 12, 14))
                         .data(QDate(2026, 1, 2))
                         .estatus("Concluído")
                         .contraparte("D'Ávila")
                         .informacoes(QVariant())
                         .gravar();
    // Only the kind was set, so this pins the builder's defaults; tests elsewhere rest on some of
    // them, such as the company Matriz and the December 2026 date.
    EXPECT_EQ(
        linha(QStringLiteral("SELECT estatus, empresa, pagamento, fornecedor, data, descricao, subcentro, documento, "
                             "informacoes, valor, typeof(valor), vencimento, moeda FROM pagar WHERE código = ?"),
            a),
        (QStringList { "Pendente", "Matriz", "Dinheiro", "Papelaria Central", "2026/12/01", "Escritório", "Material",
            "NF 1", "", "10", "integer", "2026/12/20", "R$" }));
    EXPECT_EQ(linha(QStringLiteral("SELECT estatus, cliente, data, informacoes, valor, typeof(valor), vencimento "
                                   "FROM receber WHERE código = ?"),
                  b),
        (QStringList { "Concluído", "D'Ávila", "2026/01/02", "NULL", "1234.56", "real", "2026/12/14" }));
}

TEST_F(Construtor, CamposBrutosGuardamLinhasAntigas)
{
    // A QVariant amount skips the parsing that plain text gets. SQLite cannot read 1.234,56 as a
    // number, so even a NUMERIC column keeps it as text.
    const qint64 c = Dados().pagar().valor(QVariant(QStringLiteral("1.234,56"))).vencimento("14/12/2026").gravar();
    EXPECT_EQ(linha(QStringLiteral("SELECT valor, typeof(valor), vencimento FROM pagar WHERE código = ?"), c),
        (QStringList { "1.234,56", "text", "14/12/2026" }));
}

TEST_F(Construtor, MovimentoECadastros)
{
    const qint64 m = Dados().movimento().valor("0,50").data(QDate(2026, 12, 15)).gravar();
    EXPECT_EQ(
        linha(
            QStringLiteral("SELECT estatus, origem, destino, data, tipo, info, valor FROM movimento WHERE id = ?"), m),
        (QStringList { "Pendente", "Banco A", "Banco B", "2026/12/15", "Transferência", "info", "0.5" }));
    // These calls write their rows at once, with no gravar at the end.
    Dados()
        .formaPagamento("Pix")
        .empresa("Filial")
        .contraparte(TipoConta::Pagar, "Bruno")
        .contraparte(TipoConta::Receber, "Ana")
        .centro(TipoConta::Receber, "Vendas")
        .subcentro(TipoConta::Receber, "Vendas", "Balcão");
    auto uma = [](const char *sql) { return ConexaoBanco->escalar(QString::fromUtf8(sql)).toString(); };
    // group_concat joins the values of all rows, so a stray or repeated row would show as an extra
    // item. The single Vendas below thus proves that adding a sub-centre does not register its
    // centre again.
    EXPECT_EQ(uma("SELECT group_concat(pagamento) FROM fpagamento"), QStringLiteral("Pix"));
    EXPECT_EQ(uma("SELECT group_concat(descricao) FROM empresa"), QStringLiteral("Filial"));
    EXPECT_EQ(uma("SELECT group_concat(nome) FROM fornecedor"), QStringLiteral("Bruno"));
    EXPECT_EQ(uma("SELECT group_concat(nome) FROM cliente"), QStringLiteral("Ana"));
    EXPECT_EQ(uma("SELECT group_concat(descricao) FROM pcontareceber"), QStringLiteral("Vendas"));
    EXPECT_EQ(
        uma("SELECT group_concat(centro || '/' || subcentro) FROM subcentro_receber"), QStringLiteral("Vendas/Balcão"));
    // The centre and sub-centre were given for receivables, so the payables' table must stay
    // empty.
    EXPECT_EQ(uma("SELECT count(*) FROM pcontapagar"), QStringLiteral("0"));
}

} // namespace
