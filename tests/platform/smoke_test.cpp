/*
 * Has the fixture create a database, then checks through ConexaoBanco that it holds the tables
 * listed.
 */
#include "support/fixture.h"

#include "app/conexao.h"

class Fundacao : public teste::Ambiente {};

TEST_F(Fundacao, CriaBancoComTodasAsTabelas)
{
    criarBanco();
    const QStringList t = ConexaoBanco->tabelas();
    for (const char *nome : {"pagar", "receber", "movimento", "fpagamento", "pcontapagar", "pcontareceber",
                             "subcentro_pagar", "subcentro_receber", "empresa", "cliente", "fornecedor",
                             "compromisso", "login", "login_inicia", "CamposEtiqueta"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(nome))) << nome;
    // Compared as text, a null reads as empty and fails; as an int it would pass for 0.
    EXPECT_EQ(ConexaoBanco->escalar(QStringLiteral("SELECT exigirlogin FROM login_inicia")).toString(), QStringLiteral("0"));
}
