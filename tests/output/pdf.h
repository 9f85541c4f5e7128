#pragma once
// Reading back printed PDF pages: each word with its box (pdftotext -bbox) and each page's text.
#include "apoio.h"

#include <QRegularExpression>

namespace teste {

struct PalavraPdf
{
    QString texto;
    double x0, y0, x1, y1; // points from the page's top left
    int pagina; // 1-based
};

inline std::vector<PalavraPdf> palavrasDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), arquivo, QStringLiteral("-") });
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PalavraPdf> r;
    int pagina = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++pagina;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.push_back({ t.normalized(QString::NormalizationForm_KC), m.captured(1).toDouble(), m.captured(2).toDouble(),
            m.captured(3).toDouble(), m.captured(4).toDouble(), pagina });
    }
    return r;
}

inline const PalavraPdf *palavraNoPdf(const std::vector<PalavraPdf> &ps, const QString &texto, int pagina = 1)
{
    for (const PalavraPdf &p : ps)
        if (p.texto == texto && p.pagina == pagina)
            return &p;
    return nullptr;
}

// The pages' texts with runs of blanks made one; with layout, read line by line as placed.
inline QStringList paginasDoPdf(const QString &arquivo, bool layout = false)
{
    QStringList r = textoPdf(arquivo, layout).split(u'\f');
    if (!r.isEmpty() && r.last().trimmed().isEmpty())
        r.removeLast();
    for (QString &p : r)
        p = p.normalized(QString::NormalizationForm_KC).simplified();
    return r;
}

inline constexpr double PontosPorMm = 72.0 / 25.4;

} // namespace teste
