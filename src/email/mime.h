#pragma once
// The message as it goes to the SMTP server: its addresses and host checked first, so no typed or
// stored text can add a header or a recipient, then written as MIME (UTF-8, base64 parts, file
// names per RFC 2231) with CR LF line ends.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace correio {

// An address the sender accepts: one "local@domain" of printable ASCII without blanks, angle
// brackets, quotes, commas or semicolons; the domain of letters, digits, dots and hyphens.
bool enderecoValido(const QString &endereco);

// The SMTP server as typed: a host name (letters, digits, dots, hyphens) or an IPv4 address, with
// an optional ":port" (1 to 65535). No CR, LF, "<", ">" or blanks, nothing else.
struct Servidor
{
    QString host;
    int porta = 0; // 0: none typed
};
std::optional<Servidor> lerServidor(const QString &texto);

// Whether a one-line header text (a subject, a file name) is free of line breaks and other control
// characters.
bool textoDeCabecalhoValido(const QString &texto);

struct Anexo
{
    QString nome; // the file name the reader sees
    QByteArray dados;
};

struct Mensagem
{
    QString remetente; // the address alone: "nome@dominio"
    QString destinatario;
    QString assunto;
    QString corpoHtml;
    std::vector<Anexo> anexos;
};

// Why a message cannot be written; empty when it can.
QString problemaDaMensagem(const Mensagem &m);

// The fixed parts of a written message, given by the sender (random) or a test (literal).
struct Envelope
{
    QDateTime quando;
    QByteArray idMensagem; // "<...@...>"
    QByteArray fronteira; // the multipart boundary
};
Envelope novoEnvelope(const QDateTime &quando);

// The whole message, headers and body, CR LF throughout. The message must be valid
// (problemaDaMensagem empty): nothing is checked here.
QByteArray montarMime(const Mensagem &m, const Envelope &e);

// Pieces, for the tests of each rule.
QByteArray cabecalhoCodificado(const QString &texto); // RFC 2047 when not plain ASCII
QByteArray parametroNomeArquivo(const QString &nome); // filename="..." or filename*=UTF-8''...
QByteArray base64EmLinhas(const QByteArray &dados); // 76 columns, CR LF after each line
QByteArray dataRfc5322(const QDateTime &quando);

} // namespace correio
