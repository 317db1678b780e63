#include "engine/RasteriserReference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Today's segment rasteriser, kept as it is: the reference every faster path must match pixel for
// pixel (the equivalence test draws with both). It is self-contained on purpose, so that a change to
// the faster path's helpers cannot move the reference along with it.
namespace orbelin::reference {

namespace {

struct Target {
    quint32* bits;
    qsizetype stride; // in pixels
    int width;
    int height;
    quint32 color;
};

// Tracks the bounding box of the painted pixels.
struct Extent {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::min();

    void addRun(int y, int x0, int x1) {
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    QRect rect() const { return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom)); }
};

// Cuts the segment to the box [x0, x1] x [y0, y1]; false when nothing is left. An end that is cut
// is put exactly on the side it crosses, so a line parallel to an axis keeps its coordinate
// however far away its ends were.
bool clipToBox(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1, double y1) {
    auto outcode = [&](double x, double y) {
        return (x < x0 ? 1 : 0) | (x > x1 ? 2 : 0) | (y < y0 ? 4 : 0) | (y > y1 ? 8 : 0);
    };
    int ca = outcode(ax, ay);
    int cb = outcode(bx, by);
    for (int step = 0; step < 8; ++step) {
        if ((ca | cb) == 0)
            return true;
        if (ca & cb)
            return false;
        const bool moveA = ca != 0;
        const int c = moveA ? ca : cb;
        double x, y;
        if (c & 1) {
            y = ay + (x0 - ax) * (by - ay) / (bx - ax);
            x = x0;
        } else if (c & 2) {
            y = ay + (x1 - ax) * (by - ay) / (bx - ax);
            x = x1;
        } else if (c & 4) {
            x = ax + (y0 - ay) * (bx - ax) / (by - ay);
            y = y0;
        } else {
            x = ax + (y1 - ay) * (bx - ax) / (by - ay);
            y = y1;
        }
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        if (moveA) {
            ax = x;
            ay = y;
            ca = outcode(ax, ay);
        } else {
            bx = x;
            by = y;
            cb = outcode(bx, by);
        }
    }
    return (ca | cb) == 0;
}

// Floor and ceiling of values well inside the range of int (no library call).
inline int floorInt(double v) {
    const int i = int(v);
    return i - int(double(i) > v);
}
inline int ceilInt(double v) {
    const int i = int(v);
    return i + int(double(i) < v);
}

// Largest magnitude of four coordinates.
inline double largest(double a, double b, double c, double d) {
    return std::max(std::max(std::abs(a), std::abs(b)), std::max(std::abs(c), std::abs(d)));
}

// The pixel nearest to a coordinate of at most 2^28 in size.
inline std::int64_t nearestPixel(double v) {
    const double shifted = v + 0.5;
    const auto i = std::int64_t(shifted);
    return double(i) > shifted ? i - 1 : i;
}

// One pixel wide: Bresenham between the pixels nearest to the end points, walking only the
// part of the major axis that lies on the image.
QRect thinLine(const Target& t, double ax, double ay, double bx, double by) {
    // Far-away end points are first cut to a box just around the image so that the integer
    // arithmetic below cannot overflow.
    constexpr double kFar = double(1 << 28);
    if (largest(ax, ay, bx, by) > kFar &&
        !clipToBox(ax, ay, bx, by, -2.0, -2.0, t.width + 1.0, t.height + 1.0))
        return {};

    std::int64_t x0 = nearestPixel(ax);
    std::int64_t y0 = nearestPixel(ay);
    std::int64_t x1 = nearestPixel(bx);
    std::int64_t y1 = nearestPixel(by);
    if (std::max(x0, x1) < 0 || std::min(x0, x1) >= t.width || std::max(y0, y1) < 0 ||
        std::min(y0, y1) >= t.height)
        return {};

    // Walk along the longer axis (major); the other (minor) follows with the rounded slope.
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    if (!xMajor) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    const std::int64_t majorSize = xMajor ? t.width : t.height;
    const std::int64_t minorSize = xMajor ? t.height : t.width;
    const std::int64_t dMajor = std::abs(x1 - x0);
    const std::int64_t dMinor = std::abs(y1 - y0);
    const std::int64_t sMajor = x1 >= x0 ? 1 : -1;
    const std::int64_t sMinor = y1 >= y0 ? 1 : -1;

    // Steps s = 0..dMajor put the major coordinate at x0 + sMajor * s; keep those on the image.
    std::int64_t sLo = 0;
    std::int64_t sHi = dMajor;
    if (sMajor > 0) {
        sLo = std::max<std::int64_t>(sLo, -x0);
        sHi = std::min<std::int64_t>(sHi, majorSize - 1 - x0);
    } else {
        sLo = std::max<std::int64_t>(sLo, x0 - (majorSize - 1));
        sHi = std::min<std::int64_t>(sHi, x0);
    }
    if (sLo > sHi)
        return {};

    // minor(s) = y0 + sMinor * floor((2 s dMinor + dMajor) / (2 dMajor)), kept incrementally.
    const std::int64_t twoMajor = 2 * std::max<std::int64_t>(dMajor, 1);
    const std::int64_t numerator = 2 * sLo * dMinor + dMajor;
    std::int64_t minor = y0 + sMinor * (numerator / twoMajor);
    std::int64_t rem = numerator % twoMajor;
    std::int64_t major = x0 + sMajor * sLo;

    Extent extent;
    for (std::int64_t s = sLo; s <= sHi; ++s) {
        if (minor >= 0 && minor < minorSize) {
            const int px = int(xMajor ? major : minor);
            const int py = int(xMajor ? minor : major);
            t.bits[py * t.stride + px] = t.color;
            extent.addRun(py, px, px);
        } else if ((sMinor > 0 && minor >= minorSize) || (sMinor < 0 && minor < 0)) {
            break; // left the image for good
        }
        major += sMajor;
        rem += 2 * dMinor;
        if (rem >= twoMajor) {
            rem -= twoMajor;
            minor += sMinor;
        }
    }
    return extent.rect();
}

// Fills [p, end) with the colour, four pixels per store; a run of four or more ends with a store
// that overlaps the one before instead of single pixels.
inline void fillRun(quint32* p, quint32* end, quint32 color) {
    const quint32 quad[4] = {color, color, color, color};
    if (end - p < 4) {
        for (; p < end; ++p)
            *p = color;
        return;
    }
    for (; end - p > 4; p += 4)
        std::memcpy(p, quad, sizeof quad);
    std::memcpy(end - 4, quad, sizeof quad);
}

// A wider pen: the capsule of radius width / 2 around the segment, filled row by row. Each row
// meets the capsule (convex) in one interval: the union of what it cuts from the two end discs
// and from the band along the segment.
QRect capsule(const Target& t, double ax, double ay, double bx, double by, int width) {
    const double r = 0.5 * width;
    const double maxX = t.width - 1;
    const double maxY = t.height - 1;
    if (std::max(ax, bx) + r < 0.0 || std::min(ax, bx) - r > maxX || std::max(ay, by) + r < 0.0 ||
        std::min(ay, by) - r > maxY)
        return {};

    // Very long segments reaching far off the image are cut first so that the numbers stay
    // well inside double precision; the part on the image (plus the pen) is unchanged.
    constexpr double kFar = double(1 << 24);
    if (largest(ax, ay, bx, by) > kFar &&
        !clipToBox(ax, ay, bx, by, -r - 2.0, -r - 2.0, maxX + r + 2.0, maxY + r + 2.0))
        return {};

    // The capsule is symmetric: walk it from its upper end A down to B.
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const int rowLo = std::max(0, ceilInt(ay - r));
    const int rowHi = std::min(t.height - 1, floorInt(by + r));
    const int discALast = floorInt(ay + r); // rows within r of A
    const int discBFirst = ceilInt(by - r); // rows within r of B

    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double dx = bx - ax;
    const double dy = by - ay; // >= 0
    const double length2 = dx * dx + dy * dy;
    const double r2 = r * r;

    // The band along the segment, as bounds on u = x - ax that move linearly with ea = row - ay:
    // along the segment 0 <= dx u + dy ea <= length2, across it |dx ea - dy u| <= r length.
    // A vertical band holds only the rows from A to B; a horizontal one all rows of the capsule.
    int bandFirst = rowLo;
    int bandLast = rowHi;
    double alongSlope = 0.0, alongLo = -kInf, alongHi = kInf;
    if (dx != 0.0) {
        alongSlope = -dy / dx;
        alongLo = std::min(0.0, length2 / dx);
        alongHi = std::max(0.0, length2 / dx);
    } else if (dy != 0.0) {
        bandFirst = std::max(rowLo, ceilInt(ay));
        bandLast = std::min(rowHi, floorInt(by));
    } else {
        bandFirst = rowHi + 1; // a dot: the discs alone
    }
    double acrossSlope = 0.0, acrossHalf = kInf;
    if (dy != 0.0) {
        acrossSlope = dx / dy;
        acrossHalf = r * std::sqrt(length2) / dy;
    }

    Extent extent;
    quint32* line = t.bits + rowLo * t.stride;
    for (int row = rowLo; row <= rowHi; ++row, line += t.stride) {
        double lo = kInf;
        double hi = -kInf;
        const double ea = row - ay;
        if (row <= discALast) {
            const double half = std::sqrt(std::max(0.0, r2 - ea * ea));
            lo = ax - half;
            hi = ax + half;
        }
        if (row >= discBFirst) {
            const double eb = row - by;
            const double half = std::sqrt(std::max(0.0, r2 - eb * eb));
            lo = std::min(lo, bx - half);
            hi = std::max(hi, bx + half);
        }
        if (row >= bandFirst && row <= bandLast) {
            const double uLo = std::max(alongSlope * ea + alongLo, acrossSlope * ea - acrossHalf);
            const double uHi = std::min(alongSlope * ea + alongHi, acrossSlope * ea + acrossHalf);
            if (uLo <= uHi) {
                lo = std::min(lo, ax + uLo);
                hi = std::max(hi, ax + uHi);
            }
        }
        if (!(lo <= hi) || hi < 0.0 || lo > maxX)
            continue;
        const int x0 = ceilInt(std::max(0.0, lo));
        const int x1 = floorInt(std::min(maxX, hi));
        if (x0 > x1)
            continue;
        fillRun(line + x0, line + x1 + 1, t.color);
        extent.addRun(row, x0, x1);
    }
    return extent.rect();
}

} // namespace

QRect drawSegment(const RasterTarget& target, float x1, float y1, float x2, float y2, int width, QRgb color) {
    if (!target.bits)
        return {};
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return {};
    const Target t{target.bits, target.stride, target.width, target.height, quint32(color) | 0xFF000000u};
    if (width <= 1)
        return thinLine(t, x1, y1, x2, y2);
    return capsule(t, x1, y1, x2, y2, width);
}

} // namespace orbelin::reference
