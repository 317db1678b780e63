// The canvas's commands: Set centre, Centre picture and the pop-up menu; the view of the canvas in
// its frame does the work.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/CanvasView.h"

#include <QMenu>

namespace orbelin {

void frmOrbelin2::CheckScrollable() {
    view_->CheckScrollable();
}

void frmOrbelin2::mnuSet_Click() {
    view_->startSettingCenter();
}

void frmOrbelin2::mnuCenterPic_Click() {
    view_->centerOnPicture();
    refreshPreview();
}

void frmOrbelin2::centerOnPicture() {
    view_->centerOnPicture();
    refreshPreview();
}

void frmOrbelin2::showCanvasMenu(QPoint globalPos) {
    mnuPic->exec(globalPos);
    refreshPasteItems();
}

} // namespace orbelin
