/*
 * Names export files and writes the SVG, PNG and animated GIF exports, each through
 * writeStreamAtomically. Every PNG and GIF carries the scene's design text, which designOf and
 * designText produce from the scene. The GIF path builds frames with AnimationFrames and a palette
 * seeded with the exact pass colours, then reports progress after each frame and lets the caller
 * cancel.
 */
#include "export/ExportFiles.h"

#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/GifWriter.h"
#include "export/SvgWriter.h"

#include <QFileInfo>

namespace orbelin {

namespace {

QRgb mix(QRgb a, QRgb b, int weightA) {
    // This is a weighted average in quarters, with weightA from 0 to 4 parts of a, rounded to
    // nearest. For example, a red of 255 over 0 with weight 1 gives (255 + 2) / 4 = 64.
    auto channel = [&](int x, int y) { return (x * weightA + y * (4 - weightA) + 2) / 4; };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

} // namespace

QString exportSuffix(ExportFormat format) {
    switch (format) {
    case ExportFormat::Svg:
    case ExportFormat::PlotSvg:
        return QStringLiteral("svg");
    case ExportFormat::Hpgl:
        return QStringLiteral("hpgl");
    case ExportFormat::Png:
        return QStringLiteral("png");
    case ExportFormat::Animation:
        return QStringLiteral("gif");
    case ExportFormat::Gcode:
        return QStringLiteral("gcode");
    case ExportFormat::ThetaRho:
        return QStringLiteral("thr");
    }
    return {};
}

QStringList exportSuffixes(ExportFormat format) {
    if (format == ExportFormat::Hpgl)
        return {QStringLiteral("hpgl"), QStringLiteral("plt")};
    if (format == ExportFormat::Gcode)
        return {QStringLiteral("gcode"), QStringLiteral("nc")};
    return {exportSuffix(format)};
}

QString exportFileName(const QString& chosen, ExportFormat format) {
    if (chosen.isEmpty())
        return chosen;
    const QString suffix = QFileInfo(chosen).suffix();
    if (exportSuffixes(format).contains(suffix, Qt::CaseInsensitive))
        return chosen;
    // Endings of the files people take for pictures or drawings.
    static const QStringList others{
        QStringLiteral("bmp"),   QStringLiteral("dib"), QStringLiteral("png"),  QStringLiteral("jpg"),
        QStringLiteral("jpeg"),  QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("tif"),
        QStringLiteral("tiff"),  QStringLiteral("svg"), QStringLiteral("svgz"), QStringLiteral("hpgl"),
        QStringLiteral("plt"),   QStringLiteral("hpg"), QStringLiteral("pdf"),  QStringLiteral("eps"),
        QStringLiteral("ico"),   QStringLiteral("cur"), QStringLiteral("wmf"),  QStringLiteral("emf"),
        QStringLiteral("gcode"), QStringLiteral("nc"),  QStringLiteral("thr")};
    // The comparison ignores case, so "photo.PNG" exported as SVG becomes "photo.svg". A name
    // ending in a bare dot loses the dot before the ending is added, so "photo." gives
    // "photo.svg".
    QString base = !suffix.isEmpty() && others.contains(suffix, Qt::CaseInsensitive)
                       ? chosen.chopped(suffix.size() + 1)
                       : chosen;
    if (base.endsWith(u'.'))
        base.chop(1);
    return base + u'.' + exportSuffix(format);
}

QString proposedExportName(const QString& documentName, ExportFormat format) {
    if (documentName.isEmpty())
        return {};
    const QString suffix = QFileInfo(documentName).suffix();
    // Unlike exportFileName, any ending of the document's name is replaced, whatever it is.
    const QString base = suffix.isEmpty() ? documentName : documentName.chopped(suffix.size() + 1);
    return base + u'.' + exportSuffix(format);
}

bool writeAnimation(const ExportScene& scene, const AnimationOptions& options, const ByteSink& sink,
                    const ExportProgress& progress, bool* cancelled) {
    if (cancelled)
        *cancelled = false;
    AnimationFrames frames(scene, options);
    // Invalid frames give false with `cancelled` left false, so the caller sees a write failure.
    if (!frames.isValid())
        return false;
    const QImage background = frames.background();
    QList<QRgb> exact = frames.passColours();
    if (frames.frameSize() != scene.size) {
        // Scaled frames blend the lines into what lies under them: keep some of those blends too.
        const qsizetype passes = exact.size();
        // The blends are added at one, two and three quarters of the pass colour, but only while
        // the list stays under 128. For example, 10 pass colours give 10 + 30 = 40 exact entries.
        for (int weight = 1; weight <= 3; ++weight)
            for (qsizetype i = 0; i < passes && exact.size() < 128; ++i)
                exact.append(mix(exact[i], scene.background, weight));
    }
    GifWriter gif(sink, frames.frameSize(), GifPalette(exact, background));
    // The design comment is written before any frame, so a reader finds it without walking the
    // frames.
    gif.addComment(designText(designOf(scene)));
    for (int k = 0; k < frames.count() && gif.ok(); ++k) {
        const bool last = k + 1 == frames.count();
        // The last frame's delay adds the hold time, so the finished drawing stays on screen
        // longer before the loop starts again.
        gif.addFrame(frames.next(), last ? options.delayMs + options.holdMs : options.delayMs);
        if (progress && !progress(k + 1, frames.count())) {
            if (cancelled)
                *cancelled = true;
            return false;
        }
    }
    return gif.finish();
}

FileStatus exportSvg(const QString& path, const ExportScene& scene, const KeepGoing& going) {
    return writeStreamAtomically(
        path, [&](const ByteSink& sink) { return writeSvg(scene, stoppingSink(sink, going)); });
}

FileStatus exportPng(const QString& path, const QImage& canvas, const ExportScene& scene) {
    return writePngFileWithDesign(path, canvas, designText(designOf(scene)));
}

FileStatus exportAnimation(const QString& path, const ExportScene& scene, const AnimationOptions& options,
                           const ExportProgress& progress, bool* cancelled) {
    bool stopped = false;
    FileStatus status = writeStreamAtomically(
        path, [&](const ByteSink& sink) { return writeAnimation(scene, options, sink, progress, &stopped); });
    if (cancelled)
        *cancelled = stopped;
    // A cancelled export replaces whatever error the atomic write gave with the cancellation
    // message.
    if (stopped)
        status.error = QStringLiteral("The export was cancelled.");
    return status;
}

} // namespace orbelin
