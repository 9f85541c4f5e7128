#pragma once
// A small Windows-style INI file reader and writer: sections and keys without regard to case,
// no escaping, UTF-8, CR LF line ends. A missing or unreadable file reads as empty.
#include "platform/escrita.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace plataforma {

namespace ini {

std::optional<QString> ler(const QString &arquivo, const QString &secao, const QString &chave);
// Writes one value, creating the file and the section when missing; the result says whether it
// reached the disk (a file that could not be written keeps its old values).
Escrita gravar(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor);
// Writes several values of one section in one pass; a file that already holds them all is left
// untouched.
Escrita gravar(const QString &arquivo, const QString &secao, const QList<std::pair<QString, QString>> &valores);

} // namespace ini

} // namespace plataforma
