#pragma once

#include "canvas/CanvasSurface.h"
#include "common/Colour.h"
#include "common/Twips.h"

#include <QPointF>
#include <QRect>
#include <QWidget>

class QPainter;

namespace orbelin {

// What is shown over the canvas and is never part of it (the preview of the next drawing, the
// crosshair of centre mode): painted after the picture, in screen pixels of the box.
class CanvasOverlay {
public:
    virtual ~CanvasOverlay() = default;
    virtual void paintOverlay(QPainter& painter, QRect exposed, double zoom) = 0;
};

// A picture box: a widget that shows its canvas surface at a zoom (pixel for pixel at 1, with no
// border), repaints only what changed, and reports mouse events at positions on itself
// (CanvasView turns them into canvas pixels). Its outer size and place are also read and written
// in twips; they are the canvas's own, whatever the zoom.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const Twips& twips, QWidget* parent = nullptr);

    CanvasSurface& surface() { return surface_; }
    const CanvasSurface& surface() const { return surface_; }
    const QImage& image() const { return surface_.image(); }

    // The background colour as stored: a plain colour or a system colour reference.
    ColorValue BackColor() const { return backColor_; }
    // Sets it and wipes the drawing to it.
    void setBackColor(ColorValue color);
    // Sets it for the next wipe; the drawing keeps its pixels.
    void changeBackColor(ColorValue color);

    // Assigns a background picture: the box takes its size, the drawing is wiped. A null
    // picture removes it. False (and nothing changed) when there was no memory for it.
    bool setPicture(const QImage& picture);

    int penWidth() const { return surface_.penWidth(); }
    void setPenWidth(int width) { surface_.setPenWidth(width); }

    // Draws into the surface and remembers the changed pixels for the next refresh.
    void drawLine(float x1, float y1, float x2, float y2, QRgb color);
    // The same for many segments: batches in their own pens, one after the other.
    void drawChains(const std::vector<PenChains>& passes);
    // The same in two steps: true when the batches are still being drawn, until
    // finishDrawingChains(). Nothing else may touch the canvas between the two.
    bool beginDrawingChains(const std::vector<PenChains>& passes);
    void finishDrawingChains();
    // Wipes the drawing (the picture stays) and repaints.
    void clear();
    // Shows what was drawn since the last refresh.
    void refresh();
    // Replaces the whole drawing (and size) with `pixels`, painted on `paintedBack` (see
    // CanvasSurface::setImage).
    void setImage(const QImage& pixels, QRgb paintedBack);
    // The same for pixels of the drawing's own size, copied into the memory it has (see
    // CanvasSurface::copyPixels).
    bool copyPixels(const QImage& pixels, QRgb paintedBack);

    // Outer size and place in twips; the pixel size follows the outer size.
    double outerWidth() const;
    double outerHeight() const;
    double left() const;
    double top() const;
    void setOuterWidth(double twips);
    void setOuterHeight(double twips);
    void moveTwips(double left, double top);

    // Pixel size of the drawing area.
    QSize pixelSize() const { return surface_.size(); }
    void setPixelSize(QSize size);

    // Screen pixels per canvas pixel: the box takes the canvas's size at that zoom. Above 1 the
    // pixels are shown as sharp squares, below 1 each screen pixel is the average of the canvas
    // pixels it covers.
    double zoom() const { return zoom_; }
    void setZoom(double factor);

    // What is painted over the canvas (not owned; null for nothing).
    void setOverlay(CanvasOverlay* overlay) { overlay_ = overlay; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void fitWidget();
    // The shrunken view of the canvas needs computing again where the drawing changed.
    void changed(QRect pixels);
    void changedAll();
    // The part of the box that shows in its frame.
    QRect shownPart() const;

    const Twips& twips_;
    CanvasSurface surface_;
    ColorValue backColor_ = kWhite;
    QRect dirty_;
    double zoom_ = 1.0;
    QImage shrunk_;     // the canvas at a zoom below 1
    QRect shrunkStale_; // canvas pixels changed since shrunk_ was computed
    CanvasOverlay* overlay_ = nullptr;
};

} // namespace orbelin
