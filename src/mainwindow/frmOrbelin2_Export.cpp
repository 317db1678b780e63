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
#include <QEventLoop>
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

    const QString what = QStringLiteral("Exporting %1").arg(QFileInfo(path).fileName());
    // Each kind is written beside the window; a large drawing takes a while to lay out and write.
    // The vector kinds are waited for here, the pictures (below) report when they are done.
    std::function<FileStatus(WorkControl&)> job;
    switch (format) {
    case ExportFormat::Svg:
        job = [&path, &scene](WorkControl& control) { return exportSvg(path, scene, control.going()); };
        break;
    case ExportFormat::PlotSvg:
        job = [&path, &scene, options = dialog.plotOptions()](WorkControl& control) {
            return exportPlotSvg(path, scene, options, control.going());
        };
        break;
    case ExportFormat::Hpgl:
        job = [&path, &scene, options = dialog.plotOptions()](WorkControl& control) {
            return exportHpgl(path, scene, options, control.going());
        };
        break;
    case ExportFormat::Gcode: {
        GcodeOptions options = dialog.gcodeOptions();
        options.name = QFileInfo(path).completeBaseName();
        job = [&path, &scene, plot = dialog.plotOptions(), options](WorkControl& control) {
            return exportGcode(path, scene, plot, options, control.going());
        };
        break;
    }
    case ExportFormat::ThetaRho:
        job = [&path, &scene, plot = dialog.plotOptions(),
               options = dialog.thetaRhoOptions()](WorkControl& control) {
            return exportThetaRho(path, scene, plot, options, control.going());
        };
        break;
    case ExportFormat::Png:
        if (const std::optional<PrintReadyOptions> print = dialog.printReadyOptions()) {
            // Redrawn band by band into the file beside the window; a large picture takes a while.
            startExportWork(
                what, path,
                [path, scene, options = *print, threads = printReadyThreads()](WorkControl& control) {
                    return exportPrintReadyPng(path, scene, options, threads, [&](int done, int total) {
                        return control.step(done, total);
                    });
                });
            return;
        }
        job = [&path, &scene, canvas = picDraw->image()](WorkControl&) {
            return exportPng(path, canvas, scene);
        };
        break;
    case ExportFormat::Animation:
        // The frames are drawn beside the window.
        startExportWork(what, path, [path, scene, options = dialog.animationOptions()](WorkControl& control) {
            return exportAnimation(path, scene, options,
                                   [&](int done, int total) { return control.step(done, total); });
        });
        return;
    }
    const std::optional<FileStatus> done = runWork(what, std::move(job));
    if (!done)
        return;
    const FileStatus& status = *done;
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

std::optional<FileStatus> frmOrbelin2::runWork(const QString& what,
                                               std::function<FileStatus(WorkControl&)> job) {
    // One work at a time: the commands that start work wait for the one under way.
    if (work_)
        return std::nullopt;
    BackgroundWork work(*this, *commands_, what, std::move(job));
    work_ = &work;
    QEventLoop loop;
    FileStatus outcome;
    bool stopped = false;
    connect(&work, &BackgroundWork::finished, &loop, [&](const FileStatus& status, bool cancelled) {
        outcome = status;
        stopped = cancelled;
        loop.quit();
    });
    loop.exec();
    work_ = nullptr;
    if (closeAnswered_) {
        // The window was closed during the work: it closes once the caller is done.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return std::nullopt;
    }
    if (stopped)
        return std::nullopt;
    return outcome;
}

} // namespace orbelin
