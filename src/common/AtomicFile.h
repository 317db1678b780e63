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

// Asked now and then by long work: false once it should stop (a cancelled export or save).
using KeepGoing = std::function<bool()>;
// `sink` that refuses every piece once `going` says stop (an empty `going` never does): a write
// through it ends there, and an atomic write through it is abandoned.
ByteSink stoppingSink(const ByteSink& sink, const KeepGoing& going);

// Replaces the file at `path` in one step with the bytes `produce` hands to its sink: a failed
// write leaves the old file as it was. Only an absent or regular file is replaced (see
// checkReplaceable); a link to a file writes the file, and a file's permissions stay. Every write
// is checked and the bytes reach the disk before the file is put in place. `produce` returns
// false when it stops early; nothing is written then.
//
// The bytes go into a file without a name in the target's folder (O_TMPFILE) where the file
// system allows it, so a process killed while writing leaves nothing behind. A new file is then
// linked in under its name; an existing one is replaced by renaming over it, which needs a name
// for an instant: "<name>.orbelin-XXXXXX.tmp" beside it. File systems without unnamed files get
// that name for the whole write. A kill at that instant leaves such a file, which
// removeStaleTemporaries() clears.
FileStatus writeStreamAtomically(const QString& path, const std::function<bool(const ByteSink&)>& produce);

// The same with all the bytes at hand.
FileStatus writeFileAtomically(const QString& path, const QByteArray& data);

// Encodes the image in the given format ("bmp" for a Windows bitmap, "png"...) and writes it
// atomically. A 32-bit bitmap is encoded row by row as it is written, so no second copy of a
// large canvas is held in memory. `quality` and `compression` are the writer's settings, -1 for
// its own default. Once `going` says stop, the write is abandoned (a bitmap as it is written, other
// formats once encoded).
FileStatus writeImageAtomically(const QString& path, const QImage& image, const char* format = "bmp",
                                int quality = -1, int compression = -1, const KeepGoing& going = {});

// Whether `fileName` (a name without a folder) is one of the writer's temporaries.
bool isAtomicWriteTemporary(const QString& fileName);

// Removes the writer's temporaries left in `folder` by a process that was killed while it
// replaced a file; returns how many were removed. Only regular files with the temporaries' names
// are touched.
int removeStaleTemporaries(const QString& folder);

// For tests only: called at the steps of a write, so a test can stop the process there.
// Written: the bytes are on disk, in a file that has no name yet (or its temporary name).
// Named: an existing file is about to be replaced, and the new one has its temporary name.
enum class WriteStep { Written, Named };
void setWriteStepHookForTesting(std::function<void(WriteStep)> hook);

} // namespace orbelin
