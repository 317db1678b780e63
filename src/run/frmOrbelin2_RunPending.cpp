// Placeholders for this folder's commands until their real handlers land here.
#include "mainwindow/frmOrbelin2.h"

namespace orbelin {

void frmOrbelin2::mnuUndo_Click() {}

void frmOrbelin2::mnuRedo_Click() {}

void frmOrbelin2::cmdStart_Click() {}

void frmOrbelin2::cmdClear_Click() {}

void frmOrbelin2::SaveUndo() {}

void frmOrbelin2::RestoreUndo() {}

void frmOrbelin2::SaveRedo() {}

void frmOrbelin2::RestoreRedo() {}

void frmOrbelin2::DrawSpiral() {}

} // namespace orbelin
