#pragma once

#include "canvas/PictureBox.h"
#include "canvas/PreviewCurve.h"
#include "common/SharedState.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

#include <memory>
#include <optional>

class QKeyEvent;
class QWidget;

namespace orbelin {

// The canvas as it is seen in its frame: where the picture box stands (a canvas larger than the
// frame is scrolled by dragging it, with the mouse wheel or the keyboard, and comes back when the
// frame grows), its zoom, the pointer over it, the choice of the first circle's centre by a click
// or by the keyboard, and the preview of the next drawing over it. Nothing of this reaches the
// picture.
//
// Every position on the picture box is turned into a canvas pixel by canvasPixel(), and a canvas
// pixel back into a position by boxPosition(); every place of the canvas in the frame goes
// through one clamp rule, clampedOffset().
class CanvasView : public QObject, private CanvasOverlay {
    Q_OBJECT
public:
    CanvasView(PictureBox& canvas, QWidget& frame, SharedState& state);

    // The canvas pixel under a position on the picture box (fractions within the pixel kept), and
    // the position of a canvas pixel's top left corner.
    QPointF canvasPixel(QPointF boxPos) const { return boxPos / zoom(); }
    QPointF boxPosition(QPointF pixel) const { return pixel * zoom(); }
    // The whole canvas pixel under a position: the one mapping of a pointer to a pixel, at every
    // zoom and scale factor (rounded down, never to the nearest).
    QPoint pixelAt(QPointF boxPos) const;
    // The canvas pixel a click at a position chooses as the centre: the pixel under the pointer.
    QPointF centerPixel(QPointF boxPos) const;

    // The one clamp rule: the canvas's offset (its left or top inside the frame) along an axis on
    // which it is `canvasLength` long in a frame `frameLength` long. A canvas larger than the frame
    // never uncovers it (its offset stays between frameLength - canvasLength and 0); one that fits
    // stands at 0.
    static int clampedOffset(int offset, int canvasLength, int frameLength);

    // Whether the canvas can be scrolled either way (ScrollableX, ScrollableY), and the pointer
    // that says so: the open hand over a canvas larger than its frame, the arrow otherwise.
    void CheckScrollable();
    // The frame has a new size: a canvas scrolled away moves back so that it covers as much of
    // the frame as it can.
    void pullBack();
    // Set centre: the next left click on the canvas puts the first circle's centre there; the
    // keyboard may move a crosshair and place it with Enter instead.
    void startSettingCenter();
    // Centre picture: the first circle's centre in the middle of the canvas.
    void centerOnPicture();

    // Zoom: screen pixels per canvas pixel (1 is 100 %). Zooming keeps the canvas pixel at
    // `anchor` (a point of the frame) where it is; without one, the middle of the frame.
    double zoom() const { return canvas_.zoom(); }
    void setZoom(double factor);
    void setZoom(double factor, QPoint anchor);
    void zoomIn();
    void zoomOut();
    // Fit to Window: the largest zoom at which the canvas fits, the canvas in the middle of the
    // frame (until the zoom changes again).
    void zoomToFit();
    void zoomActual() { setZoom(1.0); }
    // A new canvas larger than its frame is fitted to it, or shows the first circle's centre in
    // the middle of the frame.
    void showNewCanvas(bool fitWhenLarger);

    // The preview of the next drawing: its spiral (traced once per curve), whether it is wanted,
    // and whether a run is drawing (which hides it until the run ends; after that it stays hidden
    // until the next drawing's parameters change).
    void setNextDrawing(const SpiralParameters& spiral);
    void setPreviewShown(bool shown);
    bool previewShown() const { return previewShown_; }
    void setPreviewSuspended(bool suspended);
    // Whether the preview shows now, and the points it shows.
    bool previewVisible() const;
    const PreviewPath* previewPath() const { return path_.get(); }
    const PreviewCurve& previewCurve() const { return curve_; }

    // The outline of a drawing chosen in the Drawings panel, shown over the canvas in the
    // highlight colour (none when null).
    void setOutline(const std::optional<SpiralParameters>& spiral);
    const PreviewPath* outlinePath() const { return outline_.get(); }

    // The keyboard's crosshair in centre mode (a canvas pixel).
    QPoint crosshair() const { return crosshair_; }

    // The canvas's mouse handlers (positions on the picture box).
    void picDraw_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pos);
    void picDraw_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pos);
    void picDraw_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pos);

    // The drag: the canvas pixel at which the left button went down, and whether it is held.
    qint32 DragX = 0;
    qint32 DragY = 0;
    bool Dragging = false;

signals:
    // The right button was released over the canvas at `globalPos`: time for the pop-up menu.
    void popupRequested(QPoint globalPos);
    // The first circle's centre was chosen on the canvas (by a click or by Enter).
    void centerChosen();
    void zoomChanged(double factor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the canvas towards `offset` (its top left inside the frame), held by the clamp rule;
    // false when it does not move.
    bool scrollTo(QPoint offset);
    bool wheel(QEvent* event);
    bool key(QKeyEvent* event);
    void placeCenter(QPointF pixel);
    // Moves the crosshair to a canvas pixel (held inside the canvas); a move by the keys scrolls
    // it into sight (one by the pointer never moves the canvas under it).
    void moveCrosshair(QPoint pixel, bool reveal);
    void paintOverlay(QPainter& painter, QRect exposed, double zoom) override;
    void paintFocusFrame();
    // Repaints where a preview's line lies (on the box), and nothing else of the canvas.
    void updatePreviewArea(const PreviewPath* path);

    PictureBox& canvas_;
    QWidget& frame_;
    SharedState& state_;
    QPoint grab_;       // where on the box the left button went down
    int wheelZoom_ = 0; // eighths of a degree of Ctrl+wheel not yet turned into a zoom step

    PreviewCurve curve_;
    std::shared_ptr<const PreviewPath> path_;
    SpiralParameters next_;
    bool hasNext_ = false;
    bool previewShown_ = true;
    bool previewSuspended_ = false;
    bool centred_ = false;     // fitted: a canvas that fits the frame stands in its middle
    bool previewHeld_ = false; // a drawing has just ended and nothing of the next one changed
    QPoint crosshair_;
    bool crosshairShown_ = false;
    std::shared_ptr<const PreviewPath> outline_;
};

} // namespace orbelin
