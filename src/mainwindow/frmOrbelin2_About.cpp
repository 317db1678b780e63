#include "about/frmAbout.h"
#include "mainwindow/frmOrbelin2.h"

#include <QPointer>

namespace orbelin {

void frmOrbelin2::mnuAbout_Click() {
    // A child of the main window, so that the window never outlives it; deleted once closed so
    // that every showing starts afresh.
    QPointer<frmAbout> about = new frmAbout(services_.twips, this);
    services_.showModal(*about);
    delete about.data();
}

} // namespace orbelin
