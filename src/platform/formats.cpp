/*
 * Converts amounts, dates, screen units and colours between text and values. The text readers for
 * money work on digits and yield whole ten-thousandths; sums carry those in 128 bits and narrow
 * back only after a range check. Text with cents goes through one template that fills a buffer
 * from its end, shared by the QString and UTF-8 forms. Dates are first tried at fixed positions
 * and fall to a splitting reader when those do not match. Unreadable input comes back as nullopt,
 * an invalid date or the caller's default, so the result has to be tested.
 */
#include "platform/formats.h"

#include <limits>

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstring>

namespace plataforma {

// llround takes halves away from zero, the same rule the text readers follow. The scaled value
// must fit in qint64.
Dinheiro Dinheiro::deDouble(double v)
{
    return deDezMilesimos(qint64(std::llround(v * 10000.0)));
}

namespace {

// Holds for n up to 18, the last power that fits in qint64; zero or less gives 1. The readers call
// it with 4 - casas, so two decimals give 100 and four give 1.
constexpr qint64 potencia10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// Strips the symbol and the sign, splits the whole part from the decimals, checks both as digits
// and only then does arithmetic on the magnitude. The sign is applied last, which is what makes
// the rounding symmetric around zero.
std::optional<Dinheiro> Dinheiro::ler(const QString &texto, int casas)
{
    QString t = texto.trimmed();
    // A currency symbol before the amount ("R$ 1.234,56", "USD 10,00", "€ 3,00").
    int i = 0;
    while (
        i < t.size() && !t.at(i).isDigit() && t.at(i) != u'-' && t.at(i) != u',' && t.at(i) != u'.' && t.at(i) != u'+')
        ++i;
    // Text with no digit, sign or separator at all ("R$") is left as it stands and fails the digit
    // check further down.
    if (i > 0 && i < t.size())
        t = t.mid(i).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    } else if (t.startsWith(u'(') && t.endsWith(u')')) {
        negativo = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;

    QString inteira, fracao;
    const int virgula = t.indexOf(u',');
    if (virgula >= 0) {
        // With a comma present, points can only be thousands marks before it: a second comma, or a
        // point among the decimals, makes the text unreadable.
        if (t.indexOf(u',', virgula + 1) >= 0)
            return std::nullopt;
        inteira = t.left(virgula);
        fracao = t.mid(virgula + 1);
        if (fracao.contains(u'.'))
            return std::nullopt;
    } else {
        const int ultimoPonto = t.lastIndexOf(u'.');
        const int pontos = int(t.count(u'.'));
        // "1234.56" from a stored number: one point followed by one or two digits.
        if (pontos == 1 && t.size() - ultimoPonto - 1 <= 2 && t.size() - ultimoPonto - 1 >= 1) {
            inteira = t.left(ultimoPonto);
            fracao = t.mid(ultimoPonto + 1);
        } else {
            // Otherwise the points are taken as thousands marks: "1.234" is 1234, while "1.23"
            // took the branch above and is 1,23.
            inteira = t;
        }
    }
    // Thousands points must group by three.
    if (inteira.contains(u'.')) {
        const QStringList grupos = inteira.split(u'.');
        for (int g = 0; g < grupos.size(); ++g) {
            const auto &s = grupos.at(g);
            // The first group has one to three digits and the others exactly three: "1.234.567"
            // passes, "12.34,5" does not.
            if (s.isEmpty() || (g > 0 && s.size() != 3) || (g == 0 && s.size() > 3))
                return std::nullopt;
        }
        inteira.remove(u'.');
    }
    // ",50" has no whole part and reads as 0,50.
    if (inteira.isEmpty())
        inteira = QStringLiteral("0");
    for (QChar c : inteira)
        if (!c.isDigit())
            return std::nullopt;
    for (QChar c : fracao)
        if (!c.isDigit())
            return std::nullopt;
    // Fourteen digits times 10000 stay below 10^18, so the product below cannot overflow qint64.
    // Leading zeros count towards the fourteen.
    if (inteira.size() > 14)
        return std::nullopt;
    qint64 v = inteira.toLongLong() * 10000;
    // `casas` decimals are kept; the next one rounds half away from zero.
    QString f = fracao.left(casas + 1);
    // Padding to casas + 1 digits gives the rounding below one spare digit to look at, even for
    // "1,5" or "1".
    while (f.size() < casas + 1)
        f += u'0';
    const qint64 frac = f.toLongLong();
    // With two decimals "1,005" gives f = "005": (5 + 5) / 10 is 1 cent, times 100 is 100
    // ten-thousandths, so 1,01. A carry needs no special case: "0,99999" with four decimals gives
    // 10000, one whole unit.
    v += (frac + 5) / 10 * potencia10(4 - casas);
    // Tested after the rounding, because a carry from fourteen nines can reach the limit.
    if (v >= LimiteLidoDezMilesimos)
        return std::nullopt;
    return deDezMilesimos(negativo ? -v : v);
}

QString Dinheiro::formatar() const
{
    return fmt::valor(*this);
}

// Gathers the significant digits and counts those after the point, then shifts by powers of ten.
// "1.25e1" at two decimals gives digits 125, depois 2 and exponent 1, so escala is 1: 1250 cents,
// or 125000 ten-thousandths.
std::optional<Dinheiro> Dinheiro::lerDecimal(QByteArrayView t, int casas)
{
    // Exact decimal reading: the digits and the exponent, never a double.
    qsizetype i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        neg = t[i++] == '-';
    QByteArray digitos;
    int depois = 0; // digits after the point
    bool ponto = false, algum = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            algum = true;
            // Leading zeros are not stored but still move the point: "0.05" keeps "5" with depois
            // 2. The length of digitos thus measures the size of the number, which the limit test
            // relies on.
            if (digitos.isEmpty() && c == '0') {
                if (ponto)
                    ++depois;
                continue;
            }
            digitos += c;
            if (ponto)
                ++depois;
        } else if (c == '.' && !ponto) {
            ponto = true;
        } else {
            break;
        }
    }
    if (!algum)
        return std::nullopt;
    int expoente = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            eneg = t[i++] == '-';
        bool temExp = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            temExp = true;
            // Stops growing at six digits so that a long exponent cannot overflow the int; the
            // loop still consumes the remaining digits.
            if (expoente < 100000)
                expoente = expoente * 10 + (t[i] - '0');
        }
        if (!temExp)
            return std::nullopt;
        if (eneg)
            expoente = -expoente;
    }
    while (i < t.size() && t[i] == ' ')
        ++i;
    if (i != t.size())
        return std::nullopt;
    // value = digitos * 10^(expoente - depois); wanted in units of 10^-casas.
    const int escala = expoente - depois + casas;
    // Bounds the result below 10^19 before any multiplying, which keeps the 128-bit arithmetic in
    // range and the scaling loop short.
    if (digitos.size() + escala > 19)
        return std::nullopt;
    __int128 unidades = 0;
    if (escala >= 0) {
        for (char c : digitos)
            unidades = unidades * 10 + (c - '0');
        for (int k = 0; k < escala; ++k)
            unidades *= 10;
    } else {
        // Can be zero or negative for tiny values. At two decimals "0.005" keeps 0 digits and its
        // 5 rounds up to one cent; "0.0004" gives -1, and the test below leaves it at zero.
        const qsizetype manter = digitos.size() + escala; // digits kept
        for (qsizetype k = 0; k < manter; ++k)
            unidades = unidades * 10 + (digitos[k] - '0');
        if (manter >= 0 && manter < digitos.size() && digitos[manter] >= '5')
            unidades += 1;
    }
    const __int128 dez = unidades * potencia10(4 - casas);
    // Compared while still 128 bits wide, so the narrowing to qint64 below cannot lose anything.
    if (dez >= LimiteLidoDezMilesimos)
        return std::nullopt;
    return deDezMilesimos(neg ? -qint64(dez) : qint64(dez));
}

QString SomaDinheiro::formatar() const
{
    return fmt::valor(*this);
}

std::optional<SomaDinheiro> SomaDinheiro::dividida(qint64 partes) const
{
    if (partes == 0)
        return std::nullopt;
    // Division truncates towards zero and the remainder takes the sign of m, so the quotient is
    // corrected afterwards: -7 / 2 gives -3 remainder -1, then -4.
    __int128 q = m / partes;
    const __int128 r = m % partes;
    const __int128 absR = r < 0 ? -r : r;
    // Widened before negating, since the most negative qint64 has no positive twin.
    const __int128 absP = partes < 0 ? -__int128(partes) : __int128(partes);
    if (2 * absR >= absP)
        q += (m < 0) != (partes < 0) ? -1 : 1;
    SomaDinheiro s;
    s.m = q;
    return s;
}

std::optional<SomaDinheiro> SomaDinheiro::porcento(Dinheiro taxa) const
{
    SomaDinheiro produto;
    // 200,00 at 2,5 percent multiplies 2000000 by 25000, and dividing by a million leaves 50000,
    // which is 5,00. The product is the step that can pass 128 bits.
    if (__builtin_mul_overflow(m, __int128(taxa.dezMilesimos()), &produto.m))
        return std::nullopt;
    // Ten-thousandths times ten-thousandths of a percent: 10^4 * 100 too many.
    return produto.dividida(1'000'000);
}

std::optional<Dinheiro> SomaDinheiro::dinheiro() const
{
    if (m > std::numeric_limits<qint64>::max() || m < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Dinheiro::deDezMilesimos(qint64(m));
}

namespace fmt {

const QLocale &ptBR()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QString valor(double v)
{
    // Goes through ten-thousandths first, so a double prints as the Dinheiro made from it does.
    return valor(Dinheiro::deDouble(v));
}

namespace {
// "##,##0.00" of an amount in ten-thousandths given as its size and sign, rounded to cents with
// halves away from zero; written into a buffer from the end, since lists format many cells.
template <typename U, typename C> int escreverValor(C (&buf)[64], U dezMilesimos, bool negativo)
{
    // The input is a magnitude, so adding 50 rounds halves away from zero for both signs: 49 gives
    // 0 cents, 50 gives 1.
    const U centavos = (dezMilesimos + 50) / 100;
    // The widest 128-bit sum needs 50 characters with its points, comma and sign, so 64 are
    // enough.
    int p = 64;
    U v = centavos;
    buf[--p] = C('0' + int(v % 10));
    v /= 10;
    buf[--p] = C('0' + int(v % 10));
    v /= 10;
    buf[--p] = C(',');
    int grupo = 0;
    // Runs at least once, so amounts under one unit still show "0" before the comma.
    do {
        // The point is written only when another digit follows, so 123456 becomes "123.456" with
        // none in front.
        if (grupo == 3) {
            buf[--p] = C('.');
            grupo = 0;
        }
        buf[--p] = C('0' + int(v % 10));
        v /= 10;
        ++grupo;
    } while (v > 0);
    // The sign depends on the rounded cents: -0,0049 prints as "0,00", not "-0,00".
    if (negativo && centavos != 0)
        buf[--p] = C('-');
    return p;
}

template <typename U> QString escreverValor(U dezMilesimos, bool negativo)
{
    char16_t buf[64];
    const int p = escreverValor(buf, dezMilesimos, negativo);
    return QString(reinterpret_cast<const QChar *>(buf + p), 64 - p);
}
} // namespace

QString valor(Dinheiro d)
{
    const qint64 m = d.dezMilesimos();
    // Adding one before negating and again after keeps the most negative qint64 from overflowing.
    return escreverValor<quint64>(m < 0 ? quint64(-(m + 1)) + 1 : quint64(m), m < 0);
}

QString numero(Dinheiro v)
{
    const qint64 m = v.dezMilesimos();
    // The magnitude as unsigned: the most negative amount has no positive twin.
    const quint64 abs = m < 0 ? quint64(0) - quint64(m) : quint64(m);
    QString r = QString::number(abs / 10000);
    if (const quint64 frac = abs % 10000) {
        // Padded to four digits because the zeros after the comma count: 10500 leaves 500, written
        // "0500" and trimmed to "05". Since frac is not zero, the trimming stops at a digit.
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(u'0'))
            f.chop(1);
        r += u',' + f;
    }
    return m < 0 ? u'-' + r : r;
}

int valorUtf8(Dinheiro d, char *saida)
{
    const qint64 m = d.dezMilesimos();
    char buf[64];
    const int p = escreverValor<quint64>(buf, m < 0 ? quint64(-(m + 1)) + 1 : quint64(m), m < 0);
    // No terminating zero is written, so the caller must use the returned count. The longest
    // amount takes 23 bytes.
    std::memcpy(saida, buf + p, size_t(64 - p));
    return 64 - p;
}

QString valor(const SomaDinheiro &soma)
{
    using U = unsigned __int128;
    const __int128 m = soma.dezMilesimos();
    return escreverValor<U>(m < 0 ? U(-(m + 1)) + 1 : U(m), m < 0);
}

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dataBanco(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString dataLonga(const QDate &d)
{
    return ptBR().toString(d, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
}

QString horaLonga(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

QString nomeMes(int mes)
{
    return ptBR().standaloneMonthName(mes, QLocale::LongFormat).toLower();
}

QString nomeMesMaiusculo(int mes)
{
    QString n = nomeMes(mes);
    // A month outside 1 to 12 has no name, and an empty string has no first letter to change.
    if (!n.isEmpty())
        n[0] = n.at(0).toUpper();
    return n;
}

QDate lerData(const QString &texto)
{
    // The two forms every list cell holds, read without splitting (sorting 100,000 rows reads each).
    if (texto.size() == 10) {
        const QChar *p = texto.constData();
        auto n = [p](int de, int ate) {
            int v = 0;
            for (int i = de; i < ate; ++i) {
                // A non-digit gives -1, which sends the text on to the general reader below
                // instead of failing here.
                if (p[i] < u'0' || p[i] > u'9')
                    return -1;
                v = v * 10 + (p[i].unicode() - u'0');
            }
            return v;
        };
        if (p[2] == u'/' && p[5] == u'/') {
            const int d = n(0, 2), m = n(3, 5), a = n(6, 10);
            if (d >= 0 && m >= 0 && a >= 0)
                return QDate(a, m, d);
        } else if (p[4] == u'/' && p[7] == u'/') {
            const int a = n(0, 4), m = n(5, 7), d = n(8, 10);
            if (d >= 0 && m >= 0 && a >= 0)
                return QDate(a, m, d);
        }
    }
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const QChar sep = t.contains(u'/') ? u'/' : (t.contains(u'-') ? u'-' : (t.contains(u'.') ? u'.' : QChar()));
    if (sep.isNull())
        return {};
    // Ten characters hold a full date, so a time after it is dropped: "2026-12-14 08:15" reads as
    // the day alone.
    const QStringList p = t.left(10).split(sep);
    if (p.size() != 3)
        return {};
    bool ok1, ok2, ok3;
    int a = p[0].toInt(&ok1), b = p[1].toInt(&ok2), c = p[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return {};
    // The width of the first part decides the order: four digits mean the year comes first.
    if (p[0].size() == 4)
        return QDate(a, b, c); // yyyy/mm/dd
    if (p[2].size() == 4 || p[2].size() == 2) {
        // Two-digit years split at 50: 49 is 2049 and 50 is 1950.
        if (p[2].size() == 2)
            c += c < 50 ? 2000 : 1900;
        return QDate(c, b, a); // dd/mm/yyyy
    }
    return {};
}

namespace {
int digitos(const char *p, int n)
{
    int v = 0;
    for (int k = 0; k < n; ++k) {
        if (p[k] < '0' || p[k] > '9')
            return -1;
        v = v * 10 + (p[k] - '0');
    }
    return v;
}
} // namespace

QDate lerDataArmazenada(QByteArrayView b)
{
    if (b.size() == 10) {
        const char *p = b.data();
        int a = -1, m = -1, d = -1;
        // Both separators must be the same character; other shapes go on to lerData.
        if ((p[4] == '/' || p[4] == '-') && p[7] == p[4]) {
            a = digitos(p, 4), m = digitos(p + 5, 2), d = digitos(p + 8, 2);
        } else if (p[2] == '/' && p[5] == '/') {
            a = digitos(p + 6, 4), m = digitos(p + 3, 2), d = digitos(p, 2);
        }
        if (a >= 0 && m >= 0 && d >= 0)
            return QDate(a, m, d);
    }
    if (b.isEmpty())
        return {};
    return lerData(QString::fromUtf8(b));
}

QString dataDoBanco(const QString &armazenado)
{
    const QDate d = lerData(armazenado);
    return d.isValid() ? data(d) : armazenado;
}

std::optional<Dinheiro> lerNumero(const QString &texto)
{
    return Dinheiro::ler(texto);
}

namespace {
double dpi()
{
    if (auto *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInch();
    // Without a screen, 96 dots per inch makes one pixel 15 twips.
    return 96.0;
}
} // namespace

int twipsParaPixels(double twips)
{
    return int(std::lround(twips * dpi() / 1440.0));
}

double pixelsParaTwips(int pixels)
{
    return pixels * 1440.0 / dpi();
}

QColor corVB(const QString &texto, const QColor &padrao)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return padrao;
    static const QHash<QString, QColor> nomes = {
        { QStringLiteral("vbblack"), QColor(0, 0, 0) },
        { QStringLiteral("vbred"), QColor(255, 0, 0) },
        { QStringLiteral("vbgreen"), QColor(0, 255, 0) },
        { QStringLiteral("vbyellow"), QColor(255, 255, 0) },
        { QStringLiteral("vbblue"), QColor(0, 0, 255) },
        { QStringLiteral("vbmagenta"), QColor(255, 0, 255) },
        { QStringLiteral("vbcyan"), QColor(0, 255, 255) },
        { QStringLiteral("vbwhite"), QColor(255, 255, 255) },
    };
    const QString baixo = t.toLower();
    if (nomes.contains(baixo))
        return nomes.value(baixo);
    qint64 v = -1;
    bool ok = false;
    if (baixo.startsWith(QStringLiteral("&h"))) {
        QString hex = baixo.mid(2);
        // The closing "&" is optional: "&H00C0FFFF&" and "&HC0FFFF" give the same number.
        if (hex.endsWith(u'&'))
            hex.chop(1);
        v = hex.toLongLong(&ok, 16);
    } else if (baixo.startsWith(QStringLiteral("0x"))) {
        v = baixo.mid(2).toLongLong(&ok, 16);
    } else {
        v = baixo.toLongLong(&ok, 10);
    }
    if (!ok || v < 0 || v > 0xFFFFFF)
        return padrao;
    // Red sits in the low byte: C0FFFF is red 255, green 255, blue 192.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString corParaVB(const QColor &c)
{
    const int v = (c.blue() << 16) | (c.green() << 8) | c.red();
    // Leading zeros are not written, so pure red is "&HFF"; corVB reads it back to the same
    // colour. Alpha is not kept.
    return QStringLiteral("&H") + QString::number(v, 16).toUpper();
}

} // namespace fmt

} // namespace plataforma
