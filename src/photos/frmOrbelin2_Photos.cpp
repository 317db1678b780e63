// Loading a picture file as the canvas.
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include "common/Colour.h"
#include "forms/PictureBox.h"
#include "forms/Prompts.h"
#include "photos/PictureFile.h"
#include "photos/PictureNames.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFrame>

namespace orbelin {

namespace {

// Why a file named outside the open dialog gave no picture.
QString unreadableReason(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("There is no such file.");
    if (!info.isFile())
        return QStringLiteral("It is not a file.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return QStringLiteral("It is not a picture of a kind Orbelin reads, or it is damaged.");
}

} // namespace

void frmOrbelin2::mnuLoadPhoto_Click() {
    loadPhoto({});
}

void frmOrbelin2::openPhotoFile(const QString& path) {
    // As the dialog gives it: a whole path, whatever folder the program was started in.
    loadPhoto(QFileInfo(path).absoluteFilePath());
}

void frmOrbelin2::loadPhoto(const QString& given) {
    // The canvas is not replaced under a drawing that is still being traced onto it.
    if (runUnderWay())
        return;
    if (imageExists() && !OfferToSave(SaveQuestion::Closing))
        return;

    if (given.isEmpty()) {
        cdg.FileName.clear();
        cdg.CancelError = true;
        // Every kind of picture the reader takes can be chosen, not only those of the first entry.
        cdg.Filter = photoOpenFilter(kPhotoFilter, readablePictureSuffixes());
        cdg.DialogTitle = QStringLiteral("Load photo");
        if (!cdg.ShowOpen())
            return;
    } else {
        cdg.FileName = given;
        cdg.FileTitle = QFileInfo(given).fileName();
    }

    // Nothing changes until the picture has been read and taken by the canvas: a cancelled dialog
    // or an unreadable file leaves the flags, the name, the title and the drawing as they were.
    // A file that is simply not a picture ends the command without a word; a metafile whose
    // reader crashed or hung says so, since the user could not otherwise tell what happened.
    const Twips& t = services_.twips;
    QString failure;
    const QImage picture = readPictureFile(
        cdg.FileName, QSizeF(kTwipsPerInch / t.perPixelX(), kTwipsPerInch / t.perPixelY()), &failure);
    // A file chosen in the dialog was offered as a picture; one named elsewhere may be anything,
    // and the user is told why nothing happened.
    if (failure.isEmpty() && picture.isNull() && !given.isEmpty())
        failure = unreadableReason(given);
    if (!failure.isEmpty())
        services_.prompts->message(
            this, {QMessageBox::Warning, titles::question(),
                   QStringLiteral("The picture %1 could not be read.\n").arg(cdg.FileTitle) + failure,
                   QMessageBox::Ok, QMessageBox::Ok});
    if (picture.isNull() || !picDraw->setPicture(picture))
        return;

    forgetRecords();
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
