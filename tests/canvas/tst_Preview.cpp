/*
 * Tests the preview of the next drawing, a curve the canvas view shows over the picture, and the
 * readout label that summarises that drawing. Most slots build the main window through the fixture
 * and change one control by keyboard or mouse. They then let events settle and compare the view's
 * preview path with the points the tracer itself produces for the same parameters, gathered by a
 * Recorder sink. Other slots check that the overlay stays out of the saved file and the clipboard,
 * hides during and after a run, and keeps its on/off choice across windows. The rest check that
 * traced curves are kept and that shortcuts are unique.
 */
#include "MainWindowFixture.h"
#include "RunHelpers.h"
#include "TestRegistry.h"

#include "canvas/CanvasView.h"
#include "canvas/PreviewCurve.h"
#include "engine/SpiralTracer.h"
#include "forms/ParameterPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// The points the tracer hands a run's canvas for the first pass of `spiral`, as one chain.
class Recorder : public SegmentSink {
public:
    // runPoints returns the xy member of these chains, and the preview path is compared with it.
    SegmentChains chains;
    // The pen is ignored because only the geometry matters here, so a pen change leaves the
    // recorded points unchanged.
    void drawPolyline(const PassPen&, const float* xy, qsizetype points) override {
        chains.addPolyline(xy, points);
    }
};

// Runs the tracer directly with the inputs built from `spiral`. The segment count it writes back
// is not used.
std::vector<float> runPoints(const SpiralParameters& spiral) {
    Recorder r;
    qint32 count = 0;
    DrawSpiral(tracerInputs(spiral), count, r);
    return r.chains.xy;
}

// Reads the parameters of the spiral type held in the window's state, which the preview and the
// readout describe.
SpiralParameters next(frmOrbelin2& w) {
    return w.parameters(w.state().SpiralType);
}

// The preview waits until the changes of one event are over.
void settle() {
    // The second pass delivers work that the first pass queued, such as a preview rebuild
    // triggered by a value change.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// How many pixels of the canvas as shown differ from the picture.
int overlayPixels(frmOrbelin2& w) {
    // grab() renders the widget as it appears on screen, overlay included, while image() is the
    // picture alone. Converting to RGB32 makes their pixel values comparable.
    const QImage shown = w.picDraw->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& picture = w.picDraw->image();
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += shown.pixel(x, y) != picture.pixel(x, y);
    return n;
}

} // namespace

class tst_Preview : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // What shapes the next drawing changes the preview, which is always the run's own curve.
    void followsWhatShapesTheNextDrawing_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("newCurve");
        QTest::newRow("first radius") << "outer" << true;
        QTest::newRow("second radius") << "inner" << true;
        QTest::newRow("offset") << "offset" << true;
        QTest::newRow("outside") << "outside" << true;
        QTest::newRow("scale typed") << "scale typed" << true;
        QTest::newRow("centre set by a click") << "set centre" << true;
        QTest::newRow("centre picture") << "centre picture" << true;
        QTest::newRow("example applied") << "example" << true;
        QTest::newRow("pen width") << "width" << false;
        QTest::newRow("gradient type") << "gradient" << false;
        QTest::newRow("kind") << "kind" << true;
        QTest::newRow("copies") << "copies" << true;
    }
    void followsWhatShapesTheNextDrawing() {
        QFETCH(QString, change);
        QFETCH(bool, newCurve);
        MainWindowFixture f;
        f.makeImage(QSize(400, 300));
        frmOrbelin2& w = *f.window;
        settle();
        const CanvasView& view = w.canvasView();
        // Ctrl+E enters centre mode, and the click moves the centre away from the middle.
        if (change == "centre picture") {
            // The centre somewhere else first, for Centre picture to bring back.
            QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
            QTest::mouseClick(w.picDraw, Qt::LeftButton, {}, QPoint(50, 40));
            settle();
        }
        QVERIFY(view.previewVisible());
        const std::vector<float> before = view.previewPath()->xy;
        // A baseline check that, before any change, the preview already equals the tracer's
        // output.
        QCOMPARE(before, runPoints(next(w)));
        const QString readoutBefore = w.lblNextDrawing->text();

        if (change == "outer" || change == "inner" || change == "offset" || change == "width") {
            // One Right key on the focused scrollbar moves its value by a single step.
            QScrollBar* s = change == "outer"    ? w.hscOuter
                            : change == "inner"  ? w.hscInner
                            : change == "offset" ? w.hscOffset
                                                 : w.hscWidth;
            s->setFocus(Qt::TabFocusReason);
            QTest::keyClick(s, Qt::Key_Right);
        } else if (change == "outside") {
            QTest::mouseClick(w.optOuter, Qt::LeftButton);
        } else if (change == "scale typed") {
            w.cmbScale->setFocus(Qt::TabFocusReason);
            // Selecting all first makes the typed 250 replace the current text. Return then
            // commits it.
            w.cmbScale->lineEdit()->selectAll();
            QTest::keyClicks(w.cmbScale, QStringLiteral("250"));
            QTest::keyClick(w.cmbScale, Qt::Key_Return);
            QCOMPARE(f.state.ScalePercent, 250);
        } else if (change == "set centre") {
            QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
            QTest::mouseClick(w.picDraw, Qt::LeftButton, {}, QPoint(120, 90));
            QCOMPARE(f.state.CenterX, 120.0);
        } else if (change == "centre picture") {
            QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
            // 200 is half the 400-pixel image width.
            QCOMPARE(f.state.CenterX, 200.0);
        } else if (change == "example") {
            SpiralParameters e = next(w);
            e.outer = 100;
            e.inner = 35;
            e.offset = 22;
            w.applyRecord(e);
        } else if (change == "gradient") {
            QTest::mouseClick(w.opt3D, Qt::LeftButton);
        } else if (change == "kind") {
            w.parameterPanel->cmbKind->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w.parameterPanel->cmbKind, Qt::Key_Down);
            // Down selects the next kind in the list, which the test expects to be Kit.
            QCOMPARE(next(w).kind(), CurveKindId::Kit);
        } else if (change == "copies") {
            QSpinBox* copies = w.parameterPanel->spnCopies;
            copies->setFocus(Qt::TabFocusReason);
            copies->selectAll();
            QTest::keyClicks(copies, QStringLiteral("3"));
            QTest::keyClick(copies, Qt::Key_Return);
            QCOMPARE(next(w).shape.copies, 3);
        }
        settle();
        QVERIFY(view.previewVisible());
        // After the change the preview still matches the tracer, and it differs from the baseline
        // exactly when newCurve is true.
        QCOMPARE(view.previewPath()->xy, runPoints(next(w)));
        QCOMPARE(view.previewPath()->xy != before, newCurve);
        QCOMPARE(w.lblNextDrawing->text(), readoutText(drawingFacts(next(w))));
        // The width row keeps the old readout text, and the gradient row must report its passes.
        if (change == "width")
            QCOMPARE(w.lblNextDrawing->text(), readoutBefore); // a simple spiral is one pass, however wide
        if (change == "gradient")
            QVERIFY(w.lblNextDrawing->text().endsWith(QStringLiteral(" passes")));
    }

    // A wheel too large for its track draws nothing; the readout says which wheel would fit.
    void readoutNamesAWheelThatFits() {
        MainWindowFixture f;
        f.makeImage(QSize(400, 300));
        frmOrbelin2& w = *f.window;
        ParameterPanel& panel = *w.parameterPanel;
        panel.cmbKind->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel.cmbKind, Qt::Key_End); // the track
        panel.spnTrackTeeth->setFocus(Qt::TabFocusReason);
        panel.spnTrackTeeth->selectAll();
        // The track gets 40 teeth, so the 84-tooth wheel chosen next cannot fit inside it.
        QTest::keyClicks(panel.spnTrackTeeth, QStringLiteral("40"));
        QTest::keyClick(panel.spnTrackTeeth, Qt::Key_Return);
        panel.cmbWheel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel.cmbWheel, Qt::Key_End); // 84 teeth
        settle();
        QVERIFY2(w.lblNextDrawing->text().contains(QStringLiteral("the largest wheel that fits")),
                 qPrintable(w.lblNextDrawing->text()));
    }

    void readout_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        // The rows bear out that the turns equal inner divided by gcd(outer, inner), and the
        // petals equal outer divided by that gcd. The segments come to 1,440 per turn. For 72/16
        // the gcd is 8, giving 2 turns, 9 petals and 2 × 1,440 = 2,880 segments. Only the first
        // row shows passes.
        QTest::newRow("the largest run")
            << 2 << 149 << 80 << false << 20
            << QStringLiteral("closes after 80 turns \u00b7 115,200 segments \u00b7 149 "
                              "petals \u00b7 20 passes");
        QTest::newRow("the defaults")
            << 1 << 72 << 16 << false << 3
            << QStringLiteral("closes after 2 turns \u00b7 2,880 segments \u00b7 9 petals");
        QTest::newRow("one turn, outside")
            << 1 << 60 << 20 << true << 1
            << QStringLiteral("closes after 1 turn \u00b7 1,440 segments \u00b7 3 petals");
    }
    void readout() {
        QFETCH(int, type);
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(bool, outside);
        QFETCH(int, width);
        QFETCH(QString, text);
        MainWindowFixture f;
        f.makeImage(QSize(300, 300));
        frmOrbelin2& w = *f.window;
        SpiralParameters s = next(w);
        s.type = type;
        s.outer = outer;
        s.inner = inner;
        s.outside = outside;
        s.penWidth = width;
        // setSpiral applies all the edited fields together.
        setSpiral(w, s);
        settle();
        QCOMPARE(w.lblNextDrawing->text(), text);
    }

    // The overlay is only shown: the picture, its file and the clipboard never hold it.
    void neverPartOfThePicture() {
        MainWindowFixture f;
        f.makeImage(QSize(300, 240));
        frmOrbelin2& w = *f.window;
        settle();
        const QImage blank = canvasCopy(w);
        // More than 100 pixels differ on screen, so the overlay is drawn, while the picture itself
        // stays blank.
        QVERIFY(overlayPixels(w) > 100);
        QCOMPARE(w.picDraw->image(), blank);

        const QString path = f.appDir.filePath(QStringLiteral("saved.bmp"));
        // The fixture answers the save dialog with this path, and allAnswered confirms that the
        // dialog was asked.
        f.prompts.answerSave(path);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), blank);
        // Ctrl+Insert copies the picture to the clipboard.
        QTest::keyClick(&w, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), blank);

        // Turned off, the canvas shows the picture alone.
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl+Shift+P toggles the preview menu item.
        QVERIFY(!w.mnuPreview->isChecked());
        QCOMPARE(overlayPixels(w), 0);
    }

    void hiddenWhileARunDraws() {
        MainWindowFixture f;
        f.makeImage(QSize(300, 240));
        frmOrbelin2& w = *f.window;
        settle();
        QVERIFY(w.canvasView().previewVisible());
        bool seenRun = false;
        bool shownDuringRun = true;
        // Checked while the run draws: it lets events through at its refreshes.
        QTimer probe;
        // With start(0) the probe fires on every idle pass of the event loop, which the run allows
        // at its refreshes.
        connect(&probe, &QTimer::timeout, &w, [&] {
            if (w.runUnderWay()) {
                seenRun = true;
                // This becomes false as soon as one sample, taken while the run is under way,
                // finds the preview hidden.
                shownDuringRun = shownDuringRun && w.canvasView().previewVisible();
            }
        });
        probe.start(0);
        SpiralParameters s = next(w);
        // The largest radii from readout_data give a run of many turns, so the probe gets samples
        // while it draws.
        s.outer = 149;
        s.inner = 80;
        setSpiral(w, s);
        pressStart(w);
        // QTRY_VERIFY keeps processing events until the run ends or the wait times out.
        QTRY_VERIFY(!w.runUnderWay());
        probe.stop();
        QVERIFY(seenRun);
        QVERIFY(!shownDuringRun);
        // After the drawing the preview would lie on the new line: it stays hidden, on the
        // canvas too, until something of the next drawing changes.
        settle();
        QVERIFY(!w.canvasView().previewVisible());
        const QImage drawn = w.picDraw->image().copy();
        QCOMPARE(overlayPixels(w), 0);
        // Clear wipes the picture but changes no parameter, so the preview stays hidden.
        QTest::mouseClick(w.cmdClear, Qt::LeftButton); // not a parameter
        settle();
        QVERIFY(!w.canvasView().previewVisible());
        w.hscOffset->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.hscOffset, Qt::Key_Right);
        settle();
        QVERIFY(w.canvasView().previewVisible());
        QVERIFY(overlayPixels(w) > 100);
        // Showing the preview again leaves the picture's size as it was.
        QCOMPARE(w.picDraw->image().size(), drawn.size());
    }

    // Only the curve was hidden: a parameter that does not move the curve (the pen width) brings
    // the same preview back.
    void previewBackAfterAnyChange() {
        MainWindowFixture f;
        f.makeImage(QSize(300, 240));
        frmOrbelin2& w = *f.window;
        settle();
        pressStart(w);
        QTRY_VERIFY(!w.runUnderWay());
        settle();
        QVERIFY(!w.canvasView().previewVisible());
        w.hscWidth->setFocus(Qt::TabFocusReason);
        // The pen width changes no curve point, yet any change of the next drawing shows the
        // preview again.
        QTest::keyClick(w.hscWidth, Qt::Key_Right);
        settle();
        QVERIFY(w.canvasView().previewVisible());
        QCOMPARE(w.canvasView().previewPath()->xy, runPoints(next(w)));
    }

    void noneWithoutAnImage() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // makeImage is never called, so the value changes without an image to draw on.
        w.hscOuter->setValue(100);
        settle();
        QVERIFY(!w.canvasView().previewVisible());
        QVERIFY(w.lblNextDrawing->text().isEmpty());
    }

    void choiceIsRemembered() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        QVERIFY(w.mnuPreview->isChecked()); // on by default
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!w.mnuPreview->isChecked());
        {
            // A second window on the same state and services reads the remembered choice. The
            // inner scope destroys it before the window below is built.
            frmOrbelin2 again(f.state, f.services);
            QVERIFY(!again.mnuPreview->isChecked());
            QVERIFY(!again.canvasView().previewShown());
        }
        w.mnuPreview->trigger();
        frmOrbelin2 third(f.state, f.services);
        QVERIFY(third.mnuPreview->isChecked());
    }

    // A slider moved back and forth traces each of its positions once.
    void curvesAreKept() {
        MainWindowFixture f;
        f.makeImage(QSize(300, 240));
        frmOrbelin2& w = *f.window;
        settle();
        // traced() counts the curves the preview has traced so far.
        const int traced = w.canvasView().previewCurve().traced();
        w.hscOuter->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(w.hscOuter, Qt::Key_Right);
            settle();
        }
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(w.hscOuter, Qt::Key_Left);
            settle();
        }
        // Three Right steps reach three new positions. The three Left steps return to positions
        // already traced and add nothing.
        QCOMPARE(w.canvasView().previewCurve().traced(), traced + 3);
    }

    // Shortcuts of the View menu clash with no other command's.
    void shortcutsAreOwnedOnce() {
        MainWindowFixture f;
        QHash<QKeySequence, QString> owner;
        // Every shortcut of every action is recorded once. A duplicate fails and names both
        // actions.
        for (QAction* a : f.window->findChildren<QAction*>()) {
            for (const QKeySequence& k : a->shortcuts()) {
                QVERIFY2(!owner.contains(k), qPrintable(k.toString() + QStringLiteral(": ") + owner.value(k) +
                                                        QStringLiteral(" and ") + a->objectName()));
                owner.insert(k, a->objectName());
            }
        }
        // Each of these View actions must own at least one shortcut.
        for (const char* name : {"mnuZoomIn", "mnuZoomOut", "mnuZoomFit", "mnuZoomActual", "mnuPreview"})
            QVERIFY(owner.values().contains(QString::fromLatin1(name)));
    }
};

ORBELIN_TEST(tst_Preview)
#include "tst_Preview.moc"
