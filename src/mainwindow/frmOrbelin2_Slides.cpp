// Slide recording's handlers: the Save box, the Options button and the hidden counter.
#include "mainwindow/frmOrbelin2.h"

#include "slides/SlideRecorder.h"

namespace orbelin {

void frmOrbelin2::chkSave_Click() {
    slides_->saveClicked();
}

void frmOrbelin2::cmdOptions_Click() {
    slides_->showOptions();
}

void frmOrbelin2::hscSlide_Change(int value) {
    slides_->counterChanged(value);
}

} // namespace orbelin
