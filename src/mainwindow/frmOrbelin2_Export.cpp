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
#include "forms/BackgroundWork.h"
#include "forms/Titles.h"
#include "photos/Photos.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace orbelin {

void frmOrbelin2::mnuExport_Click() {
    if (runUnderWay() || photos_->reading() || !imageExists())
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
            // Redrawn band by band into the file beside the window; a large picture takes a while.
            startExportWork(
                QStringLiteral("Exporting %1").arg(QFileInfo(path).fileName()), path,
                [path, scene, options = *print, threads = printReadyThreads()](WorkControl& control) {
                    return exportPrintReadyPng(path, scene, options, threads, [&](int done, int total) {
                        return control.step(done, total);
                    });
                });
            return;
        }
        status = exportPng(path, picDraw->image(), scene);
        break;
    case ExportFormat::Animation:
        // The frames are drawn beside the window.
        startExportWork(QStringLiteral("Exporting %1").arg(QFileInfo(path).fileName()), path,
                        [path, scene, options = dialog.animationOptions()](WorkControl& control) {
                            return exportAnimation(path, scene, options, [&](int done, int total) {
                                return control.step(done, total);
                            });
                        });
        return;
    }
    if (!status)
        document_->tellNotWritten(QStringLiteral("The file could not be exported to"), path, status);
}

void frmOrbelin2::startExportWork(const QString& what, const QString& path,
                                  std::function<FileStatus(WorkControl&)> job) {
    work_ = new BackgroundWork(*this, *commands_, what, std::move(job));
    work_->setParent(this);
    connect(work_, &BackgroundWork::finished, this, [this, path](const FileStatus& status, bool cancelled) {
        BackgroundWork* work = std::exchange(work_, nullptr);
        work->deleteLater();
        if (closeAnswered_) {
            // The window was closed during the work: it closes now, whatever became of the file.
            close();
            return;
        }
        if (!status && !cancelled)
            document_->tellNotWritten(QStringLiteral("The file could not be exported to"), path, status);
    });
}

} // namespace orbelin
