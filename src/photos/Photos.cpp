#include "photos/Photos.h"

#include "canvas/PictureBox.h"
#include "forms/CommandStates.h"
#include "forms/Titles.h"
#include "forms/cdgOrbelin2.h"
#include "photos/MetafileHelper.h"
#include "photos/PictureFile.h"
#include "photos/PictureNames.h"
#include "photos/ReadingProgress.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

namespace orbelin {

namespace {

// The clipboard formats a metafile comes in from other programs: the plain types, and the ones
// office programs name after the Windows clipboard formats.
bool isMetafileFormat(const QString& format) {
    static const QStringList plain{QStringLiteral("image/x-wmf"), QStringLiteral("image/wmf"),
                                   QStringLiteral("image/x-emf"), QStringLiteral("image/emf")};
    return plain.contains(format, Qt::CaseInsensitive) ||
           format.startsWith(QStringLiteral("application/x-openoffice-wmf"), Qt::CaseInsensitive) ||
           format.startsWith(QStringLiteral("application/x-openoffice-emf"), Qt::CaseInsensitive);
}

// The first metafile format the clipboard offers, or empty: telling it fetches no data.
QString clipboardMetafileFormat(const QMimeData* mime) {
    if (mime)
        for (const QString& format : mime->formats())
            if (isMetafileFormat(format))
                return format;
    return {};
}

// Why a file gave no picture.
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

Photos::~Photos() = default;

void Photos::loadPhoto(const QString& given, std::function<void(const QString&)> taken) {
    if (reading())
        return;
    cdgOrbelin2& cdg = p_.dialog;
    if (given.isEmpty()) {
        cdg.FileName.clear();
        cdg.CancelError = true;
        // Every kind of picture the reader takes is offered, and chosen, first.
        cdg.Filter = photoOpenFilter(kPhotoFilter, readablePictureSuffixes());
        cdg.DialogTitle = QStringLiteral("Load photo");
        if (!cdg.ShowOpen())
            return;
    } else {
        cdg.FileName = given;
        cdg.FileTitle = QFileInfo(given).fileName();
    }

    // Nothing changes until the picture has been read and taken by the canvas: a cancelled dialog,
    // a cancelled reading or an unreadable file leave the flags, the name, the title and the
    // drawing as they were. A file that cannot be read is told, with the reason.
    const QString path = cdg.FileName;
    const QString title = cdg.FileTitle;
    auto take = [this, path, title, taken = std::move(taken)](const QImage& picture, const QString& failure) {
        if (picture.isNull()) {
            tellUnreadable(QStringLiteral("The picture %1 could not be read.").arg(title),
                           failure.isEmpty() ? unreadableReason(path) : failure);
            return;
        }
        if (p_.canvas.setPicture(picture))
            taken(title);
    };
    QFile file(path);
    const QByteArray data = pictureFileBytes(file);
    const PictureFormat format = pictureFormat(data);
    if (format == PictureFormat::Raster) {
        take(readRasterPicture(data), {});
    } else if (!isWellFormedMetafile(data, format)) {
        take({}, {});
    } else {
        // The mapped bytes go with the file: the helper is given a copy.
        readMetafile(QByteArray(data.constData(), data.size()), title, std::move(take));
    }
}

void Photos::readMetafile(QByteArray data, const QString& what,
                          std::function<void(const QImage&, const QString&)> done) {
    const Twips& t = p_.services.twips;
    const PictureFormat format = pictureFormat(data);
    reading_ = std::make_unique<MetafileReading>(
        std::move(data), format, QSizeF(kTwipsPerInch / t.perPixelX(), kTwipsPerInch / t.perPixelY()));
    connect(reading_.get(), &MetafileReading::finished, this,
            [this, done = std::move(done)](const MetafileDecode& result) {
                const MetafileDecode decoded = result;
                const auto whenDone = done;
                endReading();
                whenDone(decoded.image, decoded.failure);
            });
    p_.commands.holdDocumentCommands();
    progress_ = std::make_unique<ReadingProgress>(p_.window, what);
    connect(progress_.get(), &ReadingProgress::cancelled, this, &Photos::cancelReading);
    emit readingChanged(true);
    reading_->start();
}

void Photos::cancelReading() {
    if (reading())
        endReading();
}

void Photos::endReading() {
    // Both may be in the middle of a signal of their own: they go once it has returned.
    MetafileReading* reading = reading_.release();
    reading->setParent(this);
    reading->discard();
    if (progress_) {
        progress_->end();
        progress_.release()->deleteLater();
    }
    p_.commands.releaseDocumentCommands();
    emit readingChanged(false);
}

void Photos::tellUnreadable(const QString& what, const QString& reason) {
    p_.services.prompts->message(&p_.window, {QMessageBox::Warning, titles::question(), what + u'\n' + reason,
                                              QMessageBox::Ok, QMessageBox::Ok});
}

void Photos::copy() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(p_.canvas.image());
}

bool Photos::clipboardHasPicture() const {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    return mime && (mime->hasImage() || !clipboardMetafileFormat(mime).isEmpty());
}

void Photos::paste(std::function<void()> taken) {
    if (reading())
        return;
    // The clipboard may have changed while the offer to save was open, or its picture may not
    // decode: then nothing is pasted and the Paste items follow what the clipboard now holds.
    const QImage picture = QApplication::clipboard()->image();
    if (!picture.isNull()) {
        if (p_.canvas.setPicture(picture))
            taken();
        else
            refreshPasteItems();
        return;
    }
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    const QString metafile = clipboardMetafileFormat(mime);
    QByteArray data = metafile.isEmpty() ? QByteArray() : mime->data(metafile);
    const PictureFormat format = pictureFormat(data);
    if (format == PictureFormat::Raster || !isWellFormedMetafile(data, format)) {
        refreshPasteItems();
        return;
    }
    readMetafile(std::move(data), QStringLiteral("the pasted picture"),
                 [this, taken = std::move(taken)](const QImage& pasted, const QString& failure) {
                     if (!failure.isEmpty())
                         tellUnreadable(QStringLiteral("The pasted picture could not be read."), failure);
                     if (pasted.isNull() || !p_.canvas.setPicture(pasted)) {
                         refreshPasteItems();
                         return;
                     }
                     taken();
                 });
}

void Photos::refreshPasteItems() {
    p_.commands.setPaste(clipboardHasPicture());
}

} // namespace orbelin
