#include "core/conexao.h"
#include "core/indices.h"
#include "platform/db.h"

#include "platform/causas.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

using namespace plataforma;

// Outside any namespace: the registration function is a global name.
static void iniciarRecursosQuillon()
{
    Q_INIT_RESOURCE(quillon);
}

namespace nucleo {

void IniciarRecursos()
{
    iniciarRecursosQuillon();
}

std::shared_ptr<qdb::Banco> ConexaoBanco;
qint16 TentativasConexao = 0;

namespace {

const QString SemRede = QStringLiteral("SemRede");
const QString Prefixo = QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ");
const QString TextoSenhaVazia = QStringLiteral("A senha do banco de dados (SenhaBanco) está vazia.");

QString redeLocal()
{
    return cfg::ler(cfg::Configuracoes, QStringLiteral("RedeLocal"), SemRede);
}

// Files opened in this run. One of them that is gone was deleted or moved while the program ran:
// it is reported, never replaced by an empty database. The local file is made only by a start
// that finds none.
QSet<QString> &abertosNestaExecucao()
{
    static QSet<QString> abertos;
    return abertos;
}

// A failed open. A passing one (a file busy for a moment, a conversion to the current format that
// stopped with the original kept, a file gone during the run, an empty key) never changes where the
// program looks for its data nor the automatic backup.
struct Falha
{
    QString descricao;
    bool passageira;
};

// The local file made with the schema when it is missing: the new connection, or null when the file
// was there. Two first starts at once: the second waits for the lock and then finds the file the
// first made.
std::shared_ptr<qdb::Banco> criarLocalSeAusente(const QString &caminho, const QByteArray &chave)
{
    if (QFileInfo::exists(caminho))
        return nullptr;
    if (chave.isEmpty())
        throw qdb::Erro(TextoSenhaVazia);
    QLockFile trava(caminho + QStringLiteral(".trava"));
    if (!trava.tryLock(60000))
        throw qdb::Erro(
            QStringLiteral("Não foi possível criar o arquivo '%1': outro processo o está criando.").arg(caminho));
    if (QFileInfo::exists(caminho))
        return nullptr;
    return CriarBanco(caminho, chave);
}

QString criacao(const Indice &i)
{
    return QStringLiteral("CREATE INDEX %1 ON %2(%3)")
        .arg(QLatin1String(i.nome), QLatin1String(i.tabela), QLatin1String(i.colunas));
}

void completarIndices(qdb::Banco &banco)
{
    try {
        std::vector<const Indice *> faltam;
        for (const Indice &i : IndicesDoArquivo) {
            const QString colunas = banco
                                        .escalar(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT name FROM "
                                                                "pragma_index_info(?) ORDER BY seqno)"),
                                            { QString::fromLatin1(i.nome) })
                                        .toString();
            if (colunas != QLatin1String(i.colunas))
                faltam.push_back(&i);
        }
        if (faltam.empty())
            return;
        qdb::Transacao t(banco);
        for (const Indice *i : faltam) {
            banco.executar(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(i->nome)));
            banco.executar(criacao(*i));
        }
        t.confirmar();
    } catch (const qdb::Erro &) {
    }
}

// Appointments are addressed by their key `id`. A file whose appointment table was made without it
// gets the table rebuilt with the key at its next open, its rows kept in their order: the new table
// is the old one's own definition (its NOT NULL, DEFAULT, CHECK and COLLATE as written) with the
// key in front, and its indexes and triggers are made again. A rebuild that fails changes nothing;
// its cause is told when the file opens and given by every appointment read or write until a later
// open succeeds.
QString identificador(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString &falhaChaveCompromisso()
{
    static QString falha;
    return falha;
}

const QString TabelaComChave = QStringLiteral("compromisso_com_id");

void reconstruirCompromisso(qdb::Banco &banco, const QStringList &colunas)
{
    // The statements below come from the file's own schema: definitions SQLite has already read, run
    // again as they stand, never text typed by a user.
    const QString definicao
        = banco
              .escalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"),
                  { QStringLiteral("compromisso") })
              .toString();
    const qsizetype abre = definicao.indexOf(u'(');
    if (abre < 0)
        throw qdb::Erro(QStringLiteral("a definição da tabela de compromissos não pôde ser lida"));
    QStringList recriar;
    {
        qdb::Consulta c = banco.consulta(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND lower(tbl_name) = ? "
                           "AND sql IS NOT NULL ORDER BY type, rowid"),
            { QStringLiteral("compromisso") });
        while (c.proxima())
            recriar << c.texto(0);
    }
    QStringList copiadas;
    for (const QString &k : colunas)
        copiadas << identificador(k);

    qdb::Transacao t(banco);
    banco.executar(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, ").arg(TabelaComChave)
        + definicao.mid(abre + 1));
    for (const char *nome : { "data", "hora", "Titulo", "local", "descricao" }) {
        const QString n = QString::fromLatin1(nome);
        if (!colunas.contains(n, Qt::CaseInsensitive))
            banco.executar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(TabelaComChave, n));
    }
    banco.executar(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM compromisso ORDER BY rowid")
                       .arg(TabelaComChave, copiadas.join(QStringLiteral(", "))));
    banco.executar(QStringLiteral("DROP TABLE compromisso"));
    banco.executar(QStringLiteral("ALTER TABLE %1 RENAME TO compromisso").arg(TabelaComChave));
    for (const QString &sql : recriar)
        banco.executar(sql);
    t.confirmar();
}

// The cause when the table could not be given its key; empty when it has it.
QString completarCompromisso(qdb::Banco &banco)
{
    try {
        QStringList colunas;
        {
            qdb::Consulta c = banco.consulta(QStringLiteral("PRAGMA table_info(compromisso)"));
            while (c.proxima())
                colunas << c.texto(1);
        }
        if (colunas.isEmpty()) {
            banco.executar(QStringLiteral("CREATE TABLE compromisso (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "data TEXT, hora TEXT, Titulo TEXT, local TEXT, descricao TEXT)"));
            return {};
        }
        if (!colunas.contains(QStringLiteral("id"), Qt::CaseInsensitive))
            reconstruirCompromisso(banco, colunas);
        return {};
    } catch (const qdb::Erro &e) {
        return e.descricao();
    }
}

// Opens the file or keeps the open handle while the path, the key and the file itself (a cheap
// stat) are unchanged.
std::optional<Falha> conectar(const QString &caminho, const QByteArray &chave)
{
    if (chave.isEmpty()) {
        ConexaoBanco.reset();
        return Falha { TextoSenhaVazia, true };
    }
    const auto identidade = qdb::identidadeArquivo(caminho);
    if (ConexaoBanco && identidade && ConexaoBanco->caminho() == caminho && ConexaoBanco->chave() == chave
        && ConexaoBanco->identidade() == *identidade)
        return std::nullopt;
    ConexaoBanco.reset();
    const bool local = caminho == caminhoBancoLocal();
    if (!identidade && abertosNestaExecucao().contains(caminho))
        return Falha { QStringLiteral(
                           "O arquivo '%1' não foi encontrado: ele foi apagado ou movido enquanto o programa "
                           "estava aberto.")
                           .arg(caminho),
            true };
    falhaChaveCompromisso().clear();
    try {
        if (!identidade && local)
            ConexaoBanco = criarLocalSeAusente(caminho, chave);
        if (!ConexaoBanco) {
            ConexaoBanco = qdb::Banco::abrir(caminho, chave, false, qdb::Banco::Leitores::Antecipar);
            completarIndices(*ConexaoBanco);
            falhaChaveCompromisso() = completarCompromisso(*ConexaoBanco);
            if (!falhaChaveCompromisso().isEmpty())
                dlg::MsgBox(QStringLiteral("Ocorreu o seguinte erro: ") + MensagemChaveCompromisso(),
                    dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
        }
        abertosNestaExecucao().insert(caminho);
        // Long lists are read in slices on other connections, keyed without a new derivation.
        ConexaoBanco->prepararLeitores();
        if (local)
            sistema::tornarPrivado(caminho);
        return std::nullopt;
    } catch (const qdb::Erro &e) {
        ConexaoBanco.reset();
        return Falha { e.descricao(), e.passageira() };
    }
}

// AbrirConexao's report. Only a lasting failure sends the program back to the local file.
void relatar(const Falha &f)
{
    if (f.passageira) {
        dlg::MsgBox(Prefixo + f.descricao, dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
        return;
    }
    dlg::MsgBox(Prefixo + f.descricao
            + QStringLiteral("\r\n - por medidas de segurança o banco de dados será setado para o banco de dados local "
                             "e backup automático desabilitado!"),
        dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
    RelatarEscrita(cfg::gravar(cfg::Configuracoes,
        { { QStringLiteral("RedeLocal"), SemRede }, { QStringLiteral("BackupX"), QStringLiteral("0") } }));
}

} // namespace

QByteArray chaveBanco()
{
    return cfg::ler(cfg::Configuracoes, QStringLiteral("SenhaBanco"), QString::fromUtf8(SenhaBancoPadrao)).toUtf8();
}

QString caminhoBancoLocal()
{
    return sistema::arquivoDados(QString::fromLatin1(NomeArquivoBanco));
}

QString caminhoBanco()
{
    const QString r = redeLocal();
    return r == SemRede ? caminhoBancoLocal() : r;
}

void PrepararInicio()
{
    sistema::pastaDados();
    cfg::tornarPrivadas();
    if (QFileInfo::exists(caminhoBancoLocal()))
        sistema::tornarPrivado(caminhoBancoLocal());
}

void AnteciparConexao()
{
    const QString caminho = caminhoBanco();
    if (QFileInfo::exists(caminho))
        qdb::Banco::anteciparChave(caminho, chaveBanco());
}

void AbrirConexao()
{
    if (const auto f = conectar(caminhoBanco(), chaveBanco()))
        relatar(*f);
}

namespace {

// One open attempt of ConectarBanco / ConectarBancoACE.
std::optional<Falha> tentarAbrir(const QString &arquivo, const QString &senha)
{
    const QString r = redeLocal();
    const QString caminho = r == SemRede ? sistema::pastaDados() + QString(arquivo).replace(u'\\', u'/') : r;
    return conectar(caminho, senha.toUtf8());
}

bool tipoAccess(const QString &tipo)
{
    return tipo.isEmpty() || tipo == QStringLiteral("access");
}

} // namespace

void ConectarBanco(const QString &arquivo, const QString &senha, const QString &tipo)
{
    TentativasConexao = 0;
    if (!tipoAccess(tipo)) {
        ConexaoBanco.reset();
        return;
    }
    if (tentarAbrir(arquivo, senha))
        ConectarBancoACE(arquivo, senha, tipo);
}

void ConectarBancoACE(const QString &arquivo, const QString &senha, const QString &tipo)
{
    // The retry of a file that is busy on a share: up to ten attempts, 900 ms apart.
    if (!tipoAccess(tipo)) {
        ConexaoBanco.reset();
        return;
    }
    for (;;) {
        const auto falha = tentarAbrir(arquivo, senha);
        if (!falha)
            return;
        ++TentativasConexao;
        if (TentativasConexao < 10) {
            sistema::pausar(900);
            continue;
        }
        if (falha->passageira) {
            dlg::MsgBox(Prefixo + falha->descricao, dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
            return;
        }
        dlg::MsgBox(Prefixo + falha->descricao
                + QStringLiteral(" o banco de dados foi definido como local, reinicie o software."),
            dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
        RelatarEscrita(cfg::gravar(cfg::Configuracoes,
            { { QStringLiteral("EmRede"), QStringLiteral("0") }, { QStringLiteral("RedeLocal"), SemRede },
                { QStringLiteral("BackupX"), QStringLiteral("0") } }));
        return;
    }
}

void FecharConexao()
{
    ConexaoBanco.reset();
}

std::shared_ptr<qdb::Banco> CriarBanco(const QString &caminho, const QByteArray &chave)
{
    if (chave.isEmpty())
        throw qdb::Erro(TextoSenhaVazia);
    IniciarRecursos();
    QFile esquema(QStringLiteral(":/schema.sql"));
    if (!esquema.open(QIODevice::ReadOnly))
        throw qdb::Erro(QStringLiteral("O esquema do banco de dados não foi encontrado."));
    // Built under a name of its own beside the target (0600, as QTemporaryFile makes it) and renamed
    // into place, so a failure leaves no half-made file and two starts never share one.
    QTemporaryFile novo(caminho + QStringLiteral(".XXXXXX.novo"));
    errno = 0;
    if (!novo.open()) {
        const int erro = errno;
        throw qdb::Erro(
            QStringLiteral("Não foi possível criar o arquivo '%1'. %2").arg(caminho, causa::doSistema(erro)));
    }
    novo.close();
    const QString temp = novo.fileName();
    {
        auto b = qdb::Banco::abrir(temp, chave, true);
        qdb::Transacao t(*b);
        b->executarScript(QString::fromUtf8(esquema.readAll()));
        for (const Indice &i : IndicesDoArquivo)
            b->executar(criacao(i));
        t.confirmar();
    }
    errno = 0;
    if (!QFile::rename(temp, caminho)) {
        const int erro = errno;
        throw qdb::Erro(
            QStringLiteral("Não foi possível criar o arquivo '%1'. %2").arg(caminho, causa::doSistema(erro)));
    }
    novo.setAutoRemove(false);
    return qdb::Banco::abrir(caminho, chave);
}

void CriarBancoLocalSeAusente()
{
    criarLocalSeAusente(caminhoBancoLocal(), chaveBanco());
}

QString MensagemChaveCompromisso()
{
    const QString &f = falhaChaveCompromisso();
    if (f.isEmpty())
        return {};
    return QStringLiteral("a tabela de compromissos não pôde receber a sua chave (id), e os compromissos não "
                          "podem ser lidos nem gravados: ")
        + f;
}

qdb::Banco &BancoAberto()
{
    const auto f = conectar(caminhoBanco(), chaveBanco());
    if (!f)
        return *ConexaoBanco;
    // A passing failure is the caller's to report; a lasting one is reported as AbrirConexao does.
    if (f->passageira)
        throw qdb::Erro(f->descricao);
    relatar(*f);
    throw qdb::Erro(QStringLiteral("O banco de dados não está aberto."));
}

} // namespace nucleo
