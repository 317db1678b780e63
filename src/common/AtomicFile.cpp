#include "common/AtomicFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

namespace orbelin {

FileStatus writeFileAtomically(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    qsizetype written = 0;
    while (written < data.size()) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {false, reason};
        }
        written += n;
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

FileStatus writeImageAtomically(const QString& path, const QImage& image, const char* format) {
    if (image.isNull())
        return {false, QStringLiteral("The picture is empty.")};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return {false, writer.errorString()};
    return writeFileAtomically(path, bytes);
}

} // namespace orbelin
