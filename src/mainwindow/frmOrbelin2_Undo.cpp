// Undo, Redo and Clear of the main window: hand-offs to the document and its history.
#include "mainwindow/frmOrbelin2.h"

namespace orbelin {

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

} // namespace orbelin
