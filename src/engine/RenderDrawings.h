#pragma once

#include "engine/ChainDrawer.h"
#include "engine/DrawnSpiral.h"
#include "engine/SpiralTracer.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QSize>

#include <vector>

namespace orbelin {

// What lies under the drawings: the canvas's size, its background colour and the picture (a photo
// or a pasted picture) at (0, 0), which may be null.
struct Backdrop {
    QSize size;
    QRgb colour = qRgb(255, 255, 255);
    QImage picture;
};

// The canvas with nothing drawn on it yet: the background colour, then the picture (Format_RGB32),
// exactly as a wiped canvas. Null when there is no memory for it.
QImage renderBackdrop(const Backdrop& backdrop);

// Adds the batches that draw the segments [from, to) of a traced drawing (counted pass after pass),
// one for each pass they reach.
void addTracedBatches(std::vector<PenChains>& batches, const TracedSpiral& drawing, qint64 from, qint64 to);

// Draws the segments [from, to) of a traced drawing onto the image.
void drawTracedSegments(QImage& image, const TracedSpiral& drawing, qint64 from, qint64 to);

// The one renderer of drawings: each shown drawing of the list in turn, every pass of it as far as
// it was drawn, through the driver, onto the image (which holds the backdrop, or the drawings before
// these). A run that drew the same drawings on the same canvas left the same pixels.
void renderDrawings(QImage& image, const QList<DrawnSpiral>& drawings, ChainDrawer& drawer);
void renderDrawings(QImage& image, const QList<DrawnSpiral>& drawings);

// The backdrop with the shown drawings over it; null when there is no memory for the canvas.
QImage renderDrawings(const Backdrop& backdrop, const QList<DrawnSpiral>& drawings);

} // namespace orbelin
