/*
 * Undo keeps the last drawing for redo; redo appends it again unless the canvas was cleared.
 */
#include "export/DrawingHistory.h"

namespace orbelin {

void DrawingHistory::undo() {
    if (!drawings_.isEmpty())
        redo_ = drawings_.takeLast();
}

void DrawingHistory::redo(bool cleared) {
    if (redo_ && !cleared)
        drawings_.append(*redo_);
}

void DrawingHistory::forget() {
    drawings_.clear();
    redo_.reset();
}

} // namespace orbelin
