#pragma once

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

// Renders an SVG file to PNG with rsvg-convert; a null image when that failed.
inline QImage rasterised(const QString& svg, const QString& png) {
    QProcess p;
    p.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, svg});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

} // namespace orbelin::test
