// The main window's events from the window system: resize, move, state changes, the first show and
// the close request.
#include "mainwindow/frmOrbelin2.h"

#include <QCloseEvent>
#include <QScreen>

namespace orbelin {

void frmOrbelin2::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmOrbelin2::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window manager moves the window apart from resizing it (a maximised window's new
    // size may come while it still stands at its old place): the colour window follows the
    // main window's final frame.
    if (colorWindow_)
        placeColorWindow();
}

void frmOrbelin2::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The window manager may report the new size before the new state (maximised or
    // restored): the layout and the colour window follow both.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmOrbelin2::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!centredOnce_) {
        centredOnce_ = true;
        if (const QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
}

void frmOrbelin2::closeEvent(QCloseEvent* event) {
    if (Form_Unload()) {
        saveWindowLayout();
        event->accept();
    } else
        event->ignore();
}

} // namespace orbelin
