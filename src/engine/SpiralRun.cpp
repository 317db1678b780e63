/*
 * Draws a whole spiral into an image in two ways. drawSpiralRun traces the curve once and gives a
 * ChainDrawer one batch set per pass, covering that pass's slice of the segments.
 * drawSpiralRunSegmentBySegment calls the tracer once for each pass, with ImageTracerHost drawing
 * every segment on its own. Both return the segment count and the union of the rectangles they
 * touched.
 */
#include "engine/SpiralRun.h"

#include "engine/RenderDrawings.h"

namespace orbelin {

void ImageTracerHost::drawPolyline(const PassPen& pass, const float* xy, qsizetype points) {
    const QRgb color = toQRgb(pass.pen.color);
    // A polyline of n points holds n-1 segments, from point i to point i+1, so fewer than two
    // points draw nothing.
    for (qsizetype i = 0; i + 1 < points; ++i) {
        ++segments_;
        const QRect r = orbelin::drawSegment(target_, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3],
                                             pass.pen.width, color);
        if (!r.isEmpty())
            dirty_ = dirty_.united(r);
    }
}

SegmentChains tracePass(const SpiralParameters& spiral) {
    return TracedSpiral(spiral).points;
}

SpiralRunStats drawSpiralRun(QImage& image, const SpiralParameters& spiral, int bands) {
    const TracedSpiral traced(spiral);
    // With no passes the result is the default: 0 segments and an empty rectangle.
    if (traced.passes.isEmpty())
        return {};
    SpiralRunStats stats;
    stats.segments = traced.segments;
    // A batch for every pass (a curve coloured along its length: for each colour of the pass), so
    // that two bands follow the work from pass to pass.
    ChainDrawer drawer(DrawOptions{bands});
    const qint64 perPass = traced.segmentsPerPass();
    std::vector<PenChains> batches;
    for (qsizetype p = 0; p < traced.passes.size(); ++p) {
        batches.clear();
        addTracedBatches(batches, traced, p * perPass, (p + 1) * perPass);
        // QRect |= unites, so dirty ends as the bounding rectangle of what every pass drew.
        stats.dirty |= drawer.draw(image, batches);
    }
    return stats;
}

SpiralRunStats drawSpiralRunSegmentBySegment(QImage& image, const SpiralParameters& spiral) {
    ImageTracerHost host(image);
    SpiralInputs in = tracerInputs(spiral);
    qint32 segmentCount = 0;
    const QList<SpiralPass> passes = spiralPasses(spiral);
    for (qsizetype k = 0; k < passes.size(); ++k) {
        // With no TracedSpiral given, each call traces the curve afresh; segmentCount carries on
        // across the passes, as in a run.
        in.pass = {int(k), passes[k]};
        DrawSpiral(in, segmentCount, host);
    }
    return {host.segments(), host.dirty()};
}

} // namespace orbelin
