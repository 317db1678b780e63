#pragma once

#include "document/DrawingList.h"
#include "engine/ChainDrawer.h"

#include <QByteArray>
#include <QImage>

#include <vector>

namespace orbelin {

// Pictures of the document kept for the next change: the backdrop with the first k shown drawings
// over it, for several k and several states (each run keeps the canvas before it; a render keeps a
// few on its way), within a memory budget (the least recently used go
// first). A change to a drawing then draws only from the nearest picture below it; Undo and Redo
// of a run find the picture from before or after it whole.
class RenderCache {
public:
    static constexpr qint64 kDefaultBudget = 256 * 1024 * 1024;
    // A render keeps the picture below the top drawing, below every this many drawings from the
    // top, and the whole.
    static constexpr qsizetype kCheckpointStride = 4;

    explicit RenderCache(qint64 budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    // The picture of the list's backdrop and shown drawings, drawn from the longest prefix kept,
    // the pictures on the way kept. Null when there is no memory for it.
    QImage render(const DrawingList& list, ChainDrawer& drawer);
    // Keeps `image` as the whole picture of the list (the canvas a run left), sharing its pixels.
    void keep(const DrawingList& list, const QImage& image);
    // Whether the whole picture of the list is kept.
    bool holds(const DrawingList& list) const;
    void clear();

    qint64 bytes() const { return bytes_; }
    qint64 budget() const { return budget_; }
    // How many drawings render() drew so far (for the tests and the benchmark).
    qint64 drawingsDrawn() const { return drawn_; }

private:
    struct Entry {
        QByteArray key;
        QImage image;
        quint64 used = 0;
    };
    const Entry* find(const QByteArray& key);
    void put(const QByteArray& key, const QImage& image);
    // A copy of `image` in memory of its own: the pixels of a picture that left the cache when no
    // one else holds them (no fresh pages to fault in), else new memory.
    QImage copyOf(const QImage& image);

    std::vector<Entry> entries_;
    std::vector<QImage> spares_; // pictures gone from the cache during a render, for their memory
    qint64 budget_;
    qint64 bytes_ = 0;
    quint64 clock_ = 0;
    qint64 drawn_ = 0;
};

} // namespace orbelin
