#pragma once

// Small file helpers shared by the tests that write fixtures and check what the program wrote.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/resource.h>

namespace orbelin::test {

// Writes a fixture file as given (not atomically: it is the test's own file).
inline bool writeBytes(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The file's bytes, or "<unreadable>" when it cannot be opened, so a comparison shows why.
inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Limits the size of files this process writes while it lives. The signal the system sends on
// a write beyond the limit is left as the process set it up at start (the program ignores it,
// so the write fails with EFBIG as on a full disk); a process that forgot would be ended here.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &old_) != 0)
            return;
        rlimit small = old_;
        small.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        if (active_)
            setrlimit(RLIMIT_FSIZE, &old_);
    }
    // Whether the limit took hold (a test that needs it says so rather than passing vacuously).
    bool active() const { return active_; }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    bool active_ = false;
};

} // namespace orbelin::test
