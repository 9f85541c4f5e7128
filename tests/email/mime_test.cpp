// The written message: headers, parts, encodings, and the refusal of anything that could add a
// header or a recipient.
#include "email/apoio.h"
#include "support/nomes.h"

#include "email/mime.h"
#include "platform/aparte.h"

#include <QTimeZone>
#include <functional>

using namespace correio;

namespace teste {

// A reader for the messages montarMime writes, not for mail in general: it expects CR LF line
// ends, a quoted boundary and base64 in each part, and does not look at the transfer encoding. The
// window tests use it too, so it stands outside the unnamed namespace.
MimeLido lerMime(const QByteArray &mime)
{
    MimeLido r;
    // Turns one header block into a map with lower-case names. It reads the message's headers and
    // those of each part alike; a repeated name keeps the last value.
    const auto cabecalhos = [](const QByteArray &bloco) {
        QMap<QByteArray, QByteArray> c;
        QByteArray ultimo;
        for (const QByteArray &linha : bloco.split('\n')) {
            const QByteArray l = linha.endsWith('\r') ? linha.chopped(1) : linha;
            // A line that begins with a space continues the header before it; it is added with
            // that space, so a folded value stays in one entry.
            if (l.startsWith(' ') && !ultimo.isEmpty()) {
                c[ultimo] += l;
                continue;
            }
            const qsizetype p = l.indexOf(':');
            if (p > 0) {
                ultimo = l.left(p).toLower();
                c[ultimo] = l.mid(p + 1).trimmed();
            }
        }
        return c;
    };
    const qsizetype fim = mime.indexOf("\r\n\r\n");
    r.cabecalhos = cabecalhos(mime.left(fim));
    const QByteArray corpo = mime.mid(fim + 4);
    const QByteArray tipo = r.cabecalhos.value("content-type");
    // fromBase64 skips the line breaks inside the body, so the 76-character lines need no joining
    // first.
    if (!tipo.startsWith("multipart/")) {
        r.html = QString::fromUtf8(QByteArray::fromBase64(corpo));
        return r;
    }
    // The opening boundary=" is 10 characters long, so the value runs from b + 10 to the next
    // quote. With boundary="FRONTEIRA" that is 9 characters, and the delimiter searched for is
    // "--FRONTEIRA".
    const qsizetype b = tipo.indexOf("boundary=\"");
    const QByteArray fronteira = "--" + tipo.mid(b + 10, tipo.indexOf('"', b + 10) - b - 10);
    const QList<QByteArray> partes = corpo.split('\n');
    QByteArray atual;
    std::vector<QByteArray> blocos;
    for (const QByteArray &linha : partes) {
        // Matches the closing "--FRONTEIRA--" too, which is what stores the last part. Base64 has
        // no "-", so a line of content cannot be taken for a delimiter.
        if (linha.startsWith(fronteira)) {
            // The body starts with a delimiter, when nothing has been gathered yet; that must not
            // become an empty part.
            if (!atual.isEmpty())
                blocos.push_back(atual);
            atual.clear();
            continue;
        }
        // split() took the line feed away; without it the "\r\n\r\n" between a part's headers and
        // its content would not be found below.
        atual += linha + '\n';
    }
    for (const QByteArray &bloco : blocos) {
        const qsizetype f = bloco.indexOf("\r\n\r\n");
        const auto c = cabecalhos(bloco.left(f));
        const QByteArray dados = QByteArray::fromBase64(bloco.mid(f + 4));
        if (c.value("content-disposition").startsWith("attachment"))
            r.anexos.push_back({ c.value("content-type"), c.value("content-disposition"), dados });
        else
            r.html = QString::fromUtf8(dados);
    }
    return r;
}

namespace {

// Date, message id and boundary are fixed so that the tests can compare the whole message byte by
// byte. The offset is in seconds: -3 * 3600 is written as -0300.
Envelope envelopeFixo()
{
    return { QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0), QTimeZone(-3 * 3600)), "<id1@quillon.invalid>",
        "FRONTEIRA" };
}

} // namespace

TEST(Mime, MensagemSemAnexoEUmaParteHtml)
{
    Mensagem m;
    m.remetente = QStringLiteral("eu@exemplo.com.br");
    m.destinatario = QStringLiteral("eu@exemplo.com.br");
    m.assunto = QStringLiteral("Estatisticas do Quillon");
    m.corpoHtml = QStringLiteral("<b>Olá</b>");
    // With no attachment there is no multipart wrapper, and the envelope's boundary does not
    // appear.
    EXPECT_EQ(montarMime(m, envelopeFixo()),
        QByteArray("Date: Mon, 14 Dec 2026 10:30:00 -0300\r\n"
                   "From: <eu@exemplo.com.br>\r\n"
                   "To: <eu@exemplo.com.br>\r\n"
                   "Subject: Estatisticas do Quillon\r\n"
                   "Message-ID: <id1@quillon.invalid>\r\n"
                   "MIME-Version: 1.0\r\n"
                   "Content-Type: text/html; charset=UTF-8\r\n"
                   "Content-Transfer-Encoding: base64\r\n"
                   "\r\n"
                   "PGI+T2zDoTwvYj4=\r\n"));
}

TEST(Mime, AnexoComNomeAcentuadoSegueARfc2231)
{
    Mensagem m;
    m.remetente = QStringLiteral("eu@exemplo.com.br");
    m.destinatario = QStringLiteral("eu@exemplo.com.br");
    m.assunto = QStringLiteral("Relatório");
    m.corpoHtml = QStringLiteral("oi");
    // Two attachments for two rules: a plain name goes quoted in filename=, an accented one
    // percent-encoded in filename*=. The type goes with the file, text/plain for the .txt and
    // text/html for the .html.
    m.anexos = { Anexo { QStringLiteral("relatório via-email.txt"), QByteArray("linha\r\n") },
        Anexo { QStringLiteral("AlertaPagar.html"), QByteArray("<table>") } };
    EXPECT_EQ(montarMime(m, envelopeFixo()),
        QByteArray("Date: Mon, 14 Dec 2026 10:30:00 -0300\r\n"
                   "From: <eu@exemplo.com.br>\r\n"
                   "To: <eu@exemplo.com.br>\r\n"
                   "Subject: =?UTF-8?B?UmVsYXTDs3Jpbw==?=\r\n"
                   "Message-ID: <id1@quillon.invalid>\r\n"
                   "MIME-Version: 1.0\r\n"
                   "Content-Type: multipart/mixed; boundary=\"FRONTEIRA\"\r\n"
                   "\r\n"
                   "--FRONTEIRA\r\n"
                   "Content-Type: text/html; charset=UTF-8\r\n"
                   "Content-Transfer-Encoding: base64\r\n"
                   "\r\n"
                   "b2k=\r\n"
                   "--FRONTEIRA\r\n"
                   "Content-Type: text/plain; charset=UTF-8\r\n"
                   "Content-Disposition: attachment; filename*=UTF-8''relat%C3%B3rio%20via-email.txt\r\n"
                   "Content-Transfer-Encoding: base64\r\n"
                   "\r\n"
                   "bGluaGENCg==\r\n"
                   "--FRONTEIRA\r\n"
                   "Content-Type: text/html; charset=UTF-8\r\n"
                   "Content-Disposition: attachment; filename=\"AlertaPagar.html\"\r\n"
                   "Content-Transfer-Encoding: base64\r\n"
                   "\r\n"
                   "PHRhYmxlPg==\r\n"
                   "--FRONTEIRA--\r\n"));
}

TEST(Mime, AssuntoLongoEmPalavrasCodificadasCurtas)
{
    // An encoded word holds at most 75 characters, 12 of them the frame "=?UTF-8?B?" and "?=".
    // That leaves room for 60 base64 characters, or 45 bytes, so 80 bytes need two words. A cut at
    // 45 would split a two-byte "ç".
    const QString assunto(40, QChar(0x00E7)); // 40 × "ç", 80 bytes
    const QByteArray c = cabecalhoCodificado(assunto);
    const QList<QByteArray> linhas = c.split('\n');
    ASSERT_EQ(linhas.size(), 2);
    QByteArray juntos;
    for (const QByteArray &l : linhas) {
        const QByteArray p = l.trimmed();
        EXPECT_LE(p.size(), 75) << p.constData();
        ASSERT_TRUE(p.startsWith("=?UTF-8?B?") && p.endsWith("?=")) << p.constData();
        // Each word holds whole characters: it decodes on its own.
        const QByteArray bytes = QByteArray::fromBase64(p.mid(10, p.size() - 12));
        EXPECT_FALSE(QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter));
        // Joined again, the words must give the subject back, so nothing is lost or doubled where
        // it was cut.
        juntos += bytes;
    }
    EXPECT_EQ(QString::fromUtf8(juntos), assunto);
    // A plain text that looks like an encoded word is encoded itself.
    EXPECT_EQ(cabecalhoCodificado(QStringLiteral("=?x?=")), QByteArray("=?UTF-8?B?PT94Pz0=?="));
}

TEST(Mime, Base64EmLinhasDe76)
{
    // 100 bytes make 136 base64 characters: 57 bytes fill the first line with 76, and the other 43
    // give the 60 of the second, ending in "==".
    const QByteArray b = base64EmLinhas(QByteArray(100, 'a'));
    const QList<QByteArray> l = b.split('\n');
    ASSERT_EQ(l.size(), 3); // two lines and the empty rest after the last CR LF
    EXPECT_EQ(l[0].size(), 77); // 76 and CR
    EXPECT_EQ(l[1], QByteArray("YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYQ==\r"));
}

struct CasoEndereco
{
    const char *texto;
    bool valido;
};

class Enderecos : public ::testing::TestWithParam<CasoEndereco>
{
};

TEST_P(Enderecos, SoUmEnderecoSimples)
{
    EXPECT_EQ(enderecoValido(QString::fromUtf8(GetParam().texto)), GetParam().valido);
}

// The first two are accepted; the others are refused, down to a lone line feed at the end, an
// accent before the "@" or two dots in a row. Tests are named by position because the texts hold
// characters a test name may not have.
INSTANTIATE_TEST_SUITE_P(Tabela, Enderecos,
    ::testing::Values(CasoEndereco { "eu@exemplo.com.br", true }, CasoEndereco { "a.b+c@x-y.com", true },
        CasoEndereco { "eu@exemplo.com\r\nBcc: outro@x.com", false }, CasoEndereco { "eu@exemplo.com\n", false },
        CasoEndereco { "eu @exemplo.com", false }, CasoEndereco { "<eu@exemplo.com>", false },
        CasoEndereco { "eu@exemplo.com>, outro@x.com", false }, CasoEndereco { "eu@x@y.com", false },
        CasoEndereco { "eu@", false }, CasoEndereco { "@exemplo.com", false }, CasoEndereco { "", false },
        CasoEndereco { "joão@exemplo.com", false }, CasoEndereco { "a..b@x.com", false },
        CasoEndereco { "eu@exemplo..com", false }, CasoEndereco { "\"eu\"@x.com", false }),
    [](const auto &info) { return "caso" + std::to_string(info.index); });

struct CasoServidor
{
    const char *texto;
    bool valido;
    // Rows that must be refused leave host and porta out; they are then null and 0, and the test
    // reads them only when a server came back.
    const char *host;
    int porta;
};

class Servidores : public ::testing::TestWithParam<CasoServidor>
{
};

TEST_P(Servidores, HostEPortaOpcional)
{
    const auto s = lerServidor(QString::fromUtf8(GetParam().texto));
    ASSERT_EQ(s.has_value(), GetParam().valido);
    if (s) {
        EXPECT_EQ(s->host, QString::fromLatin1(GetParam().host));
        EXPECT_EQ(s->porta, GetParam().porta);
    }
}

// Ports 0 and 70000 and a colon with nothing after it are refused. As a typed 0 does not get
// through, 0 in the result can only mean that no port was given.
INSTANTIATE_TEST_SUITE_P(Tabela, Servidores,
    ::testing::Values(CasoServidor { "smtp.exemplo.com", true, "smtp.exemplo.com", 0 },
        CasoServidor { "smtp.exemplo.com:465", true, "smtp.exemplo.com", 465 },
        CasoServidor { "127.0.0.1:2525", true, "127.0.0.1", 2525 }, CasoServidor { "smtp.exemplo.com:0", false },
        CasoServidor { "smtp.exemplo.com:70000", false }, CasoServidor { "smtp.exemplo.com:", false },
        CasoServidor { "smtp exemplo.com", false }, CasoServidor { "smtp.exemplo.com\r\n", false },
        CasoServidor { "<smtp.exemplo.com>", false }, CasoServidor { "", false },
        CasoServidor { "smtp.exemplo.com/x", false }, CasoServidor { "user@smtp.exemplo.com", false }),
    [](const auto &info) { return "caso" + std::to_string(info.index); });

// A sender given a value that would break the headers says so and connects nowhere.
class Enviador : public Email
{
};

TEST_F(Enviador, RecusaQuebraDeLinhaAntesDeConectar)
{
    struct Caso
    {
        const char *campo;
        // Spoils one field of a sender whose other fields are good, so the refusal can only come
        // from that field.
        std::function<void(EnviadorSmtp &)> estragar;
    };
    const Caso casos[] = {
        { "assunto", [](EnviadorSmtp &s) { s.assunto = QStringLiteral("Oi\r\nBcc: outro@x.com"); } },
        { "remetente", [](EnviadorSmtp &s) { s.remetente = QStringLiteral("eu@x.com\r\nBcc: outro@x.com"); } },
        { "destinatário", [](EnviadorSmtp &s) { s.destinatario = QStringLiteral("eu@x.com>,<outro@x.com"); } },
        { "servidor", [](EnviadorSmtp &s) { s.servidor = QStringLiteral("smtp.x.com\r\nRCPT TO:<a@b.com>"); } },
        { "anexo",
            [](EnviadorSmtp &s) {
                s.anexos = { Anexo { QStringLiteral("a\r\nb.txt"), "x" } };
            } },
    };
    for (const Caso &c : casos) {
        EnviadorSmtp s;
        s.servidor = QStringLiteral("smtp.x.com");
        s.remetente = s.destinatario = QStringLiteral("eu@x.com");
        s.assunto = QStringLiteral("Oi");
        // Comes after the good values, or they would overwrite the spoiled one.
        c.estragar(s);
        QStringList falhas;
        QObject::connect(&s, &EnviadorSmtp::falhou, [&](const QString &m) { falhas << m; });
        // The refusal is told at once: enviar() answers false and falhou has come exactly once
        // before concluirEnvios() runs.
        EXPECT_FALSE(s.enviar()) << c.campo;
        EXPECT_EQ(falhas.size(), 1) << c.campo;
        // Gives a send that was started after all the time to reach the transport, so that the
        // empty list at the end proves something.
        concluirEnvios();
    }
    EXPECT_TRUE(transporte->envios.empty());
}

TEST_F(Enviador, FalhaDoTransporteChegaComoFalha)
{
    transporte->resposta = { false, QStringLiteral("O servidor recusou o nome de usuário ou a senha.") };
    EnviadorSmtp s;
    s.servidor = QStringLiteral("smtp.x.com:465");
    s.remetente = s.destinatario = QStringLiteral("eu@x.com");
    s.assunto = QStringLiteral("Oi");
    s.usuario = QStringLiteral("eu");
    s.senha = QStringLiteral("segredo");
    int enviados = 0;
    QStringList falhas;
    QObject::connect(&s, &EnviadorSmtp::enviado, [&] { ++enviados; });
    QObject::connect(&s, &EnviadorSmtp::falhou, [&](const QString &m) { falhas << m; });
    // True says only that the send is under way; the server's refusal comes through falhou.
    EXPECT_TRUE(s.enviar());
    concluirEnvios();
    EXPECT_EQ(enviados, 0);
    EXPECT_EQ(falhas, QStringList { QStringLiteral("O servidor recusou o nome de usuário ou a senha.") });
    ASSERT_EQ(transporte->envios.size(), 1u);
    EXPECT_EQ(transporte->envios[0].servidor.host, QStringLiteral("smtp.x.com"));
    EXPECT_EQ(transporte->envios[0].servidor.porta, 465);
    EXPECT_EQ(transporte->envios[0].usuario, QStringLiteral("eu"));
    EXPECT_EQ(transporte->envios[0].senha, QStringLiteral("segredo"));
    EXPECT_EQ(s.pendentes(), 0);
}

// A send whose work throws, or that gets no thread, still ends: told as failed in the program's
// words, and counted under way no more.
TEST_F(Enviador, EnvioQueLancaOuSemLinhaChegaComoFalha)
{
    struct Caso
    {
        const char *nome;
        std::exception_ptr falhaDoEnvio;
        bool semLinha;
        bool entregue; // enviar() answered true
        QString motivo;
    };
    // An exception thrown by the transport leaves enviar() answering true, while a thread that
    // cannot start makes it answer false. Either way falhou comes once, and the "x" of the
    // logic_error is not shown to the user.
    const Caso casos[] = {
        { "sem memória", std::make_exception_ptr(std::bad_alloc()), false, true,
            QStringLiteral("Falta memória. Feche outros programas e tente de novo. (código do sistema 12)") },
        { "erro do programa", std::make_exception_ptr(std::logic_error("x")), false, true,
            QStringLiteral("Não foi possível preparar o envio da mensagem.") },
        { "sem linha de execução", {}, true, false,
            QStringLiteral("O sistema recusou ao programa uma nova linha de execução. Feche outros programas e "
                           "tente de novo.") },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Set on each turn, so that the third case clears the exception left by the second.
        transporte->falha = c.falhaDoEnvio;
        if (c.semLinha)
            plataforma::detalhe::falharNovosFios([] { throw plataforma::FioRecusado(); });
        EnviadorSmtp s;
        s.servidor = QStringLiteral("smtp.x.com");
        s.remetente = s.destinatario = QStringLiteral("eu@x.com");
        s.assunto = QStringLiteral("Oi");
        int enviados = 0;
        QStringList falhas;
        QObject::connect(&s, &EnviadorSmtp::enviado, [&] { ++enviados; });
        QObject::connect(&s, &EnviadorSmtp::falhou, [&](const QString &m) { falhas << m; });
        EXPECT_EQ(s.enviar(), c.entregue);
        // The refusal of new threads is lifted right after enviar(), before concluirEnvios() and
        // the next case.
        plataforma::detalhe::falharNovosFios({});
        concluirEnvios();
        EXPECT_EQ(enviados, 0);
        EXPECT_EQ(falhas, QStringList { c.motivo });
        EXPECT_EQ(s.pendentes(), 0);
    }
    transporte->falha = {};
    EXPECT_TRUE(transporte->envios.empty());
}

} // namespace teste
