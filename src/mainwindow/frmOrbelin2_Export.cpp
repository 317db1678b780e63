// File, Export: the drawings as SVG, the canvas as PNG, an animated GIF of the drawings growing, or
// the drawings laid out for a plotter as SVG in millimetres or HPGL, for a machine as G-code, or
// for a sand table as a theta-rho track.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "document/Document.h"
#include "export/ExportFiles.h"
#include "export/GcodeWriter.h"
#include "export/PlotWriter.h"
#include "export/PrintReady.h"
#include "export/ThetaRho.h"
#include "export/ui/DialogExport.h"
#include "forms/Titles.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace orbelin {

void frmOrbelin2::mnuExport_Click() {
    if (runUnderWay() || !imageExists())
        return;
    const ExportScene scene = document_->scene();

    DialogExport dialog(scene.size, scene.drawings.size(), *services_.prompts, this);
    dialog.setPlotScene(scene);
    if (services_.showModal(dialog) != QDialog::Accepted)
        return;
    const ExportFormat format = dialog.format();

    const QString path = document_->askExportPath(format);
    if (path.isEmpty())
        return;

    FileStatus status;
    bool cancelled = false;
    switch (format) {
    case ExportFormat::Svg:
        status = exportSvg(path, scene);
        break;
    case ExportFormat::PlotSvg:
        status = exportPlotSvg(path, scene, dialog.plotOptions());
        break;
    case ExportFormat::Hpgl:
        status = exportHpgl(path, scene, dialog.plotOptions());
        break;
    case ExportFormat::Gcode: {
        GcodeOptions options = dialog.gcodeOptions();
        options.name = QFileInfo(path).completeBaseName();
        status = exportGcode(path, scene, dialog.plotOptions(), options);
        break;
    }
    case ExportFormat::ThetaRho:
        status = exportThetaRho(path, scene, dialog.plotOptions(), dialog.thetaRhoOptions());
        break;
    case ExportFormat::Png:
        if (const std::optional<PrintReadyOptions> print = dialog.printReadyOptions()) {
            // Redrawn band by band into the file; a large picture takes a moment.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            status = exportPrintReadyPng(path, scene, *print, printReadyThreads());
            QApplication::restoreOverrideCursor();
        } else {
            status = exportPng(path, picDraw->image(), scene);
        }
        break;
    case ExportFormat::Animation: {
        const AnimationOptions options = dialog.animationOptions();
        QProgressDialog progress(QStringLiteral("Writing the animation..."), QStringLiteral("Cancel"), 0,
                                 options.frames, this);
        progress.setObjectName(QStringLiteral("prgExport"));
        progress.setWindowTitle(titles::program());
        progress.setWindowModality(Qt::WindowModal);
        // Shown at once: the frames are drawn while events are handled, and the window must
        // take no input meanwhile.
        progress.setMinimumDuration(0);
        progress.setValue(0);
        status = exportAnimation(
            path, scene, options,
            [&](int done, int) {
                progress.setValue(done);
                return !progress.wasCanceled();
            },
            &cancelled);
        break;
    }
    }
    if (!status && !cancelled)
        document_->tellNotWritten(QStringLiteral("The file could not be exported to"), path, status);
}

} // namespace orbelin
