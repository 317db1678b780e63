#pragma once

#include "engine/SpiralParameters.h"

#include <QList>

#include <limits>

namespace orbelin {

// A segment count that stands for every segment of a drawing.
inline constexpr qint64 kAllSegments = std::numeric_limits<qint64>::max();

// One drawing as it was drawn: its parameters with the colours as painted, its scale and its
// centre, how many of its segments were drawn (a stopped run draws fewer than its passes hold), and
// whether it is shown (a hidden drawing stays in the document and its design, but not in the
// picture).
struct DrawnSpiral {
    SpiralParameters spiral;
    qint64 segments = kAllSegments;
    bool shown = true;

    friend bool operator==(const DrawnSpiral&, const DrawnSpiral&) = default;
};

// The drawings of a list that are shown, in order.
QList<DrawnSpiral> shownDrawings(const QList<DrawnSpiral>& drawings);

} // namespace orbelin
