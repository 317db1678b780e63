#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace orbelin {

// The outcome of writing a file: on failure, the system's reason for the user.
struct FileStatus {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
};

// Whether the file at `path` may be replaced: it is absent or a regular file (a symbolic link
// counts as the file it points to). A folder, a device, a pipe or a socket is never replaced by
// a write; the failure names what is there.
FileStatus checkReplaceable(const QString& path);

// Hands a file's bytes on piece by piece; false when a piece could not be written.
using ByteSink = std::function<bool(const char* bytes, qint64 length)>;

// Replaces the file at `path` in one step with the bytes `produce` hands to its sink: a failed
// write leaves the old file as it was. Only an absent or regular file is replaced (see
// checkReplaceable). Every write is checked (a buffered write that runs out of room part-way is
// not reported by QSaveFile::commit(), which would put a cut file in place of the old one).
// `produce` returns false when it stops early; nothing is written then.
FileStatus writeStreamAtomically(const QString& path, const std::function<bool(const ByteSink&)>& produce);

// The same with all the bytes at hand.
FileStatus writeFileAtomically(const QString& path, const QByteArray& data);

// Encodes the image in the given format ("bmp" for a Windows bitmap, "png"...) and writes it
// atomically. A 32-bit bitmap is encoded row by row as it is written, so no second copy of a
// large canvas is held in memory.
FileStatus writeImageAtomically(const QString& path, const QImage& image, const char* format = "bmp");

} // namespace orbelin
