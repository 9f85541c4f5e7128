#pragma once
// The per-user settings store: one group per section, string values, read at every use with a
// default and written at once.
#include <QString>

namespace plataforma {

namespace cfg {

inline constexpr auto AppQuillon = "Quillon";
inline constexpr auto AppTalvane = "Talvane";

QString ler(const QString &secao, const QString &chave, const QString &padrao = {},
    const QString &aplicacao = QString::fromLatin1(AppQuillon));
void gravar(const QString &secao, const QString &chave, const QString &valor,
    const QString &aplicacao = QString::fromLatin1(AppQuillon));
// Takes away other users' rights on the settings folder and files (they hold the database key);
// every write leaves them so too.
void tornarPrivadas();
// Whether a value is stored (tests and migration only; the windows always read with a default).
bool existe(const QString &secao, const QString &chave, const QString &aplicacao = QString::fromLatin1(AppQuillon));

// Sections in use.
inline const QString Configuracoes = QStringLiteral("Configurações");

} // namespace cfg

} // namespace plataforma
