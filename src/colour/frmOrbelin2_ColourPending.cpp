// Placeholders for this folder's commands until their real handlers land here.
#include "mainwindow/frmOrbelin2.h"

namespace orbelin {

void frmOrbelin2::picPen_Click() {}

void frmOrbelin2::picStart_Click() {}

void frmOrbelin2::picEnd_Click() {}

void frmOrbelin2::picBack_Click() {}

void frmOrbelin2::optSimple_Click() {}

void frmOrbelin2::opt3D_Click() {}

} // namespace orbelin
