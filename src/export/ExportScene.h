#pragma once

#include "engine/DrawnSpiral.h"
#include "engine/RenderDrawings.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QSize>

namespace orbelin {

// What an export draws: the canvas's size, its background colour and picture, and the drawings it
// shows, everything in canvas pixels with colours as painted. The design written with it keeps
// every drawing of the document, hidden ones marked (`designDrawings`; when empty, the drawings
// shown are all there are).
struct ExportScene {
    QSize size;
    QRgb background = qRgb(255, 255, 255);
    QImage picture; // the photo or pasted picture under the drawings, at (0, 0); may be null
    QList<DrawnSpiral> drawings;
    QList<DrawnSpiral> designDrawings;

    Backdrop backdrop() const { return {size, background, picture}; }
};

// The canvas with nothing drawn on it yet: the background colour, then the picture (Format_RGB32).
// Null when there is no memory for it.
QImage sceneBackground(const ExportScene& scene);

// The canvas with the scene's drawings: what the window shows for the same document.
QImage renderScene(const ExportScene& scene);

} // namespace orbelin
