#include "slides/SlideFrames.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace orbelin {

int slideFrameNumber(int counter) {
    return counter >= 2 ? counter - 1 : 0;
}

QString slideFileName(int frame) {
    return QString::number(frame) + QStringLiteral(".bmp");
}

QString slideFramePath(const QString& folder, int frame) {
    // A folder typed with a closing separator does not get a second one.
    if (folder.endsWith(u'/'))
        return folder + slideFileName(frame);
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
    return !reply.YesToAll && !reply.NoToAll;
}

ExistingFrame existingFrameAction(const OverwriteReplies& reply) {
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
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QString usableSlideFolder(const QString& folder, const QString& appFolder) {
    return canListFolder(folder) ? folder : appFolder;
}

FileStatus createFolder(const QString& path) {
    std::error_code error;
    const std::filesystem::path target(path.toStdString());
    std::filesystem::create_directories(target, error);
    if (error)
        return {false, QString::fromLocal8Bit(error.message())};
    // create_directories reports nothing when the path already names a file.
    if (!QFileInfo(path).isDir())
        return {false, QStringLiteral("A file of that name is in the way.")};
    return {};
}

namespace {

void put16(char* at, quint16 v) {
    qToLittleEndian(v, at);
}
void put32(char* at, quint32 v) {
    qToLittleEndian(v, at);
}

} // namespace

QByteArray encodeBitmap(const QImage& source) {
    if (source.isNull())
        return {};
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    const qint64 width = image.width();
    const qint64 height = image.height();
    const qint64 rowBytes = (width * 3 + 3) & ~qint64(3);
    constexpr qint64 kHeaderBytes = 14 + 40;
    const qint64 total = kHeaderBytes + rowBytes * height;
    if (total > 0xFFFFFFFFLL)
        return {};

    QByteArray bytes(total, Qt::Uninitialized);
    char* out = bytes.data();
    // File header.
    out[0] = 'B';
    out[1] = 'M';
    put32(out + 2, quint32(total));
    put32(out + 6, 0);
    put32(out + 10, quint32(kHeaderBytes));
    // Information header: bottom-up rows, 24 bits, no compression.
    char* info = out + 14;
    put32(info + 0, 40);
    put32(info + 4, quint32(width));
    put32(info + 8, quint32(height));
    put16(info + 12, 1);
    put16(info + 14, 24);
    put32(info + 16, 0);
    put32(info + 20, quint32(rowBytes * height));
    put32(info + 24, quint32(qMax(0, image.dotsPerMeterX())));
    put32(info + 28, quint32(qMax(0, image.dotsPerMeterY())));
    put32(info + 32, 0);
    put32(info + 36, 0);

    char* row = out + kHeaderBytes;
    for (qint64 y = height - 1; y >= 0; --y, row += rowBytes) {
        const QRgb* px = reinterpret_cast<const QRgb*>(image.constScanLine(int(y)));
        auto* b = reinterpret_cast<uchar*>(row);
        for (qint64 x = 0; x < width; ++x) {
            const QRgb c = px[x];
            b[0] = uchar(qBlue(c));
            b[1] = uchar(qGreen(c));
            b[2] = uchar(qRed(c));
            b += 3;
        }
        // Padding bytes at the end of each row are zero.
        std::memset(b, 0, size_t(rowBytes - width * 3));
    }
    return bytes;
}

FileStatus writeSlideFrame(const QString& path, const QImage& canvas) {
    if (canvas.isNull())
        return {false, QStringLiteral("There is no picture to save.")};
    const QByteArray bytes = encodeBitmap(canvas);
    if (bytes.isEmpty())
        return {false, QStringLiteral("The picture is too large for a bitmap file.")};
    return writeFileAtomically(path, bytes);
}

QString SlideTrouble::message() const {
    QStringList parts;
    if (failed > 0) {
        const QFileInfo first(firstPath);
        const QString folder = QDir::toNativeSeparators(first.path());
        if (failed == 1)
            parts << QStringLiteral("The slide ") + first.fileName() +
                         QStringLiteral(" could not be saved in the folder ") + folder + u'.';
        else
            parts << QString::number(failed) + QStringLiteral(" slides could not be saved in the folder ") +
                         folder + QStringLiteral(", the first of them ") + first.fileName() + u'.';
        parts << reason;
    }
    if (counterEnded) {
        parts << QStringLiteral("The slides have reached the last number, ") +
                     slideFileName(kLastSlideFrame) +
                     QStringLiteral(", and slide recording has been switched off.");
        parts << QStringLiteral("Tick Save to start again at ") + slideFileName(1) + u'.';
    }
    return parts.join(u'\n');
}

} // namespace orbelin
