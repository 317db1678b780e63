#include "engine/Rasteriser.h"

#include <QPainter>

namespace orbelin {

QRect drawSegment(QImage& image, float x1, float y1, float x2, float y2, int width, QRgb color) {
    if (image.isNull())
        return {};
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor::fromRgb(color), qMax(1, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    const int m = qMax(1, width) / 2 + 2;
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().toAlignedRect().adjusted(-m, -m, m, m) &
           image.rect();
}

} // namespace orbelin
