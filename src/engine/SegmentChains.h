#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>

namespace orbelin {

// Segments kept as chains of points: a new chain starts wherever a segment does not begin exactly
// where the one before ended.
struct SegmentChains {
    std::vector<float> xy;              // x, y pairs of every chain one after the other
    std::vector<qsizetype> chainStarts; // the index of each chain's first point
    qint64 segments = 0;                // the segments added, each counted once

    void add(float x1, float y1, float x2, float y2) {
        ++segments;
        const float start[2] = {x1, y1};
        const bool continues =
            !xy.empty() && std::memcmp(xy.data() + xy.size() - 2, start, sizeof start) == 0;
        if (!continues) {
            chainStarts.push_back(qsizetype(xy.size() / 2));
            xy.push_back(x1);
            xy.push_back(y1);
        }
        xy.push_back(x2);
        xy.push_back(y2);
    }
    // The segments from each point to the next (at least two points), as add() would keep them.
    void addPolyline(const float* points, qsizetype count) {
        if (count < 2)
            return;
        segments += count - 1;
        const bool continues =
            !xy.empty() && std::memcmp(xy.data() + xy.size() - 2, points, 2 * sizeof(float)) == 0;
        if (!continues) {
            chainStarts.push_back(qsizetype(xy.size() / 2));
            xy.insert(xy.end(), points, points + 2 * count);
        } else {
            xy.insert(xy.end(), points + 2, points + 2 * count);
        }
    }
    void clear() {
        xy.clear();
        chainStarts.clear();
        segments = 0;
    }
    bool empty() const { return segments == 0; }
    qsizetype chainCount() const { return qsizetype(chainStarts.size()); }
    const float* chain(qsizetype c) const { return xy.data() + 2 * chainStarts[std::size_t(c)]; }
    qsizetype chainPoints(qsizetype c) const {
        const qsizetype end =
            c + 1 < chainCount() ? chainStarts[std::size_t(c + 1)] : qsizetype(xy.size() / 2);
        return end - chainStarts[std::size_t(c)];
    }
};

// Hands on the pieces of chains that hold the segments [first, last) (counted over the chains in
// order), in order: each piece as its x, y pairs and the number of points (at least 2), to
// sink(const float* xy, qsizetype pointCount).
template <typename Sink>
void forEachChainPiece(const SegmentChains& chains, qint64 first, qint64 last, Sink&& sink) {
    qint64 chainFirstSegment = 0;
    for (qsizetype c = 0; c < chains.chainCount() && chainFirstSegment < last; ++c) {
        const qint64 chainSegments = chains.chainPoints(c) - 1;
        const qint64 from = std::max(first, chainFirstSegment);
        const qint64 to = std::min(last, chainFirstSegment + chainSegments);
        if (from < to)
            sink(chains.chain(c) + 2 * (from - chainFirstSegment), qsizetype(to - from + 1));
        chainFirstSegment += chainSegments;
    }
}

} // namespace orbelin
