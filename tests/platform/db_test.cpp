#include "support/chaves.h"
#include "support/fixture.h"
#include "support/formato3.h"
#include "support/parada.h"
#include "support/processo.h"
#include "support/sinal.h"

#include "core/conexao.h"
#include "platform/db.h"
#include "platform/leituraparalela.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sqlcipher/sqlite3.h>
#include <thread>
#include <tuple>

using namespace plataforma;
using namespace nucleo;

using qdb::compararLike;
using qdb::Consulta;
using qdb::Erro;
using qdb::padraoContem;
using qdb::padraoLiteral;
using qdb::Transacao;

class BancoDados : public teste::Ambiente
{
protected:
    void SetUp() override
    {
        teste::Ambiente::SetUp();
        criarBanco();
    }
    qdb::Banco &b() { return *ConexaoBanco; }
};

TEST_F(BancoDados, ArquivoNovoTemTodasAsTabelasEALinhaDeInicio)
{
    const QStringList t = b().tabelas();
    for (const char *nome : { "pagar", "receber", "movimento", "fpagamento", "pcontapagar", "pcontareceber",
             "subcentro_pagar", "subcentro_receber", "empresa", "cliente", "fornecedor", "compromisso", "login",
             "login_inicia", "CamposEtiqueta" })
        EXPECT_TRUE(t.contains(QString::fromLatin1(nome))) << nome;
    EXPECT_EQ(b().contar(QStringLiteral("SELECT * FROM login_inicia")), 1);
    EXPECT_EQ(b().escalar(QStringLiteral("SELECT exigirlogin FROM login_inicia")).toString(), QStringLiteral("0"));
}

TEST_F(BancoDados, ArquivoEhCifradoELidoSoComAChave)
{
    QFile f(caminhoBancoLocal());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    f.close();
    EXPECT_THROW(qdb::Banco::abrir(caminhoBancoLocal(), "outra chave"), Erro);
    EXPECT_NO_THROW(qdb::Banco::abrir(caminhoBancoLocal(), chaveBanco()));
}

TEST_F(BancoDados, ChavesNumeradasENomesUnicosSemDiferencaDeCaixa)
{
    b().executar(
        QStringLiteral("INSERT INTO pagar (estatus, valor) VALUES (?, ?)"), { QStringLiteral("Pendente"), 10.5 });
    const qint64 primeiro = b().ultimoId();
    b().executar(QStringLiteral("INSERT INTO pagar (estatus, valor) VALUES (?, ?)"), { QStringLiteral("Pendente"), 2 });
    EXPECT_EQ(b().ultimoId(), primeiro + 1);

    b().executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES (?)"), { QStringLiteral("Dinheiro") });
    try {
        b().executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES (?)"), { QStringLiteral("DINHEIRO") });
        FAIL() << "o nome repetido entrou";
    } catch (const Erro &e) {
        EXPECT_TRUE(e.violouUnico());
    }
}

TEST_F(BancoDados, ValorEhNumeroEOrdenaPeloMontante)
{
    for (double v : { 100.0, 9.99, 1234.56, 20.0 })
        b().executar(QStringLiteral("INSERT INTO pagar (valor) VALUES (?)"), { v });
    Consulta c = b().consulta(QStringLiteral("SELECT valor FROM pagar ORDER BY valor"));
    QList<double> r;
    while (c.proxima())
        r << c.numero(QStringLiteral("valor"));
    EXPECT_EQ(r, (QList<double> { 9.99, 20.0, 100.0, 1234.56 }));
}

TEST_F(BancoDados, TextoComApostrofoEntraComoParametro)
{
    const QString nome = QStringLiteral("D'Ávila'); DROP TABLE pagar; --");
    b().executar(QStringLiteral("INSERT INTO pagar (fornecedor) VALUES (?)"), { nome });
    Consulta c = b().consulta(QStringLiteral("SELECT fornecedor FROM pagar WHERE fornecedor = ?"), { nome });
    ASSERT_TRUE(c.proxima());
    EXPECT_EQ(c.texto(QStringLiteral("FORNECEDOR")), nome); // field names without regard to case
    EXPECT_TRUE(b().tabelas().contains(QStringLiteral("pagar")));
}

TEST_F(BancoDados, CampoInexistenteLancaErro)
{
    Consulta c = b().consulta(QStringLiteral("SELECT exigirlogin FROM login_inicia"));
    ASSERT_TRUE(c.proxima());
    EXPECT_THROW(c.texto(QStringLiteral("senha")), Erro);
}

TEST_F(BancoDados, CelulasIlegiveisDeNumeroLidasComoZero)
{
    b().executar(QStringLiteral("INSERT INTO pagar (valor) VALUES (?)"), { QStringLiteral("abc") });
    b().executar(QStringLiteral("INSERT INTO pagar (valor) VALUES (NULL)"));
    b().executar(QStringLiteral("INSERT INTO pagar (valor) VALUES (?)"), { QStringLiteral("1.234,50") });
    Consulta c = b().consulta(QStringLiteral("SELECT valor FROM pagar ORDER BY código"));
    QList<double> r;
    while (c.proxima())
        r << c.numero(0);
    EXPECT_EQ(r, (QList<double> { 0.0, 0.0, 1234.5 }));
}

TEST_F(BancoDados, TransacaoDesfeitaSemConfirmar)
{
    try {
        Transacao t(b());
        b().executar(QStringLiteral("INSERT INTO pagar (valor) VALUES (1)"));
        b().executar(QStringLiteral("INSERT INTO tabela_que_nao_existe VALUES (1)"));
        t.confirmar();
    } catch (const Erro &) {
    }
    EXPECT_EQ(b().contar(QStringLiteral("SELECT * FROM pagar")), 0);

    {
        Transacao t(b());
        b().executar(QStringLiteral("INSERT INTO pagar (valor) VALUES (1)"));
        t.confirmar();
    }
    EXPECT_EQ(b().contar(QStringLiteral("SELECT * FROM pagar")), 1);
}

TEST_F(BancoDados, ErroDeSqlTrazDescricaoETexto)
{
    try {
        b().consulta(QStringLiteral("SELECT * FROM nada"));
        FAIL();
    } catch (const Erro &e) {
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("nada")));
        EXPECT_EQ(e.sql(), QStringLiteral("SELECT * FROM nada"));
    }
}

// Run by the test below on a disk of its own: a copy of the database onto a full disk.
TEST_F(BancoDados, DISABLED_CopiaEmDiscoCheio)
{
    const QString disco = qEnvironmentVariable("QUILLON_TESTE_DISCO");
    ASSERT_FALSE(disco.isEmpty());
    teste::encherDisco(disco);
    const QString destino = disco + QStringLiteral("/copia.quillonbd");
    try {
        qdb::copiarBanco(b(), destino);
        ADD_FAILURE() << "copiou num disco cheio";
    } catch (const Erro &e) {
        EXPECT_EQ(e.descricao(),
            QStringLiteral("Não foi possível copiar o banco de dados para '") + destino
                + QStringLiteral("'. O disco está cheio. Libere espaço no disco e tente de novo. (código SQLite 13)"));
    }
    EXPECT_EQ(QDir(disco).entryList(QDir::Files), QStringList { QStringLiteral("enchimento") });
}

TEST_F(BancoDados, CopiaEmDiscoCheioDizQueODiscoEstaCheio)
{
    if (!teste::discoPequenoPossivel())
        GTEST_SKIP() << "este sistema não deixa um processo montar um disco próprio (unshare)";
    const QString disco = pasta() + QStringLiteral("/disco");
    auto p = teste::rodarEmDiscoPequeno(QStringLiteral("BancoDados.DISABLED_CopiaEmDiscoCheio"), disco, 256 << 10,
        { { QStringLiteral("QUILLON_TESTE_DISCO"), disco } });
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
}

// What copies killed midway left beside their target goes: the program's temporary names for that
// target and what the engine made beside them. Nothing else does, nor a copy still running, nor
// anything at all for a target without a folder of its own.
TEST_F(BancoDados, SobrasDeCopiasSaoSoAsDoPrograma)
{
    const QString pastaAlvo = pasta() + QStringLiteral("/alvo");
    ASSERT_TRUE(QDir().mkpath(pastaAlvo));
    const QString alvo = pastaAlvo + QStringLiteral("/dados.quillonbd");
    const struct
    {
        const char *nome;
        bool sai;
    } casos[] = {
        { "dados.quillonbd.Ab12cD.parcial", true },
        { "dados.quillonbd.Ab12cD.parcial-journal", true },
        { "dados.quillonbd.Ab12cD.parcial.3x", true },
        { "dados.quillonbd.zz99ZZ.parcial", true },
        { "dados.quillonbd", false },
        { "dados.quillonbd-journal", false },
        { "dados.quillonbd.anterior", false },
        { "dados.quillonbd.Ab12cD", false },
        { "dados.quillonbd.Ab12c.parcial", false },
        { "dados.quillonbd.Ab12cDe.parcial", false },
        { "dados.quillonbd.Ab-2cD.parcial", false },
        { "dados.quillonbd.Ab12cD.parcial.txt", false },
        { "dados.quillonbdXAb12cD.parcial", false },
        { "dados.quillonbd.Ab12cD.parcialX", false },
        { "outro.quillonbd.Ab12cD.parcial", false },
        { "xdados.quillonbd.Ab12cD.parcial", false },
        { ".Ab12cD.parcial", false },
        { "sem-par.quillonbd.Ab12cD.parcial-journal", false },
    };
    for (const auto &c : casos) {
        QFile f(pastaAlvo + u'/' + QLatin1StringView(c.nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo do usuário");
    }
    // A link and a folder under a temporary name are not files the program made.
    const QString meu = pastaAlvo + QStringLiteral("/meu.txt");
    ASSERT_TRUE(QFile(meu).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(meu, alvo + QStringLiteral(".Lnk123.parcial")));
    ASSERT_TRUE(QDir().mkpath(alvo + QStringLiteral(".Dir123.parcial")));
    const auto presentes = [&] {
        QStringList r
            = QDir(pastaAlvo).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        r.sort();
        return r;
    };
    const QStringList todos = presentes();
    ASSERT_EQ(todos.size(), 21);

    // A target named relative to the folder the program was started in, or none.
    const QString inicial = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pastaAlvo));
    qdb::limparParciais(QStringLiteral("dados.quillonbd"));
    qdb::limparParciais(QString());
    QDir::setCurrent(inicial);
    EXPECT_EQ(presentes(), todos);

    const qdb::ArquivoParcial emCurso(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qdb::limparParciais(alvo);
    QStringList ficam;
    for (const auto &c : casos)
        if (!c.sai)
            ficam << QString::fromLatin1(c.nome);
    ficam << QStringLiteral("dados.quillonbd.Dir123.parcial") << QStringLiteral("dados.quillonbd.Lnk123.parcial")
          << QStringLiteral("meu.txt") << QFileInfo(emCurso.caminho()).fileName();
    ficam.sort();
    EXPECT_EQ(presentes(), ficam);
}

// LIKE compares every letter without regard to case; "%" and "_" keep their meaning.
struct CasoLike
{
    const char16_t *padrao;
    const char16_t *texto;
    bool casa;
};

class Like : public ::testing::TestWithParam<CasoLike>
{
};

TEST_P(Like, ComparaSemCaixaUnicode)
{
    const auto &c = GetParam();
    EXPECT_EQ(compararLike(QString::fromUtf16(c.padrao), QString::fromUtf16(c.texto), u'\\'), c.casa)
        << QString::fromUtf16(c.padrao).toStdString() << " ~ " << QString::fromUtf16(c.texto).toStdString();
}

const CasoLike CasosLike[] = { { u"concluído", u"CONCLUÍDO", true }, { u"%Concluído%", u"concluído", true },
    { u"pendente", u"Pendentes", false }, { u"ÁVILA", u"ávila", true }, { u"2026/12/%", u"2026/12/31", true },
    { u"2026/12/%", u"2026/11/31", false }, { u"a_c", u"abc", true }, { u"a\\_c", u"abc", false },
    { u"a\\_c", u"a_c", true }, { u"100\\%", u"100%", true }, { u"100\\%", u"1000", false }, { u"%", u"", true },
    { u"%b%c", u"abxbc", true }, { u"", u"x", false }, { u"FORNECEDOR 1", u"fornecedor 1", true },
    { u"Fornecedor 1", u"Fornecedor 10", false }, { u"a\\%", u"A%", true }, { u"_ção", u"Ação", true },
    { u"%ÃO", u"ação", true }, { u"ab", u"áb", false } };

INSTANTIATE_TEST_SUITE_P(Casos, Like, ::testing::ValuesIn(CasosLike), [](const auto &info) {
    using teste::Simbolos;
    return teste::nomeCaso(teste::nomeTeste(info.param.padrao, Simbolos::PorExtenso), "em",
        teste::nomeTeste(info.param.texto, Simbolos::PorExtenso));
});

// Names that the exact, case-blind LIKE finds equal are the names whose foldings are equal, so a
// lookup keyed by the folding agrees with the file.
struct CasoDobra
{
    const char16_t *a;
    const char16_t *b;
    bool iguais;
};

class Dobra : public ::testing::TestWithParam<CasoDobra>
{
};

TEST_P(Dobra, ConcordaComLike)
{
    const auto &c = GetParam();
    const QString a = QString::fromUtf16(c.a);
    const QString b = QString::fromUtf16(c.b);
    EXPECT_EQ(qdb::dobrar(a) == qdb::dobrar(b), c.iguais);
    EXPECT_EQ(compararLike(qdb::padraoLiteral(a), b, u'\\'), c.iguais);
}

INSTANTIATE_TEST_SUITE_P(Casos, Dobra,
    ::testing::Values(CasoDobra { u"CONCLUÍDO", u"concluído", true }, CasoDobra { u"Ação Ótima", u"AÇÃO óTIMA", true },
        CasoDobra { u"Depósito", u"deposito", false }, CasoDobra { u"ÉPOCA", u"época", true },
        CasoDobra { u"Conta_1", u"conta_1", true }, CasoDobra { u"Conta_1", u"contax1", false },
        CasoDobra { u"Banco", u"Banco ", false }),
    [](const auto &info) {
        using teste::Simbolos;
        return teste::nomeCaso(teste::nomeTeste(info.param.a, Simbolos::PorExtenso), "com",
            teste::nomeTeste(info.param.b, Simbolos::PorExtenso));
    });

// The connection's LIKE (ASCII text compared on its bytes) answers as compararLike, with and
// without an escape.
TEST_F(BancoDados, LikeDaConexaoComoCompararLike)
{
    for (const CasoLike &c : CasosLike) {
        const QString p = QString::fromUtf16(c.padrao), t = QString::fromUtf16(c.texto);
        EXPECT_EQ(b().escalar(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"), { t, p }).toInt(), c.casa ? 1 : 0)
            << p.toStdString() << " ~ " << t.toStdString();
        if (!p.contains(u'\\'))
            EXPECT_EQ(b().escalar(QStringLiteral("SELECT ? LIKE ?"), { t, p }).toInt(), c.casa ? 1 : 0)
                << p.toStdString() << " ~ " << t.toStdString();
    }
    EXPECT_FALSE(b().escalar(QStringLiteral("SELECT NULL LIKE 'a'")).isValid());
    EXPECT_THROW(b().escalar(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'xy'")), Erro);
}

// One pattern over many rows, as a name filter reads a table: texts of other lengths, letters that
// fold to ASCII ones, characters of two UTF-16 units, and bytes that are not UTF-8.
TEST_F(BancoDados, LikeDeUmPadraoEmMuitasLinhas)
{
    b().executar(QStringLiteral("CREATE TEMP TABLE nomes (t)"));
    for (const QString &t :
        { QStringLiteral("Água e esgoto"), QStringLiteral("ÁGUA E ESGOTO"), QStringLiteral("água e esgotos"),
            QString::fromUtf16(u"Agu\u0430 e esgoto"), QString::fromUtf16(u"\u212Aelvin"), QStringLiteral("KELVIN"),
            QString::fromUtf16(u"\U0001F600a"), QStringLiteral("Manutenção") })
        b().executar(QStringLiteral("INSERT INTO nomes (t) VALUES (?)"), { t });
    // "a" and a lone continuation byte: read as "a" and a replacement character.
    b().executar(QStringLiteral("INSERT INTO nomes (t) VALUES (CAST(X'6180' AS TEXT))"));
    const auto casam = [&](const QString &padrao) {
        QStringList r;
        qdb::Consulta c = b().consulta(
            QStringLiteral("SELECT rowid FROM nomes WHERE t LIKE ? ESCAPE '\\' ORDER BY rowid"), { padrao });
        while (c.proxima())
            r << c.texto(0);
        return r.join(u',');
    };
    EXPECT_EQ(casam(QStringLiteral("água e esgoto")), QStringLiteral("1,2"));
    EXPECT_EQ(casam(QStringLiteral("kelvin")), QStringLiteral("5,6"));
    EXPECT_EQ(casam(QString::fromUtf16(u"\U0001F600A")), QStringLiteral("7"));
    EXPECT_EQ(casam(QString::fromUtf16(u"a\uFFFD")), QStringLiteral("9"));
    EXPECT_EQ(casam(QStringLiteral("%ÇÃO")), QStringLiteral("8"));
    EXPECT_EQ(casam(QStringLiteral("_gu_ e esgoto")), QStringLiteral("1,2,4"));

    // A name compared by the case-blind collation finds the rows LIKE with it as a literal finds;
    // "%" and "_" are letters there.
    const auto iguais = [&](const QString &nome) {
        QStringList r;
        qdb::Consulta c = b().consulta(
            QStringLiteral("SELECT rowid FROM nomes WHERE t") + qdb::IgualSemCaixa + QStringLiteral(" ORDER BY rowid"),
            { nome });
        while (c.proxima())
            r << c.texto(0);
        return r.join(u',');
    };
    EXPECT_EQ(iguais(QStringLiteral("água e esgoto")), QStringLiteral("1,2"));
    EXPECT_EQ(iguais(QStringLiteral("ÁGUA E ESGOTOS")), QStringLiteral("3"));
    EXPECT_EQ(iguais(QStringLiteral("kelvin")), QStringLiteral("5,6"));
    EXPECT_EQ(iguais(QString::fromUtf16(u"\U0001F600A")), QStringLiteral("7"));
    EXPECT_EQ(iguais(QString::fromUtf16(u"a\uFFFD")), QStringLiteral("9"));
    EXPECT_EQ(iguais(QStringLiteral("manutenÇÃo")), QStringLiteral("8"));
    EXPECT_EQ(iguais(QStringLiteral("_gu_ e esgoto")), QString());
    EXPECT_EQ(iguais(QStringLiteral("%")), QString());
}

// The collation orders by UTF-16 units folded: a character past the basic plane (two units from
// 0xD800) before the last ones of the plane, and bytes that are not UTF-8 as the replacement
// character, wherever they stand.
TEST_F(BancoDados, OrdemSemCaixaPorUnidadesUtf16)
{
    b().executar(QStringLiteral("CREATE TEMP TABLE nomes (t)"));
    for (const char *hex : { "EFBCA1", "62", "F09F9880", "FF", "6180", "C381", "4142", "41", "E284AA" })
        b().executar(QStringLiteral("INSERT INTO nomes (t) VALUES (CAST(X'%1' AS TEXT))").arg(QLatin1String(hex)));
    QStringList ordem;
    qdb::Consulta c = b().consulta(QStringLiteral("SELECT hex(t) FROM nomes ORDER BY t COLLATE semcaixa"));
    while (c.proxima())
        ordem << c.texto(0);
    // "A", "AB", "a" and a lone continuation byte, "b", "k" as the Kelvin sign, "Á", the emoji, a
    // fullwidth "A", a byte that is never UTF-8.
    EXPECT_EQ(ordem.join(u' '), QStringLiteral("41 4142 6180 62 E284AA C381 F09F9880 EFBCA1 FF"));
}

// Two names equal by the collation are the names LIKE finds equal with one as a literal pattern,
// whichever side is which; NULL equals nothing.
TEST_F(BancoDados, IgualSemCaixaComoLikeLiteral)
{
    const struct
    {
        const char16_t *a, *b;
        bool iguais;
    } casos[] = { { u"CONCLUÍDO", u"concluído", true }, { u"Ação Ótima", u"AÇÃO óTIMA", true },
        { u"Depósito", u"deposito", false }, { u"Conta_1", u"contax1", false }, { u"50%", u"50% desconto", false },
        { u"Fornecedor 1", u"FORNECEDOR 1", true }, { u"Fornecedor 1", u"Fornecedor 10", false },
        { u"Banco", u"Banco ", false }, { u"D'Ávila", u"d'ÁVILA", true }, { u"", u"", true }, { u"a", u"", false } };
    for (const auto &c : casos) {
        const QString a = QString::fromUtf16(c.a), t = QString::fromUtf16(c.b);
        for (const auto &[x, y] : { std::pair { a, t }, std::pair { t, a } }) {
            EXPECT_EQ(b().escalar(QStringLiteral("SELECT ?") + qdb::IgualSemCaixa, { y, x }).toInt(), c.iguais ? 1 : 0)
                << x.toStdString() << " = " << y.toStdString();
            EXPECT_EQ(b().escalar(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"), { y, padraoLiteral(x) }).toInt(),
                c.iguais ? 1 : 0)
                << x.toStdString() << " ~ " << y.toStdString();
        }
    }
    EXPECT_FALSE(b().escalar(QStringLiteral("SELECT NULL") + qdb::IgualSemCaixa, { QStringLiteral("a") }).isValid());
}

TEST_F(BancoDados, PadraoLiteralCasaSoONomeExato)
{
    for (const QString &n :
        { QStringLiteral("%"), QStringLiteral("a_b"), QStringLiteral("D'Ávila"), QStringLiteral("axb") })
        b().executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES (?)"), { n });
    auto conta = [&](const QString &nome) {
        return b().contar(
            QStringLiteral("SELECT * FROM fpagamento WHERE pagamento LIKE ? ESCAPE '\\'"), { padraoLiteral(nome) });
    };
    EXPECT_EQ(conta(QStringLiteral("%")), 1);
    EXPECT_EQ(conta(QStringLiteral("a_b")), 1);
    EXPECT_EQ(conta(QStringLiteral("d'ávila")), 1);
    EXPECT_EQ(conta(QStringLiteral("D'AVILA")), 0);
    EXPECT_EQ(b().contar(QStringLiteral("SELECT * FROM fpagamento WHERE pagamento LIKE ? ESCAPE '\\'"),
                  { padraoContem(QStringLiteral("_")) }),
        1);
}

// Amounts come back to the cent as they were written, up to the largest the money box takes, and
// dates in each stored form.
TEST_F(BancoDados, ValoresEDatasLidosExatamente)
{
    // Stored as REAL: whole cents, sums that miss them, halves whose double lies just below
    // (the 15-digit text rounds up), and beyond 15 digits.
    const QVariantList valores { 999999999999.99, 0.1 + 0.2, 1234.565, -0.01, 19.99, qlonglong(42),
        QStringLiteral("1.234,56"), QVariant(), 0.005, -1234.565, 10000000000000.01, -0.0, 12345678.9, 0.07 };
    for (const QVariant &v : valores)
        b().executar(QStringLiteral("INSERT INTO pagar (valor) VALUES (?)"), { v });
    Consulta c = b().consulta(QStringLiteral("SELECT valor FROM pagar ORDER BY código"));
    QStringList lidos;
    while (c.proxima()) {
        const auto d = c.dinheiro(0);
        lidos << (d ? d->formatar() : QStringLiteral("nada"));
    }
    EXPECT_EQ(lidos,
        (QStringList { "999.999.999.999,99", "0,30", "1.234,57", "-0,01", "19,99", "42,00", "1.234,56", "nada", "0,01",
            "-1.234,57", "10.000.000.000.000,00", "0,00", "12.345.678,90", "0,07" }));

    Consulta d = b().consulta(QStringLiteral("SELECT '2026/02/28', '2026-12-14', '31/01/2026', '2026/02/30', "
                                             "'ab/cd/efgh', ''"));
    ASSERT_TRUE(d.proxima());
    EXPECT_EQ(d.data(0), QDate(2026, 2, 28));
    EXPECT_EQ(d.data(1), QDate(2026, 12, 14));
    EXPECT_EQ(d.data(2), QDate(2026, 1, 31));
    EXPECT_FALSE(d.data(3).isValid());
    EXPECT_FALSE(d.data(4).isValid());
    EXPECT_FALSE(d.data(5).isValid());
}

// ---- The file format and other connections -----------------------------------------------------

namespace {

void executarCru(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << (err ? err : "");
}

QString textoCru(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("erro: ") + QString::fromUtf8(sqlite3_errmsg(db));
    QString r;
    if (sqlite3_step(st) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        r = QStringLiteral("erro: ") + QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return r;
}

// Another connection (a second instance saving a series, a backup tool) holding the file's write
// lock until soltar().
class Trava
{
public:
    Trava(const QString &caminho, const QByteArray &chave)
    {
        sqlite3_open(caminho.toUtf8().constData(), &m_db);
        sqlite3_key(m_db, chave.constData(), int(chave.size()));
        executarCru(m_db, "BEGIN EXCLUSIVE");
    }
    ~Trava()
    {
        soltar();
        sqlite3_close(m_db);
    }
    void soltar()
    {
        if (!sqlite3_get_autocommit(m_db))
            executarCru(m_db, "COMMIT");
    }
    // Releases the lock from another thread once a connection opened from now on has waited for
    // it; `esperou` is told of each pause of its waits.
    std::thread soltarQuandoEsperarem(teste::Sinal &esperou)
    {
        teste::instalarParada([&esperou](const teste::EventoArquivo &e) {
            if (e.tipo == teste::EventoArquivo::Esperar)
                esperou.dar();
            return false;
        });
        return std::thread([this, &esperou] {
            esperou.esperar();
            soltar();
        });
    }

private:
    sqlite3 *m_db = nullptr;
};

// Shortens the wait for another connection's lock while a test runs.
struct EsperaCurta
{
    explicit EsperaCurta(int ms) { qdb::definirEspera(ms); }
    ~EsperaCurta() { qdb::definirEspera(qdb::EsperaPadrao); }
};

} // namespace

class Formato : public teste::Ambiente
{
};

TEST_F(Formato, ArquivoDoSqlcipher3AbreConvertidoComTodasAsLinhas)
{
    const QString caminho = caminhoBancoLocal();
    teste::criarArquivo3x(caminho, chaveBanco(), 3000);
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_TRUE(respondedor.caixas.empty());
    qdb::Banco &b = *ConexaoBanco;
    EXPECT_EQ(b.contar(QStringLiteral("SELECT * FROM pagar")), 3000);
    EXPECT_EQ(b.escalar(QStringLiteral("SELECT fornecedor FROM pagar WHERE código = 2999")).toString(),
        QStringLiteral("Fornecedor 2999"));
    EXPECT_EQ(b.escalar(QStringLiteral("SELECT sum(valor) FROM pagar")).toDouble(), 5626875.0);
    EXPECT_EQ(b.escalar(QStringLiteral("SELECT exigirlogin FROM login_inicia")).toString(), QStringLiteral("0"));
    // Converted in place: SQLCipher 4's defaults now read it, and no copy of the old file stays.
    EXPECT_EQ(b.escalar(QStringLiteral("PRAGMA cipher_page_size")).toString(), QStringLiteral("4096"));
    FecharConexao();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(caminho.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_key(db, SenhaBancoPadrao, int(strlen(SenhaBancoPadrao)));
    EXPECT_EQ(textoCru(db, "SELECT count(*) FROM pagar"), QStringLiteral("3000"));
    sqlite3_close(db);
    EXPECT_EQ(QDir(sistema::pastaDados()).entryList(QDir::Files), QStringList { QStringLiteral("dados.quillonbd") });
    // Writes go on as before.
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    ConexaoBanco->executar(QStringLiteral("INSERT INTO pagar (fornecedor) VALUES (?)"), { QStringLiteral("Nova") });
    EXPECT_EQ(ConexaoBanco->ultimoId(), 3001);
}

TEST_F(Formato, ArquivoDoSqlcipher3ComOutraChaveFicaComoEstava)
{
    const QString caminho = pasta() + QStringLiteral("/antigo.quillonbd");
    teste::criarArquivo3x(caminho, "outra chave", 50);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    try {
        qdb::Banco::abrir(caminho, chaveBanco());
        FAIL() << "abriu com a chave errada";
    } catch (const qdb::Erro &e) {
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("senha está incorreta"))) << e.descricao().toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(QDir(pasta()).entryList({ QStringLiteral("antigo*") }, QDir::Files),
        QStringList { QStringLiteral("antigo.quillonbd") });
    // With its own key it opens, converted.
    auto b = qdb::Banco::abrir(caminho, "outra chave");
    EXPECT_EQ(b->contar(QStringLiteral("SELECT * FROM pagar")), 50);
}

// The tests key their own files cheaply (support/chaves.h); the program never does.
TEST_F(Formato, ArquivoNovoTemOsPadroesDoSqlcipher4)
{
    teste::CustoDeProducao custo;
    criarBanco();
    EXPECT_EQ(ConexaoBanco->escalar(QStringLiteral("PRAGMA cipher_page_size")).toString(), QStringLiteral("4096"));
    EXPECT_EQ(ConexaoBanco->escalar(QStringLiteral("PRAGMA kdf_iter")).toString(), QStringLiteral("256000"));
    EXPECT_EQ(ConexaoBanco->escalar(QStringLiteral("PRAGMA cipher_hmac_algorithm")).toString(),
        QStringLiteral("HMAC_SHA512"));
}

// What a plain SQLCipher session, with nothing set but the key, reads of the file.
static QString lerSemAjustes(const QString &caminho, const char *sql)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(caminho.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("não abriu");
    }
    sqlite3_key(db, SenhaBancoPadrao, int(strlen(SenhaBancoPadrao)));
    const QString r = textoCru(db, sql);
    sqlite3_close(db);
    return r;
}

// Every file the program writes (a new data file, a backup copy, an older file converted) opens in
// a plain session at SQLCipher 4's own key cost, and not at the cheap cost the tests use.
TEST_F(Formato, ArquivosDoProgramaTemOCustoDeChavePadrao)
{
    const QString copia = pasta() + QStringLiteral("/copia.quillonbd");
    const QString antigo = pasta() + QStringLiteral("/antigo.quillonbd");
    {
        teste::CustoDeProducao custo;
        ASSERT_EQ(
            lerSemAjustes(QStringLiteral(":memory:"), "PRAGMA cipher_default_kdf_iter"), QStringLiteral("256000"));
        criarBanco();
        qdb::copiarBanco(*ConexaoBanco, copia);
        FecharConexao();
        teste::criarArquivo3x(antigo, chaveBanco(), 10);
        qdb::Banco::abrir(antigo, chaveBanco());
        for (const QString &arquivo : { caminhoBancoLocal(), copia, antigo }) {
            EXPECT_EQ(lerSemAjustes(arquivo, "SELECT exigirlogin FROM login_inicia"), QStringLiteral("0"))
                << arquivo.toStdString();
            EXPECT_EQ(lerSemAjustes(arquivo, "PRAGMA kdf_iter"), QStringLiteral("256000"));
        }
    }
    if (qEnvironmentVariableIntValue("QUILLON_TESTE_CUSTO_PRODUCAO") != 0)
        return; // the suite runs at the production cost: there is no cheaper one to tell apart
    for (const QString &arquivo : { caminhoBancoLocal(), copia, antigo })
        EXPECT_NE(lerSemAjustes(arquivo, "SELECT exigirlogin FROM login_inicia"), QStringLiteral("0"))
            << arquivo.toStdString() << " opened at the tests' cost";
}

// A lock another connection holds for a moment is waited out; one held longer is reported as a
// busy file, never as a wrong key or a file that is not a database.
TEST_F(Formato, ArquivoTravadoPorUmMomentoAbre)
{
    criarBanco();
    FecharConexao();
    Trava trava(caminhoBancoLocal(), chaveBanco());
    teste::Sinal esperou;
    std::thread t = trava.soltarQuandoEsperarem(esperou);
    std::shared_ptr<qdb::Banco> b;
    EXPECT_NO_THROW(b = qdb::Banco::abrir(caminhoBancoLocal(), chaveBanco()));
    t.join();
    teste::instalarParada({});
    EXPECT_FALSE(esperou.venceu()) << "the open did not wait for the lock";
    ASSERT_TRUE(b);
    EXPECT_EQ(b->contar(QStringLiteral("SELECT * FROM login_inicia")), 1);
}

TEST_F(Formato, ArquivoTravadoNaoEhChaveErrada)
{
    criarBanco();
    FecharConexao();
    EsperaCurta espera(200);
    Trava trava(caminhoBancoLocal(), chaveBanco());
    try {
        qdb::Banco::abrir(caminhoBancoLocal(), chaveBanco());
        FAIL() << "abriu um arquivo travado";
    } catch (const qdb::Erro &e) {
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("em uso"))) << e.descricao().toStdString();
        EXPECT_FALSE(e.descricao().contains(QStringLiteral("senha"))) << e.descricao().toStdString();
    }
}

// A write refused because another program holds the file says so in Portuguese and what to do,
// not in the engine's words.
TEST_F(Formato, GravacaoNumArquivoTravadoDizQueEstaEmUso)
{
    criarBanco();
    FecharConexao();
    EsperaCurta espera(100);
    auto b = qdb::Banco::abrir(caminhoBancoLocal(), chaveBanco());
    Trava trava(caminhoBancoLocal(), chaveBanco());
    try {
        b->executar(QStringLiteral("INSERT INTO pagar (fornecedor) VALUES (?)"), { QStringLiteral("Luz") });
        FAIL() << "gravou num arquivo travado";
    } catch (const qdb::Erro &e) {
        EXPECT_EQ(e.descricao(),
            QStringLiteral("O arquivo está em uso por outro programa. Aguarde um instante ou feche o outro programa e "
                           "tente de novo. (código SQLite 5)"));
        EXPECT_TRUE(e.ocupado());
    }
}

// ---- Reading a long table in slices at once ---------------------------------------------------------

TEST_F(Formato, LeitorParaleloAbreOArquivoComAChaveJaDerivada)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se lê em paralelo";
    // At the program's own key cost: the key derived here must be the one SQLCipher derives.
    teste::CustoDeProducao custo;
    criarBanco();
    ConexaoBanco->executar(QStringLiteral("INSERT INTO pagar (fornecedor) VALUES (?)"), { QStringLiteral("Luz") });
    std::shared_ptr<qdb::Banco> leitor = ConexaoBanco->leitorParalelo(true);
    ASSERT_TRUE(leitor);
    EXPECT_EQ(leitor->escalar(QStringLiteral("SELECT fornecedor FROM pagar")).toString(), QStringLiteral("Luz"));
    EXPECT_THROW(leitor->executar(QStringLiteral("DELETE FROM pagar")), Erro);
}

// Opened for the program, the readers' key is derived during the open itself, beside the open's
// own derivation: the connection has its readers without a preparation of its own, at this run's
// cost and at the production one. A wrong key stops that derivation with the failed open.
TEST_F(Formato, LeitoresComAChaveDerivadaNaAbertura)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se lê em paralelo";
    for (const bool producao : { false, true }) {
        std::optional<teste::CustoDeProducao> custo;
        if (producao)
            custo.emplace();
        const QString c
            = pasta() + (producao ? QStringLiteral("/producao.quillonbd") : QStringLiteral("/teste.quillonbd"));
        CriarBanco(c, chaveBanco());
        auto b = qdb::Banco::abrir(c, chaveBanco(), false, qdb::Banco::Leitores::Antecipar);
        b->executar(QStringLiteral("INSERT INTO pagar (fornecedor) VALUES (?)"), { QStringLiteral("Luz") });
        std::shared_ptr<qdb::Banco> leitor = b->leitorParalelo(true);
        ASSERT_TRUE(leitor) << producao;
        EXPECT_EQ(leitor->escalar(QStringLiteral("SELECT fornecedor FROM pagar")).toString(), QStringLiteral("Luz"));
        EXPECT_THROW(qdb::Banco::abrir(c, "outra chave", false, qdb::Banco::Leitores::Antecipar), Erro);
    }
}

// A key derived ahead opens its file without a derivation of its own: derived at the production
// cost, it opens a file that the passphrase, derived now at this run's low cost, no longer opens. The
// connection reads and writes, and its readers come with it. It is taken once. One derived for
// another key, or for a file since replaced under the name, leaves the open to derive its own.
TEST_F(Formato, ChaveDerivadaAntesAbreOArquivo)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se deriva em paralelo";
    if (!teste::chavesBaratas())
        GTEST_SKIP() << "as chaves já custam o de produção";
    const QString c = pasta() + QStringLiteral("/antes.quillonbd");
    const QString sql = QStringLiteral("SELECT fornecedor FROM pagar");
    {
        teste::CustoDeProducao custo;
        CriarBanco(c, chaveBanco());
        qdb::Banco::anteciparChave(c, chaveBanco());
    }
    EXPECT_THROW(qdb::Banco::abrir(c, chaveBanco()), Erro);
    {
        auto b = qdb::Banco::abrir(c, chaveBanco(), false, qdb::Banco::Leitores::Antecipar);
        b->executar(QStringLiteral("INSERT INTO pagar (fornecedor) VALUES (?)"), { QStringLiteral("Luz") });
        EXPECT_EQ(b->chave(), chaveBanco());
        std::shared_ptr<qdb::Banco> leitor = b->leitorParalelo(true);
        ASSERT_TRUE(leitor);
        EXPECT_EQ(leitor->escalar(sql).toString(), QStringLiteral("Luz"));
    }
    EXPECT_THROW(qdb::Banco::abrir(c, chaveBanco(), false, qdb::Banco::Leitores::Antecipar), Erro);

    teste::CustoDeProducao custo;
    EXPECT_EQ(qdb::Banco::abrir(c, chaveBanco())->escalar(sql).toString(), QStringLiteral("Luz"));
    qdb::Banco::anteciparChave(c, "outra chave");
    EXPECT_EQ(qdb::Banco::abrir(c, chaveBanco(), false, qdb::Banco::Leitores::Antecipar)->escalar(sql).toString(),
        QStringLiteral("Luz"));
    qdb::Banco::anteciparChave(c, chaveBanco());
    const QString outro = pasta() + QStringLiteral("/outro.quillonbd");
    CriarBanco(outro, chaveBanco());
    ASSERT_TRUE(QFile::remove(c));
    ASSERT_TRUE(QFile::rename(outro, c));
    EXPECT_EQ(qdb::Banco::abrir(c, chaveBanco(), false, qdb::Banco::Leitores::Antecipar)
                  ->contar(QStringLiteral("SELECT * FROM pagar")),
        0);
}

TEST_F(BancoDados, LeitorParaleloSoDoArquivoAbertoENuncaSemPreparo)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se lê em paralelo";
    // Opened without the preparation (as the tests and tools open files): no second connection.
    auto sem = qdb::Banco::abrir(caminhoBancoLocal(), chaveBanco());
    EXPECT_FALSE(sem->leitorParalelo(true));
    // They are open as soon as the key is derived.
    std::shared_ptr<qdb::Banco> um = b().leitorParalelo(true), dois = b().leitorParalelo();
    ASSERT_TRUE(um);
    ASSERT_TRUE(dois);
    EXPECT_NE(um, dois);
    EXPECT_EQ(um->escalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'pagar'")).toInt(), 1);
    // Given back with no statement on it, one serves the next read; one that a statement still
    // holds is not kept.
    qdb::Banco *devolvido = um.get();
    b().devolverLeitor(std::move(um));
    std::shared_ptr<qdb::Banco> outraVez = b().leitorParalelo();
    EXPECT_EQ(outraVez.get(), devolvido);
    {
        qdb::Consulta c = outraVez->consulta(QStringLiteral("SELECT 1"));
        b().devolverLeitor(outraVez);
    }
    std::shared_ptr<qdb::Banco> novo = b().leitorParalelo();
    ASSERT_TRUE(novo);
    EXPECT_NE(novo.get(), devolvido);
    b().devolverLeitor(std::move(novo));

    // Another file put under the name (a restore): its salt is not the one the key was derived with,
    // and the connection kept open is one of the file that was there.
    const QString outro = pasta() + QStringLiteral("/outro.quillonbd");
    CriarBanco(outro, chaveBanco());
    ASSERT_TRUE(QFile::remove(caminhoBancoLocal()));
    ASSERT_TRUE(QFile::rename(outro, caminhoBancoLocal()));
    EXPECT_FALSE(b().leitorParalelo(true));
}

// Parts more than the connections asked for: each connection takes the next part left as it ends
// one, never more of them at once than asked; part 0 is read here; a part that fails on another
// connection is read again here, and the others are read once each.
TEST_F(BancoDados, PartesRepartidasEntreMenosConexoes)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se lê em paralelo";
    std::mutex trava;
    std::map<int, std::vector<bool>> vezes; // part: each read, here or not
    std::set<const qdb::Banco *> conexoes;
    int lendo = 0, maisAoMesmoTempo = 0;
    // The first parts wait until three read at once: the threads then overlap for sure.
    teste::Sinal comecaram;
    qdb::lerEmPartes(
        b(), 9,
        [&](qdb::Banco &x, int k) {
            {
                const std::lock_guard g(trava);
                vezes[k].push_back(&x == &b());
                conexoes.insert(&x);
                maisAoMesmoTempo = std::max(maisAoMesmoTempo, ++lendo);
            }
            comecaram.dar();
            comecaram.esperar(3);
            const int linhas = x.escalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt();
            {
                const std::lock_guard g(trava);
                --lendo;
            }
            if (k == 4 && &x != &b())
                throw Erro(QStringLiteral("parte 4 falhou"));
            EXPECT_GT(linhas, 0);
        },
        {}, 3);
    ASSERT_EQ(vezes.size(), 9u);
    EXPECT_EQ(vezes[0], std::vector<bool> { true });
    for (int k = 1; k < 9; ++k)
        if (k != 4)
            EXPECT_EQ(vezes[k].size(), 1u) << "parte " << k;
    // Part 4 went to another connection first, or came here at once.
    EXPECT_TRUE(vezes[4] == (std::vector<bool> { false, true }) || vezes[4] == std::vector<bool> { true });
    EXPECT_FALSE(comecaram.venceu()) << "the parts were never read three at once";
    EXPECT_LE(conexoes.size(), 3u);
    EXPECT_EQ(maisAoMesmoTempo, 3);
}

// A read running on a reader can be cut in parts too: the reader lends another connection of the
// file, and takes it back. Its parts in other threads stop with it: a flag that calls the reader
// off calls off the part read beside it at once (else this test would wait out a very long read).
TEST_F(BancoDados, LeitorEmprestaOutroLeitorQueParaComEle)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se lê em paralelo";
    std::shared_ptr<qdb::Banco> leitor = b().leitorParalelo(true);
    ASSERT_TRUE(leitor);
    std::shared_ptr<qdb::Banco> outro = leitor->leitorParalelo(true);
    ASSERT_TRUE(outro);
    EXPECT_NE(outro, leitor);
    EXPECT_EQ(outro->escalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'pagar'")).toInt(), 1);
    qdb::Banco *emprestado = outro.get();
    leitor->devolverLeitor(std::move(outro));
    EXPECT_EQ(b().leitorParalelo().get(), emprestado) << "given back to the file's connections";

    // Long enough (seconds) that no part ends before the flag is seen.
    const QString longa = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                                         "30000000) SELECT count(*) FROM c");
    std::atomic<bool> parar { true };
    leitor->pararQuando(&parar);
    std::mutex trava;
    std::vector<std::tuple<int, bool, bool>> vezes; // part, on another connection, called off
    EXPECT_THROW(qdb::lerEmPartes(*leitor, 2,
                     [&](qdb::Banco &x, int k) {
                         bool parada = false;
                         try {
                             x.escalar(longa);
                         } catch (const Erro &e) {
                             parada = e.codigo() == SQLITE_INTERRUPT;
                             const std::lock_guard g(trava);
                             vezes.push_back({ k, &x != leitor.get(), parada });
                             throw;
                         }
                         const std::lock_guard g(trava);
                         vezes.push_back({ k, &x != leitor.get(), parada });
                     }),
        Erro);
    std::sort(vezes.begin(), vezes.end());
    EXPECT_EQ(vezes, (std::vector<std::tuple<int, bool, bool>> { { 0, false, true }, { 1, true, true } }));
    leitor->pararQuando(nullptr);
    EXPECT_EQ(leitor->escalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

namespace {

struct Soma
{
    qint64 soma = 0;
    qint64 linhas = 0;
    Soma &operator+=(const Soma &o)
    {
        soma += o.soma;
        linhas += o.linhas;
        return *this;
    }
};

// What a read in halves gave: its rows, totals, the threads that read and what it told on the way.
struct Lido
{
    LinhasTipadas linhas { { TipoColuna::Chave, TipoColuna::Repetido } };
    Soma soma;
    std::set<std::thread::id> linhasDeExecucao;
    std::map<std::thread::id, int> lidasPorLinha; // the rows each thread read
    std::vector<int> avisos;
    int lidasAqui = 0; // by the calling thread
    int esperas = 0; // calls of enquantoEspera on the calling thread
    int esperasNoutras = 0; // and on any other
};

struct Opcoes
{
    bool emOrdemDaTabela = true;
    // The other threads start late: until this one has read a piece through, or where it only
    // waits, the first of them until another has.
    bool atrasarOutra = false;
    // The first piece to be read, in whichever thread, starts once the other threads have read every
    // piece they may read ahead of it and each taken the next.
    bool atrasarPrimeira = false;
    bool esperar = false; // with enquantoEspera: every slice in another thread
    bool falharNoutra = false; // the read in another thread of row 25,500 fails, parts handed over before
    int fatias = 2;
};

Lido lerEmFatias(qdb::Banco &banco, const QString &sql, Opcoes o = {})
{
    Lido r;
    std::mutex trava;
    std::atomic<bool> falhou { false }, atrasou { false }, atrasouNoutra { false };
    // The pieces read through or given up so far, by this thread and by the others; the pieces the
    // readers took.
    teste::Sinal acabouAqui, acabouNoutra, tomados;
    if (o.atrasarPrimeira)
        qdb::definirAoTomarPedaco([&tomados](int) { tomados.dar(); });
    struct SemGancho
    {
        ~SemGancho() { qdb::definirAoTomarPedaco({}); }
    } semGancho;
    const std::thread::id aqui = std::this_thread::get_id();
    std::function<void()> enquantoEspera;
    if (o.esperar)
        enquantoEspera = [&] { ++(std::this_thread::get_id() == aqui ? r.esperas : r.esperasNoutras); };
    qdb::lerEmFatias<Soma>(
        banco, QStringLiteral("t"), sql, {}, r.linhas, r.soma,
        [&](Consulta &c, LinhasTipadas &l, Soma &s, const std::function<void(int)> &bloco) {
            {
                const std::lock_guard<std::mutex> g(trava);
                r.linhasDeExecucao.insert(std::this_thread::get_id());
            }
            const bool aquiMesmo = std::this_thread::get_id() == aqui;
            struct Acabou
            {
                teste::Sinal &s;
                ~Acabou() { s.dar(); }
            } acabou { aquiMesmo ? acabouAqui : acabouNoutra };
            if (o.atrasarOutra && !aquiMesmo) {
                if (!o.esperar)
                    acabouAqui.esperar();
                else if (!atrasouNoutra.exchange(true))
                    acabouNoutra.esperar();
            }
            // Its own piece, those the others may read ahead of it, and the one each of them takes
            // next: once a reader that read them has taken the next, no sleep of its thread lets
            // this one take that piece too.
            if (o.atrasarPrimeira && !atrasou.exchange(true))
                tomados.esperar(1 + (qdb::PedacosAdiante * o.fatias - 1) + (o.fatias - 1));
            int n = 0;
            while (c.proxima()) {
                if (aquiMesmo)
                    ++r.lidasAqui;
                l.chave(0, c.inteiro(0));
                l.repetido(1, c.textoUtf8(1));
                l.fecharLinha(c.inteiro(0));
                s.soma += c.inteiro(0);
                ++s.linhas;
                if (++n % 1000 == 0)
                    bloco(n);
                if (o.falharNoutra && !aquiMesmo && c.inteiro(0) == 25'500 && !falhou.exchange(true))
                    throw std::runtime_error("falhou");
            }
            const std::lock_guard<std::mutex> g(trava);
            r.lidasPorLinha[std::this_thread::get_id()] += n;
        },
        [&](int n) { r.avisos.push_back(n); }, o.emOrdemDaTabela, enquantoEspera, o.fatias);
    EXPECT_FALSE(acabouAqui.venceu() || acabouNoutra.venceu() || tomados.venceu())
        << "a held piece waited until the deadline";
    return r;
}

// Every row once, in rowid order, its repeated text with it.
void conferirOrdem(const Lido &r)
{
    qint64 antes = 0;
    int foraDeOrdem = 0, textosErrados = 0;
    for (int i = 0; i < r.linhas.linhas(); ++i) {
        const qint64 v = r.linhas.numero(i, 0);
        foraDeOrdem += v <= antes;
        textosErrados += r.linhas.formatar(i, 1) != QStringLiteral("n%1").arg(v % 5);
        antes = v;
    }
    EXPECT_EQ(foraDeOrdem, 0);
    EXPECT_EQ(textosErrados, 0);
    EXPECT_EQ(r.linhas.tabela(1).tamanho(), 5u);
}

} // namespace

class LeituraEmFatias : public BancoDados
{
protected:
    void SetUp() override
    {
        BancoDados::SetUp();
        // 30,000 rows, v = rowid, a text of five that repeats.
        Transacao t(b());
        b().executar(QStringLiteral("CREATE TABLE t (v INTEGER PRIMARY KEY, nome TEXT)"));
        Consulta c = b().consulta(QStringLiteral("INSERT INTO t VALUES (?, ?)"), { 1, QStringLiteral("n1") });
        c.proxima();
        for (int v = 2; v <= 30'000; ++v) {
            c.reiniciar({ v, QStringLiteral("n%1").arg(v % 5) });
            c.proxima();
        }
        t.confirmar();
        if (QThread::idealThreadCount() >= 2)
            ASSERT_TRUE(b().leitorParalelo(true));
    }
};

TEST_F(LeituraEmFatias, CadaFatiaNumaLinhaDeExecucaoDaAsLinhasNaOrdemDaTabela)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se lê em paralelo";
    struct Caso
    {
        const char *sql;
        qint64 linhas, soma, primeira, ultima;
    };
    const Caso casos[] = {
        { "SELECT v, nome FROM t", 30'000, 450'015'000, 1, 30'000 },
        { "SELECT v, nome FROM t WHERE v % 3 = 0", 10'000, 150'015'000, 3, 30'000 },
    };
    // The rows of the lowest slice (v up to 15,000, 10,000 or 7,500), without and with the filter.
    struct Corte
    {
        int fatias;
        qint64 primeiraFatia[2];
    };
    const Corte cortes[] = { { 2, { 15'000, 5'000 } }, { 3, { 10'000, 3'333 } }, { 4, { 7'500, 2'500 } } };
    for (const Corte &corte : cortes)
        for (const bool esperar : { false, true })
            for (const bool atrasar : { false, true })
                for (size_t i = 0; i < std::size(casos); ++i) {
                    const Caso &k = casos[i];
                    SCOPED_TRACE(std::string(k.sql) + ", " + std::to_string(corte.fatias) + " fatias"
                        + (atrasar ? ", as outras atrasadas" : "") + (esperar ? ", todas noutras linhas" : ""));
                    const Lido r = lerEmFatias(b(), QString::fromLatin1(k.sql),
                        { .atrasarOutra = atrasar, .esperar = esperar, .fatias = corte.fatias });
                    EXPECT_LE(r.linhasDeExecucao.size(), size_t(corte.fatias));
                    if (esperar) {
                        // This thread only waits, and says so every few milliseconds while the
                        // others have nothing for it.
                        EXPECT_FALSE(r.linhasDeExecucao.contains(std::this_thread::get_id()));
                        EXPECT_EQ(r.lidasAqui, 0);
                        if (atrasar) {
                            EXPECT_GE(r.esperas, 1);
                            // While one sleeps on its slice, another takes the next.
                            EXPECT_GE(r.linhasDeExecucao.size(), 2u);
                        }
                        EXPECT_EQ(r.esperasNoutras, 0);
                    } else {
                        // The lowest slice here, and any other no reader had taken when its turn
                        // came.
                        EXPECT_TRUE(r.linhasDeExecucao.contains(std::this_thread::get_id()));
                        EXPECT_GE(r.lidasAqui, corte.primeiraFatia[i]);
                        EXPECT_EQ(r.esperas, 0);
                    }
                    ASSERT_EQ(r.linhas.linhas(), k.linhas);
                    EXPECT_EQ(r.soma.linhas, k.linhas);
                    EXPECT_EQ(r.soma.soma, k.soma);
                    EXPECT_EQ(r.linhas.numero(0, 0), k.primeira);
                    EXPECT_EQ(r.linhas.numero(r.linhas.linhas() - 1, 0), k.ultima);
                    conferirOrdem(r);
                    ASSERT_FALSE(r.avisos.empty());
                    EXPECT_TRUE(std::is_sorted(r.avisos.begin(), r.avisos.end()));
                    EXPECT_LE(r.avisos.back(), k.linhas);
                }
}

TEST_F(LeituraEmFatias, FatiaQueFalhaNoutraLinhaDeixaSoAsSuasLinhasEEhLidaAqui)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se lê em paralelo";
    // The last slice fails: rows from 15,001, 20,000 and 22,499 on; the first ends at 15,000, 10,000
    // and 7,500.
    struct Corte
    {
        int fatias, primeira, ultima;
    };
    for (const Corte corte : { Corte { 2, 15'000, 15'000 }, Corte { 3, 10'000, 10'001 }, Corte { 4, 7'500, 7'502 } })
        for (const bool esperar : { false, true }) {
            SCOPED_TRACE(
                std::to_string(corte.fatias) + " fatias" + (esperar ? ", todas noutras linhas" : ", uma aqui"));
            // Parts of the failed slice were handed over before it failed.
            const Lido r = lerEmFatias(b(), QStringLiteral("SELECT v, nome FROM t"),
                { .atrasarOutra = true, .esperar = esperar, .falharNoutra = true, .fatias = corte.fatias });
            ASSERT_EQ(r.linhas.linhas(), 30'000);
            EXPECT_EQ(r.soma.linhas, 30'000);
            EXPECT_EQ(r.soma.soma, 450'015'000);
            conferirOrdem(r);
            // The failed slice read again here. Where this thread reads too, it reads its own and
            // any no reader had taken when its turn came, the failing one maybe among them.
            if (esperar)
                EXPECT_EQ(r.lidasAqui, corte.ultima);
            else
                EXPECT_GE(r.lidasAqui, corte.primeira);
        }
}

TEST_F(LeituraEmFatias, SemOutraConexaoOuForaDaOrdemDaTabelaUmaLinhaLeTudo)
{
    auto sem = qdb::Banco::abrir(caminhoBancoLocal(), chaveBanco());
    for (const int fatias : { 2, 4 })
        for (const bool esperar : { false, true })
            for (auto [banco, emOrdem] : { std::pair { sem.get(), true }, std::pair { &b(), false } }) {
                const Lido r = lerEmFatias(*banco, QStringLiteral("SELECT v, nome FROM t"),
                    { .emOrdemDaTabela = emOrdem, .esperar = esperar, .fatias = fatias });
                EXPECT_EQ(r.linhasDeExecucao, std::set { std::this_thread::get_id() });
                ASSERT_EQ(r.linhas.linhas(), 30'000);
                EXPECT_EQ(r.soma.soma, 450'015'000);
                EXPECT_EQ(r.linhas.numero(15'000, 0), 15'001);
                conferirOrdem(r);
            }
}

// A table of several pieces a reader: its rows in rowid order with their texts, whether this thread
// reads a reader's pieces or only waits, and when a reader's second piece fails midway.
TEST_F(LeituraEmFatias, VariosPedacosPorLeitorDaoAsLinhasNaOrdemDaTabela)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se lê em paralelo";
    // 150,000 rows in all: v = rowid, its text n0 … n4.
    b().executar(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 30001 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
                                "INSERT INTO t SELECT i, 'n' || (i % 5) FROM n"));
    for (const int fatias : { 2, 3 })
        for (const bool esperar : { false, true })
            for (const bool falhar : { false, true }) {
                SCOPED_TRACE(std::to_string(fatias) + " leitores" + (esperar ? ", todos noutras linhas" : "")
                    + (falhar ? ", um pedaço falha" : ""));
                Lido r;
                std::atomic<bool> falhou { false };
                const std::thread::id aqui = std::this_thread::get_id();
                qdb::lerEmFatias<Soma>(
                    b(), QStringLiteral("t"), QStringLiteral("SELECT v, nome FROM t"), {}, r.linhas, r.soma,
                    [&](Consulta &c, LinhasTipadas &l, Soma &s, const std::function<void(int)> &bloco) {
                        for (int n = 1; c.proxima(); ++n) {
                            // Row 130,000 is in the last piece, of a reader other than the first.
                            if (falhar && std::this_thread::get_id() != aqui && c.inteiro(0) == 130'000
                                && !falhou.exchange(true))
                                throw std::runtime_error("falhou");
                            l.chave(0, c.inteiro(0));
                            l.repetido(1, c.textoUtf8(1));
                            l.fecharLinha(c.inteiro(0));
                            s.soma += c.inteiro(0);
                            ++s.linhas;
                            if (n % 1000 == 0)
                                bloco(n);
                        }
                    },
                    {}, true, esperar ? std::function<void()>([] {}) : std::function<void()>(), fatias);
                // Where this thread reads too, it may have taken the failing piece itself.
                if (esperar)
                    EXPECT_EQ(falhou.load(), falhar);
                ASSERT_EQ(r.linhas.linhas(), 150'000);
                EXPECT_EQ(r.soma.linhas, 150'000);
                EXPECT_EQ(r.soma.soma, 11'250'075'000);
                conferirOrdem(r);
            }
}

// A reader held up on its first piece takes no more than one other: the readers free take the
// pieces as they come, where dealt in turn it would have read every other piece.
TEST_F(LeituraEmFatias, LeitorAtrasadoLeMenosPedacos)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "um só processador: nada se lê em paralelo";
    // 150,000 rows: six pieces of about 25,000 rows for two readers.
    b().executar(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 30001 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
                                "INSERT INTO t SELECT i, 'n' || (i % 5) FROM n"));
    const Lido r = lerEmFatias(
        b(), QStringLiteral("SELECT v, nome FROM t"), { .atrasarPrimeira = true, .esperar = true, .fatias = 2 });
    ASSERT_EQ(r.linhas.linhas(), 150'000);
    EXPECT_EQ(r.soma.soma, 11'250'075'000);
    conferirOrdem(r);
    const std::map<std::thread::id, int> &porLinha = r.lidasPorLinha;
    ASSERT_EQ(porLinha.size(), 2u);
    const auto [menos, mais] = std::minmax(porLinha.begin()->second, std::next(porLinha.begin())->second);
    // Two pieces at most, not three.
    EXPECT_LT(menos, 60'000);
    EXPECT_GT(mais, 90'000);
}

// A read stopped from its hooks midway (its window closed): no statement or transaction is left
// open, and the connection writes and reads every row at once.
TEST_F(LeituraEmFatias, LeituraParadaNoMeioDeixaAConexaoLivre)
{
    struct Parou
    {
    };
    for (const bool esperar : { false, true }) {
        SCOPED_TRACE(esperar ? "parada enquanto espera" : "parada a um bloco");
        LinhasTipadas l;
        Soma s;
        int blocos = 0;
        EXPECT_THROW(qdb::lerEmFatias<Soma>(
                         b(), QStringLiteral("t"), QStringLiteral("SELECT v, nome FROM t"), {}, l, s,
                         [](Consulta &c, LinhasTipadas &, Soma &, const std::function<void(int)> &bloco) {
                             for (int n = 1; c.proxima(); ++n)
                                 if (n % 100 == 0)
                                     bloco(n);
                         },
                         [&](int) {
                             if (!esperar && ++blocos == 3)
                                 throw Parou {};
                         },
                         true, esperar ? std::function<void()>([] { throw Parou {}; }) : std::function<void()>()),
            Parou);
        Transacao t(b());
        b().executar(QStringLiteral("INSERT INTO t (nome) VALUES ('n9')"));
        t.confirmar();
        const Lido r = lerEmFatias(b(), QStringLiteral("SELECT v, nome FROM t WHERE v <= 30000"), { .esperar = true });
        EXPECT_EQ(r.linhas.linhas(), 30'000);
        EXPECT_EQ(r.soma.soma, 450'015'000);
    }
    EXPECT_EQ(b().escalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 30'002);
}

TEST_F(LeituraEmFatias, FalhaNestaFatiaChegaAQuemLeuEAsOutrasParam)
{
    Lido r;
    EXPECT_THROW(
        qdb::lerEmFatias<Soma>(b(), QStringLiteral("t"), QStringLiteral("SELECT v, nome FROM t"), {}, r.linhas, r.soma,
            [main = std::this_thread::get_id()](
                Consulta &c, LinhasTipadas &, Soma &, const std::function<void(int)> &bloco) {
                for (int n = 1; c.proxima(); ++n) {
                    if (std::this_thread::get_id() == main)
                        throw std::runtime_error("falhou");
                    if (n % 100 == 0)
                        bloco(n);
                }
            },
            {}),
        std::runtime_error);
}
