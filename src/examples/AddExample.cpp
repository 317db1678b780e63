/*
 * Adds an example by writing the canvas as a BMP under the example's number, then appending its
 * records to the examples file. The bitmap goes first; if the append fails, that file is restored
 * to what it held before, or removed if it was new, and the error is prefixed with the examples
 * file's path. newExampleNumber offers the number to use and the current count, or an empty result
 * when the examples cannot be read.
 */
#include "examples/AddExample.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace orbelin {

NewExampleNumber newExampleNumber(const ExamplesContents& contents) {
    if (!contents.readable)
        return {};
    return {chooseExampleNumber(contents.scan.numbers), contents.scan.count()};
}

namespace {

FileStatus encodeBitmap(const QImage& image, QByteArray& bytes) {
    if (image.isNull())
        return {false, QStringLiteral("The picture is empty.")};
    // The writer encodes the image into bytes through this in-memory buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image))
        return {false, writer.errorString()};
    return {};
}

} // namespace

FileStatus addExample(const ExamplesFile& file, int number, const QImage& canvas,
                      const QStringList& records) {
    if (!QFileInfo(file.folder()).isDir())
        return {false,
                QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(file.folder()))};
    QByteArray bitmap;
    if (FileStatus encoded = encodeBitmap(canvas, bitmap); !encoded)
        return encoded;

    // What the bitmap's name held before, to put back if the example cannot be added.
    const QString path = file.bitmapPath(number);
    std::optional<QByteArray> previous;
    // An existing file is read whole before anything is written; if the open or the read fails,
    // the function returns and the old file is left as it was.
    if (QFile old(path); old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            return {false, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), old.errorString())};
        previous = old.readAll();
        if (old.error() != QFileDevice::NoError)
            return {false, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), old.errorString())};
    }

    if (FileStatus written = writeFileAtomically(path, bitmap); !written)
        return {false, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), written.error)};
    FileStatus appended = file.append(number, records);
    if (!appended) {
        if (previous)
            writeFileAtomically(path, *previous);
        else
            QFile::remove(path);
        appended.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.path()), appended.error);
    }
    return appended;
}

} // namespace orbelin
