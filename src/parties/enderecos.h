#pragma once
// The addresses a contact record holds, made into what the shell may open: a web page only as an
// http(s) address, an e-mail only as a mailto address. Anything else is never opened.

#include <QString>
#include <QUrl>
#include <optional>

namespace pessoas {

// "www.site.com.br" → "http://www.site.com.br"; "https://x" as it is; "javascript:…", "file:…",
// any other scheme and empty text: nothing.
std::optional<QUrl> EnderecoSite(const QString &site);
// "ana@site.com" → "mailto:ana@site.com"; the address is only ever the recipient.
std::optional<QUrl> EnderecoEmail(const QString &email);

} // namespace pessoas
