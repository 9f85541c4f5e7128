#include "platform/settings.h"

#include "platform/sistema.h"

#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <memory>

namespace plataforma {

namespace cfg {

namespace {

std::unique_ptr<QSettings> abrir(const QString &aplicacao)
{
    const QString pasta = sistema::pastaConfiguracoes();
    if (!pasta.isEmpty())
        return std::make_unique<QSettings>(pasta + u'/' + aplicacao + QStringLiteral(".conf"), QSettings::IniFormat);
    return std::make_unique<QSettings>(QString::fromLatin1(AppQuillon), aplicacao);
}

// "Configurações\exibicao" is a sub-section, as in the registry.
QString caminho(const QString &secao, const QString &chave)
{
    QString s = secao;
    s.replace(u'\\', u'/');
    return s + u'/' + chave;
}

QString g_pastaPrivada;

// The store's folder is its owner's alone; checked once per folder.
void prepararPasta(const QSettings &s)
{
    const QString pasta = QFileInfo(s.fileName()).absolutePath();
    if (pasta == g_pastaPrivada && QFileInfo::exists(pasta))
        return;
    sistema::criarPastaPrivada(pasta);
    sistema::tornarPrivado(pasta);
    g_pastaPrivada = pasta;
}

} // namespace

void tornarPrivadas()
{
    for (const char *app : { AppQuillon, AppTalvane }) {
        auto s = abrir(QString::fromLatin1(app));
        const QString pasta = QFileInfo(s->fileName()).absolutePath();
        if (QFileInfo::exists(pasta))
            sistema::tornarPrivado(pasta);
        sistema::tornarPrivado(s->fileName());
    }
}

QString ler(const QString &secao, const QString &chave, const QString &padrao, const QString &aplicacao)
{
    auto s = abrir(aplicacao);
    const QVariant v = s->value(caminho(secao, chave));
    if (!v.isValid())
        return padrao;
    // QSettings turns a stored "a,b" into a list; the store holds text only.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    return v.toString();
}

Escrita gravar(const QString &secao, const QString &chave, const QString &valor, const QString &aplicacao)
{
    return gravar(secao, { { chave, valor } }, aplicacao);
}

Escrita gravar(const QString &secao, const QList<std::pair<QString, QString>> &valores, const QString &aplicacao)
{
    auto s = abrir(aplicacao);
    prepararPasta(*s);
    QList<QVariant> antes;
    for (const auto &[chave, valor] : valores) {
        antes << s->value(caminho(secao, chave));
        s->setValue(caminho(secao, chave), valor);
    }
    errno = 0;
    s->sync();
    const int erro = errno;
    // A format fault of the file read before the write does not stop the write; only access does.
    if (s->status() == QSettings::AccessError) {
        // The process keeps the file's values in memory, unsaved changes included: put back what
        // was stored so that no later read shows a value the disk does not hold.
        for (qsizetype i = 0; i < valores.size(); ++i) {
            const QString k = caminho(secao, valores.at(i).first);
            if (antes.at(i).isValid())
                s->setValue(k, antes.at(i));
            else
                s->remove(k);
        }
        return Escrita::falha(s->fileName(), erro);
    }
    sistema::tornarPrivado(s->fileName());
    return {};
}

bool existe(const QString &secao, const QString &chave, const QString &aplicacao)
{
    return abrir(aplicacao)->contains(caminho(secao, chave));
}

} // namespace cfg

} // namespace plataforma
