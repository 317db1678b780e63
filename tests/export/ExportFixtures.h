#pragma once

#include "engine/SpiralRecord.h"
#include "engine/SpiralRun.h"
#include "export/ExportScene.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

Q_DECLARE_METATYPE(orbelin::SpiralParameters)

namespace orbelin::test {

// A scene of one canvas with the given drawings drawn in full, each centred on the canvas.
inline ExportScene sceneOf(QSize size, const QList<SpiralParameters>& spirals,
                           QRgb background = qRgb(255, 255, 255)) {
    ExportScene scene;
    scene.size = size;
    scene.background = background;
    for (SpiralParameters s : spirals) {
        s.centerX = size.width() / 2.0;
        s.centerY = size.height() / 2.0;
        scene.drawings.append({s, tracePass(s).segments * spiralPasses(s).size()});
    }
    return scene;
}

// The canvas the engine draws for the scene (the run the window makes, drawing after drawing).
inline QImage canvasOf(const ExportScene& scene) {
    QImage image = sceneBackground(scene);
    for (const DrawnSpiral& d : scene.drawings)
        drawSpiralRun(image, d.spiral);
    return image;
}

inline SpiralParameters gradientSpiral() {
    SpiralParameters s;
    s.type = int(SpiralType::Gradient);
    s.penWidth = 6;
    s.color1 = rgbValue(200, 0, 0);
    s.color2 = rgbValue(0, 0, 255);
    return s;
}

// The default circles as a type 3 drawing coloured along its curve from red to blue, in copies
// each turned by 20 degrees and grown by 5 %.
inline SpiralParameters alongSpiral(Colouring colouring, int copies = 3) {
    SpiralParameters s;
    s.type = int(SpiralType::Shaped);
    s.shape.kind = CurveKindId::Circles;
    s.shape.colouring = colouring;
    s.shape.cycles = 3;
    s.shape.copies = copies;
    s.shape.turnStep = 20;
    s.shape.growStep = 5;
    s.color1 = rgbValue(200, 0, 0);
    s.color2 = rgbValue(0, 0, 255);
    return s;
}

// The largest run the program draws: a gradient of 20 passes, at 100 %, not yet centred.
inline SpiralParameters largestRun() {
    QString error;
    const std::optional<SpiralParameters> s =
        readStrictRecord(QStringLiteral("2; 149; 80; 60; 1; 20; 255; 16711680;"), error);
    return s.value_or(SpiralParameters{});
}

// Renders an SVG file to PNG with rsvg-convert and its default limits; a null image when that
// failed.
inline QImage rasterised(const QString& svg, const QString& png, const QStringList& options = {}) {
    QProcess p;
    p.start(QStringLiteral("rsvg-convert"), options + QStringList{QStringLiteral("-o"), png, svg});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// How many of the drawn pixels of `a` lie within one pixel of a drawn pixel of `b`, as a share.
inline double coveredShare(const QImage& a, const QImage& b, QRgb background, int threshold) {
    auto drawn = [&](const QImage& img, int x, int y) {
        if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
            return false;
        const QRgb p = img.pixel(x, y);
        return std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                   std::abs(qBlue(p) - qBlue(background)) >
               threshold;
    };
    qint64 total = 0, near = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!drawn(a, x, y))
                continue;
            ++total;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = drawn(b, x + dx, y + dy);
            near += found;
        }
    return total ? double(near) / double(total) : 0.0;
}

} // namespace orbelin::test
