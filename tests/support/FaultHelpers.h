#pragma once

// Faults a user meets with files: a full disk, a folder they may not write, a path that is not a
// file. Shared by the tests of the writer and of the tools.
#include <QByteArray>
#include <QDir>
#include <QString>

#include <functional>
#include <grp.h>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orbelin::test {

// The unprivileged user and group the tests become when they run as root.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// A child's status that means "could not become an unprivileged user": the caller skips.
inline constexpr int kCannotDropPrivileges = 77;

// Runs `body` in a forked child as an unprivileged user (when the tests run as root) and gives its
// exit status: body's return value, kCannotDropPrivileges, or -1 when it did not exit normally.
// Nothing of the Qt Test framework may be used in `body`; it reports through its return value.
inline int runUnprivileged(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0))
            _exit(kCannotDropPrivileges);
        _exit(body());
    }
    if (child < 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A small tmpfs mounted on `folder` while it lives: a real full disk. Mounting needs privileges
// the machine may not give; mounted() says whether it worked.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kilobytes) : folder_(QFile::encodeName(folder)) {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        mounted_ =
            mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// The kind of what stands at `path` (not following a link): 'f' file, 'd' folder, 'c' device,
// 'p' pipe, 'l' link, '-' nothing.
inline char kindAt(const QString& path) {
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return '-';
    if (S_ISREG(st.st_mode))
        return 'f';
    if (S_ISDIR(st.st_mode))
        return 'd';
    if (S_ISCHR(st.st_mode))
        return 'c';
    if (S_ISFIFO(st.st_mode))
        return 'p';
    if (S_ISLNK(st.st_mode))
        return 'l';
    return '?';
}

} // namespace orbelin::test
