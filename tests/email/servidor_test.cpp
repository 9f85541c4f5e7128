// The real sender against a real SMTP server on 127.0.0.1 (aiosmtpd, with a certificate made for
// the run and trusted through the sender's test-only authority file, verification left on).
// Skipped where python3's aiosmtpd or openssl is missing.
#include "email/apoio.h"
#include "support/gestos.h"

#include "core/comandos.h"
#include "email/alertas.h"
#include "email/frmenviando.h"
#include "email/frmviaemail.h"
#include "email/mime.h"
#include "email/smtp.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace correio;
using namespace plataforma;

namespace teste {

namespace {

// Starts a server: STARTTLS offered (or not), AUTH of "ana" / "s3gredo" only over TLS; each message
// received is written to <pasta>/msg<n>.eml, each AUTH attempt appended to <pasta>/auth.log.
// Prints the port, then serves until its input closes.
const char *const Script = R"PY(
import asyncio, os, socket, ssl, sys
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

pasta, tls = sys.argv[1], sys.argv[2] == "tls"
ctx = None
if tls:
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(os.path.join(pasta, "cert.pem"), os.path.join(pasta, "key.pem"))

def autenticar(server, session, envelope, mechanism, data):
    with open(os.path.join(pasta, "auth.log"), "a") as f:
        f.write(mechanism + "\n")
    ok = isinstance(data, LoginPassword) and data.login == b"ana" and data.password == b"s3gredo"
    return AuthResult(success=ok, handled=False)

class Guardar:
    n = 0
    async def handle_DATA(self, server, session, envelope):
        Guardar.n += 1
        with open(os.path.join(pasta, "msg%d.eml" % Guardar.n), "wb") as f:
            f.write(envelope.content)
        return "250 OK"

s = socket.socket(); s.bind(("127.0.0.1", 0)); porta = s.getsockname()[1]; s.close()
c = Controller(Guardar(), hostname="127.0.0.1", port=porta, tls_context=ctx, require_starttls=tls,
               authenticator=autenticar, auth_require_tls=False, auth_required=True)
c.start()
print(porta, flush=True)
sys.stdin.read()
c.stop()
)PY";

// An absolute path, used both for the import check and for running the server, so the interpreter
// that was found to have aiosmtpd is the one that serves.
const QString Python = QStringLiteral("/usr/bin/python3");

// True only when the import ends with code 0 within ten seconds and openssl is found on the PATH.
// A python3 that can't be started makes waitForFinished return false, so it counts as missing and
// the tests are skipped, not failed.
bool temServidor()
{
    QProcess p;
    p.start(Python, { QStringLiteral("-c"), QStringLiteral("import aiosmtpd") });
    return p.waitForFinished(10000) && p.exitCode() == 0
        && !QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty();
}

} // namespace

// Fixture that gives each test its own folder with a fresh key, a certificate and the server
// script, but leaves the server stopped. A test calls iniciar for the port, then names cert.pem as
// the authority if the sender is to accept the server, and only then sends. What reached the
// server is read back from the folder: msg1.eml for the first message, auth.log for the login
// attempts.
class ServidorLocal : public Email
{
protected:
    // GTEST_SKIP and the ASSERT macros return from this function only; a derived SetUp goes on
    // after them and has to check for itself.
    void SetUp() override
    {
        Email::SetUp();
        if (!temServidor())
            GTEST_SKIP() << "python3 aiosmtpd or openssl missing";
        // Comes after the base SetUp, so the libcurl transport is the one in force when the test
        // sends.
        correio::instalarTransporte(std::make_shared<TransporteCurl>());
        ASSERT_TRUE(m_dir.isValid());
        QProcess o;
        o.start(QStringLiteral("openssl"),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), arquivo("key.pem"),
                QStringLiteral("-out"), arquivo("cert.pem") });
        ASSERT_TRUE(o.waitForFinished(30000) && o.exitCode() == 0) << o.readAllStandardError().constData();
        // The file is closed, and so flushed, when f leaves scope at the end of SetUp; the script
        // is whole on disk before iniciar runs it.
        QFile f(arquivo("servidor.py"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Script);
    }
    // Runs after a skipped or failed SetUp too, hence the test of the process state. Closing the
    // server's input ends its sys.stdin.read(), which lets it stop by itself; it is killed only if
    // that takes more than ten seconds. The authority file is a static setting of the transport
    // and would otherwise carry over to the next test.
    void TearDown() override
    {
        if (m_servidor.state() != QProcess::NotRunning) {
            m_servidor.closeWriteChannel();
            if (!m_servidor.waitForFinished(10000))
                m_servidor.kill();
        }
        TransporteCurl::definirAutoridadesDeTeste({});
        Email::TearDown();
    }
    QString arquivo(const char *nome) const { return m_dir.filePath(QString::fromLatin1(nome)); }
    // The server's port; with `tls` it offers STARTTLS with the run's certificate.
    int iniciar(bool tls)
    {
        // Returns 0 when no port came, which callers check with ASSERT_GT before they use it.
        m_servidor.start(
            Python, { arquivo("servidor.py"), m_dir.path(), tls ? QStringLiteral("tls") : QStringLiteral("plano") });
        // The script prints the port only after c.start(), and flushes it, so once the line can be
        // read the server is already accepting connections.
        if (!m_servidor.waitForReadyRead(20000))
            return 0;
        // Text that is not a number also gives 0, the same result as a server that never came up.
        return m_servidor.readLine().trimmed().toInt();
    }
    // A missing file reads as empty. An empty auth.log therefore means that no login was tried,
    // since the script creates the file at the first attempt.
    QByteArray ler(const char *nome) const
    {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Sends and waits for the outcome: empty when sent, else the reason.
    static std::optional<QString> enviar(EnviadorSmtp &s)
    {
        // Both spies are in place before the send starts, because a refusal can be signalled from
        // inside enviar() itself; a spy made later would miss it.
        QSignalSpy enviado(&s, &EnviadorSmtp::enviado);
        QSignalSpy falhou(&s, &EnviadorSmtp::falhou);
        // A send that can't even start has its reason in the signal already given. The value(0)
        // calls yield an empty string if there was none, which still differs from nullopt, so it
        // is not taken for success.
        if (!s.enviar())
            return falhou.value(0).value(0).toString();
        // Lets the send run to its end before the spies are read.
        concluirEnvios();
        if (enviado.size() == 1)
            return std::nullopt;
        // With neither signal seen, the placeholder text makes the test fail with a readable
        // message rather than index an empty spy.
        return falhou.isEmpty() ? QStringLiteral("(nenhum sinal)") : falhou[0][0].toString();
    }
    // Fills in a complete message whose subject, body and attachment name hold accented letters,
    // so a delivery also exercises the encoding of each. Tests that need a different value change
    // it after this call.
    static void preencher(EnviadorSmtp &s, int porta)
    {
        s.servidor = QStringLiteral("127.0.0.1:%1").arg(porta);
        s.remetente = s.destinatario = QStringLiteral("ana@exemplo.com.br");
        s.assunto = QStringLiteral("Relatório do mês");
        s.usuario = QStringLiteral("ana");
        s.senha = QStringLiteral("s3gredo");
        s.corpoHtml = QStringLiteral("<b>Olá</b> Ana");
        s.anexos = { Anexo { QStringLiteral("relatório via-email.txt"), QByteArray("Relatório\r\nlinha 2\r\n") } };
    }

    // Declared before the process, so it is destroyed after it: the folder is removed once the
    // server that writes there is gone.
    QTemporaryDir m_dir;
    QProcess m_servidor;
};

// The full path: STARTTLS, certificate check, login, delivery. The stored message is parsed again
// and compared piece by piece with what preencher set.
TEST_F(ServidorLocal, MensagemChegaPorStarttlsComLogin)
{
    const int porta = iniciar(true);
    ASSERT_GT(porta, 0);
    TransporteCurl::definirAutoridadesDeTeste(arquivo("cert.pem"));
    EnviadorSmtp s;
    preencher(s, porta);
    EXPECT_EQ(enviar(s), std::nullopt);
    const MimeLido m = lerMime(ler("msg1.eml"));
    EXPECT_EQ(m.cabecalhos.value("subject"), cabecalhoCodificado(QStringLiteral("Relatório do mês")));
    EXPECT_EQ(m.html, QStringLiteral("<b>Olá</b> Ana"));
    ASSERT_EQ(m.anexos.size(), 1u);
    // The name travels percent-encoded in UTF-8: "ó" is the bytes C3 B3 and becomes %C3%B3, the
    // space becomes %20, while the hyphen and the dot stay as they are.
    EXPECT_EQ(m.anexos[0].disposicao, QByteArray("attachment; filename*=UTF-8''relat%C3%B3rio%20via-email.txt"));
    EXPECT_EQ(m.anexos[0].dados, QByteArray("Relatório\r\nlinha 2\r\n"));
}

// In this mode the script passes auth_require_tls=False and would take a login in the clear. The
// empty auth.log is thus the sender's own doing, not a refusal by the server.
TEST_F(ServidorLocal, SemStarttlsASenhaNaoSai)
{
    const int porta = iniciar(false);
    ASSERT_GT(porta, 0);
    EnviadorSmtp s;
    preencher(s, porta);
    const auto r = enviar(s);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->startsWith(QStringLiteral("O servidor não oferece conexão segura (STARTTLS)"))) << r->toStdString();
    EXPECT_TRUE(ler("auth.log").isEmpty()) << "the password crossed in the clear";
    EXPECT_FALSE(QFile::exists(arquivo("msg1.eml")));
}

// Same server and same valid login as in the delivery test; the one difference is that cert.pem is
// not named as an authority, so the refusal can only come from the certificate check.
TEST_F(ServidorLocal, CertificadoDesconhecidoRecusadoAntesDoLogin)
{
    const int porta = iniciar(true);
    ASSERT_GT(porta, 0);
    EnviadorSmtp s;
    preencher(s, porta);
    // A certificate no authority vouches for: refused before any login.
    const auto r = enviar(s);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->startsWith(QStringLiteral("O certificado do servidor não pôde ser verificado.")))
        << r->toStdString();
    EXPECT_TRUE(ler("auth.log").isEmpty());
    EXPECT_FALSE(QFile::exists(arquivo("msg1.eml")));
}

// The certificate is accepted here, so the exchange gets as far as the login and only the password
// is wrong.
TEST_F(ServidorLocal, LoginRecusado)
{
    const int porta = iniciar(true);
    ASSERT_GT(porta, 0);
    TransporteCurl::definirAutoridadesDeTeste(arquivo("cert.pem"));
    EnviadorSmtp s;
    preencher(s, porta);
    s.senha = QStringLiteral("errada");
    const auto r = enviar(s);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->startsWith(QStringLiteral("O servidor recusou o nome de usuário ou a senha."))) << r->toStdString();
    // The script logs the mechanism before it checks the password, so refused attempts are
    // recorded too. A single line means one attempt, with no second try by another mechanism.
    EXPECT_EQ(ler("auth.log"), QByteArray("PLAIN\n"));
    EXPECT_FALSE(QFile::exists(arquivo("msg1.eml")));
}

// ---- the e-mail window and the alert mails against the server ----

namespace {

const QString Enviado = QStringLiteral("O e-mail foi enviado com sucesso para o endereço especificado!");

// A server that takes the connection and never greets: a socket listening on 127.0.0.1 whose
// connections the system completes and nobody answers.
class ServidorMudo
{
public:
    // The descriptor is -1 until ouvir gets a socket, so an object that never listened closes
    // nothing.
    ~ServidorMudo()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Binds with port 0, left by the zeroed address, so the system picks a free one, and
    // getsockname then tells which. On failure the socket stays in m_fd and the destructor closes
    // it.
    bool ouvir()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), n) != 0 || ::listen(m_fd, 8) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &n) != 0)
            return false;
        m_porta = ntohs(a.sin_port);
        return true;
    }
    // Whether a client connected within `ms`.
    bool esperarConexao(int ms) const
    {
        // A listening socket becomes readable when a connection waits in its queue. Nothing here
        // calls accept, so the connection stays there and later calls return true at once; they
        // don't tell a second client from the first.
        pollfd p { m_fd, POLLIN, 0 };
        return ::poll(&p, 1, ms) == 1;
    }
    QString endereco() const { return QStringLiteral("127.0.0.1:%1").arg(m_porta); }

private:
    int m_fd = -1;
    int m_porta = 0;
};

} // namespace

// Adds the database that the program's windows work on to the local server, for tests that go
// through the report page instead of calling the sender directly.
class JanelaNoServidor : public ServidorLocal
{
protected:
    void SetUp() override
    {
        ServidorLocal::SetUp();
        // The base SetUp may have returned early on a skip or a failed assertion; without this
        // check the database would be made for a test that will not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        criarBanco();
    }
    // The report page filled as a user fills it, sending to `servidor`.
    frmviaemail *abrirPagina(const QString &servidor)
    {
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(nucleo::ExecutarComando(QStringLiteral("mnuretviaemail")));
        QApplication::processEvents();
        frmviaemail *w = forms::carregado<frmviaemail>();
        ::teste::preencher(w->txtnome, QStringLiteral("Ana"));
        ::teste::preencher(w->txtemail, QStringLiteral("ana@exemplo.com.br"));
        ::teste::preencher(w->txtservidor, servidor);
        return w;
    }
    // The first message box, waited for a bounded while.
    bool esperarCaixa() const
    {
        // qWaitFor keeps the event loop running, which the box needs in order to appear. It
        // returns at once if a box is already recorded, so a test that sends twice clears the list
        // in between.
        return QTest::qWaitFor([this] { return !respondedor.caixas.empty(); }, 30000);
    }
};

// With a login, the password comes from the keyring or nothing goes out: a keyring that is locked,
// missing or holds no password never turns into a login with an empty password.
struct CasoChaveiro
{
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char *caso;
    bool disponivel;
    bool bloqueado;
    const char *senha; // kept in the keyring; empty: none
    const char *mensagem;
    // Whether the mail arrives; the same flag decides whether a login is expected in auth.log.
    bool chega;
};

// Joins the window fixture with the table's parameter. Each row runs as a test of its own, with a
// fresh server, folder and keyring state.
class ChaveiroNoEnvio : public JanelaNoServidor, public ::testing::WithParamInterface<CasoChaveiro>
{
};

TEST_P(ChaveiroNoEnvio, SoEntraComASenhaGuardada)
{
    const CasoChaveiro &c = GetParam();
    const int porta = iniciar(true);
    ASSERT_GT(porta, 0);
    TransporteCurl::definirAutoridadesDeTeste(arquivo("cert.pem"));
    // The stored login name is what makes the page ask the keyring for a password.
    cfg::gravar(cfg::Configuracoes, QStringLiteral("email-login"), QStringLiteral("ana"));
    cofre->disponivel = c.disponivel;
    cofre->bloqueado = c.bloqueado;
    // An empty string in the row leaves the entry out of the keyring altogether, rather than
    // storing an empty password.
    if (*c.senha)
        cofre->senhas[QStringLiteral("email-senha")] = QString::fromUtf8(c.senha);
    frmviaemail *w = abrirPagina(QStringLiteral("127.0.0.1:%1").arg(porta));
    clicar(w->cmdenviarret);
    ASSERT_TRUE(esperarCaixa());
    // Finishes any send still running before the boxes are counted, so a second message could not
    // slip in after the check.
    concluirEnvios();
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(QFile::exists(arquivo("msg1.eml")), c.chega);
    EXPECT_EQ(ler("auth.log"), c.chega ? QByteArray("PLAIN\n") : QByteArray()) << "a login reached the server";
}

// The rows for a locked and an absent keyring do have a password stored, so what stops them is the
// keyring's state and not a missing entry. The lambda names the tests after the row, as in
// SoEntraComASenhaGuardada/ChaveiroBloqueado.
INSTANTIATE_TEST_SUITE_P(Tabela, ChaveiroNoEnvio,
    ::testing::Values(CasoChaveiro { "SenhaGuardada", true, false, "s3gredo",
                          "O e-mail foi enviado com sucesso para o endereço especificado!", true },
        CasoChaveiro { "NenhumaSenhaGuardada", true, false, "",
            "Nenhuma senha do e-mail está guardada no chaveiro do sistema: informe-a em \"Configurar login\". O "
            "e-mail não foi enviado.",
            false },
        CasoChaveiro { "ChaveiroBloqueado", true, true, "s3gredo",
            "A senha do e-mail não pode ser lida: o chaveiro do sistema está bloqueado (o chaveiro não foi "
            "desbloqueado). Desbloqueie-o e envie novamente; o e-mail não foi enviado.",
            false },
        CasoChaveiro { "SemChaveiro", false, false, "s3gredo",
            "A senha do e-mail não pode ser lida: o chaveiro do sistema não está disponível (nenhum serviço de "
            "chaveiro).",
            false }),
    [](const auto &info) { return std::string(info.param.caso); });

// The alert mails of the start wait for their own server: the user's mail goes out meanwhile.
TEST_F(JanelaNoServidor, AlertaParadoNaoAtrasaOEnvioDoUsuario)
{
    const int porta = iniciar(true);
    ASSERT_GT(porta, 0);
    TransporteCurl::definirAutoridadesDeTeste(arquivo("cert.pem"));
    ServidorMudo mudo;
    ASSERT_TRUE(mudo.ouvir());
    const QString exibicao = QStringLiteral("Configurações\\exibicao");
    cfg::gravar(exibicao, QStringLiteral("AlertasMail"), QStringLiteral("1"));
    cfg::gravar(exibicao, QStringLiteral("AlertasPagar"), QStringLiteral("1"));
    cfg::gravar(exibicao, QStringLiteral("AlertasReceber"), QStringLiteral("0"));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("Conf-email"), QStringLiteral("alerta@exemplo.com.br"));
    cfg::gravar(cfg::Configuracoes, QStringLiteral("Conf-servidor"), mudo.endereco());
    ListaRelatorio pagar, receber;
    QPointer<EnviadorSmtp> alerta = enviaralerta(pagar, receber);
    ASSERT_NE(alerta, nullptr);
    // The alert must be connected and waiting before the user's mail starts; otherwise the mail
    // could pass first and the test would prove nothing.
    ASSERT_TRUE(mudo.esperarConexao(20000)) << "the alert mail never connected";

    EnviadorSmtp s;
    preencher(s, porta);
    QSignalSpy enviado(&s, &EnviadorSmtp::enviado);
    QSignalSpy falhou(&s, &EnviadorSmtp::falhou);
    ASSERT_TRUE(s.enviar());
    // Waits for this sender's own signal, because the alert is still held by the mute server at
    // this point.
    EXPECT_TRUE(enviado.wait(20000)) << (falhou.isEmpty() ? "(no outcome yet)" : falhou[0][0].toString().toStdString());
    EXPECT_TRUE(QFile::exists(arquivo("msg1.eml")));
    // The program's end cuts the alert's wait short.
    interromperEnvios();
}

// A send that fails says why in Portuguese alone: libcurl's English detail goes to standard error,
// never into the message. Needs no SMTP server: one refuses the connection, one takes it and
// never greets (the wait for its greeting shortened).
class EnvioQueFalha : public Email
{
protected:
    void SetUp() override
    {
        Email::SetUp();
        correio::instalarTransporte(std::make_shared<TransporteCurl>());
        // Shortens the wait for a greeting that will never come; TearDown sets it back to 0, as
        // the setting is static and shared with later tests.
        TransporteCurl::definirEsperaDeTeste(200);
        criarBanco();
        s_avisos.clear();
        // The handler is global to the process, so the previous one is kept and put back in
        // TearDown.
        m_anterior = qInstallMessageHandler(&EnvioQueFalha::guardar);
    }
    void TearDown() override
    {
        // Sends are waited for first: a worker still running would otherwise write its line after
        // the handler was taken away, or with the settings already reset.
        correio::aguardarEnvios();
        qInstallMessageHandler(m_anterior);
        TransporteCurl::definirEsperaDeTeste(0);
        Email::TearDown();
    }
    // The program's own lines about a send (the worker writes them), not Qt's other warnings.
    static void guardar(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
    {
        if (tipo == QtWarningMsg && texto.startsWith(QStringLiteral("envio de e-mail"))) {
            // The lines come from the worker's thread, so the list is filled under a lock. It is
            // static because a message handler is a plain function with no object to refer to.
            QMutexLocker l(&s_trava);
            s_avisos << texto;
        }
    }
    // Sends the report page to `servidor` as a user does; the message shown after it.
    QString enviarPara(const QString &servidor)
    {
        EXPECT_TRUE(nucleo::ExecutarComando(QStringLiteral("mnuretviaemail")));
        QApplication::processEvents();
        frmviaemail *w = forms::carregado<frmviaemail>();
        if (!w)
            return {};
        ::teste::preencher(w->txtnome, QStringLiteral("Ana"));
        ::teste::preencher(w->txtemail, QStringLiteral("ana@exemplo.com.br"));
        ::teste::preencher(w->txtservidor, servidor);
        clicar(w->cmdenviarret);
        if (!QTest::qWaitFor([this] { return !respondedor.caixas.empty(); }, 30000))
            return QStringLiteral("(nenhuma mensagem)");
        // The detail line has been written once the send is over, so the test can look at s_avisos
        // after this returns.
        concluirEnvios();
        EXPECT_EQ(respondedor.caixas.size(), 1u);
        return respondedor.caixas[0].texto;
    }

    static inline QMutex s_trava;
    static inline QStringList s_avisos;
    QtMessageHandler m_anterior = nullptr;
};

TEST_F(EnvioQueFalha, MotivoEmPortuguesEODetalheNoErroPadrao)
{
    const QString prefixo
        = QStringLiteral("Não foi possível enviaro e-mail verifique se os dados foram digitados corretamente!\n\n");
    // A port bound and never listened on refuses every connection.
    const int recusa = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(recusa, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ASSERT_EQ(::bind(recusa, reinterpret_cast<sockaddr *>(&a), n), 0);
    ASSERT_EQ(::getsockname(recusa, reinterpret_cast<sockaddr *>(&a), &n), 0);
    // The socket stays open until the send is over, which keeps the port taken, so no other
    // process can start listening there meanwhile.
    const QString recusado = QStringLiteral("127.0.0.1:%1").arg(ntohs(a.sin_port));
    EXPECT_EQ(enviarPara(recusado), prefixo + QStringLiteral("Não foi possível conectar ao servidor de e-mail."));
    ::close(recusa);
    ASSERT_EQ(s_avisos.size(), 1);
    EXPECT_TRUE(s_avisos[0].startsWith(QStringLiteral("envio de e-mail a smtp://") + recusado + QStringLiteral(": ")))
        << s_avisos[0].toStdString();
    EXPECT_TRUE(s_avisos[0].contains(QStringLiteral("Failed to connect"))) << s_avisos[0].toStdString();

    ServidorMudo mudo;
    ASSERT_TRUE(mudo.ouvir());
    // Both lists still hold the first send's results. Uncleared, the wait in enviarPara would end
    // at once on the old box.
    respondedor.caixas.clear();
    s_avisos.clear();
    EXPECT_EQ(enviarPara(mudo.endereco()), prefixo + QStringLiteral("O servidor de e-mail não respondeu a tempo."));
    ASSERT_EQ(s_avisos.size(), 1);
    EXPECT_TRUE(s_avisos[0].startsWith(QStringLiteral("envio de e-mail a smtp://") + mudo.endereco()))
        << s_avisos[0].toStdString();
    EXPECT_TRUE(s_avisos[0].contains(QStringLiteral("timed out"))) << s_avisos[0].toStdString();
}

// "Cancelar" of the sending window stops a send whose server never answers, and says it was not sent.
TEST_F(JanelaNoServidor, CancelarInterrompeOEnvioENaoODaComoEnviado)
{
    cfg::gravar(cfg::Configuracoes, QStringLiteral("email-login"), QStringLiteral("ana"));
    cofre->senhas[QStringLiteral("email-senha")] = QStringLiteral("s3gredo");
    ServidorMudo mudo;
    ASSERT_TRUE(mudo.ouvir());
    frmviaemail *w = abrirPagina(mudo.endereco());
    clicar(w->cmdenviarret);
    // The click returns with the send still under way, so the sending window can be found and used
    // right after it.
    auto *enviando = forms::carregado<frmenviando>();
    ASSERT_NE(enviando, nullptr);
    ASSERT_TRUE(enviando->isVisible());
    // Cancelling before the connection would only stop a send that had not begun; here it has to
    // break off one that is waiting for the server.
    ASSERT_TRUE(mudo.esperarConexao(20000)) << "the mail never connected";
    clicar(enviando->cmdcancelar);
    ASSERT_TRUE(esperarCaixa());
    ASSERT_EQ(respondedor.caixas.size(), 1u);
    EXPECT_EQ(respondedor.caixas[0].texto, QStringLiteral("O envio foi cancelado: o e-mail não foi enviado."));
    EXPECT_EQ(respondedor.caixas[0].icone, dlg::Icone::Informacao);
    EXPECT_EQ(forms::carregado<frmenviando>(), nullptr);
    // The same page, still open, with nothing pending in its sender: only the sending window is
    // gone, and the user can correct the server and try again.
    EXPECT_EQ(forms::carregado<frmviaemail>(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->SMTP->pendentes(), 0);

    // The page sends again as usual afterwards: to a server that answers, the mail arrives.
    const int porta = iniciar(true);
    ASSERT_GT(porta, 0);
    TransporteCurl::definirAutoridadesDeTeste(arquivo("cert.pem"));
    // The cancellation's box is removed so that esperarCaixa waits for the new one.
    respondedor.caixas.clear();
    ::teste::preencher(w->txtservidor, QStringLiteral("127.0.0.1:%1").arg(porta));
    clicar(w->cmdenviarret);
    ASSERT_TRUE(esperarCaixa());
    EXPECT_EQ(respondedor.caixas[0].texto, Enviado);
    EXPECT_TRUE(QFile::exists(arquivo("msg1.eml")));
}

} // namespace teste
