// One step of undo and redo as whole copies of the canvas.
#include "run/Snapshots.h"

#include "canvas/PictureBox.h"
#include "engine/LargeImage.h"
#include "export/DrawingHistory.h"

#include <QPainter>

namespace orbelin {

namespace {

// Copies the picture of one box into another: the rectangle of `size` at (0, 0) of the source (the
// canvas's size, whichever way the copy goes), into the target after it was wiped and given the
// source's size. Parts of the rectangle outside the source, or outside the target, are left out.
// Whole images move; nothing is done pixel by pixel. A target that has the size already keeps its
// memory (a copy into it costs no page faults); new memory for a large copy is mapped in huge pages
// where the system allows. When no memory can be had for the copy the target is left as it was.
void copyPicture(const PictureBox& source, PictureBox& target, QSize size) {
    const QSize outer = source.pixelSize();
    if (source.image().isNull() || size.isEmpty()) {
        // Nothing to copy: the target is wiped and takes the source's size.
        target.clear();
        target.setPixelSize(outer);
        return;
    }
    const QRgb painted = source.surface().paintedBackColor();
    if (size == outer && target.pixelSize() == outer && target.copyPixels(source.image(), painted))
        return;
    const QRect part(QPoint(0, 0), size);
    QImage copy = largeCopy(source.image(), part);
    if (copy.isNull())
        copy = source.image().copy(part);
    if (copy.isNull())
        return;
    if (copy.size() == outer) {
        target.setImage(copy, painted);
        return;
    }
    // The copy does not cover the new size exactly: the rest shows the target's wiped background.
    target.clear();
    target.setPixelSize(outer);
    QImage result = target.image();
    if (result.isNull())
        return;
    {
        QPainter p(&result);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, copy);
    }
    target.setImage(result, painted);
}

} // namespace

void Snapshots::prepare() {
    const QSize size = canvas_.pixelSize();
    for (PictureBox* box : {&undo_, &redo_}) {
        if (box->pixelSize() != size)
            box->setPixelSize(size);
    }
}

void Snapshots::saveUndo() {
    copyPicture(canvas_, undo_, canvas_.pixelSize());
    history_.saveUndo();
}

void Snapshots::restoreUndo() {
    copyPicture(undo_, canvas_, canvas_.pixelSize());
    history_.restoreUndo();
}

void Snapshots::saveRedo() {
    copyPicture(canvas_, redo_, canvas_.pixelSize());
    history_.saveRedo();
}

void Snapshots::restoreRedo() {
    copyPicture(redo_, canvas_, canvas_.pixelSize());
    history_.restoreRedo();
}

} // namespace orbelin
