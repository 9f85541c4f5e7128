#include "platform/db.h"
#include "platform/db_interno.h"

#include <sqlcipher/sqlite3.h>

#include <QString>
#include <QUtf8StringView>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace plataforma::qdb {

// ---- LIKE without regard to letter case, for every letter -------------------------------------

QChar dobrar(QChar c)
{
    if (c.unicode() < 128)
        return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c;
    return c.toCaseFolded();
}

QString dobrar(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        c = dobrar(c);
    return r;
}

namespace {

char dobrarLetra(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

QChar dobrarLetra(QChar c)
{
    return dobrar(c);
}

// Iterative matcher with one backtrack point for the last '%', over UTF-16 units or, for ASCII
// text, over bytes (the same result without a conversion per row).
template <class C> bool casar(const C *p, const C *pe, const C *t, const C *te, std::optional<C> esc)
{
    const C *starP = nullptr, *starT = nullptr;
    while (t < te) {
        if (p < pe) {
            C pc = *p;
            if (esc && pc == *esc && p + 1 < pe) {
                if (dobrarLetra(p[1]) == dobrarLetra(*t)) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == C('%')) {
                starP = ++p;
                starT = t;
                continue;
            } else if (pc == C('_') || dobrarLetra(pc) == dobrarLetra(*t)) {
                ++p;
                ++t;
                continue;
            }
        }
        if (!starP)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pe && *p == C('%'))
        ++p;
    return p == pe;
}

bool ascii(const unsigned char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

// A pattern as the matcher reads it, worked out once per statement where the engine keeps it (a
// bound parameter): its text, its escape, and the length in UTF-16 units of the only texts it can
// match when it has no wildcard (every unit is compared with one unit).
struct PadraoLike
{
    QString texto;
    QByteArray escape; // as given; empty without ESCAPE
    std::optional<QChar> esc;
    qsizetype literal = -1; // -1: a "%" or "_" in it
};

PadraoLike padraoLike(const unsigned char *pat, int np, std::optional<QChar> esc, const QByteArray &escape)
{
    PadraoLike p { QString::fromUtf8(reinterpret_cast<const char *>(pat), np), escape, esc, 0 };
    for (qsizetype i = 0; i < p.texto.size(); ++i) {
        const QChar c = p.texto.at(i);
        if (esc && c == *esc && i + 1 < p.texto.size())
            ++i;
        else if (c == u'%' || c == u'_') {
            p.literal = -1;
            break;
        }
        ++p.literal;
    }
    return p;
}

// The UTF-16 units of well-formed UTF-8; -1 for any other bytes (converted, they become what the
// decoder makes of them).
qsizetype unidadesUtf16(const unsigned char *s, int n)
{
    if (!QUtf8StringView(s, n).isValidUtf8())
        return -1;
    qsizetype u = 0;
    for (int i = 0; i < n; ++i)
        u += ((s[i] & 0xC0) != 0x80) + (s[i] >= 0xF0);
    return u;
}

} // namespace

void interno::funcaoLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *pat = sqlite3_value_text(argv[0]);
    const unsigned char *txt = sqlite3_value_text(argv[1]);
    if (!pat || !txt) {
        sqlite3_result_null(ctx);
        return;
    }
    const int np = sqlite3_value_bytes(argv[0]), nt = sqlite3_value_bytes(argv[1]);
    const unsigned char *e = argc == 3 ? sqlite3_value_text(argv[2]) : nullptr;
    // Names are mostly ASCII: matched on their bytes, as the letters compare alike.
    if ((argc == 2 || (e && sqlite3_value_bytes(argv[2]) == 1 && e[0] != 0 && e[0] < 0x80)) && ascii(pat, np)
        && ascii(txt, nt)) {
        const auto *p = reinterpret_cast<const char *>(pat), *t = reinterpret_cast<const char *>(txt);
        sqlite3_result_int(ctx, casar<char>(p, p + np, t, t + nt, e ? std::optional<char>(char(e[0])) : std::nullopt));
        return;
    }
    const QByteArray escape
        = e ? QByteArray(reinterpret_cast<const char *>(e), sqlite3_value_bytes(argv[2])) : QByteArray();
    std::optional<PadraoLike> aqui;
    const auto *padrao = static_cast<const PadraoLike *>(sqlite3_get_auxdata(ctx, 0));
    if (!padrao || padrao->escape != escape) {
        std::optional<QChar> esc;
        if (argc == 3) {
            const QString es = QString::fromUtf8(escape);
            if (es.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            esc = es.at(0);
        }
        aqui = padraoLike(pat, np, esc, escape);
        padrao = &*aqui;
        sqlite3_set_auxdata(ctx, 0, new PadraoLike(*aqui), [](void *p) { delete static_cast<PadraoLike *>(p); });
    }
    // Most texts of a name filter are other names, most of another length: told apart unconverted.
    if (padrao->literal >= 0) {
        const qsizetype u = unidadesUtf16(txt, nt);
        if (u >= 0 && u != padrao->literal) {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    const QString &p = padrao->texto;
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(txt), nt);
    sqlite3_result_int(ctx,
        casar<QChar>(p.constData(), p.constData() + p.size(), t.constData(), t.constData() + t.size(), padrao->esc));
}

// The UTF-16 units of a UTF-8 text, one at a time, each folded as LIKE folds it; invalid bytes
namespace {

// stop it (Qt turns them into replacement characters, which this does not attempt).
class UnidadesDobradas
{
public:
    UnidadesDobradas(const unsigned char *s, int n)
        : m_s(s)
        , m_fim(s + n)
    {
    }
    bool fim() const { return m_baixa == 0 && m_s == m_fim; }
    bool invalido() const { return m_invalido; }
    // The next unit; call only before fim(). 0 with invalido() set on a byte that is not UTF-8.
    char16_t proxima()
    {
        if (m_baixa) {
            return std::exchange(m_baixa, char16_t(0));
        }
        const unsigned char c = *m_s;
        if (c < 0x80) {
            ++m_s;
            return char16_t(dobrarLetra(char(c)));
        }
        char32_t cp;
        int n;
        if (c >= 0xC2 && c <= 0xDF) {
            cp = c & 0x1F;
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            cp = c & 0x0F;
            n = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            cp = c & 0x07;
            n = 3;
        } else {
            return falhar();
        }
        if (m_fim - m_s <= n)
            return falhar();
        for (int i = 1; i <= n; ++i) {
            if ((m_s[i] & 0xC0) != 0x80)
                return falhar();
            cp = (cp << 6) | (m_s[i] & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's last.
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return falhar();
        m_s += n + 1;
        if (cp >= 0x10000) {
            m_baixa = QChar::lowSurrogate(cp);
            return QChar::highSurrogate(cp);
        }
        return dobrar(QChar(char16_t(cp))).unicode();
    }

private:
    char16_t falhar()
    {
        m_invalido = true;
        return 0;
    }
    const unsigned char *m_s, *m_fim;
    char16_t m_baixa = 0;
    bool m_invalido = false;
};

} // namespace

// Texts in the order of their UTF-16 units folded as LIKE folds them: equal where LIKE with one
// of them as its literal pattern matches the other. Read unit by unit, so that two names that
// differ early (most, in a filter over a long table) cost a few bytes.
int interno::compararSemCaixa(void *, int na, const void *a, int nb, const void *b)
{
    const auto *x = static_cast<const unsigned char *>(a), *y = static_cast<const unsigned char *>(b);
    // The same bytes fold alike: most rows a name filter keeps are spelt as the name asked for.
    if (na == nb && std::memcmp(x, y, size_t(na)) == 0)
        return 0;
    // A byte-order mark is a character to LIKE; Qt's decoder may take it for a header.
    constexpr unsigned char Bom[] = { 0xEF, 0xBB, 0xBF };
    const auto comBom = [&](const unsigned char *s, int n) { return n >= 3 && std::equal(Bom, Bom + 3, s); };
    if (!comBom(x, na) && !comBom(y, nb)) {
        UnidadesDobradas ux(x, na), uy(y, nb);
        for (;;) {
            if (ux.fim() || uy.fim())
                return int(!ux.fim()) - int(!uy.fim());
            const char16_t cx = ux.proxima(), cy = uy.proxima();
            if (ux.invalido() || uy.invalido())
                break;
            if (cx != cy)
                return cx < cy ? -1 : 1;
        }
    }
    // Bytes that are not UTF-8 where no unit before tells the two apart: as Qt reads them.
    const QString tx = QString::fromUtf8(reinterpret_cast<const char *>(x), na);
    const QString ty = QString::fromUtf8(reinterpret_cast<const char *>(y), nb);
    for (qsizetype i = 0; i < std::min(tx.size(), ty.size()); ++i) {
        const char16_t cx = dobrar(tx.at(i)).unicode(), cy = dobrar(ty.at(i)).unicode();
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return (tx.size() > ty.size()) - (tx.size() < ty.size());
}

bool compararLike(const QString &padrao, const QString &texto, QChar escape)
{
    return casar<QChar>(padrao.constData(), padrao.constData() + padrao.size(), texto.constData(),
        texto.constData() + texto.size(), escape.isNull() ? std::nullopt : std::optional<QChar>(escape));
}

const QString ComoPadrao = QStringLiteral(" LIKE ? ESCAPE '\\'");
const QString IgualSemCaixa = QStringLiteral(" COLLATE semcaixa = ?");

QString padraoLiteral(const QString &texto)
{
    QString r;
    r.reserve(texto.size() + 4);
    for (QChar c : texto) {
        if (c == u'%' || c == u'_' || c == u'\\')
            r += u'\\';
        r += c;
    }
    return r;
}

QString padraoContem(const QString &texto)
{
    return u'%' + padraoLiteral(texto) + u'%';
}

} // namespace plataforma::qdb
