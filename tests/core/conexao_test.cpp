/*
 * Checks how the program opens, keeps, retries and gives up its database connection. Tests put the
 * connection settings in place through cfg::gravar, call AbrirConexao, ConectarBanco, BancoAberto
 * or CriarBanco, and then read the result from shared state: the global ConexaoBanco, the counter
 * TentativasConexao, the message boxes in respondedor.caixas, the recorded pauses, and the
 * settings themselves. Settings have to be written before the open they are meant to affect. Later
 * tests hold a file's lock from a second connection, or move and swap files under an open one, to
 * separate a passing fault from one that resets the settings.
 */
#include "support/fixture.h"
#include "support/formato3.h"
#include "support/parada.h"
#include "support/sinal.h"

#include "core/conexao.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <sqlcipher/sqlite3.h>
#include <thread>

using namespace plataforma;
using namespace nucleo;

namespace {
const QString Prefixo = QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ");
// Gives "SemRede" when the setting is absent, so a test cannot tell an unset "RedeLocal" from one
// reset to "SemRede" through this helper.
QString rede()
{
    return cfg::ler(cfg::Configuracoes, QStringLiteral("RedeLocal"), QStringLiteral("SemRede"));
}
} // namespace

class Conexao : public teste::Ambiente
{
protected:
    // A valid data file outside the data folder, as on a shared folder.
    QString arquivoRede()
    {
        // Creates the file on the first call and returns the same path afterwards. Because it
        // tests for existence, a call made after the file was removed would create it again, so
        // tests that delete it must keep the path in a variable.
        const QString c = pasta() + QStringLiteral("/rede.quillonbd");
        if (!QFile::exists(c))
            CriarBanco(c, chaveBanco());
        return c;
    }
    // Changes the setting alone. A connection already open stays as it is until the next
    // AbrirConexao or ConectarBanco reads the new path.
    void apontar(const QString &caminho) { cfg::gravar(cfg::Configuracoes, QStringLiteral("RedeLocal"), caminho); }
};

TEST_F(Conexao, SemRedeLocalAbreOArquivoLocalCriadoQuandoFalta)
{
    // Without this check, a file left in place beforehand would let the test pass even if
    // AbrirConexao created nothing.
    ASSERT_FALSE(QFile::exists(caminhoBancoLocal()));
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), caminhoBancoLocal());
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Conexao, ManteOMesmoArquivoAbertoEnquantoCaminhoEChaveNaoMudam)
{
    AbrirConexao();
    // This copy shares ownership, so the first connection object stays alive after ConexaoBanco is
    // replaced. Its address cannot be reused, which makes the later inequality a real proof of a
    // new object.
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
struct CasoFalha
{
    const char *nome;
    // A function rather than a ready path, because the parameter values are built before the
    // fixture has a folder; the test body calls it with pasta().
    std::function<QString(const QString &pasta)> preparar; // returns the path to point to
};

// googletest finds this overload by argument lookup and prints the case's name in its output
// instead of the raw bytes of the struct.
void PrintTo(const CasoFalha &c, std::ostream *os)
{
    *os << c.nome;
}

// WithParamInterface adds the parameter without a second test base class, which TestWithParam
// would bring in beside the one already inherited through the fixture.
class FalhaDeAbertura : public Conexao, public ::testing::WithParamInterface<CasoFalha>
{
};

TEST_P(FalhaDeAbertura, AvisaVoltaParaOLocalEDesligaOBackup)
{
    // Starts at "1" so that the "0" expected further down can only come from the failed open.
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    const QString caminho = GetParam().preparar(pasta());
    // Takes the file's bytes before the open, to compare them afterwards. A missing file gives an
    // empty array. The QFile is local to the lambda, so its handle is closed before AbrirConexao
    // reaches the same path.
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
    EXPECT_TRUE(c.texto.endsWith(QStringLiteral("\r\n - por medidas de segurança o banco de dados será setado para o "
                                                "banco de dados local e backup automático desabilitado!")));
    // The closing sentence checked above is 120 characters long, counting its "\r\n". A text
    // longer than prefix plus 120 therefore has at least one character of description between the
    // two.
    EXPECT_GT(c.texto.size(), Prefixo.size() + 120); // the description is there
    EXPECT_EQ(c.titulo, QStringLiteral("Erro"));
    EXPECT_EQ(c.icone, dlg::Icone::Critico);
    EXPECT_EQ(rede(), QStringLiteral("SemRede"));
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("BackupX")), QStringLiteral("0"));
    // Nothing stored was touched, and no file was made where there was none.
    QFile f(caminho);
    // An empty snapshot means there was no content to preserve, as with ArquivoInexistente, so the
    // path must still hold no file with data. The other cases had content, and it is compared byte
    // by byte.
    if (antes.isEmpty())
        EXPECT_FALSE(QFile::exists(caminho) && QFileInfo(caminho).isFile() && f.size() > 0);
    else if (f.open(QIODevice::ReadOnly))
        EXPECT_EQ(f.readAll(), antes);
    // The next open takes the local file.
    AbrirConexao();
    // The failed open stored "SemRede", so this one goes to the local path. The box count staying
    // at 1 shows that the second open was silent.
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), caminhoBancoLocal());
    EXPECT_EQ(respondedor.caixas.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Casos, FalhaDeAbertura,
    ::testing::Values(CasoFalha { "ArquivoInexistente",
                          [](const QString &p) { return p + QStringLiteral("/nao/existe.quillonbd"); } },
        CasoFalha { "NaoEhBanco",
            [](const QString &p) {
                const QString c = p + QStringLiteral("/texto.quillonbd");
                QFile f(c);
                f.open(QIODevice::WriteOnly);
                // Gives the file content, so the test takes the byte comparison branch and would
                // notice an open that overwrote a file it could not read.
                f.write(QByteArray(4096, 'x'));
                return c;
            } },
        CasoFalha { "ChaveErrada",
            [](const QString &p) {
                const QString c = p + QStringLiteral("/outra.quillonbd");
                // A sound database under another key. The returned connection is a discarded
                // temporary, released at the end of this statement, before the test reads the file
                // or opens it.
                CriarBanco(c, "chave de outro");
                return c;
            } },
        CasoFalha { "FormatoAntigoComChaveErrada",
            [](const QString &p) {
                const QString c = p + QStringLiteral("/antiga.quillonbd");
                teste::criarArquivo3x(c, "chave de outro", 10);
                return c;
            } }),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(Conexao, ChaveVemDaConfiguracao)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("SenhaBanco"), QStringLiteral("nova senha"));
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->chave(), QByteArray("nova senha"));
    // Releases the program's own connection first, so the direct open below fails because of the
    // key and not because of a connection still held. The throw proves the file was really
    // encrypted with the configured key, not just labelled with it.
    FecharConexao();
    EXPECT_THROW(qdb::Banco::abrir(caminhoBancoLocal(), SenhaBancoPadrao), qdb::Erro);
}

TEST_F(Conexao, ConectarBancoDeTipoDesconhecidoNaoAbreNadaENaoAvisa)
{
    // The type is matched with regard to case: "Access" is refused here, while the other tests
    // connect with "access".
    for (const char *tipo : { "Access", "x" }) {
        // Opens a connection on each turn, so that the empty ConexaoBanco below shows
        // ConectarBanco dropped it; without this, the check would hold trivially.
        AbrirConexao();
        ASSERT_TRUE(ConexaoBanco);
        ConectarBanco(
            QStringLiteral("\\dados.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QString::fromUtf8(tipo));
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
    // With "RedeLocal" set, the file name passed in has no effect: no file called "qualquer" is
    // made, and the shared path is opened.
    ConectarBanco(QStringLiteral("\\qualquer.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QString());
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), arquivoRede());
    // The counter holds failed attempts, so a connection made at the first try leaves it at 0.
    EXPECT_EQ(TentativasConexao, 0);
}

TEST_F(Conexao, ConectarBancoTentaDezVezesComNovePausas)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("1"));
    apontar(pasta() + QStringLiteral("/sumiu.quillonbd"));
    ConectarBanco(QStringLiteral("\\dados.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QStringLiteral("access"));
    EXPECT_FALSE(ConexaoBanco);
    EXPECT_EQ(TentativasConexao, 10);
    // A pause follows each failed attempt except the last, as nothing is left to wait for: 10
    // attempts, 9 pauses of 900 ms.
    EXPECT_EQ(pausas, std::vector<int>(9, 900));
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const QString t = respondedor.caixas[0].texto;
    EXPECT_TRUE(t.startsWith(Prefixo));
    EXPECT_TRUE(t.endsWith(QStringLiteral(" o banco de dados foi definido como local, reinicie o software.")));
    // AbrirConexao's own fallback text contains "\r\n". Its absence shows that the ten failures
    // end in ConectarBanco's single message, without the other one mixed in.
    EXPECT_FALSE(t.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("EmRede")), QStringLiteral("0"));
    EXPECT_EQ(rede(), QStringLiteral("SemRede"));
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("BackupX")), QStringLiteral("0"));
}

TEST_F(Conexao, ArquivoOcupadoQueVoltaNaTerceiraTentativa)
{
    // Prepared before the setting is pointed elsewhere, so that the handler below has a complete,
    // valid database to copy in one step.
    const QString pronto = arquivoRede();
    const QString caminho = pasta() + QStringLiteral("/ocupado.quillonbd");
    apontar(caminho);
    // The file comes back during the second pause.
    sistema::instalarPausa([&](int ms) {
        // This handler takes the place of the recording one, so it has to add to pausas itself;
        // both the test for the second pause and the later size check depend on it.
        pausas.push_back(ms);
        if (pausas.size() == 2)
            QFile::copy(pronto, caminho);
    });
    ConectarBanco(QStringLiteral("\\dados.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QStringLiteral("access"));
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), caminho);
    EXPECT_TRUE(respondedor.caixas.empty());
    // Attempts 1 and 2 fail and each is followed by a pause. The file appears during pause 2,
    // attempt 3 succeeds, and the count stays at the 2 failures.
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
    // The folder exists, so creating the file would be possible. Its absence after the open
    // therefore shows that a shared path is opened without creation, unlike the local one.
    QDir().mkpath(pasta() + QStringLiteral("/compartilhado"));
    apontar(caminho);
    AbrirConexao();
    EXPECT_FALSE(QFile::exists(caminho));
}

// ---- Files that are busy, vanish, are replaced; an empty key ------------------------------------

namespace {

// Another connection (a second instance saving a series, a backup tool) holding the file's write
// lock until it is released.
class Trava
{
public:
    // SQLCipher needs the key before the first statement that touches the file. BEGIN EXCLUSIVE
    // fails if the key is wrong or another connection holds a lock, and m_presa records the
    // outcome, which tests must assert before relying on the lock.
    Trava(const QString &caminho, const QByteArray &chave)
    {
        sqlite3_open(caminho.toUtf8().constData(), &m_db);
        sqlite3_key(m_db, chave.constData(), int(chave.size()));
        m_presa = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Trava()
    {
        soltar();
        sqlite3_close(m_db);
    }
    // Tells whether the constructor got the lock. It is not updated by soltar, so it stays true
    // after a release.
    bool presa() const { return m_presa; }
    void soltar()
    {
        // Autocommit is off only inside a transaction, so a second call does nothing. That matters
        // when a test releases the lock early and the destructor calls this again.
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3 *m_db = nullptr;
    bool m_presa = false;
};

// Shortens the wait for another connection's lock while a test runs.
struct EsperaCurta
{
    explicit EsperaCurta(int ms) { qdb::definirEspera(ms); }
    // Puts back the default, not the value in force before, so a nested use would end the outer
    // one's short wait. Being a destructor, it also runs when an ASSERT leaves the test early.
    ~EsperaCurta() { qdb::definirEspera(qdb::EsperaPadrao); }
};

QString backup()
{
    return cfg::ler(cfg::Configuracoes, QStringLiteral("BackupX"));
}

// What an open says of a file another program holds.
QString emUso(const QString &caminho)
{
    // The full expected description, compared for equality in one test, so a change in the
    // program's wording must be repeated here. Code 5 is SQLITE_BUSY.
    return QStringLiteral("Não foi possível abrir o arquivo '") + caminho
        + QStringLiteral("'. O arquivo está em uso por outro programa. Aguarde um instante ou feche o outro programa e "
                         "tente de novo. (código SQLite 5)");
}

} // namespace

TEST_F(Conexao, ArquivoTravadoEhAvisadoSemMudarRedeNemBackup)
{
    const QString caminho = arquivoRede();
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    apontar(caminho);
    {
        EsperaCurta espera(200);
        // Declared after espera and so destroyed first. The end of this block releases the lock,
        // which is what lets the open after it succeed.
        Trava trava(caminho, chaveBanco());
        ASSERT_TRUE(trava.presa());
        AbrirConexao();
        EXPECT_FALSE(ConexaoBanco);
        ASSERT_EQ(respondedor.caixas.size(), 1u);
        const QString t = respondedor.caixas[0].texto;
        EXPECT_EQ(t, Prefixo + emUso(caminho));
        EXPECT_FALSE(t.contains(QStringLiteral("senha"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("por medidas de segurança"))) << t.toStdString();
        EXPECT_EQ(rede(), caminho);
        EXPECT_EQ(backup(), QStringLiteral("1"));
        // A query on the way reports the same, through its caller.
        try {
            // Unlike AbrirConexao, this path throws instead of showing a box, so the box count
            // must stay at 1 and the caller decides how to report the error.
            BancoAberto();
            FAIL() << "consultou um arquivo travado";
        } catch (const qdb::Erro &e) {
            EXPECT_TRUE(e.descricao().contains(QStringLiteral("em uso"))) << e.descricao().toStdString();
        }
        EXPECT_EQ(respondedor.caixas.size(), 1u);
        EXPECT_EQ(rede(), caminho);
    }
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), caminho);
    EXPECT_EQ(respondedor.caixas.size(), 1u);
}

TEST_F(Conexao, ArquivoTravadoPorUmMomentoAbreSemAviso)
{
    const QString caminho = arquivoRede();
    apontar(caminho);
    // No EsperaCurta here: the default wait stays in force, to leave the other thread time to
    // release the lock.
    Trava trava(caminho, chaveBanco());
    ASSERT_TRUE(trava.presa());
    // Let go once the open has waited for it (the engine pauses between its tries).
    teste::Sinal esperou;
    // Signals when the engine reports that it is waiting, so the release is tied to a real wait
    // and not to a guessed delay. Without it, the lock could be gone before AbrirConexao met it.
    teste::instalarParada([&esperou](const teste::EventoArquivo &e) {
        if (e.tipo == teste::EventoArquivo::Esperar)
            esperou.dar();
        return false;
    });
    std::thread soltar([&] {
        esperou.esperar();
        trava.soltar();
    });
    AbrirConexao();
    // The join comes before any assertion, because an ASSERT that returned with the thread still
    // joinable would end the process. The hook is removed next, since it refers to the local
    // esperou.
    soltar.join();
    teste::instalarParada({});
    EXPECT_FALSE(esperou.venceu()) << "the open did not wait for the lock";
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(ConexaoBanco->caminho(), caminho);
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Conexao, ConectarBancoComArquivoSempreTravadoNaoDefineOLocal)
{
    const QString caminho = arquivoRede();
    cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("1"));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    apontar(caminho);
    // The lock outlasts all ten attempts, so a short wait keeps the test from spending the default
    // wait on them.
    EsperaCurta espera(100);
    Trava trava(caminho, chaveBanco());
    ASSERT_TRUE(trava.presa());
    ConectarBanco(QStringLiteral("\\dados.quillonbd"), QString::fromUtf8(SenhaBancoPadrao), QStringLiteral("access"));
    EXPECT_FALSE(ConexaoBanco);
    EXPECT_EQ(TentativasConexao, 10);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const QString t = respondedor.caixas[0].texto;
    EXPECT_TRUE(t.startsWith(Prefixo + emUso(caminho))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("definido como local"))) << t.toStdString();
    // Ten failures on a missing file reset "EmRede", "RedeLocal" and "BackupX"; ten failures on a
    // busy file leave the three as they were, so a later try can still reach the shared file.
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("EmRede")), QStringLiteral("1"));
    EXPECT_EQ(rede(), caminho);
    EXPECT_EQ(backup(), QStringLiteral("1"));
}

// The data file deleted or moved away while the program runs: reported, never replaced by an
// empty database, and the settings stay.
struct CasoSumico
{
    const char *nome;
    bool naRede;
    bool movido;
};

void PrintTo(const CasoSumico &c, std::ostream *os)
{
    *os << c.nome;
}

class ArquivoSumido : public Conexao, public ::testing::WithParamInterface<CasoSumico>
{
};

TEST_P(ArquivoSumido, EhAvisadoENaoEhRecriado)
{
    const CasoSumico &caso = GetParam();
    // Worked out once and kept. Calling arquivoRede() again after the removal would recreate the
    // file and hide the behaviour under test.
    const QString caminho = caso.naRede ? arquivoRede() : caminhoBancoLocal();
    if (caso.naRede)
        apontar(caminho);
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    // A row to look for at the end: it tells the original file, put back, from a new empty
    // database at the same path.
    ConexaoBanco->executar(QStringLiteral("INSERT INTO pagar (fornecedor) VALUES (?)"), { QStringLiteral("Luz") });
    if (caso.movido)
        ASSERT_TRUE(QFile::rename(caminho, pasta() + QStringLiteral("/guardado.quillonbd")));
    else
        ASSERT_TRUE(QFile::remove(caminho));

    // ConexaoBanco still refers to the file that vanished. This call must notice that and drop the
    // connection, where an unchanged file would have kept it.
    AbrirConexao();
    EXPECT_FALSE(ConexaoBanco);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const QString t = respondedor.caixas[0].texto;
    EXPECT_TRUE(
        t.startsWith(Prefixo + QStringLiteral("O arquivo '") + caminho + QStringLiteral("' não foi encontrado")))
        << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("por medidas de segurança"))) << t.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));
    // A path that fails on its first open resets "RedeLocal"; a file that disappears after it was
    // open does not, so putting it back is enough to go on working.
    EXPECT_EQ(rede(), caso.naRede ? caminho : QStringLiteral("SemRede"));
    EXPECT_EQ(backup(), QStringLiteral("1"));

    // A query reports it through its caller ("Ocorreu o seguinte erro: ..."), and makes no file.
    try {
        BancoAberto().contar(QStringLiteral("SELECT * FROM pagar"));
        FAIL() << "a consulta rodou num arquivo que sumiu";
    } catch (const qdb::Erro &e) {
        EXPECT_TRUE(
            e.descricao().startsWith(QStringLiteral("O arquivo '") + caminho + QStringLiteral("' não foi encontrado")))
            << e.descricao().toStdString();
    }
    EXPECT_FALSE(QFile::exists(caminho));

    // Put back, it opens again with its rows.
    if (caso.movido) {
        ASSERT_TRUE(QFile::rename(pasta() + QStringLiteral("/guardado.quillonbd"), caminho));
        AbrirConexao();
        ASSERT_TRUE(ConexaoBanco);
        // A count of 1 shows that the inserted row survived the move and that the file opened is
        // the original one.
        EXPECT_EQ(ConexaoBanco->contar(QStringLiteral("SELECT * FROM pagar WHERE fornecedor = 'Luz'")), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ArquivoSumido,
    ::testing::Values(CasoSumico { "LocalApagado", false, false }, CasoSumico { "LocalMovido", false, true },
        CasoSumico { "NaRedeApagado", true, false }),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(Conexao, ArquivoTrocadoPorOutroDeMesmoNomeEhReaberto)
{
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    const auto antigo = ConexaoBanco;
    ConexaoBanco->executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES (?)"), { QStringLiteral("Pix") });
    // A restore or another copy puts a different file under the same name.
    const QString outro = pasta() + QStringLiteral("/outro.quillonbd");
    // The connection returned by CriarBanco lives until the end of this statement, so the insert
    // is finished and the file closed before it is renamed.
    CriarBanco(outro, chaveBanco())
        ->executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES (?)"), { QStringLiteral("Cheque") });
    // QFile::rename does not overwrite an existing file, so the old one has to be removed first.
    ASSERT_TRUE(QFile::remove(caminhoBancoLocal()));
    ASSERT_TRUE(QFile::rename(outro, caminhoBancoLocal()));

    qdb::Banco &b = BancoAberto();
    EXPECT_NE(ConexaoBanco.get(), antigo.get());
    // "Pix" went into the old file and "Cheque" into the new one, so reading just "Cheque" proves
    // that the query ran on the replacement.
    EXPECT_EQ(b.escalar(QStringLiteral("SELECT group_concat(pagamento) FROM fpagamento")).toString(),
        QStringLiteral("Cheque"));
    b.executar(QStringLiteral("INSERT INTO fpagamento (pagamento) VALUES (?)"), { QStringLiteral("Boleto") });
    EXPECT_EQ(b.contar(QStringLiteral("SELECT * FROM fpagamento")), 2);
    EXPECT_TRUE(respondedor.caixas.empty());
}

TEST_F(Conexao, SenhaVaziaEhRecusadaSemDeixarArquivo)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("SenhaBanco"), QString());
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    AbrirConexao();
    EXPECT_FALSE(ConexaoBanco);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(
        respondedor.caixas[0].texto, Prefixo + QStringLiteral("A senha do banco de dados (SenhaBanco) está vazia."));
    EXPECT_EQ(respondedor.caixas[0].titulo, QStringLiteral("Erro"));
    // Hidden files are listed too, so a leftover journal or temporary file would also fail the
    // test, not just a database file.
    EXPECT_TRUE(QDir(sistema::pastaDados()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(sistema::pastaDados()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    EXPECT_EQ(rede(), QStringLiteral("SemRede"));
    // An empty key is a fault in the configuration, not in the file, so neither the path nor the
    // automatic backup is changed.
    EXPECT_EQ(backup(), QStringLiteral("1"));

    const QString caminho = pasta() + QStringLiteral("/novo.quillonbd");
    EXPECT_THROW(CriarBanco(caminho, QByteArray()), qdb::Erro);
    // The wildcard also catches files that SQLite names after the database, such as
    // "novo.quillonbd-journal".
    EXPECT_EQ(QDir(pasta()).entryList({ QStringLiteral("novo*") }, QDir::Files | QDir::Hidden), QStringList());
}

// A file that cannot be made says why, in Portuguese, with the system's code for support.
TEST_F(Conexao, ArquivoQueNaoPodeSerCriadoDizPorque)
{
    // The folder "sumiu" is not created, so the operating system refuses the file. On POSIX
    // systems code 2 is ENOENT.
    const QString caminho = pasta() + QStringLiteral("/sumiu/novo.quillonbd");
    try {
        CriarBanco(caminho, chaveBanco());
        ADD_FAILURE() << "criou o arquivo numa pasta que não existe";
    } catch (const qdb::Erro &e) {
        EXPECT_EQ(e.descricao(),
            QStringLiteral("Não foi possível criar o arquivo '") + caminho
                + QStringLiteral("'. A pasta não existe (ou foi removida). Verifique o caminho ou escolha outra "
                                 "pasta. (código do sistema 2)"));
    }
}

// The grouped sums read covering indexes and the largest entries the amounts' index: a new file
// has them, and a file made without them, or with an index of the same name on the date alone
// (older files), gets them at its next open.
TEST_F(Conexao, IndicesDasSomas)
{
    // Turns the schema into one comparable string, such as "pagar_valor(valor)". Columns follow
    // seqno, because their order decides what an index can serve, and entries are sorted by name.
    // Indexes that SQLite makes for constraints have no sql text and are left out, as are names
    // ending in "vencimento".
    const auto indices = [](qdb::Banco &b) {
        return b
            .escalar(QStringLiteral(
                "SELECT group_concat(i, ' ') FROM (SELECT m.name || '(' || (SELECT group_concat(name, ',') FROM "
                "(SELECT name FROM pragma_index_info(m.name) ORDER BY seqno)) || ')' AS i FROM sqlite_master m "
                "WHERE m.type = 'index' AND m.sql IS NOT NULL AND m.name NOT LIKE '%vencimento' ORDER BY m.name)"))
            .toString();
    };
    // Must stay sorted by index name, with columns in index order, since it is compared as plain
    // text.
    const QString todos = QStringLiteral(
        "movimento_contas(origem,destino,tipo,estatus,valor) movimento_data(data) "
        "pagar_centro(descricao,subcentro,estatus,valor) "
        "pagar_data(data,estatus,valor) pagar_empresa(empresa,estatus,valor) pagar_pagamento(pagamento,estatus,valor) "
        "pagar_valor(valor) receber_centro(descricao,subcentro,estatus,valor) receber_data(data,estatus,valor) "
        "receber_pagamento(pagamento,estatus,valor) receber_valor(valor)");
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(indices(*ConexaoBanco), todos);

    // Drops ten of the eleven indexes listed above, leaving movimento_data, to imitate a file made
    // without them.
    for (const char *i : { "pagar_pagamento", "receber_pagamento", "movimento_contas", "pagar_centro", "receber_centro",
             "pagar_empresa", "pagar_data", "receber_data", "pagar_valor", "receber_valor" })
        ConexaoBanco->executar(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(i)));
    // Has the expected name but lacks estatus and valor. An upgrade that looked at names alone
    // would leave it as it is, and the final comparison would fail.
    ConexaoBanco->executar(QStringLiteral("CREATE INDEX pagar_data ON pagar(data)"));
    ConexaoBanco->executar(QStringLiteral("CREATE INDEX receber_data ON receber(data)"));
    EXPECT_EQ(indices(*ConexaoBanco), QStringLiteral("movimento_data(data) pagar_data(data) receber_data(data)"));
    // The close is needed: with the same path and key, AbrirConexao would keep the open
    // connection, and the indexes are brought up to date when a file is opened.
    FecharConexao();
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(indices(*ConexaoBanco), todos);
    EXPECT_TRUE(respondedor.caixas.empty());
}
