#pragma once

#include "engine/SpiralParameters.h"

#include <QList>

#include <limits>

namespace orbelin {

// A segment count that stands for every segment of a drawing.
inline constexpr qint64 kAllSegments = std::numeric_limits<qint64>::max();

// One drawing on the canvas as it was drawn: its parameters with the colours as painted, its
// scale and its centre, and how many of its segments were drawn (a stopped run draws fewer than
// its passes hold).
struct DrawnSpiral {
    SpiralParameters spiral;
    qint64 segments = kAllSegments;

    friend bool operator==(const DrawnSpiral&, const DrawnSpiral&) = default;
};

// The drawings on the canvas in the order drawn: a run appends, whatever wipes the canvas (Clear, a
// new background, a new image, a photo, a paste) forgets them, and the undo step keeps and brings
// back the drawings its canvas shows.
class DrawingHistory {
public:
    const QList<DrawnSpiral>& drawings() const { return drawings_; }
    bool isEmpty() const { return drawings_.isEmpty(); }

    void append(const DrawnSpiral& drawing) { drawings_.append(drawing); }

    // The canvas's drawings are gone (the undo step keeps its own).
    void forget() { drawings_.clear(); }
    // The drawings of a canvas that Undo or Redo brings back.
    void replace(const QList<DrawnSpiral>& drawings) { drawings_ = drawings; }

private:
    QList<DrawnSpiral> drawings_;
};

} // namespace orbelin
