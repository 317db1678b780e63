#include "RunHelpers.h"
#include "TestRegistry.h"
#include "export/AnimationFrames.h"

#include "colour/frmColor.h"
#include "document/DialogNew.h"
#include "engine/GradientColours.h"
#include "run/DrawingRun.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Runs `action` once, the first time the window handles its events during a run (the tracer's
// first refresh, after 100 segments of the first turn).
void duringRun(std::function<void()> action) {
    QTimer::singleShot(0, std::move(action));
}

// Calls `action` with each value the progress bar takes.
QMetaObject::Connection onProgress(frmOrbelin2& w, std::function<void(int)> action) {
    return QObject::connect(w.ProgressDraw, &QProgressBar::valueChanged, w.ProgressDraw, std::move(action));
}

// The colours used on an image.
QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            colours.insert(line[x] | 0xFF000000u);
    }
    return colours;
}

// The image host that stops the tracer after its first turn.
class OneTurnHost : public ImageTracerHost {
public:
    using ImageTracerHost::ImageTracerHost;
    bool stopRequested() override { return polls_++ > 0; }

private:
    int polls_ = 0;
};

// Counts the paint events of a widget and the area they cover.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* w) : widget_(w) { w->installEventFilter(this); }
    ~PaintWatch() override { widget_->removeEventFilter(this); }
    int paints = 0;
    QRect covered;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            covered |= static_cast<QPaintEvent*>(e)->rect();
        }
        return false;
    }

private:
    QWidget* widget_;
};

} // namespace

class tst_DrawingRun : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    void simpleRun_data() {
        QTest::addColumn<SpiralParameters>("spiral");
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("turns");
        QTest::newRow("defaults") << SpiralParameters{} << "1; 72; 16; 40; 1; 3; 0;" << 2;
        SpiralParameters outside;
        outside.outside = true;
        QTest::newRow("outside") << outside << "1; 72; 16; 40; 2; 3; 0;" << 2;
        QTest::newRow("60/25 outside, red, width 5, 50 %")
            << SpiralParameters{1, 60, 25, true, 15, 5, 255, kWhite, 50} << "1; 60; 25; 15; 2; 5; 255;" << 5;
        QTest::newRow("64/16 inside, one pixel, 200 %")
            << SpiralParameters{1, 64, 16, false, 60, 1, rgbValue(0, 128, 0), kWhite, 200}
            << "1; 64; 16; 60; 1; 1; 32768;" << 1;
        // A pen showing a system colour is drawn in that colour and written with its minus sign.
        QTest::newRow("system colour pen")
            << SpiralParameters{1, 7, 3, false, 2, 2, systemColor(SystemColor::WindowText)}
            << "1; 7; 3; 2; 1; 2; -2147483640;" << 3;
    }

    // The canvas gets exactly what the engine draws, in the pen colour and nothing else; the run
    // leaves its record, the progress bar full and the controls unlocked.
    void simpleRun() {
        QFETCH(SpiralParameters, spiral);
        QFETCH(QString, record);
        QFETCH(int, turns);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(640, 480));
        setSpiral(w, spiral);
        const QImage before = canvasCopy(w);
        const QImage expected = engineDrawing(w, before, spiral);

        pressStart(w);

        const QImage after = canvasCopy(w);
        QCOMPARE(after, expected);
        const QRgb background = before.pixel(0, 0);
        const QRgb pen = resolveColor(spiral.color1, w.palette());
        QCOMPARE(coloursOf(after), (QSet<QRgb>{background, pen}));

        QCOMPARE(records(w), QStringList{record});
        QCOMPARE(w.cmdStart->text(), QStringLiteral("&Start"));
        QCOMPARE(w.ProgressDraw->maximum(), turns);
        QCOMPARE(w.ProgressDraw->value(), turns);
        QVERIFY(w.state().Drawn);
        QVERIFY(!w.state().Saved);
        QVERIFY(!w.state().StopRequested);
        QCOMPARE(w.state().GradientPasses, 1);
        QCOMPARE(w.state().PenColor, spiral.color1);
        QCOMPARE(w.picDraw->penWidth(), spiral.penWidth);
        QVERIFY(!w.runUnderWay());
    }

    // While a run draws, Start reads "&Stop" and stays enabled; the parameter frames, Clear, Undo,
    // Redo and the colour window are locked, and so are the commands that would replace the
    // canvas or end the program. All of it comes back when the run ends.
    void controlsDuringRun() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        QApplication::clipboard()->setText(QStringLiteral("no picture"));
        w.refreshPasteItems();
        QVERIFY(!w.mnuPaste->isEnabled());
        w.mnuAdd->setEnabled(false);
        const QList<QAction*> canvasCommands{w.mnuNew,       w.Buttons(ToolbarButton::New),
                                             w.mnuLoadPhoto, w.Buttons(ToolbarButton::Load),
                                             w.mnuPaste,     w.mnuPicPaste,
                                             w.mnuAdd,       w.mnuExit};
        QList<bool> enabledBefore;
        for (QAction* a : canvasCommands)
            enabledBefore << a->isEnabled();
        QVERIFY(w.colorWindow().isVisible());

        bool checked = false;
        int recordsDuringRun = -1;
        QImage canvasDuringRun;
        onProgress(w, [&](int value) {
            if (value != 1 || checked)
                return;
            checked = true;
            QVERIFY(w.runUnderWay());
            QCOMPARE(w.cmdStart->text(), QStringLiteral("&Stop"));
            QVERIFY(w.cmdStart->isEnabled());
            QVERIFY(!w.fraType->isEnabled());
            QVERIFY(!w.fraRadiuses->isEnabled());
            QVERIFY(!w.cmdClear->isEnabled());
            QVERIFY(!w.colorWindow().isVisible());
            QVERIFY(undoDisabled(w));
            QVERIFY(redoDisabled(w));
            for (QAction* a : canvasCommands)
                QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
            // Saving, printing, copying and the centre stay as they were.
            for (QAction* a : {w.mnuSave, w.mnuSaveAs, w.mnuPrint, w.mnuCopy, w.mnuSet,
                               w.Buttons(ToolbarButton::Save), w.Buttons(ToolbarButton::Center)})
                QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
            // Undo and Clear do nothing while the run draws, even when called directly.
            canvasDuringRun = canvasCopy(w);
            w.mnuUndo_Click();
            w.cmdClear_Click();
            w.mnuRedo_Click();
            recordsDuringRun = w.lstExamples->count();
            QCOMPARE(canvasCopy(w), canvasDuringRun);
            // A picture reaches the clipboard meanwhile: Paste waits for the end of the run.
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::green);
            QApplication::clipboard()->setImage(picture);
            w.refreshPasteItems();
            QVERIFY(!w.mnuPaste->isEnabled() && !w.mnuPicPaste->isEnabled());
        });
        pressStart(w);
        QVERIFY(checked);
        QCOMPARE(recordsDuringRun, 0);

        QVERIFY(!w.runUnderWay());
        QCOMPARE(w.cmdStart->text(), QStringLiteral("&Start"));
        QVERIFY(w.fraType->isEnabled() && w.fraRadiuses->isEnabled() && w.cmdClear->isEnabled());
        QVERIFY(w.colorWindow().isVisible());
        QVERIFY(undoEnabled(w));
        QVERIFY(redoDisabled(w));
        for (int i = 0; i < canvasCommands.size(); ++i) {
            const bool paste = canvasCommands[i] == w.mnuPaste || canvasCommands[i] == w.mnuPicPaste;
            QCOMPARE(canvasCommands[i]->isEnabled(), paste ? true : enabledBefore[i]);
        }
        QVERIFY(!w.mnuAdd->isEnabled());
        QCOMPARE(records(w).size(), 1);
    }

    // Gradient n = 2 with 3 passes: Max 6, values 1..6, the passes drawn widest first from the start
    // to the end colour; the pen width and the pen colour are given back afterwards.
    void gradientRun() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(400, 300));
        const SpiralParameters s = gradient(3, kBlack, kWhite);
        setSpiral(w, s);
        w.state().PenColor = rgbValue(10, 20, 30);
        const QImage before = canvasCopy(w);

        QList<QPair<int, int>> progress; // (value, pen width when it was set)
        QList<int> maxima;
        onProgress(w, [&](int v) {
            progress << qMakePair(v, w.picDraw->penWidth());
            maxima << w.ProgressDraw->maximum();
        });
        pressStart(w);

        QCOMPARE(progress, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 1}, {6, 1}}));
        QCOMPARE(maxima, QList<int>(6, 6));
        QCOMPARE(w.ProgressDraw->value(), 6);
        QCOMPARE(canvasCopy(w), engineDrawing(w, before, s));
        const QSet<QRgb> colours = coloursOf(canvasCopy(w));
        QVERIFY(colours.contains(qRgb(0, 0, 0)));       // the widest pass
        QVERIFY(colours.contains(qRgb(128, 128, 128))); // the middle pass, 127.5 to even
        QVERIFY(colours.contains(qRgb(255, 255, 255))); // the one-pixel pass
        QCOMPARE(records(w), QStringList{QStringLiteral("2; 72; 16; 40; 1; 3; 0; 16777215;")});
        QCOMPARE(w.picDraw->penWidth(), 3);
        QCOMPARE(w.state().PenColor, rgbValue(10, 20, 30));
        QCOMPARE(w.state().GradientPasses, 3);
        QVERIFY(w.state().Drawn && !w.state().Saved);
        QVERIFY(undoEnabled(w) && redoDisabled(w));
    }

    // The run keeps its gathering buffers from one run to the next: a second run on the same
    // canvas draws its own segments and nothing of the first's again.
    void secondRunDrawsItsOwn() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(400, 300));
        const SpiralParameters first = gradient(6, 255, rgbValue(0, 0, 128));
        setSpiral(w, first);
        const QImage before = canvasCopy(w);
        pressStart(w);
        const QImage afterFirst = canvasCopy(w);
        QCOMPARE(afterFirst, engineDrawing(w, before, first));

        const SpiralParameters second{1, 60, 25, true, 15, 4, rgbValue(0, 160, 0), kWhite, 80};
        setSpiral(w, second);
        pressStart(w);
        QCOMPARE(canvasCopy(w), engineDrawing(w, afterFirst, second));
    }

    // The start and end boxes may show system colours: the run draws their values on this screen
    // and the record keeps the references.
    void gradientFromSystemColours() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const SpiralParameters s = gradient(4, systemColor(SystemColor::ButtonFace), 255);
        setSpiral(w, s);
        const QImage expected = engineDrawing(w, canvasCopy(w), s);
        pressStart(w);
        QCOMPARE(canvasCopy(w), expected);
        QCOMPARE(records(w), QStringList{QStringLiteral("2; 72; 16; 40; 1; 4; -2147483633; 255;")});
    }

    // A Stop during the first turn of three: the turn is drawn to its end, no later turn starts
    // and no progress value is set for one; the record is still appended.
    void stopDuringTurn() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const SpiralParameters s{1, 7, 3, false, 2, 2, kBlack};
        setSpiral(w, s);
        QImage expected = canvasCopy(w);
        {
            OneTurnHost host(expected);
            SpiralInputs in;
            in.pass.pen = {2, kBlack};
            in.spiral.outer = 7;
            in.spiral.inner = 3;
            in.spiral.offset = 2;
            in.spiral.centerX = w.state().CenterX;
            in.spiral.centerY = w.state().CenterY;
            qint32 count = 0;
            orbelin::DrawSpiral(in, count, host, host);
            QCOMPARE(host.segments(), 1440);
        }

        QList<int> values;
        onProgress(w, [&](int v) { values << v; });
        QString captionAfterStop;
        bool lockedAfterStop = false;
        duringRun([&] {
            pressStart(w);
            captionAfterStop = w.cmdStart->text();
            lockedAfterStop = !w.cmdClear->isEnabled() && undoDisabled(w);
            QVERIFY(w.state().StopRequested);
            QVERIFY(w.state().Drawn);
            // A second Stop before the run ends does the same again.
            pressStart(w);
        });
        pressStart(w);

        // The stop fills the bar (3), the first turn still sets its value (1), the run ends full.
        QCOMPARE(values, (QList<int>{3, 1, 3}));
        QCOMPARE(captionAfterStop, QStringLiteral("&Stop"));
        QVERIFY(lockedAfterStop);
        QCOMPARE(canvasCopy(w), expected);
        QCOMPARE(records(w), QStringList{QStringLiteral("1; 7; 3; 2; 1; 2; 0;")});
        QCOMPARE(w.cmdStart->text(), QStringLiteral("&Start"));
        QVERIFY(!w.state().StopRequested);
        QVERIFY(w.state().Drawn && !w.state().Saved);
        QVERIFY(undoEnabled(w) && redoDisabled(w));
        QVERIFY(w.cmdClear->isEnabled());

        // The next run starts afresh and draws the whole spiral.
        values.clear();
        pressStart(w);
        QCOMPARE(values, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(records(w).size(), 2);
    }

    // A gradient run stopped in its second pass: the rest of that turn is drawn in the pass's
    // own colour and width (no stroke in the pen colour across the gradient), the later passes
    // draw nothing, and the slider's width and the pen colour are back once the run has ended.
    void stopGradientRun() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const SpiralParameters s = gradient(5, rgbValue(0, 0, 255), kWhite);
        setSpiral(w, s);
        const ColorValue pen = rgbValue(255, 0, 0);
        w.state().PenColor = pen;
        const QRgb background = canvasCopy(w).pixel(0, 0);
        const ColorValue secondPass = rgbValue(64, 64, 255); // 255 / 4 = 63.75 per pass

        ColorValue penAfterStop = 0;
        int widthAfterStop = 0;
        // Events every 100 segments, so that the click lands early in the second pass.
        w.drawingRun().setScreenInterval(0);
        std::function<void()> stopInSecondPass = [&] {
            if (!w.drawingRun().underWay())
                return;
            if (w.picDraw->penWidth() == 5) {
                QTimer::singleShot(0, stopInSecondPass);
                return;
            }
            QCOMPARE(w.state().PenColor, secondPass);
            pressStart(w);
            QVERIFY(w.state().StopRequested);
            penAfterStop = w.state().PenColor;
            widthAfterStop = w.picDraw->penWidth();
        };
        duringRun(stopInSecondPass);
        pressStart(w);

        QCOMPARE(penAfterStop, secondPass);
        QCOMPARE(widthAfterStop, 4);
        QCOMPARE(w.picDraw->penWidth(), 5);
        QCOMPARE(w.state().PenColor, pen);
        // The first pass whole, the second up to the end of its turn; no pen colour, no later pass.
        QCOMPARE(coloursOf(canvasCopy(w)), (QSet<QRgb>{background, qRgb(0, 0, 255), qRgb(64, 64, 255)}));
        QCOMPARE(records(w), QStringList{QStringLiteral("2; 72; 16; 40; 1; 5; 16711680; 16777215;")});
        QVERIFY(w.state().StopRequested); // a gradient run leaves it; the next run clears it
        QVERIFY(w.state().Drawn && !w.state().Saved);
        QVERIFY(undoEnabled(w) && redoDisabled(w));
        QCOMPARE(w.cmdStart->text(), QStringLiteral("&Start"));

        // The drawing's history holds what the stopped run drew, to redraw it exactly.
        QImage redrawn(w.picDraw->pixelSize(), QImage::Format_RGB32);
        redrawn.fill(background);
        const TracedDrawing drawn(w.drawingList().allDrawn().last());
        QVERIFY(drawn.segments > drawn.segmentsPerPass() && drawn.segments < 2 * drawn.segmentsPerPass());
        drawTracedSegments(redrawn, drawn, 0, drawn.segments);
        QCOMPARE(redrawn, canvasCopy(w));
    }

    // Each pass is drawn in its own pen, whatever the window's pen fields say meanwhile: a handler
    // that writes `PenColor` and the canvas's pen width while the gradient is being drawn changes
    // what the window shows, never what the run draws.
    void passesDrawnInTheirOwnPen() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const SpiralParameters s = gradient(4, rgbValue(0, 0, 255), rgbValue(255, 255, 0));
        setSpiral(w, s);
        const ColorValue pen = rgbValue(255, 0, 0);
        w.state().PenColor = pen;
        const QImage expected = engineDrawing(w, canvasCopy(w), s);

        // Events every 100 segments: the pen is overwritten again and again in every pass.
        w.drawingRun().setScreenInterval(0);
        int overwrites = 0;
        std::function<void()> overwritePen = [&] {
            if (!w.drawingRun().underWay())
                return;
            w.state().PenColor = rgbValue(0, 255, 0);
            w.picDraw->setPenWidth(9);
            ++overwrites;
            QTimer::singleShot(0, overwritePen);
        };
        duringRun(overwritePen);
        pressStart(w);
        QCoreApplication::processEvents(); // the last call, after the run: it does nothing more

        QVERIFY(overwrites > 4);
        QCOMPARE(canvasCopy(w), expected);
        QVERIFY(!coloursOf(canvasCopy(w)).contains(qRgb(0, 255, 0)));
        QCOMPARE(w.picDraw->penWidth(), 4);
        QCOMPARE(w.state().PenColor, pen);
    }

    // With slides on and 10 slides a run of two turns advances the counter 10 times: once before,
    // 8 times from the tracer, once after. The overwrite answers start afresh.
    void slideCounter() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        QVERIFY(QDir(f.appDir.path()).mkpath(QStringLiteral("slides")));
        w.state().SlideFolder = f.appDir.path() + QStringLiteral("/slides");
        w.state().SlidesOn = true;
        w.state().SlideCount = 10;
        w.state().OverwriteReply.YesToAll = true;
        w.state().OverwriteReply.NoToAll = true;
        w.hscSlide->setValue(1);
        QList<int> segmentsAtTick;
        int progressAtFirstTick = -1;
        QObject::connect(w.hscSlide, &QScrollBar::valueChanged, w.hscSlide, [&](int) {
            segmentsAtTick << w.state().SegmentCount;
            if (progressAtFirstTick < 0)
                progressAtFirstTick = w.ProgressDraw->value();
        });
        pressStart(w);
        QCOMPARE(w.hscSlide->value(), 11);
        QCOMPARE(segmentsAtTick.size(), 10);
        QCOMPARE(progressAtFirstTick, 0); // the first slide shows the canvas before the spiral
        QVERIFY(!w.state().OverwriteReply.YesToAll);
        QVERIFY(!w.state().OverwriteReply.NoToAll);
    }

    // The tracer's refreshes repaint only the part of the canvas that changed (here at every
    // refresh, with a screen interval of 0).
    void refreshRepaintsChangedPart() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        w.drawingRun().setScreenInterval(0);
        w.resize(1200, 1000);
        f.makeImage(QSize(640, 480));
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QVERIFY(w.picDraw->isVisible());
        int paintsAtFirstTurn = -1;
        PaintWatch watch(w.picDraw);
        onProgress(w, [&](int v) {
            if (v == 1)
                paintsAtFirstTurn = watch.paints;
        });
        pressStart(w);
        // 14 refreshes in the first turn (1440 segments), each repainting at least once.
        QVERIFY2(paintsAtFirstTurn >= 14, qPrintable(QString::number(paintsAtFirstTurn)));
        // The default spiral reaches 56 + 56 pixels from the centre (320, 240), plus the pen.
        const QRect spiral(320 - 116, 240 - 116, 232, 232);
        QVERIFY2(spiral.contains(watch.covered), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(watch.covered.x())
                                                                .arg(watch.covered.y())
                                                                .arg(watch.covered.width())
                                                                .arg(watch.covered.height())));
    }

    // What is on screen when a run ends is the whole drawing, also the segments after the last
    // periodic refresh (the default spiral has 2880 segments: 80 after the 28th refresh).
    void finishedRunIsOnScreen() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        QCoreApplication::processEvents();
        QTest::qWait(20);
        pressStart(w);
        // The screen's copy of the window, as last painted, without painting it again.
        const QImage screen =
            w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QRect place(w.picDraw->mapTo(&w, QPoint(0, 0)), w.picDraw->size());
        QVERIFY(screen.rect().contains(place));
        QCOMPARE(screen.copy(place), canvasCopy(w).convertToFormat(QImage::Format_RGB32));
    }

    // Closing the window during a run asks the closing question while the run waits; it is asked
    // though the fresh image had nothing to save, since the drawing under way is unsaved work.
    // Cancel (or a cancelled save dialog after Yes) lets the run carry on to its end as if nothing
    // had been asked; No and Yes stop it, and the window closes once it has ended, Yes saving the
    // canvas as the run left it. A second close request while the question is up, or while the
    // answered run ends, asks nothing and changes nothing.
    void closeDuringRun_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<int>(
            "dialog"); // 0 none, 1 a name chosen, 2 cancelled, 3 a name that cannot be written
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << 0 << false;
        QTest::newRow("no") << int(QMessageBox::No) << false << 0 << true;
        QTest::newRow("yes, the document has a file") << int(QMessageBox::Yes) << true << 0 << true;
        QTest::newRow("yes, a name chosen") << int(QMessageBox::Yes) << false << 1 << true;
        QTest::newRow("yes, save dialog cancelled") << int(QMessageBox::Yes) << false << 2 << false;
        QTest::newRow("yes, the write fails") << int(QMessageBox::Yes) << false << 3 << false;
    }
    void closeDuringRun() {
        QFETCH(int, answer);
        QFETCH(bool, hasFile);
        QFETCH(int, dialog);
        QFETCH(bool, closes);
        const bool stops = answer != QMessageBox::Cancel && dialog != 2;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const SpiralParameters spiral = gradient(4, kBlack, rgbValue(0, 0, 255));
        setSpiral(w, spiral);
        const QImage undisturbed = engineDrawing(w, canvasCopy(w), spiral);
        const QString path = dialog == 3 ? f.appDir.filePath(QStringLiteral("nowhere/run.bmp"))
                                         : f.appDir.filePath(QStringLiteral("run.bmp"));
        if (hasFile) {
            f.state.HasFile = true;
            f.state.DocumentName = path;
        }
        f.prompts.answerMessage(QMessageBox::StandardButton(answer));
        if (dialog == 2)
            f.prompts.answerSave(std::nullopt);
        else if (dialog != 0)
            f.prompts.answerSave(path);
        if (dialog == 3)
            f.prompts.answerMessage(QMessageBox::Ok); // the report of the failed write
        const int questions = 1 + (dialog != 0 ? 1 : 0);

        bool closedAtOnce = true;
        bool closedWhileAsked = true;
        int progressWhenAsked = -1;
        int progressAfterWait = -2;
        int questionsDuringRun = -1;
        bool closedAgain = false;
        f.prompts.whileNextMessageUp([&] {
            progressWhenAsked = w.ProgressDraw->value();
            // A second request, as the window system would send it (w.close() would return at
            // once, since the window is already handling one).
            QCloseEvent again;
            QApplication::sendEvent(&w, &again);
            closedWhileAsked = again.isAccepted();
            // The question's own event loop runs; the run waits beneath it.
            QTest::qWait(30);
            progressAfterWait = w.ProgressDraw->value();
        });
        duringRun([&] {
            closedAtOnce = w.close();
            QVERIFY(w.isVisible());
            QCOMPARE(w.state().StopRequested, stops);
            questionsDuringRun = int(f.prompts.asked().size());
            if (stops)
                closedAgain = w.close();
        });
        pressStart(w);

        QVERIFY(!closedAtOnce);
        QVERIFY(!closedWhileAsked);
        QVERIFY(!closedAgain);
        QCOMPARE(progressAfterWait, progressWhenAsked);
        QCOMPARE(questionsDuringRun, questions);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.asked().size(), questions + (dialog == 3 ? 1 : 0));
        QCOMPARE(f.prompts.asked().first().message.text,
                 QStringLiteral("Save Changes to the file 'Untitled' before closing?")
                     .replace(QStringLiteral("Untitled"), hasFile ? path : QStringLiteral("Untitled")));
        QCOMPARE(w.isVisible(), !closes);
        QVERIFY(!w.runUnderWay());
        QCOMPARE(records(w).size(), 1);
        QCOMPARE(w.cmdStart->text(), QStringLiteral("&Start"));
        QCOMPARE(w.picDraw->penWidth(), 4);
        if (stops)
            QVERIFY(canvasCopy(w) != undisturbed);
        else
            QCOMPARE(canvasCopy(w), undisturbed);
        const bool written = answer == QMessageBox::Yes && stops && dialog != 3;
        QCOMPARE(QFileInfo::exists(path), written);
        QCOMPARE(w.state().Saved, written);
        if (written) {
            QImageReader reader(path);
            QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), canvasCopy(w));
            QCOMPARE(w.state().DocumentName, path);
        }
        if (!closes) {
            // The window goes on as before: a later close asks again.
            f.prompts.answerMessage(QMessageBox::No);
            QVERIFY(w.close());
        }
    }

    // With no run under way a close request is the unload handler's alone.
    void closeWithoutRun() {
        MainWindowFixture f;
        QVERIFY(f.window->close());
        QVERIFY(!f.window->isVisible());
    }

    // As a person uses it: a new image from the New command, the default spiral, a long gradient
    // stopped mid-way, then Undo and Redo.
    void newImageStartStopUndoRedo() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.modals.push([](QDialog& dialog) {
            auto& d = static_cast<DialogNew&>(dialog);
            d.txtWidthSize->setText(QStringLiteral("320"));
            d.txtHeightSize->setText(QStringLiteral("240"));
            d.OKButton->click();
            return d.result();
        });
        w.mnuNew->trigger();
        QVERIFY(f.modals.allRun());
        QVERIFY(w.imageExists());
        QCOMPARE(w.picDraw->pixelSize(), QSize(320, 240));

        pressStart(w);
        const QImage simple = canvasCopy(w);
        const QString defaultRecord = QStringLiteral("1; 72; 16; 40; 1; 3; 0;");
        QCOMPARE(records(w), QStringList{defaultRecord});

        setSpiral(w, SpiralParameters{2, 149, 80, false, 60, 20, 255, 16711680});
        QList<int> values;
        onProgress(w, [&](int v) {
            values << v;
            if (v == 40)
                pressStart(w);
        });
        pressStart(w);
        QCOMPARE(values.size(), 42); // 0 when it starts, 1 to 40, then full at the stop
        QCOMPARE(values.mid(39), (QList<int>{39, 40, 1600}));
        const QImage stopped = canvasCopy(w);
        const QString gradientRecord = QStringLiteral("2; 149; 80; 60; 1; 20; 255; 16711680;");
        QCOMPARE(records(w), (QStringList{defaultRecord, gradientRecord}));
        QCOMPARE(w.picDraw->penWidth(), 20);

        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), simple);
        QCOMPARE(records(w), QStringList{defaultRecord});
        w.mnuRedo->trigger();
        QCOMPARE(canvasCopy(w), stopped);
        QCOMPARE(records(w), (QStringList{defaultRecord, gradientRecord}));
    }

    // The tracer for the current controls: one pass in the pen of the moment, progress per turn,
    // no record and no snapshot.
    void drawSpiralForCurrentControls() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        const SpiralParameters s{1, 60, 25, true, 15, 2, 255};
        setSpiral(w, s);
        w.state().GradientPasses = 1;
        const QImage expected = engineDrawing(w, canvasCopy(w), s);
        w.DrawSpiral();
        QCOMPARE(canvasCopy(w), expected);
        QCOMPARE(w.ProgressDraw->maximum(), 5);
        QCOMPARE(w.ProgressDraw->value(), 5);
        QVERIFY(records(w).isEmpty());
        QVERIFY(undoDisabled(w));

        // A gradient pass: the range covers all passes, the value counts the passes before it.
        w.state().SpiralType = 2;
        w.state().GradientPasses = 4;
        w.picDraw->setPenWidth(3);
        w.DrawSpiral();
        QCOMPARE(w.ProgressDraw->maximum(), 20);
        QCOMPARE(w.ProgressDraw->value(), 10);

        // A gradient pass entered after a stop sets the range and draws nothing.
        const QImage before = canvasCopy(w);
        w.ProgressDraw->setValue(0);
        w.state().StopRequested = true;
        w.state().GradientPasses = 2;
        w.DrawSpiral();
        QCOMPARE(w.ProgressDraw->maximum(), 10);
        QCOMPARE(w.ProgressDraw->value(), 0);
        QCOMPARE(canvasCopy(w), before);
    }

    // A spiral type other than simple or gradient starts nothing.
    void unknownTypeDoesNothing() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        w.state().SpiralType = 3;
        const QImage before = canvasCopy(w);
        pressStart(w);
        QCOMPARE(canvasCopy(w), before);
        QVERIFY(records(w).isEmpty());
        QVERIFY(undoDisabled(w));
        QCOMPARE(w.cmdStart->text(), QStringLiteral("&Start"));
    }

    void screenshot() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        setSpiral(w, SpiralParameters{1, 72, 16, false, 40, 2, rgbValue(0, 0, 160)});
        pressStart(w);
        w.state().CenterX = 200;
        w.state().CenterY = 130;
        setSpiral(w,
                  SpiralParameters{2, 60, 25, true, 15, 6, rgbValue(255, 0, 0), rgbValue(255, 255, 0), 75});
        // Half-way through the gradient: Stop on the button, the panels locked.
        const auto halfWay = onProgress(w, [&](int v) {
            if (v == 15)
                saveShot(&w, QStringLiteral("run-gradient-half-way"));
        });
        pressStart(w);
        QObject::disconnect(halfWay);
        QCOMPARE(records(w).size(), 2);
        QCoreApplication::processEvents();
        saveShot(&w, QStringLiteral("run-simple-and-gradient"));
    }
};

ORBELIN_TEST(tst_DrawingRun)
#include "tst_DrawingRun.moc"
