#include "email/smtp.h"

#include "platform/sistema.h"

#include <QCoreApplication>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace correio {

namespace {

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

} // namespace

// One message to send: which sender asked (its number), through what, and the message.
struct TarefaEnvio
{
    quint64 remetente;
    std::shared_ptr<Transporte> transporte;
    Envio envio;
};

// How a message ended, for the sender that asked.
struct FimEnvio
{
    quint64 remetente;
    ResultadoEnvio resultado;
};

// The ends of the sends, handed from the workers to the thread that asked: taken under the lock,
// and that thread woken by a queued call of `entregar` (asked for by name: what carries the call
// across is Qt's alone, the values go through the lock, which ThreadSanitizer sees).
class EntregaEnvios : public QObject
{
    Q_OBJECT
public:
    void por(FimEnvio f)
    {
        {
            const std::lock_guard g(m_trava);
            m_fins.push_back(std::move(f));
        }
        QMetaObject::invokeMethod(this, "entregar", Qt::QueuedConnection);
    }
    // On the asking thread only: the sender of a number, while it lives.
    std::unordered_map<quint64, QPointer<EnviadorSmtp>> remetentes;

    Q_INVOKABLE void entregar();

private:
    std::mutex m_trava;
    std::deque<FimEnvio> m_fins;
};

namespace {

// Made on the thread of the first send (the window's), and never deleted: a worker may still hand
// over an end while the program closes.
EntregaEnvios &entrega()
{
    static EntregaEnvios *e = new EntregaEnvios;
    return *e;
}

// The worker of one queue: a thread that sends the queue's messages one after another, in the
// order asked, while there are any, then ends; the next message starts another. Its values are
// the lock's.
class FilaDeEnvio
{
public:
    // At the program's end: a send still talking to its server is cut short, and its thread joined.
    ~FilaDeEnvio()
    {
        encerrando() = true;
        aguardar();
    }

    void por(TarefaEnvio t)
    {
        const std::lock_guard g(m_trava);
        m_tarefas.push_back(std::move(t));
        if (m_trabalhando)
            return;
        // One that ended has let go of the lock for good: its join is at once.
        if (m_fio.joinable())
            m_fio.join();
        m_trabalhando = true;
        m_fio = std::thread([this] { trabalhar(); });
    }
    // Until the queue is empty and its thread has ended.
    void aguardar()
    {
        std::unique_lock g(m_trava);
        m_mudou.wait(g, [this] { return !m_trabalhando; });
        if (m_fio.joinable())
            m_fio.join();
    }

private:
    void trabalhar()
    {
        std::unique_lock g(m_trava);
        while (!m_tarefas.empty()) {
            TarefaEnvio t = std::move(m_tarefas.front());
            m_tarefas.pop_front();
            g.unlock();
            ResultadoEnvio r;
            if (t.envio.cancelar->load())
                r.cancelado = true; // cancelled while it waited its turn: nothing connects
            else
                r = t.transporte->enviar(t.envio);
            if (!r.enviado && t.envio.cancelar->load())
                r.cancelado = true;
            entrega().por({ t.remetente, std::move(r) });
            // The message and its password let go here, before the next one.
            t = {};
            g.lock();
        }
        m_trabalhando = false;
        m_mudou.notify_all();
    }

    std::mutex m_trava;
    std::condition_variable m_mudou;
    std::deque<TarefaEnvio> m_tarefas;
    bool m_trabalhando = false;
    std::thread m_fio;
};

FilaDeEnvio &fila(FilaEnvio f)
{
    static FilaDeEnvio usuario;
    static FilaDeEnvio alertas;
    return f == FilaEnvio::Alertas ? alertas : usuario;
}

void aguardarFilas()
{
    fila(FilaEnvio::Usuario).aguardar();
    fila(FilaEnvio::Alertas).aguardar();
}

} // namespace

void EntregaEnvios::entregar()
{
    std::deque<FimEnvio> fins;
    {
        const std::lock_guard g(m_trava);
        fins.swap(m_fins);
    }
    for (const FimEnvio &f : fins) {
        const auto i = remetentes.find(f.remetente);
        if (i == remetentes.end())
            continue;
        const QPointer<EnviadorSmtp> eu = i->second;
        remetentes.erase(i);
        if (eu)
            eu->terminou(f.resultado);
    }
}

namespace {

struct Leitura
{
    const QByteArray *dados;
    qsizetype posicao = 0;
};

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
    QMutexLocker l(&trava());
    esperaDeTeste() = milissegundos;
}

ResultadoEnvio TransporteCurl::enviar(const Envio &envio)
{
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, void (*)(CURL *)> c(curl_easy_init(), curl_easy_cleanup);
    if (!c)
        return { false, QStringLiteral("Não foi possível preparar o envio.") };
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
        const std::lock_guard l(trava());
        autoridades = autoridadesDeTeste();
        espera = esperaDeTeste() > 0 ? esperaDeTeste() : 30000L;
    }
    const QByteArray ca = autoridades.toLocal8Bit();
    char erro[CURL_ERROR_SIZE] = {};
    Leitura leitura { &envio.mime };
    std::unique_ptr<curl_slist, void (*)(curl_slist *)> destinos(
        curl_slist_append(nullptr, para.constData()), curl_slist_free_all);

    CURL *h = c.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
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
    static quint64 numeros = 0;
    const quint64 numero = ++numeros;
    entrega().remetentes.emplace(numero, QPointer<EnviadorSmtp>(this));
    ++m_pendentes;
    fila(m_fila).por({ numero, transporteAtual(), std::move(envio) });
    return true;
}

void EnviadorSmtp::terminou(const ResultadoEnvio &r)
{
    --m_pendentes;
    if (r.enviado)
        Q_EMIT enviado();
    else if (r.cancelado)
        Q_EMIT cancelado();
    else
        Q_EMIT falhou(r.motivo);
}

} // namespace correio

#include "smtp.moc"
