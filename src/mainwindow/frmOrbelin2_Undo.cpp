// Undo, Redo and Clear of the main window.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "export/DrawingHistory.h"
#include "run/Snapshots.h"

#include <QListWidget>

namespace orbelin {

void frmOrbelin2::SaveUndo() {
    snapshots_->saveUndo();
}

void frmOrbelin2::RestoreUndo() {
    snapshots_->restoreUndo();
}

void frmOrbelin2::SaveRedo() {
    snapshots_->saveRedo();
}

void frmOrbelin2::RestoreRedo() {
    snapshots_->restoreRedo();
}

void frmOrbelin2::mnuUndo_Click() {
    // Undo is not offered while a run is under way; a call that comes all the same waits for none.
    if (runUnderWay())
        return;
    SaveRedo();
    commands_->setUndo(false);
    commands_->setRedo(true);
    if (const int n = lstExamples->count(); n > 0) {
        QListWidgetItem* last = lstExamples->takeItem(n - 1);
        state_.RedoRecord = last->text();
        delete last;
    }
    RestoreUndo();
    // Undoing a Clear brings its drawing back: unsaved work again, offered for saving on closing.
    if (state_.Cleared && drawingCleared_)
        state_.Drawn = true;
    state_.Cleared = false;
}

void frmOrbelin2::mnuRedo_Click() {
    if (runUnderWay())
        return;
    commands_->setRedo(false);
    commands_->setUndo(true);
    if (!state_.RedoRecord.isEmpty() && !state_.Cleared)
        lstExamples->addItem(state_.RedoRecord);
    RestoreRedo();
}

void frmOrbelin2::cmdClear_Click() {
    if (runUnderWay())
        return;
    if (!state_.Drawn && state_.Cleared)
        return;
    SaveUndo();
    picDraw->clear();
    commands_->setRedo(false);
    if (state_.Drawn)
        commands_->setUndo(true);
    drawingCleared_ = state_.Drawn;
    state_.Drawn = false;
    state_.Saved = false;
    state_.Cleared = true;
    forgetRecords();
}

void frmOrbelin2::forgetRecords() {
    lstExamples->clear();
    // The records went with the drawings: an Undo after this must not bring back one of them
    // with a Redo, as the canvas that Redo restores has none of them.
    state_.RedoRecord.clear();
    history_->forget();
}

} // namespace orbelin
