// Load photo, Copy and Paste: the photos object reads the picture onto the canvas; the main
// window makes it the document's.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/CanvasView.h"
#include "canvas/PictureBox.h"
#include "common/Colour.h"
#include "photos/Photos.h"

#include <QFileInfo>

namespace orbelin {

void frmOrbelin2::mnuLoadPhoto_Click() {
    loadPhoto({});
}

void frmOrbelin2::openPhotoFile(const QString& path) {
    // As the dialog gives it: a whole path, whatever folder the program was started in.
    loadPhoto(QFileInfo(path).absoluteFilePath());
}

void frmOrbelin2::loadPhoto(const QString& given) {
    // The canvas is not replaced under a drawing that is still being traced onto it, nor while
    // another picture is being read.
    if (runUnderWay() || photos_->reading())
        return;
    if (imageExists() && !OfferToSave(SaveQuestion::Closing))
        return;
    photos_->loadPhoto(given, [this](const QString& name) { takePhoto(name); });
}

void frmOrbelin2::takePhoto(const QString& name) {
    const bool firstImage = !imageExists();
    document_->reset(DocumentSource::Photo, name);

    view_->zoomActual();
    CheckScrollable();
    picDraw->show();
    picDraw->move(0, 0);
    centerOnPicture();
    picDraw->setBackColor(kWhite);
    // The photo on its white background starts the document's history.
    document_->startHistory();

    // Copy and Paste are reachable from the menu on a photo as on a new image.
    if (firstImage)
        showPanels();
    showColorWindowBeside();
    // The file just read is the one the dialog (or the caller) named.
    rememberRecent(RecentKind::Picture, cdg.FileName);
}

void frmOrbelin2::mnuCopy_Click() {
    photos_->copy();
}

void frmOrbelin2::mnuPaste_Click() {
    // The canvas is not replaced under a drawing that is still being traced onto it.
    if (runUnderWay() || photos_->reading())
        return;
    if (!photos_->clipboardHasPicture()) {
        commands_->setPaste(false);
        return;
    }
    if (!OfferToSave(SaveQuestion::Paste))
        return;
    photos_->paste([this] {
        view_->zoomActual();
        CheckScrollable();
        document_->reset(DocumentSource::Clipboard);
        picDraw->move(0, 0);
        centerOnPicture();
        commands_->setPaste(true);
    });
}

void frmOrbelin2::refreshPasteItems() {
    photos_->refreshPasteItems();
}

} // namespace orbelin
