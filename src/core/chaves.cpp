/*
 * Builds a descriptor for a stored setting each time one is asked for, and passes its reads and
 * writes to the settings layer. No value is kept here, so separate descriptors of one key see the
 * same stored data. The default goes along with each read and plays no part in a write.
 */
#include "core/chaves.h"

#include "core/funcoes.h"
#include "platform/settings.h"
#include "platform/sistema.h"

using namespace plataforma;

namespace nucleo {

QString ChaveConfig::ler() const
{
    return cfg::ler(secao, nome, padrao);
}

Escrita ChaveConfig::gravar(const QString &valor) const
{
    return cfg::gravar(secao, nome, valor);
}

qint64 ChaveConfig::numero() const
{
    // An unset key counts through its default: AlertasDias gives 3 until something is stored.
    return numeroInicial(ler()).value_or(0);
}

QString LocalBackupPadrao()
{
    return sistema::arquivoDados(QStringLiteral("backup/dados.quillonbd"));
}

namespace chaves {

namespace {
ChaveConfig config(const char *nome, const char *padrao)
{
    return { cfg::Configuracoes, QString::fromLatin1(nome), QString::fromUtf8(padrao) };
}
} // namespace

ChaveConfig RedeLocal()
{
    return config("RedeLocal", "SemRede");
}
ChaveConfig EmRede()
{
    return config("EmRede", "0");
}
ChaveConfig Iniciar()
{
    return config("Iniciar", "0");
}
ChaveConfig BackupX()
{
    return config("BackupX", "0");
}
ChaveConfig BackupID()
{
    return config("BackupID", "1");
}
ChaveConfig LocalBackup()
{
    // Built without config() because this default is a path worked out at run time.
    return { cfg::Configuracoes, QStringLiteral("LocalBackup"), LocalBackupPadrao() };
}
ChaveConfig TipoImagem()
{
    return config("TipoImagem", "0");
}
ChaveConfig Imagem()
{
    return config("Imagem", "");
}
ChaveConfig AlertasDias()
{
    return config("AlertasDias", "3");
}
ChaveConfig AlertasVencimento()
{
    // The unaccented section holds this key alone among the alerts; under the other constant,
    // values already stored would no longer be found.
    return { SecaoExibicaoSemAcento, QStringLiteral("AlertasVencimento"), QStringLiteral("1") };
}
ChaveConfig AlertasMail()
{
    return { SecaoExibicao, QStringLiteral("AlertasMail"), QStringLiteral("0") };
}
ChaveConfig AlertasPagar()
{
    return { SecaoExibicao, QStringLiteral("AlertasPagar"), QStringLiteral("0") };
}
ChaveConfig AlertasReceber()
{
    return { SecaoExibicao, QStringLiteral("AlertasReceber"), QStringLiteral("0") };
}

} // namespace chaves

} // namespace nucleo
