#include "about/PrintImage.h"
#include "canvas/PictureBox.h"
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include <QPrinter>

namespace orbelin {

// Prints the canvas, drawing and background, at its own size on the printer the user chooses.
// A cancelled printer dialog ends the command; so does any failure, without a message.
void frmOrbelin2::mnuPrint_Click() {
    cdg.CancelError = true;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(cdg.FileTitle.isEmpty() ? titles::program() : cdg.FileTitle);
    if (!cdg.ShowPrinter(printer))
        return;
    printImage(printer, picDraw->image(), 1440.0 / services_.twips.perPixelX());
}

} // namespace orbelin
