#include "output/escritor.h"

#include "platform/aparte.h"

#include <QFileDevice>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <vector>

namespace saida {

namespace {
// A file gets its bytes in large writes: fewer calls, and the system lays the file out at once.
constexpr qsizetype BlocoArquivo = 1024 * 1024;
constexpr qsizetype BlocoMemoria = 64 * 1024;

// A file's buffers, kept from one export to the next by the thread that used them: on these
// machines the first touch of fresh memory costs more than the bytes written into it.
constexpr size_t BlocosGuardados = 2;
std::vector<std::unique_ptr<char[]>> &blocosGuardados()
{
    thread_local std::vector<std::unique_ptr<char[]>> b;
    return b;
}

std::unique_ptr<char[]> novoBloco(qsizetype n)
{
    std::vector<std::unique_ptr<char[]>> &g = blocosGuardados();
    if (n == BlocoArquivo && !g.empty()) {
        std::unique_ptr<char[]> b = std::move(g.back());
        g.pop_back();
        return b;
    }
    // No zeroing: every byte is written before it is handed on.
    return std::unique_ptr<char[]>(new char[size_t(n)]);
}

void guardarBloco(std::unique_ptr<char[]> b, qsizetype n)
{
    std::vector<std::unique_ptr<char[]>> &g = blocosGuardados();
    if (b && n == BlocoArquivo && g.size() < BlocosGuardados)
        g.push_back(std::move(b));
}

// One UTF-16 text to UTF-8 at o; stops after max code points (all when negative). A lone
// surrogate becomes U+FFFD, a control character a blank. Returns the end of what was written.
char *paraUtf8(char *o, QStringView s, qsizetype max)
{
    const char16_t *p = s.utf16();
    const char16_t *fim = p + s.size();
    while (p < fim && max-- != 0) {
        char32_t c = *p++;
        if (c < 0x80) {
            *o++ = c < 0x20 || c == 0x7F ? ' ' : char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            if (c >= 0xD800 && c <= 0xDFFF) {
                if (c <= 0xDBFF && p < fim && *p >= 0xDC00 && *p <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
                    *o++ = char(0xF0 | (c >> 18));
                    *o++ = char(0x80 | ((c >> 12) & 0x3F));
                    *o++ = char(0x80 | ((c >> 6) & 0x3F));
                    *o++ = char(0x80 | (c & 0x3F));
                    continue;
                }
                c = 0xFFFD;
            }
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    return o;
}

// The bytes that HTML needs written as entities.
constexpr auto Especiais = [] {
    std::array<bool, 256> t {};
    for (unsigned char c : { '&', '<', '>', '"', '\'' })
        t[c] = true;
    return t;
}();

} // namespace

// The task that writes a file's full buffers, one at a time, in the order handed. The Escritor's
// thread owns it; a buffer handed over is the task's until its write has ended (`pendente` false),
// then it comes back by the next entregar. What the two share is under `trava`. The task writes
// every buffer handed, and ends at the Gravador's end alone.
struct Escritor::Gravador
{
    // `falhou`: a write refused before, after which nothing is written.
    Gravador(QFileDevice &d, bool falhou)
        : arquivo(d)
        , falhouAqui(falhou)
        , tarefa(plataforma::iniciarTarefa([this](std::stop_token) { gravar(); }))
    {
    }
    ~Gravador()
    {
        {
            const std::lock_guard g(trava);
            fim = true;
        }
        mudou.notify_all();
        tarefa.esperar();
    }

    // Takes `buffer`'s first `n` bytes to write once the write before has ended; `buffer` becomes
    // one whose write has ended (null at first), with its size in `capacidade`.
    void entregar(std::unique_ptr<char[]> &buffer, qsizetype &capacidade, qsizetype n)
    {
        std::unique_lock l(trava);
        mudou.wait(l, [this] { return !pendente; });
        std::swap(bloco, buffer);
        std::swap(capacidadeBloco, capacidade);
        tamanho = n;
        pendente = true;
        l.unlock();
        mudou.notify_all();
    }
    // Until the last write handed has ended; whether one failed and its errno.
    void esperar(bool &falhou, int &erro)
    {
        std::unique_lock l(trava);
        mudou.wait(l, [this] { return !pendente; });
        if (falhouAqui && !falhou) {
            falhou = true;
            erro = erroAqui;
        }
    }

    // The buffer whose write ended last (null before the first), kept once the thread is done.
    std::unique_ptr<char[]> bloco;
    qsizetype capacidadeBloco = 0;

private:
    void gravar()
    {
        std::unique_lock l(trava);
        for (;;) {
            mudou.wait(l, [this] { return pendente || fim; });
            if (!pendente)
                return;
            l.unlock();
            // After a refused write the rest is not written.
            errno = 0;
            const bool falhou = falhouAqui || arquivo.write(bloco.get(), tamanho) != tamanho;
            const int erro = errno;
            // The file's pages start for the disk at once, while the next buffer fills: the sync
            // that ends a safe save then waits for the last ones alone.
            if (!falhou && arquivo.handle() >= 0)
                ::sync_file_range(arquivo.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
            l.lock();
            if (falhou && !falhouAqui) {
                falhouAqui = true;
                erroAqui = erro;
            }
            pendente = false;
            mudou.notify_all();
        }
    }

    QFileDevice &arquivo;
    std::mutex trava;
    std::condition_variable mudou;
    qsizetype tamanho = 0;
    bool pendente = false;
    bool fim = false;
    bool falhouAqui;
    int erroAqui = 0;
    plataforma::Tarefa<> tarefa; // last: it starts once the rest is ready
};

Escritor::Escritor(QIODevice &destino)
    : m_dispositivo(&destino)
    , m_arquivo(qobject_cast<QFileDevice *>(&destino))
{
}

Escritor::Escritor(QByteArray &destino)
    : m_bytes(&destino)
{
}

Escritor::~Escritor()
{
    descarregar();
    guardarBloco(std::move(m_buffer), m_capacidade);
    if (m_gravador)
        guardarBloco(std::move(m_gravador->bloco), m_gravador->capacidadeBloco);
}

bool Escritor::ok() const
{
    if (m_gravador)
        m_gravador->esperar(m_falhou, m_erroSistema);
    return !m_falhou;
}

int Escritor::erroSistema() const
{
    if (m_gravador)
        m_gravador->esperar(m_falhou, m_erroSistema);
    return m_erroSistema;
}

void Escritor::entregar()
{
    if (!m_gravador && !m_semFio) {
        try {
            m_gravador = std::make_unique<Gravador>(*m_arquivo, m_falhou);
        } catch (const plataforma::FioRecusado &) {
            m_semFio = true;
        }
    }
    if (!m_gravador) {
        descarregar();
        return;
    }
    m_gravador->entregar(m_buffer, m_capacidade, m_usado);
    m_usado = 0;
}

void Escritor::descarregar()
{
    if (m_gravador) {
        if (m_usado > 0)
            entregar();
        m_gravador->esperar(m_falhou, m_erroSistema);
        return;
    }
    if (m_usado == 0)
        return;
    if (m_dispositivo) {
        errno = 0;
        if (!m_falhou && m_dispositivo->write(m_buffer.get(), m_usado) != m_usado) {
            m_falhou = true;
            m_erroSistema = errno;
        }
    } else {
        m_bytes->append(m_buffer.get(), m_usado);
    }
    m_usado = 0;
}

char *Escritor::escapar(char *p, QByteArrayView v)
{
    for (char c : v) {
        if (!Especiais[uchar(c)]) {
            *p++ = c;
            continue;
        }
        switch (c) {
        case '&':
            std::memcpy(p, "&amp;", 5);
            p += 5;
            break;
        case '<':
            std::memcpy(p, "&lt;", 4);
            p += 4;
            break;
        case '>':
            std::memcpy(p, "&gt;", 4);
            p += 4;
            break;
        case '"':
            std::memcpy(p, "&quot;", 6);
            p += 6;
            break;
        default:
            std::memcpy(p, "&#39;", 5);
            p += 5;
            break;
        }
    }
    return p;
}

char *Escritor::utf8(char *destino, QStringView s, qsizetype maxCaracteres)
{
    return paraUtf8(destino, s, maxCaracteres);
}

qsizetype Escritor::corte(QByteArrayView utf8, qsizetype maxCaracteres)
{
    // texto writes one UTF-8 sequence per character: count their lead bytes.
    qsizetype n = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i)
        if ((uchar(utf8[i]) & 0xC0) != 0x80 && n++ == maxCaracteres)
            return i;
    return utf8.size();
}

char *Escritor::espaco(qsizetype n)
{
    if (m_usado + n > m_capacidade) {
        if (m_arquivo && m_usado > 0)
            entregar();
        else
            descarregar();
        if (n > m_capacidade) {
            guardarBloco(std::move(m_buffer), m_capacidade);
            m_capacidade = std::max(n, m_dispositivo ? BlocoArquivo : BlocoMemoria);
            m_buffer = novoBloco(m_capacidade);
        }
    }
    return m_buffer.get() + m_usado;
}

Escritor &Escritor::operator<<(QByteArrayView v)
{
    if (!v.isEmpty()) {
        std::memcpy(espaco(v.size()), v.data(), size_t(v.size()));
        m_usado += v.size();
    }
    return *this;
}

void Escritor::repetir(char c, qsizetype n)
{
    if (n <= 0)
        return;
    std::memset(espaco(n), c, size_t(n));
    m_usado += n;
}

void Escritor::texto(QStringView s, qsizetype maxCaracteres)
{
    char *p = espaco(3 * s.size());
    m_usado = paraUtf8(p, s, maxCaracteres) - m_buffer.get();
}

void Escritor::html(QByteArrayView utf8)
{
    char *p = espaco(6 * utf8.size());
    m_usado = escapar(p, utf8) - m_buffer.get();
}

void Escritor::html(QStringView s)
{
    // Only ASCII characters are escaped, so the text is converted first and escaped in place
    // at the end of the buffer.
    char *p = espaco(9 * s.size());
    char *convertido = p + 6 * s.size();
    char *fim = paraUtf8(convertido, s, -1);
    // Escaping never overtakes the converted text: each byte grows to at most 6 and the text
    // sits 6 bytes per character further on.
    m_usado = escapar(p, QByteArrayView(convertido, fim - convertido)) - m_buffer.get();
}

} // namespace saida
