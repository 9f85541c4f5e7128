#include "admin/copias.h"
#include "platform/db.h"

#include "core/chaves.h"
#include "core/conexao.h"
#include "platform/dialogs.h"
#include "platform/relato.h"
#include "platform/sistema.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

using namespace plataforma;
using namespace nucleo;

namespace administracao {

namespace {

const QString FiltroBanco = QStringLiteral("Arquivo de banco de dados(*.quillonbd)|*.quillonbd");
const QString TituloBackup = QStringLiteral("Backup");

// The chosen file must be one of the program's data files: every table there.
void conferirTabelas(qdb::Banco &banco, const QString &arquivo)
{
    const QStringList tem = banco.tabelas();
    QStringList faltam;
    for (const QString &t : TabelasDoPrograma())
        if (!tem.contains(t, Qt::CaseInsensitive))
            faltam << t;
    if (!faltam.isEmpty())
        throw qdb::Erro(QStringLiteral("O arquivo '%1' não é um backup do banco de dados deste programa: faltam as "
                                       "tabelas %2.")
                            .arg(arquivo, faltam.join(QStringLiteral(", "))));
}

// Keeps the current file under a second name, without copying its bytes where the folder allows.
void guardarAnterior(const QString &banco, const QString &anterior)
{
    QFile::remove(anterior);
    if (::link(QFile::encodeName(banco).constData(), QFile::encodeName(anterior).constData()) == 0)
        return;
    if (!QFile::copy(banco, anterior))
        throw qdb::Erro(
            QStringLiteral("Não foi possível guardar o arquivo '%1' antes de restaurar o backup.").arg(banco));
}

// The copy of the chosen file made beside the database: it opens with the key (a file made by an
// older build is converted to the current format, as a start converts the data file), holds every
// table of the program and reads back sound, every page and its structure. Messages name the
// chosen file.
void conferirCopia(qdb::ArquivoParcial &copia, const QString &arquivo, const QByteArray &chave)
{
    std::shared_ptr<qdb::Banco> b;
    try {
        b = qdb::Banco::abrir(copia.caminho(), chave);
    } catch (const qdb::Erro &e) {
        throw qdb::Erro(QString(e.descricao()).replace(copia.caminho(), arquivo), e.codigo());
    }
    // A conversion put a new file under the temporary name.
    copia.prenderDeNovo();
    conferirTabelas(*b, arquivo);
    // A damaged page fails its key check or the structure check.
    bool sao = false;
    try {
        sao = b->verificarPaginas().isEmpty() && b->verificarIntegridade().isEmpty();
    } catch (const qdb::Erro &) {
    }
    if (!sao)
        throw qdb::Erro(QStringLiteral("O arquivo '%1' está danificado e não pode ser restaurado.").arg(arquivo));
}

} // namespace

QStringList TabelasDoPrograma()
{
    // The tables a new data file is made with.
    IniciarRecursos();
    QFile esquema(QStringLiteral(":/schema.sql"));
    QStringList r;
    if (!esquema.open(QIODevice::ReadOnly))
        return r;
    static const QRegularExpression criar(QStringLiteral(R"re(CREATE\s+TABLE\s+"?(\w+)"?)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    auto it = criar.globalMatch(QString::fromUtf8(esquema.readAll()));
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

QString ArquivoAnterior(const QString &banco)
{
    return banco + QStringLiteral(".anterior");
}

void CopiarBancoEmUso(const QString &destino)
{
    const QString pasta = QFileInfo(destino).absolutePath();
    if (pasta == QFileInfo(LocalBackupPadrao()).absolutePath())
        sistema::criarPastaPrivada(pasta);
    qdb::copiarBanco(BancoAberto(), destino);
}

void RestaurarDe(const QString &arquivo)
{
    const QByteArray chave = chaveBanco();
    const QString banco = caminhoBanco();
    const QString anterior = ArquivoAnterior(banco);
    const bool havia = QFileInfo::exists(banco);
    // The restored file keeps the rights of the one it replaces (a shared file keeps its group's).
    const QFileDevice::Permissions permissoes
        = havia ? QFile::permissions(banco) : QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The chosen file is only read: its bytes are copied beside the database, and that copy is
    // what is checked and put in place.
    qdb::limparParciais(banco);
    qdb::ArquivoParcial nova(banco, permissoes);
    nova.copiarDe(arquivo);
    conferirCopia(nova, arquivo, chave);

    // Nothing may write into the file while it is replaced.
    FecharConexao();
    if (havia)
        guardarAnterior(banco, anterior);
    try {
        nova.colocar();
        // The file now in place opens with the key and holds the program's tables.
        conferirTabelas(*qdb::Banco::abrir(banco, chave), banco);
    } catch (const qdb::Erro &) {
        if (havia)
            ::rename(QFile::encodeName(anterior).constData(), QFile::encodeName(banco).constData());
        QFile::remove(anterior);
        throw;
    }
    QFile::remove(anterior);
    AbrirConexao();
}

void LimparRestosDeCopias()
{
    const QString banco = caminhoBanco();
    qdb::limparParciais(banco);
    // A restore stopped after it kept the previous file: the database in place is either that
    // file or the checked new one. Without it (removed since), the previous file goes back.
    const QString anterior = ArquivoAnterior(banco);
    if (QFileInfo::exists(anterior)) {
        if (QFileInfo::exists(banco))
            QFile::remove(anterior);
        else
            ::rename(QFile::encodeName(anterior).constData(), QFile::encodeName(banco).constData());
    }
    qdb::limparParciais(chaves::LocalBackup().ler());
}

namespace {

// The file the user picks, the step on it and its message; cancelled, nothing happens. The
// connection is open again afterwards either way.
void comArquivo(const QString &titulo, bool salvar, void (*passo)(const QString &), const QString &sucesso)
{
    // Both open where the backups are kept.
    const QString pasta = dlg::PastaExistente(chaves::LocalBackup().ler());
    const QString arquivo = salvar ? dlg::salvarArquivo(titulo, FiltroBanco, {}, pasta)
                                   : dlg::abrirArquivo(titulo, FiltroBanco, {}, pasta);
    if (arquivo.isEmpty())
        return;
    if (relatarErro([&] { passo(arquivo); }))
        dlg::MsgBox(sucesso, dlg::Icone::Informacao, dlg::Botoes::Ok, TituloBackup);
    AbrirConexao();
}

} // namespace

void RealizarBackup()
{
    comArquivo(QStringLiteral("Realizar backup do banco de dados"), true, CopiarBancoEmUso,
        QStringLiteral("Backup realizado com sucesso!"));
}

void RestaurarBackup()
{
    comArquivo(QStringLiteral("Restaurar backup do banco de dados"), false, RestaurarDe,
        QStringLiteral("Backup restaurado com sucesso, reinicie o software!"));
}

void BackupAutomatico()
{
    AbrirConexao();
    const QString destino = chaves::LocalBackup().ler();
    if (relatarErro([&] { CopiarBancoEmUso(destino); }))
        dlg::MsgBox(QStringLiteral("Um backup automático foi criado com sucesso no local ") + destino,
            dlg::Icone::Informacao, dlg::Botoes::Ok, TituloBackup);
}

} // namespace administracao
