// The picture reader over every format it takes: the completeness checks and the image reader for
// raster files, the record checks and the libraries for metafiles (run in this process here, as
// the helper process runs them). Nothing may crash, and a picture that is read stays within the
// allocation limit and converts whole to the canvas format.
#include "FuzzSupport.h"
#include "photos/Metafile.h"
#include "photos/MetafileChecks.h"
#include "photos/PictureFile.h"

using namespace orbelin;
using orbelin::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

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
            image = readWindowsMetafile(bytes, dpi);
        break;
    case PictureFormat::EnhancedMetafile:
        (void)enhancedMetafileSize(bytes, dpi);
        if (checkEnhancedMetafile(bytes))
            image = readEnhancedMetafile(bytes, dpi);
        break;
    }
    if (!image.isNull()) {
        require(qint64(image.width()) * image.height() * 4 <= pictureByteLimit(),
                "within the allocation limit");
        require(image.convertToFormat(QImage::Format_RGB32).size() == image.size(), "converts whole");
    }
    return 0;
}
