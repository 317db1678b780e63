// The Examples menu: viewing the library and adding the current drawing to it.
#include "examples/ExampleAdder.h"
#include "examples/frmExample.h"
#include "mainwindow/frmOrbelin2.h"
#include "run/DrawingRun.h"

namespace orbelin {

frmExample* frmOrbelin2::exampleBrowser() const {
    // A browser that was closed is hidden until it is deleted; only a shown one counts.
    for (frmExample* b : findChildren<frmExample*>(Qt::FindDirectChildrenOnly))
        if (!b->isHidden())
            return b;
    return nullptr;
}

void frmOrbelin2::showExampleBrowser(bool reread) {
    if (frmExample* open = exampleBrowser()) {
        if (!reread) {
            open->raise();
            open->activateWindow();
            return;
        }
        open->close();
    }
    // Owned by the main window, so that it closes with it.
    auto* browser = new frmExample(this, *this, *run_, imageExists(), state_, services_);
    browser->show();
}

void frmOrbelin2::mnuView_Click() {
    showExampleBrowser(false);
}

void frmOrbelin2::mnuAdd_Click() {
    examples_->add();
}

} // namespace orbelin
