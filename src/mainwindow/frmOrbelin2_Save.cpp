// Save, Save As and the offer to save (the document does the work), Exit and the closing of the
// main window.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "forms/BackgroundWork.h"
#include "photos/Photos.h"
#include "run/DrawingRun.h"

#include <QMenu>

#include <utility>

namespace orbelin {

void frmOrbelin2::mnuSave_Click() {
    if (document_->save())
        rememberRecent(RecentKind::Picture, state_.DocumentName);
}

void frmOrbelin2::mnuSaveAs_Click() {
    if (document_->saveWithDialog())
        rememberRecent(RecentKind::Picture, state_.DocumentName);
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
    if (work_) {
        // Long work under way: the closing question comes as for a close of the window.
        close();
        return;
    }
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
    if (runUnderWay()) {
        closeDuringRun();
        return false;
    }
    if (closeAnswered_) {
        // The close was answered while the run drew; now that it has ended, the drawing is saved
        // if the answer was Yes. A save that fails keeps the window open.
        const ClosingChoice choice = std::exchange(closeChoice_, {});
        closeAnswered_ = false;
        if (!document_->saveBeforeClosing(choice))
            return false;
    } else if (imageExists() && !OfferToSave(SaveQuestion::Closing)) {
        return false;
    }
    closeOwnedWindows();
    return true;
}

void frmOrbelin2::closeDuringRun() {
    // A close request while the question is up, or once it has been answered, changes nothing.
    if (askingToClose_ || closeAnswered_)
        return;
    // The question is asked while the run waits in its handling of events: Cancel lets it carry
    // on to its end as though nothing had been asked. Yes and No stop it, and the window closes
    // once it has ended.
    // Long work beside the window (an export) is cancelled the same way: it leaves no file, and the
    // window closes once it has stopped.
    askingToClose_ = true;
    const ClosingChoice choice = document_->askClosingDuringRun();
    askingToClose_ = false;
    if (choice.answer == ClosingChoice::Cancel || !runUnderWay())
        return;
    closeChoice_ = choice;
    closeAnswered_ = true;
    if (work_)
        work_->cancel();
    else
        run_->closeAfterRun();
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
