#pragma once

#include "engine/SpiralParameters.h"

#include <QList>

#include <limits>
#include <optional>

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

// The drawings on a canvas in the order drawn, kept beside the list of parameter records and in
// step with it: a run appends, Undo takes the last one off (and keeps it for Redo), Redo puts it
// back, and whatever empties the records (Clear, a new image, a photo, a paste) empties this.
class DrawingHistory {
public:
    const QList<DrawnSpiral>& drawings() const { return drawings_; }
    bool isEmpty() const { return drawings_.isEmpty(); }

    void append(const DrawnSpiral& drawing) { drawings_.append(drawing); }

    // Undo: the last drawing is taken off and kept for Redo; an empty history keeps what Redo had.
    void undo();
    // Redo: the kept drawing is put back, unless the canvas was cleared since (`cleared`). It stays
    // kept, as the record does.
    void redo(bool cleared);
    // The canvas's drawings are gone, and Redo has nothing to bring back.
    void forget();

    const std::optional<DrawnSpiral>& redoDrawing() const { return redo_; }

private:
    QList<DrawnSpiral> drawings_;
    std::optional<DrawnSpiral> redo_;
};

} // namespace orbelin
