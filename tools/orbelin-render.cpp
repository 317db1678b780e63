// orbelin-render: draws spirals from parameter records into an image file, without a window.
#include "RenderOptions.h"
#include "common/AtomicFile.h"
#include "common/ProcessSetup.h"

#include "engine/LargeImage.h"
#include "engine/SpiralRun.h"
#include "export/ExportFiles.h"
#include "export/PlotWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTextStream>

#include <cstdio>

using namespace orbelin;

namespace {

int failWrite(const QString& file, const QString& reason) {
    QTextStream(stderr) << "orbelin-render: cannot write " << file << ": " << reason << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    prepareProcess();
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    const render::ParsedCommandLine parsed = render::parseCommandLine(arguments);
    if (parsed.help) {
        QTextStream(stdout) << render::usage();
        return 0;
    }
    if (!parsed.job) {
        QTextStream(stderr) << "orbelin-render: " << parsed.error << "\n";
        return 2;
    }
    const render::RenderJob& job = *parsed.job;

    QElapsedTimer timer;
    timer.start();
    qint64 segments = 0;
    double milliseconds = 0;
    if (job.format == render::RenderFormat::Svg || job.format == render::RenderFormat::Gif ||
        job.format == render::RenderFormat::Hpgl) {
        // The paths or the frames come from the engine straight into the file.
        const ExportScene scene = render::exportScene(job);
        for (const DrawnSpiral& d : scene.drawings)
            segments += tracePass(d.spiral).segments * spiralPasses(d.spiral).size();
        FileStatus written;
        if (job.format == render::RenderFormat::Hpgl) {
            written = exportHpgl(job.output, scene, job.plotOptions);
        } else if (job.plot) {
            written = exportPlotSvg(job.output, scene, job.plotOptions);
        } else if (job.format == render::RenderFormat::Svg) {
            written = exportSvg(job.output, scene);
        } else {
            AnimationOptions options;
            options.allDrawings = true;
            options.frames = job.frames;
            options.delayMs = job.delayMs;
            written = exportAnimation(job.output, scene, options);
        }
        if (!written)
            return failWrite(job.output, written.error);
        milliseconds = double(timer.nsecsElapsed()) / 1e6; // the frames are drawn as the file is written
    } else {
        QImage image = largeImage(job.size);
        if (image.isNull())
            return failWrite(job.output, QStringLiteral("no memory for a canvas of %1 x %2 pixels")
                                             .arg(job.size.width())
                                             .arg(job.size.height()));
        image.fill(toQRgb(render::rendererColour(job.background)));
        // In bands on threads of their own where the drawing driver finds them worth it.
        for (const SpiralParameters& record : job.records)
            segments += drawSpiralRun(image, render::runSettings(record, job)).segments;
        milliseconds = double(timer.nsecsElapsed()) / 1e6;
        const char* format = job.format == render::RenderFormat::Png ? "png" : "bmp";
        if (const FileStatus written = writeImageAtomically(job.output, image, format); !written)
            return failWrite(job.output, written.error);
    }

    if (job.stats)
        QTextStream(stdout) << segments << " segments drawn in " << QString::number(milliseconds, 'f', 1)
                            << " ms\n";
    return 0;
}
