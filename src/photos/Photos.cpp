#include "photos/Photos.h"

#include "forms/CommandStates.h"
#include "forms/PictureBox.h"
#include "forms/Titles.h"
#include "forms/cdgOrbelin2.h"
#include "photos/PictureFile.h"
#include "photos/PictureNames.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace orbelin {

Photos::Photos(const Parts& parts, QObject* parent) : QObject(parent), p_(parts) {
    // The Paste items follow the clipboard as it changes (a Copy here or in another program).
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &Photos::refreshPasteItems);
}

std::optional<QString> Photos::loadPhoto() {
    cdgOrbelin2& cdg = p_.dialog;
    cdg.FileName.clear();
    cdg.CancelError = true;
    // Every kind of picture the reader takes can be chosen, not only those of the first entry.
    cdg.Filter = photoOpenFilter(kPhotoFilter, readablePictureSuffixes());
    cdg.DialogTitle = QStringLiteral("Load photo");
    if (!cdg.ShowOpen())
        return std::nullopt;

    // Nothing changes until the picture has been read and taken by the canvas: a cancelled dialog
    // or an unreadable file leaves the flags, the name, the title and the drawing as they were.
    // A file that is simply not a picture ends the command without a word; a metafile whose
    // reader crashed or hung says so, since the user could not otherwise tell what happened.
    const Twips& t = p_.services.twips;
    QString failure;
    const QImage picture = readPictureFile(
        cdg.FileName, QSizeF(kTwipsPerInch / t.perPixelX(), kTwipsPerInch / t.perPixelY()), &failure);
    if (!failure.isEmpty())
        p_.services.prompts->message(
            &p_.window, {QMessageBox::Warning, titles::question(),
                         QStringLiteral("The picture %1 could not be read.\n").arg(cdg.FileTitle) + failure,
                         QMessageBox::Ok, QMessageBox::Ok});
    if (picture.isNull() || !p_.canvas.setPicture(picture))
        return std::nullopt;
    return cdg.FileTitle;
}

void Photos::copy() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(p_.canvas.image());
}

bool Photos::clipboardHasPicture() const {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    return mime && mime->hasImage();
}

bool Photos::paste() {
    // The clipboard may have changed while the offer to save was open, or its picture may not
    // decode: then nothing is pasted and the Paste items follow what the clipboard now holds.
    const QImage picture = QApplication::clipboard()->image();
    if (picture.isNull() || !p_.canvas.setPicture(picture)) {
        refreshPasteItems();
        return false;
    }
    return true;
}

void Photos::refreshPasteItems() {
    p_.commands.setPaste(clipboardHasPicture());
}

} // namespace orbelin
