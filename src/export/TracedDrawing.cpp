/*
 * Traces a drawing's spiral once and hands a stretch of segments, numbered across a pass's chains,
 * to a sink as runs of interleaved x, y coordinates.
 */
#include "export/TracedDrawing.h"

#include <algorithm>

namespace orbelin {

TracedDrawing::TracedDrawing(const DrawnSpiral& drawing)
    : points(tracePass(drawing.spiral)), passes(spiralPasses(drawing.spiral)) {
    // Every pass repeats the traced segments, so the count stays between none and all segments of
    // all passes.
    segments = std::clamp<qint64>(drawing.segments, 0, points.segments * passes.size());
}

// Example: chains starting at points 0 and 5 of 9 hold segments 0 to 3 and 4 to 6; segments 2 up
// to 6 come as points 2 to 4, then 5 to 7.
void forEachChainPiece(const TracedPass& pass, qint64 first, qint64 last, const ChainPieceSink& sink) {
    const qsizetype points = qsizetype(pass.xy.size() / 2);
    qint64 chainFirstSegment = 0;
    for (std::size_t c = 0; c < pass.chainStarts.size() && chainFirstSegment < last; ++c) {
        const qsizetype start = pass.chainStarts[c];
        const qsizetype end = c + 1 < pass.chainStarts.size() ? pass.chainStarts[c + 1] : points;
        const qint64 chainSegments = end - start - 1;
        const qint64 from = std::max(first, chainFirstSegment);
        const qint64 to = std::min(last, chainFirstSegment + chainSegments);
        if (from < to)
            sink(pass.xy.data() + 2 * (start + (from - chainFirstSegment)), qsizetype(to - from + 1));
        chainFirstSegment += chainSegments;
    }
}

} // namespace orbelin
