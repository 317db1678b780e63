#pragma once

#include <QtGlobal>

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

} // namespace orbelin
