// Placeholders for this folder's commands until their real handlers land here.
#include "mainwindow/frmOrbelin2.h"

namespace orbelin {

void frmOrbelin2::mnuCopy_Click() {}

void frmOrbelin2::mnuPaste_Click() {}

} // namespace orbelin
