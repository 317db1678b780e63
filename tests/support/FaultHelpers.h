#pragma once

// Faults a user meets with files: a full disk, a folder they may not write, a path that is not a
// file. Shared by the tests of the writer and of the tools.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbelin::test {

// The unprivileged user and group the tests become when they run as root.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// The status a child process ends with when it could not become an unprivileged user.
inline constexpr int kCannotDropPrivileges = 77;

// While it lives, the process acts on files as an unprivileged user when it runs as root (its
// effective ids change; the real ones stay, so root comes back at the end). Folders it must reach
// need search permission for others. active() is false when the ids could not be changed.
class ActingUnprivileged {
public:
    ActingUnprivileged() {
        if (geteuid() != 0) {
            active_ = true;
            return;
        }
        changed_ = setegid(kNoGroup) == 0 && seteuid(kNobody) == 0;
        active_ = changed_;
    }
    ~ActingUnprivileged() {
        if (changed_) {
            seteuid(0);
            setegid(0);
        }
    }
    bool active() const { return active_; }
    ActingUnprivileged(const ActingUnprivileged&) = delete;
    ActingUnprivileged& operator=(const ActingUnprivileged&) = delete;

private:
    bool changed_ = false;
    bool active_ = false;
};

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
