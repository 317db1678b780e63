#pragma once

#include "engine/SpiralParameters.h"
#include "engine/SpiralRun.h"
#include "export/DrawingHistory.h"

#include <QList>

#include <functional>

namespace orbelin {

// A drawing of the history traced once: the points every pass draws, the passes in the order they
// are drawn, and the number of segments it drew, pass after pass.
struct TracedDrawing {
    TracedPass points;
    QList<SpiralPass> passes;
    qint64 segments = 0; // at most passes x points.segments

    explicit TracedDrawing(const DrawnSpiral& drawing);

    qint64 segmentsPerPass() const { return points.segments; }
};

// Hands on the pieces of chains that hold the segments [first, last) of one pass, in order: each
// piece as its x, y pairs and the number of points (at least 2).
using ChainPieceSink = std::function<void(const float* xy, qsizetype pointCount)>;
void forEachChainPiece(const TracedPass& pass, qint64 first, qint64 last, const ChainPieceSink& sink);

} // namespace orbelin
