/*
 * Turns typed site and e-mail texts into QUrl values by accepting known forms only. Both functions
 * trim the text, refuse blanks and control characters left inside it, match it against patterns,
 * and check the resulting QUrl before returning it; nullopt means there is nothing to open.
 */
#include "parties/enderecos.h"

#include <QRegularExpression>

namespace pessoas {

namespace {

bool temControle(const QString &t)
{
    for (QChar c : t)
        if (c.category() == QChar::Other_Control || c.isSpace())
            return true;
    return false;
}

} // namespace

std::optional<QUrl> EnderecoSite(const QString &site)
{
    const QString t = site.trimmed();
    if (t.isEmpty() || temControle(t))
        return std::nullopt;
    QString texto = t;
    // "nome:" before anything else is a scheme, unless it is a host with its port ("site:8080").
    static const QRegularExpression esquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"));
    static const QRegularExpression porta(QStringLiteral("^\\d+(/.*)?$"));
    const QRegularExpressionMatch m = esquema.match(t);
    if (m.hasMatch() && !porta.match(m.captured(2)).hasMatch()) {
        const QString s = m.captured(1).toLower();
        if (s != QStringLiteral("http") && s != QStringLiteral("https"))
            return std::nullopt;
    } else {
        texto = QStringLiteral("http://") + t;
    }
    const QUrl url(texto, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    // Checked again on the parsed result: "http:abc" passes the scheme test above, yet has no
    // host.
    if (!url.isValid() || (s != QStringLiteral("http") && s != QStringLiteral("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> EnderecoEmail(const QString &email)
{
    QString t = email.trimmed();
    // Drops the 7 characters of "mailto:", since the pattern below refuses a colon.
    if (t.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        t = t.mid(7);
    // One plain address: no header fields ("?cc=", "?attach=") and no second recipient.
    static const QRegularExpression endereco(
        QStringLiteral("^[^@\\s?&,;:<>\"()\\[\\]\\\\/]+@[^@\\s?&,;:<>\"()\\[\\]\\\\/]+$"));
    if (t.isEmpty() || temControle(t) || !endereco.match(t).hasMatch())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(t);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace pessoas
