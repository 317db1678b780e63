/*
 * Qt Test cases for the main window's canvas zoom, scrolling, focus frame and centre placement.
 * Each case builds a MainWindowFixture and makes an image. It then drives the window the way a
 * user would: shortcuts go to the focused widget, and mouse and wheel events go to picDraw.
 * Finally it checks the zoom factor, the lblZoom text, picDraw's position inside fradraw and the
 * state's centre fields. Expected values come from the pure functions in the zoom namespace
 * (percentText, shownSize, shownRect, stepIn, fitting), so the tests check the window against them
 * rather than against fixed pixel counts. cleanup requires each case to leave no live top-level
 * widget.
 */
#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/CanvasView.h"
#include "canvas/PictureBox.h"
#include "canvas/Zoom.h"
#include "colour/frmColor.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "photos/Photos.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Presses a shortcut as a person does: to the window, with the focus where it is.
void press(frmOrbelin2& w, QKeyCombination keys) {
    // When no widget has focus, the key goes to the window itself, so it is still delivered rather
    // than dropped.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

// Zooms in or out with the View menu's shortcuts until the status line shows `percent`.
void zoomTo(frmOrbelin2& w, double factor) {
    // Each shortcut press moves one rung up or down the zoom ladder. The cap of 40 presses ends
    // the loop even if the factor is never reached exactly, and the label check below then reports
    // the mismatch.
    for (int i = 0; i < 40 && w.canvasView().zoom() != factor; ++i)
        press(w, w.canvasView().zoom() < factor ? QKeyCombination(Qt::CTRL, Qt::Key_Equal)
                                                : QKeyCombination(Qt::CTRL, Qt::Key_Minus));
    // Compares the label text rather than the factor, so every call also checks that the status
    // line follows the zoom.
    QCOMPARE(w.lblZoom->text(), zoom::percentText(factor));
}

// Sends a synthetic mouse event straight to the widget at a widget-local position. The caller
// gives both the button that changed and the buttons held, so a drag can be built as a press,
// moves with the button held, and a release with nothing held.
void mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

// One notch is an angle delta of 120. Positive notches turn the wheel away from the user, which
// the zoom tests expect to zoom in. Ctrl is the only modifier set.
void ctrlWheel(QWidget* widget, QPoint at, int notches) {
    QWheelEvent e(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches),
                  Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &e);
}

// The canvas pixel shown at a point of the frame.
QPointF pixelAt(frmOrbelin2& w, QPoint inFrame) {
    // picDraw sits inside fradraw, shifted by the scroll offset. Subtracting its position turns a
    // frame point into a picDraw point, and canvasPixel then maps that point through the zoom.
    return w.canvasView().canvasPixel(QPointF(inFrame - w.picDraw->pos()));
}

} // namespace

class tst_Zoom : public QObject {
    Q_OBJECT
private slots:
    // Each test must destroy its fixture's windows. A top-level widget left alive fails the test
    // here.
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // Under a scale factor s the window system hands the pointer over device pixel d to the
    // program at the position d / s. Each device pixel chooses, as the centre, the canvas pixel it
    // shows, at every scale factor and zoom: the pixel whose square holds the device pixel's
    // corner, never the nearest one.
    void devicePixelChoosesTheCanvasPixelItShows_data() {
        // Each row gives a screen scale factor, a zoom, a device pixel on the diagonal, and the
        // canvas pixel it must choose as the centre.
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("pixel");
        const struct {
            double scale;
            double zoom;
            QList<QPair<int, int>> devicePixels;
        } rows[] = {{1.0, 1.0, {{49, 49}, {50, 50}, {51, 51}}},
                    {1.25, 1.0, {{62, 49}, {63, 50}, {64, 51}}},
                    {1.5, 1.0, {{74, 49}, {75, 50}, {76, 50}, {77, 51}}},
                    {2.0, 1.0, {{99, 49}, {100, 50}, {101, 50}, {102, 51}}},
                    {1.0, 2.0, {{99, 49}, {100, 50}, {101, 50}, {102, 51}}},
                    {1.25, 2.0, {{124, 49}, {125, 50}, {126, 50}, {127, 50}, {128, 51}}},
                    {1.5, 2.0, {{149, 49}, {150, 50}, {151, 50}, {152, 50}, {153, 51}}},
                    {2.0, 2.0, {{199, 49}, {200, 50}, {201, 50}, {202, 50}, {203, 50}, {204, 51}}},
                    {2.0, 0.5, {{49, 49}, {50, 50}, {51, 51}}},
                    {1.5, 0.5, {{37, 49}, {38, 50}, {39, 52}}}};
        // Flattens each (scale, zoom) group into one test row per device pixel. For example, scale
        // 1.5, zoom 2, device 149 gives the logical position 149 / 1.5 ≈ 99.33 and the canvas
        // position 49.67, so the pixel is 49. Device 150 lands exactly on 50.
        for (const auto& r : rows)
            for (const auto& [device, pixel] : r.devicePixels)
                QTest::addRow("scale %g, zoom %g, device pixel %d", r.scale, r.zoom, device)
                    << r.scale << r.zoom << device << pixel;
    }
    void devicePixelChoosesTheCanvasPixelItShows() {
        QFETCH(double, scale);
        QFETCH(double, zoom);
        QFETCH(int, device);
        QFETCH(int, pixel);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(200, 150));
        // The zoom is set before set-centre mode begins, because Ctrl+E on the next line enters
        // that mode.
        zoomTo(w, zoom);
        press(w, QKeyCombination(Qt::CTRL, Qt::Key_E));
        QVERIFY(f.state.SettingCenter);
        // The device pixel (device, device) of the canvas's picture, as the window system hands it on.
        const QPointF at(device / scale, device / scale);
        // A press and then a release at the same point. The release ends set-centre mode, as the
        // check below shows.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press holds LeftButton and the release holds nothing, matching a real click.
            QMouseEvent e(type, at, w.picDraw->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w.picDraw, &e);
        }
        QVERIFY(!f.state.SettingCenter);
        // Both coordinates expect the same pixel because the device point lies on the diagonal.
        QCOMPARE(f.state.CenterX, double(pixel));
        QCOMPARE(f.state.CenterY, double(pixel));
    }

    void ladderAndLimits_data() {
        QTest::addColumn<QList<int>>("keys"); // +1 Zoom In, -1 Zoom Out, 0 Actual Size
        QTest::addColumn<double>("zoom");
        // In once from 100 % gives 2, and three times gives 4.
        QTest::newRow("in once") << QList<int>{1} << 2.0;
        QTest::newRow("in three times") << QList<int>{1, 1, 1} << 4.0;
        // One step out from 100 % gives 2/3, not 1/2. Four steps give 1/4.
        QTest::newRow("out once") << QList<int>{-1} << 2.0 / 3;
        QTest::newRow("out four times") << QList<int>{-1, -1, -1, -1} << 0.25;
        // Twenty presses run past either end, so these rows check that the ladder stops at 32 and
        // at 0.0625.
        QTest::newRow("up to the top and beyond") << QList<int>(20, 1) << 32.0;
        QTest::newRow("down to the bottom and beyond") << QList<int>(20, -1) << 0.0625;
        // Ctrl+1 returns to 100 % from any zoom.
        QTest::newRow("in, then actual size") << QList<int>{1, 1, 0} << 1.0;
    }
    void ladderAndLimits() {
        QFETCH(QList<int>, keys);
        QFETCH(double, zoom);
        MainWindowFixture f;
        f.makeImage(QSize(300, 200));
        frmOrbelin2& w = *f.window;
        // A freshly made image starts at actual size.
        QCOMPARE(w.lblZoom->text(), QStringLiteral("100 %"));
        for (int k : keys)
            press(w, k > 0   ? QKeyCombination(Qt::CTRL, Qt::Key_Plus)
                     : k < 0 ? QKeyCombination(Qt::CTRL, Qt::Key_Minus)
                             : QKeyCombination(Qt::CTRL, Qt::Key_1));
        // An exact comparison: the ladder's factors must be reached exactly, not approximately.
        QCOMPARE(w.canvasView().zoom(), zoom);
        QCOMPARE(w.lblZoom->text(), zoom::percentText(zoom));
        // The box shows the whole canvas at that zoom; the picture keeps its size.
        QCOMPARE(w.picDraw->size(), zoom::shownSize(QSize(300, 200), zoom));
        QCOMPARE(w.picDraw->image().size(), QSize(300, 200));
        // pixelSize stays the canvas size while the widget's own size follows the zoom.
        QCOMPARE(w.picDraw->pixelSize(), QSize(300, 200));
    }

    void percentTexts_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("text");
        // The texts drop trailing zeros and round 1/3 to 33.3; 32 shows all four digits as 3200.
        QTest::newRow("smallest") << 0.0625 << "6.25 %";
        QTest::newRow("third") << 1.0 / 3 << "33.3 %";
        QTest::newRow("actual") << 1.0 << "100 %";
        QTest::newRow("largest") << 32.0 << "3200 %";
    }
    void percentTexts() {
        QFETCH(double, zoom);
        QFETCH(QString, text);
        QCOMPARE(zoom::percentText(zoom), text);
    }

    void fitShowsTheWholeCanvas_data() {
        QTest::addColumn<QSize>("canvas");
        // One canvas is larger than the frame both ways, one only in width, and one small enough
        // that fitting zooms in.
        QTest::newRow("large") << QSize(2000, 2000);
        QTest::newRow("wide") << QSize(3000, 100);
        QTest::newRow("small") << QSize(40, 30);
    }
    void fitShowsTheWholeCanvas() {
        QFETCH(QSize, canvas);
        MainWindowFixture f;
        f.makeImage(canvas);
        frmOrbelin2& w = *f.window;
        // Ctrl+0 fits the canvas to the frame.
        press(w, QKeyCombination(Qt::CTRL, Qt::Key_0));
        const QSize frame = w.fradraw->size();
        // After fitting, the shown canvas lies within the frame on both axes.
        QVERIFY(w.picDraw->width() <= frame.width() && w.picDraw->height() <= frame.height());
        // One step more would not fit on at least one side (or the canvas stands at its largest).
        const QSize bigger = zoom::shownSize(canvas, zoom::stepIn(w.canvasView().zoom()));
        QVERIFY(w.canvasView().zoom() == zoom::kMax || bigger.width() > frame.width() ||
                bigger.height() > frame.height());
        // In the middle of the frame, and still there when the frame grows.
        const auto middle = [&] {
            // Integer halving of the space left over on each axis. The canvas is centred in
            // fradraw, not pinned to its corner.
            return QPoint((w.fradraw->width() - w.picDraw->width()) / 2,
                          (w.fradraw->height() - w.picDraw->height()) / 2);
        };
        QCOMPARE(w.picDraw->pos(), middle());
        // Grows the window so that the frame grows by the same amount.
        w.resize(w.width() + 120, w.height() + 80);
        // The frame's new size may arrive only after events are processed, so QTRY_COMPARE polls
        // until it does.
        QTRY_COMPARE(w.fradraw->width(), frame.width() + 120);
        QCOMPARE(w.picDraw->pos(), middle());
        // A wheel turn does not move a canvas that fits.
        QWheelEvent e(QPointF(5, 5), w.picDraw->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.picDraw, &e);
        QCOMPARE(w.picDraw->pos(), middle());
        // Neither axis is scrollable, and the cursor is the plain arrow.
        QVERIFY(!f.state.ScrollableX && !f.state.ScrollableY);
        QCOMPARE(w.picDraw->cursor().shape(), Qt::ArrowCursor);
    }

    // A new canvas larger than the view shows the spiral's centre in the middle of the view, or,
    // as chosen in View, is fitted to it; one that fits stands at the corner as before.
    void newCanvasShowsTheSpiral_data() {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<bool>("fitLarge");
        QTest::addColumn<QString>("command");
        // Each command gets the same five rows, named with the command as a prefix.
        for (const QString command : {QStringLiteral("new"), QStringLiteral("design")}) {
            auto row = [&](const char* name) {
                // QTest::newRow returns a reference to the new row. The lambda hands back its
                // address, so each row is then filled with *row(...) << ... .
                return &QTest::newRow(qPrintable(command + QStringLiteral(": ") + QLatin1String(name)));
            };
            *row("large, centred") << QSize(1200, 900) << false << command;
            *row("wide, centred") << QSize(2000, 100) << false << command;
            *row("large, fitted") << QSize(1200, 900) << true << command;
            *row("small") << QSize(60, 40) << false << command;
            *row("small, fit chosen") << QSize(60, 40) << true << command;
        }
    }
    void newCanvasShowsTheSpiral() {
        QFETCH(QSize, canvas);
        QFETCH(bool, fitLarge);
        QFETCH(QString, command);
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // Fit large starts unchecked in a new fixture. Triggering it once turns it on.
        QVERIFY(!w.mnuFitLarge->isChecked());
        if (fitLarge)
            w.mnuFitLarge->trigger();
        QCOMPARE(w.mnuFitLarge->isChecked(), fitLarge);
        if (command == QStringLiteral("new")) {
            // A queued handler for the new-canvas dialog: it types the width and height and clicks
            // OK. allRun then confirms that the dialog opened and the handler ran.
            f.modals.push([canvas](QDialog& dialog) {
                dialog.findChild<QLineEdit*>(QStringLiteral("txtWidthSize"))
                    ->setText(QString::number(canvas.width()));
                dialog.findChild<QLineEdit*>(QStringLiteral("txtHeightSize"))
                    ->setText(QString::number(canvas.height()));
                dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
                return dialog.result();
            });
            press(w, QKeyCombination(Qt::CTRL, Qt::Key_N));
            QVERIFY(f.modals.allRun());
        } else if (command == QStringLiteral("photo")) {
            QImage photo(canvas, QImage::Format_RGB32);
            photo.fill(qRgb(20, 160, 40));
            const QString path = dir.filePath(QStringLiteral("photo.png"));
            QVERIFY(photo.save(path));
            f.prompts.answerOpen(path);
            w.mnuLoadPhoto->trigger();
        } else {
            // The design path writes a 4 x 4 PNG carrying design text with the canvas size. The
            // expected canvas then comes from the design, not from the picture's pixels.
            Design design;
            design.size = canvas;
            const QString path = dir.filePath(QStringLiteral("design.png"));
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::white);
            QVERIFY(writePngFileWithDesign(path, image, designText(design)));
            f.prompts.answerOpen(path);
            w.mnuOpenDesign->trigger();
        }
        // Opening may finish only after later events, so both waits poll: first for the canvas
        // size, then for the end of reading.
        QTRY_COMPARE(w.picDraw->pixelSize(), canvas);
        QTRY_VERIFY(!w.photos().reading());
        const QSize frame = w.fradraw->size();
        // A canvas is large if it exceeds the frame on either side. For example, 2000 x 100 is
        // large by width alone.
        const bool large = canvas.width() > frame.width() || canvas.height() > frame.height();
        if (large && fitLarge) {
            // A fitted large canvas takes the fitting zoom and is centred in the frame.
            QCOMPARE(w.canvasView().zoom(), zoom::fitting(canvas, frame));
            QCOMPARE(w.picDraw->pos(), QPoint((frame.width() - w.picDraw->width()) / 2,
                                              (frame.height() - w.picDraw->height()) / 2));
        } else if (large) {
            QCOMPARE(w.canvasView().zoom(), 1.0);
            // The spiral's centre (the middle of the canvas) shows in the middle of the frame,
            // as far as the canvas reaches.
            const QPoint centre =
                w.picDraw->mapTo(w.fradraw, QPoint(int(f.state.CenterX), int(f.state.CenterY)));
            // Only an axis on which the canvas is larger than the frame can scroll the centre to
            // the middle. On the other axis, the centre only has to be in view.
            if (canvas.width() > frame.width())
                QVERIFY(qAbs(centre.x() - frame.width() / 2) <= 1);
            if (canvas.height() > frame.height())
                QVERIFY(qAbs(centre.y() - frame.height() / 2) <= 1);
            QVERIFY(QRect(QPoint(0, 0), frame).contains(centre));
        } else {
            QCOMPARE(w.canvasView().zoom(), 1.0);
            // A canvas that fits stays at 100 % in the top-left corner, even when fit large is
            // chosen.
            QCOMPARE(w.picDraw->pos(), QPoint(0, 0));
        }
        // Closed before the fixture ends, because cleanup counts live top-level widgets.
        w.colorWindow().close();
    }

    // The focus frame is drawn around the canvas, outside its pixels: the canvas shows its
    // picture whole, and the frame shows the highlight just beyond its edges.
    void focusFrameOutsideTheCanvas() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(60, 40));
        w.mnuPreview->trigger(); // the preview off, so that the canvas shows the picture alone
        QVERIFY(!w.mnuPreview->isChecked());
        // The window must be active for the click to give picDraw real keyboard focus, so that its
        // focus frame is painted.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        press(w, QKeyCombination(Qt::CTRL, Qt::Key_0));
        // The click gives the canvas focus.
        QTest::mouseClick(w.picDraw, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.picDraw->hasFocus());
        // Grabbing picDraw itself captures only its pixels. Equality with the scaled picture shows
        // that nothing of the frame is drawn over them.
        const QImage shown = w.picDraw->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = w.picDraw->image().scaled(w.picDraw->size());
        QCOMPARE(shown, picture.convertToFormat(QImage::Format_RGB32));
        // Grabbing fradraw includes the one-pixel band around picDraw where the frame is drawn.
        const QImage around = w.fradraw->grab().toImage();
        const QRect box = w.picDraw->geometry();
        const QColor highlight = w.picDraw->palette().color(QPalette::Highlight);
        // Checks one pixel beyond the middle of each of the four edges.
        for (const QPoint& p :
             {QPoint(box.left() - 1, box.center().y()), QPoint(box.right() + 1, box.center().y()),
              QPoint(box.center().x(), box.top() - 1), QPoint(box.center().x(), box.bottom() + 1)})
            QCOMPARE(QColor(around.pixel(p)), highlight);
        // Without the focus, no frame.
        w.cmdStart->setFocus(Qt::MouseFocusReason);
        const QImage after = w.fradraw->grab().toImage();
        // Only the right edge is checked once the focus has moved to cmdStart.
        QVERIFY(QColor(after.pixel(box.right() + 1, box.center().y())) != highlight);
        w.colorWindow().close();
    }

    // Set centre, by a click or by a drag that ends there, chooses the canvas pixel under the
    // pointer whatever the zoom.
    void setCentreLandsOnThePixel_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<bool>("byDrag");
        for (bool drag : {false, true}) {
            const char* how = drag ? "drag" : "click";
            // %% in the addRow format writes a literal percent sign into the row name.
            QTest::addRow("25 %% %s", how) << 0.25 << QPoint(101, 57) << drag;
            QTest::addRow("100 %% %s", how) << 1.0 << QPoint(101, 57) << drag;
            // Targets shrink as the zoom grows, so the pointer stays inside the frame. For
            // example, at 3200 % the target (7, 3) puts the pointer at (240, 112).
            QTest::addRow("400 %% %s", how) << 4.0 << QPoint(37, 21) << drag;
            QTest::addRow("3200 %% %s", how) << 32.0 << QPoint(7, 3) << drag;
        }
    }
    void setCentreLandsOnThePixel() {
        QFETCH(double, zoom);
        QFETCH(QPoint, target);
        QFETCH(bool, byDrag);
        MainWindowFixture f;
        f.makeImage(QSize(400, 300));
        frmOrbelin2& w = *f.window;
        zoomTo(w, zoom);
        // The top left corner in sight, as the Home key leaves it.
        QTest::mouseClick(w.picDraw, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::keyClick(w.picDraw, Qt::Key_Home);
        QCOMPARE(w.picDraw->pos(), QPoint(0, 0));

        press(w, QKeyCombination(Qt::CTRL, Qt::Key_E));
        QVERIFY(f.state.SettingCenter);
        // The pointer on the middle of the target's square on the screen.
        const QPoint pointer(int(std::floor((target.x() + 0.5) * zoom)),
                             int(std::floor((target.y() + 0.5) * zoom)));
        QVERIFY(QRect(QPoint(0, 0), w.fradraw->size()).contains(pointer));
        if (byDrag) {
            // The drag starts 40, 30 away and passes through an intermediate point. Only the point
            // where it is released has to decide the centre.
            mouse(w.picDraw, QEvent::MouseButtonPress, pointer + QPoint(40, 30), Qt::LeftButton,
                  Qt::LeftButton);
            mouse(w.picDraw, QEvent::MouseMove, pointer + QPoint(15, 10), Qt::NoButton, Qt::LeftButton);
            mouse(w.picDraw, QEvent::MouseMove, pointer, Qt::NoButton, Qt::LeftButton);
            mouse(w.picDraw, QEvent::MouseButtonRelease, pointer, Qt::LeftButton, Qt::NoButton);
        } else {
            QTest::mouseClick(w.picDraw, Qt::LeftButton, {}, pointer);
        }
        QVERIFY(!f.state.SettingCenter);
        const QPointF center(f.state.CenterX, f.state.CenterY);
        // The chosen pixel's square on the screen holds the pointer.
        const QRect square = zoom::shownRect(QRect(center.toPoint(), QSize(1, 1)), zoom);
        QVERIFY2(square.contains(pointer),
                 qPrintable(QStringLiteral("centre %1, %2").arg(center.x()).arg(center.y())));
        QCOMPARE(center, QPointF(center.toPoint())); // a whole pixel
        // At 100 % and above, each screen pixel shows exactly one canvas pixel, so the centre must
        // be the target itself.
        if (zoom >= 1)
            QCOMPARE(center, QPointF(target));
        QCOMPARE(w.picDraw->pos(), QPoint(0, 0)); // setting the centre scrolled nothing
    }

    void ctrlWheelZoomsAboutThePointer_data() {
        // Two notches zoom in and one notch zooms out.
        QTest::addColumn<int>("notches");
        QTest::newRow("in") << 2;
        QTest::newRow("out") << -1;
    }
    void ctrlWheelZoomsAboutThePointer() {
        QFETCH(int, notches);
        MainWindowFixture f;
        f.makeImage(QSize(2000, 2000));
        frmOrbelin2& w = *f.window;
        // Scrolled well inside, so that the clamp rule leaves the canvas free to move either way.
        QTest::mouseClick(w.picDraw, Qt::LeftButton, {}, QPoint(5, 5));
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(w.picDraw, Qt::Key_Right);
            if (i % 5 == 0)
                QTest::keyClick(w.picDraw, Qt::Key_PageDown);
        }
        // A third of the way across and halfway down, so a zoom about the frame's middle would not
        // pass.
        const QPoint inFrame(w.fradraw->width() / 3, w.fradraw->height() / 2);
        const QPointF before = pixelAt(w, inFrame);
        const double was = w.canvasView().zoom();
        ctrlWheel(w.picDraw, w.picDraw->mapFrom(w.fradraw, inFrame), notches);
        QVERIFY(notches > 0 ? w.canvasView().zoom() > was : w.canvasView().zoom() < was);
        const QPointF after = pixelAt(w, inFrame);
        // The same canvas point stays under the pointer, within a screen pixel.
        const double slack = 1.0 / qMin(was, w.canvasView().zoom()) + 1e-9;
        QVERIFY2(std::abs(after.x() - before.x()) <= slack && std::abs(after.y() - before.y()) <= slack,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                .arg(before.x())
                                .arg(before.y())
                                .arg(after.x())
                                .arg(after.y())));
    }

    void plainWheelStillScrolls_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPoint>("direction");
        // A plain wheel moves the canvas up (negative y), and Shift+wheel moves it left (negative
        // x).
        QTest::newRow("wheel") << Qt::KeyboardModifiers() << QPoint(0, -1);
        QTest::newRow("shift+wheel") << Qt::KeyboardModifiers(Qt::ShiftModifier) << QPoint(-1, 0);
    }
    void plainWheelStillScrolls() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPoint, direction);
        MainWindowFixture f;
        f.makeImage(QSize(300, 300));
        frmOrbelin2& w = *f.window;
        // At 400 % the 300 x 300 canvas shows at 1200 x 1200.
        zoomTo(w, 4.0);
        QTest::mouseClick(w.picDraw, Qt::LeftButton, {}, QPoint(1, 1));
        // Home puts the canvas at (0, 0), so any scroll gives a signed offset in one direction.
        QTest::keyClick(w.picDraw, Qt::Key_Home);
        QWheelEvent e(QPointF(10, 10), w.picDraw->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.picDraw, &e);
        const QPoint moved = w.picDraw->pos();
        // A positive dot product with the expected direction means the canvas moved that way from
        // (0, 0).
        QVERIFY(moved.x() * direction.x() + moved.y() * direction.y() > 0);
        // A wheel without Ctrl leaves the zoom as it was.
        QCOMPARE(w.canvasView().zoom(), 4.0);
    }

    void keysScrollTheFocusedCanvas_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("where"); // the canvas's offset, by the clamp rule
        QTest::newRow("right") << QList<int>{Qt::Key_Right} << "step left";
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << "step up";
        QTest::newRow("right, left") << QList<int>{Qt::Key_Right, Qt::Key_Left} << "corner";
        QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << "page up";
        QTest::newRow("end") << QList<int>{Qt::Key_End} << "far corner";
        QTest::newRow("end, home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "corner";
        QTest::newRow("up at the top") << QList<int>{Qt::Key_Up} << "corner";
    }
    void keysScrollTheFocusedCanvas() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, where);
        MainWindowFixture f;
        f.makeImage(QSize(1200, 900));
        frmOrbelin2& w = *f.window;
        // Recorded so the keys can be shown not to have changed the scale.
        const int before = f.state.ScalePercent;
        // A click gives the canvas the keyboard, with its focus frame.
        QTest::mouseClick(w.picDraw, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(w.picDraw->hasFocus());
        for (int k : keys)
            QTest::keyClick(w.picDraw, Qt::Key(k));
        const QSize frame = w.fradraw->size();
        // The far corner's offset is the frame minus the canvas on each axis, negative here. For
        // example, a frame 800 wide gives -400.
        const QPoint far(frame.width() - 1200, frame.height() - 900);
        // Page Down moves by the frame height less 20 pixels, and an arrow step is 20 pixels.
        const QPoint page(0, -(frame.height() - 20));
        const QPoint expected = where == "step left"    ? QPoint(-20, 0)
                                : where == "step up"    ? QPoint(0, -20)
                                : where == "page up"    ? page
                                : where == "far corner" ? far
                                                        : QPoint(0, 0);
        QCOMPARE(w.picDraw->pos(), expected);
        // The keys stayed with the canvas: the type and the scale did not change.
        QVERIFY(w.picDraw->hasFocus());
        QCOMPARE(f.state.ScalePercent, before);
        // The spiral type is still 1, so the arrow keys did not reach a control that changes it.
        QCOMPARE(int(f.state.SpiralType), 1);
    }

    void arrowsMoveTheCrosshairAndEnterPlacesTheCentre_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("400 %") << 4.0;
    }
    void arrowsMoveTheCrosshairAndEnterPlacesTheCentre() {
        QFETCH(double, zoom);
        MainWindowFixture f;
        f.makeImage(QSize(200, 150));
        frmOrbelin2& w = *f.window;
        zoomTo(w, zoom);
        // The crosshair starts on the current centre, truncated to whole pixels.
        const QPoint start(int(f.state.CenterX), int(f.state.CenterY));
        press(w, QKeyCombination(Qt::CTRL, Qt::Key_E));
        QVERIFY(w.picDraw->hasFocus());
        QCOMPARE(w.canvasView().crosshair(), start);
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
            QTest::keyClick(w.picDraw, k);
        // Shift+Left moves 10 pixels, so the total move is 3 - 10 = -7 across and 2 down.
        QTest::keyClick(w.picDraw, Qt::Key_Left, Qt::ShiftModifier);
        // Moving the crosshair does not end set-centre mode; Return does.
        QVERIFY(f.state.SettingCenter);
        QTest::keyClick(w.picDraw, Qt::Key_Return);
        QVERIFY(!f.state.SettingCenter);
        QCOMPARE(QPointF(f.state.CenterX, f.state.CenterY), QPointF(start + QPoint(3 - 10, 2)));
        // The crosshair was kept in sight.
        const QRect square = zoom::shownRect(QRect(start + QPoint(-7, 2), QSize(1, 1)), zoom);
        QVERIFY(QRect(QPoint(0, 0), w.fradraw->size()).intersects(square.translated(w.picDraw->pos())));
    }

    void newCanvasStartsAtActualSize() {
        MainWindowFixture f;
        f.makeImage(QSize(300, 200));
        frmOrbelin2& w = *f.window;
        zoomTo(w, 0.5);
        // Making a second image resets the zoom that zoomTo left at 50 %.
        f.makeImage(QSize(320, 240));
        QCOMPARE(w.canvasView().zoom(), 1.0);
        QCOMPARE(w.lblZoom->text(), QStringLiteral("100 %"));
        QCOMPARE(w.picDraw->size(), QSize(320, 240));
    }

    // Above 100 % every canvas pixel is a sharp square; below, the screen shows the average.
    void shownPixels_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("400 %") << 4.0;
        QTest::newRow("50 %") << 0.5;
        QTest::newRow("25 %") << 0.25;
    }
    void shownPixels() {
        QFETCH(double, zoom);
        MainWindowFixture f;
        f.makeImage(QSize(64, 48));
        frmOrbelin2& w = *f.window;
        // A checkerboard of single pixels: the densest drawing there is.
        QImage board(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                board.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        w.picDraw->setImage(board, qRgb(255, 255, 255));
        zoomTo(w, zoom);
        w.mnuPreview->trigger(); // the overlay off: only the picture shows
        QVERIFY(!w.mnuPreview->isChecked());
        const QImage shown = w.picDraw->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The widget's grab has the shown size, not the canvas size.
        QCOMPARE(shown.size(), zoom::shownSize(QSize(64, 48), zoom));
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb c = shown.pixel(x, y);
                if (zoom > 1) {
                    // Truncating x / zoom picks the source pixel. For example, at 400 % screen
                    // column 9 shows board column 2.
                    QCOMPARE(c, board.pixel(int(x / zoom), int(y / zoom)));
                } else {
                    // No moire: a mid grey everywhere.
                    QVERIFY2(qAbs(qGray(c) - 128) <= 1, qPrintable(QString::number(qGray(c))));
                }
            }
        }
        // The picture itself is untouched.
        QCOMPARE(w.picDraw->image(), board);
    }
};

ORBELIN_TEST(tst_Zoom)
#include "tst_Zoom.moc"
