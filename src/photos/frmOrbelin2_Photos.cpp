// Loading a picture file as the canvas.
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include "common/Colour.h"
#include "forms/PictureBox.h"
#include "photos/PictureFile.h"

#include <QAction>
#include <QFrame>

namespace orbelin {

void frmOrbelin2::mnuLoadPhoto_Click() {
    // The canvas is not replaced under a drawing that is still being traced onto it.
    if (runUnderWay())
        return;
    if (imageExists() && !OfferToSave(SaveQuestion::Closing))
        return;

    cdg.FileName.clear();
    cdg.CancelError = true;
    cdg.Filter = kPhotoFilter;
    cdg.DialogTitle = QStringLiteral("Load photo");
    if (!cdg.ShowOpen())
        return;

    // Nothing changes until the picture has been read and taken by the canvas: a cancelled dialog
    // or an unreadable file leaves the flags, the name, the title and the drawing as they were.
    const Twips& t = services_.twips;
    const QImage picture =
        readPictureFile(cdg.FileName, QSizeF(kTwipsPerInch / t.perPixelX(), kTwipsPerInch / t.perPixelY()));
    if (picture.isNull() || !picDraw->setPicture(picture))
        return;

    const bool firstImage = !imageExists();
    resetDocument(DocumentSource::Photo, cdg.FileTitle);

    CheckScrollable();
    picDraw->show();
    picDraw->move(0, 0);
    state_.CenterX = picDraw->pixelSize().width() * 0.5;
    state_.CenterY = picDraw->pixelSize().height() * 0.5;
    picDraw->setBackColor(kWhite);

    // Copy and Paste are reachable from the menu on a photo as on a new image.
    if (firstImage)
        showPanels();
    showColorWindowBeside();
}

} // namespace orbelin
