// orbelin-metafile: draws one metafile for the program, in a process of its own (see
// photos/MetafileHelper.h for the exchange). It walls itself in before it reads a byte (see
// Sandbox.h): no inherited descriptors, no file system changes, no network, no signals out, no
// file growth, hard time and memory limits, and a system-call filter.
#include "common/ProcessSetup.h"
#include "photos/Metafile.h"
#include "photos/MetafileHelper.h"
#include "photos/PictureFile.h"
#include "photos/helper/Sandbox.h"

#include <QGuiApplication>
#include <QtEndian>

#include <cstddef>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace orbelin;

namespace {

constexpr unsigned kCpuSeconds = 10;
constexpr unsigned kWallSeconds = 15; // the program stops waiting a little later

// The address-space limit: the largest picture, the libraries' working copies of it and the
// program's own code.
unsigned long long memoryLimit() {
    return static_cast<unsigned long long>(pictureByteLimit()) * 3 + (1ULL << 30);
}

bool isPipe(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

bool isRegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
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

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's check at exit stops the whole process with ptrace from a new process, which the
// filter refuses; the decoders' leaks are checked in process by the fuzz targets instead.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
#endif

int main(int argc, char** argv) {
    sandbox::closeInheritedDescriptors();
    prepareProcess();
    // The picture goes out on standard output, which the file-size limit below keeps from being a
    // file: say so while a message can still be written anywhere.
    if (!isPipe(STDOUT_FILENO))
        return refuse("standard output must be a pipe to the program (this helper writes no file)");
    if (isRegularFile(STDERR_FILENO))
        refuse("standard error is a file, which this helper may not grow: later messages are lost");
    sandbox::setHardLimits(kCpuSeconds, kWallSeconds, memoryLimit());
    sandbox::forbidFileChanges();
    if (chdir("/") != 0)
        return refuse("the root folder cannot be entered");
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
    const char* why = nullptr;
    if (!sandbox::allowOnlyDecodingCalls(&why))
        return refuse(why);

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
