#include "engine/RenderDrawings.h"

#include "engine/LargeImage.h"
#include "engine/TracedDrawing.h"

#include <QPainter>

#include <algorithm>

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
        const qint64 passStart = p * perPass;
        const qint64 first = std::max(from, passStart) - passStart;
        const qint64 last = std::min(to, passStart + perPass) - passStart;
        if (first < last)
            batches.push_back(
                {&drawing.points, drawing.passes[p].width, toQRgb(drawing.passes[p].color), first, last});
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
