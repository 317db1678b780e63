// orbelin-metafile: draws one metafile for the program, in a process of its own (see
// photos/MetafileHelper.h for the exchange). It limits itself before it reads a byte: no file
// system changes, no file growth, a time and a memory limit.
#include "common/ProcessSetup.h"
#include "photos/Metafile.h"
#include "photos/MetafileHelper.h"
#include "photos/PictureFile.h"

#include <QGuiApplication>
#include <QtEndian>

#include <cstddef>
#include <cstdio>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace orbelin;

namespace {

constexpr unsigned kCpuSeconds = 10;
constexpr unsigned kWallSeconds = 15; // the program stops waiting a little later

void limit(int resource, rlim_t value) {
    rlimit r{};
    if (getrlimit(resource, &r) != 0)
        return;
    r.rlim_cur = value;
    if (r.rlim_max != RLIM_INFINITY && r.rlim_max < value)
        r.rlim_cur = r.rlim_max;
    setrlimit(resource, &r);
}

// The address-space limit: the largest picture, the libraries' working copies of it and the
// program's own code. A sanitizer build reserves terabytes of shadow memory and is left as it is.
void limitMemory() {
#if defined(__SANITIZE_ADDRESS__)
    return;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return;
#endif
#endif
    limit(RLIMIT_AS, rlim_t(pictureByteLimit()) * 3 + (rlim_t(1) << 30));
}

// Takes away every way of changing the file system (writing, truncating, creating, removing,
// renaming, linking) and, where the kernel knows them, TCP connections, for this process and all it
// starts, through Landlock. Reading stays allowed: the libraries read fonts and settings. Kernels
// without Landlock leave the other limits alone to do the work.
constexpr __u64 kAccessTruncate = 1ULL << 14; // Landlock ABI 3, newer than some system headers

void forbidWrites() {
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1)
        return;
    landlock_ruleset_attr ruleset{};
    ruleset.handled_access_fs = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                                LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                                LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                                LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                                LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    if (abi >= 2)
        ruleset.handled_access_fs |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3)
        ruleset.handled_access_fs |= kAccessTruncate;
    size_t size = sizeof ruleset;
#ifdef LANDLOCK_ACCESS_NET_BIND_TCP
    if (abi >= 4)
        ruleset.handled_access_net = LANDLOCK_ACCESS_NET_BIND_TCP | LANDLOCK_ACCESS_NET_CONNECT_TCP;
    else
        size = offsetof(landlock_ruleset_attr, handled_access_net);
#endif
    const long fd = syscall(SYS_landlock_create_ruleset, &ruleset, size, 0);
    if (fd < 0)
        return;
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0)
        syscall(SYS_landlock_restrict_self, int(fd), 0);
    close(int(fd));
}

void limitSelf() {
    forbidWrites();
    limit(RLIMIT_CPU, kCpuSeconds);
    limit(RLIMIT_FSIZE, 0); // no file is written: any write fails (the signal is ignored)
    limit(RLIMIT_CORE, 0);
    limitMemory();
    alarm(kWallSeconds);
    if (chdir("/") != 0)
        return;
}

int refuse(const char* why) {
    std::fprintf(stderr, "orbelin-metafile: %s\n", why);
    return 1;
}

bool writeAll(const char* bytes, size_t length) {
    while (length > 0) {
        const size_t n = std::fwrite(bytes, 1, length, stdout);
        if (n == 0)
            return false;
        bytes += n;
        length -= n;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    prepareProcess();
    limitSelf();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return refuse("usage: orbelin-metafile wmf|emf DPI-X DPI-Y < file");
    const QByteArray kind(argv[1]);
    bool okX = false;
    bool okY = false;
    const QSizeF dpi(QByteArray(argv[2]).toDouble(&okX), QByteArray(argv[3]).toDouble(&okY));
    if ((kind != "wmf" && kind != "emf") || !okX || !okY || !(dpi.width() > 0) || !(dpi.height() > 0))
        return refuse("usage: orbelin-metafile wmf|emf DPI-X DPI-Y < file");

    QByteArray data;
    char chunk[65536];
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, stdin);
        if (n == 0)
            break;
        data.append(chunk, qsizetype(n));
        if (data.size() > pictureByteLimit())
            return refuse("the file is larger than any picture taken");
    }

    const QImage image = kind == "emf" ? readEnhancedMetafile(data, dpi) : readWindowsMetafile(data, dpi);
    if (image.isNull() || image.format() != QImage::Format_RGB32)
        return refuse("the file could not be drawn");

    char header[kHelperHeaderSize];
    std::copy_n(kHelperMagic, 4, header);
    qToLittleEndian<quint32>(quint32(image.width()), header + 4);
    qToLittleEndian<quint32>(quint32(image.height()), header + 8);
    if (!writeAll(header, sizeof header))
        return 1;
    for (int y = 0; y < image.height(); ++y)
        if (!writeAll(reinterpret_cast<const char*>(image.constScanLine(y)), size_t(image.width()) * 4))
            return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
