// The canvas view: scrolling a large canvas by dragging it, the centre of the first circle,
// pointers and the pop-up menu.
#include "mainwindow/frmOrbelin2.h"

#include "common/Numbers.h"
#include "forms/PictureBox.h"

#include <QCursor>
#include <QFrame>
#include <QMenu>

namespace orbelin {

void frmOrbelin2::CheckScrollable() {
    state_.ScrollableX = picDraw->width() > fradraw->width();
    state_.ScrollableY = picDraw->height() > fradraw->height();
    picDraw->setCursor(state_.ScrollableX || state_.ScrollableY ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void frmOrbelin2::picDraw_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPointF pos) {
    if (state_.SettingCenter || button != Qt::LeftButton)
        return;
    DragX = roundToInt(pos.x());
    DragY = roundToInt(pos.y());
    Dragging = true;
    if (state_.ScrollableX || state_.ScrollableY)
        picDraw->setCursor(Qt::ClosedHandCursor);
}

void frmOrbelin2::picDraw_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF pos) {
    if (buttons != Qt::LeftButton || !Dragging)
        return;
    // The canvas pixel that was grabbed stays under the pointer; the canvas never uncovers the
    // frame on either side and moves only along an axis on which it is larger than the frame.
    int left = picDraw->x();
    int top = picDraw->y();
    if (state_.ScrollableX)
        left = qBound(fradraw->width() - picDraw->width(), left + roundToInt(pos.x()) - DragX, 0);
    if (state_.ScrollableY)
        top = qBound(fradraw->height() - picDraw->height(), top + roundToInt(pos.y()) - DragY, 0);
    if (left != picDraw->x() || top != picDraw->y())
        picDraw->move(left, top);
}

void frmOrbelin2::picDraw_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPointF pos) {
    if (button == Qt::RightButton) {
        mnuPic->exec(picDraw->mapToGlobal(pos.toPoint()));
        refreshPasteItems();
    }
    if (button != Qt::LeftButton)
        return;
    if (state_.SettingCenter) {
        state_.CenterX = pos.x();
        state_.CenterY = pos.y();
        state_.SettingCenter = false;
        CheckScrollable();
        return;
    }
    Dragging = false;
    // The open hand comes back only where the closed hand was shown.
    if (picDraw->cursor().shape() == Qt::ClosedHandCursor)
        picDraw->setCursor(Qt::OpenHandCursor);
}

void frmOrbelin2::mnuSet_Click() {
    state_.SettingCenter = true;
    picDraw->setCursor(Qt::CrossCursor);
}

void frmOrbelin2::mnuCenterPic_Click() {
    centerOnPicture();
}

void frmOrbelin2::centerOnPicture() {
    state_.CenterX = picDraw->pixelSize().width() * 0.5;
    state_.CenterY = picDraw->pixelSize().height() * 0.5;
}

} // namespace orbelin
