#pragma once

class QImage;
class QPrinter;

namespace orbelin {

// Prints `image` on one page of `printer`, at the top left of the page's printable area, at its
// own size: each pixel is 1/dpi inch wide and high. A part that does not fit on the page is cut
// off. False when nothing could be printed (empty image, printer or file that cannot be opened).
bool printImage(QPrinter& printer, const QImage& image, double dpi);

} // namespace orbelin
