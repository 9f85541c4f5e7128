/*
 * Hands a checked message to an SMTP server without blocking the thread that asks.
 * EnviadorSmtp::enviar checks the values, writes the MIME text and starts a task that waits for
 * the previous send of the same queue and then calls the transport; the outcome returns as a
 * signal. The transport and the two test settings are shared by the whole program under the lock
 * of trava(), while each queue has its own. Two atomic flags, the program's and the sender's, are
 * polled by libcurl's progress callback and end a transfer under way.
 */
#include "email/smtp.h"

#include "platform/aparte.h"
#include "platform/causas.h"
#include "platform/sistema.h"

#include <atomic>
#include <cerrno>
#include <curl/curl.h>
#include <mutex>

namespace correio {

namespace {

// Guards transporteInstalado, autoridadesDeTeste and esperaDeTeste, which hand out bare
// references: take it before touching them.
std::mutex &trava()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<Transporte> &transporteInstalado()
{
    static std::shared_ptr<Transporte> t;
    return t;
}

QString &autoridadesDeTeste()
{
    static QString a;
    return a;
}

int &esperaDeTeste()
{
    static int ms = 0;
    return ms;
}

std::atomic<bool> &encerrando()
{
    static std::atomic<bool> e { false };
    return e;
}

// The messages of a queue go out one after another, in order: each send's task waits first for
// the end of the one asked before it, whose end `ultima` holds, under `trava`.
struct Fila
{
    std::mutex trava;
    plataforma::Espera ultima;
};

Fila &fila(FilaEnvio f)
{
    static Fila usuario, alertas;
    return f == FilaEnvio::Alertas ? alertas : usuario;
}

// Waiting for the last send of a queue is enough, as its task began by waiting for the one before
// it. The Espera is copied under the lock and waited on outside it, or a thread calling enviar
// would be held at that lock until the mail had gone.
void aguardarFilas()
{
    for (const FilaEnvio f : { FilaEnvio::Usuario, FilaEnvio::Alertas }) {
        plataforma::Espera e;
        {
            const std::lock_guard g(fila(f).trava);
            e = fila(f).ultima;
        }
        e.esperar();
    }
}

// The place reached in a message being uploaded. It borrows the bytes, so the Envio must outlive
// curl_easy_perform.
struct Leitura
{
    const QByteArray *dados;
    qsizetype posicao = 0;
};

// libcurl's read callback: copies the next piece and moves the place on. With 100000 bytes and a
// buffer of 65536, the first call gives 65536, the second 34464, and a further one 0, which
// libcurl takes as the end of the message.
size_t lerMensagem(char *destino, size_t tamanho, size_t n, void *usuario)
{
    auto *l = static_cast<Leitura *>(usuario);
    const qsizetype resta = l->dados->size() - l->posicao;
    const qsizetype quanto = std::min<qsizetype>(resta, qsizetype(tamanho * n));
    if (quanto > 0) {
        memcpy(destino, l->dados->constData() + l->posicao, size_t(quanto));
        l->posicao += quanto;
    }
    return size_t(quanto);
}

int progresso(void *cancelar, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Non-zero aborts the transfer: the program is ending, or the user cancelled this send.
    const auto *c = static_cast<const std::atomic<bool> *>(cancelar);
    return encerrando().load() || (c && c->load()) ? 1 : 0;
}

// The reason in the user's words; the library's own text, in English, is for the log alone.
QString motivoDe(CURLcode c)
{
    QString m;
    switch (c) {
    case CURLE_LOGIN_DENIED:
        m = QStringLiteral("O servidor recusou o nome de usuário ou a senha.");
        break;
    // Comes from CURLUSESSL_ALL, which enviar sets only when there is a user name.
    case CURLE_USE_SSL_FAILED:
        m = QStringLiteral("O servidor não oferece conexão segura (STARTTLS); a senha não foi enviada.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        m = QStringLiteral("O certificado do servidor não pôde ser verificado.");
        break;
    case CURLE_SSL_CONNECT_ERROR:
        m = QStringLiteral("Não foi possível estabelecer a conexão segura com o servidor.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        m = QStringLiteral("O servidor de e-mail não foi encontrado.");
        break;
    case CURLE_COULDNT_CONNECT:
        m = QStringLiteral("Não foi possível conectar ao servidor de e-mail.");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        m = QStringLiteral("O servidor de e-mail não respondeu a tempo.");
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        m = QStringLiteral("A conexão com o servidor de e-mail foi interrompida.");
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        m = QStringLiteral("O envio foi interrompido.");
        break;
    default:
        m = QStringLiteral("O servidor de e-mail recusou a mensagem.");
        break;
    }
    return m;
}

} // namespace

void TransporteCurl::definirAutoridadesDeTeste(const QString &arquivoPem)
{
    const std::lock_guard l(trava());
    autoridadesDeTeste() = arquivoPem;
}

void TransporteCurl::definirEsperaDeTeste(int milissegundos)
{
    const std::lock_guard l(trava());
    esperaDeTeste() = milissegundos;
}

ResultadoEnvio TransporteCurl::enviar(const Envio &envio)
{
    // curl_global_init must run before any handle is made, and the two queues may get here at the
    // same time on different workers.
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, void (*)(CURL *)> c(curl_easy_init(), curl_easy_cleanup);
    if (!c)
        return { false, QStringLiteral("Não foi possível preparar o envio.") };
    // Port 465 speaks TLS from the first byte, so it takes the smtps scheme; another port starts
    // plain and may rise to TLS by STARTTLS. No typed port (0) gives smtp on 587.
    const int porta = envio.servidor.porta ? envio.servidor.porta : PortaPadrao;
    const bool implicito = porta == PortaTlsImplicito;
    const QByteArray url = QByteArray(implicito ? "smtps://" : "smtp://") + envio.servidor.host.toLatin1() + ":"
        + QByteArray::number(porta);
    const QByteArray de = "<" + envio.remetente.toLatin1() + ">";
    const QByteArray para = "<" + envio.destinatario.toLatin1() + ">";
    const QByteArray usuario = envio.usuario.toUtf8();
    const QByteArray senha = envio.senha.toUtf8();
    QString autoridades;
    long espera;
    {
        // Copied out under the lock, which is let go before the transfer: held through it, the
        // other queue's send and transporteAtual would wait for the network.
        const std::lock_guard l(trava());
        autoridades = autoridadesDeTeste();
        espera = esperaDeTeste() > 0 ? esperaDeTeste() : 30000L;
    }
    const QByteArray ca = autoridades.toLocal8Bit();
    // libcurl keeps only pointers to this buffer, to leitura and to destinos, so they must live
    // until the transfer ends; the option strings it copies.
    char erro[CURL_ERROR_SIZE] = {};
    Leitura leitura { &envio.mime };
    std::unique_ptr<curl_slist, void (*)(curl_slist *)> destinos(
        curl_slist_append(nullptr, para.constData()), curl_slist_free_all);

    CURL *h = c.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Without this libcurl may use signals for its time limits, which does not suit a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, destinos.get());
    // Certificates checked against the system's store (and, in the tests only, their own authority).
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    if (!envio.usuario.isEmpty()) {
        // A login only over an encrypted connection: without STARTTLS the send fails before AUTH.
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
    } else {
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    }
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, lerMensagem);
    curl_easy_setopt(h, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(envio.mime.size()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, espera);
    // A large message on a slow line may take long; a line that stalls does not.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // With the limit of 1 above, a transfer averaging under 1 byte per second for 60 seconds ends
    // as CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progresso);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool> *>(envio.cancelar.get()));

    const CURLcode r = curl_easy_perform(h);
    if (r == CURLE_OK)
        return { true, {} };
    qWarning("envio de e-mail a %s: %s", url.constData(), *erro ? erro : curl_easy_strerror(r));
    return { false, motivoDe(r) };
}

// Sends already queued hold their own pointer to the former transport, so a change here touches
// only later ones.
void instalarTransporte(std::shared_ptr<Transporte> t)
{
    const std::lock_guard l(trava());
    transporteInstalado() = std::move(t);
}

std::shared_ptr<Transporte> transporteAtual()
{
    const std::lock_guard l(trava());
    if (!transporteInstalado())
        transporteInstalado() = std::make_shared<TransporteCurl>();
    return transporteInstalado();
}

void aguardarEnvios()
{
    aguardarFilas();
}

// The flag goes up before the wait, so that a libcurl transfer under way stops at its next
// progress call and those queued behind it stop soon after they start. It comes down only after
// the wait on both queues, so that later sends can go out.
void interromperEnvios()
{
    encerrando() = true;
    aguardarFilas();
    encerrando() = false;
}

EnviadorSmtp::EnviadorSmtp(QObject *parent, FilaEnvio fila)
    : QObject(parent)
    , m_fila(fila)
    , m_cancelar(std::make_shared<std::atomic<bool>>(false))
{
}

void EnviadorSmtp::cancelar()
{
    // The sends already handed over keep the flag they were given; later ones get a new one.
    m_cancelar->store(true);
    m_cancelar = std::make_shared<std::atomic<bool>>(false);
}

// Refuses with the first problem found: the message, then the server, then the user name. The
// values are copied and the MIME text written on the caller's thread, so the fields can be changed
// as soon as this returns.
bool EnviadorSmtp::enviar()
{
    Mensagem m;
    m.remetente = remetente;
    m.destinatario = destinatario;
    m.assunto = assunto;
    m.corpoHtml = corpoHtml;
    m.anexos = anexos;
    QString problema = problemaDaMensagem(m);
    const std::optional<Servidor> s = lerServidor(servidor);
    if (problema.isEmpty() && !s)
        problema = QStringLiteral("O servidor de e-mail não é válido.");
    if (problema.isEmpty() && !textoDeCabecalhoValido(usuario))
        problema = QStringLiteral("O nome de usuário contém caracteres de controle.");
    if (!problema.isEmpty()) {
        Q_EMIT falhou(problema);
        return false;
    }
    Envio envio;
    envio.servidor = *s;
    envio.usuario = usuario;
    envio.senha = senha;
    envio.remetente = remetente;
    envio.destinatario = destinatario;
    envio.mime = montarMime(m, novoEnvelope(plataforma::sistema::agora()));
    envio.cancelar = m_cancelar;
    std::shared_ptr<Transporte> t = transporteAtual();
    Fila &f = fila(m_fila);
    try {
        // The lock spans from reading f.ultima to replacing it; otherwise two senders on one queue
        // could both wait for the same send and then go out together.
        const std::lock_guard g(f.trava);
        // Let go at once: a sender closed meanwhile is told nothing, and its mail still goes.
        plataforma::Tarefa<ResultadoEnvio> tarefa = plataforma::iniciarTarefa(
            this,
            [t, envio = std::move(envio), anterior = f.ultima](std::stop_token parar) {
                anterior.esperar();
                // Asked to stop by the program's end: the sends under way are cut short as by
                // interromperEnvios, and those waiting never connect.
                const std::stop_callback encerrar(parar, [] { encerrando() = true; });
                ResultadoEnvio r;
                if (envio.cancelar->load() || parar.stop_requested())
                    r.cancelado = true; // cancelled while it waited its turn: nothing connects
                else
                    r = t->enviar(envio);
                // A cut transfer comes back from the transport as a failure, and the flag tells
                // that the sender asked for it. A message the server had already taken keeps
                // enviado, however late the cancel.
                if (!r.enviado && envio.cancelar->load())
                    r.cancelado = true;
                return r;
            },
            [this](plataforma::Desfecho<ResultadoEnvio> d) {
                // Lowered before any signal, so that a slot reading pendentes() no longer counts
                // this send.
                --m_pendentes;
                ResultadoEnvio r;
                try {
                    r = d.valor();
                } catch (const plataforma::FioRecusado &e) {
                    r.motivo = QString::fromUtf8(e.what());
                } catch (const std::bad_alloc &) {
                    r.motivo = plataforma::causa::doSistema(ENOMEM);
                } catch (...) {
                    r.motivo = QStringLiteral("Não foi possível preparar o envio da mensagem.");
                }
                if (r.enviado)
                    Q_EMIT enviado();
                else if (r.cancelado)
                    Q_EMIT cancelado();
                else
                    Q_EMIT falhou(r.motivo);
            });
        // Counted once it runs: a send that never started is waited for by no one.
        ++m_pendentes;
        f.ultima = tarefa.espera();
        tarefa.soltar();
    } catch (const plataforma::FioRecusado &e) {
        // Outside the queue's lock: whoever hears it may send again.
        Q_EMIT falhou(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace correio
