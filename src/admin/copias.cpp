#include "admin/copias.h"
#include "admin/camada.h"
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
    qdb::copiarBanco(Banco(), destino);
}

void RestaurarDe(const QString &arquivo)
{
    const QByteArray chave = chaveBanco();
    // Read only: the chosen file is never changed, even when it is refused.
    std::shared_ptr<qdb::Banco> origem = qdb::Banco::abrirLeitura(arquivo, chave);
    conferirTabelas(*origem, arquivo);
    // Every page read back: a damaged page fails its key check or the structure check.
    bool sao = false;
    try {
        sao = origem->verificarIntegridade().isEmpty();
    } catch (const qdb::Erro &) {
    }
    if (!sao)
        throw qdb::Erro(QStringLiteral("O arquivo '%1' está danificado e não pode ser restaurado.").arg(arquivo));

    const QString banco = caminhoBanco();
    const QString anterior = ArquivoAnterior(banco);
    const bool havia = QFileInfo::exists(banco);
    // The restored file keeps the rights of the one it replaces (a shared file keeps its group's).
    const QFileDevice::Permissions permissoes
        = havia ? QFile::permissions(banco) : QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Nothing may write into the file while it is replaced.
    FecharConexao();
    if (havia)
        guardarAnterior(banco, anterior);
    auto devolver = [&] {
        if (havia)
            ::rename(QFile::encodeName(anterior).constData(), QFile::encodeName(banco).constData());
    };
    try {
        qdb::copiarBanco(*origem, banco, permissoes);
        origem.reset();
        // The file now in place opens with the key and holds the program's tables.
        conferirTabelas(*qdb::Banco::abrir(banco, chave), banco);
    } catch (const qdb::Erro &) {
        devolver();
        QFile::remove(anterior);
        throw;
    }
    QFile::remove(anterior);
    AbrirConexao();
}

namespace {

// The file the user picks, the step on it and its message; cancelled, nothing happens. The
// connection is open again afterwards either way.
void comArquivo(const QString &titulo, bool salvar, void (*passo)(const QString &), const QString &sucesso)
{
    const QString arquivo = salvar ? dlg::salvarArquivo(titulo, FiltroBanco) : dlg::abrirArquivo(titulo, FiltroBanco);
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
