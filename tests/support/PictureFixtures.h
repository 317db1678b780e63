#pragma once

#include "TestFiles.h"

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

// Small picture files made byte by byte or through Qt's writers, for the picture reader's tests.
namespace orbelin::test {

// The pattern every raster fixture carries: the left half in `left`, the right half in `right`.
QImage halves(QSize size, QRgb left, QRgb right, QImage::Format format = QImage::Format_RGB32);

// Photo-like pictures for loading, pasting and saving: every pixel differs from its neighbours, so
// any lost or moved pixel shows. Colour gradients across and down, blue fixed.
QImage gradientPicture(QSize size);
// A colour ramp repeating every 256 pixels.
QImage rampPicture(QSize size);
// Vertical stripes 10 pixels wide in two colours.
QImage stripes(QSize size);

// A file written by Qt's writer in `format` ("bmp", "jpg", "ico").
QByteArray written(const QImage& image, const char* format, int quality = -1);

// A gif of a four-colour picture (indices into `palette`, row by row), LZW-coded by hand.
QByteArray gifFile(QSize size, const QList<QRgb>& palette, const QList<quint8>& indices);

// A cursor: an icon file whose directory says "cursor" and carries the hot spot.
QByteArray cursorFromIcon(QByteArray ico, int hotX, int hotY);

// A Windows metafile drawing one rectangle in `color` (no outline) from the frame's top left
// corner to (rectRight, rectBottom), in logical units.
struct WmfFixture {
    bool placeable = true;
    qint16 left = 0, top = 0, right = 40, bottom = 30; // the frame, logical units
    quint16 inch = 96;                                 // logical units per inch
    qint16 rectRight = 20, rectBottom = 30;
    QRgb color = qRgb(255, 0, 0);
};
QByteArray wmfFile(const WmfFixture& fixture);

// An enhanced metafile with a frame of `frame` hundredths of a millimetre drawing one rectangle
// in `color` (no outline) over the left half of the frame, in device units of 1/96 inch.
struct EmfFixture {
    QSize pixels = QSize(40, 30); // the drawing's size in its device units
    qint32 frameRight = 40 * 2540 / 96, frameBottom = 30 * 2540 / 96;
    QRgb color = qRgb(0, 0, 255);
};
QByteArray emfFile(const EmfFixture& fixture);

} // namespace orbelin::test
