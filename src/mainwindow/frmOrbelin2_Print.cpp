#include "about/PrintImage.h"
#include "about/PrintOptions.h"
#include "canvas/PictureBox.h"
#include "forms/BackgroundWork.h"
#include "forms/Prompts.h"
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace orbelin {

// Prints the canvas, drawing and background, centred on the printer the user chooses, at its own
// size or fitted to the page as chosen in the dialog's own tab. The job (and a PDF's title) is
// named after the current document. A cancelled printer dialog ends the command. A canvas larger
// than the page at its own size asks first whether to fit it, print its middle or print nothing.
// A print that fails says why and leaves no file behind (a PDF replaces its file only when it is
// complete).
void frmOrbelin2::mnuPrint_Click() {
    if (work_)
        return;
    cdg.CancelError = true;
    QPrinter printer(QPrinter::HighResolution);
    const QString name = QFileInfo(state_.DocumentName).fileName();
    printer.setDocName(name.isEmpty() ? titles::program() : name);
    printer.setCreator(titles::program());
    PrintOptions options(printFitsPage_ ? PrintScale::FitToPage : PrintScale::ActualSize);
    if (!cdg.ShowPrinter(printer, &options))
        return;
    printFitsPage_ = options.scale() == PrintScale::FitToPage;
    const QImage& image = picDraw->image();
    const double dpi = 1440.0 / services_.twips.perPixelX();
    PrintScale scale = options.scale();
    if (scale == PrintScale::ActualSize && exceedsPage(printer, image.size(), dpi)) {
        const QMessageBox::StandardButton answer = services_.prompts->message(
            this, {QMessageBox::Question, titles::question(),
                   QStringLiteral("The picture is larger than the page at its actual size.\n"
                                  "Fit it to the page? No prints the middle of the picture at its "
                                  "actual size."),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes});
        if (answer == QMessageBox::Yes)
            scale = PrintScale::FitToPage;
        else if (answer != QMessageBox::No)
            return;
    }
    // Painted beside the window: a large canvas takes a while to encode.
    const std::optional<FileStatus> done =
        runWork(QStringLiteral("Printing %1").arg(printer.docName()), [&, image](WorkControl& control) {
            return printImage(printer, image, dpi, scale, control.going());
        });
    if (!done)
        return;
    const FileStatus& printed = *done;
    if (printed)
        return;
    const QString where = printer.outputFormat() == QPrinter::PdfFormat
                              ? QDir::toNativeSeparators(printer.outputFileName())
                              : printer.printerName();
    services_.prompts->message(this, {QMessageBox::Critical, titles::question(),
                                      QStringLiteral("The picture could not be printed to ") + where +
                                          QStringLiteral(".\n") + printed.error,
                                      QMessageBox::Ok, QMessageBox::Ok});
}

} // namespace orbelin
