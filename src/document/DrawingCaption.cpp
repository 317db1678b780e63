/*
 * Builds the short text and the small picture that name a drawing in the Drawings panel. The
 * caption joins its parts with " · ": what kind of drawing it is, the curve kind's own caption,
 * the pen width, the scale when it is not 100, and "stopped" when the run drew less than the whole
 * curve. The thumbnail traces the curve's geometry alone, thins its points, scales them to fit the
 * image and strokes them in the drawing's colours.
 */
#include "document/DrawingCaption.h"

#include "engine/CurveKind.h"
#include "engine/SpiralTracer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orbelin {

QString drawingCaption(const DrawnSpiral& drawing) {
    const SpiralParameters& s = drawing.spiral;
    QString text;
    // An unshaped drawing is named by its colouring; a shaped one by its curve kind, where Circles
    // always gets the fixed word "Circles" instead of the kind's name.
    if (!s.isShaped()) {
        text = s.isGradient() ? QStringLiteral("Gradient") : QStringLiteral("Simple");
        text += QStringLiteral(" · ") + curveKind(s).caption(s);
    } else {
        const CurveKind& kind = curveKind(s);
        text = kind.id() == CurveKindId::Circles ? QStringLiteral("Circles") : kind.name();
        text += QStringLiteral(" · ") + kind.caption(s);
        if (s.isGradient())
            text += QStringLiteral(" · gradient");
        else if (s.isAlongCurve())
            text += QStringLiteral(" · along the curve");
        if (s.shape.copies > 1)
            text += QStringLiteral(" · %1 copies").arg(s.shape.copies);
    }
    text += QStringLiteral(" · width %1").arg(s.penWidth);
    if (s.scalePercent != 100)
        text += QStringLiteral(" · %1 %").arg(s.scalePercent);
    const CurveFacts f = curveFacts(s);
    // A run counts as stopped when it drew fewer segments than one pass holds times the passes (at
    // least one pass): 500 segments per pass over 3 passes need 1500.
    if (drawing.segments < f.segments() * std::max(1, f.passes))
        text += QStringLiteral(" · stopped");
    return text;
}

QImage drawingThumbnail(const DrawnSpiral& drawing, QSize size, QRgb background) {
    QImage image(size, QImage::Format_RGB32);
    // A null image (an empty or too large size) is returned as it is, with nothing painted.
    if (image.isNull())
        return image;
    image.fill(background);
    const SpiralParameters& s = drawing.spiral;
    if (!s.drawsSomething())
        return image;
    // The curve at 100 % about (0, 0), thinned to enough points for a picture this small.
    SpiralParameters whole = curveGeometry(s);
    whole.scalePercent = 100;
    whole.centerX = 0.0;
    whole.centerY = 0.0;
    const TracedSpiral traced(whole);
    const std::vector<float>& xy = traced.points.xy;
    const qsizetype all = qsizetype(xy.size() / 2);
    // The stride grows by one for each 40000 points: 79999 points keep every point, 100000 keep
    // every second one, 50000 in all.
    const qsizetype stride = std::max<qsizetype>(1, all / 40000);
    QPainterPath path;
    // Starting the reach at 1 keeps a curve that stays within one unit of the centre from being
    // blown up, and the fit from dividing by zero.
    double reach = 1.0;
    QList<QPointF> points;
    for (qsizetype i = 0; i < all; i += stride) {
        const QPointF p(xy[std::size_t(2 * i)], xy[std::size_t(2 * i + 1)]);
        points.append(p);
        reach = std::max({reach, std::abs(p.x()), std::abs(p.y())});
    }
    if (points.isEmpty())
        return image;
    const double margin = 2.0;
    // Half the shorter side, less the margin, over the farthest coordinate: a 48 × 48 image and a
    // reach of 200 give (24 − 2) / 200 = 0.11 pixels per unit.
    const double fit = (std::min(size.width(), size.height()) / 2.0 - margin) / reach;
    const QPointF middle(size.width() / 2.0, size.height() / 2.0);
    path.moveTo(middle + points.first() * fit);
    for (const QPointF& p : points)
        path.lineTo(middle + p * fit);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A gradient is shown as a wide stroke of its first colour with a thin stroke of its second
    // over it, so that both colours show.
    painter.setPen(QPen(QColor::fromRgb(toQRgb(s.color1)), s.isGradient() ? 2.0 : 1.0));
    painter.drawPath(path);
    if (s.isGradient()) {
        painter.setPen(QPen(QColor::fromRgb(toQRgb(s.color2)), 0.6));
        painter.drawPath(path);
    }
    return image;
}

} // namespace orbelin
