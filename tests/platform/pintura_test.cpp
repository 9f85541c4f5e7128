// Qt's own painting pool once threads run short: a paint wide enough to be done in pieces on it
// still ends, on the threads made as the application started.
#include "platform/aparte.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace plataforma;

TEST(PinturaDoQt, SemLinhasNovasAsPinturasEmPedacosTerminam)
{
    prepararFiosDaPintura();
    QThreadPool *p = QThreadPool::globalInstance();
    const uint pilha = p->stackSize();
    // A stack too small for the system: every thread the pool would start from now on fails to.
    p->setStackSize(1);
    QImage quadro(1200, 900, QImage::Format_ARGB32_Premultiplied);
    quadro.fill(Qt::white);
    {
        QPainter pintor(&quadro);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(Qt::NoPen);
        // Half-transparent over 900 rows: blended span by span, in pieces.
        pintor.fillRect(quadro.rect(), QColor(0, 0, 255, 128));
        pintor.setBrush(QColor(255, 0, 0, 128));
        pintor.drawEllipse(quadro.rect());
    }
    const QImage menor = quadro.scaled(600, 450, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage convertida = quadro.convertToFormat(QImage::Format_RGB888);
    p->setStackSize(pilha);
    EXPECT_EQ(quadro.pixelColor(5, 5).name(), QStringLiteral("#7f7fff"));
    EXPECT_EQ(menor.size(), QSize(600, 450));
    EXPECT_EQ(convertida.pixelColor(600, 450).name(), QStringLiteral("#bf3f7f"));
}
