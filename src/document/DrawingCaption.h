#pragma once

#include "engine/DrawnSpiral.h"

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

namespace orbelin {

// A drawing in a few words, as the Drawings panel names it:
// "Gradient · 149 / 80 · offset 60 · outside · width 20", with " · stopped" for a run that was
// stopped before its end.
QString drawingCaption(const DrawnSpiral& drawing);

// A small picture of the drawing's curve in its colours, the whole curve fitted into `size` on
// `background`, smoothed.
QImage drawingThumbnail(const DrawnSpiral& drawing, QSize size, QRgb background);

} // namespace orbelin
