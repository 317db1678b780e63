/*
 * Converts between canvas and screen pixels at a zoom. bounded keeps every factor within
 * kMin..kMax, and stepIn and stepOut walk the ladder. fitting picks the largest zoom whose
 * shownSize fits a frame. canvasRect and shownRect map rectangles between the two spaces, rounding
 * outward. shrinkInto averages the canvas pixels under each screen pixel for zooms below 1.
 */
#include "canvas/Zoom.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace orbelin::zoom {

namespace {

// Ascending from kMin to kMax, so the step searches end at the limits.
constexpr std::array<double, 16> kLadder = {1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 1,  2,
                                            3,        4,       6,       8,       12,      16,      24, 32};

// Zooms that differ by less than this are the same step.
constexpr double kSame = 1e-9;

} // namespace

double bounded(double factor) {
    // Comparisons with NaN are false, so NaN, zero and negative factors all fall back to 1.
    if (!(factor > 0)) // also a NaN
        return 1.0;
    return std::clamp(factor, kMin, kMax);
}

// Returns the first step clearly above the factor: 1.5 gives 2, and exactly 1 gives 2 rather than
// 1 again. 32 has nothing above it and stays at kMax.
double stepIn(double factor) {
    factor = bounded(factor);
    for (double step : kLadder) {
        if (step > factor + kSame)
            return step;
    }
    return kMax;
}

// 0.4 gives 1/3; exactly 1/16 has nothing below it and stays at kMin.
double stepOut(double factor) {
    factor = bounded(factor);
    for (auto it = kLadder.rbegin(); it != kLadder.rend(); ++it) {
        if (*it < factor - kSame)
            return *it;
    }
    return kMin;
}

double fitting(QSize canvas, QSize frame) {
    if (canvas.isEmpty() || frame.isEmpty())
        return 1.0;
    // Canvas 100x50 in frame 350x120 gives min(3.5, 2.4) = 2.4, floored to 2. Canvas 1000x800 in
    // 600x600 keeps the fraction 0.6.
    double f = std::min(double(frame.width()) / canvas.width(), double(frame.height()) / canvas.height());
    if (f >= 1.0)
        f = std::floor(f);
    f = bounded(f);
    // The shown size must not come out a pixel larger than the frame by rounding up.
    while (f > kMin &&
           (shownSize(canvas, f).width() > frame.width() || shownSize(canvas, f).height() > frame.height()))
        f = std::max(kMin, f * (1 - 1e-6));
    return f;
}

QString percentText(double factor) {
    // 1.0 gives "100.0", which loses its zero and then its point to read "100 %".
    const double percent = factor * 100.0;
    // Up to two decimals, without trailing zeros: 6.25, 33.33 shows as 33.3.
    QString text = QString::number(percent, 'f', percent < 10 ? 2 : 1);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text + QStringLiteral(" %");
}

QSize shownSize(QSize canvas, double factor) {
    if (canvas.isEmpty())
        return QSize(0, 0);
    // The small subtraction stops a product that should be whole but lands just above it from
    // taking an extra pixel.
    return QSize(std::max(1, int(std::ceil(canvas.width() * factor - 1e-9))),
                 std::max(1, int(std::ceil(canvas.height() * factor - 1e-9))));
}

QRect canvasRect(QRect shown, double factor, QSize canvas) {
    if (shown.isEmpty())
        return {};
    // The left edge rounds down and the exclusive right edge rounds up. At factor 2, screen
    // columns 3..6 give floor(1.5) = 1 and ceil(7 / 2) = 4, so canvas columns 1..3.
    const int x0 = int(std::floor(shown.left() / factor));
    const int y0 = int(std::floor(shown.top() / factor));
    const int x1 = int(std::ceil((shown.right() + 1) / factor));
    const int y1 = int(std::ceil((shown.bottom() + 1) / factor));
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)) & QRect(QPoint(0, 0), canvas);
}

QRect shownRect(QRect pixels, double factor) {
    if (pixels.isEmpty())
        return {};
    // At factor 0.5, canvas columns 1..3 give floor(0.5) = 0 and ceil(4 * 0.5) = 2, so screen
    // columns 0..1.
    const int x0 = int(std::floor(pixels.left() * factor));
    const int y0 = int(std::floor(pixels.top() * factor));
    const int x1 = int(std::ceil((pixels.right() + 1) * factor));
    const int y1 = int(std::ceil((pixels.bottom() + 1) * factor));
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

void shrinkInto(const QImage& source, double factor, QRect part, QImage& shown) {
    part &= shown.rect();
    if (part.isEmpty() || source.isNull())
        return;
    const int sw = source.width();
    const int sh = source.height();
    // The canvas columns under each shown column of the part.
    std::vector<int> xs(std::size_t(part.width()) + 1);
    for (int i = 0; i <= part.width(); ++i)
        xs[std::size_t(i)] = std::min(sw, int(std::floor((part.left() + i) / factor)));
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const int sy0 = std::min(sh - 1, int(std::floor(y / factor)));
        // Each shown row takes at least one source row, kept inside the source. At factor 0.25,
        // shown row 2 averages source rows 8..11.
        const int sy1 = std::max(sy0 + 1, std::min(sh, int(std::floor((y + 1) / factor))));
        auto* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int i = 0; i < part.width(); ++i) {
            const int sx0 = std::min(sw - 1, xs[std::size_t(i)]);
            const int sx1 = std::max(sx0 + 1, xs[std::size_t(i) + 1]);
            quint32 r = 0, g = 0, b = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
                const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
                for (int sx = sx0; sx < sx1; ++sx) {
                    const QRgb c = in[sx];
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            const quint32 n = quint32((sy1 - sy0) * (sx1 - sx0));
            // Adding n/2 before the integer division rounds to nearest. Sixteen pixels, half with
            // red 255 and half with 0, give (2040 + 8) / 16 = 128.
            out[part.left() + i] = qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
        }
    }
}

} // namespace orbelin::zoom
