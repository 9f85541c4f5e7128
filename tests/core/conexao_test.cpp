#include "support/fixture.h"

#include "core/conexao.h"
#include "platform/settings.h"

#include <QFile>

namespace {
const QString Prefixo = QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ");
QString rede() { return cfg::ler(cfg::Configuracoes, QStringLiteral("RedeLocal"), QStringLiteral("SemRede")); }
} // namespace

class Conexao : public teste::Ambiente {
protected:
    // A valid data file outside the data folder, as on a shared folder.
    QString arquivoRede()
    {
        const QString c = pasta() + QStringLiteral("/rede.quillonbd");
        if (!QFile::exists(c))
            CriarBanco(c, chaveBanco());
        return c;
    }
    void apontar(const QString &caminho) { cfg::gravar(cfg::Configuracoes, QStringLiteral("RedeLocal"), caminho); }
};

TEST_F(Conexao, SemRedeLocalAbreOArquivoLocalCriadoQuandoFalta)
{
    ASSERT_FALSE(QFile::exists(caminhoBancoLocal()));
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), caminhoBancoLocal());
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Conexao, ManteOMesmoArquivoAbertoEnquantoCaminhoEChaveNaoMudam)
{
    AbrirConexao();
    auto primeiro = ConexaoBanco;
    AbrirConexao();
    EXPECT_EQ(ConexaoBanco, primeiro);
    apontar(arquivoRede());
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_NE(ConexaoBanco, primeiro);
    EXPECT_EQ(ConexaoBanco->caminho(), arquivoRede());
}

// Every way the file in "RedeLocal" can fail: one message, then the local file and no automatic backup.
struct CasoFalha {
    const char *nome;
    std::function<QString(const QString &pasta)> preparar; // returns the path to point to
};

class FalhaDeAbertura : public Conexao, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FalhaDeAbertura, AvisaVoltaParaOLocalEDesligaOBackup)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    const QString caminho = GetParam().preparar(pasta());
    const QByteArray antes = [&] {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    apontar(caminho);
    AbrirConexao();
    EXPECT_FALSE(ConexaoBanco);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const auto &c = respondedor.caixas[0];
    EXPECT_TRUE(c.texto.startsWith(Prefixo)) << c.texto.toStdString();
    EXPECT_TRUE(c.texto.endsWith(QStringLiteral("\r\n - por medidas de segurança o banco de dados será setado para o banco de dados local e backup automático desabilitado!")));
    EXPECT_GT(c.texto.size(), Prefixo.size() + 120); // the description is there
    EXPECT_EQ(c.titulo, QStringLiteral("Erro"));
    EXPECT_EQ(c.icone, dlg::Icone::Critico);
    EXPECT_EQ(rede(), QStringLiteral("SemRede"));
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("BackupX")), QStringLiteral("0"));
    // Nothing stored was touched, and no file was made where there was none.
    QFile f(caminho);
    if (antes.isEmpty())
        EXPECT_FALSE(QFile::exists(caminho) && QFileInfo(caminho).isFile() && f.size() > 0);
    else if (f.open(QIODevice::ReadOnly))
        EXPECT_EQ(f.readAll(), antes);
    // The next open takes the local file.
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), caminhoBancoLocal());
    EXPECT_EQ(respondedor.caixas.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaDeAbertura,
    ::testing::Values(
        CasoFalha{"ArquivoInexistente", [](const QString &p) { return p + QStringLiteral("/nao/existe.quillonbd"); }},
        CasoFalha{"NaoEhBanco",
                  [](const QString &p) {
                      const QString c = p + QStringLiteral("/texto.quillonbd");
                      QFile f(c);
                      f.open(QIODevice::WriteOnly);
                      f.write(QByteArray(4096, 'x'));
                      return c;
                  }},
        CasoFalha{"ChaveErrada",
                  [](const QString &p) {
                      const QString c = p + QStringLiteral("/outra.quillonbd");
                      CriarBanco(c, "chave de outro");
                      return c;
                  }}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(Conexao, ChaveVemDaConfiguracao)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("SenhaBanco"), QStringLiteral("nova senha"));
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->chave(), QByteArray("nova senha"));
    FecharConexao();
    EXPECT_THROW(qdb::Banco::abrir(caminhoBancoLocal(), SenhaBancoPadrao), qdb::Erro);
}

TEST_F(Conexao, ConectarBancoDeTipoDesconhecidoNaoAbreNadaENaoAvisa)
{
    for (const char *tipo : {"Access", "x"}) {
        AbrirConexao();
        ASSERT_TRUE(ConexaoBanco);
        ConectarBanco(QStringLiteral("\\dados.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QString::fromUtf8(tipo));
        EXPECT_FALSE(ConexaoBanco) << tipo;
    }
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_TRUE(pausas.empty());
}

TEST_F(Conexao, ConectarBancoLocalUsaONomeDadoENaRedeOIgnora)
{
    ConectarBanco(QStringLiteral("\\dados.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QStringLiteral("access"));
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), caminhoBancoLocal());
    apontar(arquivoRede());
    ConectarBanco(QStringLiteral("\\qualquer.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QString());
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), arquivoRede());
    EXPECT_EQ(TentativasConexao, 0);
}

TEST_F(Conexao, ConectarBancoTentaDezVezesComNovePausas)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("1"));
    apontar(pasta() + QStringLiteral("/sumiu.quillonbd"));
    ConectarBanco(QStringLiteral("\\dados.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QStringLiteral("access"));
    EXPECT_FALSE(ConexaoBanco);
    EXPECT_EQ(TentativasConexao, 10);
    EXPECT_EQ(pausas, std::vector<int>(9, 900));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const QString t = respondedor.caixas[0].texto;
    EXPECT_TRUE(t.startsWith(Prefixo));
    EXPECT_TRUE(t.endsWith(QStringLiteral(" o banco de dados foi definido como local, reinicie o software.")));
    EXPECT_FALSE(t.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("EmRede")), QStringLiteral("0"));
    EXPECT_EQ(rede(), QStringLiteral("SemRede"));
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("BackupX")), QStringLiteral("0"));
}

TEST_F(Conexao, ArquivoOcupadoQueVoltaNaTerceiraTentativa)
{
    const QString pronto = arquivoRede();
    const QString caminho = pasta() + QStringLiteral("/ocupado.quillonbd");
    apontar(caminho);
    // The file comes back during the second pause.
    sistema::instalarPausa([&](int ms) {
        pausas.push_back(ms);
        if (pausas.size() == 2)
            QFile::copy(pronto, caminho);
    });
    ConectarBanco(QStringLiteral("\\dados.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QStringLiteral("access"));
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), caminho);
    EXPECT_TRUE(respondedor.caixas.empty());
    EXPECT_EQ(TentativasConexao, 2);
    EXPECT_EQ(pausas.size(), 2u);
    // Only the next ConectarBanco zeroes the count.
    AbrirConexao();
    EXPECT_EQ(TentativasConexao, 2);
    ConectarBanco(QStringLiteral("\\dados.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QStringLiteral("access"));
    EXPECT_EQ(TentativasConexao, 0);
}

TEST_F(Conexao, BancoNaRedeAusenteNuncaECriado)
{
    const QString caminho = pasta() + QStringLiteral("/compartilhado/dados.quillonbd");
    QDir().mkpath(pasta() + QStringLiteral("/compartilhado"));
    apontar(caminho);
    AbrirConexao();
    EXPECT_FALSE(QFile::exists(caminho));
}
