#include "platform/texto.h"

#include <algorithm>

namespace plataforma {

namespace {

bool quebra(char16_t c)
{
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u2028': // line separator
    case u'\u2029': // paragraph separator
        return true;
    default:
        return false;
    }
}

bool descartado(char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    switch (c) {
    case u'\u061C': // Arabic letter mark
    case u'\u200E': // left-to-right mark
    case u'\u200F': // right-to-left mark
    case u'\uFEFF': // byte order mark, zero width no-break space
        return true;
    default:
        // The embeddings, overrides and isolates with their pop.
        return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    }
}

} // namespace

QString TextoDeUmaLinha(const QString &texto)
{
    const auto limpo = [](QChar c) { return !quebra(c.unicode()) && !descartado(c.unicode()); };
    if (std::all_of(texto.cbegin(), texto.cend(), limpo))
        return texto;
    QString r;
    r.reserve(texto.size());
    bool emQuebra = false;
    for (QChar c : texto) {
        if (quebra(c.unicode())) {
            if (!emQuebra)
                r += u' ';
            emQuebra = true;
            continue;
        }
        if (descartado(c.unicode()))
            continue;
        emQuebra = false;
        r += c;
    }
    return r;
}

QString NomeLimpo(const QString &texto)
{
    return TextoDeUmaLinha(texto).trimmed();
}

} // namespace plataforma
