#pragma once

#include "common/AtomicFile.h"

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

// Whether a picture of `pixels` at `dpi` is larger than the printer's printable area at its own
// size (so that printing it at that size prints only its middle).
bool exceedsPage(const QPrinter& printer, QSize pixels, double dpi);

// Prints `image` on one page of `printer` as `scale` says. A PDF file is made beside its place
// under a temporary name and replaces the file only once it is complete: a print that fails
// (a full disk, a folder that may not be written, a painter that could not finish) leaves the old
// file as it was and nothing else. On failure the status gives the reason for the person. Once
// `going` says stop, a PDF is abandoned as it is written and a printer's job once the page is
// painted (nothing is printed). The painting may be done on a worker thread.
FileStatus printImage(QPrinter& printer, const QImage& image, double dpi,
                      PrintScale scale = PrintScale::ActualSize, const KeepGoing& going = {});

} // namespace orbelin
