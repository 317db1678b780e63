/*
 * Drives the export dialog the way a person does, with clicks on indicators, typed values and
 * combo entries picked by keys, then checks what the dialog's option getters return. The choices
 * are remembered in the program's settings under the export group. Because of that, each test
 * clears that group before and after it runs, and checks that no top-level window was left open.
 * One test goes through the main window's File menu, answering the dialog and the save prompt from
 * queues before triggering Export. The written G-code or track is then read back against the plot
 * made from the document.
 */
#include "Clicks.h"
#include "ExportFixtures.h"
#include "MachineFixtures.h"
#include "RunHelpers.h"
#include "TestRegistry.h"

#include "colour/frmColor.h"
#include "export/PlotWriter.h"
#include "export/ui/DialogExport.h"
#include "export/ui/PngOptions.h"
#include "forms/CheckedSpinBox.h"
#include "forms/Titles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Removes the whole export group, so a dialog built afterwards starts from the defaults.
void forgetChoices() {
    QSettings(titles::program(), titles::program()).remove(QStringLiteral("export"));
}

// Types over what a box holds, as a person does: select all, the text, Tab away.
void typeInto(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Picks an entry of a combo box by keys: Home, then Down as often as needed.
void pickByKeys(QComboBox* box, int index) {
    // Home goes to entry 0 first, so index counts from the top whatever was chosen before. For
    // example, index 3 is Home then three Downs.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

// Two spirals on a 320 x 240 canvas, one with a red first colour and one with a gradient, give the
// plot two pens.
ExportScene twoPens() {
    SpiralParameters red;
    red.color1 = rgbValue(255, 0, 0);
    return sceneOf(QSize(320, 240), {red, gradientSpiral()});
}

// An unreadable file gives an empty array, which fails the later content checks.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The export dialog's G-code and theta-rho choices, and the choices it remembers.
class tst_MachineDialog : public QObject {
    Q_OBJECT
private slots:
    void init() { forgetChoices(); }
    void cleanup() {
        forgetChoices();
        QCOMPARE(liveTopLevelWidgets(), 0);
    }

    // The machine's choices are open to G-code, the track's end to theta-rho; both lay out a plot.
    void machineChoicesFollowTheKind() {
        ScriptedPrompts prompts;
        DialogExport d(QSize(320, 240), 2, prompts);
        d.setPlotScene(twoPens());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // With the dialog's default kind, the machine frame is closed.
        QVERIFY(!d.fraMachine->isEnabled());
        clickIndicator(d.optGcode);
        QCOMPARE(d.format(), ExportFormat::Gcode);
        QVERIFY(d.fraPlot->isEnabled());
        QVERIFY(d.cmbProfile->isEnabled());
        QVERIFY(!d.cmbTrackEnds->isEnabled());
        // Each profile shows its own fields.
        for (int i = 0; i < d.cmbProfile->count(); ++i) {
            // Each entry of the profile box must bring up the stacked page with the same index.
            pickByKeys(d.cmbProfile, i);
            QCOMPARE(d.stkProfile->currentIndex(), i);
        }
        // Entry 1 is the Z-axis profile, which the next comparison confirms.
        pickByKeys(d.cmbProfile, 1);
        QCOMPARE(d.gcodeOptions().profile.kind, MachineKind::ZAxis);
        typeInto(d.spnZUp, QStringLiteral("3"));
        typeInto(d.spnZDown, QStringLiteral("-1"));
        typeInto(d.spnDrawSpeed, QStringLiteral("20"));
        // Entry 3 of the origin box is back-right.
        pickByKeys(d.cmbOrigin, 3);
        clickIndicator(d.optFilePerPen);
        const GcodeOptions o = d.gcodeOptions();
        QCOMPARE(o.profile.zUp, 3.0);
        QCOMPARE(o.profile.zDown, -1.0);
        // Speeds are typed in mm/s and kept in mm/min: 20 x 60 = 1200.
        QCOMPARE(o.profile.drawFeed, 1200.0); // 20 mm/s
        QCOMPARE(o.profile.travelFeed, kDefaultTravelFeed);
        QCOMPARE(o.origin, MachineOrigin::BackRight);
        QVERIFY(o.filePerLayer);

        clickIndicator(d.optThetaRho);
        QCOMPARE(d.format(), ExportFormat::ThetaRho);
        QVERIFY(d.fraPlot->isEnabled());
        QVERIFY(!d.cmbProfile->isEnabled());
        QVERIFY(d.cmbTrackEnds->isEnabled());
        pickByKeys(d.cmbTrackEnds, 1);
        QCOMPARE(d.thetaRhoOptions().ends, TrackEnd::Rim);
        // PNG closes both the machine frame and the plot frame.
        clickIndicator(d.optPng);
        QVERIFY(!d.fraMachine->isEnabled());
        QVERIFY(!d.fraPlot->isEnabled());
    }

    // A profile that cannot work is told on OK, and the dialog stays open with the focus on the
    // field to mend.
    void badProfileRefused_data() {
        // profile is the profile box entry, field is the objectName of the box to edit, and
        // message is the start the warning must have. Entry 1 has the Z heights and feeds, and
        // entry 3 has the template editor.
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("pen up below pen down")
            << 1 << "spnZUp"
            << "-2"
            << "The pen-up height (-2 mm) must be above the pen-down height (0 mm).";
        QTest::newRow("plunge feed 0") << 1 << "spnPlungeFeed"
                                       << "0"
                                       << "The plunge feed must be more than 0 mm/min; it is 0.";
        QTest::newRow("no pen down")
            << 3 << "txtTemplate"
            << "[pen up]\nM5\n[move while up]\nG0 X{x} Y{y}\n[move while down]\nG1 X{x} "
               "Y{y}\n"
            << "The template has no \"pen down\" part.";
        QTest::newRow("misspelt field")
            << 3 << "txtTemplate"
            << "[pen up]\nM5\n[pen down]\nM3 S{power}\n[move while up]\nG0 X{x} "
               "Y{y}\n[move while down]\nG1 X{x} Y{y}\n"
            << "The template's \"pen down\" part has an unknown field {power}; the "
               "fields are {x}, {y}, {feed}, {layer} and {colour}.";
        QTest::newRow("misspelt part") << 3 << "txtTemplate"
                                       << "[pen-down]\nM3\n"
                                       << "The template cannot be read: line 1: unknown part [pen-down]";
    }
    void badProfileRefused() {
        QFETCH(int, profile);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScriptedPrompts prompts;
        // One Ok answer is queued for the warning that OK raises.
        prompts.answerMessage(QMessageBox::Ok);
        DialogExport d(QSize(320, 240), 2, prompts);
        d.setPlotScene(twoPens());
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        clickIndicator(d.optGcode);
        pickByKeys(d.cmbProfile, profile);
        QWidget* box = d.findChild<QWidget*>(field);
        QVERIFY(box);
        // The editor is emptied with select all and Delete before the template is typed.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            // Typed line by line: Return in the editor starts a new line.
            for (const QString& line : text.split(u'\n')) {
                QTest::keyClicks(edit, line);
                QTest::keyClick(edit, Qt::Key_Return);
            }
        } else {
            typeInto(box, text);
        }
        // On a refused OK, exactly one warning is asked, the dialog stays shown with a Rejected
        // result, and the focus is back on the edited field.
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(prompts.allAnswered());
        QCOMPARE(prompts.last().kind, QStringLiteral("message"));
        QVERIFY2(prompts.last().message.text.startsWith(message), qPrintable(prompts.last().message.text));
        QCOMPARE(prompts.last().message.icon, QMessageBox::Warning);
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(QApplication::focusWidget(), box);
        d.reject();
    }

    // Export through the File menu writes G-code that reads back to the plot, and a theta-rho track.
    void exportThroughTheMenu_data() {
        QTest::addColumn<bool>("gcode");
        QTest::newRow("G-code") << true;
        QTest::newRow("theta-rho") << false;
    }
    void exportThroughTheMenu() {
        QFETCH(bool, gcode);
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        pressStart(w);
        // The queued handler answers the export dialog when the menu opens it: it picks the kind
        // and presses OK.
        f.modals.push([gcode](QDialog& dialog) {
            auto& d = static_cast<DialogExport&>(dialog);
            clickIndicator(gcode ? d.optGcode : d.optThetaRho);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            return d.result();
        });
        // The kind decides the ending.
        f.prompts.answerSave(dir.filePath(QStringLiteral("spiral.png")));
        w.mnuExport->trigger();
        QVERIFY(f.prompts.allAnswered());
        const QString written =
            dir.filePath(gcode ? QStringLiteral("spiral.gcode") : QStringLiteral("spiral.thr"));
        // The saved name ends in .png, but the only file written carries the kind's own ending.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(written).fileName()});
        const QByteArray bytes = readAll(written);
        const ExportScene scene = w.document().scene();
        // The expected plot is built from the document's scene with default plot options, which
        // the dialog used unchanged.
        const PlotDrawing plot = orderedPlot(scene, PlotOptions{});
        if (gcode) {
            // The output must hold a line naming the drawing. Read back with the default profile's
            // template, it gives one stretch that matches the plot SVG within 0.01.
            QVERIFY(bytes.contains("G-code: spiral\n"));
            const ReadGcode g =
                readGcode(bytes, machineTemplate(MachineProfile{}), plot.sheet, MachineOrigin::FrontLeft);
            QByteArray svg;
            QVERIFY(writePlotSvg(plot, [&](const char* b, qint64 n) {
                svg.append(b, n);
                return true;
            }));
            QCOMPARE(g.stretches.size(), std::size_t(1));
            QVERIFY(pointwiseDistance(g.stretches, drawnPaths(readPlotSvg(svg))) <= 0.01);
        } else {
            // With the default ends, the track starts and finishes at rho 0.
            const ReadTrack t = readThetaRho(bytes);
            QCOMPARE(t.bad, QString());
            QCOMPARE(t.points.front().rho, 0.0);
            QCOMPARE(t.points.back().rho, 0.0);
        }
        w.colorWindow().close();
    }

    // OK keeps every choice for the next dialog (and the next session, through the settings);
    // Cancel keeps none.
    void choicesRemembered() {
        // The first dialog sets a choice for every kind and is accepted. The second is checked
        // before it is shown, then changed to SVG and cancelled. The third must still match, which
        // shows that Cancel stored nothing.
        ScriptedPrompts prompts;
        {
            DialogExport d(QSize(320, 240), 2, prompts);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // Each kind's choices, as a person reaches them: with the kind chosen.
            clickIndicator(d.optAnimation);
            clickIndicator(d.optAllDrawings);
            typeInto(d.spnFrames, QStringLiteral("25"));
            typeInto(d.spnDelay, QStringLiteral("80"));
            clickIndicator(d.chkHold);
            typeInto(d.spnHold, QStringLiteral("1500"));
            typeInto(d.spnWidth, QStringLiteral("200"));
            clickIndicator(d.optHpgl);
            pickByKeys(d.cmbPaper, 2); // A3
            clickIndicator(d.chkLandscape);
            typeInto(d.spnMargin, QStringLiteral("15"));
            clickIndicator(d.optScale);
            typeInto(d.spnScale, QStringLiteral("0.5"));
            typeInto(d.spnTolerance, QStringLiteral("0.1"));
            typeInto(d.spnDrawSpeed, QStringLiteral("30"));
            typeInto(d.spnTravelSpeed, QStringLiteral("150"));
            typeInto(d.spnPlotPens, QStringLiteral("6"));
            clickIndicator(d.optGcode);
            // Entry 2 of the profile box is the laser profile.
            pickByKeys(d.cmbProfile, 2);
            typeInto(d.spnLaserPower, QStringLiteral("700"));
            typeInto(d.spnPasses, QStringLiteral("2"));
            // Entry 1 of the origin box is back-left.
            pickByKeys(d.cmbOrigin, 1);
            clickIndicator(d.optFilePerPen);
            clickIndicator(d.optThetaRho);
            pickByKeys(d.cmbTrackEnds, 1);
            clickIndicator(d.optPng);
            clickIndicator(d.fraPng->optPngSmooth);
            clickIndicator(d.fraPng->optPngPaper);
            pickByKeys(d.fraPng->cmbPngPaper, 1);
            typeInto(d.fraPng->spnPngDpi, QStringLiteral("600"));
            clickIndicator(d.fraPng->chkPngTransparent);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        auto check = [&](DialogExport& d) {
            QCOMPARE(d.format(), ExportFormat::Png);
            const std::optional<PrintReadyOptions> png = d.printReadyOptions();
            QVERIFY(png.has_value());
            QVERIFY(d.fraPng->optPngPaper->isChecked());
            QCOMPARE(d.fraPng->cmbPngPaper->currentIndex(), 1);
            QCOMPARE(d.fraPng->spnPngDpi->value(), 600);
            QVERIFY(png->transparent);
            const AnimationOptions a = d.animationOptions();
            QVERIFY(a.allDrawings);
            QCOMPARE(a.frames, 25);
            QCOMPARE(a.delayMs, 80);
            QCOMPARE(a.holdMs, 1500);
            QCOMPARE(a.width, 200);
            const PlotOptions p = d.plotOptions();
            QCOMPARE(p.paper, Paper::A3);
            QVERIFY(p.landscape);
            // A3 in landscape lies 420 mm wide and 297 mm high, and the paper boxes show the same
            // numbers.
            QCOMPARE(p.sheet(), QSizeF(420, 297));
            QCOMPARE(d.spnPaperWidth->value(), 420.0);
            QCOMPARE(d.spnPaperHeight->value(), 297.0);
            QCOMPARE(p.margin, 15.0);
            // Choosing a scale turns fitting off, and the typed 0.5 becomes mmPerPixel.
            QVERIFY(!p.fit);
            QCOMPARE(p.mmPerPixel, 0.5);
            QCOMPARE(p.tolerance, 0.1);
            QCOMPARE(p.drawSpeed, 30.0);
            QCOMPARE(p.travelSpeed, 150.0);
            QCOMPARE(p.pens, 6);
            const GcodeOptions g = d.gcodeOptions();
            QCOMPARE(g.profile.kind, MachineKind::Laser);
            QCOMPARE(g.profile.laserPower, 700);
            QCOMPARE(g.profile.passes, 2);
            QCOMPARE(g.origin, MachineOrigin::BackLeft);
            QVERIFY(g.filePerLayer);
            QCOMPARE(d.thetaRhoOptions().ends, TrackEnd::Rim);
        };
        {
            DialogExport d(QSize(320, 240), 2, prompts);
            check(d);
            // Cancel forgets what was changed.
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            clickIndicator(d.optSvg);
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        }
        DialogExport again(QSize(320, 240), 2, prompts);
        check(again);
        // A canvas narrower than the remembered animation is not asked for a wider one.
        DialogExport narrow(QSize(100, 80), 2, prompts);
        QCOMPARE(narrow.spnWidth->value(), 100);
        QVERIFY(prompts.asked().isEmpty());
    }

    // A custom sheet's boxes show it as it lies: Landscape turns them, and a paper's own size too.
    void customSizeFollowsLandscape() {
        ScriptedPrompts prompts;
        DialogExport d(QSize(320, 240), 1, prompts);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        clickIndicator(d.optHpgl);
        pickByKeys(d.cmbPaper, 2); // A3
        clickIndicator(d.chkLandscape);
        QCOMPARE(d.spnPaperWidth->value(), 420.0);
        QCOMPARE(d.spnPaperHeight->value(), 297.0);
        // Entry 5 is Custom, which starts from the A3 landscape sheet shown in the boxes.
        pickByKeys(d.cmbPaper, 5); // Custom, from the sheet as it lies
        typeInto(d.spnPaperWidth, QStringLiteral("300"));
        typeInto(d.spnPaperHeight, QStringLiteral("200"));
        QCOMPARE(d.plotOptions().sheet(), QSizeF(300, 200));
        // Landscape swaps the custom 300 x 200 to 200 x 300, and a second click swaps it back.
        clickIndicator(d.chkLandscape);
        QCOMPARE(d.spnPaperWidth->value(), 200.0);
        QCOMPARE(d.spnPaperHeight->value(), 300.0);
        QCOMPARE(d.plotOptions().sheet(), QSizeF(200, 300));
        clickIndicator(d.chkLandscape);
        QCOMPARE(d.plotOptions().sheet(), QSizeF(300, 200));
        QCOMPARE(d.spnPaperWidth->value(), 300.0);
    }
};

ORBELIN_TEST(tst_MachineDialog)
#include "tst_MachineDialog.moc"
