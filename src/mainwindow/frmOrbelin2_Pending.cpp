// Commands whose subsystems are still being built. Each does nothing visible until its own
// file takes it over.
#include "mainwindow/frmOrbelin2.h"

namespace orbelin {

// Holds the main window's command handlers and save and undo hooks as bodies that do nothing,
// except Exit, which closes the window. The values they return let callers go on: OfferToSave and
// Form_Unload give true, so New, Load photo, Paste and Open design proceed without asking, and
// SaveWithDialog gives false, as a save that did not take place.
void frmOrbelin2::mnuNew_Click() {}

void frmOrbelin2::mnuLoadPhoto_Click() {}

void frmOrbelin2::mnuSave_Click() {}

void frmOrbelin2::mnuSaveAs_Click() {}

void frmOrbelin2::mnuExit_Click() {
    close();
}

void frmOrbelin2::mnuUndo_Click() {}

void frmOrbelin2::mnuRedo_Click() {}

void frmOrbelin2::mnuCopy_Click() {}

void frmOrbelin2::mnuPaste_Click() {}

void frmOrbelin2::mnuView_Click() {}

void frmOrbelin2::mnuAdd_Click() {}

void frmOrbelin2::cmdStart_Click() {}

void frmOrbelin2::cmdClear_Click() {}

void frmOrbelin2::chkSave_Click() {}

void frmOrbelin2::cmdOptions_Click() {}

void frmOrbelin2::hscSlide_Change(int) {}

void frmOrbelin2::picPen_Click() {}

void frmOrbelin2::picStart_Click() {}

void frmOrbelin2::picEnd_Click() {}

void frmOrbelin2::picBack_Click() {}

void frmOrbelin2::optSimple_Click() {}

void frmOrbelin2::opt3D_Click() {}

// Answering true for every question means an unsaved canvas is replaced with no prompt.
bool frmOrbelin2::OfferToSave(SaveQuestion) {
    return true;
}

bool frmOrbelin2::SaveWithDialog() {
    return false;
}

void frmOrbelin2::SaveUndo() {}

void frmOrbelin2::RestoreUndo() {}

void frmOrbelin2::SaveRedo() {}

void frmOrbelin2::RestoreRedo() {}

void frmOrbelin2::DrawSpiral() {}

// True lets the window close.
bool frmOrbelin2::Form_Unload() {
    return true;
}

} // namespace orbelin
