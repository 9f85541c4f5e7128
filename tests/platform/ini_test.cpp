/*
 * Checks that settings written to INI files come back as stored and that a write disturbs nothing
 * else in the file. Tests write through GravarINI or the lower-level ini::gravar, then look either
 * at the value read back or at the raw bytes. The bytes matter because line ends, key order and
 * blank lines are part of what must be kept. Reads pass a default, which is what comes back when
 * the file, section or key cannot be used.
 */
#include "support/fixture.h"

#include "core/funcoes.h"
#include "platform/ini.h"

#include <QFile>

using namespace nucleo;

class Ini : public teste::Ambiente
{
protected:
    QString arq() { return ArquivoINI(QStringLiteral("pagar.ini")); }
    // Opened without text translation, so the CRLF line ends remain visible to the comparisons.
    QByteArray conteudo()
    {
        QFile f(arq());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(Ini, ArquivoAusenteDaOPadraoEAGravacaoCriaOArquivo)
{
    EXPECT_EQ(LerINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("0"), arq()), QStringLiteral("0"));
    GravarINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("3"), arq());
    EXPECT_EQ(LerINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("0"), arq()), QStringLiteral("3"));
    EXPECT_EQ(conteudo(), QByteArray("[ORDEM]\r\nid=3\r\n"));
}

TEST_F(Ini, SecoesEChavesSemDiferencaDeCaixaEOutrasPreservadas)
{
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fonte"), QStringLiteral("Arial"), arq());
    GravarINI(QStringLiteral("TAMANHO"), QStringLiteral("c1"), QStringLiteral("1340,2206"), arq());
    // Differs from the first write only in letter case, so it has to replace that value instead of
    // adding a second section or key.
    GravarINI(QStringLiteral("aparencia"), QStringLiteral("FONTE"), QStringLiteral("DejaVu Sans"), arq());
    GravarINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo1"), QStringLiteral("&HC0FFFF"), arq());
    EXPECT_EQ(LerINI(QStringLiteral("Aparencia"), QStringLiteral("fonte"), {}, arq()), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(LerINI(QStringLiteral("TAMANHO"), QStringLiteral("c1"), {}, arq()), QStringLiteral("1340,2206"));
    EXPECT_EQ(LerINI(QStringLiteral("APARENCIA"), QStringLiteral("fundo1"), {}, arq()), QStringLiteral("&HC0FFFF"));
    // The key "fonte" exists, but only under APARENCIA; a search that ran past the end of its
    // section would return that value.
    EXPECT_EQ(
        LerINI(QStringLiteral("TAMANHO"), QStringLiteral("fonte"), QStringLiteral("x"), arq()), QStringLiteral("x"));
}

// Several keys in one write: replaced where they stand, added after the section's last line, the
// rest kept; writing the same values again leaves the file as it is.
TEST_F(Ini, VariasChavesNumaGravacao)
{
    QFile f(arq());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[ORDEM]\r\nID=2\r\nx=1\r\n\r\n[TAMANHO]\r\nc1=10\r\n");
    // Closing flushes the text to disk before the writer opens the same path.
    f.close();
    const QList<std::pair<QString, QString>> valores { { QStringLiteral("id"), QStringLiteral("7") },
        { QStringLiteral("tipo"), QStringLiteral("1") } };
    EXPECT_TRUE(plataforma::ini::gravar(arq(), QStringLiteral("ordem"), valores));
    // The section header keeps its own spelling, while the replaced key takes the caller's, so ID
    // becomes id. The new key goes before the blank line, which still separates the sections.
    const QByteArray esperado("[ORDEM]\r\nid=7\r\nx=1\r\ntipo=1\r\n\r\n[TAMANHO]\r\nc1=10\r\n");
    EXPECT_EQ(conteudo(), esperado);
    EXPECT_TRUE(plataforma::ini::gravar(arq(), QStringLiteral("ORDEM"), valores));
    EXPECT_EQ(conteudo(), esperado);
    EXPECT_TRUE(
        plataforma::ini::gravar(arq(), QStringLiteral("NOVA"), { { QStringLiteral("a"), QStringLiteral("b\nc") } }));
    // A new section is set off by a blank line, and the line break inside the value becomes a
    // blank.
    EXPECT_EQ(conteudo(), esperado + "\r\n[NOVA]\r\na=b c\r\n");
}

TEST_F(Ini, ValorLongoVoltaCom254Caracteres)
{
    // The limit counts characters, not bytes: á takes two bytes in UTF-8, so a limit in bytes
    // would return only 127 of them.
    const QString longo(300, u'á');
    GravarINI(QStringLiteral("S"), QStringLiteral("k"), longo, arq());
    EXPECT_EQ(LerINI(QStringLiteral("S"), QStringLiteral("k"), {}, arq()), longo.left(254));
}

TEST_F(Ini, ArquivoIlegivelOuEstranhoDaOPadrao)
{
    QFile f(arq());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xff\xfe\x00lixo sem secao\r\n=sem chave\r\n[ORDEM\r\n");
    f.close();
    EXPECT_EQ(LerINI(QStringLiteral("ORDEM"), QStringLiteral("id"), QStringLiteral("0"), arq()), QStringLiteral("0"));
    // A folder in the file's place: nothing can be read or written, nothing crashes.
    const QString pasta = ArquivoINI(QStringLiteral("outros.ini"));
    QDir().mkpath(pasta);
    EXPECT_EQ(LerINI(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("d"), pasta), QStringLiteral("d"));
    // The value "v" differs from the default "d", so the read that follows would reveal a write
    // that had somehow been kept.
    GravarINI(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("v"), pasta);
    EXPECT_EQ(LerINI(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("d"), pasta), QStringLiteral("d"));
}

TEST_F(Ini, ValorNaoQuebraOArquivo)
{
    // Stored with its line breaks, this value would open a real section INVASAO holding x=1. The
    // default coming back shows that it stayed on one line under k.
    GravarINI(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("linha1\r\n[INVASAO]\r\nx=1"), arq());
    EXPECT_EQ(
        LerINI(QStringLiteral("INVASAO"), QStringLiteral("x"), QStringLiteral("nada"), arq()), QStringLiteral("nada"));
}
