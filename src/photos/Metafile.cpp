/*
 * Draws Windows metafiles through libwmf and enhanced metafiles through emf2svg, each into an
 * RGB32 image. Each reader first passes the bytes through the checks of MetafileChecks and refuses
 * any size that fitsByteLimit rejects. A Windows metafile goes through the gd device as an
 * in-memory PNG, which is then loaded back. An enhanced metafile becomes SVG text, which Qt's SVG
 * renderer paints onto white. A build without either library gets a null image from that reader.
 */
#include "photos/Metafile.h"

#include "photos/MetafileChecks.h"

#include <QPainter>

#include <cstdlib>
#include <memory>

#ifdef ORBELIN_HAVE_WMF
#include <libwmf/api.h>
#include <libwmf/gd.h>
#endif

#ifdef ORBELIN_HAVE_EMF
#include <QSvgRenderer>
#include <emf2svg.h>
#endif

namespace orbelin {

namespace {

#ifdef ORBELIN_HAVE_WMF
// Output sink for the gd device: each chunk is appended to the QByteArray given as context, and
// the full length is returned so every byte counts as taken.
int appendToByteArray(void* context, char* buffer, int length) {
    static_cast<QByteArray*>(context)->append(buffer, length);
    return length;
}

// Lets a unique_ptr own the wmfAPI, so every early return below destroys it.
struct WmfApiDeleter {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};
#endif

} // namespace

bool canReadWindowsMetafiles() {
#ifdef ORBELIN_HAVE_WMF
    return true;
#else
    return false;
#endif
}

bool canReadEnhancedMetafiles() {
#ifdef ORBELIN_HAVE_EMF
    return true;
#else
    return false;
#endif
}

// Returns a null image at the first failing step: the checks, creating the API, opening the memory
// buffer, scanning, sizing or playing.
QImage readWindowsMetafile(const QByteArray& data, QSizeF dpi) {
#ifdef ORBELIN_HAVE_WMF
    const auto layout = checkWindowsMetafile(data);
    if (!layout)
        return {};

    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* created = nullptr;
    const wmf_error_t createError = wmf_api_create(&created, flags, &options);
    // Takes ownership before the error test, so an API created alongside an error is still
    // destroyed.
    std::unique_ptr<wmfAPI, WmfApiDeleter> api(created);
    if (createError != wmf_E_None || !api)
        return {};

    // The library reads from a buffer of its own; it never writes to it.
    QByteArray buffer(data);
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(buffer.data()), long(buffer.size())) !=
        wmf_E_None)
        return {};
    wmfD_Rect bounds{};
    if (wmf_scan(api.get(), 0, &bounds) != wmf_E_None)
        return {};

    // A placeable metafile is drawn over its frame (device units are points, the frame's top left
    // corner at the origin); a plain one over the extent of its drawing.
    QSize size;
    wmfD_Rect frame = bounds;
    // Example: a frame of 0..1440 at 1440 units per inch is 72 points wide, and at 96 dpi its
    // image is 96 pixels wide.
    if (layout->placeable) {
        size = windowsMetafileSize(data, dpi);
        frame.TL = {0.0f, 0.0f};
        frame.BR = {float((int(layout->right) - layout->left) * 72.0 / layout->inch),
                    float((int(layout->bottom) - layout->top) * 72.0 / layout->inch)};
    } else {
        unsigned int width = 0;
        unsigned int height = 0;
        if (wmf_display_size(api.get(), &width, &height, dpi.width(), dpi.height()) != wmf_E_None)
            return {};
        // Keeps both sides within int range before they go into the QSize.
        if (width > 1000000000u || height > 1000000000u)
            return {};
        size = QSize(int(width), int(height));
    }
    // An empty frame or size has nothing to draw over, so it is refused here rather than passed to
    // the device.
    if (!fitsByteLimit(size) || !(frame.BR.x > frame.TL.x) || !(frame.BR.y > frame.TL.y))
        return {};

    QByteArray png;
    wmf_gd_t* device = WMF_GD_GetData(api.get());
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = appendToByteArray;
    device->bbox = frame;
    device->width = unsigned(size.width());
    device->height = unsigned(size.height());
    if (wmf_play(api.get(), 0, &frame) != wmf_E_None)
        return {};
    // Destroying the API flushes the PNG into png, so it must happen before the bytes are loaded.
    api.reset(); // finishes the output

    QImage image;
    // A PNG whose size differs from the one asked for is refused.
    if (!image.loadFromData(png, "PNG") || image.size() != size)
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
#else
    Q_UNUSED(data);
    Q_UNUSED(dpi);
    return {};
#endif
}

// The size comes from the header frame in hundredths of a millimetre: 2540 units at 96 dpi give 96
// pixels.
QImage readEnhancedMetafile(const QByteArray& data, QSizeF dpi) {
#ifdef ORBELIN_HAVE_EMF
    const auto layout = checkEnhancedMetafile(data);
    if (!layout)
        return {};
    const QSize size = enhancedMetafileSize(data, dpi);
    if (!fitsByteLimit(size))
        return {};

    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    // Only the metafile proper reaches the converter; any bytes after its recorded length are left
    // out.
    QByteArray buffer(data.left(layout->length));
    char* svg = nullptr;
    size_t svgLength = 0;
    const int converted = emf2svg(buffer.data(), size_t(buffer.size()), &svg, &svgLength, &options);
    // The SVG text is malloc'd by the converter and freed here on every path.
    const std::unique_ptr<char, decltype(&std::free)> svgOwner(svg, &std::free);
    if (!converted || !svg || svgLength == 0)
        return {};

    QSvgRenderer renderer(QByteArray(svg, qsizetype(svgLength)));
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_RGB32);
    // A null image means the pixels could not be allocated.
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
#else
    Q_UNUSED(data);
    Q_UNUSED(dpi);
    return {};
#endif
}

} // namespace orbelin
