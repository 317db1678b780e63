// orbelin-render: draws spirals from parameter records into an image file, without a window.
#include "RenderOptions.h"
#include "common/AtomicFile.h"
#include "common/ProcessSetup.h"

#include "engine/LargeImage.h"
#include "engine/SpiralRun.h"
#include "engine/TracedDrawing.h"
#include "explore/Explore.h"
#include "export/AnimationFrames.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/ExportFiles.h"
#include "export/GcodeWriter.h"
#include "export/PlotWriter.h"
#include "export/PrintReady.h"
#include "export/ThetaRho.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTextStream>

#include <cstdio>

using namespace orbelin;

namespace {

// Write failures end the run with status 1, which keeps them apart from bad arguments or
// unreadable input, which end it with status 2; each caller returns this result straight from
// main.
int failWrite(const QString& file, const QString& reason) {
    QTextStream(stderr) << "orbelin-render: cannot write " << file << ": " << reason << "\n";
    return 1;
}

} // namespace

// Exit status 0 means success or a text-only request, 1 means the output file could not be
// written, and 2 means the arguments, the design or the picture's size were rejected.
int main(int argc, char** argv) {
    prepareProcess();
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // parseCommandLine reads only the arguments after the program name, so the first entry is
    // dropped.
    arguments.removeFirst();

    const render::ParsedCommandLine parsed = render::parseCommandLine(arguments);
    if (parsed.help) {
        QTextStream(stdout) << render::usage();
        return 0;
    }
    if (parsed.version) {
        QTextStream(stdout) << render::versionText();
        return 0;
    }
    // These records are printed as read, while --facts with a job (below) prints them after
    // runSettings has applied the job's scale, centre and painted colours.
    if (parsed.facts) {
        QTextStream out(stdout);
        for (const SpiralParameters& record : *parsed.facts)
            out << factsLine(record) << "\n";
        return 0;
    }
    // With no help, version, facts or job, parsing failed and error holds its one line.
    if (!parsed.job) {
        QTextStream(stderr) << "orbelin-render: " << parsed.error << "\n";
        return 2;
    }
    const render::RenderJob& job = *parsed.job;

    // A surprise's record, Evolve's children and the facts are printed before anything is drawn.
    QTextStream out(stdout);
    // first() needs at least one record here. The parent gets the job's scale and centre before
    // its children are made, and nothing is drawn even if an output was named.
    if (job.evolve) {
        const SpiralParameters parent = render::runSettings(job.records.first(), job);
        for (const EvolveChild& child : evolveChildren(parent, job.evolveSeed, render::exploreLimits(job)))
            out << recordText(child.spiral) << "\n";
        return 0;
    }
    // The surprise's record is printed as it stands in records, without runSettings.
    if (job.surprise)
        out << recordText(job.records.first()) << "\n";
    if (job.facts)
        for (const SpiralParameters& record : job.records)
            out << factsLine(render::runSettings(record, job)) << "\n";
    // Flushing makes the printed lines appear before a drawing that may take long.
    out.flush();
    // Without an output name only the text above was wanted.
    if (job.output.isEmpty())
        return 0;

    ExportScene scene;
    if (!job.design.isEmpty()) {
        const DesignRead read = readDesignFile(job.design);
        if (!read.design) {
            QTextStream(stderr) << "orbelin-render: " << read.error << "\n";
            return 2;
        }
        // An oversized design stops with status 2 unless --no-work-limit was given.
        if (const DesignWork work = designWork(*read.design); work.beyondLimit() && !job.noWorkLimit) {
            QTextStream(stderr) << "orbelin-render: the design asks for " << work.summary()
                                << "; --no-work-limit draws it all the same\n";
            return 2;
        }
        // This only warns; the design is still drawn.
        if (read.design->hadPicture)
            QTextStream(stderr)
                << "orbelin-render: the picture beneath the drawings was not kept in the design; "
                   "they are drawn on its background colour\n";
        scene = designScene(*read.design);
    } else {
        scene = render::exportScene(job);
    }

    QElapsedTimer timer;
    timer.start();
    double milliseconds = 0;
    // The thread count is used only by the print-ready renders below.
    const int threads = printReadyThreads();
    PlotDrawing machinePlot;
    // The G-code plot is ordered and checked before any file is opened, so a rejected plot leaves
    // nothing on disk; the same plot is then written below.
    if (job.format == render::RenderFormat::Gcode) {
        // A drawing that leaves the paper is the arguments' fault: nothing is written.
        machinePlot = orderedPlot(scene, job.plotOptions);
        if (const QString error = gcodeError(machinePlot, job.gcode); !error.isEmpty()) {
            QTextStream(stderr) << "orbelin-render: " << error << "\n";
            return 2;
        }
    }
    // These formats never build a QImage.
    if (job.format == render::RenderFormat::Svg || job.format == render::RenderFormat::Gif ||
        job.format == render::RenderFormat::Hpgl || job.format == render::RenderFormat::Gcode ||
        job.format == render::RenderFormat::ThetaRho) {
        // The paths or the frames come from the engine straight into the file.
        FileStatus written;
        if (job.format == render::RenderFormat::Gcode) {
            written = exportGcode(job.output, machinePlot, job.plotOptions, job.gcode);
        } else if (job.format == render::RenderFormat::ThetaRho) {
            written = exportThetaRho(job.output, scene, job.plotOptions, job.thetaRho);
        } else if (job.format == render::RenderFormat::Hpgl) {
            written = exportHpgl(job.output, scene, job.plotOptions);
        } else if (job.plot) {
            written = exportPlotSvg(job.output, scene, job.plotOptions);
        } else if (job.format == render::RenderFormat::Svg) {
            written = exportSvg(job.output, scene);
        } else {
            // Every drawing is animated, with the job's frame count and delay.
            AnimationOptions options;
            options.allDrawings = true;
            options.frames = job.frames;
            options.delayMs = job.delayMs;
            written = exportAnimation(job.output, scene, options);
        }
        if (!written)
            return failWrite(job.output, written.error);
        // Here the time includes writing, since drawing and writing happen together.
        milliseconds = double(timer.nsecsElapsed()) / 1e6; // the frames are drawn as the file is written
    } else {
        QImage image;
        bool streamed = false; // written as it was drawn
        if (job.printReady()) {
            PrintReadyOptions options;
            options.size = render::outputSize(job, scene.size);
            options.antialias = job.antialias;
            options.transparent = job.transparent;
            // The size is checked before any pixels are allocated, and an oversized picture is
            // refused with status 2.
            if (!isPrintReadySize(options.size)) {
                QTextStream(stderr) << "orbelin-render: the picture would be " << options.size.width()
                                    << " x " << options.size.height() << " pixels; at most "
                                    << kMaxPrintReadySide << " a side\n";
                return 2;
            }
            // A print-ready PNG is never held whole in memory; a print-ready bitmap is rendered in
            // full first and written below.
            if (job.format == render::RenderFormat::Png) {
                // Drawn band by band straight into the file.
                const FileStatus written = exportPrintReadyPng(job.output, scene, options, threads);
                if (!written)
                    return failWrite(job.output, written.error);
                milliseconds = double(timer.nsecsElapsed()) / 1e6;
                streamed = true;
            } else {
                image = renderPrintReady(scene, options, threads);
            }
        } else {
            // The same render as the window's canvas, records and designs alike.
            image = renderScene(scene);
        }
        if (!streamed) {
            // A null image means the picture could not be allocated.
            if (image.isNull())
                return failWrite(job.output, QStringLiteral("no memory for a picture of that size"));
            // Here the time covers only the drawing, not the file write that follows.
            milliseconds = double(timer.nsecsElapsed()) / 1e6;
            // A PNG carries the scene's design text along with the pixels; every other format
            // reaching this point is written as BMP.
            const FileStatus written =
                job.format == render::RenderFormat::Png
                    ? writePngFileWithDesign(job.output, image, designText(designOf(scene)))
                    : writeImageAtomically(job.output, image, "bmp");
            if (!written)
                return failWrite(job.output, written.error);
        }
    }

    // Segments are counted by tracing each drawing again after the timer was read, so the count
    // adds nothing to the reported time.
    qint64 segments = 0;
    if (job.stats)
        for (const DrawnSpiral& d : scene.drawings)
            segments += TracedDrawing(d).segments;
    // The time prints to one decimal place: 12,345,678 ns elapsed becomes 12.345678 ms, printed as
    // "12.3 ms".
    if (job.stats)
        QTextStream(stdout) << segments << " segments drawn in " << QString::number(milliseconds, 'f', 1)
                            << " ms\n";
    return 0;
}
