#include "platform/settings.h"

#include "platform/sistema.h"

#include <QFileInfo>
#include <QSettings>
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

void gravar(const QString &secao, const QString &chave, const QString &valor, const QString &aplicacao)
{
    auto s = abrir(aplicacao);
    prepararPasta(*s);
    s->setValue(caminho(secao, chave), valor);
    s->sync();
    sistema::tornarPrivado(s->fileName());
}

bool existe(const QString &secao, const QString &chave, const QString &aplicacao)
{
    return abrir(aplicacao)->contains(caminho(secao, chave));
}

} // namespace cfg

} // namespace plataforma
