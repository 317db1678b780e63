#pragma once

namespace orbelin {

class DrawingHistory;
class PictureBox;

// One step of undo and redo as whole copies of the canvas in two hidden picture boxes, each with
// the colour it was painted on and the drawings it shows.
class Snapshots {
public:
    Snapshots(PictureBox& canvas, PictureBox& undo, PictureBox& redo, DrawingHistory& history)
        : canvas_(canvas), undo_(undo), redo_(redo), history_(history) {}

    // Gives the undo and redo boxes the canvas's size (what they hold is of no use then), so that
    // the next snapshot copies into memory they have.
    void prepare();

    void saveUndo();
    void restoreUndo();
    void saveRedo();
    void restoreRedo();

private:
    PictureBox& canvas_;
    PictureBox& undo_;
    PictureBox& redo_;
    DrawingHistory& history_;
};

} // namespace orbelin
