#include "platform/aparte.h"
#include "platform/db.h"
#include "platform/db_interno.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>

#include <sodium.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>

namespace plataforma::qdb {

using namespace interno;

// ---- Readers on other threads ------------------------------------------------------------------
//
// SQLCipher derives the page key from the passphrase and the file's salt (its first 16 bytes) with
// PBKDF2-HMAC-SHA512, 256,000 rounds by default: a tenth of a second at each keyed open. Derived
// once here with the connection's own settings, the key opens further connections as a raw key,
// which SQLCipher takes as it stands.

namespace {

constexpr int TamanhoSal = 16;

// The connections kept open for reads in other threads: one a slice of a long read.
constexpr size_t LeitoresGuardados = size_t(LeitoresNoMaximo);

// The rounds SQLCipher derives a key with unless the file says otherwise; 0 when unknown.
int rodadasPadrao()
{
    sqlite3 *db = nullptr;
    int r = 0;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        try {
            r = coluna(db, "PRAGMA cipher_default_kdf_iter").value(0).toInt();
        } catch (const Erro &) {
        }
    }
    sqlite3_close(db);
    return r;
}

// A library built for one thread only can't have two connections at work at once.
bool podeTerLeitores()
{
    return processadores() >= 2 && sqlite3_threadsafe() != 0;
}

// PBKDF2-HMAC-SHA512, first 32 bytes; empty when stopped.
QByteArray derivarChave(const QByteArray &senha, const QByteArray &sal, int rodadas, const std::atomic<bool> &parar)
{
    if (sodium_init() < 0)
        return {};
    crypto_auth_hmacsha512_state base;
    crypto_auth_hmacsha512_init(
        &base, reinterpret_cast<const unsigned char *>(senha.constData()), size_t(senha.size()));
    unsigned char u[crypto_auth_hmacsha512_BYTES];
    unsigned char t[crypto_auth_hmacsha512_BYTES];
    crypto_auth_hmacsha512_state s = base;
    crypto_auth_hmacsha512_update(&s, reinterpret_cast<const unsigned char *>(sal.constData()), size_t(sal.size()));
    const unsigned char primeiroBloco[4] = { 0, 0, 0, 1 };
    crypto_auth_hmacsha512_update(&s, primeiroBloco, sizeof primeiroBloco);
    crypto_auth_hmacsha512_final(&s, u);
    std::memcpy(t, u, sizeof t);
    for (int i = 1; i < rodadas; ++i) {
        if (i % 4096 == 0 && parar.load(std::memory_order_relaxed))
            return {};
        s = base; // the padded key's two states, computed once
        crypto_auth_hmacsha512_update(&s, u, sizeof u);
        crypto_auth_hmacsha512_final(&s, u);
        for (size_t k = 0; k < sizeof t; ++k)
            t[k] ^= u[k];
    }
    QByteArray r(reinterpret_cast<const char *>(t), 32);
    sodium_memzero(t, sizeof t);
    sodium_memzero(u, sizeof u);
    sodium_memzero(&base, sizeof base);
    sodium_memzero(&s, sizeof s);
    return r;
}

} // namespace

std::optional<ParametrosChave> interno::parametrosChave(sqlite3 *db)
{
    try {
        if (coluna(db, "PRAGMA cipher_kdf_algorithm").value(0) != QLatin1String("PBKDF2_HMAC_SHA512"))
            return std::nullopt;
        ParametrosChave p;
        p.rodadas = coluna(db, "PRAGMA kdf_iter").value(0).toInt();
        p.sal = QByteArray::fromHex(coluna(db, "PRAGMA cipher_salt").value(0).toLatin1());
        if (p.sal.size() != TamanhoSal || p.rodadas < 1)
            return std::nullopt;
        return p;
    } catch (const Erro &) {
        return std::nullopt;
    }
}

Banco::Derivacao::~Derivacao()
{
    parar = true;
    fio.encerrar();
    sodium_memzero(chaveBruta.data(), size_t(chaveBruta.size()));
    sodium_memzero(senha.data(), size_t(senha.size()));
}

std::shared_ptr<Banco::Derivacao> Banco::derivar(
    const QByteArray &senha, const QByteArray &sal, int rodadas, const QString &caminho, const Identidade &identidade)
{
    auto d = std::make_shared<Derivacao>();
    d->sal = sal;
    d->rodadas = rodadas;
    d->caminho = caminho;
    d->senha = senha;
    d->identidade = identidade;
    try {
        d->fio = iniciarTarefa([d = d.get(), origem = std::weak_ptr<Derivacao>(d), sal, rodadas, senha, caminho,
                                   identidade](std::stop_token fim) {
            // The application's end stops it too.
            const std::stop_callback aoFim(fim, [d] { d->parar = true; });
            // However it ends (out of memory too), those waiting for the key or the readers go on,
            // with none if it made none.
            struct Fim
            {
                Derivacao *d;
                ~Fim()
                {
                    const std::lock_guard<std::mutex> g(d->trava);
                    d->chavePronta = d->terminada = true;
                    d->pronta.notify_all();
                }
            } terminar { d };
            QByteArray chave = derivarChave(senha, sal, rodadas, d->parar);
            QByteArray bruta;
            if (!chave.isEmpty())
                bruta = "x'" + chave.toHex() + sal.toHex() + '\'';
            sodium_memzero(chave.data(), size_t(chave.size()));
            {
                // An open waiting for the key need not wait for the readers.
                const std::lock_guard<std::mutex> g(d->trava);
                d->chaveBruta = bruta;
                d->chavePronta = true;
                d->pronta.notify_all();
            }
            // The first long read finds its connections open.
            std::vector<std::shared_ptr<Banco>> abertos;
            for (size_t i = 0; i < LeitoresGuardados && !bruta.isEmpty() && !d->parar; ++i)
                if (std::shared_ptr<Banco> b = abrirLeitor(caminho, identidade, bruta)) {
                    b->m_origem = origem;
                    abertos.push_back(std::move(b));
                }
            sodium_memzero(bruta.data(), size_t(bruta.size()));
            const std::lock_guard<std::mutex> g(d->trava);
            d->leitores = std::move(abertos);
            d->terminada = true;
            d->pronta.notify_all();
        });
    } catch (const FioRecusado &) {
        // No thread for it: no readers beside this connection; every read runs on it.
        return nullptr;
    }
    return d;
}

std::shared_ptr<Banco::Derivacao> Banco::trocarAntecipada(std::shared_ptr<Derivacao> nova)
{
    static std::mutex trava;
    static std::shared_ptr<Derivacao> guardada;
    const std::lock_guard<std::mutex> g(trava);
    std::swap(guardada, nova);
    return nova;
}

void Banco::anteciparChave(const QString &caminho, const QByteArray &chave)
{
    if (chave.isEmpty())
        return;
    trocarAntecipada(anteciparDerivacao(caminho, chave)); // one begun before is dropped
}

std::shared_ptr<Banco::Derivacao> Banco::tirarAntecipada(const QString &caminho, const QByteArray &chave)
{
    std::shared_ptr<Derivacao> d = trocarAntecipada(nullptr);
    if (!d || d->caminho != caminho || d->senha != chave)
        return nullptr; // dropped here: its thread stops and is joined
    return d;
}

std::shared_ptr<Banco> Banco::abrirComChaveDerivada(
    const QString &caminho, const QByteArray &chave, int flags, std::shared_ptr<Derivacao> d)
{
    QByteArray bruta;
    {
        std::unique_lock<std::mutex> g(d->trava);
        d->pronta.wait(g, [&] { return d->chavePronta; });
        bruta = d->chaveBruta;
    }
    // Another file put under the name since has another salt.
    if (bruta.isEmpty() || identidadeArquivo(caminho) != d->identidade)
        return nullptr;
    try {
        Conexao db = conectar(caminho, bruta, flags);
        sodium_memzero(bruta.data(), size_t(bruta.size()));
        if (lerEsquema(db.get()) != SQLITE_OK)
            return nullptr;
        std::shared_ptr<Banco> b = novoBanco(caminho, chave, db.release());
        b->m_derivacao = std::move(d);
        return b;
    } catch (const Erro &) {
        sodium_memzero(bruta.data(), size_t(bruta.size()));
        return nullptr;
    }
}

std::shared_ptr<Banco::Derivacao> Banco::anteciparDerivacao(const QString &caminho, const QByteArray &senha)
{
    if (!podeTerLeitores())
        return nullptr;
    // The salt is the file's first bytes; the rounds, SQLCipher's default for new keys. The open checks both
    // against the file's settings before it keeps the key.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray sal = f.read(TamanhoSal);
    const std::optional<Identidade> identidade = identidadeArquivo(caminho);
    const int rodadas = rodadasPadrao();
    if (sal.size() != TamanhoSal || !identidade || rodadas < 1)
        return nullptr;
    return derivar(senha, sal, rodadas, caminho, *identidade);
}

void Banco::prepararLeitores()
{
    if (m_derivacao || !podeTerLeitores())
        return;
    // Read through this connection: a handle of our own on the file, once closed, would drop the
    // locks this process holds on it.
    if (const std::optional<ParametrosChave> p = parametrosChave(m_db))
        m_derivacao = derivar(m_chave, p->sal, p->rodadas, m_caminho, m_identidade);
}

std::shared_ptr<Banco::Derivacao> Banco::conexoesDoArquivo() const
{
    return m_derivacao ? m_derivacao : m_origem.lock();
}

std::shared_ptr<Banco> Banco::leitorParalelo(bool esperar) const
{
    const std::shared_ptr<Derivacao> d = conexoesDoArquivo();
    if (!d)
        return nullptr;
    QByteArray chave;
    {
        std::unique_lock<std::mutex> g(d->trava);
        if (esperar)
            d->pronta.wait(g, [&] { return d->terminada; });
        if (!d->terminada || d->chaveBruta.isEmpty())
            return nullptr;
        chave = d->chaveBruta;
    }
    // A file replaced under the name (a restore) has another salt: the raw key holds this one's.
    if (identidadeArquivo(m_caminho) != m_identidade)
        return nullptr;
    {
        const std::lock_guard<std::mutex> g(d->trava);
        if (!d->leitores.empty()) {
            std::shared_ptr<Banco> b = std::move(d->leitores.back());
            d->leitores.pop_back();
            return b;
        }
    }
    std::shared_ptr<Banco> b = abrirLeitor(m_caminho, m_identidade, chave);
    if (b)
        b->m_origem = d;
    return b;
}

void Banco::devolverLeitor(std::shared_ptr<Banco> leitor) const
{
    const std::shared_ptr<Derivacao> d = conexoesDoArquivo();
    if (!d || !leitor || leitor.use_count() != 1 || leitor->m_caminho != m_caminho
        || leitor->m_identidade != m_identidade)
        return;
    const std::lock_guard<std::mutex> g(d->trava);
    if (d->leitores.size() < LeitoresGuardados)
        d->leitores.push_back(std::move(leitor));
}

std::shared_ptr<Banco> Banco::abrirLeitor(const QString &caminho, const Identidade &identidade, const QByteArray &chave)
{
    try {
        Conexao db = conectar(caminho, chave, SQLITE_OPEN_READONLY);
        if (lerEsquema(db.get()) != SQLITE_OK)
            return nullptr;
        // It only scans: a few pages of cache do, and each page kept is fresh memory to touch.
        sqlite3_exec(db.get(), "PRAGMA cache_size = -64", nullptr, nullptr, nullptr);
        std::shared_ptr<Banco> b(new Banco);
        b->m_caminho = caminho;
        b->m_identidade = identidade;
        b->m_db = db.release();
        registrarFuncoes(b->m_db);
        return b;
    } catch (const Erro &) {
        return nullptr;
    }
}

} // namespace plataforma::qdb
