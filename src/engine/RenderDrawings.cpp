/*
 * Produces canvases: a backdrop filled with its colour and picture, then the shown drawings drawn
 * over it. Each drawing is traced, and its segment range is cut into PenChains batches, one per
 * pass, or one per colour run within a pass. A ChainDrawer then draws those batches. A batch
 * points at the traced drawing's points, so it is only valid while that drawing lives.
 */
#include "engine/RenderDrawings.h"

#include "engine/LargeImage.h"
#include "engine/TracedDrawing.h"

#include <QPainter>

#include <algorithm>
#include <iterator>

namespace orbelin {

QList<DrawnSpiral> shownDrawings(const QList<DrawnSpiral>& drawings) {
    QList<DrawnSpiral> shown;
    shown.reserve(drawings.size());
    for (const DrawnSpiral& d : drawings)
        if (d.shown)
            shown.append(d);
    return shown;
}

QImage renderBackdrop(const Backdrop& backdrop) {
    QImage image = largeImage(backdrop.size);
    if (image.isNull())
        return image;
    image.fill(backdrop.colour);
    if (!backdrop.picture.isNull()) {
        QPainter p(&image);
        p.drawImage(0, 0, backdrop.picture);
    }
    return image;
}

void addTracedBatches(std::vector<PenChains>& batches, const TracedSpiral& drawing, qint64 from, qint64 to) {
    const qint64 perPass = drawing.segmentsPerPass();
    to = std::min(to, drawing.segments);
    if (perPass <= 0 || from >= to)
        return;
    for (qsizetype p = 0; p < drawing.passes.size(); ++p) {
        // Segments are numbered pass after pass. With 100 segments per pass, the range [250, 320)
        // becomes segments 50 to 120 of pass 2, counting passes from 0.
        const qint64 passStart = p * perPass;
        const qint64 first = std::max(from, passStart) - passStart;
        const qint64 last = std::min(to, passStart + perPass) - passStart;
        if (first >= last)
            continue;
        const SpiralPass& pen = drawing.passes[p];
        if (drawing.colourRuns.empty()) {
            batches.push_back({&drawing.points, pen.width, toQRgb(pen.color), first, last});
            continue;
        }
        // A batch for each colour the segments take along the curve.
        const auto& runs = drawing.colourRuns;
        // upper_bound finds the first run starting after `first`. Stepping back one gives the run
        // that holds `first`, so a range that starts mid-run takes that run's colour.
        auto run = std::upper_bound(runs.begin(), runs.end(), first,
                                    [](qint64 segment, const ColourRun& r) { return segment < r.first; });
        if (run != runs.begin())
            --run;
        for (; run != runs.end() && run->first < last; ++run) {
            // A run ends where the next one begins, or at the end of this pass's range for the
            // last run.
            const qint64 end = std::next(run) == runs.end() ? last : std::min(last, std::next(run)->first);
            const qint64 start = std::max(first, run->first);
            if (start < end)
                batches.push_back({&drawing.points, pen.width, toQRgb(run->color), start, end});
        }
    }
}

void drawTracedSegments(QImage& image, const TracedSpiral& drawing, qint64 from, qint64 to) {
    std::vector<PenChains> batches;
    addTracedBatches(batches, drawing, from, to);
    ChainDrawer().draw(image, batches);
}

void renderDrawings(QImage& image, const QList<DrawnSpiral>& drawings, ChainDrawer& drawer) {
    if (image.isNull())
        return;
    std::vector<PenChains> batches;
    for (const DrawnSpiral& d : drawings) {
        if (!d.shown)
            continue;
        // The traced drawing exists only for this iteration, and the batches hold a pointer to its
        // points, so they are drawn before it is destroyed.
        const TracedDrawing traced(d);
        batches.clear();
        addTracedBatches(batches, traced, 0, traced.segments);
        drawer.draw(image, batches);
    }
}

void renderDrawings(QImage& image, const QList<DrawnSpiral>& drawings) {
    ChainDrawer drawer;
    renderDrawings(image, drawings, drawer);
}

QImage renderDrawings(const Backdrop& backdrop, const QList<DrawnSpiral>& drawings) {
    QImage image = renderBackdrop(backdrop);
    renderDrawings(image, drawings);
    return image;
}

} // namespace orbelin
