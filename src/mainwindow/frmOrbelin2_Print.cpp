#include "about/PrintImage.h"
#include "about/PrintOptions.h"
#include "canvas/PictureBox.h"
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include <QFileInfo>
#include <QPrinter>

namespace orbelin {

// Prints the canvas, drawing and background, centred on the printer the user chooses, at its own
// size or fitted to the page as chosen in the dialog's own tab. The job (and a PDF's title) is
// named after the current document. A cancelled printer dialog ends the command; so does any
// failure, without a message.
void frmOrbelin2::mnuPrint_Click() {
    cdg.CancelError = true;
    QPrinter printer(QPrinter::HighResolution);
    const QString name = QFileInfo(state_.DocumentName).fileName();
    printer.setDocName(name.isEmpty() ? titles::program() : name);
    printer.setCreator(titles::program());
    PrintOptions options(printFitsPage_ ? PrintScale::FitToPage : PrintScale::ActualSize);
    if (!cdg.ShowPrinter(printer, &options))
        return;
    printFitsPage_ = options.scale() == PrintScale::FitToPage;
    printImage(printer, picDraw->image(), 1440.0 / services_.twips.perPixelX(), options.scale());
}

} // namespace orbelin
