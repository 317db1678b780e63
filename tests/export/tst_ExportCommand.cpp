/*
 * Tests exporting from the main window and its export dialog. It covers the history of drawings an
 * export draws from, the Export command and its file endings, the plotting options and summary,
 * cancelled and failed exports, and the dialog's access keys, defaults, number checks, arrows and
 * shortcuts. MainWindowFixture drives a real window, and dialogs and questions are answered ahead
 * of time through f.modals and f.prompts, or a ScriptedPrompts; the tests check that every answer
 * was used. checkRedraws rebuilds the canvas from the history alone after each step, and
 * chooseFormat is the scripted answer to the export dialog. init clears remembered export choices
 * before each case, and cleanup requires that no top-level window is left open.
 */
#include "Clicks.h"
#include "RunHelpers.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "colour/frmColor.h"
#include "engine/DrawnSpiral.h"
#include "engine/SpiralRecord.h"
#include "export/AnimationFrames.h"
#include "export/ExportScene.h"
#include "export/ui/DialogExport.h"
#include "export/ui/PngOptions.h"
#include "forms/CheckedSpinBox.h"
#include "forms/Titles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// What an export draws (the colour under the drawings, the picture, the history's drawings)
// redraws the canvas exactly.
void checkRedraws(frmOrbelin2& w, const char* step) {
    // Builds the scene from the window's own state: the canvas size, the colour painted under the
    // drawings, the picture and every drawing in the history.
    ExportScene scene;
    scene.size = w.picDraw->pixelSize();
    scene.background = w.picDraw->surface().paintedBackColor();
    scene.picture = w.picDraw->surface().picture();
    scene.drawings = w.drawingList().allDrawn();
    // Starts from sceneBackground and traces each drawing in full, the same way the export code
    // draws.
    QImage redrawn = sceneBackground(scene);
    for (const DrawnSpiral& d : scene.drawings) {
        const TracedDrawing traced(d);
        drawTracedSegments(redrawn, traced, 0, traced.segments);
    }
    // step names the failing step in the message, so a mismatch shows which command broke the
    // history.
    QVERIFY2(redrawn == canvasCopy(w), step);
}

// Chooses a format (and frames) in the export dialog and presses OK.
std::function<int(QDialog&)> chooseFormat(ExportFormat format, int frames = 60) {
    // Pushed onto f.modals, so it runs on the export dialog once that opens; it treats the dialog
    // it gets as a DialogExport.
    return [format, frames](QDialog& dialog) {
        auto& d = static_cast<DialogExport&>(dialog);
        switch (format) {
        case ExportFormat::Svg:
            QTest::mouseClick(d.optSvg, Qt::LeftButton);
            break;
        case ExportFormat::Png:
            QTest::mouseClick(d.optPng, Qt::LeftButton);
            break;
        case ExportFormat::Animation:
            QTest::mouseClick(d.optAnimation, Qt::LeftButton);
            break;
        case ExportFormat::PlotSvg:
            // A plotting SVG is the SVG choice with the plotting box checked as well.
            QTest::mouseClick(d.optSvg, Qt::LeftButton);
            QTest::mouseClick(d.chkPlot, Qt::LeftButton);
            break;
        case ExportFormat::Hpgl:
            QTest::mouseClick(d.optHpgl, Qt::LeftButton);
            break;
        }
        // The frame count is set whatever the chosen format is.
        d.spnFrames->setValue(frames);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        // Returns the dialog's result once OK has closed it, so the caller can tell acceptance
        // from refusal.
        return d.result();
    };
}

} // namespace

class tst_ExportCommand : public QObject {
    Q_OBJECT
private slots:
    // Each case starts from the dialog's first choices, none remembered from the case before.
    void init() { QSettings(titles::program(), titles::program()).remove(QStringLiteral("export")); }
    // Any window still open at the end fails the case.
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // Every drawing is kept with its centre and scale, and the history follows the canvas through
    // Undo, Redo, Clear, a new background and a pasted canvas.
    void historyFollowsTheCanvas() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // On a 320 by 240 canvas the first drawing keeps the default centre, which is checked
        // below to be x 160.
        f.makeImage(QSize(320, 240));
        pressStart(w);
        SpiralParameters second;
        second.outside = true;
        second.scalePercent = 50;
        // The second drawing is drawn outside at half scale, centred at 100, 80.
        setSpiral(w, second);
        w.state().CenterX = 100;
        w.state().CenterY = 80;
        pressStart(w);
        QCOMPARE(w.drawingList().allDrawn().size(), 2);
        // Each history entry matches, as a record's text, the record the window lists at the same
        // place.
        for (qsizetype i = 0; i < 2; ++i)
            QCOMPARE(recordText(w.drawingList().allDrawn()[i].spiral), records(w)[i]);
        checkRedraws(w, "two drawings");
        const DrawnSpiral& last = w.drawingList().allDrawn().last();
        QCOMPARE(last.spiral.scalePercent, 50);
        QCOMPARE(last.spiral.centerX, 100.0);
        QCOMPARE(last.spiral.centerY, 80.0);
        // An unstopped run keeps as many segments as a full trace of its spiral has.
        QCOMPARE(last.segments, tracePass(last.spiral).segments);
        // The first drawing sits at the default centre, half of the 320-pixel width.
        QCOMPARE(w.drawingList().allDrawn().first().spiral.centerX, 160.0);

        // Ctrl+U undoes and Ctrl+R redoes; the history must follow each step exactly.
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        checkRedraws(w, "undo");
        QCOMPARE(w.drawingList().allDrawn().size(), 1);
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        checkRedraws(w, "redo");
        QCOMPARE(w.drawingList().allDrawn().size(), 2);
        // Clear empties the history along with the canvas.
        w.cmdClear->click();
        checkRedraws(w, "clear");
        QVERIFY(w.drawingList().isEmpty());
        // Undo after Clear brings back both drawings.
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        checkRedraws(w, "undo after clear");
        QCOMPARE(w.drawingList().allDrawn().size(), 2);
        QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
        checkRedraws(w, "redo after clear");
        // A fresh drawing after the redo, then undone, must leave the history matching the canvas
        // again.
        pressStart(w);
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        checkRedraws(w, "undo after another drawing");

        // A new background wipes the drawings; Undo brings them back on the colour they were
        // drawn on, which the export draws under them.
        pressStart(w);
        // Remembers the colour that the drawings about to be wiped were painted on.
        const QRgb drawnOn = w.picDraw->surface().paintedBackColor();
        f.state.Saved = true; // nothing to offer for saving
        // Opens the colour window from the background box, picks colour 26 and confirms it.
        QTest::mouseClick(w.picBack, Qt::LeftButton);
        QTest::mouseClick(w.colorWindow().Color(26), Qt::LeftButton);
        QTest::mouseClick(w.colorWindow().cmdOk, Qt::LeftButton);
        checkRedraws(w, "new background");
        QVERIFY(w.drawingList().isEmpty());
        QVERIFY(w.picDraw->surface().paintedBackColor() != drawnOn);
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        checkRedraws(w, "undo after new background");
        QCOMPARE(w.drawingList().allDrawn().size(), 1);
        QCOMPARE(w.picDraw->surface().paintedBackColor(), drawnOn);

        // Queues No for a message box that the paste may bring up.
        f.prompts.answerMessage(QMessageBox::No);
        QImage picture(90, 70, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        // Shift+Insert pastes the 90 by 70 picture from the clipboard, which replaces the canvas
        // and leaves the history empty.
        QApplication::clipboard()->setImage(picture);
        QTest::keyClick(&w, Qt::Key_Insert, Qt::ShiftModifier);
        checkRedraws(w, "paste");
        QVERIFY(w.drawingList().isEmpty());
        // The colour window opened above is closed, so cleanup finds no live top-level window.
        w.colorWindow().close();
    }

    // A new background colour wipes the drawings; the history lets them go too, so that an export
    // shows only what the canvas shows. The records stay, as the examples file expects.
    void backgroundWipesHistory() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(200, 150));
        pressStart(w);
        f.state.Saved = true; // nothing to offer for saving
        QTest::mouseClick(w.picBack, Qt::LeftButton);
        QTest::mouseClick(w.colorWindow().Color(26), Qt::LeftButton);
        QTest::mouseClick(w.colorWindow().cmdOk, Qt::LeftButton);
        // The centre pixel of the 200 by 150 canvas is no longer black once the new colour is
        // painted.
        QVERIFY(w.picDraw->image().pixel(100, 75) != qRgb(0, 0, 0));
        // The records are those of the drawings the canvas shows: none.
        QVERIFY(records(w).isEmpty());
        QVERIFY(w.drawingList().isEmpty());
        // Closes the colour window opened by the background click.
        w.colorWindow().close();
    }

    // File, Export through its shortcut writes the chosen kind of file; a name typed without an
    // ending gets the kind's.
    void exportThroughShortcut_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("SVG") << int(ExportFormat::Svg);
        QTest::newRow("PNG") << int(ExportFormat::Png);
        QTest::newRow("GIF") << int(ExportFormat::Animation);
        QTest::newRow("SVG for plotting") << int(ExportFormat::PlotSvg);
        QTest::newRow("HPGL") << int(ExportFormat::Hpgl);
    }
    void exportThroughShortcut() {
        QFETCH(int, format);
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // Export stays disabled until there is an image with a drawing on it.
        QVERIFY(!w.mnuExport->isEnabled());
        f.makeImage(QSize(320, 240));
        pressStart(w);
        QVERIFY(w.mnuExport->isEnabled());
        const QImage canvas = canvasCopy(w);
        // The export dialog is answered with the case's format and 12 frames.
        f.modals.push(chooseFormat(ExportFormat(format), 12));
        // The name is given without an ending.
        f.prompts.answerSave(dir.filePath(QStringLiteral("out")));
        // Ctrl+Shift+E is Export's shortcut, as shortcutsAreDistinct also checks.
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.modals.allRun());
        QVERIFY(f.prompts.allAnswered());
        // The animation is drawn beside the window.
        QTRY_VERIFY(!w.backgroundWork());
        // The written file's name is the typed one with the kind's suffix from exportSuffix added.
        const QString path = dir.filePath(QStringLiteral("out.") + exportSuffix(ExportFormat(format)));
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        switch (ExportFormat(format)) {
        case ExportFormat::Svg: {
            const QByteArray svg = readBytes(path);
            // A single drawing gives a single path, in the default spiral's black at pen width 3.
            QCOMPARE(svg.count("<path "), 1);
            QVERIFY(svg.contains("stroke=\"#000000\" stroke-width=\"3\""));
            break;
        }
        case ExportFormat::Png:
            // The PNG holds exactly the canvas's pixels.
            QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), canvas);
            break;
        case ExportFormat::Animation: {
            QImageReader reader(path, "gif");
            // Every one of the 12 frames must read, and the last one equals the finished canvas.
            QCOMPARE(reader.imageCount(), 12);
            QImage frame;
            for (int k = 0; k < 12; ++k)
                QVERIFY(reader.read(&frame));
            // This compares the last frame read, after the loop has gone through all 12.
            QCOMPARE(frame.convertToFormat(QImage::Format_RGB32), canvas);
            break;
        }
        case ExportFormat::PlotSvg: {
            const QByteArray svg = readBytes(path);
            // The plotting SVG uses a 210 by 297 mm sheet with a viewBox in millimetres, one
            // layer, one path and no background rectangle.
            QVERIFY(svg.contains("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\""));
            QCOMPARE(svg.count("inkscape:groupmode=\"layer\""), 1);
            QCOMPARE(svg.count("<path "), 1);
            QVERIFY(!svg.contains("<rect"));
            break;
        }
        case ExportFormat::Hpgl: {
            const QByteArray hpgl = readBytes(path);
            // HPGL opens with initialisation and pen selection, and one path needs one pen-down.
            QVERIFY(hpgl.startsWith("IN;\nSP1;\nPU"));
            QCOMPARE(hpgl.count("PD"), 1);
            break;
        }
        }
        // The canvas's own state is untouched: exporting is not saving.
        QVERIFY(!w.state().Saved);
        // Closed before cleanup counts the live top-level windows.
        w.colorWindow().close();
    }

    // The chosen kind decides the file's ending, and the question about replacing a file is about
    // the name written.
    void kindDecidesTheEnding_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("new file") << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("replace: yes") << true << int(QMessageBox::Yes) << true;
        QTest::newRow("replace: no") << true << int(QMessageBox::No) << false;
    }
    void kindDecidesTheEnding() {
        QFETCH(bool, existing);
        QFETCH(int, answer);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("x.svg"));
        // An existing x.svg holds "old", which shows later whether it was replaced.
        if (existing)
            QVERIFY(writeBytes(svg, "old"));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(120, 90));
        pressStart(w);
        f.modals.push(chooseFormat(ExportFormat::Svg));
        // The typed name ends in .png although SVG is chosen, so the file written must be x.svg.
        f.prompts.answerSave(dir.filePath(QStringLiteral("x.png")));
        // The replace question is answered only when x.svg exists; for a new file nothing is
        // asked, and NoButton goes unused.
        if (existing)
            f.prompts.answerMessage(QMessageBox::StandardButton(answer));
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.prompts.allAnswered());
        if (existing) {
            // The last question is a warning about x.svg, the name actually written, not the name
            // typed.
            QCOMPARE(f.prompts.last().kind, QStringLiteral("message"));
            QCOMPARE(f.prompts.last().message.icon, QMessageBox::Warning);
            QVERIFY(f.prompts.last().message.text.startsWith(QStringLiteral("x.svg already exists.")));
        }
        // No x.png is made in any of the rows.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.png"))));
        // A written SVG starts with its XML declaration; a refused replacement keeps "old".
        QCOMPARE(readBytes(svg).startsWith("<?xml"), written);
        w.colorWindow().close();
    }

    // The plotting options follow the choice of kind, and the summary follows the options.
    void plotSummaryFollowsTheOptions() {
        SpiralParameters s;
        s.centerX = 160;
        s.centerY = 120;
        ExportScene scene;
        scene.size = QSize(320, 240);
        scene.drawings.append({s, kAllSegments});
        ScriptedPrompts prompts;
        // DialogExport's second argument is 1 here; dialogDefaults shows that with 0 the animation
        // choice is disabled.
        DialogExport d(scene.size, 1, prompts);
        // Gives the dialog the scene whose layers, paths and time the summary reports.
        d.setPlotScene(scene);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(!d.fraPlot->isEnabled());
        // clickIndicator clicks the check box's indicator, as a person would.
        clickIndicator(d.chkPlot);
        QVERIFY(d.fraPlot->isEnabled());
        QCOMPARE(d.format(), ExportFormat::PlotSvg);
        const QString first = d.lblSummary->text();
        // One black drawing gives one layer, named by its colour, and one path.
        QVERIFY2(first.contains(QStringLiteral("Layers: 1 (#000000)")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Paths: 1")));

        // A wider tolerance keeps fewer points; a faster pen takes less time.
        auto type = [&](QWidget* box, const QString& text) {
            // Focuses the box, selects all its text with Ctrl+A, types the new text and commits it
            // with Return.
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        auto after = [&](const QString& text) {
            // Takes the number after " before, " up to the next space; for a summary reading "812
            // before, 640 after" it gives 640.
            return text.section(QStringLiteral(" before, "), 1).section(u' ', 0, 0).toInt();
        };
        // A tolerance of 0.5 is stored as typed and must leave fewer points than the first summary
        // did.
        type(d.spnTolerance, QStringLiteral("0.5"));
        QCOMPARE(d.plotOptions().tolerance, 0.5);
        QVERIFY2(after(d.lblSummary->text()) < after(first), qPrintable(d.lblSummary->text()));
        // Keeps the rest of the summary after "time: ", which a faster pen must change.
        const QString slow = d.lblSummary->text().section(QStringLiteral("time: "), 1);
        type(d.spnDrawSpeed, QStringLiteral("400"));
        QVERIFY(d.lblSummary->text().section(QStringLiteral("time: "), 1) != slow);

        // The paper's size is typed only for a custom sheet.
        QVERIFY(!d.spnPaperWidth->isEnabled());
        d.cmbPaper->setFocus();
        // End picks the last paper entry, Custom, and only then can a width be typed.
        QTest::keyClick(d.cmbPaper, Qt::Key_End);
        QCOMPARE(d.plotOptions().paper, Paper::Custom);
        QVERIFY(d.spnPaperWidth->isEnabled());
        // Home picks the first entry, whose portrait sheet is 148 by 210 mm.
        QTest::keyClick(d.cmbPaper, Qt::Key_Home);
        QCOMPARE(d.plotOptions().sheet(), QSizeF(148, 210));
        // Landscape swaps the sheet's width and height.
        clickIndicator(d.chkLandscape);
        QCOMPARE(d.plotOptions().sheet(), QSizeF(210, 148));

        // PNG plots nothing; HPGL does.
        clickIndicator(d.optPng);
        QVERIFY(!d.fraPlot->isEnabled());
        QVERIFY(!d.chkPlot->isEnabled());
        clickIndicator(d.optHpgl);
        QVERIFY(d.fraPlot->isEnabled());
        QCOMPARE(d.format(), ExportFormat::Hpgl);
    }

    // Cancel in the progress window stops the animation, drawn beside the window, and leaves no
    // file; it asks nothing.
    void cancelAnimation() {
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // A large gradient: its animation takes seconds, long enough for the progress window.
        f.makeImage(QSize(2000, 1500));
        // A black-to-white gradient with pen width 20, radii 149 and 80, at 300 % on a 2000 by
        // 1500 canvas.
        SpiralParameters large = gradient(20, kBlack, rgbValue(255, 255, 255));
        large.outer = 149;
        large.inner = 80;
        large.scalePercent = 300;
        setSpiral(w, large);
        pressStart(w);
        // 300 frames, the most the dialog allows, to make the export take longer.
        f.modals.push(chooseFormat(ExportFormat::Animation, 300));
        f.prompts.answerSave(dir.filePath(QStringLiteral("a.gif")));
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        // The command returns while the animation is still being drawn.
        QVERIFY(w.backgroundWork());
        // The progress window is looked up again on each call, because it appears only after a
        // while.
        auto progress = [&w] { return w.findChild<QProgressDialog*>(QStringLiteral("prgWork")); };
        QTRY_VERIFY(progress() && progress()->isVisible());
        // The progress label names the file being written.
        QCOMPARE(progress()->labelText(), QStringLiteral("Exporting a.gif…"));
        auto* cancel = progress()->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!w.backgroundWork());
        QVERIFY(f.prompts.allAnswered());
        // The only question asked was the save name; cancelling asks nothing more.
        QCOMPARE(f.prompts.asked().last().kind, QStringLiteral("save"));
        // The folder is empty, hidden entries included, so a cancelled export leaves no partial
        // file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
        w.colorWindow().close();
    }

    // A file that cannot be written is reported with the system's reason.
    void failureIsReported() {
        QTemporaryDir dir;
        // A folder already holding the file's name makes the write fail.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.svg")));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(100, 100));
        f.modals.push(chooseFormat(ExportFormat::Svg));
        f.prompts.answerSave(dir.filePath(QStringLiteral("taken.svg")));
        // Ok closes the error message that the failure raises.
        f.prompts.answerMessage(QMessageBox::Ok);
        // Triggers the menu action itself rather than its shortcut.
        w.mnuExport->trigger();
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().kind, QStringLiteral("message"));
        // The error is shown as critical, names the full path and leaves the folder as it was.
        QCOMPARE(f.prompts.last().message.icon, QMessageBox::Critical);
        QVERIFY(f.prompts.last().message.text.contains(dir.filePath(QStringLiteral("taken.svg"))));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.svg"))).isDir());
        w.colorWindow().close();
    }

    // The animation needs a drawing; its options start from their defaults.
    // Each access key of the dialog belongs to one control. With two, Alt and the letter only
    // moves the focus between them: Alt+W once went back and forth between "Width in pixels" and
    // the samples box instead of choosing a width.
    void accessKeysAreUnique() {
        ScriptedPrompts prompts;
        DialogExport d(QSize(320, 240), 1, prompts);
        // Maps each access key to the text that first claimed it.
        QHash<QChar, QString> owners;
        auto take = [&](const QString& text) {
            // && stands for a literal ampersand, so it is removed first and only a real access
            // marker is found.
            const QString plain = QString(text).remove(QStringLiteral("&&"));
            const qsizetype at = plain.indexOf(u'&');
            // Text with no marker, or with & as its last character, claims no key.
            if (at < 0 || at + 1 >= plain.size())
                return;
            // Upper-cased, so Alt+w and Alt+W count as the same key.
            const QChar key = plain.at(at + 1).toUpper();
            // A QVERIFY2 that fails inside the lambda returns only from the lambda, so the test
            // carries on until the check after the loops.
            QVERIFY2(!owners.contains(key),
                     qPrintable(
                         QStringLiteral("Alt+%1: \"%2\" and \"%3\"").arg(key).arg(owners.value(key), text)));
            owners.insert(key, text);
        };
        for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
            take(b->text());
        for (const QLabel* l : d.findChildren<QLabel*>())
            take(l->text());
        for (const QGroupBox* g : d.findChildren<QGroupBox*>())
            take(g->title());
        // Stops here once a clash is found, since the keys below could then reach the wrong
        // control.
        if (QTest::currentTestFailed())
            return;

        // The smooth PNG by its keys, as a person chooses it.
        d.show();
        // Alt keys only reach a dialog whose window is active.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Alt+P picks PNG, Alt+R the smooth kind, Alt+X the width in pixels, Alt+B transparency,
        // and Alt+K moves the focus to the samples box.
        QTest::keyClick(&d, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(d.optPng->isChecked());
        QTest::keyClick(&d, Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(d.fraPng->optPngSmooth->isChecked());
        QTest::keyClick(&d, Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(d.fraPng->optPngPixels->isChecked());
        QTest::keyClick(&d, Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(d.fraPng->chkPngTransparent->isChecked());
        QTest::keyClick(&d, Qt::Key_K, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), d.fraPng->spnPngSamples);
        // A smooth PNG chosen by keys gives print-ready options.
        QVERIFY(d.printReadyOptions().has_value());
    }

    void dialogDefaults() {
        ScriptedPrompts prompts;
        // With 0 the animation choice is disabled and SVG is chosen first; with 1 the animation
        // can be chosen but optAllDrawings stays disabled.
        DialogExport none(QSize(1200, 900), 0, prompts);
        QVERIFY(!none.optAnimation->isEnabled());
        QCOMPARE(none.format(), ExportFormat::Svg);
        DialogExport one(QSize(1200, 900), 1, prompts);
        QVERIFY(one.optAnimation->isEnabled());
        QVERIFY(!one.optAllDrawings->isEnabled());
        QTest::mouseClick(one.optAnimation, Qt::LeftButton);
        const AnimationOptions o = one.animationOptions();
        QCOMPARE(o.frames, 60);
        // The width starts at the smaller of the canvas width and 800: 800 for this 1200-wide
        // canvas, 320 for the 320-wide one below.
        QCOMPARE(o.width, 800);
        QCOMPARE(o.holdMs, 0);
        // The frames box allows 10 to 300, the same range its refusal message names.
        QCOMPARE(one.spnFrames->allowedMinimum(), 10);
        QCOMPARE(one.spnFrames->allowedMaximum(), 300);
        DialogExport small(QSize(320, 240), 2, prompts);
        QCOMPARE(small.animationOptions().width, 320);
        QCOMPARE(small.lblWidthRange->text(), QStringLiteral("from 1 to 320 px"));
        // Building dialogs and reading their options asks no question.
        QVERIFY(prompts.asked().isEmpty());
    }

    // The animation's numbers are typed whole (no digit is eaten on the way, a first digit below the
    // minimum included) and checked when the box is left or OK pressed: a number out of range is
    // refused with a message, stays as typed (never cut to the range) and gets the focus back;
    // leaving for Cancel asks nothing.
    void typedAnimationNumbers_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("then"); // "Enter", "Tab", "OK" or "Cancel"
        QTest::addColumn<int>("result");   // -1: the dialog stays open
        QTest::addColumn<QString>("refusal");
        // Each %1 is filled with the typed text when the rows are added.
        const QString width =
            QStringLiteral("The width of the animation must be from 1 to 800 pixels; %1 is not.");
        const QString frames = QStringLiteral("The number of frames must be from 10 to 300; %1 is not.");
        const QString delay =
            QStringLiteral("The delay between frames must be from 10 to 10000 ms; %1 is not.");
        const QString hold =
            QStringLiteral("The hold of the last frame must be from 0 to 60000 ms; %1 is not.");
        const int accepted = QDialog::Accepted;
        struct Row {
            const char* name;
            const char* box;
            const char* typed;
            const char* then;
            int result;
            QString refusal;
        };
        // The in-range Tab rows only move the focus, so the dialog stays open without a question;
        // the Cancel rows type out-of-range numbers, but the dialog closes rejected without
        // checking them.
        const Row rows[] = {
            {"width 640, Enter", "spnWidth", "640", "Enter", accepted, {}},
            {"width 640, OK", "spnWidth", "640", "OK", accepted, {}},
            {"width 1, Tab", "spnWidth", "1", "Tab", -1, {}},
            {"width 801, Enter", "spnWidth", "801", "Enter", -1, width},
            {"width 9000, Tab", "spnWidth", "9000", "Tab", -1, width},
            {"width 9000, OK", "spnWidth", "9000", "OK", -1, width},
            {"width 0, Enter", "spnWidth", "0", "Enter", -1, width},
            {"width 9000, Cancel", "spnWidth", "9000", "Cancel", int(QDialog::Rejected), {}},
            {"frames 120, Tab", "spnFrames", "120", "Tab", -1, {}},
            {"frames 300, OK", "spnFrames", "300", "OK", accepted, {}},
            {"frames 5, Tab", "spnFrames", "5", "Tab", -1, frames},
            {"frames 500, OK", "spnFrames", "500", "OK", -1, frames},
            {"delay 250, Enter", "spnDelay", "250", "Enter", accepted, {}},
            {"delay 5, Enter", "spnDelay", "5", "Enter", -1, delay},
            {"delay 20000, Tab", "spnDelay", "20000", "Tab", -1, delay},
            {"hold 0, OK", "spnHold", "0", "OK", accepted, {}},
            {"hold 90000, Tab", "spnHold", "90000", "Tab", -1, hold},
            {"hold 90000, Cancel", "spnHold", "90000", "Cancel", int(QDialog::Rejected), {}},
        };
        // The refusal text gets the typed number; rows with no refusal keep an empty QString.
        for (const Row& r : rows) {
            QTest::newRow(r.name) << QString::fromLatin1(r.box) << QString::fromLatin1(r.typed)
                                  << QString::fromLatin1(r.then) << r.result
                                  << (r.refusal.isEmpty() ? QString()
                                                          : r.refusal.arg(QLatin1String(r.typed)));
        }
    }
    void typedAnimationNumbers() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, then);
        QFETCH(int, result);
        QFETCH(QString, refusal);
        const bool refused = !refusal.isEmpty();
        ScriptedPrompts prompts;
        // An 800 by 600 canvas makes the width's range 1 to 800.
        DialogExport d(QSize(800, 600), 1, prompts);
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(d.optAnimation, Qt::LeftButton);
        QCOMPARE(d.lblWidthRange->text(), QStringLiteral("from 1 to 800 px"));
        QCOMPARE(d.lblFramesRange->text(), QStringLiteral("from 10 to 300"));
        QCOMPARE(d.lblDelayRange->text(), QStringLiteral("from 10 to 10000 ms"));
        QCOMPARE(d.lblHoldRange->text(), QStringLiteral("from 0 to 60000 ms"));
        // spnHold is used only after chkHold has been clicked.
        if (box == u"spnHold")
            QTest::mouseClick(d.chkHold, Qt::LeftButton);
        auto* spin = d.findChild<CheckedSpinBox*>(box);
        QVERIFY(spin);
        // Clicks at x 5, halfway down the box, on its text rather than on its arrows.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, spin->height() / 2));
        QTRY_VERIFY(spin->hasFocus());
        // Ctrl+A selects the box's whole text so the typed digits replace it.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, typed);
        QCOMPARE(spin->value(), typed.toInt()); // no digit eaten
        // Ok is queued only when a refusal message is expected.
        if (refused)
            prompts.answerMessage(QMessageBox::Ok);
        if (then == u"Enter")
            QTest::keyClick(spin, Qt::Key_Return);
        else if (then == u"Tab")
            QTest::keyClick(spin, Qt::Key_Tab);
        else
            QTest::mouseClick(then == u"OK" ? d.cmdOK : d.cmdCancel, Qt::LeftButton);
        QTest::qWait(20); // the check of a box left by Tab or a click comes once the focus moved

        QVERIFY(prompts.allAnswered());
        // A refused number asks exactly one question; every other row asks none.
        QCOMPARE(prompts.asked().size(), refused ? 1 : 0);
        if (refused) {
            const MessageQuestion& q = prompts.last().message;
            QCOMPARE(q.icon, QMessageBox::Warning);
            QCOMPARE(q.text, refusal);
            QVERIFY(d.isVisible());
            QVERIFY(spin->hasFocus());
            // The box still shows the number as typed and has not cut it to the range.
            QVERIFY2(spin->text().startsWith(typed), qPrintable(spin->text()));
            QCOMPARE(spin->value(), typed.toInt());
        }
        // Rows with a result must have closed the dialog with that result; rows of -1 leave it
        // open.
        if (result >= 0) {
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), result);
        } else {
            QVERIFY(d.isVisible());
        }
        // Accepted rows, and in-range rows that leave the dialog open, hand the typed number on to
        // animationOptions.
        if (result == int(QDialog::Accepted) || (!refused && result < 0)) {
            const AnimationOptions o = d.animationOptions();
            // Maps each box's name to the option it sets; an unknown name gives -1, which fails
            // the comparison.
            const QHash<QString, int> options{{QStringLiteral("spnWidth"), o.width},
                                              {QStringLiteral("spnFrames"), o.frames},
                                              {QStringLiteral("spnDelay"), o.delayMs},
                                              {QStringLiteral("spnHold"), o.holdMs}};
            QCOMPARE(options.value(box, -1), typed.toInt());
        }
    }

    // The arrows stay within the range.
    void animationWidthArrows() {
        ScriptedPrompts prompts;
        DialogExport d(QSize(320, 240), 1, prompts);
        QTest::mouseClick(d.optAnimation, Qt::LeftButton);
        // The width starts at the canvas width, 320, which is also its maximum, so Up changes
        // nothing.
        QCOMPARE(d.spnWidth->value(), 320);
        QTest::keyClick(d.spnWidth, Qt::Key_Up);
        QCOMPARE(d.spnWidth->value(), 320);
        QTest::keyClick(d.spnWidth, Qt::Key_Down);
        QCOMPARE(d.spnWidth->value(), 319);
        QTest::keyClick(d.spnWidth, Qt::Key_PageDown);
        // PageDown steps by 10: 319 becomes 309.
        QCOMPARE(d.spnWidth->value(), 309);
        // At the minimum, 1, Down changes nothing, and the arrows never ask a question.
        d.spnWidth->setValue(1);
        QTest::keyClick(d.spnWidth, Qt::Key_Down);
        QCOMPARE(d.spnWidth->value(), 1);
        QVERIFY(prompts.asked().isEmpty());
    }

    // No two commands of the main window share a shortcut.
    void shortcutsAreDistinct() {
        MainWindowFixture f(false);
        // Maps each shortcut to the objectName of the first action that has it.
        QHash<QKeySequence, QString> seen;
        for (const QAction* a : f.window->findChildren<QAction*>()) {
            for (const QKeySequence& key : a->shortcuts()) {
                // Every shortcut of every action counts, not only its first.
                QVERIFY2(!seen.contains(key),
                         qPrintable(key.toString() + u' ' + a->objectName() + u' ' + seen[key]));
                seen.insert(key, a->objectName());
            }
        }
        // Ctrl+Shift+E, used by the export tests above, belongs to mnuExport.
        QCOMPARE(seen.value(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)), QStringLiteral("mnuExport"));
    }
};

ORBELIN_TEST(tst_ExportCommand)
#include "tst_ExportCommand.moc"
