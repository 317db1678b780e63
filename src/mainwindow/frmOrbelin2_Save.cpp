// Saving the canvas as a Windows bitmap, the offer to save before work is discarded, Exit and the
// closing of the main window.
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "common/AtomicFile.h"
#include "photos/Photos.h"
#include "photos/PictureNames.h"
#include <QFileInfo>

#include <QMenu>

namespace orbelin {

namespace {

// Whether the offer asks its question for the document as the flags describe it.
bool questionApplies(SaveQuestion question, const SharedState& s) {
    switch (question) {
    case SaveQuestion::Closing:
        // A cleared canvas counts as changed: what was cleared is lost unless it was saved.
        return !s.Saved && (s.Drawn || s.Cleared);
    case SaveQuestion::Background:
    case SaveQuestion::Paste:
        return s.Drawn && !s.Saved;
    }
    return false;
}

QString questionText(SaveQuestion question, const QString& documentName) {
    switch (question) {
    case SaveQuestion::Closing:
        return QStringLiteral("Save Changes to the file '") + documentName +
               QStringLiteral("' before closing?");
    case SaveQuestion::Background:
        return QStringLiteral(
            "If you change background color the image will be lost.\nDo you want to save image?");
    case SaveQuestion::Paste:
        return QStringLiteral("If you paste picture the image will be lost.\nDo you want to save image?");
    }
    return {};
}

} // namespace

bool frmOrbelin2::writeCanvas(const QString& path) {
    const FileStatus status = writeImageAtomically(path, picDraw->image(), saveFormatFor(path));
    if (status)
        return true;
    tellNotWritten(QStringLiteral("The picture could not be saved to"), path, status);
    return false;
}

void frmOrbelin2::tellNotWritten(const QString& what, const QString& path, const FileStatus& status) {
    services_.prompts->message(this, {QMessageBox::Critical, titles::question(),
                                      what + u' ' + path + QStringLiteral(".\n") + status.error,
                                      QMessageBox::Ok, QMessageBox::Ok});
}

bool frmOrbelin2::SaveWithDialog() {
    cdg.CancelError = true;
    // A loaded photo's name is proposed with ".bmp" in place of its own ending: accepting the
    // proposal must not replace the photo with bitmap data under its old name.
    cdg.FileName = proposedSaveName(state_.DocumentName, readablePictureSuffixes());
    cdg.Filter = kSaveFilter;
    cdg.Flags = 2;
    cdg.DialogTitle = QStringLiteral("Save bitmap");
    cdg.DefaultExt = QStringLiteral("bmp");
    if (!cdg.ShowSave())
        return false;
    if (cdg.FileName.isEmpty()) {
        state_.Saved = false;
        return false;
    }
    // A name without an ending is saved as a ".bmp" file; a ".png" name is written as PNG, any
    // other as a bitmap.
    const QString path = savedFileName(cdg.FileName);
    if (!writeCanvas(path))
        return false;
    state_.HasFile = true;
    state_.Saved = true;
    state_.DocumentName = path;
    setWindowTitle(titles::document(QFileInfo(path).fileName()));
    return true;
}

bool frmOrbelin2::saveToDocument() {
    if (!writeCanvas(state_.DocumentName))
        return false;
    state_.Saved = true;
    return true;
}

void frmOrbelin2::mnuSave_Click() {
    if (state_.HasFile)
        saveToDocument();
    else
        SaveWithDialog();
}

void frmOrbelin2::mnuSaveAs_Click() {
    SaveWithDialog();
}

bool frmOrbelin2::OfferToSave(SaveQuestion question) {
    if (!questionApplies(question, state_))
        return true;
    MessageQuestion q;
    q.icon = QMessageBox::Question;
    q.title = titles::question();
    q.text = questionText(question, state_.DocumentName);
    q.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    q.defaultButton = QMessageBox::Yes;
    switch (services_.prompts->message(this, q)) {
    case QMessageBox::Yes:
        // A failed write abandons the caller's operation, so nothing unsaved is discarded.
        return state_.HasFile ? saveToDocument() : SaveWithDialog();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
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
