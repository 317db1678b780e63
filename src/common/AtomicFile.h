#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace orbelin {

// The outcome of writing a file: on failure, the system's reason for the user.
struct FileStatus {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with `data` in one step: a failed write leaves the old file as it
// was. Every write is checked (a buffered write that runs out of room part-way is not reported
// by QSaveFile::commit(), which would put a cut file in place of the old one).
FileStatus writeFileAtomically(const QString& path, const QByteArray& data);

// Encodes the image in the given format ("bmp" for a Windows bitmap, "png"...) and writes it
// atomically.
FileStatus writeImageAtomically(const QString& path, const QImage& image, const char* format = "bmp");

} // namespace orbelin
