/*
 * Checks addresses, servers and header texts, and writes a message out as MIME bytes. The checks
 * come first: problemaDaMensagem returns a text for the user, and montarMime relies on its having
 * found nothing, since it puts the addresses into the headers as they are. The random and
 * time-dependent parts are made apart by novoEnvelope, so montarMime gives the same bytes for the
 * same message and envelope.
 */
#include "email/mime.h"

#include <QRandomGenerator>
#include <QTimeZone>

namespace correio {

namespace {

bool letraOuDigito(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool rotuloValido(const QString &r)
{
    if (r.isEmpty() || r.size() > 63 || r.startsWith(QLatin1Char('-')) || r.endsWith(QLatin1Char('-')))
        return false;
    for (QChar c : r)
        if (!letraOuDigito(c) && c != QLatin1Char('-'))
            return false;
    return true;
}

// An empty label is refused, so "a..b" and a trailing dot fail. A single label such as "localhost"
// passes.
bool dominioValido(const QString &d)
{
    if (d.isEmpty() || d.size() > 253)
        return false;
    const QStringList rotulos = d.split(QLatin1Char('.'));
    for (const QString &r : rotulos)
        if (!rotuloValido(r))
            return false;
    return true;
}

// Printable ASCII that may stand in the local part without quoting (RFC 5322 atext and dots).
bool caractereLocal(QChar c)
{
    if (letraOuDigito(c))
        return true;
    static const QString extras = QStringLiteral("!#$%&'*+-/=?^_`{|}~.");
    return extras.contains(c);
}

} // namespace

bool enderecoValido(const QString &endereco)
{
    if (endereco.size() > 254)
        return false;
    const qsizetype arroba = endereco.indexOf(QLatin1Char('@'));
    // indexOf gives -1 with no "@" and 0 with nothing before it; both fail here. The second test
    // refuses a further "@".
    if (arroba <= 0 || arroba != endereco.lastIndexOf(QLatin1Char('@')))
        return false;
    const QString local = endereco.left(arroba);
    const QString dominio = endereco.mid(arroba + 1);
    if (local.size() > 64 || local.startsWith(QLatin1Char('.')) || local.endsWith(QLatin1Char('.'))
        || local.contains(QStringLiteral("..")))
        return false;
    for (QChar c : local)
        if (!caractereLocal(c))
            return false;
    return dominioValido(dominio);
}

// Accepts "host" or "host:port": "smtp.example.com:587" gives port 587, and without a colon the
// port keeps its default. Text after the first colon must be digits, so a second colon is refused.
// Spaces are not trimmed here.
std::optional<Servidor> lerServidor(const QString &texto)
{
    Servidor s;
    QString host = texto;
    const qsizetype doisPontos = texto.indexOf(QLatin1Char(':'));
    if (doisPontos >= 0) {
        const QString porta = texto.mid(doisPontos + 1);
        // Five digits at most keep toInt() from overflowing; the range test below then refuses 0
        // and 70000.
        if (porta.isEmpty() || porta.size() > 5)
            return std::nullopt;
        for (QChar c : porta)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        s.porta = porta.toInt();
        if (s.porta < 1 || s.porta > 65535)
            return std::nullopt;
        host = texto.left(doisPontos);
    }
    if (!dominioValido(host))
        return std::nullopt;
    s.host = host;
    return s;
}

// Refuses control characters and the Unicode line and paragraph separators. A line break let
// through would end the header and start another. An empty text passes.
bool textoDeCabecalhoValido(const QString &texto)
{
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

// An empty result means no problem; otherwise the first one found is described.
QString problemaDaMensagem(const Mensagem &m)
{
    if (!enderecoValido(m.remetente))
        return QStringLiteral("O endereço do remetente não é válido.");
    if (!enderecoValido(m.destinatario))
        return QStringLiteral("O endereço do destinatário não é válido.");
    if (!textoDeCabecalhoValido(m.assunto))
        return QStringLiteral("O assunto contém quebras de linha ou caracteres de controle.");
    for (const Anexo &a : m.anexos)
        if (a.nome.isEmpty() || !textoDeCabecalhoValido(a.nome) || a.nome.contains(QLatin1Char('/'))
            || a.nome.contains(QLatin1Char('\\')))
            return QStringLiteral("O nome do anexo não é válido.");
    return {};
}

Envelope novoEnvelope(const QDateTime &quando)
{
    QRandomGenerator *r = QRandomGenerator::system();
    auto aleatorio = [r] {
        QByteArray b(16, Qt::Uninitialized);
        // Four 32-bit words fill the 16 bytes, which become 32 hexadecimal digits. Each call draws
        // new ones, so identifier and boundary differ.
        r->fillRange(reinterpret_cast<quint32 *>(b.data()), 4);
        return b.toHex();
    };
    Envelope e;
    e.quando = quando;
    e.idMensagem = "<" + aleatorio() + "@quillon.invalid>";
    e.fronteira = "=_quillon_" + aleatorio();
    return e;
}

QByteArray cabecalhoCodificado(const QString &texto)
{
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() >= 0x80)
            ascii = false;
    // "=?" in a plain text would read as an encoded word: encode it too.
    if (ascii && !texto.contains(QStringLiteral("=?")))
        return texto.toLatin1();
    // Encoded words of at most 75 characters, split between whole characters.
    QByteArray saida;
    QByteArray pedaco;
    const auto fechar = [&] {
        if (pedaco.isEmpty())
            return;
        // A line break and a space fold the header; readers drop the white space between
        // neighbouring encoded words, so the text joins up again.
        if (!saida.isEmpty())
            saida += "\r\n ";
        saida += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
        pedaco.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QString ch = texto.at(i);
        // Keeps a surrogate pair together, as half of one has no UTF-8 form.
        if (texto.at(i).isHighSurrogate() && i + 1 < texto.size())
            ch += texto.at(++i);
        const QByteArray bytes = ch.toUtf8();
        // Base64 turns 45 bytes into 60 characters, and the 12 around them make 72, within the
        // limit of 75. A character that would bring the piece to 46 bytes closes it first.
        if ((pedaco.size() + bytes.size() + 2) / 3 * 4 > 60)
            fechar();
        pedaco += bytes;
    }
    fechar();
    return saida;
}

// Plain names go in quotes, spaces included. Others are encoded: "relatório.txt" becomes
// filename*=UTF-8''relat%C3%B3rio.txt.
QByteArray parametroNomeArquivo(const QString &nome)
{
    bool simples = true;
    for (QChar c : nome) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7F || u == '"' || u == '\\' || u == '%' || u == '*' || u == '\'')
            simples = false;
    }
    if (simples)
        return "filename=\"" + nome.toLatin1() + "\"";
    // RFC 2231: every byte outside the attribute characters percent-encoded.
    const QByteArray codificado = nome.toUtf8().toPercentEncoding(QByteArray("!#$&+-.^_`|~"));
    return "filename*=UTF-8''" + codificado;
}

// Lines of 76 characters, each ended by CRLF, the last one too, so a boundary can follow directly.
// Empty data gives no line at all.
QByteArray base64EmLinhas(const QByteArray &dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray saida;
    saida.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        saida += b.mid(i, 76);
        saida += "\r\n";
    }
    return saida;
}

// Day and month names are fixed English ones, as the format asks, whatever the locale. The date
// must be valid, because its weekday and month index the tables. An offset of -10800 seconds is
// -180 minutes and gives "-0300"; the sign is written apart so that "-0330" comes out right as
// well.
QByteArray dataRfc5322(const QDateTime &quando)
{
    static const char *dias[] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
    static const char *meses[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const QDate d = quando.date();
    const QTime t = quando.time();
    const int deslocamento = quando.offsetFromUtc() / 60;
    const int abs = deslocamento < 0 ? -deslocamento : deslocamento;
    return QByteArray(dias[d.dayOfWeek() - 1]) + ", " + QByteArray::number(d.day()) + " " + meses[d.month() - 1] + " "
        + QByteArray::number(d.year()) + " " + t.toString(QStringLiteral("HH:mm:ss")).toLatin1() + " "
        + (deslocamento < 0 ? "-" : "+") + QString::asprintf("%02d%02d", abs / 60, abs % 60).toLatin1();
}

namespace {

QByteArray tipoDoAnexo(const QString &nome)
{
    const QString n = nome.toLower();
    if (n.endsWith(QStringLiteral(".txt")))
        return "text/plain; charset=UTF-8";
    if (n.endsWith(QStringLiteral(".html")) || n.endsWith(QStringLiteral(".htm")))
        return "text/html; charset=UTF-8";
    return "application/octet-stream";
}

// Brings its own headers and blank line, so it serves both as a part and as the end of the main
// headers.
QByteArray parteHtml(const QString &html)
{
    return "Content-Type: text/html; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "\r\n"
        + base64EmLinhas(html.toUtf8());
}

} // namespace

QByteArray montarMime(const Mensagem &m, const Envelope &e)
{
    QByteArray s;
    s += "Date: " + dataRfc5322(e.quando) + "\r\n";
    s += "From: <" + m.remetente.toLatin1() + ">\r\n";
    s += "To: <" + m.destinatario.toLatin1() + ">\r\n";
    s += "Subject: " + cabecalhoCodificado(m.assunto) + "\r\n";
    s += "Message-ID: " + e.idMensagem + "\r\n";
    s += "MIME-Version: 1.0\r\n";
    if (m.anexos.empty()) {
        // The part's headers continue the message's own, so no blank line may come before them.
        s += parteHtml(m.corpoHtml);
        return s;
    }
    s += "Content-Type: multipart/mixed; boundary=\"" + e.fronteira + "\"\r\n";
    s += "\r\n";
    // Base64 has no hyphen, so no line of a part can be mistaken for a boundary.
    s += "--" + e.fronteira + "\r\n";
    s += parteHtml(m.corpoHtml);
    for (const Anexo &a : m.anexos) {
        s += "--" + e.fronteira + "\r\n";
        s += "Content-Type: " + tipoDoAnexo(a.nome) + "\r\n";
        s += "Content-Disposition: attachment; " + parametroNomeArquivo(a.nome) + "\r\n";
        s += "Content-Transfer-Encoding: base64\r\n";
        s += "\r\n";
        s += base64EmLinhas(a.dados);
    }
    // The two closing hyphens mark the end of the last part.
    s += "--" + e.fronteira + "--\r\n";
    return s;
}

} // namespace correio
