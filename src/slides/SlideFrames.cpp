/*
 * Plain helpers for slide frames, keeping no state of their own. They map counter values to frame
 * numbers, build file names, paths and the texts shown to the user, and turn the stored overwrite
 * replies into an action. They also check and create folders, write a frame, and compose the one
 * message about a drawing's troubles.
 */
#include "slides/SlideFrames.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace orbelin {

int slideFrameNumber(int counter) {
    // 0 and 1 give 0, no frame; 2 gives 1, and 32767 gives 32766, kLastSlideFrame.
    return counter >= 2 ? counter - 1 : 0;
}

QString slideFileName(int frame) {
    return QString::number(frame) + QStringLiteral(".bmp");
}

QString slideFramePath(const QString& folder, int frame) {
    // A folder typed with a closing separator does not get a second one.
    if (folder.endsWith(u'/'))
        return folder + slideFileName(frame);
    // "/tmp/slides" with frame 5 gives "/tmp/slides/5.bmp".
    return folder + u'/' + slideFileName(frame);
}

QString overwriteQuestionText(int frame) {
    return QStringLiteral("File ") + slideFileName(frame) +
           QStringLiteral(" already exist. Do you want to overwrite it?");
}

QString slideCountCaption(int count) {
    return QStringLiteral("Number of slides: ") + QString::number(count);
}

bool overwriteNeedsQuestion(const OverwriteReplies& reply) {
    // Once either "to all" flag is set, no more questions are asked until the replies are reset.
    return !reply.YesToAll && !reply.NoToAll;
}

ExistingFrame existingFrameAction(const OverwriteReplies& reply) {
    // Yes is checked before No, so when flags of both kinds are set the file is overwritten.
    if (reply.Yes || reply.YesToAll)
        return ExistingFrame::Overwrite;
    if (reply.No || reply.NoToAll)
        return ExistingFrame::Skip;
    return ExistingFrame::Leave;
}

bool canListFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A missing path or a file gives false; a folder must be readable to list and executable to
    // enter.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QString usableSlideFolder(const QString& folder, const QString& appFolder) {
    return canListFolder(folder) ? folder : appFolder;
}

FileStatus createFolder(const QString& path) {
    std::error_code error;
    const std::filesystem::path target(path.toStdString());
    // The error_code form reports failure instead of throwing, and a folder that already exists is
    // not an error.
    std::filesystem::create_directories(target, error);
    if (error)
        return {false, QString::fromLocal8Bit(error.message())};
    // create_directories reports nothing when the path already names a file.
    if (!QFileInfo(path).isDir())
        return {false, QStringLiteral("A file of that name is in the way.")};
    return {};
}

FileStatus writeSlideFrame(const QString& path, const QImage& canvas) {
    // Checked first so that no file is written for a null image.
    if (canvas.isNull())
        return {false, QStringLiteral("There is no picture to save.")};
    return writeImageAtomically(path, canvas, "bmp");
}

QString SlideTrouble::message() const {
    QStringList parts;
    if (failed > 0) {
        const QFileInfo first(firstPath);
        const QString folder = QDir::toNativeSeparators(first.path());
        // Wording differs for one failure and many: 3 failures with first path "/s/7.bmp" give "3
        // slides could not be saved in the folder /s, the first of them 7.bmp."
        if (failed == 1)
            parts << QStringLiteral("The slide ") + first.fileName() +
                         QStringLiteral(" could not be saved in the folder ") + folder + u'.';
        else
            parts << QString::number(failed) + QStringLiteral(" slides could not be saved in the folder ") +
                         folder + QStringLiteral(", the first of them ") + first.fileName() + u'.';
        parts << reason;
    }
    // When both apply, the counter text follows the failure text.
    if (counterEnded) {
        parts << QStringLiteral("The slides have reached the last number, ") +
                     slideFileName(kLastSlideFrame) +
                     QStringLiteral(", and slide recording has been switched off.");
        parts << QStringLiteral("Tick Save to start again at ") + slideFileName(1) + u'.';
    }
    // Empty when nothing went wrong.
    return parts.join(u'\n');
}

} // namespace orbelin
