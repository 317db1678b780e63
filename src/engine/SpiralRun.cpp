#include "engine/SpiralRun.h"

#include "engine/ChainRasteriser.h"
#include "engine/Rasteriser.h"

#include <algorithm>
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

// The first row of each band: the rows are cut where each band holds about the same share of the
// points that can reach the image (a pen covers about as many rows around every point, so points
// stand for work), so that a drawing off the middle still keeps every thread busy. Each band gets
// at least one row.
std::vector<int> bandTops(const TracedPass& traced, int height, int bands, int widest) {
    std::vector<qint64> perRow(std::size_t(height), 0);
    qint64 total = 0;
    const double reach = 0.5 * widest + 1.0;
    for (std::size_t i = 1; i < traced.xy.size(); i += 2) {
        const double y = traced.xy[i];
        if (!(y >= -reach && y <= height - 1 + reach))
            continue; // off the image, or not a number: no work on any row
        ++perRow[std::size_t(std::clamp(int(y), 0, height - 1))];
        ++total;
    }
    std::vector<int> tops(static_cast<std::size_t>(bands), 0);
    qint64 seen = 0;
    int row = 0;
    for (int b = 1; b < bands; ++b) {
        if (total == 0) { // nothing reaches the image: equal bands
            tops[std::size_t(b)] = int(qint64(height) * b / bands);
            continue;
        }
        while (row < height && seen + perRow[std::size_t(row)] <= total * b / bands)
            seen += perRow[std::size_t(row++)];
        tops[std::size_t(b)] = std::clamp(row, tops[std::size_t(b - 1)] + 1, height - (bands - b));
        while (row < tops[std::size_t(b)])
            seen += perRow[std::size_t(row++)];
    }
    return tops;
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
    int widest = 1;
    for (const SpiralPass& pass : passes)
        widest = std::max(widest, pass.width);
    const std::vector<int> tops = bandTops(traced, target.height, bands, widest);
    std::vector<QRect> dirty(static_cast<std::size_t>(bands));
    std::vector<std::thread> threads;
    for (int b = 1; b < bands; ++b) {
        const int top = tops[std::size_t(b)];
        const int bottom = (b + 1 < bands ? tops[std::size_t(b + 1)] : target.height) - 1;
        try {
            threads.emplace_back(drawBand, std::cref(target), top, bottom, std::cref(traced),
                                 std::cref(passes), std::ref(dirty[std::size_t(b)]));
        } catch (const std::system_error&) {
            drawBand(target, top, bottom, traced, passes, dirty[std::size_t(b)]); // no thread to spare
        }
    }
    drawBand(target, 0, (bands > 1 ? tops[1] : target.height) - 1, traced, passes, dirty[0]);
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
