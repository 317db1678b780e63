/*
 * Replaces files in one step: checkReplaceable turns away anything that is not absent or a regular
 * file, finalTarget follows links to the file itself, and PendingFile holds the new bytes until
 * commit puts them in place. The calls must run open, write, commit in that order; PendingFile's
 * destructor closes the descriptor and unlinks any temporary name still held, so every early
 * return leaves nothing behind. A producer hands bytes in through a ByteSink, which records the
 * system's reason when a write fails. The only shared state is the process-wide test hook, called
 * at the Written and Named steps.
 */
#include "common/AtomicFile.h"

#include "common/BitmapStream.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbelin {

namespace {

QString notAFile(const QString& path, const char* what) {
    return QStringLiteral("%1 is %2, not a regular file; it was left as it is.")
        .arg(QFileInfo(path).fileName(), QString::fromLatin1(what));
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A function-local static, so the hook exists before its first use; it stays empty unless a test
// sets it, and then reachedStep does nothing.
std::function<void(WriteStep)>& writeStepHook() {
    static std::function<void(WriteStep)> hook;
    return hook;
}

void reachedStep(WriteStep step) {
    if (writeStepHook())
        writeStepHook()(step);
}

// The file a write lands on: a link to a file is followed (to any depth), so the link stays a link.
QString finalTarget(const QString& path) {
    // At most 64 hops are followed; a chain still pointing at a link after that, such as a loop,
    // gives back the path as it was passed in.
    QFileInfo info(path);
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// A temporary's name beside `target`, random enough not to meet another writer's.
QByteArray temporaryName(const QString& target) {
    // The base name is cut to 200 bytes, so with the 19-byte suffix (".orbelin-", six characters,
    // ".tmp") the name stays at 219 bytes at most. Each random character is one of 62, since
    // sizeof counts the string's terminating NUL.
    const QFileInfo info(target);
    QByteArray base = QFile::encodeName(info.fileName()).left(200);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray random(6, 'x');
    for (char& c : random)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return QFile::encodeName(info.path()) + '/' + base + ".orbelin-" + random + ".tmp";
}

// The file being written: unnamed where the file system allows it, else under a temporary name.
class PendingFile {
public:
    // A file that never got a name disappears when its descriptor closes; one that still has its
    // temporary name is unlinked here.
    ~PendingFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!named_.isEmpty())
            ::unlink(named_.constData());
    }

    // Opens the file in `folder` with the mode a new file gets, or `mode` when one is given.
    bool open(const QString& folder, const QString& target, mode_t mode, bool keepMode) {
        const QByteArray dir = QFile::encodeName(folder);
        // An existing file's replacement starts owner-only (0600) until fchmod gives it the old
        // permissions; a new file gets 0666, which the process umask then narrows.
        const mode_t creation = keepMode ? 0600 : 0666;
        // The unnamed file is linked in through /proc; without it, a named temporary does.
        if (::access("/proc/self/fd", X_OK) == 0) {
            fd_ = ::open(dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, creation);
            // Only these errors, which say the folder or file system offers no unnamed files, fall
            // back to a named temporary; any other ends here with open's errno.
            if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
                return false;
        }
        // O_EXCL makes a clash with an existing name fail with EEXIST, which retries with fresh
        // random letters, up to 100 times. Any other error is saved first, so clearing the name
        // cannot change the errno the caller reports.
        for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
            named_ = temporaryName(target);
            fd_ = ::open(named_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, creation);
            if (fd_ < 0) {
                const int error = errno;
                named_.clear();
                if (error != EEXIST) {
                    errno = error;
                    return false;
                }
            }
        }
        if (fd_ < 0)
            return false;
        // Masking with 07777 keeps only the permission, setuid, setgid and sticky bits of the old
        // st_mode, dropping its file-type bits.
        return !keepMode || ::fchmod(fd_, mode & 07777) == 0;
    }

    // Short writes are resumed where they stopped and EINTR is retried; a write of zero bytes
    // counts as failure with errno set to EIO, so the caller always has a reason.
    bool write(const char* bytes, qint64 length) {
        while (length > 0) {
            const ssize_t n = ::write(fd_, bytes, size_t(length));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    errno = EIO;
                return false;
            }
            bytes += n;
            length -= n;
        }
        return true;
    }

    // Puts the file in place of `target` in one step; false with errno set when it could not be.
    bool commit(const QString& target) {
        // The data is flushed before the file gets the target's name, so the name never points at
        // bytes still in memory.
        if (::fdatasync(fd_) != 0)
            return false;
        reachedStep(WriteStep::Written);
        const QByteArray to = QFile::encodeName(target);
        if (named_.isEmpty()) {
            // With descriptor 7 this is "/proc/self/fd/7"; linkat with AT_SYMLINK_FOLLOW links the
            // open unnamed file itself under the new name.
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
            // A new file takes its name directly; one that exists is replaced through a name.
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0)
                return closeFile();
            // linkat cannot replace an existing name, so EEXIST means the target exists and the
            // file first takes a temporary name for the rename below.
            if (errno != EEXIST)
                return false;
            for (int attempt = 0; named_.isEmpty() && attempt < 100; ++attempt) {
                const QByteArray name = temporaryName(target);
                if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                    named_ = name;
                else if (errno != EEXIST)
                    return false;
            }
            if (named_.isEmpty())
                return false;
        }
        reachedStep(WriteStep::Named);
        // rename replaces the target in one step because the temporary sits in the same folder.
        // Clearing the name afterwards keeps the destructor from unlinking a name that is no
        // longer this file's.
        if (::rename(named_.constData(), to.constData()) != 0)
            return false;
        named_.clear();
        return closeFile();
    }

private:
    // fd_ is set to -1 before close, so the destructor never closes the descriptor a second time,
    // even when close fails.
    bool closeFile() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

    int fd_ = -1;
    QByteArray named_; // the temporary name while the file has one
};

} // namespace

// A missing file (ENOENT) may be created, so it passes; any other stat failure, such as a folder
// that cannot be searched, is reported with the system's message.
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
    const QString target = finalTarget(path);
    struct stat existing {};
    // When the target is absent, existing stays zeroed; open then ignores its mode because
    // keepMode is false.
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    if (exists && ::euidaccess(QFile::encodeName(target).constData(), W_OK) != 0)
        return {
            false,
            QStringLiteral("%1 may not be written; it was left as it is.").arg(QFileInfo(path).fileName())};
    PendingFile file;
    if (!file.open(QFileInfo(target).path(), target, existing.st_mode, exists))
        return {false, systemError(errno)};
    // The sink fills reason only when the file write fails; a producer that stops for its own
    // reasons, a stopping sink included, leaves it empty and gets the encoding message.
    QString reason;
    const ByteSink sink = [&](const char* bytes, qint64 length) {
        if (file.write(bytes, length))
            return true;
        reason = systemError(errno);
        return false;
    };
    if (!produce(sink))
        return {false, reason.isEmpty() ? QStringLiteral("The picture could not be encoded.") : reason};
    if (!file.commit(target))
        return {false, systemError(errno)};
    return {};
}

// The returned sink refers to `sink`, so it may be used only while `sink` lives; the callers here
// use it within the same produce call.
ByteSink stoppingSink(const ByteSink& sink, const KeepGoing& going) {
    if (!going)
        return sink;
    return [&sink, going](const char* bytes, qint64 length) { return going() && sink(bytes, length); };
}

FileStatus writeFileAtomically(const QString& path, const QByteArray& data) {
    return writeStreamAtomically(path,
                                 [&](const ByteSink& sink) { return sink(data.constData(), data.size()); });
}

FileStatus writeImageAtomically(const QString& path, const QImage& image, const char* format, int quality,
                                int compression, const KeepGoing& going) {
    if (image.isNull())
        return {false, QStringLiteral("The picture is empty.")};
    // Other formats are encoded whole into memory first, so `going` is asked once, before that
    // single piece is written.
    if (qstrcmp(format, "bmp") == 0 && canStreamBitmap(image))
        return writeStreamAtomically(
            path, [&](const ByteSink& sink) { return streamBitmap(image, stoppingSink(sink, going)); });
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setCompression(compression);
    if (!writer.write(image))
        return {false, writer.errorString()};
    return writeStreamAtomically(path, [&](const ByteSink& sink) {
        return stoppingSink(sink, going)(bytes.constData(), bytes.size());
    });
}

// Matches the shape temporaryName builds: any base, ".orbelin-", six letters or digits, ".tmp".
bool isAtomicWriteTemporary(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^.+\\.orbelin-[A-Za-z0-9]{6}\\.tmp$"));
    return pattern.match(fileName).hasMatch();
}

int removeStaleTemporaries(const QString& folder) {
    int removed = 0;
    const QDir dir(folder);
    // NoSymLinks keeps links with such a name from being touched; Hidden is included because a
    // base name may begin with a dot.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (isAtomicWriteTemporary(name) && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

void setWriteStepHookForTesting(std::function<void(WriteStep)> hook) {
    writeStepHook() = std::move(hook);
}

} // namespace orbelin
