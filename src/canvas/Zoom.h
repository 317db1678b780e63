#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

namespace orbelin {

// How large the canvas is shown: screen pixels per canvas pixel, from 1/16 (6.25 %) to 32
// (3200 %). What is shown never changes the picture.
namespace zoom {

inline constexpr double kMin = 0.0625;
inline constexpr double kMax = 32.0;

// The zoom held between its limits.
double bounded(double factor);
// The next step up or down the ladder 6.25, 12.5, 25, 33.3, 50, 66.7, 100, 200, 300, 400, 600,
// 800, 1200, 1600, 2400, 3200 % from any zoom (a zoom between two steps goes to the nearer one
// that way); the ends stay where they are.
double stepIn(double factor);
double stepOut(double factor);
// The largest zoom at which the whole canvas fits the frame; above 100 % a whole number, so that
// every canvas pixel is the same square.
double fitting(QSize canvas, QSize frame);
// The zoom as a person reads it: "25 %", "6.25 %", "33.3 %", "3200 %".
QString percentText(double factor);

// The size the canvas takes on the screen: at least one pixel a side.
QSize shownSize(QSize canvas, double factor);
// The canvas pixels a rectangle of the screen shows (whole pixels, at least partly shown), held
// inside the canvas.
QRect canvasRect(QRect shown, double factor, QSize canvas);
// The screen rectangle that shows a rectangle of canvas pixels (whole screen pixels that show any
// part of it).
QRect shownRect(QRect pixels, double factor);

// Shrinks `source` for showing at a zoom below 1: each shown pixel is the average of the canvas
// pixels under it, so a dense drawing shows as its tone and no moire. Only the shown pixels in
// `part` are computed, into `shown` (already of the shown size, Format_RGB32).
void shrinkInto(const QImage& source, double factor, QRect part, QImage& shown);

} // namespace zoom

} // namespace orbelin
