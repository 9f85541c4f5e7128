#pragma once
// Reading back a printed PDF as the user would read the page: its text (pdftotext), its lines,
// each page's text, each word with its place.
#include <QString>
#include <QStringList>
#include <vector>

namespace teste {

// The whole text, pages separated by form feeds; with layout, the columns as placed. Fails the test
// when pdftotext does not run.
QString textoPdf(const QString &arquivo, bool layout = false);

// The lines that hold text, trimmed, top to bottom over every page.
QStringList linhasPdf(const QString &arquivo, bool layout = false);

// Each page's text with runs of blanks made one; with layout, read line by line as placed.
QStringList paginasDoPdf(const QString &arquivo, bool layout = false);

struct PalavraPdf
{
    QString texto;
    double x0, y0, x1, y1; // points from the page's top left
    int pagina; // 1-based
};

// Every word with its box (pdftotext -bbox).
std::vector<PalavraPdf> palavrasDoPdf(const QString &arquivo);
// The first word of the page that reads `texto`; nullptr when none.
const PalavraPdf *palavraNoPdf(const std::vector<PalavraPdf> &ps, const QString &texto, int pagina = 1);
// The word points into the list: a list that dies at the end of the statement can't be searched.
const PalavraPdf *palavraNoPdf(std::vector<PalavraPdf> &&ps, const QString &texto, int pagina = 1) = delete;

// The words printed on the same line as `na` (same page, tops within a point), left to right.
QStringList palavrasDaLinha(const std::vector<PalavraPdf> &ps, const PalavraPdf &na);

inline constexpr double PontosPorMm = 72.0 / 25.4;

} // namespace teste
