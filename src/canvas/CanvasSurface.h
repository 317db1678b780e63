#pragma once

#include "engine/ChainDrawer.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

namespace orbelin {

// The persistent image of a picture box: what was drawn, over an optional background picture,
// over the background colour. Sizes are canvas pixels. A surface may be empty (0 x 0); every
// operation then does nothing.
class CanvasSurface {
public:
    CanvasSurface() = default;
    explicit CanvasSurface(QSize size, QRgb backColor = qRgb(255, 255, 255));

    // The size may have a zero side; the image is then null.
    QSize size() const { return size_; }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }

    // The drawing as it stands (drawing over picture over colour), Format_RGB32.
    const QImage& image() const { return image_; }

    // A new size: the part of the drawing that fits is kept, the rest shows the background.
    void resize(QSize size);

    QRgb backColor() const { return backColor_; }
    // The colour the drawing as it stands was wiped to: the background colour at the last wipe, or
    // the one that came with pixels put in by setImage or copyPixels. It differs from backColor()
    // after Undo has brought back a drawing made on an earlier background.
    QRgb paintedBackColor() const { return paintedBackColor_; }
    // The background colour changes and the drawing is wiped to it (the picture stays).
    void setBackColor(QRgb color);
    // The background colour changes for the next wipe; the drawing keeps its pixels.
    void changeBackColor(QRgb color) { backColor_ = color; }

    // The picture becomes the background, the surface takes its size, and the drawing is wiped.
    // A null picture removes it and keeps the size. False when there was no memory for it; the
    // surface is then unchanged.
    bool setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }

    // Wipes the drawing: background colour, then the background picture.
    void clear();

    int penWidth() const { return penWidth_; }
    void setPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }

    // A segment in the given colour with the current pen width; returns the pixels changed.
    QRect drawLine(float x1, float y1, float x2, float y2, QRgb color);
    // Segments drawn one after the other in one pen (the same pixels as drawLine for each);
    // returns the pixels changed.
    QRect drawChains(const std::vector<PenChains>& passes);
    // The same in two steps (see ChainDrawer::begin); nothing else may touch the surface between.
    bool beginDrawingChains(const std::vector<PenChains>& passes, QRect& dirty);
    QRect finishDrawingChains();

    // Replaces the drawing with `pixels` (taking its size), painted on `paintedBack`; the picture
    // and the background colour stay. Used by the undo and redo snapshots, which copy whole images.
    void setImage(const QImage& pixels, QRgb paintedBack);
    // The same for pixels of the drawing's own size and format, copied into the drawing's memory.
    // False, and nothing done, for other pixels.
    bool copyPixels(const QImage& pixels, QRgb paintedBack);

private:
    void paintBackground(QImage& target) const;

    QSize size_{0, 0};
    QImage image_;
    QImage picture_;
    QRgb backColor_ = qRgb(255, 255, 255);
    QRgb paintedBackColor_ = qRgb(255, 255, 255);
    int penWidth_ = 1;
    ChainDrawer chainDrawer_;
};

} // namespace orbelin
