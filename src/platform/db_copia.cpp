#include "platform/causas.h"
#include "platform/db.h"
#include "platform/db_interno.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma::qdb {

using namespace interno;

// ---- Copy ---------------------------------------------------------------------------------------

namespace {

// Why a file cannot be made in the folder of `caminho`, in the user's words.
Erro erroGravacao(const QString &caminho)
{
    const QFileInfo pasta(QFileInfo(caminho).absolutePath());
    if (!pasta.isDir())
        return Erro(QStringLiteral("Não foi possível gravar o arquivo '%1': a pasta '%2' não existe.")
                        .arg(caminho, pasta.filePath()),
            SQLITE_CANTOPEN);
    return Erro(QStringLiteral("Não foi possível gravar o arquivo '%1': a pasta '%2' não permite gravação.")
                    .arg(caminho, pasta.filePath()),
        SQLITE_CANTOPEN);
}

// A write to the copy that failed: a full disk in the engine's words, as the copy's own failures.
Erro erroCopia(const QString &destino, int erro)
{
    const int codigo = (erro == ENOSPC || erro == EDQUOT) ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    return Erro(QStringLiteral("Não foi possível copiar o banco de dados para '%1'. %2")
                    .arg(destino, causa::doBanco(codigo, erro)),
        codigo);
}

const QLatin1StringView SufixoParcial(".parcial");
// What the engine makes beside a file it opens or converts (see converter3).
const char *const Companheiros[] = { "-journal", ".3x", "-migrated", "-migrated-journal", ".conversao" };

// Writes every byte; 0 or the errno.
int gravarTudo(int fd, const char *dados, qint64 tamanho)
{
    for (qint64 feitos = 0; feitos < tamanho;) {
        const ssize_t n = ::write(fd, dados + feitos, size_t(tamanho - feitos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        feitos += n;
    }
    return 0;
}

// The mark of a running copy on its temporary file: a lock of the open file itself (not of the
// process, so the engine closing its own handle of the file keeps it) on one byte far past the
// bytes the engine locks, so it never stands in the engine's way, on a network share included.
// A reader's lock (`tipo` F_RDLCK) fails while a copy holds the file.
bool prenderParcial(int fd, short tipo = F_WRLCK)
{
    struct flock trava
    {
    };
    trava.l_type = tipo;
    trava.l_whence = SEEK_SET;
    trava.l_start = off_t(1) << 62;
    trava.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &trava) == 0;
}

// The file at `nome` opened and marked as held, when it is still the one the name gives; else -1.
int abrirEPrender(const QString &nome)
{
    const QByteArray nativo = QFile::encodeName(nome);
    const int fd = ::open(nativo.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat aberto
    {
    };
    struct stat nomeado
    {
    };
    if (prenderParcial(fd) && ::fstat(fd, &aberto) == 0 && ::stat(nativo.constData(), &nomeado) == 0
        && aberto.st_ino == nomeado.st_ino && aberto.st_dev == nomeado.st_dev)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

ArquivoParcial::ArquivoParcial(const QString &alvo, QFileDevice::Permissions permissoes)
    : m_alvo(alvo)
{
    // Made and then held: a cleaner in another process that took it in between would have removed
    // it, so the name is checked to be still this file.
    for (int tentativa = 0; tentativa < 3 && m_descritor < 0; ++tentativa) {
        QTemporaryFile novo(alvo + QStringLiteral(".XXXXXX") + SufixoParcial);
        if (!novo.open())
            throw erroGravacao(alvo);
        novo.setAutoRemove(false);
        const QString nome = novo.fileName();
        novo.close();
        m_descritor = abrirEPrender(nome);
        if (m_descritor >= 0)
            m_caminho = nome;
    }
    if (m_descritor < 0)
        throw erroGravacao(alvo);
    if (!QFile::setPermissions(m_caminho, permissoes)) {
        ::close(m_descritor);
        QFile::remove(m_caminho);
        throw erroGravacao(alvo);
    }
}

ArquivoParcial::~ArquivoParcial()
{
    if (!m_colocado && !m_caminho.isEmpty()) {
        for (const char *sufixo : Companheiros)
            QFile::remove(m_caminho + QLatin1StringView(sufixo));
        QFile::remove(m_caminho);
    }
    if (m_descritor >= 0)
        ::close(m_descritor);
}

void ArquivoParcial::copiarDe(const QString &arquivo)
{
    const int origem = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (origem < 0 && errno == ENOENT)
        throw Erro(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(arquivo), SQLITE_CANTOPEN);
    if (origem < 0)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1'. %2").arg(arquivo, causa::doSistema(errno)),
            SQLITE_CANTOPEN);
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    int erro = 0;
    for (;;) {
        const ssize_t lidos = ::read(origem, bloco.data(), size_t(bloco.size()));
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0) {
            const int e = errno;
            ::close(origem);
            throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1'. %2").arg(arquivo, causa::doSistema(e)),
                SQLITE_IOERR_READ);
        }
        if (lidos == 0 || (erro = gravarTudo(m_descritor, bloco.constData(), lidos)) != 0)
            break;
    }
    ::close(origem);
    if (erro || ::fsync(m_descritor) != 0)
        throw erroCopia(m_alvo, erro ? erro : errno);
}

void ArquivoParcial::prenderDeNovo()
{
    // No conversion took place: the file under the name is still the one held, and a second lock
    // of it would only meet the first.
    struct stat segura
    {
    };
    struct stat nomeado
    {
    };
    if (::fstat(m_descritor, &segura) == 0 && ::stat(QFile::encodeName(m_caminho).constData(), &nomeado) == 0
        && segura.st_ino == nomeado.st_ino && segura.st_dev == nomeado.st_dev)
        return;
    const int fd = abrirEPrender(m_caminho);
    if (fd < 0)
        throw erroGravacao(m_alvo);
    ::close(m_descritor);
    m_descritor = fd;
}

void ArquivoParcial::colocar()
{
    if (::fsync(m_descritor) != 0)
        throw erroCopia(m_alvo, errno);
    if (::rename(QFile::encodeName(m_caminho).constData(), QFile::encodeName(m_alvo).constData()) != 0)
        throw erroGravacao(m_alvo);
    m_colocado = true;
    // Its name is no longer a temporary one, and the file may be the database the program opens
    // next: closing a handle of it later would drop the connection's locks.
    ::close(m_descritor);
    m_descritor = -1;
    // The new name reaches the disk too.
    const int pasta = ::open(QFile::encodeName(QFileInfo(m_alvo).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
}

void limparParciais(const QString &alvo)
{
    const QFileInfo info(alvo);
    // No target, or one named relative to wherever the program was started: nothing of ours.
    if (alvo.isEmpty() || info.isRelative())
        return;
    const QDir pasta = info.absoluteDir();
    const QRegularExpression nome(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}%2$")
            .arg(QRegularExpression::escape(info.fileName()), QRegularExpression::escape(QString(SufixoParcial))));
    for (const QString &n : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!nome.match(n).hasMatch())
            continue;
        const QString caminho = pasta.filePath(n);
        const QByteArray nativo = QFile::encodeName(caminho);
        const int fd = ::open(nativo.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st
        {
        };
        // Held by a running copy, or being converted (the engine puts a new file under the name, which
        // the copy holds again only afterwards): not a leftover.
        QLockFile conversao(caminho + QStringLiteral(".conversao"));
        conversao.setStaleLockTime(std::chrono::minutes(10));
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && prenderParcial(fd, F_RDLCK)
            && (!QFileInfo::exists(caminho + QStringLiteral(".conversao")) || conversao.tryLock(0))) {
            for (const char *sufixo : Companheiros)
                QFile::remove(caminho + QLatin1StringView(sufixo));
            ::unlink(nativo.constData());
        }
        ::close(fd);
    }
}

namespace {

// Holds the connection (its mutex) and a read transaction on it: with a rollback journal no other
// connection can write the file until it ends.
class Leitura
{
public:
    explicit Leitura(Banco &banco)
        : m_db(banco.handle())
    {
        sqlite3_mutex_enter(sqlite3_db_mutex(m_db));
        if (!sqlite3_get_autocommit(m_db)) {
            sqlite3_mutex_leave(sqlite3_db_mutex(m_db));
            throw Erro(QStringLiteral("Não foi possível copiar o banco de dados: uma gravação está em andamento. "
                                      "Tente de novo em seguida."),
                SQLITE_BUSY);
        }
        int rc = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3 *db = m_db;
            rc = sqlite3_extended_errcode(db);
            const QString descricao = mensagem(db, rc);
            fim();
            if (ocupadoRc(rc))
                throw erroOcupado(banco.caminho());
            throw Erro(descricao, rc);
        }
    }
    ~Leitura() { fim(); }
    Leitura(const Leitura &) = delete;
    Leitura &operator=(const Leitura &) = delete;

private:
    void fim()
    {
        if (!m_db)
            return;
        if (!sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_mutex_leave(sqlite3_db_mutex(m_db));
        m_db = nullptr;
    }
    sqlite3 *m_db;
};

// The file as the connection sees it on disk, read through the connection's own handle.
void copiarPaginas(sqlite3 *db, const QString &caminho, int destino, const QString &nomeDestino)
{
    sqlite3_file *arquivo = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &arquivo) != SQLITE_OK || !arquivo
        || !arquivo->pMethods)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1'.").arg(caminho), SQLITE_IOERR_READ);
    sqlite3_int64 tamanho = 0;
    int rc = arquivo->pMethods->xFileSize(arquivo, &tamanho);
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    for (sqlite3_int64 feitos = 0; rc == SQLITE_OK && feitos < tamanho;) {
        const int n = int(std::min<sqlite3_int64>(bloco.size(), tamanho - feitos));
        rc = arquivo->pMethods->xRead(arquivo, bloco.data(), n, feitos);
        if (rc != SQLITE_OK)
            break;
        if (const int erro = gravarTudo(destino, bloco.constData(), n))
            throw erroCopia(nomeDestino, erro);
        feitos += n;
    }
    if (rc != SQLITE_OK)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo '%1'. %2")
                       .arg(caminho, causa::doBanco(rc, sqlite3_system_errno(db))),
            rc);
    if (::fsync(destino) != 0)
        throw erroCopia(nomeDestino, errno);
}

// The copy attached to the source's connection under this name while it is checked: it reads with
// the key the source already derived (same key, same salt), so the check pays no key derivation.
constexpr auto NomeConferida = "copia_conferida";

class Anexo
{
public:
    Anexo(sqlite3 *db, const QString &arquivo)
        : m_db(db)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArray("ATTACH DATABASE ? AS ") + NomeConferida;
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray nome = arquivo.toUtf8();
            sqlite3_bind_text(st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
            nivelLog(db, true);
            rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
            nivelLog(db, false);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK)
            throw Erro(mensagem(db, rc), rc);
    }
    ~Anexo()
    {
        const QByteArray sql = QByteArray("DETACH DATABASE ") + NomeConferida;
        sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    }
    Anexo(const Anexo &) = delete;
    Anexo &operator=(const Anexo &) = delete;

private:
    sqlite3 *m_db;
};

} // namespace

void copiarBanco(Banco &origem, const QString &destino, QFileDevice::Permissions permissoes)
{
    limparParciais(destino);
    ArquivoParcial copia(destino, permissoes);
    sqlite3 *db = origem.handle();
    QStringList tabelas;
    QString paginas;
    {
        Leitura leitura(origem);
        // With a write-ahead log the file alone is not the database.
        if (coluna(db, "PRAGMA journal_mode").value(0).compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0)
            throw Erro(
                QStringLiteral("O banco de dados '%1' usa um registro de gravação antecipada (WAL) e não pode ser "
                               "copiado assim.")
                    .arg(origem.caminho()),
                SQLITE_ERROR);
        tabelas = coluna(db, sqlTabelas().constData());
        paginas = coluna(db, "PRAGMA page_count").value(0);
        copiarPaginas(db, origem.caminho(), copia.descritor(), destino);
    }
    {
        Anexo anexo(db, copia.caminho());
        const QString ruim = paginasRuins(db, NomeConferida);
        QStringList tabelasCopia;
        QString paginasCopia;
        if (ruim.isEmpty()) {
            tabelasCopia = coluna(db, sqlTabelas(NomeConferida).constData());
            paginasCopia = coluna(db, (QByteArray("PRAGMA ") + NomeConferida + ".page_count").constData()).value(0);
        }
        if (!ruim.isEmpty() || tabelasCopia != tabelas || paginasCopia != paginas)
            throw Erro(QStringLiteral("A cópia do banco de dados em '%1' não confere com o original.").arg(destino),
                SQLITE_CORRUPT);
    }
    copia.colocar();
}

} // namespace plataforma::qdb
