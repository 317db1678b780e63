#include "about/PrintImage.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace orbelin {

QRectF printedRect(QSizeF area, double dotsPerInch, QSize pixels, double dpi, PrintScale scale) {
    QSizeF size(pixels.width() * dotsPerInch / dpi, pixels.height() * dotsPerInch / dpi);
    if (scale == PrintScale::FitToPage && !size.isEmpty())
        size.scale(area, Qt::KeepAspectRatio);
    return QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

bool printImage(QPrinter& printer, const QImage& image, double dpi, PrintScale scale) {
    if (image.isNull() || !(dpi > 0))
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Exact pixels: a thin line in a lossy encoding would come out smudged.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The painter's origin is the printable area's corner; its units are the printer's dots.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF target = printedRect(area.size(), printer.resolution(), image.size(), dpi, scale);
    painter.drawImage(target, image);
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace orbelin
