#pragma once
// pt_BR formats, the four-decimal money type, twips and the colour values of the INI files.
#include <QColor>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <compare>
#include <optional>

namespace plataforma {

// An amount in ten-thousandths (four decimals), exact for sums.
class Dinheiro
{
public:
    constexpr Dinheiro() = default;
    static constexpr Dinheiro deDezMilesimos(qint64 dezMilesimos)
    {
        Dinheiro d;
        d.m = dezMilesimos;
        return d;
    }
    static Dinheiro deDouble(double v);
    // "1.234,56", "1234,56", "-10", "R$ 1.234,56", "1234.56" (a lone point followed by one or two
    // digits is a decimal point), rounded to `casas` decimals (4 or 2), halves away from zero.
    // Empty or unreadable text gives nullopt.
    static std::optional<Dinheiro> ler(const QString &texto, int casas = 4);

    constexpr qint64 dezMilesimos() const { return m; }
    double paraDouble() const { return double(m) / 10000.0; }
    // "##,##0.00": "1.234,56", "0,00", "-5,00".
    QString formatar() const;

    constexpr Dinheiro operator+(Dinheiro o) const { return deDezMilesimos(m + o.m); }
    constexpr Dinheiro operator-(Dinheiro o) const { return deDezMilesimos(m - o.m); }
    constexpr Dinheiro &operator+=(Dinheiro o)
    {
        m += o.m;
        return *this;
    }
    constexpr Dinheiro &operator-=(Dinheiro o)
    {
        m -= o.m;
        return *this;
    }
    constexpr auto operator<=>(const Dinheiro &) const = default;

    // The largest amount a user may type or the file keeps exactly: 999.999.999.999,99.
    static constexpr qint64 MaximoDezMilesimos = 9'999'999'999'999'900;
    // A stored amount whose size reaches 10^14 (past every amount a user can type, in whichever
    // form it is stored) cannot be read: it is counted and adds nothing.
    static constexpr qint64 LimiteLidoDezMilesimos = 1'000'000'000'000'000'000;
    // A number as SQLite writes it ("1234.56", "-3", "1e+15"), rounded to `casas` decimals (2: the
    // cent, 4: the ten-thousandth; halves away from zero); nullopt when unreadable or at or past
    // the limit read.
    static std::optional<Dinheiro> lerDecimal(QByteArrayView texto, int casas = 2);

private:
    qint64 m = 0;
};

// A sum of many amounts that cannot wrap: 128 bits of ten-thousandths.
class SomaDinheiro
{
public:
    constexpr SomaDinheiro() = default;
    // Every amount is a sum of one: a goal or a typed amount meets sums without a cast.
    constexpr SomaDinheiro(Dinheiro d)
        : m(d.dezMilesimos())
    {
    }
    constexpr SomaDinheiro &operator+=(Dinheiro d)
    {
        m += d.dezMilesimos();
        return *this;
    }
    constexpr SomaDinheiro &operator+=(const SomaDinheiro &o)
    {
        m += o.m;
        return *this;
    }
    // Adds the amount `vezes` times; exact, as every product of the money type and a count fits.
    constexpr SomaDinheiro &acrescentar(Dinheiro d, qint64 vezes)
    {
        m += __int128(d.dezMilesimos()) * vezes;
        return *this;
    }
    constexpr SomaDinheiro &operator-=(const SomaDinheiro &o)
    {
        m -= o.m;
        return *this;
    }
    constexpr bool operator==(const SomaDinheiro &o) const { return m == o.m; }
    constexpr std::strong_ordering operator<=>(const SomaDinheiro &o) const { return m <=> o.m; }
    friend constexpr SomaDinheiro operator+(SomaDinheiro a, const SomaDinheiro &b) { return a += b; }
    friend constexpr SomaDinheiro operator-(SomaDinheiro a, const SomaDinheiro &b) { return a -= b; }
    // The sum shared into `partes` equal parts (an average per day), rounded to the ten-thousandth
    // with halves away from zero; nullopt for no parts.
    std::optional<SomaDinheiro> dividida(qint64 partes) const;
    // The sum times `taxa` percent (a rate of 2,5 is 2.5 %), rounded to the ten-thousandth with
    // halves away from zero; nullopt when the product does not fit.
    std::optional<SomaDinheiro> porcento(Dinheiro taxa) const;
    // "##,##0.00" as Dinheiro::formatar.
    QString formatar() const;
    // The sum when it fits the money type.
    std::optional<Dinheiro> dinheiro() const;
    constexpr __int128 dezMilesimos() const { return m; }

private:
    __int128 m = 0;
};

namespace fmt {

const QLocale &ptBR();

QString valor(double v); // "##,##0.00"
QString valor(Dinheiro v);
QString valor(const SomaDinheiro &v);
// The plain form of an amount: no thousands points, no trailing zeros: "1020", "353,3333",
// "1050,5", "-3".
QString numero(Dinheiro v);
// valor(d) as UTF-8 bytes into saida (room for 32); returns their count.
int valorUtf8(Dinheiro d, char *saida);
QString data(const QDate &d); // "dd/mm/yyyy"; empty for an invalid date
QString dataBanco(const QDate &d); // "yyyy/mm/dd" as every writer stores it
QString dataLonga(const QDate &d); // "segunda-feira, 14 de dezembro de 2026"
QString horaLonga(const QTime &t); // "08:15:00"
QString nomeMes(int mes); // 1 → "janeiro"
QString nomeMesMaiusculo(int mes); // 1 → "Janeiro"

// "dd/mm/yyyy" (also d/m/yyyy) or the stored "yyyy/mm/dd" / "yyyy-mm-dd"; invalid otherwise.
QDate lerData(const QString &texto);
// A stored date straight from the file's UTF-8 bytes: "yyyy/mm/dd", "yyyy-mm-dd" and "dd/mm/yyyy"
// without making a QString, anything else as lerData; invalid when empty or unreadable.
QDate lerDataArmazenada(QByteArrayView utf8);
// A stored date cell shown as "dd/mm/yyyy"; unreadable text is shown as it stands.
QString dataDoBanco(const QString &armazenado);

// A number cell as shown in the lists ("R$ 1.234,56", "10,40", "9"); nullopt when unreadable.
std::optional<Dinheiro> lerNumero(const QString &texto);

// Screen units: 1440 twips per inch at the screen's logical resolution.
int twipsParaPixels(double twips);
double pixelsParaTwips(int pixels);

// "&HC0FFFF" (BGR, as the INI files keep it), "&H00C0FFFF&", a decimal "12648447", or a name
// such as "vbRed"/"vbred"/"vbBlack". Unreadable text gives the default.
QColor corVB(const QString &texto, const QColor &padrao = QColor());
// The colour back as "&HBBGGRR".
QString corParaVB(const QColor &c);

} // namespace fmt

} // namespace plataforma
