#pragma once
// A small Windows-style INI file reader and writer: sections and keys without regard to case,
// no escaping, UTF-8, CR LF line ends. A missing or unreadable file reads as empty.
#include <QString>
#include <optional>

namespace plataforma {

namespace ini {

std::optional<QString> ler(const QString &arquivo, const QString &secao, const QString &chave);
// Writes one value, creating the file and the section when missing. False when it could not be written.
bool gravar(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor);

} // namespace ini

} // namespace plataforma
