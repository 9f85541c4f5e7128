/*
 * Checks what a program start does to the data and settings folders: the permissions it leaves on
 * them, and whether two simultaneous starts on an empty folder both succeed. The tests run
 * PrepararInicio, then AbrirConexao, and inspect ConexaoBanco and the disk. A race needs separate
 * processes, so its test launches this same executable again, filtered to the disabled test, and
 * passes the folder in an environment variable. The children answer through exit codes, output and
 * the files they leave.
 */
#include "support/fixture.h"

#include "core/conexao.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace plataforma;
using namespace nucleo;

namespace {

// Permission bits of a file or folder as the system reports them (0755, 0600...).
int modo(const QString &caminho)
{
    struct stat st
    {
    };
    // A failed stat gives -1, which equals no permission value, so a missing file fails the mode
    // checks too.
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return -1;
    // The mask drops the file type but keeps setuid, setgid and sticky, so a folder at 02700 would
    // not pass as 0700.
    return int(st.st_mode & 07777);
}

} // namespace

// The suite name is spelled out in the --gtest_filter below, so renaming this class means changing
// that text too.
class Inicio : public teste::Ambiente
{
};

// The books and the settings file (which holds the key) are readable by their owner alone.
TEST_F(Inicio, PastasEArquivosNovosSaoSoDoUsuario)
{
    PrepararInicio();
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    cfg::gravar(cfg::Configuracoes, QStringLiteral("SenhaBanco"), QString::fromUtf8(SenhaBancoPadrao));
    cfg::gravar(QStringLiteral("Info"), QStringLiteral("k"), QStringLiteral("1"), QString::fromLatin1(cfg::AppTalvane));
    EXPECT_EQ(modo(sistema::pastaDados()), 0700);
    EXPECT_EQ(modo(caminhoBancoLocal()), 0600);
    EXPECT_EQ(modo(sistema::pastaConfiguracoes()), 0700);
    EXPECT_EQ(modo(sistema::pastaConfiguracoes() + QStringLiteral("/Quillon.conf")), 0600);
    EXPECT_EQ(modo(sistema::pastaConfiguracoes() + QStringLiteral("/Talvane.conf")), 0600);
}

// Tightening must not cost data: the database still has to open with its key, and BackupX has to
// read back as 1.
TEST_F(Inicio, PastasEArquivosAbertosDemaisSaoFechadosNoInicio)
{
    // As an earlier version left them.
    const QString dados = pasta() + QStringLiteral("/dados");
    const QString config = pasta() + QStringLiteral("/config");
    ASSERT_TRUE(QDir().mkpath(dados));
    ASSERT_TRUE(QDir().mkpath(config));
    CriarBanco(dados + QStringLiteral("/dados.quillonbd"), chaveBanco());
    QFile conf(config + QStringLiteral("/Quillon.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Configura%E7%F5es]\nBackupX=1\n");
    conf.close();
    // Creation modes depend on the umask. Under 077 the files would already start at 0600 and the
    // test would prove nothing, so the loose modes are set explicitly.
    for (const QString &p : { dados, config })
        ::chmod(QFile::encodeName(p).constData(), 0755);
    for (const QString &p : { dados + QStringLiteral("/dados.quillonbd"), config + QStringLiteral("/Quillon.conf") })
        ::chmod(QFile::encodeName(p).constData(), 0644);

    PrepararInicio();
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco);
    EXPECT_EQ(modo(dados), 0700);
    EXPECT_EQ(modo(dados + QStringLiteral("/dados.quillonbd")), 0600);
    EXPECT_EQ(modo(config), 0700);
    EXPECT_EQ(modo(config + QStringLiteral("/Quillon.conf")), 0600);
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("BackupX")), QStringLiteral("1"));
}

// Run by the test below in its own process: the program's start on the folder it names.
TEST_F(Inicio, DISABLED_ProcessoQueIniciaNaPastaDada)
{
    const QString base = qEnvironmentVariable("QUILLON_TESTE_INICIO");
    ASSERT_FALSE(base.isEmpty());
    // Both folders are redirected before PrepararInicio, so that the start works on the shared
    // folder of this round.
    sistema::definirPastaDados(base + QStringLiteral("/dados"));
    sistema::definirPastaConfiguracoes(base + QStringLiteral("/config"));
    PrepararInicio();
    AbrirConexao();
    // The connection can be missing without any box having been shown, hence the guard before
    // caixas[0]. The next check needs none, because its message is evaluated only on failure, when
    // the list has an entry.
    ASSERT_TRUE(ConexaoBanco) << (respondedor.caixas.empty() ? std::string()
                                                             : respondedor.caixas[0].texto.toStdString());
    EXPECT_TRUE(respondedor.caixas.empty()) << respondedor.caixas[0].texto.toStdString();
    EXPECT_EQ(
        ConexaoBanco->escalar(QStringLiteral("SELECT exigirlogin FROM login_inicia")).toString(), QStringLiteral("0"));
}

// Two first starts at once on an empty data folder: the second waits for the file the first makes
// and both open it. 25 rounds, five of them (each on its own folder) running side by side.
TEST_F(Inicio, DuasPrimeirasPartidasAoMesmoTempoAbremOMesmoArquivo)
{
    constexpr int Rodadas = 25;
    constexpr int LadoALado = 5;
    for (int primeira = 1; primeira <= Rodadas && !HasFailure(); primeira += LadoALado) {
        // Destroying a QProcess kills a child still running, so an early return from a failed
        // ASSERT leaves no process behind.
        std::vector<std::unique_ptr<QProcess>> processos;
        for (int rodada = primeira; rodada < primeira + LadoALado; ++rodada) {
            const QString base = pasta() + QStringLiteral("/rodada") + QString::number(rodada);
            ASSERT_TRUE(QDir().mkpath(base));
            QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
            amb.insert(QStringLiteral("QUILLON_TESTE_INICIO"), base);
            for (int i = 0; i < 2; ++i) {
                auto &p = processos.emplace_back(std::make_unique<QProcess>());
                p->setProcessEnvironment(amb);
                p->setProcessChannelMode(QProcess::MergedChannels);
            }
        }
        // Starting comes after all ten processes are configured, which keeps the two starts of a
        // round close together.
        for (auto &p : processos)
            p->start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=Inicio.DISABLED_ProcessoQueIniciaNaPastaDada") });
        for (size_t i = 0; i < processos.size(); ++i) {
            QProcess &p = *processos[i];
            // Neighbouring pairs share a round: with primeira = 6, process 7 gives 6 + 7 / 2 = 9.
            const int rodada = primeira + int(i / 2);
            ASSERT_TRUE(p.waitForFinished(120000)) << "rodada " << rodada;
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "rodada " << rodada;
            EXPECT_EQ(p.exitCode(), 0) << "rodada " << rodada << "\n" << p.readAll().toStdString();
        }
        // Hidden files are listed as well, so a leftover lock or temporary file beside the
        // database fails the round.
        for (int rodada = primeira; rodada < primeira + LadoALado; ++rodada)
            EXPECT_EQ(QDir(pasta() + QStringLiteral("/rodada") + QString::number(rodada) + QStringLiteral("/dados"))
                          .entryList(QDir::Files | QDir::Hidden),
                QStringList { QStringLiteral("dados.quillonbd") })
                << "rodada " << rodada;
    }
}
