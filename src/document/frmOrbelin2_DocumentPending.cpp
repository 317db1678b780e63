// Placeholders for this folder's commands until their real handlers land here.
#include "mainwindow/frmOrbelin2.h"

namespace orbelin {

void frmOrbelin2::mnuNew_Click() {}

void frmOrbelin2::mnuSave_Click() {}

void frmOrbelin2::mnuSaveAs_Click() {}

void frmOrbelin2::mnuExit_Click() {
    close();
}

bool frmOrbelin2::OfferToSave(SaveQuestion) {
    return true;
}

bool frmOrbelin2::SaveWithDialog() {
    return false;
}

bool frmOrbelin2::Form_Unload() {
    return true;
}

} // namespace orbelin
