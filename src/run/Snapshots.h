#pragma once

namespace orbelin {

class PictureBox;

// One step of undo and redo as whole copies of the canvas in two hidden picture boxes.
class Snapshots {
public:
    Snapshots(PictureBox& canvas, PictureBox& undo, PictureBox& redo)
        : canvas_(canvas), undo_(undo), redo_(redo) {}

    void saveUndo();
    void restoreUndo();
    void saveRedo();
    void restoreRedo();

private:
    PictureBox& canvas_;
    PictureBox& undo_;
    PictureBox& redo_;
};

} // namespace orbelin
