/*
 * Answers questions about the drawing list: a drawing's place by id, the drawings or records
 * filtered by their shown flag, and a key that names a render. Each one walks the drawings in list
 * order, lowest first.
 */
#include "document/DrawingList.h"

#include <QDataStream>
#include <QIODevice>

namespace orbelin {

qsizetype DrawingList::indexOf(quint64 id) const {
    for (qsizetype i = 0; i < drawings_.size(); ++i)
        if (drawings_[i].id == id)
            return i;
    return -1;
}

QList<DrawnSpiral> DrawingList::allDrawn() const {
    QList<DrawnSpiral> all;
    all.reserve(drawings_.size());
    for (const Drawing& d : drawings_)
        all.append(d.drawn);
    return all;
}

QList<DrawnSpiral> DrawingList::shownDrawn() const {
    QList<DrawnSpiral> shown;
    for (const Drawing& d : drawings_)
        if (d.drawn.shown)
            shown.append(d.drawn);
    return shown;
}

qsizetype DrawingList::shownCount() const {
    qsizetype n = 0;
    for (const Drawing& d : drawings_)
        n += d.drawn.shown ? 1 : 0;
    return n;
}

QStringList DrawingList::shownRecords() const {
    QStringList records;
    for (const Drawing& d : drawings_)
        if (d.drawn.shown)
            records.append(d.record);
    return records;
}

// The key streams the backdrop (size, painted colour, the picture's cache key), then the id and
// revision of the first `shown` shown drawings, skipping hidden ones. With drawings A shown, B
// hidden, C shown and D shown, a key for 2 names A and C; a key for 0 names the bare backdrop.
QByteArray DrawingList::renderKey(qsizetype shown) const {
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << background_.size << background_.painted << background_.picture.cacheKey();
    qsizetype left = shown;
    for (const Drawing& d : drawings_) {
        if (left <= 0)
            break;
        if (!d.drawn.shown)
            continue;
        out << d.id << d.revision;
        --left;
    }
    return key;
}

} // namespace orbelin
