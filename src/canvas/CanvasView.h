#pragma once

#include "common/SharedState.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

class QWidget;

namespace orbelin {

class PictureBox;

// The canvas as it is seen in its frame: where the picture box stands (a canvas larger than the
// frame is scrolled by dragging it or with the mouse wheel, and comes back when the frame grows),
// the pointer over it, and the choice of the first circle's centre by a click.
//
// Every position on the picture box is turned into a canvas pixel by canvasPixel(), and a canvas
// pixel back into a position by boxPosition(); every place of the canvas in the frame goes
// through one clamp rule, clampedOffset().
class CanvasView : public QObject {
    Q_OBJECT
public:
    CanvasView(PictureBox& canvas, QWidget& frame, SharedState& state);

    // The canvas pixel under a position on the picture box, and the position of a canvas pixel.
    // The box shows the canvas pixel for pixel.
    QPointF canvasPixel(QPointF boxPos) const { return boxPos; }
    QPointF boxPosition(QPointF pixel) const { return pixel; }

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
    // Set centre: the next left click on the canvas puts the first circle's centre there.
    void startSettingCenter();
    // Centre picture: the first circle's centre in the middle of the canvas.
    void centerOnPicture();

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the canvas towards `offset` (its top left inside the frame), held by the clamp rule;
    // false when it does not move.
    bool scrollTo(QPoint offset);

    PictureBox& canvas_;
    QWidget& frame_;
    SharedState& state_;
};

} // namespace orbelin
