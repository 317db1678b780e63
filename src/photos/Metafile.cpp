#include "photos/Metafile.h"

#include "common/Numbers.h"
#include "photos/PictureFile.h"

#include <QPainter>
#include <QtEndian>

#include <cstdlib>
#include <memory>
#include <optional>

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

// Little-endian fields of the data; callers check the bounds first.
quint16 u16(const QByteArray& d, qsizetype at) {
    return qFromLittleEndian<quint16>(d.constData() + at);
}
qint16 i16(const QByteArray& d, qsizetype at) {
    return qFromLittleEndian<qint16>(d.constData() + at);
}
quint32 u32(const QByteArray& d, qsizetype at) {
    return qFromLittleEndian<quint32>(d.constData() + at);
}
qint32 i32(const QByteArray& d, qsizetype at) {
    return qFromLittleEndian<qint32>(d.constData() + at);
}

// A length in the file's units at `unitsPerInch`, in whole pixels at `dpi`; at least 1.
int toPixels(double length, double unitsPerInch, double dpi) {
    const double px = roundHalfEven(length * dpi / unitsPerInch);
    return px < 1.0 ? 1 : px > 1e9 ? 1000000000 : int(px);
}

bool fitsByteLimit(QSize size) {
    return !size.isEmpty() && qint64(size.width()) * size.height() * 4 <= pictureByteLimit();
}

// ---- Windows metafiles ----

constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kWmfHeaderSize = 18;

struct WmfLayout {
    bool placeable = false;
    qint16 left = 0, top = 0, right = 0, bottom = 0; // the placeable frame, logical units
    quint16 inch = 0;                                // logical units per inch
};

// Checks the headers and walks every record: each one lies inside the data, none is larger than
// the header's largest record, and the end-of-file record comes before the data run out.
std::optional<WmfLayout> checkWindowsMetafile(const QByteArray& d) {
    WmfLayout layout;
    qsizetype at = 0;
    if (d.size() >= 4 && u32(d, 0) == kPlaceableKey) {
        if (d.size() < kPlaceableSize)
            return std::nullopt;
        layout.placeable = true;
        layout.left = i16(d, 6);
        layout.top = i16(d, 8);
        layout.right = i16(d, 10);
        layout.bottom = i16(d, 12);
        layout.inch = u16(d, 14);
        if (layout.inch == 0 || layout.right <= layout.left || layout.bottom <= layout.top)
            return std::nullopt;
        at = kPlaceableSize;
    }
    if (d.size() < at + kWmfHeaderSize)
        return std::nullopt;
    const quint16 type = u16(d, at);
    const quint16 headerWords = u16(d, at + 2);
    const quint16 version = u16(d, at + 4);
    const quint32 maxRecordWords = u32(d, at + 12);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return std::nullopt;
    if (maxRecordWords < 3 || qint64(maxRecordWords) * 2 > d.size())
        return std::nullopt;
    at += kWmfHeaderSize;
    while (at + 6 <= d.size()) {
        const quint32 words = u32(d, at);
        const quint16 function = u16(d, at + 4);
        if (words < 3 || words > maxRecordWords || qint64(words) * 2 > d.size() - at)
            return std::nullopt;
        if (function == 0)
            return layout;
        at += qsizetype(words) * 2;
    }
    return std::nullopt;
}

#ifdef ORBELIN_HAVE_WMF
int appendToByteArray(void* context, char* buffer, int length) {
    static_cast<QByteArray*>(context)->append(buffer, length);
    return length;
}

struct WmfApiDeleter {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};
#endif

// ---- Enhanced metafiles ----

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmfSignature = 0x464D4520u; // " EMF"
constexpr qsizetype kEmfHeaderMin = 88;

struct EmfLayout {
    qint32 left = 0, top = 0, right = 0, bottom = 0; // the frame, hundredths of a millimetre
    qsizetype length = 0;                            // bytes of the metafile proper
};

std::optional<EmfLayout> checkEnhancedMetafile(const QByteArray& d) {
    if (d.size() < kEmfHeaderMin || u32(d, 0) != kEmrHeader || u32(d, 40) != kEmfSignature)
        return std::nullopt;
    const quint32 headerSize = u32(d, 4);
    const quint32 totalBytes = u32(d, 48);
    if (headerSize < kEmfHeaderMin || headerSize % 4 != 0 || totalBytes < headerSize ||
        totalBytes > quint64(d.size()))
        return std::nullopt;
    EmfLayout layout;
    layout.left = i32(d, 24);
    layout.top = i32(d, 28);
    layout.right = i32(d, 32);
    layout.bottom = i32(d, 36);
    layout.length = qsizetype(totalBytes);
    if (qint64(layout.right) <= layout.left || qint64(layout.bottom) <= layout.top)
        return std::nullopt;
    qsizetype at = 0;
    while (at + 8 <= layout.length) {
        const quint32 type = u32(d, at);
        const quint32 size = u32(d, at + 4);
        if (size < 8 || size % 4 != 0 || size > quint64(layout.length - at))
            return std::nullopt;
        if (type == kEmrEof)
            return layout;
        at += qsizetype(size);
    }
    return std::nullopt;
}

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

QSize windowsMetafileSize(const QByteArray& data, QSizeF dpi) {
    const auto layout = checkWindowsMetafile(data);
    if (!layout || !layout->placeable)
        return {};
    return {toPixels(int(layout->right) - layout->left, layout->inch, dpi.width()),
            toPixels(int(layout->bottom) - layout->top, layout->inch, dpi.height())};
}

QSize enhancedMetafileSize(const QByteArray& data, QSizeF dpi) {
    const auto layout = checkEnhancedMetafile(data);
    if (!layout)
        return {};
    constexpr double hundredthsOfMmPerInch = 2540.0;
    return {toPixels(double(layout->right) - layout->left, hundredthsOfMmPerInch, dpi.width()),
            toPixels(double(layout->bottom) - layout->top, hundredthsOfMmPerInch, dpi.height())};
}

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
        if (width > 1000000000u || height > 1000000000u)
            return {};
        size = QSize(int(width), int(height));
    }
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
    api.reset(); // finishes the output

    QImage image;
    if (!image.loadFromData(png, "PNG") || image.size() != size)
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
#else
    Q_UNUSED(data);
    Q_UNUSED(dpi);
    return {};
#endif
}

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
    QByteArray buffer(data.left(layout->length));
    char* svg = nullptr;
    size_t svgLength = 0;
    const int converted = emf2svg(buffer.data(), size_t(buffer.size()), &svg, &svgLength, &options);
    const std::unique_ptr<char, decltype(&std::free)> svgOwner(svg, &std::free);
    if (!converted || !svg || svgLength == 0)
        return {};

    QSvgRenderer renderer(QByteArray(svg, qsizetype(svgLength)));
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_RGB32);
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
