// The one step of undo and redo: whole copies of the canvas with everything that goes with them.
#include "document/UndoStep.h"

#include "common/SharedState.h"
#include "engine/LargeImage.h"
#include "forms/ColorBox.h"
#include "forms/CommandStates.h"
#include "canvas/PictureBox.h"

#include <QListWidget>
#include <QPainter>

namespace orbelin {

// Parts of the rectangle outside the source, or outside the target, are left out; nothing is done
// pixel by pixel. When no memory can be had for the copy the target is left as it was.
void copySnapshot(const PictureBox& source, PictureBox& target, QSize size) {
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

void UndoStep::prepare() {
    const QSize size = p_.canvas.pixelSize();
    for (PictureBox* box : {&p_.undoBox, &p_.redoBox}) {
        if (box->pixelSize() != size)
            box->setPixelSize(size);
    }
}

void UndoStep::take(Kept& kept, PictureBox& box) {
    // The copy's size is the canvas's, whichever way it goes.
    copySnapshot(p_.canvas, box, p_.canvas.pixelSize());
    kept.drawings = p_.history.drawings();
    kept.records.clear();
    for (int i = 0; i < p_.records.count(); ++i)
        kept.records.append(p_.records.item(i)->text());
    kept.background = p_.backBox.BackColor();
    kept.canvasBackground = p_.canvas.BackColor();
    kept.drawn = p_.state.Drawn;
    kept.cleared = p_.state.Cleared;
}

void UndoStep::restore(const Kept& kept, const PictureBox& box) {
    copySnapshot(box, p_.canvas, p_.canvas.pixelSize());
    p_.history.replace(kept.drawings);
    p_.records.clear();
    p_.records.addItems(kept.records);
    p_.backBox.setBackColor(kept.background);
    p_.canvas.changeBackColor(kept.canvasBackground);
}

void UndoStep::restoreUndo() {
    restore(undo_, p_.undoBox);
    // The canvas left behind can come back with Redo: when it held a drawing it still counts as
    // unsaved work. The step's own drawing counts too (an undone Clear brings its drawing back).
    p_.state.Drawn = p_.state.Drawn || undo_.drawn;
    p_.state.Cleared = false;
}

void UndoStep::restoreRedo() {
    restore(redo_, p_.redoBox);
    p_.state.Drawn = redo_.drawn;
    p_.state.Cleared = redo_.cleared;
}

void UndoStep::setCommands(bool undo, bool redo) {
    p_.commands.setUndo(undo);
    p_.commands.setRedo(redo);
}

void UndoStep::documentReset() {
    setCommands(false, false);
}

void UndoStep::runStarts() {
    setCommands(false, false);
    takeUndo();
}

void UndoStep::runEnds() {
    p_.commands.setUndo(true);
    takeRedo();
}

void UndoStep::undo() {
    takeRedo();
    setCommands(false, true);
    // The record Undo takes off the list is remembered (an empty list leaves the last one).
    if (const int n = p_.records.count(); n > 0)
        p_.state.RedoRecord = p_.records.item(n - 1)->text();
    restoreUndo();
}

void UndoStep::redo() {
    setCommands(true, false);
    restoreRedo();
}

void UndoStep::clearing(bool drawn) {
    takeUndo();
    // The records of the cleared drawings are gone for good: Undo brings back the drawing only.
    undo_.records.clear();
    p_.commands.setRedo(false);
    if (drawn)
        p_.commands.setUndo(true);
}

void UndoStep::backgroundChosen() {
    takeUndo();
    p_.commands.disableRedoMenuOnly();
}

void UndoStep::backgroundApplying() {
    takeUndo();
    p_.commands.setRedo(false);
}

void UndoStep::forgetRecords() {
    p_.records.clear();
    // The records went with the drawings: an Undo after this must not bring back one of them
    // with a Redo, as the canvas that Redo restores has none of them.
    p_.state.RedoRecord.clear();
    p_.history.forget();
}

} // namespace orbelin
