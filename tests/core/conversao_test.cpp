// Files of the older format converted at start: by one process at a time, finished by the next
// start when a process is killed on the way, and never failing in a way that changes the settings
// when another start can finish the work.
#include "support/fixture.h"
#include "support/formato3.h"
#include "support/parada.h"
#include "support/processo.h"

#include "core/conexao.h"
#include "platform/settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <poll.h>
#include <sqlcipher/sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace plataforma;
using namespace nucleo;

namespace {

const QString Prefixo = QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ");
const QString Partida = QStringLiteral("Conversao.DISABLED_Partida");

// ---- A start stopped at a step of the conversion ------------------------------------------------
//
// In a process a test starts, the start stops at the step named (support/parada.h), in the order a
// conversion takes them:
//   "rascunho"     the copy of the original is made; SQLCipher is about to create "-migrated"
//   "gravando"     SQLCipher has written part of "-migrated", its journal beside it
//   "troca"        the converted file has taken the original's place; "-migrated" is still there
//   "verificacao"  the converted file is about to be opened for its check; the copy is still there

void instalarParada(const QByteArray &passo)
{
    if (passo.isEmpty())
        return;
    teste::instalarParada([passo, escritasRascunho = 0, trocou = false](const teste::EventoArquivo &e) mutable {
        const bool rascunho = e.nome.endsWith("-migrated");
        switch (e.tipo) {
        case teste::EventoArquivo::Abrir:
            if (rascunho)
                return passo == "rascunho";
            return trocou && (e.flags & SQLITE_OPEN_MAIN_DB) && (e.flags & SQLITE_OPEN_READONLY)
                && passo == "verificacao";
        case teste::EventoArquivo::Gravar:
            return rascunho && ++escritasRascunho == 10 && passo == "gravando";
        case teste::EventoArquivo::Apagar:
            if (!rascunho)
                return false;
            trocou = true;
            return passo == "troca";
        case teste::EventoArquivo::Ler:
        case teste::EventoArquivo::Esperar:
            break;
        }
        return false;
    });
}

QString backup()
{
    return cfg::ler(cfg::Configuracoes, QStringLiteral("BackupX"));
}

// The files in a folder, in plain code-point order.
QStringList arquivosEm(const QString &pasta)
{
    QStringList r = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    std::sort(r.begin(), r.end());
    return r;
}

// The rows of criarArquivo3x, read through the open connection.
void conferirLinhas(qdb::Banco &b, int linhas)
{
    EXPECT_EQ(b.contar(QStringLiteral("SELECT * FROM pagar")), linhas);
    EXPECT_EQ(b.escalar(QStringLiteral("SELECT fornecedor FROM pagar WHERE código = ?"), { linhas }).toString(),
        QStringLiteral("Fornecedor %1").arg(linhas));
    EXPECT_EQ(b.escalar(QStringLiteral("PRAGMA cipher_page_size")).toString(), QStringLiteral("4096"));
}

std::string textoCaixas(const teste::Respondedor &r)
{
    std::string t;
    for (const auto &c : r.caixas)
        t += c.texto.toStdString() + "\n";
    return t;
}

// The opens of a file by any process, counted from the watch's start (a process that waits for
// another one's lock file reads who holds it at each try).
class AberturasDe
{
public:
    explicit AberturasDe(const QString &arquivo)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(arquivo).constData(), IN_OPEN);
    }
    ~AberturasDe()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    AberturasDe(const AberturasDe &) = delete;
    AberturasDe &operator=(const AberturasDe &) = delete;

    // Until `vezes` opens came, `p` ended or a minute passed: true when they came.
    bool esperar(int vezes, QProcess &p)
    {
        const QDeadlineTimer prazo(60000);
        while (m_vezes < vezes && !prazo.hasExpired() && !p.waitForFinished(0)) {
            pollfd f { m_fd, POLLIN, 0 };
            if (::poll(&f, 1, 100) <= 0)
                continue;
            alignas(inotify_event) char b[4096];
            for (ssize_t n; (n = ::read(m_fd, b, sizeof b)) > 0;)
                for (ssize_t i = 0; i < n;) {
                    const auto *e = reinterpret_cast<const inotify_event *>(b + i);
                    m_vezes += (e->mask & IN_OPEN) != 0;
                    i += ssize_t(sizeof(inotify_event) + e->len);
                }
        }
        return m_vezes >= vezes;
    }

private:
    int m_fd;
    int m_vezes = 0;
};

// Shortens the wait for another instance's conversion while a test runs.
struct EsperaConversaoCurta
{
    explicit EsperaConversaoCurta(int ms) { qdb::definirEsperaConversao(ms); }
    ~EsperaConversaoCurta() { qdb::definirEsperaConversao(qdb::EsperaConversaoPadrao); }
};

} // namespace

class Conversao : public teste::Ambiente
{
protected:
    static constexpr int Linhas = 2000;

    // The local data file in the older format, with the automatic backup on.
    void SetUp() override
    {
        teste::Ambiente::SetUp();
        ASSERT_TRUE(QDir().mkpath(sistema::pastaDados()));
        teste::criarArquivo3x(caminhoBancoLocal(), chaveBanco(), Linhas);
        cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    }

    // The program's start on this test's folders, in a process of its own, stopped at passo.
    std::unique_ptr<QProcess> iniciar(const QString &passo, const QString &base = {}, int linhas = Linhas)
    {
        return teste::iniciarTeste(Partida,
            { { QStringLiteral("QUILLON_TESTE_PASTA"), base.isEmpty() ? pasta() : base },
                { QStringLiteral("QUILLON_TESTE_PARADA"), passo },
                { QStringLiteral("QUILLON_TESTE_LINHAS"), QString::number(linhas) } });
    }

    // Waits for the process to stop at its step; the test fails when it ends or does not stop.
    ::testing::AssertionResult parado(QProcess &p)
    {
        QByteArray saida;
        if (teste::esperarSaida(p, "parado", saida))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "o processo não parou no passo:\n" << saida.toStdString();
    }

    static ::testing::AssertionResult terminouBem(QProcess &p)
    {
        if (!p.waitForFinished(120000))
            return ::testing::AssertionFailure() << "o processo não terminou";
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return ::testing::AssertionFailure() << "o processo falhou:\n" << p.readAll().toStdString();
        return ::testing::AssertionSuccess();
    }
};

// Run by the tests below in a process of its own: the program's start on the folders under
// QUILLON_TESTE_PASTA, stopped at the step QUILLON_TESTE_PARADA names.
TEST_F(Conversao, DISABLED_Partida)
{
    const QString base = qEnvironmentVariable("QUILLON_TESTE_PASTA");
    ASSERT_FALSE(base.isEmpty());
    sistema::definirPastaDados(base + QStringLiteral("/dados"));
    sistema::definirPastaConfiguracoes(base + QStringLiteral("/config"));
    instalarParada(qgetenv("QUILLON_TESTE_PARADA"));
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco) << textoCaixas(respondedor);
    EXPECT_TRUE(respondedor.caixas.empty()) << textoCaixas(respondedor);
    conferirLinhas(*ConexaoBanco, qEnvironmentVariableIntValue("QUILLON_TESTE_LINHAS"));
    EXPECT_EQ(backup(), QStringLiteral("1"));
}

// A start killed at each step of the conversion: the next start cleans up what it left, converts
// (again, where needed) and opens every row, with no message and no setting changed.
struct CasoInterrupcao
{
    const char *nome;
    const char *passo;
    QStringList restos; // beside the data file once the process is killed
};

void PrintTo(const CasoInterrupcao &c, std::ostream *os)
{
    *os << c.nome;
}

class ConversaoInterrompida : public Conversao, public ::testing::WithParamInterface<CasoInterrupcao>
{
};

TEST_P(ConversaoInterrompida, AProximaPartidaTerminaSemAviso)
{
    auto morta = iniciar(QString::fromLatin1(GetParam().passo));
    ASSERT_TRUE(parado(*morta));
    morta->kill();
    ASSERT_TRUE(morta->waitForFinished(10000));
    EXPECT_EQ(arquivosEm(sistema::pastaDados()), GetParam().restos);

    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco) << textoCaixas(respondedor);
    EXPECT_TRUE(respondedor.caixas.empty()) << textoCaixas(respondedor);
    conferirLinhas(*ConexaoBanco, Linhas);
    EXPECT_EQ(backup(), QStringLiteral("1"));
    EXPECT_FALSE(cfg::existe(cfg::Configuracoes, QStringLiteral("RedeLocal")));
    EXPECT_EQ(arquivosEm(sistema::pastaDados()), QStringList { QStringLiteral("dados.quillonbd") });
}

INSTANTIATE_TEST_SUITE_P(Passos, ConversaoInterrompida,
    ::testing::Values(CasoInterrupcao { "AntesDoRascunho", "rascunho",
                          { "dados.quillonbd", "dados.quillonbd.3x", "dados.quillonbd.conversao" } },
        CasoInterrupcao { "GravandoORascunho", "gravando",
            { "dados.quillonbd", "dados.quillonbd-migrated", "dados.quillonbd-migrated-journal", "dados.quillonbd.3x",
                "dados.quillonbd.conversao" } },
        CasoInterrupcao { "DepoisDaTroca", "troca",
            { "dados.quillonbd", "dados.quillonbd-migrated", "dados.quillonbd.3x", "dados.quillonbd.conversao" } },
        CasoInterrupcao { "AntesDaVerificacao", "verificacao",
            { "dados.quillonbd", "dados.quillonbd.3x", "dados.quillonbd.conversao" } }),
    [](const auto &info) { return std::string(info.param.nome); });

// A second instance started while the first converts waits for it, then opens the converted file.
TEST_F(Conversao, SegundaPartidaEsperaAPrimeiraEAbreOArquivoConvertido)
{
    auto primeira = iniciar(QStringLiteral("gravando"));
    ASSERT_TRUE(parado(*primeira));
    // The second looks at the first one's lock again and again, and goes on waiting.
    AberturasDe trava(caminhoBancoLocal() + QStringLiteral(".conversao"));
    auto segunda = iniciar(QString());
    EXPECT_TRUE(trava.esperar(3, *segunda)) << "a segunda não tentou a trava:\n" << segunda->readAll().toStdString();
    EXPECT_FALSE(segunda->waitForFinished(0)) << "a segunda não esperou:\n" << segunda->readAll().toStdString();
    primeira->write("\n");
    EXPECT_TRUE(terminouBem(*primeira));
    EXPECT_TRUE(terminouBem(*segunda));
    EXPECT_EQ(arquivosEm(sistema::pastaDados()), QStringList { QStringLiteral("dados.quillonbd") });
    EXPECT_EQ(backup(), QStringLiteral("1"));
    EXPECT_FALSE(cfg::existe(cfg::Configuracoes, QStringLiteral("RedeLocal")));
}

// Two starts a moment apart (a double click on the icon), five folders side by side.
TEST_F(Conversao, DuasPartidasQuaseJuntasAbremAmbas)
{
    constexpr int Rodadas = 1;
    constexpr int LadoALado = 5;
    constexpr int Maiores = 5000;
    const QString modelo = pasta() + QStringLiteral("/modelo.quillonbd");
    teste::criarArquivo3x(modelo, chaveBanco(), Maiores);
    for (int rodada = 0; rodada < Rodadas && !HasFailure(); ++rodada) {
        std::vector<std::unique_ptr<QProcess>> primeiras, segundas;
        QStringList bases;
        for (int i = 0; i < LadoALado; ++i) {
            const QString base = pasta() + QStringLiteral("/r%1_%2").arg(rodada).arg(i);
            ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/dados")));
            ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/config")));
            ASSERT_TRUE(QFile::copy(modelo, base + QStringLiteral("/dados/dados.quillonbd")));
            QFile conf(base + QStringLiteral("/config/Quillon.conf"));
            ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
            conf.write("[Configura%E7%F5es]\nBackupX=1\n");
            bases << base;
        }
        // The second of each pair started with the first, then with the first at each step of its
        // conversion, which goes on at once.
        const char *passos[LadoALado] = { "", "rascunho", "gravando", "troca", "verificacao" };
        for (int i = 0; i < LadoALado; ++i)
            primeiras.push_back(iniciar(QString::fromLatin1(passos[i]), bases[i], Maiores));
        for (int i = 0; i < LadoALado; ++i) {
            if (*passos[i])
                ASSERT_TRUE(parado(*primeiras[size_t(i)])) << passos[i];
            segundas.push_back(iniciar(QString(), bases[i], Maiores));
            if (*passos[i])
                primeiras[size_t(i)]->write("\n");
        }
        for (int i = 0; i < LadoALado; ++i) {
            EXPECT_TRUE(terminouBem(*primeiras[size_t(i)])) << bases[i].toStdString();
            EXPECT_TRUE(terminouBem(*segundas[size_t(i)])) << bases[i].toStdString();
            EXPECT_EQ(
                arquivosEm(bases[i] + QStringLiteral("/dados")), QStringList { QStringLiteral("dados.quillonbd") })
                << bases[i].toStdString();
        }
    }
}

// Another instance converting for longer than a start waits: that start says so and changes
// neither where the data is nor the automatic backup; once the other is gone (killed here), the
// next start converts.
TEST_F(Conversao, OutraInstanciaConvertendoNaoMudaAsConfiguracoes)
{
    const QString caminho = caminhoBancoLocal();
    cfg::gravar(cfg::Configuracoes, QStringLiteral("RedeLocal"), caminho);
    auto outra = iniciar(QStringLiteral("gravando"));
    ASSERT_TRUE(parado(*outra));
    {
        EsperaConversaoCurta espera(300);
        AbrirConexao();
    }
    EXPECT_FALSE(ConexaoBanco);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const QString t = respondedor.caixas[0].texto;
    EXPECT_EQ(t,
        Prefixo + QStringLiteral("Não foi possível abrir o arquivo '") + caminho
            + QStringLiteral("' enquanto outra cópia do programa o converte para o formato atual. O arquivo está em "
                             "uso por outro programa. Aguarde um instante ou feche o outro programa e tente de novo. "
                             "(código SQLite 5)"));
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("RedeLocal")), caminho);
    EXPECT_EQ(backup(), QStringLiteral("1"));

    outra->kill();
    ASSERT_TRUE(outra->waitForFinished(10000));
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco) << textoCaixas(respondedor);
    conferirLinhas(*ConexaoBanco, Linhas);
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(arquivosEm(sistema::pastaDados()), QStringList { QStringLiteral("dados.quillonbd") });
}

// Run by the test below on a disk of its own: the conversion of a file on a full disk.
TEST_F(Conversao, DISABLED_DiscoCheio)
{
    const QString base = qEnvironmentVariable("QUILLON_TESTE_PASTA");
    ASSERT_FALSE(base.isEmpty());
    sistema::definirPastaConfiguracoes(base + QStringLiteral("/config"));
    const QString caminho = base + QStringLiteral("/disco/dados.quillonbd");
    teste::criarArquivo3x(caminho, chaveBanco(), Linhas);
    cfg::gravar(cfg::Configuracoes, QStringLiteral("RedeLocal"), caminho);
    cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("1"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();
    // Room for half a copy more.
    teste::encherDisco(base + QStringLiteral("/disco"), original.size() * 3 / 2);

    AbrirConexao();
    EXPECT_FALSE(ConexaoBanco);
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    const QString t = respondedor.caixas[0].texto;
    EXPECT_TRUE(t.startsWith(Prefixo + QStringLiteral("Não foi possível converter o arquivo '") + caminho
        + QStringLiteral("' para o formato atual. A conversão precisa de ")))
        << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral(
        " livres no disco. O disco está cheio. Libere espaço no disco e tente de novo. (código do sistema 28)")))
        << t.toStdString();
    EXPECT_EQ(cfg::ler(cfg::Configuracoes, QStringLiteral("RedeLocal")), caminho);
    EXPECT_EQ(backup(), QStringLiteral("1"));
    EXPECT_EQ(arquivosEm(base + QStringLiteral("/disco")),
        (QStringList { QStringLiteral("dados.quillonbd"), QStringLiteral("enchimento") }));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == original) << "o original mudou";
    f.close();

    // With room again, the next start converts.
    ASSERT_TRUE(QFile::remove(base + QStringLiteral("/disco/enchimento")));
    AbrirConexao();
    ASSERT_TRUE(ConexaoBanco) << textoCaixas(respondedor);
    conferirLinhas(*ConexaoBanco, Linhas);
    EXPECT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(arquivosEm(base + QStringLiteral("/disco")), QStringList { QStringLiteral("dados.quillonbd") });
}

TEST_F(Conversao, DiscoCheioAvisaSemMudarAsConfiguracoesEAProximaPartidaConverte)
{
    if (!teste::discoPequenoPossivel())
        GTEST_SKIP() << "este sistema não deixa um processo montar um disco próprio (unshare)";
    auto p = teste::rodarEmDiscoPequeno(QStringLiteral("Conversao.DISABLED_DiscoCheio"),
        pasta() + QStringLiteral("/disco"), 4 << 20, { { QStringLiteral("QUILLON_TESTE_PASTA"), pasta() } });
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
}
