// One step of undo and redo as whole copies of the canvas, and clearing the canvas.
#include "mainwindow/frmOrbelin2.h"

#include "forms/PictureBox.h"

#include <QListWidget>
#include <QPainter>

namespace orbelin {

namespace {

// Copies the picture of one box into another: the rectangle of `size` at (0, 0) of the source (the
// canvas's size, whichever way the copy goes), into the target after it was wiped and given the
// source's size. Parts of the rectangle outside the source, or outside the target, are left out.
// Whole images move; nothing is done pixel by pixel. When no memory can be had for the copy the
// target is left as it was.
void copyPicture(const PictureBox& source, PictureBox& target, QSize size) {
    const QSize outer = source.pixelSize();
    if (source.image().isNull() || size.isEmpty()) {
        // Nothing to copy: the target is wiped and takes the source's size.
        target.clear();
        target.setPixelSize(outer);
        return;
    }
    const QImage copy = source.image().copy(QRect(QPoint(0, 0), size));
    if (copy.isNull())
        return;
    if (copy.size() == outer) {
        target.setImage(copy);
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
    target.setImage(result);
}

} // namespace

void frmOrbelin2::SaveUndo() {
    copyPicture(*picDraw, *picUndo, picDraw->pixelSize());
}

void frmOrbelin2::RestoreUndo() {
    copyPicture(*picUndo, *picDraw, picDraw->pixelSize());
}

void frmOrbelin2::SaveRedo() {
    copyPicture(*picDraw, *picRedo, picDraw->pixelSize());
}

void frmOrbelin2::RestoreRedo() {
    copyPicture(*picRedo, *picDraw, picDraw->pixelSize());
}

void frmOrbelin2::mnuUndo_Click() {
    // Undo is not offered while a run is under way; a call that comes all the same waits for none.
    if (runUnderWay_)
        return;
    SaveRedo();
    for (QAction* a : {mnuUndo, Buttons(ToolbarButton::Undo)})
        a->setEnabled(false);
    for (QAction* a : {mnuRedo, Buttons(ToolbarButton::Redo)})
        a->setEnabled(true);
    if (const int n = lstExamples->count(); n > 0) {
        QListWidgetItem* last = lstExamples->takeItem(n - 1);
        state_.RedoRecord = last->text();
        delete last;
    }
    RestoreUndo();
    state_.Cleared = false;
}

void frmOrbelin2::mnuRedo_Click() {
    if (runUnderWay_)
        return;
    for (QAction* a : {mnuRedo, Buttons(ToolbarButton::Redo)})
        a->setEnabled(false);
    for (QAction* a : {mnuUndo, Buttons(ToolbarButton::Undo)})
        a->setEnabled(true);
    if (!state_.RedoRecord.isEmpty() && !state_.Cleared)
        lstExamples->addItem(state_.RedoRecord);
    RestoreRedo();
}

void frmOrbelin2::cmdClear_Click() {
    if (runUnderWay_)
        return;
    if (!state_.Drawn && state_.Cleared)
        return;
    SaveUndo();
    picDraw->clear();
    for (QAction* a : {mnuRedo, Buttons(ToolbarButton::Redo)})
        a->setEnabled(false);
    if (state_.Drawn) {
        for (QAction* a : {mnuUndo, Buttons(ToolbarButton::Undo)})
            a->setEnabled(true);
    }
    state_.Drawn = false;
    state_.Saved = false;
    state_.Cleared = true;
    lstExamples->clear();
    // The records went with the drawings: an Undo after this must not bring back one of them
    // with a Redo, as the canvas that Redo restores has none of them.
    state_.RedoRecord.clear();
}

} // namespace orbelin
