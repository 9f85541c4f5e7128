#pragma once
// The database layer: a keyed SQLCipher file, statements with bound parameters only, rows read by
// field name, scoped transactions. Every failure throws qdb::Erro.
#include "platform/formats.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QFileDevice>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plataforma {

namespace qdb {

class Erro : public std::runtime_error
{
public:
    Erro(const QString &descricao, int codigo = 0, const QString &sql = {});
    QString descricao() const { return m_descricao; }
    QString sql() const { return m_sql; }
    int codigo() const { return m_codigo; }
    // The file refused a row because a unique name already exists.
    bool violouUnico() const;
    // Another connection or process holds the file's lock: the same step may succeed in a moment.
    bool ocupado() const;
    // Another start may succeed where this one failed and nothing stored was touched: the file is
    // busy, or its conversion to the current format stopped (a second instance converting it, a
    // full disk) with the original kept as it was.
    bool passageira() const { return m_passageira || ocupado(); }
    void marcarPassageira() { m_passageira = true; }

private:
    QString m_descricao;
    QString m_sql;
    int m_codigo;
    bool m_passageira = false;
};

class Banco;

// Which file a path names now (device and inode): tells a file replaced under the same name.
struct Identidade
{
    quint64 dispositivo = 0;
    quint64 no = 0;
    bool operator==(const Identidade &) const = default;
};
std::optional<Identidade> identidadeArquivo(const QString &caminho);

// How long an open or a statement waits for another connection's lock before failing as busy.
inline constexpr int EsperaPadrao = 3000;
void definirEspera(int milissegundos); // tests shorten it
// How long an open waits for another instance that is converting the same file to the current
// format.
inline constexpr int EsperaConversaoPadrao = 60000;
void definirEsperaConversao(int milissegundos); // tests shorten it
// The read-only connections at work at once in one long read, at most (past four the threads wait
// on each other more than they read).
inline constexpr int LeitoresNoMaximo = 4;

// A prepared statement; step with proxima() and read the current row by field name or index.
class Consulta
{
public:
    Consulta(Consulta &&) noexcept;
    Consulta &operator=(Consulta &&) noexcept;
    ~Consulta();

    bool proxima();
    // Runs the same statement again with new parameters (batches of inserts).
    void reiniciar(const QVariantList &parametros);
    int colunas() const;
    QString nomeColuna(int i) const;
    // Index of the field named (case-insensitive), or -1.
    int indice(const QString &campo) const;

    bool nulo(int i) const;
    QString texto(int i) const;
    double numero(int i) const;
    qint64 inteiro(int i) const;
    QVariant valor(int i) const;
    // The field's UTF-8 bytes, valid until the next step (big list fills read without copying).
    QByteArrayView textoUtf8(int i) const;
    // The field as the file holds it, for comparing rows as an ORDER BY does: its kind (SQLite's
    // storage class) and its integer, real or bytes (valid until the next step).
    struct Campo
    {
        enum class Tipo { Nulo, Inteiro, Real, Texto, Blob };
        Tipo tipo = Tipo::Nulo;
        qint64 inteiro = 0;
        double real = 0;
        QByteArrayView bytes;
    };
    Campo campo(int i) const;
    // An amount column read exactly to the cent (never through x*100 in floating point); also the
    // "1.234,56" text of old rows, rounded to the cent alike. nullopt for NULL, unreadable fields
    // and amounts at or past Dinheiro::LimiteLidoDezMilesimos.
    std::optional<Dinheiro> dinheiro(int i) const;
    // A date column as stored ("yyyy/mm/dd", also "yyyy-mm-dd" and "dd/mm/yyyy"); invalid when
    // empty or unreadable.
    QDate data(int i) const;

    // Reading a field that the query does not have throws.
    QString texto(const QString &campo) const { return texto(exigir(campo)); }
    double numero(const QString &campo) const { return numero(exigir(campo)); }
    qint64 inteiro(const QString &campo) const { return inteiro(exigir(campo)); }
    QVariant valor(const QString &campo) const { return valor(exigir(campo)); }

private:
    friend class Banco;
    Consulta(std::shared_ptr<Banco> banco, sqlite3_stmt *stmt, QString sql);
    int exigir(const QString &campo) const;
    std::shared_ptr<Banco> m_banco;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

class Banco : public std::enable_shared_from_this<Banco>
{
public:
    // Opens an existing file with the key (never empty). With criar the file is created (empty) when
    // missing. A file made by SQLCipher 3 is converted to the current format on the way, by one
    // process at a time; what an interrupted conversion left beside the file is cleaned up first.
    // With Leitores::Antecipar the raw key of prepararLeitores is derived beside the open's own
    // derivation, so that the first long read finds its connections ready.
    enum class Leitores { Depois, Antecipar };
    static std::shared_ptr<Banco> abrir(
        const QString &caminho, const QByteArray &chave, bool criar = false, Leitores leitores = Leitores::Depois);
    // Starts deriving, in the background, the key of the existing file at `caminho`: the next abrir
    // of that same file with Leitores::Antecipar and the same key opens it with the key so derived
    // (its readers' too), without a derivation of its own. For the program's start: the tenth of a
    // second the derivation takes passes while the windows are built.
    static void anteciparChave(const QString &caminho, const QByteArray &chave);
    // Opens an existing file with the key for reading only: nothing in the file changes, not even
    // the conversion of an older format (a file the user picks is checked and copied this way).
    static std::shared_ptr<Banco> abrirLeitura(const QString &caminho, const QByteArray &chave);
    // Whether the file reads with the key in the older format that abrir converts.
    static bool formatoAnterior(const QString &caminho, const QByteArray &chave);
    ~Banco();
    Banco(const Banco &) = delete;
    Banco &operator=(const Banco &) = delete;

    QString caminho() const { return m_caminho; }
    QByteArray chave() const { return m_chave; }
    // The file as it was when opened.
    Identidade identidade() const { return m_identidade; }
    sqlite3 *handle() const { return m_db; }

    Consulta consulta(const QString &sql, const QVariantList &parametros = {});
    // Runs one statement to its end; returns the rows it changed.
    int executar(const QString &sql, const QVariantList &parametros = {});
    // Runs a script of several statements without parameters (the schema).
    void executarScript(const QString &sql);
    // Number of rows the query returns.
    qint64 contar(const QString &sql, const QVariantList &parametros = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant escalar(const QString &sql, const QVariantList &parametros = {});
    // How many rows the table (a name from the program's own lists) can hold at most, from its
    // largest rowid: room to reserve before a long read, so the rows are not copied as they grow.
    size_t linhasNoMaximo(const QString &tabela);
    qint64 ultimoId() const;
    QStringList tabelas();
    // Reads every page and checks the file's structure: empty when it is sound, else SQLite's
    // first complaint. A page that fails its key check throws.
    QString verificarIntegridade();
    // Every page of the file read back from the disk: empty when each one passes its
    // authentication check (the key), else the first complaint.
    QString verificarPaginas();

    void iniciarTransacao();
    void confirmar();
    void desfazer();
    // Whether a transaction of this connection is open: its changes are not yet seen by the others.
    bool emTransacao() const;

    // Starts deriving, in the background, the raw key that lets leitorParalelo open this file at once
    // (a keyed open derives it again: a tenth of a second). Nothing with a single processor.
    void prepararLeitores();
    // Another connection to this file, read-only, for a read on the calling thread while this one
    // and others read too. Null until the key is derived (esperar waits for it), and when the file under the
    // name is no longer the one opened or does not open with it.
    std::shared_ptr<Banco> leitorParalelo(bool esperar = false) const;
    // Gives back a connection of leitorParalelo that no statement holds any more, kept open for
    // the next read (opening one costs a few milliseconds).
    void devolverLeitor(std::shared_ptr<Banco> leitor) const;
    // While `parar` is set, every statement of this connection stops within a few hundred of the
    // engine's steps with SQLITE_INTERRUPT (thrown as Erro), one begun after it was set too; null:
    // no longer watched. For a read in another thread that its window may call off.
    void pararQuando(const std::atomic<bool> *parar);
    // The flag pararQuando watches; null when none.
    const std::atomic<bool> *paradaObservada() const { return m_parar; }

private:
    struct Derivacao;
    Banco() = default;
    static std::shared_ptr<Banco> abrirSemConverter(const QString &caminho, const QByteArray &chave, bool criar,
        bool leitura = false, Leitores leitores = Leitores::Depois);
    static std::shared_ptr<Banco> abrirConvertendo(const QString &caminho, const QByteArray &chave, bool criar);
    static std::shared_ptr<Banco> abrirLeitor(
        const QString &caminho, const Identidade &identidade, const QByteArray &chaveBruta);
    static std::shared_ptr<Derivacao> derivar(const QByteArray &senha, const QByteArray &sal, int rodadas,
        const QString &caminho, const Identidade &identidade);
    static std::shared_ptr<Derivacao> anteciparDerivacao(const QString &caminho, const QByteArray &senha);
    // Puts `nova` where anteciparChave keeps its derivation; gives back the one there before.
    static std::shared_ptr<Derivacao> trocarAntecipada(std::shared_ptr<Derivacao> nova);
    // The derivation anteciparChave began for this file and key, taken (and any other dropped); null when none.
    static std::shared_ptr<Derivacao> tirarAntecipada(const QString &caminho, const QByteArray &chave);
    // The file opened with the raw key of `d`; null when it does not open with it.
    static std::shared_ptr<Banco> abrirComChaveDerivada(
        const QString &caminho, const QByteArray &chave, int flags, std::shared_ptr<Derivacao> d);
    // A connection to `caminho` whose key was checked, as abrirSemConverter gives it.
    static std::shared_ptr<Banco> novoBanco(const QString &caminho, const QByteArray &chave, sqlite3 *db);
    [[noreturn]] void falhar(int rc, const QString &sql = {}) const;
    sqlite3 *m_db = nullptr;
    QString m_caminho;
    QByteArray m_chave;
    Identidade m_identidade;
    std::shared_ptr<Derivacao> m_derivacao;
    // A reader's: the connections of the file it came from, which it can lend and take back too.
    std::weak_ptr<Derivacao> m_origem;
    const std::atomic<bool> *m_parar = nullptr;
    std::shared_ptr<Derivacao> conexoesDoArquivo() const; // its own, or a reader's origin's
};

// Rolls back unless confirmar() was called.
class Transacao
{
public:
    explicit Transacao(Banco &banco);
    ~Transacao();
    void confirmar();
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

private:
    Banco &m_banco;
    bool m_ativa = true;
};

// A file written beside its target under a temporary name of the program's own,
// "<target>.XXXXXX.parcial", with the permissions given. Until it is put in place this process
// holds it (a lock of its own handle), so that limparParciais in another process leaves it alone;
// it is removed unless it was put in place.
class ArquivoParcial
{
public:
    // Throws Erro when the folder does not take the file.
    ArquivoParcial(const QString &alvo, QFileDevice::Permissions permissoes);
    ~ArquivoParcial();
    ArquivoParcial(const ArquivoParcial &) = delete;
    ArquivoParcial &operator=(const ArquivoParcial &) = delete;

    QString caminho() const { return m_caminho; }
    // The open file, for writing its bytes.
    int descritor() const { return m_descritor; }
    // Writes the bytes of the file `arquivo` into it, flushed to the disk.
    void copiarDe(const QString &arquivo);
    // Held again after the engine replaced the file under its name (a conversion does).
    void prenderDeNovo();
    // Flushed and renamed over the target; no longer held.
    void colocar();

private:
    QString m_alvo;
    QString m_caminho;
    int m_descritor = -1;
    bool m_colocado = false;
};

// Removes what a copy or a restore killed midway left beside `alvo`: the files named as
// ArquivoParcial names them for that target (and what the engine made beside them), when they are
// ordinary files of this user that no running process holds. Never another file; nothing for an
// empty or relative target.
void limparParciais(const QString &alvo);

// Copies the open database into the file `destino`: its encrypted bytes, read through the
// connection's own file while a read transaction keeps every writer out (the rollback journal; a
// second handle of the file would drop the connection's locks when closed), written into an
// ArquivoParcial; the copy is then opened with the key and checked (every page's authentication
// code, its tables and page count against the source's) and only then renamed over `destino`.
// Throws Erro; on failure `destino` is left as it was.
void copiarBanco(Banco &origem, const QString &destino,
    QFileDevice::Permissions permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner);

// The text as a LIKE pattern that matches only itself (for exact, case-insensitive name matches):
// use with "campo" + ComoPadrao.
QString padraoLiteral(const QString &texto);
// " LIKE ? ESCAPE '\'": after a column, with a pattern of padraoLiteral or padraoContem as its
// parameter.
extern const QString ComoPadrao;
// " COLLATE semcaixa = ?": after a column, with a name as its parameter; true where the column
// holds the name without regard to letter case, as `LIKE` with padraoLiteral(name) tells it,
// without a function call per row.
extern const QString IgualSemCaixa;
// "%texto%" with the typed text escaped, for "contains" searches.
QString padraoContem(const QString &texto);

// A letter, or every letter of a text, folded as the connections' LIKE compares them: names
// equal without regard to case have equal foldings.
QChar dobrar(QChar c);
QString dobrar(const QString &texto);

// Every connection also has the SQL function dezmilesimos(valor, casas): the amount in
// ten-thousandths, NULL when unreadable; summed in SQL it stays exact. casas 2: to the cent, as
// Consulta::dinheiro reads it; casas 4: to the ten-thousandth. A number, a REAL and a text
// ("12,345", "1.234,56") are rounded alike, halves away from zero, as their decimal text reads.

// The Unicode case-insensitive LIKE used by every connection; exposed for tests.
bool compararLike(const QString &padrao, const QString &texto, QChar escape = QChar());

} // namespace qdb

} // namespace plataforma
