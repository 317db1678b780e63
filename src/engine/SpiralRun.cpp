#include "engine/SpiralRun.h"

#include "engine/ChainRasteriser.h"
#include "engine/Rasteriser.h"

#include <system_error>
#include <thread>

namespace orbelin {

void ImageTracerHost::drawSegment(float x1, float y1, float x2, float y2) {
    ++segments_;
    const QRect r = orbelin::drawSegment(target_, x1, y1, x2, y2, width_, color_);
    if (!r.isEmpty())
        dirty_ = dirty_.united(r);
}

namespace {

// Keeps the tracer's segments as chains of points instead of drawing them.
class RecordingHost : public TracerHost {
public:
    explicit RecordingHost(TracedPass& pass) : pass_(pass) {}

    void drawSegment(float x1, float y1, float x2, float y2) override { pass_.add(x1, y1, x2, y2); }
    void drawPolyline(const float* xy, qsizetype points) override { pass_.addPolyline(xy, points); }
    int penWidth() const override { return 1; }
    void setProgressMax(float) override {}
    void setProgressValue(float) override {}
    bool stopRequested() override { return false; }
    void slideTick() override {}
    void refresh() override {}

private:
    TracedPass& pass_;
};

void drawBand(const RasterTarget& target, int top, int bottom, const TracedPass& traced,
              const QList<SpiralPass>& passes, QRect& dirty) {
    ChainRasteriser rasteriser(target, top, bottom);
    for (const SpiralPass& pass : passes) {
        rasteriser.beginPass(pass.width, toQRgb(pass.color));
        rasteriser.drawChains(traced);
        rasteriser.endPass();
    }
    dirty = rasteriser.dirty();
}

} // namespace

TracedPass tracePass(const SpiralParameters& spiral) {
    TracedPass pass;
    RecordingHost host(pass);
    qint32 segmentCount = 0;
    DrawSpiral(tracerInputs(spiral), segmentCount, host);
    return pass;
}

SpiralRunStats drawSpiralRun(QImage& image, const SpiralParameters& spiral, int bands) {
    const QList<SpiralPass> passes = spiralPasses(spiral);
    if (passes.isEmpty())
        return {};
    const TracedPass traced = tracePass(spiral);
    SpiralRunStats stats;
    stats.segments = traced.segments * passes.size();

    const RasterTarget target = rasterTarget(image);
    if (!target.bits)
        return stats;
    bands = std::clamp(bands, 1, target.height);
    std::vector<QRect> dirty(static_cast<std::size_t>(bands));
    std::vector<std::thread> threads;
    for (int b = 1; b < bands; ++b) {
        const int top = int(qint64(target.height) * b / bands);
        const int bottom = int(qint64(target.height) * (b + 1) / bands) - 1;
        try {
            threads.emplace_back(drawBand, std::cref(target), top, bottom, std::cref(traced),
                                 std::cref(passes), std::ref(dirty[std::size_t(b)]));
        } catch (const std::system_error&) {
            drawBand(target, top, bottom, traced, passes, dirty[std::size_t(b)]); // no thread to spare
        }
    }
    drawBand(target, 0, int(qint64(target.height) / bands) - 1, traced, passes, dirty[0]);
    for (std::thread& t : threads)
        t.join();
    for (const QRect& r : dirty)
        stats.dirty = stats.dirty.united(r);
    return stats;
}

SpiralRunStats drawSpiralRunSegmentBySegment(QImage& image, const SpiralParameters& spiral) {
    ImageTracerHost host(image);
    const SpiralInputs in = tracerInputs(spiral);
    qint32 segmentCount = 0;
    for (const SpiralPass& pass : spiralPasses(spiral)) {
        host.setPen(pass.width, toQRgb(pass.color));
        DrawSpiral(in, segmentCount, host);
    }
    return {host.segments(), host.dirty()};
}

} // namespace orbelin
