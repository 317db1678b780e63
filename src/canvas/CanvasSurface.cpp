/*
 * Keeps the canvas image consistent with its background colour and picture. Resizing, setPicture
 * and setImage replace the image, while clear and setBackColor repaint it from the colour and then
 * the picture. Drawing goes to the segment rasteriser or the chain drawer, and each returns the
 * changed rectangle. paintedBackColor_ tracks the colour the current pixels were wiped to, so it
 * is updated on every wipe, every image replacement and every copy.
 */
#include "canvas/CanvasSurface.h"

#include "engine/LargeImage.h"
#include "engine/Rasteriser.h"

#include <QPainter>

namespace orbelin {

CanvasSurface::CanvasSurface(QSize size, QRgb backColor)
    : backColor_(backColor), paintedBackColor_(backColor) {
    resize(size);
}

void CanvasSurface::paintBackground(QImage& target) const {
    if (target.isNull())
        return;
    target.fill(backColor_);
    if (!picture_.isNull()) {
        QPainter p(&target);
        p.drawImage(0, 0, picture_);
    }
}

void CanvasSurface::resize(QSize size) {
    // Negative sides become zero, so QSize(-5, 10) becomes (0, 10), which is empty and leaves a
    // null image.
    size = size.expandedTo(QSize(0, 0));
    if (size == size_)
        return;
    QImage next;
    if (!size.isEmpty()) {
        next = largeImage(size); // huge pages for a large canvas, where the system allows
        if (next.isNull())
            return; // out of memory: keep the surface as it was
        // The new image is painted with the background first; the old drawing then goes on top at
        // the corner. Growing 100x100 to 200x50 keeps the top 100x50 and shows the background
        // elsewhere.
        paintBackground(next);
        if (image_.isNull()) {
            paintedBackColor_ = backColor_; // nothing kept: all of it is newly wiped
        } else {
            QPainter p(&next);
            // Source mode copies the old pixels as they are rather than blending them over the
            // fresh background.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, image_);
        }
    }
    // For an empty size, next is still null here, so the image becomes null.
    image_ = next;
    size_ = size;
}

void CanvasSurface::setBackColor(QRgb color) {
    backColor_ = color;
    clear();
}

bool CanvasSurface::setPicture(const QImage& picture) {
    if (picture.isNull()) {
        picture_ = QImage();
    } else {
        // Transparent parts of a picture (icons, cursors, gifs) show the background colour.
        QImage converted = picture.convertToFormat(
            picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        // Both images are allocated before any member changes, so a failure leaves the surface
        // exactly as it was.
        QImage next(converted.size(), QImage::Format_RGB32);
        if (converted.isNull() || next.isNull())
            return false; // out of memory: the surface stays as it was
        picture_ = converted;
        // The surface takes the picture's size, and the old drawing is dropped; clear() below
        // paints the new one.
        image_ = next;
        size_ = image_.size();
    }
    clear();
    return true;
}

void CanvasSurface::clear() {
    paintBackground(image_);
    paintedBackColor_ = backColor_;
}

QRect CanvasSurface::drawLine(float x1, float y1, float x2, float y2, QRgb color) {
    return drawSegment(image_, x1, y1, x2, y2, penWidth_, color);
}

bool CanvasSurface::copyPixels(const QImage& pixels, QRgb paintedBack) {
    // On a size or format mismatch, paintedBackColor_ is left untouched along with the pixels.
    if (!copyPixelsInPlace(pixels, image_))
        return false;
    paintedBackColor_ = paintedBack;
    return true;
}

QRect CanvasSurface::drawChains(const std::vector<PenChains>& passes) {
    return chainDrawer_.draw(image_, passes);
}

bool CanvasSurface::beginDrawingChains(const std::vector<PenChains>& passes, QRect& dirty) {
    return chainDrawer_.begin(image_, passes, dirty);
}

QRect CanvasSurface::finishDrawingChains() {
    return chainDrawer_.finish();
}

void CanvasSurface::setImage(const QImage& pixels, QRgb paintedBack) {
    // Null pixels give a null image and a 0 x 0 size.
    image_ = pixels.isNull() ? QImage() : pixels.convertToFormat(QImage::Format_RGB32);
    size_ = image_.size();
    paintedBackColor_ = paintedBack;
}

} // namespace orbelin
