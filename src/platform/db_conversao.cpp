#include "platform/causas.h"
#include "platform/db.h"
#include "platform/db_interno.h"

#include <sqlcipher/sqlite3.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma::qdb {

using namespace interno;

// ---- Converting a SQLCipher 3 file ---------------------------------------------------------------
//
// Beside the file while it is converted: "<name>.3x", a copy of the original kept until the
// converted file has opened with the key and passed a check; "<name>-migrated" and its journal,
// where SQLCipher writes the converted pages before it renames them over the file; and
// "<name>.conversao", the lock that lets one process at a time convert or clean up. A process
// killed on the way leaves some of them: the next open finds them and finishes the work.

namespace {

int g_esperaConversao = EsperaConversaoPadrao;

// A failure that another start may mend, the original file kept as it was.
Erro erroPassageiro(const QString &descricao, int codigo)
{
    Erro e(descricao, codigo);
    e.marcarPassageira();
    return e;
}

// Whether the file reads with the key under SQLCipher 3's settings (the format older builds made).
bool formato3(const QString &caminho, const QByteArray &chave)
{
    Conexao db = conectar(caminho, chave, SQLITE_OPEN_READONLY);
    sqlite3_exec(db.get(), "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr);
    const int rc = lerEsquema(db.get());
    if (ocupadoRc(rc))
        throw erroOcupado(caminho);
    return rc == SQLITE_OK;
}

QString nomeCopia(const QString &caminho)
{
    return caminho + QStringLiteral(".3x");
}

const char *const Rascunhos[] = { "-migrated", "-migrated-journal" };

} // namespace

bool interno::restosDeConversao(const QString &caminho)
{
    for (const char *sufixo : { ".3x", "-migrated", "-migrated-journal", ".conversao" })
        if (QFileInfo::exists(caminho + QLatin1StringView(sufixo)))
            return true;
    return false;
}

namespace {

// SQLCipher's scratch file of a conversion that stopped: left in place, the next conversion would
// attach it half written and fail.
void limparRascunhos(const QString &caminho)
{
    for (const char *sufixo : Rascunhos)
        QFile::remove(caminho + QLatin1StringView(sufixo));
}

// Held while a process converts the file or cleans up after one. The lock of a process that died
// is taken over at once on the same machine, and after ten minutes when it came from another
// machine sharing the folder (a conversion never lasts that long). In a folder where no lock can be
// made nothing can be converted or cleaned either: presa() tells.
class TravaConversao
{
public:
    explicit TravaConversao(const QString &caminho)
        : m_trava(caminho + QStringLiteral(".conversao"))
    {
        m_trava.setStaleLockTime(std::chrono::minutes(10));
        const QDeadlineTimer prazo(g_esperaConversao);
        for (;;) {
            if (m_trava.tryLock(0)) {
                m_presa = true;
                return;
            }
            if (m_trava.error() != QLockFile::LockFailedError)
                return;
            if (prazo.hasExpired())
                throw Erro(QStringLiteral("Não foi possível abrir o arquivo '%1' enquanto outra cópia do programa o "
                                          "converte para o formato atual. %2")
                               .arg(caminho, causa::doBanco(SQLITE_BUSY)),
                    SQLITE_BUSY);
            QThread::msleep(50);
        }
    }
    bool presa() const { return m_presa; }

private:
    QLockFile m_trava;
    bool m_presa = false;
};

enum class Verificacao { Boa, Ruim, Incerta };

// The converted file read with the key and checked page by page. Incerta: it could not be read now
// (busy), which says nothing of the file.
Verificacao verificar(sqlite3 *db)
{
    int rc = lerEsquema(db);
    if (rc == SQLITE_OK) {
        try {
            const QStringList r = coluna(db, "PRAGMA quick_check");
            return r == QStringList { QStringLiteral("ok") } ? Verificacao::Boa : Verificacao::Ruim;
        } catch (const Erro &e) {
            rc = e.codigo();
        }
    }
    return ocupadoRc(rc) ? Verificacao::Incerta : Verificacao::Ruim;
}

// Copies the file byte for byte, with its permissions, and flushes it to the disk: 0, or the errno
// of the step that failed.
int copiar(const QString &de, const QString &para)
{
    const int origem = ::open(QFile::encodeName(de).constData(), O_RDONLY | O_CLOEXEC);
    if (origem < 0)
        return errno;
    struct stat st
    {
    };
    ::fstat(origem, &st);
    const int destino
        = ::open(QFile::encodeName(para).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777);
    if (destino < 0) {
        const int erro = errno;
        ::close(origem);
        return erro;
    }
    int erro = 0;
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t lidos = ::read(origem, bloco.data(), size_t(bloco.size()));
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos <= 0) {
            erro = lidos < 0 ? errno : 0;
            break;
        }
        for (ssize_t feitos = 0; feitos < lidos && !erro;) {
            const ssize_t n = ::write(destino, bloco.constData() + feitos, size_t(lidos - feitos));
            if (n < 0 && errno != EINTR)
                erro = errno;
            else if (n > 0)
                feitos += n;
        }
        if (erro)
            break;
    }
    if (!erro && (::fchmod(destino, st.st_mode & 07777) != 0 || ::fsync(destino) != 0))
        erro = errno;
    if (::close(destino) != 0 && !erro)
        erro = errno;
    ::close(origem);
    return erro;
}

// Whether the disk holding the file lacks the room a conversion needs: the copy of the original
// and the converted file beside it, with a margin. Unknown space (some network shares) counts as
// enough.
bool faltaEspaco(const QString &caminho, qint64 necessario)
{
    const QStorageInfo disco(QFileInfo(caminho).absolutePath());
    return disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < necessario;
}

// Converts a SQLCipher 3 file in place (4 KiB pages, the current key derivation and HMAC), under
// the conversion lock. The old file is kept beside it as "<name>.3x" until the converted one has
// opened with the key and passed a quick check; then the copy is removed, since it would only grow
// stale, or put back when the check fails. Every failure leaves the original in place and is one
// that a later start may mend.
void converter3(const QString &caminho, const QByteArray &chave)
{
    const QString copia = nomeCopia(caminho);
    const QByteArray nativo = QFile::encodeName(caminho);
    const QByteArray nativoCopia = QFile::encodeName(copia);
    const QFile::Permissions permissoes = QFile::permissions(caminho);
    const QString contexto
        = QStringLiteral("Não foi possível converter o arquivo '%1' para o formato atual. ").arg(caminho);
    const qint64 tamanho = QFileInfo(caminho).size();
    const qint64 necessario = 2 * tamanho + (1 << 20);
    // Checked first, so that a full disk stops the conversion before anything is written.
    if (faltaEspaco(caminho, necessario))
        throw erroPassageiro(contexto
                + QStringLiteral("A conversão precisa de %1 MB livres no disco. ")
                      .arg((necessario + (1 << 20) - 1) >> 20)
                + causa::doSistema(ENOSPC),
            SQLITE_FULL);
    QFile::remove(copia);
    if (const int erro = copiar(caminho, copia)) {
        QFile::remove(copia);
        throw erroPassageiro(
            contexto + QStringLiteral("A cópia de segurança do arquivo não pôde ser feita. ") + causa::doSistema(erro),
            SQLITE_IOERR);
    }
    auto devolver = [&](const QString &causaFalha, int rc) {
        ::rename(nativoCopia.constData(), nativo.constData());
        limparRascunhos(caminho);
        return erroPassageiro(contexto + causaFalha, rc);
    };
    QString resultado;
    int rc;
    {
        // The conversion attaches a new file with this connection's flags: it needs CREATE.
        Conexao db = conectar(caminho, chave, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        nivelLog(db.get(), true);
        rc = sqlite3_exec(
            db.get(), "PRAGMA cipher_migrate",
            [](void *r, int n, char **valores, char **) {
                if (n > 0 && valores[0])
                    *static_cast<QString *>(r) = QString::fromUtf8(valores[0]);
                return 0;
            },
            &resultado, nullptr);
        if (rc != SQLITE_OK)
            rc = sqlite3_extended_errcode(db.get());
        nivelLog(db.get(), false);
    }
    if (rc != SQLITE_OK || resultado != QStringLiteral("0")) {
        const int codigo = rc != SQLITE_OK ? rc : resultado.toInt();
        // The engine reports a write that found no room only as a generic error.
        throw devolver(faltaEspaco(caminho, tamanho) ? causa::doSistema(ENOSPC) : causa::doBanco(codigo), codigo);
    }
    // The converted file replaced the old one: it keeps the old one's permissions.
    QFile::setPermissions(caminho, permissoes);
    Conexao db;
    try {
        db = conectar(caminho, chave, SQLITE_OPEN_READONLY);
    } catch (const Erro &e) {
        throw devolver(e.descricao(), e.codigo());
    }
    const Verificacao v = verificar(db.get());
    db.reset();
    switch (v) {
    case Verificacao::Boa:
        QFile::remove(copia);
        return;
    case Verificacao::Incerta:
        // Another process reads or writes the converted file already: it stays, and so does the
        // copy, until a later open checks it.
        return;
    case Verificacao::Ruim:
        throw devolver(causa::doBanco(SQLITE_CORRUPT), SQLITE_CORRUPT);
    }
}

} // namespace

void definirEsperaConversao(int milissegundos)
{
    g_esperaConversao = milissegundos;
}

std::shared_ptr<Banco> Banco::abrirConvertendo(const QString &caminho, const QByteArray &chave, bool criar)
{
    // A second instance waits here while the first converts, then finds the file converted.
    TravaConversao trava(caminho);
    if (trava.presa())
        limparRascunhos(caminho);
    // Once the file is known for a database of the older format with the right key, whatever stops
    // its conversion leaves the original in place, and a later start can finish it.
    auto converterEAbrir = [&] {
        try {
            converter3(caminho, chave);
            return abrirSemConverter(caminho, chave, false);
        } catch (Erro &falha) {
            falha.marcarPassageira();
            throw;
        }
    };
    std::shared_ptr<Banco> b;
    try {
        b = abrirSemConverter(caminho, chave, criar);
    } catch (const Erro &e) {
        if (e.codigo() != SQLITE_NOTADB || !formato3(caminho, chave))
            throw;
        if (!trava.presa())
            throw erroPassageiro(QStringLiteral("Não foi possível converter o arquivo '%1' para o formato atual. %2")
                                     .arg(caminho, causa::doSistema(EACCES)),
                SQLITE_CANTOPEN);
        return converterEAbrir();
    }
    // The file is in the current format. A copy beside it was left by a conversion stopped after
    // the converted file took its place: it goes once the file checks out; a converted file that
    // fails its check gives its place back to the copy, which is converted again.
    const QString copia = nomeCopia(caminho);
    if (!trava.presa() || !QFileInfo::exists(copia))
        return b;
    switch (verificar(b->m_db)) {
    case Verificacao::Boa:
        QFile::remove(copia);
        return b;
    case Verificacao::Incerta:
        return b;
    case Verificacao::Ruim:
        break;
    }
    if (!formato3(copia, chave))
        return b;
    b.reset();
    if (::rename(QFile::encodeName(copia).constData(), QFile::encodeName(caminho).constData()) != 0)
        return abrirSemConverter(caminho, chave, false);
    return converterEAbrir();
}

bool Banco::formatoAnterior(const QString &caminho, const QByteArray &chave)
{
    return !chave.isEmpty() && QFileInfo::exists(caminho) && formato3(caminho, chave);
}

} // namespace plataforma::qdb
