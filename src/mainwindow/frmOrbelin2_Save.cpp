// Save, Save As and the offer to save (the document does the work), Exit and the closing of the
// main window.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "photos/Photos.h"

#include <QMenu>

namespace orbelin {

void frmOrbelin2::mnuSave_Click() {
    document_->save();
}

void frmOrbelin2::mnuSaveAs_Click() {
    document_->saveWithDialog();
}

bool frmOrbelin2::SaveWithDialog() {
    return document_->saveWithDialog();
}

bool frmOrbelin2::OfferToSave(SaveQuestion question) {
    return document_->offerToSave(question);
}

void frmOrbelin2::mnuExit_Click() {
    // A picture still being read is given up: the program is about to end.
    photos_->cancelReading();
    state_.Exiting = true;
    if (!OfferToSave(SaveQuestion::Closing)) {
        // The program goes on running; a later close of the window must ask again.
        state_.Exiting = false;
        return;
    }
    closeOwnedWindows();
    close();
}

bool frmOrbelin2::Form_Unload() {
    photos_->cancelReading();
    if (state_.Exiting)
        return true;
    if (imageExists() && !OfferToSave(SaveQuestion::Closing))
        return false;
    closeOwnedWindows();
    return true;
}

void frmOrbelin2::closeOwnedWindows() {
    // The example browser, the about window and any other window the main window owns close with
    // it; the colour window stays, as it lives as long as the main window.
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (w->isWindow() && w->isVisible() && w != colorWindow_ && !qobject_cast<QMenu*>(w))
            w->close();
    }
}

} // namespace orbelin
