// The picture reader over every format it takes: the completeness checks and the image reader for
// raster files, the record checks and the libraries for metafiles. Nothing may crash, and a picture
// that is read stays within the allocation limit and converts whole to the canvas format.
//
// As in the program, a metafile that passes the checks is drawn in a child process with a time
// limit: a library that takes longer is stopped (the program refuses such a file with a message),
// while a crash or a sanitizer report in the child is passed on as this input's report.
#include "FuzzSupport.h"
#include "photos/Metafile.h"
#include "photos/MetafileChecks.h"
#include "photos/PictureFile.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace orbelin;
using orbelin::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

namespace {

constexpr unsigned kHelperSeconds = 10; // the helper's own limit of processor time

void checkPicture(const QImage& image) {
    if (!image.isNull()) {
        require(qint64(image.width()) * image.height() * 4 <= pictureByteLimit(),
                "within the allocation limit");
        require(image.convertToFormat(QImage::Format_RGB32).size() == image.size(), "converts whole");
    }
}

template <typename Draw> void drawContained(Draw draw) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGALRM, SIG_DFL); // libFuzzer's own handler would let the drawing go on
        alarm(kHelperSeconds);
        checkPicture(draw());
        _exit(0);
    }
    require(child > 0, "a child process to draw in");
    int status = 0;
    pid_t waited = 0;
    do // libFuzzer's own timer interrupts the wait every second
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    require(waited == child, "the child is waited for");
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return; // too slow: the program's helper is stopped the same way
    require(WIFEXITED(status) && WEXITSTATUS(status) == 0,
            "the metafile library drew without a crash or report");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QSizeF dpi(96, 96);
    QImage image;
    switch (pictureFormat(bytes)) {
    case PictureFormat::Raster:
        image = readRasterPicture(bytes);
        break;
    case PictureFormat::WindowsMetafile:
        (void)windowsMetafileSize(bytes, dpi);
        if (checkWindowsMetafile(bytes))
            drawContained([&] { return readWindowsMetafile(bytes, dpi); });
        break;
    case PictureFormat::EnhancedMetafile:
        (void)enhancedMetafileSize(bytes, dpi);
        if (checkEnhancedMetafile(bytes))
            drawContained([&] { return readEnhancedMetafile(bytes, dpi); });
        break;
    }
    checkPicture(image);
    return 0;
}
