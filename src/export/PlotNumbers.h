#pragma once

#include "export/Polyline.h"

#include <QByteArray>

#include <cmath>

namespace orbelin {

// The decimals a plot file writes its millimetres with: enough that rounding moves a point by at
// most half the tolerance (four for a tolerance of 0).
inline int plotDecimals(double tolerance) {
    for (int decimals = 2; decimals < 4; ++decimals)
        if (0.5 * std::sqrt(2.0) * std::pow(10.0, -decimals) <= 0.5 * tolerance)
            return decimals;
    return 4;
}

// How far rounding both coordinates to that many decimals may move a point.
inline double plotRoundingError(int decimals) {
    return 0.5 * std::sqrt(2.0) * std::pow(10.0, -decimals) + 1e-9;
}

// A whole number of 10^-decimals as the shortest decimal text: 1250 with 2 decimals is "12.5",
// -50 is "-.5", 0 is "0".
inline QByteArray decimalText(qint64 n, int decimals) {
    QByteArray text;
    if (n < 0)
        text += '-';
    const qint64 a = n < 0 ? -n : n;
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    const qint64 whole = a / unit;
    qint64 part = a % unit;
    if (whole != 0 || part == 0)
        text += QByteArray::number(whole);
    if (part != 0) {
        QByteArray digits = QByteArray::number(part).rightJustified(decimals, '0');
        while (digits.endsWith('0'))
            digits.chop(1);
        text += '.' + digits;
    }
    return text;
}

// SVG path data for the points: an absolute move to the first point, then relative lines, every
// point rounded to 10^-decimals. The steps are taken between rounded positions, so no error adds
// up along the path. A closed path ends with "z". At least one point.
inline QByteArray pathData(const QPointF* points, std::size_t count, int decimals, bool closed) {
    const double grid = std::pow(10.0, decimals);
    QByteArray d;
    d.reserve(qsizetype(count) * 9 + 16);
    qint64 x = std::llround(points[0].x() * grid);
    qint64 y = std::llround(points[0].y() * grid);
    d += 'M' + decimalText(x, decimals) + ' ' + decimalText(y, decimals);
    if (count > 1)
        d += 'l';
    for (std::size_t i = 1; i < count; ++i) {
        const qint64 nx = std::llround(points[i].x() * grid);
        const qint64 ny = std::llround(points[i].y() * grid);
        const QByteArray dx = decimalText(nx - x, decimals);
        const QByteArray dy = decimalText(ny - y, decimals);
        if (i > 1 && !dx.startsWith('-'))
            d += ' ';
        d += dx;
        if (!dy.startsWith('-'))
            d += ' ';
        d += dy;
        x = nx;
        y = ny;
    }
    if (closed)
        d += 'z';
    return d;
}

} // namespace orbelin
