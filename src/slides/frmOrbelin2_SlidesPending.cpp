// Placeholders for this folder's commands until their real handlers land here.
#include "mainwindow/frmOrbelin2.h"

namespace orbelin {

void frmOrbelin2::chkSave_Click() {}

void frmOrbelin2::cmdOptions_Click() {}

void frmOrbelin2::hscSlide_Change(int) {}

} // namespace orbelin
