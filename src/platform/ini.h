#pragma once
// A small Windows-style INI file reader and writer: sections and keys without regard to case,
// no escaping, UTF-8, CR LF line ends. A missing or unreadable file reads as empty.
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace plataforma {

namespace ini {

std::optional<QString> ler(const QString &arquivo, const QString &secao, const QString &chave);
// Writes one value, creating the file and the section when missing. False when it could not be written.
bool gravar(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor);
// Writes several values of one section in one pass; a file that already holds them all is left
// untouched. False when it could not be written.
bool gravar(const QString &arquivo, const QString &secao, const QList<std::pair<QString, QString>> &valores);

} // namespace ini

} // namespace plataforma
