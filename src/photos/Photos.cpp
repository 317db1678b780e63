#include "photos/Photos.h"

#include "canvas/PictureBox.h"
#include "forms/CommandStates.h"
#include "forms/Titles.h"
#include "forms/cdgOrbelin2.h"
#include "photos/PictureFile.h"
#include "photos/PictureNames.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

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

Photos::Photos(const Parts& parts, QObject* parent) : QObject(parent), p_(parts) {
    // The Paste items follow the clipboard as it changes (a Copy here or in another program).
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &Photos::refreshPasteItems);
}

std::optional<QString> Photos::loadPhoto(const QString& given) {
    cdgOrbelin2& cdg = p_.dialog;
    if (given.isEmpty()) {
        cdg.FileName.clear();
        cdg.CancelError = true;
        // Every kind of picture the reader takes can be chosen, not only those of the first entry.
        cdg.Filter = photoOpenFilter(kPhotoFilter, readablePictureSuffixes());
        cdg.DialogTitle = QStringLiteral("Load photo");
        if (!cdg.ShowOpen())
            return std::nullopt;
    } else {
        cdg.FileName = given;
        cdg.FileTitle = QFileInfo(given).fileName();
    }

    // Nothing changes until the picture has been read and taken by the canvas: a cancelled dialog
    // or an unreadable file leaves the flags, the name, the title and the drawing as they were.
    // A file that is simply not a picture ends the command without a word; a metafile whose
    // reader crashed or hung says so, since the user could not otherwise tell what happened.
    const Twips& t = p_.services.twips;
    QString failure;
    const QImage picture = readPictureFile(
        cdg.FileName, QSizeF(kTwipsPerInch / t.perPixelX(), kTwipsPerInch / t.perPixelY()), &failure);
    // A file chosen in the dialog was offered as a picture; one named elsewhere may be anything,
    // and the user is told why nothing happened.
    if (failure.isEmpty() && picture.isNull() && !given.isEmpty())
        failure = unreadableReason(given);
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
