/*
 * Turns free text into an identifier in one pass over its decomposed characters. ASCII letters and
 * digits are copied; other characters become a word, a code or a mere separator, depending on the
 * mode. Separators are held back until the next piece arrives, which keeps runs down to one "_"
 * and both ends clear.
 */
#include "support/nomes.h"

#include <QChar>

namespace teste {

namespace {

// Null for a character without a word; the caller then decides between its code and a separator.
const char *porExtenso(char16_t c)
{
    switch (c) {
    case u'.':
        return "ponto";
    case u',':
        return "virgula";
    case u'-':
        return "menos";
    case u'+':
        return "mais";
    case u'%':
        return "pct";
    case u'$':
        return "cifrao";
    case u'/':
        return "barra";
    case u'\\':
        return "contrabarra";
    case u'_':
        return "sublinhado";
    case u'\'':
        return "apostrofo";
    case u'"':
        return "aspas";
    case u'&':
        return "e";
    case u'@':
        return "arroba";
    case u'#':
        return "cerquilha";
    case u'*':
        return "asterisco";
    case u':':
        return "dois_pontos";
    case u';':
        return "ponto_e_virgula";
    case u'(':
        return "abre";
    case u')':
        return "fecha";
    case u'=':
        return "igual";
    case u'<':
        return "menor";
    case u'>':
        return "maior";
    case u'?':
        return "interrogacao";
    case u'!':
        return "exclamacao";
    default:
        return nullptr;
    }
}

} // namespace

std::string nomeTeste(const QString &texto, Simbolos simbolos)
{
    // Decomposed, an accented letter is its base letter followed by combining marks.
    const QString d = texto.normalized(QString::NormalizationForm_KD);
    std::string r;
    // A separator owed but not yet written: " a - b " sets it several times and still gives "a_b",
    // since nothing is owed before the first piece or paid after the last.
    bool separar = false;
    auto juntar = [&](const std::string &palavra) {
        if (separar && !r.empty())
            r += '_';
        separar = false;
        r += palavra;
    };
    for (QChar c : d) {
        if (c.isMark())
            continue;
        const char16_t u = c.unicode();
        if (u < 128 && (c.isLetterOrNumber())) {
            juntar(std::string(1, char(u)));
            continue;
        }
        const char *palavra = porExtenso(u);
        // The percent sign is spelled in both modes, so "5%" gives "5_pct" and stays distinct from
        // "5".
        if (palavra && (simbolos == Simbolos::PorExtenso || u == u'%')) {
            separar = true;
            juntar(palavra);
            separar = true;
            continue;
        }
        if (simbolos == Simbolos::PorExtenso && !c.isSpace() && !palavra) {
            // Letters outside ASCII without a base letter, and any other symbol: by code.
            separar = true;
            // "ß" has no decomposition and no word, so "aßb" becomes "a_udf_b" from its code
            // U+00DF.
            juntar("u" + QString::number(u, 16).toStdString());
            separar = true;
            continue;
        }
        separar = true;
    }
    // gtest needs a name, so a text that left nothing, such as "..." in the Separam mode, gets
    // this one.
    return r.empty() ? std::string("vazio") : r;
}

} // namespace teste
