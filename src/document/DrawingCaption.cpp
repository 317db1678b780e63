#include "document/DrawingCaption.h"

#include "engine/SpiralTracer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orbelin {

QString drawingCaption(const DrawnSpiral& drawing) {
    const SpiralParameters& s = drawing.spiral;
    QString text = s.isGradient() ? QStringLiteral("Gradient") : QStringLiteral("Simple");
    text += QStringLiteral(" · %1 / %2 · offset %3 · %4 · width %5")
                .arg(s.outer)
                .arg(s.inner)
                .arg(s.offset)
                .arg(s.outside ? QStringLiteral("outside") : QStringLiteral("inside"))
                .arg(s.penWidth);
    if (s.scalePercent != 100)
        text += QStringLiteral(" · %1 %").arg(s.scalePercent);
    const qint64 perPass = qint64(closureCount(s.outer, signedInner(s.inner, !s.outside))) * kSegmentsPerTurn;
    const qint64 all = perPass * (s.isGradient() ? std::max(1, s.penWidth) : 1);
    if (drawing.segments < all)
        text += QStringLiteral(" · stopped");
    return text;
}

QImage drawingThumbnail(const DrawnSpiral& drawing, QSize size, QRgb background) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(background);
    const SpiralParameters& s = drawing.spiral;
    if (!s.drawsSomething())
        return image;
    // The curve sampled evenly over its turns: enough points for a picture this small.
    const int r = signedInner(s.inner, !s.outside);
    const int turns = closureCount(s.outer, r);
    const int samples = std::clamp(turns * 360, 720, 40000);
    const double end = 2.0 * tracerPi() * turns;
    QPainterPath path;
    double reach = 1.0;
    QList<QPointF> points;
    points.reserve(samples + 1);
    for (int i = 0; i <= samples; ++i) {
        const CurvePoint p = curvePoint(s.outer, r, s.offset, end * i / samples);
        points.append(QPointF(p.x, p.y));
        reach = std::max({reach, std::abs(p.x), std::abs(p.y)});
    }
    const double margin = 2.0;
    const double fit = (std::min(size.width(), size.height()) / 2.0 - margin) / reach;
    const QPointF middle(size.width() / 2.0, size.height() / 2.0);
    path.moveTo(middle + points.first() * fit);
    for (const QPointF& p : points)
        path.lineTo(middle + p * fit);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgb(toQRgb(s.color1)), s.isGradient() ? 2.0 : 1.0));
    painter.drawPath(path);
    if (s.isGradient()) {
        painter.setPen(QPen(QColor::fromRgb(toQRgb(s.color2)), 0.6));
        painter.drawPath(path);
    }
    return image;
}

} // namespace orbelin
