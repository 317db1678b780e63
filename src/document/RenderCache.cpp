#include "document/RenderCache.h"

#include "engine/TracedDrawing.h"

#include <algorithm>
#include <cstring>

namespace orbelin {

const RenderCache::Entry* RenderCache::find(const QByteArray& key) {
    for (Entry& e : entries_)
        if (e.key == key) {
            e.used = ++clock_;
            return &e;
        }
    return nullptr;
}

bool RenderCache::holds(const DrawingList& list) const {
    const QByteArray key = list.renderKey(list.shownCount());
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
}

void RenderCache::put(const QByteArray& key, const QImage& image) {
    if (image.isNull())
        return;
    const qint64 size = image.sizeInBytes();
    if (size > budget_)
        return;
    for (Entry& e : entries_)
        if (e.key == key) {
            bytes_ += size - e.image.sizeInBytes();
            e.image = image;
            e.used = ++clock_;
            return;
        }
    // The least recently used go until the new one fits.
    while (bytes_ + size > budget_ && !entries_.empty()) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.used < b.used; });
        bytes_ -= oldest->image.sizeInBytes();
        spares_.push_back(std::move(oldest->image));
        entries_.erase(oldest);
    }
    entries_.push_back({key, image, ++clock_});
    bytes_ += size;
}

void RenderCache::keep(const DrawingList& list, const QImage& image) {
    put(list.renderKey(list.shownCount()), image);
}

void RenderCache::clear() {
    entries_.clear();
    bytes_ = 0;
}

QImage RenderCache::copyOf(const QImage& image) {
    while (!spares_.empty()) {
        QImage spare = std::move(spares_.back());
        spares_.pop_back();
        if (spare.size() == image.size() && spare.format() == image.format() &&
            spare.bytesPerLine() == image.bytesPerLine() && spare.isDetached()) {
            std::memcpy(spare.bits(), image.constBits(), std::size_t(image.sizeInBytes()));
            return spare;
        }
    }
    return image.copy();
}

QImage RenderCache::render(const DrawingList& list, ChainDrawer& drawer) {
    // Memory that leaves the cache during this render is used again before it is given back.
    struct Spares {
        std::vector<QImage>& spares;
        ~Spares() { spares.clear(); }
    } spares{spares_};
    const QList<DrawnSpiral> shown = list.shownDrawn();
    const qsizetype n = shown.size();
    // The longest prefix kept, or the backdrop.
    qsizetype from = n;
    QImage image;
    for (; from >= 0; --from) {
        if (const Entry* e = find(list.renderKey(from))) {
            image = e->image;
            break;
        }
    }
    if (from < 0) {
        from = 0;
        image = renderBackdrop(list.backdrop());
        if (image.isNull())
            return image;
        put(list.renderKey(0), image);
    }
    if (from == n)
        return image;
    // Drawn on a copy of its own when the picture is kept (a picture too large to keep is drawn
    // on as it is: no second canvas of that size).
    if (!image.isDetached())
        image = copyOf(image);
    if (image.isNull())
        return image;
    // One picture drawn on from drawing to drawing (the driver keeps its rasterisers while the
    // pixels stay in place); the cache keeps some copies on the way and the last picture itself.
    std::vector<PenChains> batches;
    for (qsizetype k = from; k < n; ++k) {
        const TracedDrawing traced(shown[k]);
        batches.clear();
        addTracedBatches(batches, traced, 0, traced.segments);
        drawer.draw(image, batches);
        ++drawn_;
        // A copy costs about a tenth of a large drawing: the picture under the top drawing (the
        // one changed most often), and one every kCheckpointStride drawings down from the top.
        if (k + 1 == n)
            put(list.renderKey(n), image);
        else if (k + 2 == n || (n - (k + 1)) % kCheckpointStride == 0)
            if (const QImage kept = copyOf(image); !kept.isNull())
                put(list.renderKey(k + 1), kept);
    }
    return image;
}

} // namespace orbelin
