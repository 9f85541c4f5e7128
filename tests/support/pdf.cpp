/*
 * Runs the pdftotext command and turns what it prints into text, lines, pages or words with boxes.
 * The line and page readers cut up the plain text that textoPdf returns, while palavrasDoPdf asks
 * for the -bbox markup and parses it with a regular expression. The two searches start no process:
 * they work on the vector the caller holds, and the pointer palavraNoPdf returns is good only
 * while that vector lives and is not resized.
 */
#include "support/pdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace teste {

namespace {

QString pdftotext(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argumentos);
    // A failed start or a run over 20 seconds is recorded as a test failure, yet the function goes
    // on, so callers may then get empty or partial text.
    EXPECT_TRUE(p.waitForFinished(20000)) << "pdftotext " << argumentos.join(u' ').toStdString() << " did not run";
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString textoPdf(const QString &arquivo, bool layout)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    return pdftotext(args << arquivo << QStringLiteral("-"));
}

QStringList linhasPdf(const QString &arquivo, bool layout)
{
    QStringList r;
    for (QString l : textoPdf(arquivo, layout).split(u'\n')) {
        l.remove(u'\f');
        l = l.trimmed();
        if (!l.isEmpty())
            r << l;
    }
    return r;
}

QStringList paginasDoPdf(const QString &arquivo, bool layout)
{
    // A form feed ends the last page too, so the split leaves an empty piece after it. Only that
    // piece is dropped: a blank page in the middle keeps its place.
    QStringList r = textoPdf(arquivo, layout).split(u'\f');
    if (!r.isEmpty() && r.last().trimmed().isEmpty())
        r.removeLast();
    for (QString &p : r)
        p = p.normalized(QString::NormalizationForm_KC).simplified();
    return r;
}

std::vector<PalavraPdf> palavrasDoPdf(const QString &arquivo)
{
    const QString html = pdftotext({ QStringLiteral("-bbox"), arquivo, QStringLiteral("-") });
    // The "<page " branch captures nothing; it is matched so that pages and words come in document
    // order and each word gets the number counted so far.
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
        // Must come last: a printed "&lt;" arrives as "&amp;lt;", and undoing the ampersand first
        // would turn it into "<".
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.push_back({ t.normalized(QString::NormalizationForm_KC), m.captured(1).toDouble(), m.captured(2).toDouble(),
            m.captured(3).toDouble(), m.captured(4).toDouble(), pagina });
    }
    return r;
}

const PalavraPdf *palavraNoPdf(const std::vector<PalavraPdf> &ps, const QString &texto, int pagina)
{
    for (const PalavraPdf &p : ps)
        if (p.texto == texto && p.pagina == pagina)
            return &p;
    return nullptr;
}

QStringList palavrasDaLinha(const std::vector<PalavraPdf> &ps, const PalavraPdf &na)
{
    std::vector<const PalavraPdf *> linha;
    for (const PalavraPdf &p : ps)
        if (p.pagina == na.pagina && std::abs(p.y0 - na.y0) < 1.0)
            linha.push_back(&p);
    std::sort(linha.begin(), linha.end(), [](const PalavraPdf *a, const PalavraPdf *b) { return a->x0 < b->x0; });
    QStringList r;
    for (const PalavraPdf *p : linha)
        r << p->texto;
    return r;
}

} // namespace teste
