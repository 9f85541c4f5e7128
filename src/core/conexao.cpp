#include "platform/db.h"
#include "core/camada.h"
#include "core/conexao.h"

#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/sistema.h"

#include <QFile>
#include <QFileInfo>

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

QString redeLocal()
{
    return cfg::ler(cfg::Configuracoes, QStringLiteral("RedeLocal"), SemRede);
}

bool mesmaConexao(const QString &caminho, const QByteArray &chave)
{
    return ConexaoBanco && ConexaoBanco->caminho() == caminho && ConexaoBanco->chave() == chave
           && QFileInfo::exists(caminho);
}

// Opens the file; a missing local file is created with the schema first.
std::shared_ptr<qdb::Banco> abrirArquivo(const QString &caminho, const QByteArray &chave)
{
    if (caminho == caminhoBancoLocal() && !QFileInfo::exists(caminho))
        CriarBancoLocalSeAusente();
    return qdb::Banco::abrir(caminho, chave);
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

void AbrirConexao()
{
    const QString caminho = caminhoBanco();
    const QByteArray chave = chaveBanco();
    if (mesmaConexao(caminho, chave))
        return;
    ConexaoBanco.reset();
    try {
        ConexaoBanco = abrirArquivo(caminho, chave);
    } catch (const qdb::Erro &e) {
        dlg::MsgBox(QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ") + e.descricao()
                        + QStringLiteral("\r\n - por medidas de segurança o banco de dados será setado para o banco de dados local e backup automático desabilitado!"),
                    dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
        cfg::gravar(cfg::Configuracoes, QStringLiteral("RedeLocal"), SemRede);
        cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("0"));
    }
}

namespace {

// One open attempt of ConectarBanco / ConectarBancoACE. Returns the error text on failure.
std::optional<QString> tentarAbrir(const QString &arquivo, const QString &senha)
{
    const QString r = redeLocal();
    const QString caminho = r == SemRede ? sistema::pastaDados() + QString(arquivo).replace(u'\\', u'/') : r;
    const QByteArray chave = senha.toUtf8();
    if (mesmaConexao(caminho, chave))
        return std::nullopt;
    ConexaoBanco.reset();
    try {
        ConexaoBanco = abrirArquivo(caminho, chave);
        return std::nullopt;
    } catch (const qdb::Erro &e) {
        return e.descricao();
    }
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
        dlg::MsgBox(QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ") + *falha
                        + QStringLiteral(" o banco de dados foi definido como local, reinicie o software."),
                    dlg::Icone::Critico, dlg::Botoes::Ok, QStringLiteral("Erro"));
        cfg::gravar(cfg::Configuracoes, QStringLiteral("EmRede"), QStringLiteral("0"));
        cfg::gravar(cfg::Configuracoes, QStringLiteral("RedeLocal"), SemRede);
        cfg::gravar(cfg::Configuracoes, QStringLiteral("BackupX"), QStringLiteral("0"));
        return;
    }
}

void FecharConexao()
{
    ConexaoBanco.reset();
}

std::shared_ptr<qdb::Banco> CriarBanco(const QString &caminho, const QByteArray &chave)
{
    IniciarRecursos();
    // Built beside the target and renamed into place, so a failure leaves no half-made file.
    const QString temp = caminho + QStringLiteral(".novo");
    QFile::remove(temp);
    {
        auto b = qdb::Banco::abrir(temp, chave, true);
        QFile f(QStringLiteral(":/schema.sql"));
        if (!f.open(QIODevice::ReadOnly))
            throw qdb::Erro(QStringLiteral("O esquema do banco de dados não foi encontrado."));
        qdb::Transacao t(*b);
        b->executarScript(QString::fromUtf8(f.readAll()));
        t.confirmar();
    }
    if (!QFile::rename(temp, caminho)) {
        QFile::remove(temp);
        throw qdb::Erro(QStringLiteral("Não foi possível criar o arquivo '%1'.").arg(caminho));
    }
    return qdb::Banco::abrir(caminho, chave);
}

void CriarBancoLocalSeAusente()
{
    const QString caminho = caminhoBancoLocal();
    if (!QFileInfo::exists(caminho))
        CriarBanco(caminho, chaveBanco());
}

qdb::Banco &Banco()
{
    AbrirConexao();
    if (!ConexaoBanco)
        throw qdb::Erro(QStringLiteral("O banco de dados não está aberto."));
    return *ConexaoBanco;
}

} // namespace nucleo
