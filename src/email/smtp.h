#pragma once
// The SMTP sender: one message at a time over libcurl in a worker thread, "sent" or "failed" as
// signals on the thread that asked. With a user name the connection must be encrypted (STARTTLS
// required, or implicit TLS on port 465) and the server's certificate is checked against the
// system's store; the password never crosses in the clear.
#include "email/mime.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace correio {

// What goes to the transport: where, who logs in, and the written message.
struct Envio
{
    Servidor servidor;
    QString usuario; // empty: no login
    QString senha;
    QString remetente; // the addresses alone
    QString destinatario;
    QByteArray mime;
    // Set by the sender's cancel: the transport stops talking to the server as soon as it sees it.
    std::shared_ptr<const std::atomic<bool>> cancelar;
};

struct ResultadoEnvio
{
    bool enviado = false;
    QString motivo; // why it failed, in words for the user; empty when sent
    bool cancelado = false; // stopped by the sender's cancel, not by the server or the line
};

// The network behind the sender (a fake in the tests). Runs on the worker thread.
class Transporte
{
public:
    virtual ~Transporte() = default;
    virtual ResultadoEnvio enviar(const Envio &envio) = 0;
};

// The real transport: libcurl.
class TransporteCurl : public Transporte
{
public:
    ResultadoEnvio enviar(const Envio &envio) override;

    // The port used when none is typed: 587 (submission, STARTTLS).
    static constexpr int PortaPadrao = 587;
    static constexpr int PortaTlsImplicito = 465;
    // A file of extra certificate authorities trusted beside the system's store: set only by the
    // tests, whose local server's certificate is made at run time. Verification stays on.
    static void definirAutoridadesDeTeste(const QString &arquivoPem);
    // How long the connection may take until the server greets, in milliseconds: shortened only by
    // the tests, whose silent servers would hold them 30 s; 0 puts back the 30 s.
    static void definirEsperaDeTeste(int milissegundos);
};

// The transport every new sender uses; the tests install a fake (nullptr puts back libcurl).
void instalarTransporte(std::shared_ptr<Transporte> t);
std::shared_ptr<Transporte> transporteAtual();

// Waits for the sends still under way (the tests).
void aguardarEnvios();
// Cuts short the sends still talking to their server and waits for them (the end of the program).
void interromperEnvios();

// Which worker a sender's mails go out on: the user's own mails never wait behind the alert mails
// (whose server may be slow or silent), nor these behind those.
enum class FilaEnvio {
    Usuario,
    Alertas,
};

// The sender of one window: its values stay set until changed. A send writes the message at once
// (the attachments are held in memory, never left on disk) and goes out beside the window's thread,
// a task of the pool that owns its copy of what goes (Envio); the sends of one queue go out one
// after another, in the order asked. The sender and its count of sends are its own thread's; each
// outcome comes back to that thread by a queued call, and is dropped if the sender is gone.
class EnviadorSmtp : public QObject
{
    Q_OBJECT
public:
    explicit EnviadorSmtp(QObject *parent = nullptr, FilaEnvio fila = FilaEnvio::Usuario);

    QString servidor; // as typed: "host" or "host:port"
    QString remetente; // the address alone
    QString destinatario;
    QString assunto;
    QString usuario;
    QString senha;
    QString corpoHtml;
    std::vector<Anexo> anexos;

    // Checks the values and hands the message to the worker. False, with `falhou` already
    // signalled, when a value is refused or no thread can be had for the send (nothing is sent,
    // nothing connects).
    bool enviar();
    // Sends under way from this sender.
    int pendentes() const { return m_pendentes; }
    // Stops this sender's sends under way: one talking to its server is cut short, one still
    // waiting never starts. Each ends with `cancelado` (with `enviado` only if the server had
    // already taken the whole message). Later sends go out as usual.
    void cancelar();

Q_SIGNALS:
    void enviado();
    void falhou(const QString &motivo);
    void cancelado();

private:
    FilaEnvio m_fila;
    int m_pendentes = 0;
    std::shared_ptr<std::atomic<bool>> m_cancelar;
};

} // namespace correio
