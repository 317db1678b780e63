/*
 * Turns spiral parameters into a preview. trace runs the tracer once and cuts its points into runs
 * of kRun segments, each with its bounding box. PreviewCurve::path keeps the last kKept traced
 * curves, keyed by their geometry alone, and moves a reused one to the back. paintPreview walks
 * the runs, skips those whose boxes miss the visible part, and draws the rest as a light line
 * under dark dashes. drawingFacts and readoutText turn the curve's facts into the one-line
 * readout.
 */
#include "canvas/PreviewCurve.h"

#include "engine/CurveKind.h"
#include "engine/SpiralTracer.h"

#include <QLocale>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace orbelin {

namespace {

// Run r covers points r*kRun through min(n-1, r*kRun+kRun), so each box includes the point its run
// starts from, which is also the previous run's end. For example, 300 points give runs 0..128,
// 128..256 and 256..299, so three boxes. Fewer than two points give no boxes.
std::shared_ptr<const PreviewPath> trace(const SpiralParameters& curve) {
    auto path = std::make_shared<PreviewPath>();
    const TracedSpiral traced(curve);
    path->xy = traced.points.xy;
    const qsizetype n = path->points();
    for (qsizetype first = 0; first + 1 < n; first += PreviewPath::kRun) {
        const qsizetype last = std::min(n - 1, first + PreviewPath::kRun);
        float x0 = path->xy[std::size_t(2 * first)], x1 = x0;
        float y0 = path->xy[std::size_t(2 * first + 1)], y1 = y0;
        for (qsizetype i = first + 1; i <= last; ++i) {
            const float x = path->xy[std::size_t(2 * i)];
            const float y = path->xy[std::size_t(2 * i + 1)];
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        path->boxes.emplace_back(QPointF(x0, y0), QPointF(x1, y1));
        path->bounds |= path->boxes.back();
    }
    return path;
}

} // namespace

// Left at its defaults (passes 0) for a type that draws nothing; readoutText takes that as its
// sign to return empty text.
DrawingFacts drawingFacts(const SpiralParameters& spiral) {
    DrawingFacts f;
    if (!spiral.drawsSomething())
        return f;
    const CurveFacts c = curveFacts(spiral);
    f.turns = int(c.turns);
    f.segments = c.segments();
    f.petals = c.petals;
    f.passes = c.passes;
    f.symmetry = c.symmetry;
    f.closes = c.closes;
    f.copies = c.copies;
    f.ratioPetals = c.ratioPetals;
    f.ratioTurns = c.ratioTurns;
    f.circles = spiral.kind() == CurveKindId::Circles;
    return f;
}

QString readoutText(const DrawingFacts& f) {
    if (f.passes == 0)
        return {};
    const QLocale english(QLocale::English);
    // Picks the singular only for exactly 1: 1 gives "1 turn", and 115200 gives "115,200 segments"
    // because the English locale groups with commas whatever the system locale.
    auto count = [&](qint64 n, const char* one, const char* many) {
        return english.toString(n) + u' ' + QLatin1String(n == 1 ? one : many);
    };
    const QString sep = QStringLiteral(" \u00b7 ");
    QString text = QStringLiteral("closes after ") + count(f.turns, "turn", "turns") + sep +
                   count(f.segments, "segment", "segments") + sep + count(f.petals, "petal", "petals");
    // The first six characters are "closes", so the text becomes "cut off after 80 turns · …".
    if (!f.closes)
        text.replace(0, 6, QStringLiteral("cut off"));
    if (!f.circles && f.symmetry > 0)
        text += sep + english.toString(f.symmetry) + QStringLiteral("-fold symmetry");
    if (f.ratioPetals > 0 && f.ratioTurns > 0)
        text += sep + QStringLiteral("%1 : %2").arg(f.ratioPetals).arg(f.ratioTurns);
    if (f.copies > 1)
        text += sep + count(f.copies, "copy", "copies");
    if (f.passes > 1)
        text += sep + count(f.passes, "pass", "passes");
    return text;
}

// The key is curveGeometry(spiral), so settings that leave the curve alone share an entry. A hit
// moves to the back, so the front is always the least recently used entry, and it is the one
// erased once kKept are kept.
std::shared_ptr<const PreviewPath> PreviewCurve::path(const SpiralParameters& spiral) {
    if (!spiral.drawsSomething())
        return std::make_shared<PreviewPath>();
    const SpiralParameters curve = curveGeometry(spiral);
    const auto hit =
        std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.curve == curve; });
    if (hit != kept_.end()) {
        Kept k = *hit;
        kept_.erase(hit);
        kept_.push_back(k);
        return k.path;
    }
    // Counts real traces only, never cache hits.
    ++traced_;
    auto p = trace(curve);
    if (int(kept_.size()) >= kKept)
        kept_.erase(kept_.begin());
    kept_.push_back({curve, p});
    return p;
}

void paintPreview(QPainter& painter, const PreviewPath& path, double zoom, QRect visible, QColor dashes) {
    if (path.points() < 2 || visible.isEmpty())
        return;
    // A run shows when its box, grown by the line and a pixel for rounding, meets the visible part.
    const QRectF seen = QRectF(visible).adjusted(-2, -2, 2, 2);
    // Width 0 with a cosmetic pen gives a line one screen pixel wide whatever the painter's
    // transform.
    QPen light(QColor(255, 255, 255), 0);
    QPen dark(dashes, 0, Qt::CustomDashLine);
    dark.setDashPattern({3, 3});
    light.setCosmetic(true);
    dark.setCosmetic(true);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(visible);

    std::vector<QPointF> line;
    line.reserve(std::size_t(PreviewPath::kRun) * 4 + 2);
    // The light pen is drawn first and the dashes over it, so the gaps between dashes show light
    // on any background.
    auto flush = [&] {
        if (line.size() >= 2) {
            painter.setPen(light);
            painter.drawPolyline(line.data(), int(line.size()));
            painter.setPen(dark);
            painter.drawPolyline(line.data(), int(line.size()));
        }
        line.clear();
    };
    // No pixel yet, so the next point is always kept.
    QPoint lastPixel(INT_MIN, INT_MIN);
    const qsizetype n = path.points();
    const float* xy = path.xy.data();
    for (std::size_t run = 0; run < path.boxes.size(); ++run) {
        const QRectF& b = path.boxes[run];
        const QRectF shown(shownPoint(b.left(), b.top(), zoom), shownPoint(b.right(), b.bottom(), zoom));
        // A skipped run breaks the polyline, so no straight segment bridges the hidden part to the
        // next shown run. The pixel is reset so the next run's first point is kept.
        if (!shown.adjusted(-1, -1, 1, 1).intersects(seen)) {
            flush();
            lastPixel = QPoint(INT_MIN, INT_MIN);
            continue;
        }
        const qsizetype first = qsizetype(run) * PreviewPath::kRun;
        const qsizetype last = std::min(n - 1, first + PreviewPath::kRun);
        // When the line goes on from the previous run, this run's first point is already in it as
        // that run's last point.
        for (qsizetype i = line.empty() ? first : first + 1; i <= last; ++i) {
            const QPointF p = shownPoint(xy[2 * i], xy[2 * i + 1], zoom);
            // At zoom 1/4, canvas points (0.2, 0) and (1.5, 0) show at (0.175, 0.125) and (0.5,
            // 0.125), both on pixel (0, 0), so only the first is drawn.
            const QPoint pixel(int(std::floor(p.x())), int(std::floor(p.y())));
            // Points on the pixel already reached add nothing but the work of drawing them;
            // the last point of the curve is always kept.
            if (pixel == lastPixel && i != last)
                continue;
            lastPixel = pixel;
            line.push_back(p);
        }
        // A long line is drawn and restarted from its last point, so the next batch stays joined
        // to it.
        if (line.size() > std::size_t(PreviewPath::kRun) * 4)
            flush(), line.push_back(shownPoint(xy[2 * last], xy[2 * last + 1], zoom));
    }
    flush();
    painter.restore();
}

} // namespace orbelin
