#include "about/PrintImage.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace orbelin {

bool printImage(QPrinter& printer, const QImage& image, double dpi) {
    if (image.isNull() || !(dpi > 0))
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Exact pixels: a thin line in a lossy encoding would come out smudged.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The painter's origin is the printable area's corner; its units are the printer's dots.
    const QRectF target(0, 0, image.width() * printer.logicalDpiX() / dpi,
                        image.height() * printer.logicalDpiY() / dpi);
    painter.drawImage(target, image);
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace orbelin
