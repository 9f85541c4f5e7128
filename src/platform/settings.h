#pragma once
// The per-user settings store: one group per section, string values, read at every use with a
// default and written at once.
#include "platform/escrita.h"

#include <QList>
#include <QString>
#include <utility>

namespace plataforma {

namespace cfg {

inline constexpr auto AppQuillon = "Quillon";
inline constexpr auto AppTalvane = "Talvane";

QString ler(const QString &secao, const QString &chave, const QString &padrao = {},
    const QString &aplicacao = QString::fromLatin1(AppQuillon));
// Writes at once; the result says whether the value reached the disk. After a failed write the
// value reads as it was stored before.
Escrita gravar(const QString &secao, const QString &chave, const QString &valor,
    const QString &aplicacao = QString::fromLatin1(AppQuillon));
// Several values of one section in one write: all of them reach the disk or none.
Escrita gravar(const QString &secao, const QList<std::pair<QString, QString>> &valores,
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
