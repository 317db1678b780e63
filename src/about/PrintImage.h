#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>

class QImage;
class QPrinter;

namespace orbelin {

// How the picture is put on the page: at its own size (each pixel 1/dpi inch; a part that does not
// fit is cut off) or as large as the page's printable area allows, its aspect kept. Either way it
// is centred on the printable area.
enum class PrintScale { ActualSize, FitToPage };

// Where the picture lands within a printable area of `area` (in dots at `dotsPerInch`), in the
// area's own coordinates.
QRectF printedRect(QSizeF area, double dotsPerInch, QSize pixels, double dpi, PrintScale scale);

// Prints `image` on one page of `printer` as `scale` says. False when nothing could be printed
// (empty image, printer or file that cannot be opened).
bool printImage(QPrinter& printer, const QImage& image, double dpi,
                PrintScale scale = PrintScale::ActualSize);

} // namespace orbelin
