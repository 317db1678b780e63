#include "about/PrintImage.h"

#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace orbelin {

namespace {

// Hands what the PDF writer writes on to the atomic write's sink, keeping the last bytes so that
// a finished file can be told from a cut one.
class SinkDevice : public QIODevice {
public:
    explicit SinkDevice(const ByteSink& sink) : sink_(sink) {}
    bool isSequential() const override { return true; }
    bool failed() const { return failed_; }
    // Whether the bytes written end as a finished PDF does.
    bool endsAsPdf() const { return tail_.trimmed().endsWith("%%EOF"); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* bytes, qint64 length) override {
        if (failed_ || !sink_(bytes, length)) {
            failed_ = true;
            return -1;
        }
        tail_.append(bytes, length);
        if (tail_.size() > 64)
            tail_.remove(0, tail_.size() - 64);
        return length;
    }

private:
    const ByteSink& sink_;
    QByteArray tail_;
    bool failed_ = false;
};

// Paints the picture on one page of `device`, whose printable area is given by `layout` at
// `resolution` dots per inch. False when the painter could not start or finish.
bool paintPage(QPaintDevice& device, const QPageLayout& layout, int resolution, const QImage& image,
               double dpi, PrintScale scale, QPrinter* printer = nullptr, const KeepGoing& going = {}) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Exact pixels: a thin line in a lossy encoding would come out smudged.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The painter's origin is the printable area's corner; its units are the device's dots.
    const QRectF area = layout.paintRectPixels(resolution);
    painter.drawImage(printedRect(area.size(), resolution, image.size(), dpi, scale), image);
    if (printer && going && !going()) {
        // Stopped: the job is dropped before it reaches the printer.
        printer->abort();
        painter.end();
        return false;
    }
    return painter.end();
}

FileStatus printToPdf(QPrinter& printer, const QImage& image, double dpi, PrintScale scale,
                      const KeepGoing& going) {
    QString reason;
    FileStatus status = writeStreamAtomically(printer.outputFileName(), [&](const ByteSink& written) {
        const ByteSink sink = stoppingSink(written, going);
        SinkDevice device(sink);
        device.open(QIODevice::WriteOnly);
        bool painted = false;
        {
            QPdfWriter pdf(&device);
            pdf.setPageLayout(printer.pageLayout());
            pdf.setResolution(printer.resolution());
            pdf.setTitle(printer.docName());
            pdf.setCreator(printer.creator());
            painted = paintPage(pdf, printer.pageLayout(), printer.resolution(), image, dpi, scale);
        }
        if (device.failed())
            return false; // the write's own reason
        if (!painted || !device.endsAsPdf()) {
            reason = QStringLiteral("The PDF could not be finished.");
            return false;
        }
        return true;
    });
    if (!status && !reason.isEmpty())
        status.error = reason;
    return status;
}

} // namespace

QRectF printedRect(QSizeF area, double dotsPerInch, QSize pixels, double dpi, PrintScale scale) {
    QSizeF size(pixels.width() * dotsPerInch / dpi, pixels.height() * dotsPerInch / dpi);
    if (scale == PrintScale::FitToPage && !size.isEmpty())
        size.scale(area, Qt::KeepAspectRatio);
    return QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

bool exceedsPage(const QPrinter& printer, QSize pixels, double dpi) {
    if (!(dpi > 0))
        return false;
    const QSizeF area = printer.pageLayout().paintRect(QPageLayout::Inch).size();
    // A hair of tolerance, so that a picture made to the page's size is not asked about.
    const double slack = 1e-6;
    return pixels.width() / dpi > area.width() + slack || pixels.height() / dpi > area.height() + slack;
}

FileStatus printImage(QPrinter& printer, const QImage& image, double dpi, PrintScale scale,
                      const KeepGoing& going) {
    if (image.isNull())
        return {false, QStringLiteral("The picture is empty.")};
    if (!(dpi > 0))
        return {false, QStringLiteral("The picture has no resolution.")};
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printToPdf(printer, image, dpi, scale, going);
    if (!paintPage(printer, printer.pageLayout(), printer.resolution(), image, dpi, scale, &printer, going) ||
        printer.printerState() == QPrinter::Error)
        return {false, QStringLiteral("The printer did not take the page.")};
    return {};
}

} // namespace orbelin
