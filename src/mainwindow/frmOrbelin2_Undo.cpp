// Undo, Redo and Clear of the main window: hand-offs to the document and its undo step.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "export/DrawingHistory.h"

namespace orbelin {

void frmOrbelin2::SaveUndo() {
    document_->undoStep().takeUndo();
}

void frmOrbelin2::RestoreUndo() {
    document_->undoStep().restoreUndo();
}

void frmOrbelin2::SaveRedo() {
    document_->undoStep().takeRedo();
}

void frmOrbelin2::RestoreRedo() {
    document_->undoStep().restoreRedo();
}

// Undo, Redo and Clear are not offered while a run is under way; a call that comes all the same
// waits for none.
void frmOrbelin2::mnuUndo_Click() {
    if (!runUnderWay())
        document_->undo();
}

void frmOrbelin2::mnuRedo_Click() {
    if (!runUnderWay())
        document_->redo();
}

void frmOrbelin2::cmdClear_Click() {
    if (!runUnderWay())
        document_->clear();
}

void frmOrbelin2::forgetRecords() {
    document_->undoStep().forgetRecords();
}

} // namespace orbelin
