#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/CanvasView.h"
#include "canvas/PictureBox.h"
#include "colour/frmColor.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Sends a mouse event to the canvas at a canvas pixel, with the given buttons held.
void mouse(PictureBox* canvas, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(pos), canvas->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &e);
}

// Drags with the left button from one canvas pixel, moving the pointer by the given window
// offsets; each step is given relative to where the canvas then is, as a real pointer is.
void drag(PictureBox* canvas, QPoint from, const QList<QPoint>& windowOffsets) {
    const QPoint start = canvas->mapTo(canvas->window(), from);
    mouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint& d : windowOffsets)
        mouse(canvas, QEvent::MouseMove, canvas->mapFrom(canvas->window(), start + d), Qt::NoButton,
              Qt::LeftButton);
}

void wheel(QWidget* canvas, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(10, 10);
    QWheelEvent e(at, canvas->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(canvas, &e);
}

} // namespace

class tst_CanvasView : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    void canvasThatFitsNeverMoves() {
        MainWindowFixture f;
        f.makeImage(QSize(200, 150));
        PictureBox* canvas = f.window->picDraw;
        QVERIFY(!f.state.ScrollableX && !f.state.ScrollableY);
        QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
        drag(canvas, QPoint(50, 50), {QPoint(-30, -20), QPoint(40, 40)});
        QVERIFY(f.window->canvasView().Dragging);
        QCOMPARE(canvas->pos(), QPoint(0, 0));
        QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
        mouse(canvas, QEvent::MouseButtonRelease, QPoint(50, 50), Qt::LeftButton, Qt::NoButton);
        QVERIFY(!f.window->canvasView().Dragging);
    }

    // The system colours change (a new desktop theme) while a drawing is on a canvas of the window
    // colour: the drawing keeps its pixels, and a later wipe uses the new colour.
    void themeChangeKeepsDrawing() {
        MainWindowFixture f;
        f.makeImage(QSize(200, 150));
        PictureBox* canvas = f.window->picDraw;
        canvas->drawLine(10.0f, 10.0f, 150.0f, 120.0f, qRgb(200, 0, 0));
        const QImage drawn = canvas->image().copy();
        QPalette dark = canvas->palette();
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        dark.setColor(QPalette::Base, QColor(40, 40, 40));
        canvas->setPalette(dark);
        QCOMPARE(canvas->image(), drawn);
        canvas->clear();
        QCOMPARE(canvas->image().pixel(0, 0), qRgb(40, 40, 40));
    }

    // The grabbed pixel stays under the pointer: each step moves the canvas by the pointer's own
    // distance, with no creeping when the pointer rests.
    void dragFollowsTheHand() {
        MainWindowFixture f;
        f.makeImage(QSize(1200, 900));
        PictureBox* canvas = f.window->picDraw;
        QVERIFY(f.state.ScrollableX && f.state.ScrollableY);
        QCOMPARE(canvas->cursor().shape(), Qt::OpenHandCursor);

        const QPoint start = canvas->mapTo(f.window.get(), QPoint(300, 300));
        mouse(canvas, QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(canvas->cursor().shape(), Qt::ClosedHandCursor);
        for (const QPoint& d : {QPoint(-30, -20), QPoint(-30, -20), QPoint(-100, -60)}) {
            mouse(canvas, QEvent::MouseMove, canvas->mapFrom(f.window.get(), start + d), Qt::NoButton,
                  Qt::LeftButton);
            QCOMPARE(canvas->pos(), d);
            QCOMPARE(canvas->mapFrom(f.window.get(), start + d), QPoint(300, 300));
        }
        mouse(canvas, QEvent::MouseButtonRelease, QPoint(300, 300), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(canvas->cursor().shape(), Qt::OpenHandCursor);
        QCOMPARE(canvas->pos(), QPoint(-100, -60));
    }

    // The canvas never uncovers the frame: it stops at the frame's left/top and at its right/bottom.
    void dragClamps() {
        MainWindowFixture f;
        f.makeImage(QSize(1200, 900));
        PictureBox* canvas = f.window->picDraw;
        QFrame* frame = f.window->fradraw;
        drag(canvas, QPoint(300, 300), {QPoint(50, 50)});
        QCOMPARE(canvas->pos(), QPoint(0, 0));
        mouse(canvas, QEvent::MouseButtonRelease, QPoint(300, 300), Qt::LeftButton, Qt::NoButton);
        drag(canvas, QPoint(300, 300), {QPoint(-5000, -5000)});
        QCOMPARE(canvas->pos(), QPoint(frame->width() - 1200, frame->height() - 900));
    }

    // Only an axis on which the canvas is larger than its frame scrolls.
    void dragAlongScrollableAxisOnly() {
        MainWindowFixture f;
        f.makeImage(QSize(1200, 100));
        PictureBox* canvas = f.window->picDraw;
        QVERIFY(f.state.ScrollableX && !f.state.ScrollableY);
        drag(canvas, QPoint(300, 50), {QPoint(-40, -30)});
        QCOMPARE(canvas->pos(), QPoint(-40, 0));
    }

    void growingFrameBringsCanvasBack() {
        MainWindowFixture f;
        f.makeImage(QSize(700, 500));
        PictureBox* canvas = f.window->picDraw;
        drag(canvas, QPoint(300, 300), {QPoint(-5000, -5000)});
        mouse(canvas, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
        QVERIFY(canvas->x() < 0 && canvas->y() < 0);
        f.window->resize(f.window->width() + 100, f.window->height() + 50);
        // The right and bottom edges meet the frame's as it grows.
        QCOMPARE(canvas->x() + canvas->width(), f.window->fradraw->width());
        QCOMPARE(canvas->y() + canvas->height(), f.window->fradraw->height());
        f.window->resize(1400, 1000);
        QCOMPARE(canvas->pos(), QPoint(0, 0));
        QVERIFY(!f.state.ScrollableX && !f.state.ScrollableY);
        QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
    }

    // The wheel scrolls a canvas larger than its frame: down and up, Shift+wheel or a sideways
    // wheel across; never uncovering the frame.
    void wheelScrollsALargeCanvas() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(1200, 900));
        PictureBox* canvas = w.picDraw;
        const int step = QApplication::wheelScrollLines() * 20;
        QCOMPARE(canvas->pos(), QPoint(0, 0));
        wheel(canvas, QPoint(0, -120));
        QCOMPARE(canvas->pos(), QPoint(0, -step));
        wheel(canvas, QPoint(0, -120), Qt::ShiftModifier);
        QCOMPARE(canvas->pos(), QPoint(-step, -step));
        wheel(canvas, QPoint(-120, 0));
        QCOMPARE(canvas->pos(), QPoint(-2 * step, -step));
        wheel(canvas, QPoint(0, 120));
        wheel(canvas, QPoint(0, 120));
        QCOMPARE(canvas->pos(), QPoint(-2 * step, 0));
        for (int i = 0; i < 100; ++i) {
            wheel(canvas, QPoint(0, -120));
            wheel(canvas, QPoint(0, -120), Qt::ShiftModifier);
        }
        QCOMPARE(canvas->pos(), QPoint(w.fradraw->width() - 1200, w.fradraw->height() - 900));
        w.colorWindow().close();
    }

    void wheelLeavesACanvasThatFits() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(100, 80));
        wheel(w.picDraw, QPoint(0, -120));
        wheel(w.picDraw, QPoint(0, -120), Qt::ShiftModifier);
        QCOMPARE(w.picDraw->pos(), QPoint(0, 0));
        w.colorWindow().close();
    }

    void setCentreByClick() {
        MainWindowFixture f;
        f.makeImage(QSize(1200, 900));
        frmOrbelin2& w = *f.window;
        w.mnuSet->trigger();
        QVERIFY(f.state.SettingCenter);
        QCOMPARE(w.picDraw->cursor().shape(), Qt::CrossCursor);
        // A left press in centre mode starts no drag.
        mouse(w.picDraw, QEvent::MouseButtonPress, QPoint(100, 50), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(!w.canvasView().Dragging);
        mouse(w.picDraw, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.picDraw->pos(), QPoint(0, 0));
        mouse(w.picDraw, QEvent::MouseButtonRelease, QPoint(100, 50), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(f.state.CenterX, 100.0);
        QCOMPARE(f.state.CenterY, 50.0);
        QVERIFY(!f.state.SettingCenter);
        QCOMPARE(w.picDraw->cursor().shape(), Qt::OpenHandCursor);
    }

    void setCentreFromToolbarAndDropDown() {
        MainWindowFixture f;
        f.makeImage(QSize(320, 240));
        frmOrbelin2& w = *f.window;
        w.Buttons(ToolbarButton::Center)->trigger();
        QVERIFY(f.state.SettingCenter);
        f.state.SettingCenter = false;
        w.findChild<QAction*>(QStringLiteral("tbrMenuSet"))->trigger();
        QVERIFY(f.state.SettingCenter);
        f.state.CenterX = f.state.CenterY = 0;
        w.findChild<QAction*>(QStringLiteral("tbrMenuCenter"))->trigger();
        QCOMPARE(f.state.CenterX, 160.0);
        QCOMPARE(f.state.CenterY, 120.0);
        f.state.CenterX = f.state.CenterY = 0;
        w.mnuCenterPic->trigger();
        QCOMPARE(f.state.CenterX, 160.0);
        QCOMPARE(f.state.CenterY, 120.0);
    }

    // A right click opens the pop-up menu (centre mode stays on) and the paste items follow the
    // clipboard when it closes.
    void popupMenu() {
        MainWindowFixture f;
        f.makeImage(QSize(320, 240));
        frmOrbelin2& w = *f.window;
        w.mnuSet->trigger();
        QApplication::clipboard()->setText(QStringLiteral("text"));
        w.refreshPasteItems();
        QVERIFY(!w.mnuPaste->isEnabled());
        QImage picture(3, 3, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QApplication::clipboard()->setImage(picture);

        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = popup == w.mnuPic;
                popup->close();
            }
        });
        mouse(w.picDraw, QEvent::MouseButtonPress, QPoint(20, 20), Qt::RightButton, Qt::RightButton);
        mouse(w.picDraw, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::RightButton, Qt::NoButton);
        QVERIFY(shown);
        QVERIFY(f.state.SettingCenter);
        QVERIFY(w.mnuPaste->isEnabled());
        QVERIFY(w.mnuPicPaste->isEnabled());
    }
};

ORBELIN_TEST(tst_CanvasView)
#include "tst_CanvasView.moc"
