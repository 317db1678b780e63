#pragma once

#include "export/DrawingHistory.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QSize>

namespace orbelin {

// What an export draws: the canvas's size, its background colour and picture, and the drawings of
// its history, everything in canvas pixels with colours as painted.
struct ExportScene {
    QSize size;
    QRgb background = qRgb(255, 255, 255);
    QImage picture; // the photo or pasted picture under the drawings, at (0, 0); may be null
    QList<DrawnSpiral> drawings;
};

// The canvas with nothing drawn on it yet: the background colour, then the picture (Format_RGB32).
// Null when there is no memory for it.
QImage sceneBackground(const ExportScene& scene);

} // namespace orbelin
