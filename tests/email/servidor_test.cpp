// The real sender against a real SMTP server on 127.0.0.1 (aiosmtpd, with a certificate made for
// the run and trusted through the sender's test-only authority file, verification left on).
// Skipped where python3's aiosmtpd or openssl is missing.
#include "email/apoio.h"

#include "email/mime.h"
#include "email/smtp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace correio;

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

const QString Python = QStringLiteral("/usr/bin/python3");

bool temServidor()
{
    QProcess p;
    p.start(Python, { QStringLiteral("-c"), QStringLiteral("import aiosmtpd") });
    return p.waitForFinished(10000) && p.exitCode() == 0
        && !QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty();
}

} // namespace

class ServidorLocal : public Email
{
protected:
    void SetUp() override
    {
        Email::SetUp();
        if (!temServidor())
            GTEST_SKIP() << "python3 aiosmtpd or openssl missing";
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
        QFile f(arquivo("servidor.py"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Script);
    }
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
        m_servidor.start(
            Python, { arquivo("servidor.py"), m_dir.path(), tls ? QStringLiteral("tls") : QStringLiteral("plano") });
        if (!m_servidor.waitForReadyRead(20000))
            return 0;
        return m_servidor.readLine().trimmed().toInt();
    }
    QByteArray ler(const char *nome) const
    {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Sends and waits for the outcome: empty when sent, else the reason.
    static std::optional<QString> enviar(EnviadorSmtp &s)
    {
        QSignalSpy enviado(&s, &EnviadorSmtp::enviado);
        QSignalSpy falhou(&s, &EnviadorSmtp::falhou);
        if (!s.enviar())
            return falhou.value(0).value(0).toString();
        concluirEnvios();
        if (enviado.size() == 1)
            return std::nullopt;
        return falhou.isEmpty() ? QStringLiteral("(nenhum sinal)") : falhou[0][0].toString();
    }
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

    QTemporaryDir m_dir;
    QProcess m_servidor;
};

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
    EXPECT_EQ(m.anexos[0].disposicao, QByteArray("attachment; filename*=UTF-8''relat%C3%B3rio%20via-email.txt"));
    EXPECT_EQ(m.anexos[0].dados, QByteArray("Relatório\r\nlinha 2\r\n"));
}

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
    EXPECT_EQ(ler("auth.log"), QByteArray("PLAIN\n"));
    EXPECT_FALSE(QFile::exists(arquivo("msg1.eml")));
}

} // namespace teste
