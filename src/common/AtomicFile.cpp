#include "common/AtomicFile.h"

#include "common/BitmapStream.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace orbelin {

namespace {

QString notAFile(const QString& path, const char* what) {
    return QStringLiteral("%1 is %2, not a regular file; it was left as it is.")
        .arg(QFileInfo(path).fileName(), QString::fromLatin1(what));
}

} // namespace

FileStatus checkReplaceable(const QString& path) {
    struct stat st {};
    // stat() follows symbolic links: a link is judged by what it points to.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return {};
        return {false, QString::fromLocal8Bit(std::strerror(errno))};
    }
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return {false, notAFile(path, "a folder")};
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return {false, notAFile(path, "a device")};
    if (S_ISFIFO(st.st_mode))
        return {false, notAFile(path, "a pipe")};
    if (S_ISSOCK(st.st_mode))
        return {false, notAFile(path, "a socket")};
    return {false, notAFile(path, "something else")};
}

FileStatus writeStreamAtomically(const QString& path, const std::function<bool(const ByteSink&)>& produce) {
    if (FileStatus replaceable = checkReplaceable(path); !replaceable)
        return replaceable;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    QString reason;
    const ByteSink sink = [&](const char* bytes, qint64 length) {
        qint64 written = 0;
        while (written < length) {
            const qint64 n = file.write(bytes + written, length - written);
            if (n <= 0) {
                reason = file.errorString();
                return false;
            }
            written += n;
        }
        return true;
    };
    if (!produce(sink)) {
        file.cancelWriting();
        return {false, reason.isEmpty() ? QStringLiteral("The picture could not be encoded.") : reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

FileStatus writeFileAtomically(const QString& path, const QByteArray& data) {
    return writeStreamAtomically(path,
                                 [&](const ByteSink& sink) { return sink(data.constData(), data.size()); });
}

FileStatus writeImageAtomically(const QString& path, const QImage& image, const char* format) {
    if (image.isNull())
        return {false, QStringLiteral("The picture is empty.")};
    if (qstrcmp(format, "bmp") == 0 && canStreamBitmap(image))
        return writeStreamAtomically(path, [&](const ByteSink& sink) { return streamBitmap(image, sink); });
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return {false, writer.errorString()};
    return writeFileAtomically(path, bytes);
}

} // namespace orbelin
