#pragma once

// Small exact helpers of the faster drawing paths. The reference rasteriser keeps its own copies,
// so that it stays as it is whatever happens here.

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace orbelin::raster {

// Cuts the segment to the box [x0, x1] x [y0, y1]; false when nothing is left. An end that is cut
// is put exactly on the side it crosses, so a line parallel to an axis keeps its coordinate
// however far away its ends were.
inline bool clipToBox(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                      double y1) {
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

} // namespace orbelin::raster
