/*
 * Paints a white bold "Q" on a blue disc over a transparent square, afresh on each call.
 */
#include "core/logotipo.h"

#include <QPainter>

namespace nucleo {

QPixmap LogotipoQuillon(int tamanho)
{
    QPixmap p(tamanho, tamanho);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0x1d, 0x4f, 0x91));
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(1, 1, tamanho - 2, tamanho - 2));
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    // Scales the letter with the picture: 48 pixels give 48 * 7 / 12 = 28.
    f.setPixelSize(tamanho * 7 / 12);
    g.setFont(f);
    g.drawText(QRect(0, 0, tamanho, tamanho - 2), Qt::AlignCenter, QStringLiteral("Q"));
    return p;
}

} // namespace nucleo
