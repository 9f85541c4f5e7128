#pragma once
// The width a whole date ("dd/mm/yyyy") takes in a font, in its widest digits.
#include <QFontMetrics>
#include <algorithm>

namespace plataforma {

inline int larguraDataInteira(const QFontMetrics &fm)
{
    int digito = 0;
    for (char c = '0'; c <= '9'; ++c)
        digito = std::max(digito, fm.horizontalAdvance(QLatin1Char(c)));
    return 8 * digito + 2 * fm.horizontalAdvance(QLatin1Char('/'));
}

} // namespace plataforma
